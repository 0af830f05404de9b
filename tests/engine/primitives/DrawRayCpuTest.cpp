// The CPU ray: box coverage across the line, fall-off along it, clipping to
// the frame or tile, and the screen combine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "TestSupport.h"
#include "engine/Maths.h"
#include "engine/RayDrawing.h"

namespace {

Ray MakeTestRay(float x0, float y0, float x1, float y1, float level = 1,
                RayKind kind = RayKind::kFromStart, float width = 1.8f) {
  return Ray{x0, y0, x1, y1, level, width, level, level, kind};
}

uint32_t Full(int bits) { return bits == 16 ? 65535u : 255u; }

class RasteriseDepth : public ::testing::TestWithParam<int> {};

// The worked example: a horizontal ray from (10, 20) to (20, 20) covers rows
// 19, 20 and 21 with 0.4, 1 and 0.4 and fades from 1 at column 10 to 0 at 20.
TEST_P(RasteriseDepth, HorizontalRayCoverageAndFallOff) {
  const int bits = GetParam();
  GuardedFrame frame(40, 40, bits);
  DrawRayCpu(frame.ctx, MakeTestRay(10, 20, 20, 20));
  const double full = Full(bits), slack = bits == 16 ? 2 : 1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool visited = x >= 10 && x <= 20 && y >= 19 && y <= 21;
      const double f = visited ? (10.0 - (x - 10)) / 10.0 : 0.0;
      const double cover = y == 20 ? 1.0 : 0.4;
      const double expected = visited ? full * f * cover : 0.0;
      // At 16 bits the screen combine adds 1 to every visited pixel.
      const double extra = (bits == 16 && visited) ? 1 : 0;
      EXPECT_NEAR(frame.At(x, y, 0), expected + extra, slack) << x << "," << y;
      EXPECT_EQ(frame.At(x, y, 0), frame.At(x, y, 2));
    }
  EXPECT_TRUE(frame.CanariesIntact());
}

// A centred ray is brightest at its midpoint and fades to 0 at both ends.
TEST_P(RasteriseDepth, CentredRayPeaksAtItsMidpoint) {
  const int bits = GetParam();
  GuardedFrame frame(40, 20, bits);
  DrawRayCpu(frame.ctx, MakeTestRay(4, 10, 36, 10, 1, RayKind::kCentred));
  uint32_t peak = 0;
  int peakX = -1;
  for (int x = 0; x < 40; ++x)
    if (frame.At(x, 10, 1) > peak) peak = frame.At(x, 10, 1), peakX = x;
  EXPECT_EQ(peakX, 20);
  EXPECT_GE(peak, Full(bits) - 1);
  EXPECT_LE(frame.At(4, 10, 1), 1u);
  EXPECT_LE(frame.At(36, 10, 1), 1u);
  for (int d = 1; d < 16; ++d) EXPECT_NEAR(frame.At(20 - d, 10, 1), frame.At(20 + d, 10, 1), 1);
}

// Rays longer than 32767 pixels keep their length and so their fall-off.
TEST_P(RasteriseDepth, VeryLongRaysKeepTheirFallOff) {
  const int bits = GetParam();
  const double full = Full(bits);
  struct Case {
    Ray ray;
    double atColumn0, atColumn63;  // expected fall-off
  } cases[] = {
      {MakeTestRay(-40000, 20, 40000, 20, 1, RayKind::kCentred), 1.0, 1.0 - 63.0 / 40000},
      {MakeTestRay(-50000, 20, 50000, 20, 1, RayKind::kFromStart), 0.5, 0.5 - 63.0 / 100000},
  };
  for (const Case& c : cases) {
    GuardedFrame frame(64, 40, bits);
    DrawRayCpu(frame.ctx, c.ray);
    EXPECT_NEAR(frame.At(0, 20, 0), full * c.atColumn0, 3);
    EXPECT_NEAR(frame.At(63, 20, 0), full * c.atColumn63, 3);
  }
}

