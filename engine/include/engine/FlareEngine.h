// The engine object: one static instance per plug-in module. It carries the
// allocation hooks, what the running render has bound, the single-element
// settings of the plug-in and the switches of the drawing path.
#pragma once

#include <cstdint>

#include "records/FlareModel.h"
#include "engine/Renderers.h"
#include "records/BridgeTypes.h"
#include "host/api/HostApi.h"

using AllocHook = void* (*)(uint32_t size);
using FreeHook = void (*)(void* block);

// Progress of one drawing pass; 32-bit because motion blur reaches large totals.
struct ProgressRecord {
  int32_t base = 0;
  int32_t total = 0;
  int32_t result = 0;  // the host's last answer: 0 go on, 517 cancelled, else an error
  HostInData* in = nullptr;

  int32_t ReportProgress(int32_t i);
};

class ProfileMemo;
class ElementMemo;

class FlareEngine {
 public:
  // Constant-initialised, so the static instance exists before any code of the
  // module runs.
  constexpr FlareEngine() = default;

  // ---- allocation hooks ----
  AllocHook alloc = nullptr;
  AllocHook zeroAlloc = nullptr;
  FreeHook free = nullptr;

  // ---- bindings ----
  FrameContext* frameContext = nullptr;
  FlareBlock* flareBlock = nullptr;
  ElementList* elementList = nullptr;
  int16_t inputRowLength = 0;
  int16_t outputRowLength = 0;

  // ---- plug-in settings and drawing-path switches ----
  uint8_t singleElementMode = 0;
  int16_t singleElementType = 0;
  uint8_t gpuSelected = 1;
  uint8_t flareOnly = 0;
  uint8_t hiddenGlWindow = 0;
  int32_t glMaxTextureSize = 0;  // GL's largest texture side, read after each GL start (0 before)
  ProgressRecord* progress = nullptr;
  ProfileMemo* profileMemo = nullptr;  // bound while a motion blur runs on the CPU path
  int64_t profileBuilds = 0;           // profile builds run by the renderers (replays not counted)
  ElementMemo* elementMemo = nullptr;  // bound while a motion blur runs on the CPU path
  int64_t elementReplays = 0;          // elements drawn from the memo instead of their renderer

  // ---- simple operations ----
  void BindFrameContext(FrameContext* context) { frameContext = context; }
  void BindFlareBlock(FlareBlock* block);
  void BindElementList(ElementList* list) { elementList = list; }
  void BindProgress(ProgressRecord* record) { progress = record; }
  void SetInputRowLength(int16_t n) { inputRowLength = n; }
  void SetOutputRowLength(int16_t n) { outputRowLength = n; }
  void DisableRawPbuffer();
  void SetHiddenGlWindow(bool on);
  bool GetHiddenGlWindow() const { return hiddenGlWindow != 0; }
  void SetMaxTextureWidth(int n);
  void SetMaxTextureHeight(int n);
  // The largest frame side the GPU path takes: the texture limit held to what
  // the bridge's input texture can be.
  int UsableTextureWidth() const;
  int UsableTextureHeight() const;
  static bool IsGpuDrawing();
  static bool IsCpuDrawing();
  void UseGpu();
  void UseCpu();
  void UseGpuAndResetTextures();

  // ---- GL presets ----
  bool InitGpu();
  bool ReinitGpu(bool deep);
  bool MatchGpuDepth(bool deep);
  // Puts a GPU-selected plug-in back on the GPU after a 16-bit frame left the
  // path on the CPU; only when this render wants the GPU (its checkbox is on and
  // GL is available), so that a render with the checkbox off stays on the CPU.
  bool RestoreGpu(bool deep, bool gpuWanted);

  // ---- flare model and sequence data ----
  void ResetFlare();
  void FlareBlockToStored();
  void FlareBlockFromStored();

  // ---- frame colour (frame set-up) ----
  void SetFlareColour8(HostPixel8 colour, const HostPixel8& sample8, int type, float brightness);
  void SetFlareColour16(HostPixel8 colour, const HostPixel16& sample16, int type, float brightness);

  // ---- one drawing pass ----
  bool SetupGpuInput();
  bool AllocTexelRow();
  bool FreeTexelRow();
  bool BeginFrame();
  bool EndFrame();
  bool RenderAllElements();
  bool RenderElementAt(int32_t i);

  // ---- motion blur (frame rendering) ----
  // The tiles and their operations (AllocBlurTiles, ClearTile, LerpFrameContext,
  // AccumulateTile, AverageTile, CompositeTile, Screen16Host) are free functions
  // in engine/FrameRender.h; they use the allocation hooks and the path above.
};

// The plug-in's one engine object.
FlareEngine& Engine();

// The renderer of each element type id (null: the id names no type and draws
// nothing). RenderElementAt dispatches through it; tests may put stand-ins in
// place and restore the entries afterwards.
extern ElementRenderer ElementRenderers[kElementTypeCount];
