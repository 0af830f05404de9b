// Upload of the host image of the input description into InputTexture.
#include <cstdint>
#include <memory>
#include <new>

#include "BridgeState.h"
#include "GlState.h"
#include "GlVerify.h"
#include "PixelConversions.h"

namespace {
// A buffer of at least `bytes`, grown as frames need and kept for the process.
uint8_t* StagingBuffer(size_t bytes) {
  static std::unique_ptr<uint8_t[]> buffer;
  static size_t size = 0;
  if (bytes > size) {
    buffer.reset(new (std::nothrow) uint8_t[bytes]);
    size = buffer ? bytes : 0;
  }
  return buffer.get();
}
}  // namespace

BRG_API bool brgUpdateInImageTexture() {
  const brg::BridgeState& s = brg::State();
  if (brgGetGLRndCtx() == nullptr || s.pInput == nullptr) return false;
  const int width = s.widthInput, height = s.heightInput, rowLength = s.rowLengthInput;
  // A host row is never shorter than the image; GL would read past the span.
  if (width <= 0 || height <= 0 || rowLength < width) return false;

  const brg::TransferFlags flags = brg::CurrentTransferFlags();
  const brg::UploadPlan plan = brg::PlanUpload(flags);
  if (flags.deep && reinterpret_cast<uintptr_t>(s.pInput) % alignof(uint16_t) != 0) return false;
  glBindTexture(GL_TEXTURE_2D, brg::GlBridge().textures[brg::kInputTexture]);
  if (!brg::Verify()) return false;

  const size_t span = static_cast<size_t>(brg::SpanPixels(width, height, rowLength));
  const auto* host = static_cast<const uint8_t*>(s.pInput);
  const void* source = host;
  if (plan.source != brg::UploadSource::kHost) {
    // 16-bit frames are converted in a copy: the host buffer keeps its values
    // whether the upload or a later step of the frame fails. The copy's
    // buffer is kept from frame to frame.
    uint8_t* staging = StagingBuffer(span * plan.glPixelBytes);
    if (staging == nullptr) return false;
    brg::ConvertForUpload(flags, plan, host, staging, span);
    source = staging;
  }
  GLint alignment = 8;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of any length, not only multiples of 8 bytes
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  if (!brg::Verify()) return false;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, plan.format, plan.type, source);
  const bool ok = brg::Verify();
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return ok && brg::Verify();
}
