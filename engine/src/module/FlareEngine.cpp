// The engine object: the one static instance, its bindings and the switches of
// the drawing path, which live in the bridge's process-wide mode flags.
#include "engine/FlareEngine.h"

#include "engine/FlareDefaults.h"
#include "glbridge/glbridge.h"

namespace {
constinit FlareEngine gEngine;
}  // namespace

FlareEngine& Engine() { return gEngine; }

// A null block clears the list pointer too, which turns ResetFlare into a no-op.
void FlareEngine::BindFlareBlock(FlareBlock* block) {
  flareBlock = block;
  elementList = block ? &block->list : nullptr;
}

void FlareEngine::DisableRawPbuffer() { brgDisable(BRG_RAW_PBUFFER); }

void FlareEngine::SetHiddenGlWindow(bool on) {
  // Kept besides the bridge flag because InitGpu and ReinitGpu pass it on as the window mode, so a
  // change counts from the next GL start.
  hiddenGlWindow = on ? 1 : 0;
  if (on)
    brgEnable(BRG_ZERO_SIZE_WINDOW);
  else
    brgDisable(BRG_ZERO_SIZE_WINDOW);
}

void FlareEngine::SetMaxTextureWidth(int n) { brgSetMaxTexWidth(n); }
void FlareEngine::SetMaxTextureHeight(int n) { brgSetMaxTexHeight(n); }
int FlareEngine::UsableTextureWidth() const { return UsableTextureSide(brgGetMaxTexWidth(), glMaxTextureSize); }
int FlareEngine::UsableTextureHeight() const {
  return UsableTextureSide(brgGetMaxTexHeight(), glMaxTextureSize);
}

bool FlareEngine::IsGpuDrawing() { return brgIsEnabled(BRG_GPU); }
bool FlareEngine::IsCpuDrawing() { return brgIsEnabled(BRG_CPU); }

void FlareEngine::UseGpu() {
  // Remembers the choice apart from the bridge flags: RestoreGpu turns the GPU back on only while
  // this is set.
  gpuSelected = 1;
  brgEnable(BRG_GPU);
  brgDisable(BRG_CPU);
}

// Only flags change here; the GL context is not torn down.
void FlareEngine::UseCpu() {
  gpuSelected = 0;
  brgDisable(BRG_GPU);
  brgEnable(BRG_CPU);
}

void FlareEngine::UseGpuAndResetTextures() {
  UseGpu();
  brgInitETexCache();
}

void FlareEngine::ResetFlare() {
  if (!elementList) return;
  if (singleElementMode) {
    // Single-element mode cuts the list to one entry and initialises just that one; whatever lay
    // behind it is now beyond the count.
    elementList->count = 1;
    InitElement(singleElementType, elementList->elements[0]);
  } else {
    MakeDefaultFlare(*elementList);
  }
}
