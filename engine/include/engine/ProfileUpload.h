// The GPU side of the round elements: a radial profile becomes one texel row
// of an element atlas in the bridge, and the bridge's element-texture cache
// remembers which element each row holds so that an unchanged element is drawn
// again without rebuilding or uploading its profile.
#pragma once

#include <cstdint>

#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

// Texel rows of the two atlases: the element atlas (2048 x 32) holds every
// round type but CircleSpread, the CircleSpread atlas (1024 x 128) its discs.
constexpr int32_t kElementAtlasRow = 2048;
constexpr int32_t kElementAtlasRows = 32;
constexpr int32_t kCircleSpreadAtlasRow = 1024;
constexpr int32_t kCircleSpreadAtlasRows = 128;
constexpr unsigned kGlHalfFloat = 0x140B;  // GL_HALF_FLOAT, absent from GL 1.1 headers

// IEEE single to half precision, truncating toward zero.
uint16_t FloatToHalf(float x);

// Where an element's profile lives in its atlas for this frame.
struct ElementRow {
  bool hit = false;          // the row already holds the profile: do not build it
  int32_t entry = 0;         // cache entry, also the atlas row
  bool elementAtlas = true;  // the element atlas, or else the CircleSpread atlas
};

// The cache protocol around a round element's profile builder. On the GPU path
// it selects the cache, builds the element's key and either takes the entry
// that matched or claims an unused one for the key. On the CPU path it makes
// no bridge call and returns a miss on entry 0. The row names its atlas.
ElementRow LookUpElementRow(const FrameContext& context, const FlareElement& element,
                            bool circleSpread);

// Where a primitive finds the uploaded profile: the highest texel worth
// drawing (maxTexel), its texture coordinate u and the row's centre v.
struct ProfileTexels {
  float u = 0.0f, v = 0.0f;
  float maxTexel = 0.0f;
};

// Binds the atlas of the row with linear filters and, on a miss, uploads the
// freshly built profile as row `row.entry`. Returns false without a GL context
// or when GL reports an error; a failed upload leaves no cache entry claiming
// the element's key.
bool UploadProfileRow(FrameContext& context, const ElementRow& row, ProfileTexels& texels);

// The pieces of an upload, apart from GL.
// Highest texel worth drawing for the profile: four past the last non-black
// sample, cut at the row's end.
int32_t ScanMaxTexel(const FrameContext& context, int32_t rowWidth);
// Fills context.texelRow with a whole row of rowWidth texels: texel j holds
// sample 2j for j < count (count = min(m + 1, profileLength / 2, rowWidth)),
// every later texel is black. Bytes at 8 bits, half floats at 16 bits.
void PackTexelRow(FrameContext& context, int32_t maxTexel, int32_t rowWidth);