// Colour levels above full scale saturate, however large.
TEST_P(RasteriseDepth, LevelsSaturate) {
  const int bits = GetParam();
  for (const float level : {4.0f, 1e30f, std::numeric_limits<float>::max()}) {
    GuardedFrame frame(30, 30, bits);
    DrawRayCpu(frame.ctx, MakeTestRay(5, 15, 25, 15, level));
    EXPECT_EQ(frame.At(5, 15, 0), Full(bits)) << level;
    EXPECT_EQ(frame.At(9, 15, 2), Full(bits)) << level;  // fall-off 0.8
  }
}

// Rays that have nothing to draw leave every pixel as it was, at 16 bits too,
// where visiting a pixel with level 0 would still add 1.
TEST_P(RasteriseDepth, NothingToDrawLeavesThePixels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Ray rays[] = {
      MakeTestRay(10, 10, 10, 10),                                 // ends coincide
      MakeTestRay(10, 10, 10, 10, 1, RayKind::kCentred),           // centred, ends coincide
      MakeTestRay(2, 3, 20, 15, 0),                                // no colour
      Ray{2, 3, 20, 15, -1, 1.8f, 0, -0.5f, RayKind::kFromStart},  // no positive colour
      MakeTestRay(2, 3, 20, 15, 1, RayKind::kFromStart, 0),        // no width
      MakeTestRay(2, 3, 20, 15, 1, RayKind::kFromStart, -2),
      MakeTestRay(nan, 3, 20, 15),
      MakeTestRay(2, 3, 20, inf),
      MakeTestRay(-inf, 3, inf, 15),
      MakeTestRay(2, 3, 20, 15, nan),
  };
  for (const Ray& ray : rays) {
    GuardedFrame frame(24, 20, GetParam());
    frame.Fill(7, 8, 9, 10);
    const auto before = frame.Snapshot();
    DrawRayCpu(frame.ctx, ray);
    EXPECT_EQ(frame.Snapshot(), before) << ray.x0 << " " << ray.y0 << " " << ray.x1;
  }
}

// A band that lies wholly above the top row (or left of the first column)
// leaves the frame untouched; one centred on the frame's edge covers only
// 0.9 of the first row and nothing of the second.
TEST_P(RasteriseDepth, CoverageAtTheTopAndLeftEdges) {
  const int bits = GetParam();
  struct Case {
    bool vertical;
    float offset;   // centre line at this coordinate (before the half-pixel shift)
    double first;   // coverage of row/column 0
  } cases[] = {{false, -2.0f, 0}, {true, -2.0f, 0}, {false, -0.5f, 0.9}, {true, -0.5f, 0.9}};
  for (const Case& c : cases) {
    GuardedFrame frame(32, 32, bits);
    const Ray ray = c.vertical ? MakeTestRay(c.offset, 4, c.offset, 28)
                               : MakeTestRay(4, c.offset, 28, c.offset);
    DrawRayCpu(frame.ctx, ray);
    // At the ray's start the fall-off is 1.
    const uint32_t edge = c.vertical ? frame.At(0, 4, 0) : frame.At(4, 0, 0);
    const uint32_t next = c.vertical ? frame.At(1, 4, 0) : frame.At(4, 1, 0);
    EXPECT_NEAR(edge, Full(bits) * c.first + (c.first > 0 && bits == 16 ? 1 : 0), 2)
        << c.vertical << " " << c.offset;
    EXPECT_EQ(next, 0u) << c.vertical << " " << c.offset;
    if (c.first == 0) {
      EXPECT_EQ(frame.Snapshot(), GuardedFrame(32, 32, bits).Snapshot());
    }
  }
}

