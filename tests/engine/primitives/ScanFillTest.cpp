// Scan conversion and the CPU fills: coverage rules, colour stepping, both
// depths, clipping and tiles, far-off coordinates.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "TestSupport.h"
#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"
#include "primitives/PolygonColumns.h"
#include "primitives/PolygonRows.h"

namespace {

struct P {
  float x, y;
  uint8_t level;
};

// A polygon with edges i -> i + 1 and the last back to 0.
ScanPolygon Make(std::initializer_list<P> points) {
  ScanPolygon p{};
  p.count = int16_t(points.size());
  int i = 0;
  for (const P& q : points) {
    p.vertices[i] = {q.x, q.y, q.level, q.level, q.level, 0x77};
    p.edgeFrom[i] = int16_t(i);
    p.edgeTo[i] = int16_t((i + 1) % points.size());
    ++i;
  }
  PreparePolygon(p);
  return p;
}

ScanPolygon MakeUniform(std::initializer_list<std::pair<float, float>> points, uint8_t level) {
  ScanPolygon p{};
  p.count = int16_t(points.size());
  int i = 0;
  for (const auto& q : points) {
    p.vertices[i] = {q.first, q.second, level, level, level, 0};
    p.edgeFrom[i] = int16_t(i);
    p.edgeTo[i] = int16_t((i + 1) % points.size());
    ++i;
  }
  PreparePolygon(p);
  return p;
}

// Shapes for clipped drawing, each with the least number of pixels it covers
// in a 60 x 45 frame: a pentagon crossing every frame edge, thin spikes
// crossing the tiles of TilesEqualTheWholeFrame steeply, at 45 degrees
// through a tile corner and nearly flat, spikes from far off (within and
// beyond the range the row walk narrows in), a shape whose corners lie on
// the tile columns 17 and 41, an arch whose rows under the arch cross four
// edges (the first two in table order, the outer ones, span the tile columns
// between them; in the other order the inner ones do), and a comb with six
// crossings a row.
struct ClipShape {
  const char* name;
  ScanPolygon polygon;
  int covers;
};
std::vector<ClipShape> ClipShapes() {
  return {
      {"pentagon",
       Make({{-20.3f, 12.2f, 250}, {30.6f, -15.1f, 10}, {75.2f, 20.7f, 180},
             {40.4f, 60.9f, 90}, {-8.8f, 44.4f, 0}}),
       2000},
      {"steep spike", Make({{16.2f, -80.0f, 255}, {17.9f, -80.0f, 30}, {41.3f, 90.5f, 120}}), 20},
      {"diagonal spike", Make({{-21.0f, -29.0f, 200}, {-17.0f, -29.0f, 0}, {71.0f, 63.0f, 255}}), 20},
      {"flat spike", Make({{-200.0f, 8.6f, 90}, {-200.0f, 9.4f, 255}, {250.0f, 30.5f, 5}}), 20},
      {"far spike", Make({{-9.0e5f, -3.0e5f, 255}, {-9.0e5f, -3.0e5f + 60.0f, 20}, {9.0e5f, 3.0e5f + 60.0f, 140}}), 300},
      {"farther spike", Make({{-3.0e6f, -1.0e6f, 255}, {-3.0e6f, -1.0e6f + 60.0f, 20}, {3.0e6f, 1.0e6f + 60.0f, 140}}), 300},
      {"on tile columns", Make({{17, 2, 40}, {41, 2, 250}, {41, 29, 130}, {17, 9, 0}}), 400},
      {"arch, outer edges first",
       Make({{-50, 60, 200}, {-50, 0, 10}, {110, 0, 250}, {110, 60, 60}, {90, 60, 90},
             {90, 10, 140}, {-30, 10, 30}, {-30, 60, 255}}),
       2000},
      {"arch, inner edges first",
       Make({{90, 60, 90}, {90, 10, 140}, {-30, 10, 30}, {-30, 60, 255}, {-50, 60, 200},
             {-50, 0, 10}, {110, 0, 250}, {110, 60, 60}}),
       500},
      {"comb",
       Make({{-10, 1.5f, 20}, {70, 1.5f, 240}, {70, 40.5f, 100}, {50, 40.5f, 50}, {45, 6.5f, 0},
             {30, 40.5f, 255}, {25, 6.5f, 70}, {10, 40.5f, 180}, {5, 6.5f, 1}, {-10, 40.5f, 99}}),
       500},
  };
}

void Fill(const ScanPolygon& p, PolygonFill fill, GuardedFrame& f) {
  if (fill == PolygonFill::kFlat) {
    EXPECT_TRUE(FillPolygon(f.ctx, p, PolygonFill::kFlat));
  } else {
    EXPECT_TRUE(FillPolygon(f.ctx, p, PolygonFill::kShaded));
  }
}

// The level a channel of c (0..255) gives over black.
uint32_t OverBlack(uint8_t c, int bits) { return bits == 8 ? c : c * 256u + 1u; }

struct FillCase {
  PolygonFill fill;
  int bits;
};
const FillCase kFillCases[] = {
    {PolygonFill::kFlat, 8},
    {PolygonFill::kFlat, 16},
    {PolygonFill::kShaded, 8},
    {PolygonFill::kShaded, 16},
};

class ScanFill : public ::testing::TestWithParam<FillCase> {
 protected:
  void SetUp() override { UseCpuPath(); }
};

// Top and left edges are exclusive, bottom and right inclusive.
TEST_P(ScanFill, TriangleCoversRowsAndColumnsPastItsTopLeftEdges) {
  GuardedFrame f(40, 30, GetParam().bits);
  Fill(MakeUniform({{10, 10}, {20, 10}, {10, 20}}, 200), GetParam().fill, f);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool in = y >= 11 && y <= 19 && x >= 11 && x <= 30 - y;
      ASSERT_EQ(f.At(x, y, 1), in ? OverBlack(200, GetParam().bits) : 0u) << x << "," << y;
    }
  }
  EXPECT_TRUE(f.GuardsIntact());
}

