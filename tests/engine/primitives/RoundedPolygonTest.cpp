// The rounded polygon and the star caustic: outline budget, geometry and
// submissions through the polygon capture, culling, out-of-range sides,
// failures, and the drawn ring at 16 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PolygonCapture.h"
#include "TestSupport.h"
#include "engine/PolygonDrawing.h"

namespace {

constexpr ElementColour kColour{200, 120, 40, 7};

double Distance(const ScanVertex& v, float x, float y) { return std::hypot(v.x - x, v.y - y); }

// True when every turn along the outline goes the same way (ignoring
// repeated points).
bool Convex(const std::vector<ScanVertex>& v) {
  std::vector<ScanVertex> p;
  for (const ScanVertex& q : v) {
    if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-3) p.push_back(q);
  }
  while (p.size() > 1 && std::hypot(p[0].x - p.back().x, p[0].y - p.back().y) <= 1e-3) p.pop_back();
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const ScanVertex& a = p[i];
    const ScanVertex& b = p[(i + 1) % p.size()];
    const ScanVertex& c = p[(i + 2) % p.size()];
    const double cross = double(b.x - a.x) * (c.y - b.y) - double(b.y - a.y) * (c.x - b.x);
    if (std::fabs(cross) < 1e-4) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

TEST(RoundedOutline, ArcBudgetWithAWideRim) {
  struct Case {
    int sides, arcs, points;
  };
  const Case cases[] = {{3, 12, 40}, {4, 12, 53}, {5, 12, 66}, {6, 10, 67}, {7, 9, 71},
                        {8, 7, 65},  {9, 6, 64},  {10, 6, 71}, {12, 4, 61}, {16, 3, 65}};
  for (const Case& c : cases) {
    const RoundedOutline o = RoundedPolygonOutline(int16_t(c.sides), 100.0f);
    EXPECT_EQ(o.arcs, c.arcs) << c.sides;
    EXPECT_EQ(o.points, c.points) << c.sides;
  }
  EXPECT_EQ(RoundedPolygonOutline(6, 24.0f).arcs, 10);
  EXPECT_EQ(RoundedPolygonOutline(16, 8.0f).points, 65);
}

TEST(RoundedOutline, NarrowRimsShortenTheArcs) {
  for (int16_t sides = 3; sides <= 17; ++sides) {
    EXPECT_EQ(RoundedPolygonOutline(sides, 7.0f).arcs, 3) << sides;
    EXPECT_EQ(RoundedPolygonOutline(sides, 2.0f).arcs, 1) << sides;
  }
}

TEST(RoundedOutline, EveryAllowedShapeFitsTheRecord) {
  for (int16_t sides = kMinPolygonSides; sides <= kMaxPolygonSides; ++sides) {
    for (float w = 2.0f; w <= 100.0f; w += 0.25f) {
      const RoundedOutline o = RoundedPolygonOutline(sides, w);
      ASSERT_GE(o.arcs, 1) << sides << " " << w;
      ASSERT_LE(o.points, kMaxPolygonVertices) << sides << " " << w;
      ASSERT_EQ(o.points, (o.arcs + 1) * sides + 1);
    }
  }
}

class RoundedPolygon : public ::testing::Test {
 protected:
  void SetUp() override { UseCpuPath(); }
  AllocHooks hooks;
  GuardedFrame frame{200, 200, 8};
};

// The body goes first, flat in the colour; then one shaded quad per outline
// step, bright on the inner outline and black on the outer.
TEST_F(RoundedPolygon, BodyThenRimQuads) {
  PolygonCapture capture;
  ASSERT_TRUE(
      DrawRoundedPolygon(frame.ctx, {100.0f, 90.0f, 50.0f, 0.0f, 6, kColour, false}, 20.0f));
  const auto& got = PolygonCapture::Polygons();
  const int n = RoundedPolygonOutline(6, 10.0f).points;
  ASSERT_EQ(int(got.size()), n);
  EXPECT_EQ(got[0].fill, PolygonFill::kFlat);
  ASSERT_EQ(int(got[0].vertices.size()), n);
  for (const ScanVertex& v : got[0].vertices) {
    EXPECT_EQ(v.r, 200);
    EXPECT_EQ(v.a, 7);
  }
  for (int i = 1; i < n; ++i) {
    const CapturedPolygon& q = got[i];
    ASSERT_EQ(q.fill, PolygonFill::kShaded);
    ASSERT_EQ(q.vertices.size(), 4u);
    EXPECT_EQ(q.vertices[0].g, 120);
    EXPECT_EQ(q.vertices[1].g, 0);
    EXPECT_EQ(q.vertices[2].g, 0);
    EXPECT_EQ(q.vertices[3].b, 40);
    // The quad joins consecutive inner outline points.
    EXPECT_EQ(q.vertices[0].x, got[0].vertices[i - 1].x);
    EXPECT_EQ(q.vertices[3].y, got[0].vertices[i].y);
  }
  EXPECT_EQ(AllocHooks::Live(), 0);
}

// Corner 0 points up at rotation 0 and corners follow clockwise; the body
// reaches radius - w / 2 at the corners and the rim radius + w / 2. A rim of
// 9 gives 4 arc steps, so one arc point lies on each corner's bisector.
TEST_F(RoundedPolygon, CornerReachAndDirection) {
  struct Case {
    float rotation;
    float dx, dy;  // direction of the farthest body point
  };
  for (const Case& c : {Case{0, 0, -1}, Case{90, 1, 0}, Case{180, 0, 1}}) {
    PolygonCapture capture;
    ASSERT_TRUE(DrawRoundedPolygon(frame.ctx, {100.0f, 90.0f, 50.0f, c.rotation, 4, kColour, false},
                                   18.0f));
    const auto& got = PolygonCapture::Polygons();
    double reach = 0, rimReach = 0;
    ScanVertex far{};
    for (const ScanVertex& v : got[0].vertices) {
      if (Distance(v, 100, 90) > reach) {
        reach = Distance(v, 100, 90);
        far = v;
      }
    }
    for (size_t i = 1; i < got.size(); ++i) {
      rimReach = std::max(rimReach, Distance(got[i].vertices[1], 100, 90));
    }
    EXPECT_NEAR(reach, 45.5, 1e-3);
    EXPECT_NEAR(rimReach, 54.5, 1e-3);
    EXPECT_NEAR((far.x - 100) / reach, c.dx, 1e-4) << c.rotation;
    EXPECT_NEAR((far.y - 90) / reach, c.dy, 1e-4) << c.rotation;
  }
}

TEST_F(RoundedPolygon, SmallRadiusAndRimAreRaisedToTheirMinimum) {
  PolygonCapture capture;
  ASSERT_TRUE(DrawRoundedPolygon(frame.ctx, {50.0f, 50.0f, 1.0f, 0.0f, 5, kColour, false}, 0.0f));
  const auto& got = PolygonCapture::Polygons();
  ASSERT_FALSE(got.empty());
  double reach = 0;
  for (const ScanVertex& v : got[0].vertices) reach = std::max(reach, Distance(v, 50, 50));
  EXPECT_NEAR(reach, 3.0 - 1.0, 1e-4);  // radius 3, rim 2
  EXPECT_EQ(int(got[0].vertices.size()), RoundedPolygonOutline(5, 2.0f).points);
}

// However wide the rim asked for, the outline stays convex.
TEST_F(RoundedPolygon, OutlineStaysConvexForAnyRim) {
  for (int16_t sides : {3, 5, 6, 16, 35}) {
    for (float rim : {0.0f, 30.0f, 66.0f, 100.0f, 400.0f}) {
      PolygonCapture capture;
      ASSERT_TRUE(DrawRoundedPolygon(
          frame.ctx, {100.0f, 100.0f, 60.0f, 17.0f, sides, kColour, rim > 50.0f}, rim));
      ASSERT_FALSE(PolygonCapture::Polygons().empty());
      EXPECT_TRUE(Convex(PolygonCapture::Polygons()[0].vertices)) << sides << " " << rim;
    }
  }
}

TEST_F(RoundedPolygon, AnamorphicDoublesHorizontalOffsets) {
  PolygonCapture capture;
  ASSERT_TRUE(
      DrawRoundedPolygon(frame.ctx, {100.0f, 80.0f, 30.0f, 10.0f, 7, kColour, false}, 25.0f));
  const std::vector<CapturedPolygon> plain = PolygonCapture::Polygons();
  PolygonCapture again;
  ASSERT_TRUE(
      DrawRoundedPolygon(frame.ctx, {100.0f, 80.0f, 30.0f, 10.0f, 7, kColour, true}, 25.0f));
  const auto& wide = PolygonCapture::Polygons();
  ASSERT_EQ(plain.size(), wide.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    for (size_t j = 0; j < plain[i].vertices.size(); ++j) {
      EXPECT_NEAR(wide[i].vertices[j].x - 100, 2 * (plain[i].vertices[j].x - 100), 1e-3);
      EXPECT_NEAR(wide[i].vertices[j].y, plain[i].vertices[j].y, 1e-4);
    }
  }
}

TEST_F(RoundedPolygon, OffFrameShapesAreCulledWithoutWork) {
  struct Case {
    float x, y;
    bool anamorphic, drawn;
  };
  const Case cases[] = {
      {-50, 100, false, false}, {-50, 100, true, true},  // reach 40, or 80 stretched
      {-39, 100, false, true},  {241, 100, false, false}, {239, 100, false, true},
      {100, -41, false, false}, {100, 241, true, false},  {100, 239, false, true},
  };
  for (const Case& c : cases) {
    PolygonCapture capture;
    const int calls = AllocHooks::Calls();
    EXPECT_TRUE(
        DrawRoundedPolygon(frame.ctx, {c.x, c.y, 40.0f, 0.0f, 5, kColour, c.anamorphic}, 10.0f));
    EXPECT_EQ(!PolygonCapture::Polygons().empty(), c.drawn) << c.x << "," << c.y;
    EXPECT_EQ(AllocHooks::Calls() - calls, c.drawn ? 1 : 0);
  }
}

TEST_F(RoundedPolygon, SidesOutOfRangeDrawNothing) {
  for (int16_t sides : {-3, 0, 1, 2, 36, 1000}) {
    PolygonCapture capture;
    const int calls = AllocHooks::Calls();
    EXPECT_TRUE(
        DrawRoundedPolygon(frame.ctx, {100, 100, 40.0f, 0.0f, sides, kColour, false}, 10.0f));
    EXPECT_TRUE(DrawStarCaustic(frame.ctx, {100, 100, 40.0f, 0.0f, sides, kColour, false}));
    EXPECT_TRUE(PolygonCapture::Polygons().empty()) << sides;
    EXPECT_EQ(AllocHooks::Calls(), calls);
  }
}

// No memory: false before anything is drawn. A failed fill ends the drawing.
// Either way the work memory goes back.
TEST_F(RoundedPolygon, FailuresStopAndRelease) {
  {
    PolygonCapture capture;
    AllocHooks::FailAt(0);
    EXPECT_FALSE(DrawRoundedPolygon(frame.ctx, {100, 100, 40.0f, 0.0f, 5, kColour, false}, 10.0f));
    AllocHooks::FailAt(0);
    EXPECT_FALSE(DrawStarCaustic(frame.ctx, {100, 100, 40.0f, 0.0f, 32, kColour, false}));
    EXPECT_TRUE(PolygonCapture::Polygons().empty());
  }
  for (int k : {0, 1, 15}) {  // 15: the pentagon's last rim quad
    PolygonCapture capture;
    PolygonCapture::FailAt(k);
    EXPECT_FALSE(DrawRoundedPolygon(frame.ctx, {100, 100, 40.0f, 0.0f, 5, kColour, false}, 10.0f));
    EXPECT_EQ(int(PolygonCapture::Polygons().size()), k + 1);
    PolygonCapture::Polygons().clear();
    PolygonCapture::FailAt(k);
    EXPECT_FALSE(DrawStarCaustic(frame.ctx, {100, 100, 40.0f, 0.0f, 32, kColour, false}));
    EXPECT_EQ(int(PolygonCapture::Polygons().size()), k + 1);
  }
  EXPECT_EQ(AllocHooks::Live(), 0);
}

// The body and the rim ring tile the shape: drawn with colour 0 at 16 bits
// every pixel is visited at most once, and all of the inside is visited.
TEST(RoundedPolygonPixels, BodyAndRimVisitEachPixelOnce) {
  UseCpuPath();
  AllocHooks hooks;
  for (int16_t sides : {3, 6, 11}) {
    GuardedFrame f(120, 100, 16);
    ASSERT_TRUE(DrawRoundedPolygon(
        f.ctx, {60.3f, 50.6f, 35.0f, 11.0f, sides, {0, 0, 0, 255}, false}, 30.0f));
    const double inscribed = (35.0 - 1.5 * 10.5) * std::cos(M_PI / sides) + 2 * 10.5 - 1.0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 120; ++x) {
        ASSERT_LE(f.At(x, y, 0), 1u) << sides << ": " << x << "," << y;
        if (std::hypot(x - 60.3, y - 50.6) < inscribed) {
          ASSERT_EQ(f.At(x, y, 0), 1u);
        }
      }
    }
    EXPECT_TRUE(f.GuardsIntact());
  }
}

// The star caustic's core fan and rim triangles also share their edges.
TEST(StarCausticPixels, CoreAndRimVisitEachPixelOnce) {
  UseCpuPath();
  AllocHooks hooks;
  GuardedFrame f(120, 100, 16);
  ASSERT_TRUE(DrawStarCaustic(f.ctx, {60.4f, 50.2f, 45.0f, 30.0f, 32, {0, 0, 0, 255}, false}));
  int visited = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 120; ++x) {
      ASSERT_LE(f.At(x, y, 0), 1u) << x << "," << y;
      visited += f.At(x, y, 0) == 1;
    }
  }
  EXPECT_GT(visited, 300);
  EXPECT_TRUE(f.GuardsIntact());
}

}  // namespace
