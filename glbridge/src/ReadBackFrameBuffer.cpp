// Read-back of a rectangle of the drawn frame into a host buffer, in the
// host's channel order, count and depth.
#include <cstdint>
#include <memory>
#include <new>

#include "BridgeState.h"
#include "GlExtensions.h"
#include "GlState.h"
#include "GlVerify.h"
#include "PixelConversions.h"

namespace brg {
namespace {

// The GPU swizzle pass: the target is copied into InputTexture and drawn back
// through the program, which puts alpha first again.
bool SwizzlePass(int x, int y, int width, int height) {
  // The copy below takes its pixels from the buffer selected here.
  glReadBuffer(ColourBuffer(GL_FRONT));
  // The usual mask leaves alpha unwritten, but after the swizzle the fourth channel carries image
  // data, so the quad has to write all four.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, GlBridge().textures[kInputTexture]);
  // The rectangle lands at the same x and y in the texture as in the frame, so the texture has to
  // reach at least to x + width and y + height.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, width, height);
  if (!Verify()) return false;
  if (!DrawFullSizeQuad(false)) return false;
  glDisable(GL_TEXTURE_2D);
  return Verify();
}

}  // namespace
}  // namespace brg

BRG_API bool brgReadBackFrameBuffer(int x, int y, int width, int height, void* destination) {
  const brg::BridgeState& s = brg::State();
  if (brgGetGLRndCtx() == nullptr || destination == nullptr) return false;
  const int rowLength = s.rowLengthOutput;
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || rowLength < width) return false;
  const brg::TransferFlags flags = brg::CurrentTransferFlags();
  const brg::ReadPlan plan = brg::PlanReadBack(flags);
  // Deep pixels are handled as 16-bit units, so an odd destination address is refused before any
  // GL state changes.
  if (flags.deep && reinterpret_cast<uintptr_t>(destination) % alignof(uint16_t) != 0) return false;

  // Blending has to be off for the swizzle pass: its quad must replace the pixels, not mix with
  // them.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  if (!brg::Verify()) return false;
  // Rows follow each other without padding. With an alignment of 8, a row of five 3-byte pixels
  // would take 16 bytes instead of 15 and shift every later row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!brg::Verify()) return false;
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
  if (!brg::Verify()) return false;

  const size_t span = static_cast<size_t>(brg::SpanPixels(width, height, rowLength));
  auto* host = static_cast<uint8_t*>(destination);
  std::unique_ptr<uint8_t[]> temporary;
  uint8_t* target = host;
  // Only this case reads into a temporary buffer. In the others GL writes straight into the host
  // buffer, and ConvertReadRows gets the same pointer as source and destination.
  if (plan.readCase == brg::ReadCase::kToThree) {
    temporary.reset(new (std::nothrow) uint8_t[span * plan.readPixelBytes]);
    if (!temporary) return false;
    target = temporary.get();
  }
  if (plan.readCase == brg::ReadCase::kShaderPass) {
    if (!brg::SwizzlePass(x, y, width, height)) return false;
    if (brg::GlExt().UseProgramObjectARB != nullptr) brg::GlExt().UseProgramObjectARB(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glReadBuffer(brg::ColourBuffer(GL_FRONT));
    glReadPixels(x, y, width, height, plan.format, plan.type, target);
    // The result is kept rather than returned at once, so that the buffers and the colour mask are
    // put back even when the read fails.
    const bool read = brg::Verify();
    glReadBuffer(brg::ColourBuffer(GL_FRONT));
    glDrawBuffer(brg::ColourBuffer(GL_FRONT));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    if (!brg::Verify() || !read) return false;
  } else {
    glReadPixels(x, y, width, height, plan.format, plan.type, target);
    if (!brg::Verify()) return false;
  }
  glFinish();
  if (!brg::Verify()) return false;
  brg::ConvertReadRows(flags, plan, target, host, static_cast<size_t>(width), static_cast<size_t>(height),
                       static_cast<size_t>(rowLength));
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  return brg::Verify();
}