struct RectCase {
  float x0, y0, x1, y1;
  int left, top, right, bottom;  // covered columns and rows, inclusive
};

TEST_P(ScanFill, RectanglesOnAndBetweenPixelCentres) {
  const RectCase cases[] = {
      {10, 10, 11, 11, 11, 11, 11, 11},          // unit square: one pixel
      {2, 3, 7, 9, 3, 4, 7, 9},                  // corners on pixel centres
      {2.5f, 3.5f, 7.5f, 9.5f, 3, 4, 7, 9},      // corners between them
      {2.25f, 3.75f, 2.75f, 9.5f, 0, 0, -1, -1},  // narrower than a column
      {5, 8, 9, 8.9f, 0, 0, -1, -1},             // between two rows
  };
  for (const RectCase& r : cases) {
    GuardedFrame f(16, 16, GetParam().bits);
    Fill(MakeUniform({{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}}, 90),
         GetParam().fill, f);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool in = x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
        ASSERT_EQ(f.At(x, y, 2), in ? OverBlack(90, GetParam().bits) : 0u)
            << r.x0 << "," << r.y0 << " at " << x << "," << y;
      }
    }
    EXPECT_TRUE(f.GuardsIntact());
  }
}

TEST_P(ScanFill, DegenerateShapesDrawNothing) {
  const std::vector<ScanPolygon> shapes = {
      MakeUniform({{2, 5}, {12, 5}, {7, 5}}, 255),           // all on one row
      MakeUniform({{5, 1}, {5, 8}, {5, 14}}, 255),            // left = right on every row
      MakeUniform({{3.2f, 1}, {3.7f, 1}, {3.5f, 14}}, 255),   // sliver between two columns
      MakeUniform({{-5, 2}, {-0.5f, 2}, {-0.5f, 12}}, 255),   // ends just left of column 0
  };
  for (const ScanPolygon& p : shapes) {
    GuardedFrame f(16, 16, 8);
    Fill(p, GetParam().fill, f);
    EXPECT_EQ(f.Changed(0), 0);
  }
}

TEST_P(ScanFill, SliverAcrossAColumnTouchesOnlyThatColumn) {
  GuardedFrame f(16, 40, GetParam().bits);
  Fill(MakeUniform({{9.9f, 0.5f}, {10.2f, 0.5f}, {10.05f, 38.5f}}, 255), GetParam().fill, f);
  int rows = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (x != 10) {
        ASSERT_EQ(f.At(x, y, 0), 0u);
      }
    }
    rows += f.At(10, y, 0) != 0;
  }
  // The span contains x = 10 while the sliver is wider than its offset.
  EXPECT_GT(rows, 20);
  EXPECT_TRUE(f.GuardsIntact());
}

