// One GPU frame around a drawing pass: the input description for the bridge,
// the texel row, the upload of the source and the read-back. On the CPU path
// each step succeeds without doing anything.
#include "engine/FlareEngine.h"
#include "glbridge/glbridge.h"

namespace {
constexpr int32_t kTexelRowWidth = 2048;
constexpr uint32_t kTexelRowBytes8 = 12288;
constexpr uint32_t kTexelRowBytes16 = 24576;
}  // namespace

bool FlareEngine::SetupGpuInput() {
  if (!IsGpuDrawing()) return true;
  if (!frameContext) return false;
  FrameContext& context = *frameContext;
  if (context.width > UsableTextureWidth() || context.height > UsableTextureHeight()) return false;
  // Another plug-in's global setdown may have torn GL down.
  if (!brgGetGLRndCtx() && !ReinitGpu(context.bits == 16)) return false;

  brgSetWidthInput(context.clipRight - context.clipLeft);
  brgSetHeightInput(context.clipBottom - context.clipTop);
  brgSethViewOffset(context.clipLeft);
  brgSetvViewOffset(context.clipTop);
  if (context.bytesPerPixel <= 0) return false;
  const int rowLength = context.rowBytes / context.bytesPerPixel;
  SetInputRowLength(static_cast<int16_t>(rowLength));
  SetOutputRowLength(static_cast<int16_t>(rowLength));
  brgSetRowLengthInput(rowLength);
  brgSetRowLengthOutput(rowLength);
  brgSetpInput(context.pixels);

  brgSetCurrentContext();
  if (!brgResizeViewing()) return false;
  return AllocTexelRow();
}

bool FlareEngine::AllocTexelRow() {
  if (!IsGpuDrawing()) return true;
  if (!frameContext) return false;
  FreeTexelRow();
  frameContext->texelRowWidth = kTexelRowWidth;
  const uint32_t bytes = brgIsEnabled(BRG_16BIT) ? kTexelRowBytes16 : kTexelRowBytes8;
  frameContext->texelRow = zeroAlloc ? static_cast<uint8_t*>(zeroAlloc(bytes)) : nullptr;
  return frameContext->texelRow != nullptr;
}

bool FlareEngine::FreeTexelRow() {
  if (frameContext && frameContext->texelRow) {
    if (free) free(frameContext->texelRow);
    frameContext->texelRow = nullptr;
  }
  return true;
}

bool FlareEngine::BeginFrame() {
  if (!IsGpuDrawing()) return true;
  if (!SetupGpuInput()) return false;
  if (flareOnly) return true;  // motion-blur sub-frame: the pass clears the buffer instead
  if (!brgUpdateInImageTexture()) return false;
  return brgDisplayFullSizeImage();
}

bool FlareEngine::EndFrame() {
  if (!IsGpuDrawing()) return true;
  bool ok;
  if (!brgIsEnabled(BRG_PBUFFER)) {
    ok = brgSwapBuffer(brgGetGLHDC());
  } else {
    ok = brgReadBackFrameBuffer(0, 0, brgGetWidthInput(), brgGetHeightInput(),
                                frameContext ? frameContext->pixels : nullptr);
    brgAgeAllETexLists();
  }
  FreeTexelRow();
  return ok;
}
