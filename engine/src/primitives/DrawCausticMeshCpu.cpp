/*
 * Screens the warped profile into the pixels of the clipped box, row by row in runs of up to 256
 * columns. For a run, CausticOffset reads the tables of the work block and gives warped offsets
 * and shade indices, HypotRun turns the offsets into distances, and the packed screening does what
 * it can before the scalar loop ends the run. The tables must therefore be filled before the call.
 */
#include "DrawCausticMesh.h"
#include "HypotRun.h"
#include "PackedProfile.h"

#include <algorithm>

#include "engine/PixelTarget.h"

namespace {

constexpr int32_t kRun = 256;

template <bool kDeep>
void CausticRows(const FrameContext& c, const CausticWork& w) {
  const int32_t ix = w.ix, iy = w.iy, c1 = w.c1, r1 = w.r1;
  const PixelTarget t = PixelTarget::From(c);
  const ProfileChannels p = ProfileChannels::From(c);
  const int32_t step = t.bytesPerPixel;
  int32_t a[kRun], b[kRun], ku[kRun], d[kRun];
  // Samples beyond 512 are never taken: reach 512 lays out at least 513.
  const PackedSamples samples(t, p, 512);
  const PackedProfile packed = samples.Get();
  for (int32_t oy = w.r0; oy < r1; ++oy) {
    uint8_t* px = t.Red(ix + w.c0, iy + oy);
    for (int32_t o0 = w.c0; o0 < c1; o0 += kRun) {
      // A row of 600 columns goes as runs of 256, 256 and 88.
      const int32_t n = std::min(kRun, c1 - o0);
      for (int32_t i = 0; i < n; ++i) CausticOffset(w, o0 + i, oy, a[i], b[i], ku[i]);
      HypotRun(a, b, n, d);
      int32_t i = 0;
#if defined(__SSE2__)
      if (packed.samples) {
        for (int32_t k = 0; k < n; ++k) d[k] = std::min(d[k], 512);
        // Shaded at 8 bits, unshaded at 16.
        i = ScreenPackedRun<kDeep, !kDeep>(px, d, ku, w.shade, n, packed);
        px += static_cast<intptr_t>(i) * step;
      }
#endif
      for (; i < n; ++i, px += step) {
        const int32_t s = std::min(d[i], 512);
        const bool inside = p.Inside(s);
        if constexpr (kDeep) {
          // Unshaded at 16 bits.
          if (inside) {
            PixelTarget::ScreenDeep(px, p.r16[s], p.g16[s], p.b16[s]);
          } else {
            PixelTarget::ScreenDeep(px, 0, 0, 0);
          }
        } else if (inside) {
          // The shade is at most 255 and the shift divides by 256, so a full sample of 255 at full
          // shade comes out as 254.
          const uint32_t shade = w.shade[ku[i]];
          const uint32_t r = (p.r8[s] * shade) >> 8, g = (p.g8[s] * shade) >> 8,
                         bl = (p.b8[s] * shade) >> 8;
          // A dim sample can shade to black, as 3 * 64 >> 8 = 0, and then leaves the pixel as it
          // was.
          if ((r | g | bl) != 0) {
            t.Screen8(px, static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                      static_cast<uint8_t>(bl));
          }
        }
      }
    }
  }
}

}  // namespace

// At 16 bits the mesh is drawn without the shade.
void DrawCausticMeshCpu(const FrameContext& c, const CausticWork& w) {
  if (c.bits == 16) {
    CausticRows<true>(c, w);
  } else {
    CausticRows<false>(c, w);
  }
}