// Two triangles sharing a diagonal visit every pixel of the rectangle once:
// at 16 bits colour 0 adds exactly 1 to each visited pixel.
TEST(ScanFillOnce, SharedEdgeIsWatertight) {
  UseCpuPath();
  for (PolygonFill fill : {PolygonFill::kFlat, PolygonFill::kShaded}) {
    GuardedFrame f(24, 20, 16);
    Fill(MakeUniform({{0.5f, 0.5f}, {20.5f, 0.5f}, {20.5f, 15.5f}}, 0), fill, f);
    Fill(MakeUniform({{0.5f, 0.5f}, {20.5f, 15.5f}, {0.5f, 15.5f}}, 0), fill, f);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 24; ++x) {
        const bool in = x >= 1 && x <= 20 && y >= 1 && y <= 15;
        ASSERT_EQ(f.At(x, y, 0), in ? 1u : 0u) << x << "," << y;
      }
    }
  }
}

// A 72-vertex near-circle against a point-in-polygon test in double, leaving
// out pixels too close to an edge for the float span to be decided.
TEST_P(ScanFill, FullSizePolygonMatchesAnInsideTest) {
  ScanPolygon p{};
  p.count = kMaxPolygonVertices;
  std::vector<double> vx(72), vy(72);
  for (int i = 0; i < 72; ++i) {
    const double a = i * 2 * M_PI / 72;
    vx[i] = 30.3 + 22.7 * std::sin(a);
    vy[i] = 25.6 - 21.1 * std::cos(a);
    // Edge table in reverse direction, for PreparePolygon to re-orient.
    p.vertices[i] = {float(vx[i]), float(vy[i]), 160, 160, 160, 0};
    p.edgeFrom[i] = int16_t((i + 1) % 72);
    p.edgeTo[i] = int16_t(i);
  }
  PreparePolygon(p);
  GuardedFrame f(64, 50, GetParam().bits);
  Fill(p, GetParam().fill, f);
  int decided = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 64; ++x) {
      double nearest = 1e9;
      bool inside = true;
      for (int i = 0; i < 72; ++i) {
        const int j = (i + 1) % 72;
        const double ex = vx[j] - vx[i], ey = vy[j] - vy[i];
        const double d = (ex * (y - vy[i]) - ey * (x - vx[i])) / std::hypot(ex, ey);
        inside &= d > 0;
        nearest = std::min(nearest, std::fabs(d));
      }
      if (nearest < 1e-3) continue;
      ++decided;
      ASSERT_EQ(f.At(x, y, 0), inside ? OverBlack(160, GetParam().bits) : 0u) << x << "," << y;
    }
  }
  EXPECT_GT(decided, 3000);
  EXPECT_TRUE(f.GuardsIntact());
}

// Clipped drawing is exact: each tile of a frame, drawn on its own with the
// tile's clip rectangle, equals that part of the whole frame drawn at once.
// The shapes cross the frame edges and the tile edges, tile corners and
// columns included.
TEST_P(ScanFill, TilesEqualTheWholeFrame) {
  const int bits = GetParam().bits;
  for (const ClipShape& shape : ClipShapes()) {
    SCOPED_TRACE(shape.name);
    const ScanPolygon& p = shape.polygon;
    GuardedFrame whole(60, 45, bits);
    Fill(p, GetParam().fill, whole);
    EXPECT_GE(whole.Changed(0), shape.covers);
    const int xs[] = {0, 17, 41, 60}, ys[] = {0, 9, 30, 45};
    for (int tileBytes : {bits == 8 ? 4 : 8, bits == 8 ? 3 : 6}) {
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          GuardedFrame tile(60, 45, bits, tileBytes);
          tile.ClipTo(xs[i], ys[j], xs[i + 1], ys[j + 1]);
          Fill(p, GetParam().fill, tile);
          for (int y = ys[j]; y < ys[j + 1]; ++y) {
            for (int x = xs[i]; x < xs[i + 1]; ++x) {
              for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(tile.At(x, y, c), whole.At(x, y, c)) << x << "," << y << " " << tileBytes;
              }
            }
          }
          EXPECT_TRUE(tile.GuardsIntact()) << tileBytes << " " << i << "," << j;
        }
      }
    }
  }
}

