#include "engine/ProfileUpload.h"

#include <algorithm>
#include <cstring>

#include "engine/GlLayer.h"
#include "glbridge/glbridge.h"

int32_t ScanMaxTexel(const FrameContext& c, int32_t rowWidth) {
  int32_t i = c.profileLength - 1;
  if (c.bits == 16) {
    while (i > 2 && c.profile16R[i] == 0 && c.profile16G[i] == 0 && c.profile16B[i] == 0) --i;
  } else {
    while (i > 2 && c.profileR[i] == 0 && c.profileG[i] == 0 && c.profileB[i] == 0) --i;
  }
  // A sample index taken as a texel index: the drawn disc reaches about twice
  // the radius of the last lit sample, and its outer part is black.
  return std::min(i + 4, rowWidth - 1);
}

void PackTexelRow(FrameContext& c, int32_t m, int32_t rowWidth) {
  const int32_t limit = std::max(0, std::min(rowWidth, c.profileLength / 2));
  const int32_t count = std::min(m + 1, limit);
  // The whole row is written: texels past the profile are black, so nothing
  // of the row's earlier occupant shows inside the drawn disc.
  if (c.bits == 16) {
    uint16_t* row = reinterpret_cast<uint16_t*>(c.texelRow);
    const float k = 1.0f / 65535.0f;
    for (int32_t j = 0; j < count; ++j) {
      row[3 * j] = FloatToHalf(static_cast<float>(c.profile16R[2 * j]) * k);
      row[3 * j + 1] = FloatToHalf(static_cast<float>(c.profile16G[2 * j]) * k);
      row[3 * j + 2] = FloatToHalf(static_cast<float>(c.profile16B[2 * j]) * k);
    }
    std::memset(row + 3 * count, 0, static_cast<size_t>(rowWidth - count) * 3 * sizeof(uint16_t));
  } else {
    uint8_t* row = c.texelRow;
    for (int32_t j = 0; j < count; ++j) {
      row[3 * j] = c.profileR[2 * j];
      row[3 * j + 1] = c.profileG[2 * j];
      row[3 * j + 2] = c.profileB[2 * j];
    }
    std::memset(row + 3 * count, 0, static_cast<size_t>(rowWidth - count) * 3);
  }
}

namespace {

// A failed upload must not leave the entry claiming the key: a later frame
// would match it and draw a row that was never written. A zeroed key (output
// width 0) matches no element.
bool ForgetEntry(bool hit, int32_t entry) {
  if (!hit) brgSetETexID(entry, ETexID{});
  return false;
}

}  // namespace

bool UploadProfileRow(FrameContext& c, const ElementRow& row, ProfileTexels& texels) {
  texels = ProfileTexels{};
  const bool elementAtlas = row.elementAtlas, hit = row.hit;
  const int32_t entry = row.entry;
  Gl().GetError();  // a pending error belongs to someone else
  if (brgGetGLRndCtx() == nullptr || !brgIsEnabled(BRG_GPU)) return false;

  if (elementAtlas) {
    brgSelectNonCircleSpreadETexs();
  } else {
    brgSelectCircleSpreadETexs();
  }
  const int32_t rowWidth = elementAtlas ? kElementAtlasRow : kCircleSpreadAtlasRow;
  const int32_t rows = elementAtlas ? kElementAtlasRows : kCircleSpreadAtlasRows;

  int32_t m;
  if (hit) {
    m = brgGetMaxIndexOfETex(entry);
  } else {
    m = ScanMaxTexel(c, rowWidth);
    brgSetMaxIndexOfETex(entry, m);
  }
  texels.maxTexel = static_cast<float>(m);
  texels.u = static_cast<float>(m) / static_cast<float>(rowWidth);
  texels.v = static_cast<float>(2 * entry + 1) / static_cast<float>(2 * rows);

  const GlApi& gl = Gl();
  gl.BindTexture(GL_TEXTURE_2D, brgGetTextureName(elementAtlas ? 2 : 1));
  if (!GlCheck()) return ForgetEntry(hit, entry);
  gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (!GlCheck()) return ForgetEntry(hit, entry);
  if (hit) return true;

  if (c.texelRow == nullptr) return ForgetEntry(hit, entry);
  PackTexelRow(c, m, rowWidth);
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, entry, rowWidth, 1, GL_RGB,
                   c.bits == 16 ? kGlHalfFloat : GL_UNSIGNED_BYTE, c.texelRow);
  if (!GlCheck()) return ForgetEntry(hit, entry);
  return true;
}