// A steep ray (walked along y) draws the transpose of the flat ray (walked
// along x) on the transposed frame.
TEST_P(RasteriseDepth, SteepRayIsTheTransposedFlatRay) {
  const int bits = GetParam();
  const Ray rays[] = {MakeTestRay(7.3f, 3.1f, 12.6f, 30.2f),
                      MakeTestRay(20, 40, 3.5f, 2.25f, 1, RayKind::kCentred),
                      MakeTestRay(-3.7f, -5.2f, 9.9f, 44.0f, 0.7f)};
  for (const Ray& steep : rays) {
    GuardedFrame a(30, 48, bits), b(48, 30, bits);
    DrawRayCpu(a.ctx, steep);
    Ray flat = steep;
    std::swap(flat.x0, flat.y0);
    std::swap(flat.x1, flat.y1);
    DrawRayCpu(b.ctx, flat);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_NEAR(a.At(x, y, 0), b.At(y, x, 0), 1) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Bits, RasteriseDepth, ::testing::Values(8, 16));

// Deterministic pseudo-random floats in [lo, hi): a linear congruential step.
struct Uniform {
  uint32_t seed;
  float operator()(float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
  }
};

// Deterministic pseudo-random rays, many crossing the frame's edges.
std::vector<Ray> ScatteredRays(int width, int height, int n) {
  std::vector<Ray> rays;
  Uniform next{12345u};
  for (int i = 0; i < n; ++i) {
    Ray r{next(-30, width + 30.0f), next(-30, height + 30.0f), next(-30, width + 30.0f),
          next(-30, height + 30.0f), next(0, 3), next(0.5f, 2.0f), next(0, 1), next(0, 2),
          static_cast<RayKind>(1 + i % 2)};
    if (i % 7 == 0) r.width = 1.8f;
    rays.push_back(r);
  }
  return rays;
}

struct Layout {
  int bits, bytesPerPixel, left, top, right, bottom;
};

void PrintTo(const Layout& l, std::ostream* os) {
  *os << l.bits << " bits, " << l.bytesPerPixel << " bytes, clip " << l.left << "," << l.top
      << " - " << l.right << "," << l.bottom;
}

class RasteriseLayout : public ::testing::TestWithParam<Layout> {};

// Every scattered ray stays inside the clip rectangle, never touches alpha,
// never darkens a channel and changes at most three pixels across the line.
TEST_P(RasteriseLayout, ScatteredRaysStayInsideAndOnlyBrighten) {
  const Layout l = GetParam();
  for (const Ray& ray : ScatteredRays(40, 30, 300)) {
    GuardedFrame frame(40, 30, l.bits, l.bytesPerPixel, l.left, l.top, l.right, l.bottom);
    const uint32_t grey = l.bits == 16 ? 25700 : 100;
    frame.Fill(grey, grey / 2, grey * 2, 77);
    DrawRayCpu(frame.ctx, ray);
    ASSERT_TRUE(frame.CanariesIntact());
    const bool alongX = std::fabs(ray.x1 - ray.x0) > std::fabs(ray.y1 - ray.y0);
    const int majorLo = alongX ? l.left : l.top, majorHi = alongX ? l.right : l.bottom;
    const int minorLo = alongX ? l.top : l.left, minorHi = alongX ? l.bottom : l.right;
    for (int u = majorLo; u < majorHi; ++u) {
      int changed = 0;
      for (int v = minorLo; v < minorHi; ++v) {
        const int x = alongX ? u : v, y = alongX ? v : u;
        const uint32_t before[3] = {grey, grey / 2, grey * 2};
        bool any = false;
        for (int c = 0; c < 3; ++c) {
          ASSERT_GE(frame.At(x, y, c), before[c]);
          any = any || frame.At(x, y, c) != before[c];
        }
        if (l.bytesPerPixel != 3 && l.bytesPerPixel != 6) {
          ASSERT_EQ(frame.At(x, y, 3), 77u);
        }
        changed += any;
      }
      ASSERT_LE(changed, 3) << ray.x0 << "," << ray.y0 << " -> " << ray.x1 << "," << ray.y1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, RasteriseLayout,
                         ::testing::Values(Layout{8, 4, 0, 0, 40, 30}, Layout{16, 8, 0, 0, 40, 30},
                                           Layout{8, 3, 13, 7, 29, 22},
                                           Layout{16, 6, 13, 7, 29, 22}));

// The drawing rules written out plainly, step by step: the anchor and the
// distance components truncate, the rows of the band take the floor (which
// is truncation at non-negative coordinates).
void PlainRay(const Ray& ray, GuardedFrame& frame, int bits) {
  const auto row = [](float v) { return static_cast<int>(std::floor(v)); };
  float X0 = ray.x0 + 0.5f, Y0 = ray.y0 + 0.5f, X1 = ray.x1 + 0.5f, Y1 = ray.y1 + 0.5f;
  const float hw = ray.width * 0.5f;
  int32_t ax = static_cast<int32_t>(X0), ay = static_cast<int32_t>(Y0);
  const int32_t a = static_cast<int32_t>(std::fabs(X1 - X0)), b = static_cast<int32_t>(std::fabs(Y1 - Y0));
  float L = std::sqrt(static_cast<float>(a * a + b * b));
  const bool longRay = L > 16000;
  if (L == 0) L = 0.1f;
  if (ray.kind == RayKind::kCentred) {
    ax = static_cast<int32_t>((X0 + X1) * 0.5f);
    ay = static_cast<int32_t>((Y0 + Y1) * 0.5f);
    L *= 0.5f;
  }
  const bool alongX = std::fabs(X1 - X0) > std::fabs(Y1 - Y0);
  // (u, v): major and minor coordinates.
  float u0 = alongX ? X0 : Y0, v0 = alongX ? Y0 : X0, u1 = alongX ? X1 : Y1, v1 = alongX ? Y1 : X1;
  if (u0 > u1) std::swap(u0, u1), std::swap(v0, v1);
  const float m = u1 != u0 ? (v1 - v0) / (u1 - u0) : 0.0f;
  const int32_t au = alongX ? ax : ay, av = alongX ? ay : ax;
  const int uLo = alongX ? frame.Left() : frame.Top(), uHi = alongX ? frame.Right() : frame.Bottom();
  const int vLo = alongX ? frame.Top() : frame.Left(), vHi = alongX ? frame.Bottom() : frame.Right();
  const auto plot = [&](int u, int v, float k, float R, float G, float B) {
    if (u < uLo || u >= uHi || v < vLo || v >= vHi) return;
    const int x = alongX ? u : v, y = alongX ? v : u;
    const float full = bits == 16 ? 65535.0f : 255.0f;
    const float K = std::clamp(k * full, 0.0f, full);
    const float levels[3] = {R, G, B};
    for (int c = 0; c < 3; ++c) {
      const float level = std::min(full, levels[c] * K);
      const uint32_t q = static_cast<uint32_t>(level), o = frame.At(x, y, c);
      frame.Set(x, y, c, bits == 16 ? Screen16(static_cast<uint16_t>(o), static_cast<uint16_t>(q))
                                    : TestScreenTable()[o * 256 + q]);
    }
  };
  const int first = std::max(static_cast<int>(std::floor(u0)), uLo);
  const int last = std::min(static_cast<int>(std::floor(u1)), uHi);
  for (int c = first; c <= last; ++c) {
    const float vc = v0 + (static_cast<float>(c) - std::floor(u0)) * m;
    const int32_t dv = av - static_cast<int32_t>(vc), du = au - c;
    const float d = longRay ? std::sqrt(static_cast<float>(du) * du + static_cast<float>(dv) * dv)
                            : static_cast<float>(FastHypot(static_cast<int16_t>(dv), static_cast<int16_t>(du)));
    const float f = (L - d) * (1 / L);
    const float R = std::max(0.0f, f * ray.r), G = std::max(0.0f, f * ray.g), B = std::max(0.0f, f * ray.b);
    const float top = vc - hw, bottom = vc + hw;
    const int rC = row(vc);
    const float farEdge = alongX ? bottom + 1 : bottom;
    const float far = std::clamp(farEdge - std::floor(farEdge), 0.0f, 1.0f);
    if (row(top) == rC) {
      plot(c, rC, std::clamp(rC + 1 - top, 0.0f, 1.0f), R, G, B);
      plot(c, rC + 1, far, R, G, B);
      continue;
    }
    const int rA = row(vc - 1);
    const float nearK = alongX ? row(vc + 1) - 1 - top : row(vc) - top;
    plot(c, rA, std::clamp(nearK, 0.0f, 1.0f), R, G, B);
    if (row(bottom) == rC) {
      plot(c, rA + 1, far, R, G, B);
    } else {
      plot(c, rA + 1, 1, R, G, B);
      plot(c, rA + 2, far, R, G, B);
    }
  }
}

// The ray drawn by the rasteriser and by the plain rules over the same grey
// frame of layout l: the same pixels, and no canary touched.
testing::AssertionResult DrawsThePlainRules(const Layout& l, const Ray& ray) {
  GuardedFrame got(40, 30, l.bits, l.bytesPerPixel, l.left, l.top, l.right, l.bottom);
  GuardedFrame want(40, 30, l.bits, l.bytesPerPixel, l.left, l.top, l.right, l.bottom);
  const uint32_t grey = l.bits == 16 ? 9000 : 35;
  got.Fill(grey, grey / 2, grey * 2, 0), want.Fill(grey, grey / 2, grey * 2, 0);
  DrawRayCpu(got.ctx, ray);
  PlainRay(ray, want, l.bits);
  const bool intact = got.CanariesIntact();
  if (intact && got.Snapshot() == want.Snapshot()) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << (intact ? "other pixels" : "a canary written") << ": " << ray.x0 << "," << ray.y0
         << " -> " << ray.x1 << "," << ray.y1 << " width " << ray.width << " kind "
         << static_cast<int>(ray.kind);
}

// The rasteriser gives exactly the pixels of the plain rules, on whole frames
// and on clipped RGB tiles, for flat, steep, centred and very long rays and
// widths from half a pixel to two pixels.
TEST_P(RasteriseLayout, MatchesThePlainRulesExactly) {
  const Layout l = GetParam();
  Uniform next{777u};
  std::vector<Ray> rays = {Ray{2, 5, 20000, 9, 1, 1.8f, 0.5f, 0.25f, RayKind::kFromStart},
                           Ray{3, 30000, 7.5f, 2, 0.8f, 1.8f, 0.8f, 0.8f, RayKind::kCentred},
                           Ray{10, 20, 20, 20, 1, 1.8f, 1, 1, RayKind::kFromStart}};
  for (int i = 0; i < 300; ++i)
    rays.push_back(Ray{next(1.5f, 70), next(1.5f, 60), next(1.5f, 70), next(1.5f, 60), next(0, 3),
                       next(0.5f, 2.0f), next(0, 1), next(0, 2), static_cast<RayKind>(1 + i % 2)});
  for (const Ray& ray : rays) ASSERT_TRUE(DrawsThePlainRules(l, ray));
}

// The plain rules hold where the drawing takes its shortcuts too: bands
// reaching above the first row or left of the first column, rays of one to
// nine steps (part of a group of four steps), rays ending on the clip edges,
// long rays crossing the clip rectangle at a slant, levels that saturate,
// and faint rays whose 8-bit levels vanish part of the way along while the
// 16-bit ones do not.
TEST_P(RasteriseLayout, MatchesThePlainRulesAtEdgesShortRaysAndExtremeLevels) {
  const Layout l = GetParam();
  Uniform next{4242u};
  const float right = static_cast<float>(l.right), bottom = static_cast<float>(l.bottom);
  struct Group {
    const char* what;
    Ray (*make)(Uniform&, float right, float bottom);
  };
  const Group groups[] = {
      {"flat, band across the top edge",
       [](Uniform& r, float w, float) {
         return Ray{r(-20, w + 20), r(-3, 1.5f), r(-20, w + 20), r(-3, 1.5f), r(0.2f, 3),
                    r(0.5f, 2), r(0, 1), r(0, 2), RayKind::kFromStart};
       }},
      {"steep, band across the left edge",
       [](Uniform& r, float, float h) {
         return Ray{r(-3, 1.5f), r(-20, h + 20), r(-3, 1.5f), r(-20, h + 20), r(0.2f, 3),
                    r(0.5f, 2), r(0, 1), r(0, 2), RayKind::kCentred};
       }},
      {"one to nine steps",
       [](Uniform& r, float w, float h) {
         const float x = r(-2, w + 2), y = r(-2, h + 2), len = r(0.5f, 9), a = r(0, 6.2832f);
         return Ray{x, y, x + len * std::cos(a), y + len * std::sin(a), r(0.2f, 3), 1.8f,
                    r(0, 1), r(0, 2), r(0, 1) < 0.5f ? RayKind::kCentred : RayKind::kFromStart};
       }},
      {"ending on the right and bottom clip edges",
       [](Uniform& r, float w, float h) {
         const bool flat = r(0, 1) < 0.5f;
         return flat ? Ray{r(0, w), r(0, h), w - 1 + r(-0.5f, 0.5f), r(0, h), 1, 1.8f, 1, 1,
                           RayKind::kFromStart}
                     : Ray{r(0, w), r(0, h), r(0, w), h - 1 + r(-0.5f, 0.5f), 1, 1.8f, 1, 1,
                           RayKind::kFromStart};
       }},
      {"long rays passing the clip rectangle at a slant, most steps beyond its rows",
       [](Uniform& r, float w, float h) {
         const float y0 = r(-60, h + 60), y1 = r(-60, h + 60), x0 = r(-300, -100),
                     x1 = r(w + 100, w + 300);
         return r(0, 1) < 0.5f ? Ray{x0, y0, x1, y1, 1, r(0.5f, 2), 1, 1, RayKind::kCentred}
                               : Ray{y0 * w / h, x0, y1 * w / h, x1, 1, r(0.5f, 2), 1, 1,
                                     RayKind::kFromStart};
       }},
      {"saturating levels",
       [](Uniform& r, float w, float h) {
         return Ray{r(-5, w + 5), r(-5, h + 5), r(-5, w + 5), r(-5, h + 5), 1e30f, r(0.5f, 2),
                    std::numeric_limits<float>::max(), r(1, 100), RayKind::kCentred};
       }},
      {"faint levels",
       [](Uniform& r, float w, float h) {
         return Ray{r(-5, w + 5), r(-5, h + 5), r(-5, w + 5), r(-5, h + 5), r(0, 0.02f),
                    r(0.5f, 2), r(0, 0.01f), r(0, 0.005f), RayKind::kFromStart};
       }},
  };
  for (const Group& g : groups)
    for (int i = 0; i < 120; ++i) {
      ASSERT_TRUE(DrawsThePlainRules(l, g.make(next, right, bottom))) << g.what;
    }
}

// The same rays drawn into a whole frame and into four RGB tiles give the
// same colours: all ray arithmetic is in frame coordinates.
TEST(DrawRayCpu, TilesMatchTheFrame) {
  for (const int bits : {8, 16}) {
    GuardedFrame whole(40, 30, bits);
    const auto rays = ScatteredRays(40, 30, 40);
    for (const Ray& ray : rays) DrawRayCpu(whole.ctx, ray);
    const int xs[] = {0, 17, 40}, ys[] = {0, 11, 30};
    for (int ty = 0; ty < 2; ++ty)
      for (int tx = 0; tx < 2; ++tx) {
        GuardedFrame tile(40, 30, bits, bits == 16 ? 6 : 3, xs[tx], ys[ty], xs[tx + 1], ys[ty + 1]);
        for (const Ray& ray : rays) DrawRayCpu(tile.ctx, ray);
        ASSERT_TRUE(tile.CanariesIntact());
        for (int y = ys[ty]; y < ys[ty + 1]; ++y)
          for (int x = xs[tx]; x < xs[tx + 1]; ++x)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(tile.At(x, y, c), whole.At(x, y, c));
      }
  }
}

}  // namespace