// The fills walk the rows with PolygonRows: on every row it walks it gives
// the span ScanlineSpanGouraud gives, bit for bit, and every row it leaves out
// has no span or one that covers no clip column. Over the clip shapes, shapes
// far off and undefined, and bands of clip columns from a single column to
// none at all.
TEST(PolygonRowWalk, WalkedRowsGiveTheSpansOfTheSpanFinder) {
  std::vector<ClipShape> shapes = ClipShapes();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  shapes.push_back({"far corners", Make({{-1e7f, 5, 0}, {1e7f, 6, 255}, {20, 40.5f, 128}}), 0});
  shapes.push_back({"huge corners", Make({{-1e30f, -1e30f, 0}, {1e30f, 10, 255}, {-1e30f, 1e30f, 9}}), 0});
  shapes.push_back({"infinite corner", Make({{-inf, 3, 0}, {30, 20.5f, 255}, {20, 40.5f, 128}}), 0});
  shapes.push_back({"undefined corner", Make({{nan, 3, 0}, {30, 20.5f, 255}, {20, 40.5f, 128}}), 0});
  shapes.push_back({"undefined row", Make({{10, nan, 0}, {30, 20.5f, 255}, {20, 40.5f, 128}}), 0});
  struct Band {
    int left, right;
  };
  const Band bands[] = {{0, 60}, {0, 17}, {17, 41}, {41, 60}, {29, 30}, {30, 30}, {55, 256}};
  const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
  for (const ClipShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const ScanPolygon& p = shape.polygon;
    for (const Band& band : bands) {
      for (const auto& [top, bottom] : {std::pair{0, 45}, std::pair{9, 30}}) {
        const int32_t yFirst = std::max(p.yMin, top), yLast = std::min(p.yMax, bottom - 1);
        if (yFirst > yLast) continue;
        PolygonRows rows(p, yFirst, yLast, band.left, band.right, true);
        ASSERT_GE(rows.First(), yFirst);
        ASSERT_LE(rows.Last(), yLast);
        for (int32_t y = yFirst; y <= yLast; ++y) {
          ScanSpan want{};
          const bool crossed = ScanlineSpanGouraud(p, float(y), want);
          if (y < rows.First() || y > rows.Last()) {
            if (!crossed) continue;
            const int64_t x0 = std::max<int64_t>(PolygonColumn(want.left) + 1, band.left);
            const int64_t x1 = std::min<int64_t>(PolygonColumn(want.right), band.right - 1);
            ASSERT_GT(x0, x1) << "row " << y << " left out in " << band.left << ".." << band.right;
            continue;
          }
          RowEnds ends;
          ASSERT_EQ(rows.Ends(y, ends), crossed) << y;
          if (!crossed) continue;
          ScanSpan got{};
          ShadedSpan(ends, got);
          ASSERT_TRUE(same(got.left, want.left) && same(got.right, want.right))
              << y << ": " << got.left << " " << want.left << ", " << got.right << " " << want.right;
          for (int ch = 0; ch < 4; ++ch) {
            ASSERT_EQ(got.leftColour[ch], want.leftColour[ch]) << y;
            ASSERT_EQ(got.rightColour[ch], want.rightColour[ch]) << y;
          }
          float left, right;
          OrderEnds(ends, left, right);
          ASSERT_TRUE(same(left, want.left) && same(right, want.right)) << y;
        }
      }
    }
  }
}

// The row walk keeps of a thin spike only the rows near the clip columns,
// with a row or so of slack, and every row of a shape inside them.
TEST(PolygonRowWalk, ThinSpikesKeepOnlyTheRowsNearTheColumns) {
  // Its left edge runs along x = y - 100: near columns 0..255 on rows
  // 100..355, the right edge a little below.
  const ScanPolygon spike = Make({{-300.0f, -200.0f, 255}, {-298.0f, -200.0f, 255}, {700.5f, 800.5f, 0}});
  struct Case {
    int top, bottom, left, right;  // rows inclusive, columns [left, right)
    int firstMin, firstMax, lastMin, lastMax;
  };
  const Case cases[] = {
      {0, 255, 0, 256, 93, 100, 255, 255},    // the tile the spike enters
      {256, 511, 0, 256, 256, 256, 355, 362},  // the tile below, left through its right edge
      {0, 255, 256, 512, 1, 0, 0, -1},        // right of the spike on all rows: none
      {256, 511, 512, 768, 1, 0, 0, -1},      // left of it on all rows: none
  };
  for (const Case& k : cases) {
    PolygonRows rows(spike, k.top, k.bottom, k.left, k.right, false);
    if (k.firstMin > k.firstMax) {
      EXPECT_GT(rows.First(), rows.Last()) << k.top << " " << k.left;
      continue;
    }
    EXPECT_GE(rows.First(), k.firstMin) << k.top << " " << k.left;
    EXPECT_LE(rows.First(), k.firstMax) << k.top << " " << k.left;
    EXPECT_GE(rows.Last(), k.lastMin) << k.top << " " << k.left;
    EXPECT_LE(rows.Last(), k.lastMax) << k.top << " " << k.left;
  }
  const ScanPolygon inside = Make({{10, 10, 0}, {50, 12, 0}, {30, 40, 0}});
  PolygonRows all(inside, 11, 40, 0, 60, false);
  EXPECT_EQ(all.First(), 11);
  EXPECT_EQ(all.Last(), 40);
}

