// The bridge's four textures: the input image, the two element atlases and
// the ray cross-section.
#include <cstdlib>
#include <vector>

#include "BridgeState.h"
#include "GlState.h"
#include "GlVerify.h"
#include "PixelConversions.h"
#include "RayProfile.h"

namespace brg {

namespace {

constexpr GLenum kRgbaHalf = GL_RGBA_FLOAT16_ATI;
constexpr GLenum kRgbHalf = GL_RGB_FLOAT16_ATI;

// Defines level 0 from a zero-filled buffer of the size the format needs.
bool DefineFromZeros(GLenum internalFormat, int width, int height, GLenum format, GLenum type,
                     size_t bytesPerPixel) {
  void* zeros = std::calloc(static_cast<size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0) + 1,
                            bytesPerPixel);
  if (zeros == nullptr) return false;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, zeros);
  std::free(zeros);
  return Verify();
}

bool BindAndSetUp(int index, GLfloat environment, GLint filter) {
  if (brgGetGLRndCtx() == nullptr) return false;
  glBindTexture(GL_TEXTURE_2D, GlBridge().textures[index]);
  if (!Verify()) return false;
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, environment);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  return Verify();
}

bool CreateInputTexture() {
  // The input image is only ever drawn texel for pixel. Linear filtering
  // would blend in a sliver of the neighbouring texels wherever the
  // interpolated coordinate misses a texel centre by a rounding error, which
  // changes the low bits of half-float pixels; nearest sampling returns each
  // texel exactly.
  if (!BindAndSetUp(kInputTexture, GL_REPLACE, GL_NEAREST)) return false;
  GlState& g = GlBridge();
  GLint glMax = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glMax);
  g.glMaxTextureSize = glMax;
  g.inputTextureWidth = UsableTextureSide(brgGetMaxTexWidth(), glMax);
  g.inputTextureHeight = UsableTextureSide(brgGetMaxTexHeight(), glMax);
  // Zeros in the format and type that the uploads of this configuration use.
  const UploadPlan plan = PlanUpload(CurrentTransferFlags());
  const bool deep = Flag(BRG_16BIT);
  const GLenum internal = Flag(BRG_GL_ALPHA) ? (deep ? kRgbaHalf : GL_RGBA) : (deep ? kRgbHalf : GL_RGB);
  return DefineFromZeros(internal, g.inputTextureWidth, g.inputTextureHeight, plan.format, plan.type,
                         plan.glPixelBytes);
}

bool CreateAtlas(int index, int width, int height) {
  if (!BindAndSetUp(index, GL_REPLACE, GL_LINEAR)) return false;
  const bool deep = Flag(BRG_16BIT);
  return DefineFromZeros(deep ? kRgbaHalf : GL_RGBA, width, height, GL_BGR,
                         deep ? GL_HALF_FLOAT_ARB : GL_UNSIGNED_BYTE, deep ? 6 : 3);
}

bool CreateETexAtlases() {
  return CreateAtlas(kCircleSpreadAtlas, 1024, 128) && CreateAtlas(kElementAtlas, 2048, 32);
}

bool CreateRayProfileTexture() {
  if (!BindAndSetUp(kRayProfileTexture, GL_MODULATE, GL_LINEAR)) return false;
  const bool deep = Flag(BRG_16BIT);
  const GLenum type = deep ? GL_HALF_FLOAT_ARB : GL_UNSIGNED_BYTE;
  if (!DefineFromZeros(deep ? kRgbHalf : GL_RGB, 256, 2, GL_BGR, type, deep ? 6 : 3)) return false;
  std::vector<uint8_t> bytes;
  std::vector<uint16_t> halves;
  const void* row = nullptr;
  if (deep) {
    for (uint16_t h : RayProfileHalf()) halves.insert(halves.end(), {h, h, h});
    row = halves.data();
  } else {
    for (uint8_t v : RayProfile8()) bytes.insert(bytes.end(), {v, v, v});
    row = bytes.data();
  }
  for (int y = 0; y < 2; ++y) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, 256, 1, GL_BGR, type, row);
    if (!Verify()) return false;
  }
  return Verify();
}

}  // namespace

bool CreateTextures() {
  GlState& g = GlBridge();
  glGenTextures(kTextureCount, g.textures);
  if (!Verify()) return false;
  // Zero buffers are packed tightly, whatever an earlier upload left set.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool ok = CreateInputTexture() && CreateETexAtlases() && CreateRayProfileTexture();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  return ok && Verify();
}

}  // namespace brg

BRG_API unsigned int brgGetTextureName(int index) {
  if (index < 0 || index >= brg::kTextureCount) return 0;
  return brg::GlBridge().textures[index];
}