// Ends beyond the 16-bit range (and beyond the 32-bit one) neither wrap the
// box nor stall the row loop: the frame inside is covered completely.
TEST_P(ScanFill, FarOffVerticesStillCoverTheFrame) {
  for (float far : {1e5f, 1e12f}) {
    GuardedFrame f(32, 24, GetParam().bits);
    Fill(Make({{-far, -far, 40}, {far, 10, 200}, {-far, far, 40}}), GetParam().fill, f);
    EXPECT_EQ(f.Changed(0), 32 * 24) << far;
    EXPECT_TRUE(f.GuardsIntact());
  }
}

// Equal vertex colours: the shaded fill's steps are zero, so it matches the
// flat fill exactly, at both depths.
TEST(ScanFillOnce, ShadedFillOfOneColourEqualsTheFlatFill) {
  UseCpuPath();
  for (int bits : {8, 16}) {
    for (uint8_t level : {1, 77, 255}) {
      const ScanPolygon p = Make({{3.3f, 2.1f, level}, {27.9f, 6.4f, level},
                                  {21.2f, 19.8f, level}, {1.7f, 14.5f, level}});
      GuardedFrame flat(32, 24, bits), shaded(32, 24, bits);
      flat.Fill(100);
      shaded.Fill(100);
      EXPECT_TRUE(FillPolygon(flat.ctx, p, PolygonFill::kFlat));
      EXPECT_TRUE(FillPolygon(shaded.ctx, p, PolygonFill::kShaded));
      EXPECT_GT(flat.Changed(100), 200);
      EXPECT_TRUE(flat.SameAs(shaded)) << bits << " " << int(level);
    }
  }
}

// Both fills take several columns at once, in lanes laid out differently for
// alpha-first images and for the motion-blur tiles (3 or 6 bytes a pixel). Over
// the same uneven background both give the same levels: every lane remainder
// of the span widths, spans cut by the clip on either side, colours that
// differ per channel and run off the ends of the level range.
TEST(ScanFillOnce, SpansOfImagesEqualThoseOfTiles) {
  UseCpuPath();
  struct Corner {
    float x, y;
    uint8_t r, g, b;
  };
  struct Case {
    Corner v[4];
    int left, right;  // clip columns
  };
  const Case cases[] = {
      {{{0.5f, 0.2f, 0, 255, 17}, {37.3f, 1.1f, 255, 0, 200}, {35.8f, 29.6f, 3, 128, 255}, {1.2f, 28.4f, 250, 60, 0}}, 0, 40},
      {{{-9.7f, -3.0f, 255, 255, 255}, {48.1f, 2.5f, 0, 0, 0}, {44.0f, 33.3f, 255, 1, 254}, {-4.4f, 31.0f, 1, 255, 2}}, 3, 37},
      {{{2.25f, 0.0f, 90, 91, 92}, {2.75f, 0.0f, 200, 10, 0}, {39.9f, 30.0f, 0, 255, 9}, {0.1f, 30.0f, 255, 0, 255}}, 1, 38},
      {{{-1e6f, 5.0f, 0, 10, 255}, {1e6f, 4.0f, 255, 245, 0}, {1e6f, 25.0f, 30, 0, 255}, {-1e6f, 26.0f, 255, 200, 100}}, 0, 40},
  };
  for (PolygonFill fill : {PolygonFill::kFlat, PolygonFill::kShaded})
  for (int bits : {8, 16}) {
    for (const Case& k : cases) {
      ScanPolygon p{};
      p.count = 4;
      for (int i = 0; i < 4; ++i) {
        const Corner& c = k.v[i];
        p.vertices[i] = {c.x, c.y, c.r, c.g, c.b, 0};
        p.edgeFrom[i] = int16_t(i);
        p.edgeTo[i] = int16_t((i + 1) % 4);
      }
      PreparePolygon(p);
      GuardedFrame image(40, 31, bits), tile(40, 31, bits, bits == 8 ? 3 : 6);
      image.ClipTo(k.left, 0, k.right, 31);
      tile.ClipTo(k.left, 0, k.right, 31);
      const uint32_t top = bits == 8 ? 255 : 65535;
      for (int y = 0; y < 31; ++y) {
        for (int x = k.left; x < k.right; ++x) {
          for (int c = 0; c < 3; ++c) {
            const uint32_t v = uint32_t(x * 37 + y * 101 + c * 53) * 2654435761u % (top + 1);
            image.Set(x, y, c, v);
            tile.Set(x, y, c, v);
          }
        }
      }
      EXPECT_TRUE(FillPolygon(image.ctx, p, fill));
      EXPECT_TRUE(FillPolygon(tile.ctx, p, fill));
      EXPECT_TRUE(image.SameAs(tile)) << int(fill) << " " << bits << " " << k.v[0].x;
      EXPECT_TRUE(image.GuardsIntact());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FillsAndDepths, ScanFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) {
                           return std::string(info.param.fill == PolygonFill::kFlat ? "Flat"
                                                                                    : "Shaded") +
                                  std::to_string(info.param.bits);
                         });

// A horizontal gradient over 100 columns, in images and in tiles: the 8-bit
// span steps in 8.8 fixed point with a truncated step, the 16-bit one in
// floats. A span starting between columns begins its levels at the first
// column's distance from the span's left end.
TEST(ShadedSpan, GradientsFollowTheirSteps) {
  UseCpuPath();
  struct Case {
    uint8_t left, right;
    int step8;     // trunc((right - left) * 256 / 100)
    float offset;  // of the span's left end from column 0
  };
  for (const Case& k : {Case{0, 255, 652, 0.0f}, Case{255, 0, -652, 0.0f}, Case{40, 41, 2, 0.0f},
                        Case{0, 255, 652, 0.5f}, Case{255, 0, -652, 0.75f}}) {
    const float x0 = k.offset, x1 = k.offset + 100.0f;
    const ScanPolygon p =
        Make({{x0, 0, k.left}, {x1, 0, k.right}, {x1, 3, k.right}, {x0, 3, k.left}});
    for (const bool tile : {false, true}) {
      GuardedFrame f8(100, 3, 8, tile ? 3 : 4), f16(100, 3, 16, tile ? 6 : 8);
      EXPECT_TRUE(FillPolygon(f8.ctx, p, PolygonFill::kShaded));
      EXPECT_TRUE(FillPolygon(f16.ctx, p, PolygonFill::kShaded));
      // Column 1 is the first one drawn: its level is the step times its
      // distance from the left end, truncated once, then whole steps follow.
      const int start8 = int(k.step8 * (1.0 - k.offset) + k.left * 256);
      const double exact16 = (k.right - k.left) * 2.56;
      for (int x = 1; x < 100; ++x) {
        ASSERT_EQ(f8.At(x, 2, 0), uint32_t((start8 + k.step8 * (x - 1)) >> 8)) << k.offset << " " << x;
        // The float sum truncated, then + 1 from Screen16 over 0.
        const double want = k.left * 256 + exact16 * (x - k.offset) + 1;
        ASSERT_LE(double(f16.At(x, 2, 0)), want + 1e-3) << x;
        ASSERT_GE(double(f16.At(x, 2, 0)), want - 1.001) << x;
    }
    EXPECT_EQ(f8.At(0, 2, 0), 0u);
    EXPECT_TRUE(f8.GuardsIntact() && f16.GuardsIntact()) << tile;
    }
  }
}

// The 8-bit span's start and step, against the formula: s = FloatToInt((right
// level - left level) * 256 / width) and a = FloatToInt(s * (first column -
// left end) + left level * 256), the column k after the first at (a + k s)
// mod 2^16 >> 8. Spans far narrower than their columns saturate s at either
// end of the int32_t range, and a span's start wraps past 16 bits.
TEST(ShadedSpan, EightBitStartsAndStepsFollowTheFormula) {
  UseCpuPath();
  struct Case {
    float left, right;
    uint8_t leftLevel, rightLevel;
  };
  const Case cases[] = {
      {2.3f, 37.9f, 10, 250},   {0.5f, 40.0f, 255, 0},      {9.99999f, 10.0f, 3, 255},
      {9.99999f, 10.0f, 255, 3}, {19.9999f, 20.5f, 0, 200}, {4.0f, 4.75f, 7, 7},
      {-3.5f, 6.25f, 128, 129},  {29.75f, 30.0f, 250, 0},
  };
  for (const int bytes : {4, 3}) {
    for (const Case& k : cases) {
      const ScanPolygon p = Make({{k.left, 0, k.leftLevel}, {k.right, 0, k.rightLevel},
                                  {k.right, 2, k.rightLevel}, {k.left, 2, k.leftLevel}});
      GuardedFrame f(40, 3, 8, bytes);
      EXPECT_TRUE(FillPolygon(f.ctx, p, PolygonFill::kShaded));
      const int64_t first = PolygonColumn(k.left) + 1, last = PolygonColumn(k.right);
      float width = k.right - k.left;
      if (width == 0.0f) width = 1.0f;
      const int32_t s = FloatToInt(float(k.rightLevel - k.leftLevel) * 256.0f * (1.0f / width));
      const int32_t a = FloatToInt(float(s) * (float(first) - k.left) + float(k.leftLevel * 256));
      for (int64_t x = std::max<int64_t>(first, 0); x <= std::min<int64_t>(last, 39); ++x) {
        const uint32_t level = uint16_t(uint32_t(a) + uint32_t(x - first) * uint32_t(s)) >> 8;
        for (int c = 0; c < 3; ++c) {
          ASSERT_EQ(f.At(int(x), 1, c), level) << k.left << ".." << k.right << " at " << x << " " << bytes;
        }
      }
      EXPECT_TRUE(f.GuardsIntact());
    }
  }
}

TEST(ShadedSpan, SixteenBitScreenOfFullAndZeroLevels) {
  UseCpuPath();
  for (uint8_t level : {0, 255}) {
    GuardedFrame f(8, 8, 16);
    EXPECT_TRUE(FillPolygon(f.ctx, MakeUniform({{0, 0}, {8, 0}, {8, 8}, {0, 8}}, level),
                            PolygonFill::kFlat));
    EXPECT_EQ(f.At(4, 4, 0), level ? 65281u : 1u);
  }
}

TEST(PreparePolygon, TruncatedBoxAndDownwardEdges) {
  ScanPolygon p = MakeUniform({{-1.5f, 2.7f}, {3.9f, -0.6f}, {2.2f, 7.99f}}, 0);
  EXPECT_EQ(p.xMin, -1);
  EXPECT_EQ(p.xMax, 3);
  EXPECT_EQ(p.yMin, 0);
  EXPECT_EQ(p.yMax, 7);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(p.vertices[p.edgeFrom[i]].y, p.vertices[p.edgeTo[i]].y);
  }
  // Re-preparing after moving vertices re-orients the same edge pairs.
  p.vertices[1].y = 20.0f;
  PreparePolygon(p);
  EXPECT_EQ(p.yMax, 20);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(p.vertices[p.edgeFrom[i]].y, p.vertices[p.edgeTo[i]].y);
  }
}

TEST(ScanlineSpan, ColoursAtBothEnds) {
  // Left edge from level 0 (top) to 200 (bottom); the right edge stays at 100.
  const ScanPolygon p = Make({{0, 0, 0}, {10, 0, 100}, {10, 10, 100}, {0, 10, 200}});
  ScanSpan span{};
  ASSERT_TRUE(ScanlineSpanGouraud(p, 2.5f, span));
  EXPECT_FLOAT_EQ(span.left, 0.0f);
  EXPECT_FLOAT_EQ(span.right, 10.0f);
  EXPECT_EQ(span.leftColour[0], 50);
  EXPECT_EQ(span.rightColour[0], 100);
  EXPECT_EQ(span.leftColour[3], 0x77);
  EXPECT_FALSE(ScanlineSpanGouraud(p, 0.0f, span));  // the top row is outside
  EXPECT_TRUE(ScanlineSpanFlat(p, 10.0f, span));     // the bottom one inside
  EXPECT_FALSE(ScanlineSpanFlat(p, 10.5f, span));
}

}  // namespace
