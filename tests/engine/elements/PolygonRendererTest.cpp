// The four polygon element renderers through the polygon capture (what they
// hand on: counts, colours, shapes, determinism, failures) and through the
// CPU fills (tiles, the fourth colour byte, guard bands).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "PolygonCapture.h"
#include "TestSupport.h"
#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"
#include "engine/Renderers.h"

namespace {

FlareElement Element(ElementType type) {
  FlareElement e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.enabled = 1;
  e.brightness = 1.0f;
  e.scale = 1.0f;
  e.angle = 15.0f;
  e.softness = 20.0f;
  e.axisPosition = 1.0f;
  e.count = 50;
  e.sides = 6;
  e.colour1 = {200, 100, 50, 255};
  return e;
}

// A 200 x 100 frame, light at (150, 50): distance 50 from the frame centre.
struct Fixture : ::testing::Test {
  void SetUp() override {
    UseCpuPath();
    frame.ctx.lightX = 150.0f;
    frame.ctx.lightY = 50.0f;
  }
  AllocHooks hooks;
  GuardedFrame frame{200, 100, 8};
};

bool Render(FlareElement& e, FrameContext& c) {
  switch (e.type) {
    case kSinglePoly: return RenderSinglePoly(c, e);
    case kPolySpread: return RenderPolySpread(c, e);
    case kPolySpikeBall: return RenderPolySpikeBall(c, e);
    default: return RenderStarCaustic(c, e);
  }
}

std::vector<CapturedPolygon> Bodies() {
  std::vector<CapturedPolygon> b;
  for (const CapturedPolygon& p : PolygonCapture::Polygons()) {
    if (p.fill == PolygonFill::kFlat) b.push_back(p);
  }
  return b;
}

// Opposite outline points of an even-sided body lie symmetric about its
// centre (the mean of its distinct points).
void ExpectPointSymmetric(const CapturedPolygon& body) {
  const size_t n = body.vertices.size() - 1;  // the last repeats the first
  ASSERT_EQ(n % 2, 0u);
  double cx = 0, cy = 0;
  for (size_t i = 0; i < n; ++i) {
    cx += body.vertices[i].x / double(n);
    cy += body.vertices[i].y / double(n);
  }
  for (size_t i = 0; i < n / 2; ++i) {
    const ScanVertex& a = body.vertices[i];
    const ScanVertex& b = body.vertices[i + n / 2];
    ASSERT_NEAR(a.x + b.x, 2 * cx, 2e-3) << i;
    ASSERT_NEAR(a.y + b.y, 2 * cy, 2e-3) << i;
  }
}

bool SameCapture(const std::vector<CapturedPolygon>& a, const std::vector<CapturedPolygon>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].fill != b[i].fill || a[i].vertices.size() != b[i].vertices.size()) return false;
    if (std::memcmp(a[i].vertices.data(), b[i].vertices.data(),
                    a[i].vertices.size() * sizeof(ScanVertex)) != 0) {
      return false;
    }
  }
  return true;
}

// ---- Single Poly ----

using SinglePoly = Fixture;

// The centre fade: frame centre (100, 50), the element on the light at a
// distance of 50 / 200 = 0.25 frame widths (f = 0.5), or at the frame centre.
TEST_F(SinglePoly, CentreFadeScalesTheColour) {
  struct Case {
    int16_t count;
    bool option;
    float axis;
    uint8_t red;
  };
  const Case cases[] = {
      {0, false, 0.0f, 200},  {50, true, 0.0f, 200}, {0, true, 0.0f, 0},
      {100, true, 0.0f, 200}, {0, true, 1.0f, 100},  {100, true, 1.0f, 100},
      {25, true, 0.0f, 100},  {25, true, 1.0f, 150},
  };
  for (const Case& c : cases) {
    FlareElement e = Element(kSinglePoly);
    e.count = c.count;
    e.option = c.option;
    e.axisPosition = c.axis;
    PolygonCapture capture;
    ASSERT_TRUE(RenderSinglePoly(frame.ctx, e));
    const std::vector<CapturedPolygon> bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    const ScanVertex& v = bodies[0].vertices[0];
    EXPECT_EQ(v.r, c.red) << c.count << " " << c.option << " " << c.axis;
    EXPECT_EQ(v.a, 255);
  }
}

// Brightness counts twice (in the level and in the gain), the context's
// brightness once; channels cap at 255.
TEST_F(SinglePoly, BrightnessAndGainsShapeTheColour) {
  FlareElement e = Element(kSinglePoly);
  e.brightness = 0.5f;
  frame.ctx.brightness = 2.0f;
  frame.ctx.gainG = 3.0f;
  PolygonCapture capture;
  ASSERT_TRUE(RenderSinglePoly(frame.ctx, e));
  const ScanVertex v = Bodies().at(0).vertices[0];
  EXPECT_EQ(v.r, 100);  // 200 x (2 x 0.5) x (0.5 x 1)
  EXPECT_EQ(v.g, 150);  // 100 x (2 x 0.5) x (0.5 x 3)
  EXPECT_EQ(v.b, 25);
}

TEST_F(SinglePoly, EvenShapesArePointSymmetricAndPlacedOnTheAxis) {
  for (int16_t sides : {4, 6, 8}) {
    FlareElement e = Element(kSinglePoly);
    e.sides = sides;
    e.axisPosition = 0.5f;  // halfway to the light: (125, 50)
    PolygonCapture capture;
    ASSERT_TRUE(RenderSinglePoly(frame.ctx, e));
    const CapturedPolygon body = Bodies().at(0);
    ExpectPointSymmetric(body);
    double cx = 0;
    for (size_t i = 0; i + 1 < body.vertices.size(); ++i) cx += body.vertices[i].x;
    EXPECT_NEAR(cx / double(body.vertices.size() - 1), 125.0, 1e-3);
  }
}

// ---- PolySpread ----

using PolySpread = Fixture;

TEST_F(PolySpread, NothingToDrawIsSuccess) {
  FlareElement e = Element(kPolySpread);
  e.count = 0;
  {
    PolygonCapture capture;
    EXPECT_TRUE(RenderPolySpread(frame.ctx, e));
    EXPECT_TRUE(PolygonCapture::Polygons().empty());
  }
  e.count = 30;
  frame.ctx.lightX = 100.0f + 200.0f;  // a distance of max(W, H)
  PolygonCapture capture;
  EXPECT_TRUE(RenderPolySpread(frame.ctx, e));
  EXPECT_TRUE(PolygonCapture::Polygons().empty());
}

// Polygon i is left out once the light's distance reaches
// M - M / 4 x AbsNoise(i).
TEST_F(PolySpread, PolygonsVanishWithTheLightsDistance) {
  FlareElement e = Element(kPolySpread);
  e.count = 40;
  e.axisPosition = 0.0f;  // every polygon at the frame centre, none culled
  e.softness = 0.0f;
  for (float dist : {10.0f, 160.0f, 180.0f, 195.0f}) {
    frame.ctx.lightX = 100.0f + dist;
    int expected = 0;
    for (int i = 0; i < 40; ++i) expected += dist < 200.0 - 50.0 * AbsNoise(i);
    PolygonCapture capture;
    EXPECT_TRUE(RenderPolySpread(frame.ctx, e));
    EXPECT_EQ(int(Bodies().size()), expected) << dist;
  }
}

TEST_F(PolySpread, ShapesAreSymmetricDeterministicAndSeeded) {
  FlareElement e = Element(kPolySpread);
  e.count = 12;
  e.sides = 6;
  PolygonCapture capture;
  ASSERT_TRUE(RenderPolySpread(frame.ctx, e));
  const std::vector<CapturedPolygon> first = PolygonCapture::Polygons();
  for (const CapturedPolygon& b : Bodies()) ExpectPointSymmetric(b);
  PolygonCapture::Polygons().clear();
  ASSERT_TRUE(RenderPolySpread(frame.ctx, e));
  EXPECT_TRUE(SameCapture(first, PolygonCapture::Polygons()));
  PolygonCapture::Polygons().clear();
  e.paramA = 201;
  ASSERT_TRUE(RenderPolySpread(frame.ctx, e));
  EXPECT_FALSE(SameCapture(first, PolygonCapture::Polygons()));
}

// A failed polygon makes the result false but the others are still drawn.
TEST_F(PolySpread, AFailureDoesNotStopTheOthers) {
  FlareElement e = Element(kPolySpread);
  e.count = 6;
  frame.ctx.lightX = 110.0f;
  for (int k = 0; k < 6; ++k) {
    PolygonCapture capture;
    AllocHooks::FailAt(k);
    EXPECT_FALSE(RenderPolySpread(frame.ctx, e)) << k;
    EXPECT_EQ(Bodies().size(), 5u);
    EXPECT_EQ(AllocHooks::Live(), 0);
  }
  PolygonCapture capture;
  PolygonCapture::FailAt(0);  // the first body
  EXPECT_FALSE(RenderPolySpread(frame.ctx, e));
  EXPECT_EQ(Bodies().size(), 6u);
}

// ---- PolySpikeBall ----

using PolySpikeBall = Fixture;

// The angle swept from the first spike to the last, unwrapped.
double Swept(const std::vector<CapturedPolygon>& fan, float cx, float cy) {
  double total = 0;
  for (size_t i = 0; i + 1 < fan.size(); ++i) {
    const ScanVertex& a = fan[i].vertices[1];
    const ScanVertex& b = fan[i].vertices[2];
    double d = std::atan2(b.x - cx, b.y - cy) - std::atan2(a.x - cx, a.y - cy);
    while (d > M_PI) d -= 2 * M_PI;
    while (d < -M_PI) d += 2 * M_PI;
    total += d;
  }
  return total;
}

TEST_F(PolySpikeBall, SpikeCountAndTurns) {
  struct Case {
    int16_t count;
    int spikes, turns;
  };
  for (const Case& c : {Case{0, 50, 2}, Case{86, 222, 12}, Case{-30, 2, 1}, Case{-100, 2, 1}}) {
    FlareElement e = Element(kPolySpikeBall);
    e.count = c.count;
    e.angle = 0.0f;
    PolygonCapture capture;
    ASSERT_TRUE(RenderPolySpikeBall(frame.ctx, e));
    const auto& fan = PolygonCapture::Polygons();
    ASSERT_EQ(int(fan.size()), c.spikes) << c.count;
    EXPECT_EQ(PolygonCapture::Count(PolygonFill::kShaded), c.spikes);
    for (const CapturedPolygon& t : fan) {
      ASSERT_EQ(t.vertices.size(), 3u);
      EXPECT_EQ(t.vertices[0].x, 150.0f);
      EXPECT_EQ(t.vertices[0].y, 50.0f);
      EXPECT_EQ(t.vertices[0].r, 40);  // 0.2 x 200
      EXPECT_EQ(t.vertices[1].r | t.vertices[2].r | t.vertices[1].a | t.vertices[2].a, 0);
    }
    // The closing triangle joins the first spike to the last.
    EXPECT_EQ(fan.back().vertices[1].x, fan.front().vertices[1].x);
    EXPECT_EQ(fan.back().vertices[2].x, fan[fan.size() - 2].vertices[2].x);
    if (c.spikes > 2) {
      EXPECT_NEAR(Swept(fan, 150, 50) / (2 * M_PI), c.turns, 0.2) << c.count;
    }
  }
}

TEST_F(PolySpikeBall, SpikesAreAtLeastFivePixelsLong) {
  FlareElement e = Element(kPolySpikeBall);
  e.scale = 0.001f;
  PolygonCapture capture;
  ASSERT_TRUE(RenderPolySpikeBall(frame.ctx, e));
  for (const CapturedPolygon& t : PolygonCapture::Polygons()) {
    EXPECT_NEAR(std::hypot(t.vertices[1].x - 150, t.vertices[1].y - 50), 5.0, 1e-4);
  }
}

// The phase moves the spike lengths, never their directions.
TEST_F(PolySpikeBall, PhaseTwinklesTheLengths) {
  FlareElement e = Element(kPolySpikeBall);
  auto spikes = [&](float phase) {
    frame.ctx.phase = phase;
    PolygonCapture capture;
    EXPECT_TRUE(RenderPolySpikeBall(frame.ctx, e));
    std::vector<ScanVertex> p;
    for (const CapturedPolygon& t : PolygonCapture::Polygons()) p.push_back(t.vertices[1]);
    return p;
  };
  const std::vector<ScanVertex> a = spikes(0.0f), b = spikes(0.0f), c = spikes(0.3f);
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(ScanVertex)), 0);
  int longer = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const double da = std::atan2(a[i].x - 150, a[i].y - 50);
    const double dc = std::atan2(c[i].x - 150, c[i].y - 50);
    EXPECT_NEAR(std::remainder(da - dc, 2 * M_PI), 0.0, 1e-4);
    longer += std::hypot(c[i].x - 150, c[i].y - 50) != std::hypot(a[i].x - 150, a[i].y - 50);
  }
  EXPECT_GT(longer, int(a.size()) / 2);
}

// ---- Star Caustic ----

using StarCaustic = Fixture;

TEST_F(StarCaustic, CoreThenRimTriangles) {
  FlareElement e = Element(kStarCaustic);
  e.sides = 32;
  PolygonCapture capture;
  ASSERT_TRUE(RenderStarCaustic(frame.ctx, e));
  const auto& got = PolygonCapture::Polygons();
  ASSERT_EQ(got.size(), 96u);
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].fill, i < 32 ? PolygonFill::kFlat : PolygonFill::kShaded) << i;
  }
  EXPECT_EQ(got[0].vertices[2].x, 150.0f);  // the core fans from the centre
  // 50 pixels from the frame centre: half strength.
  EXPECT_EQ(got[0].vertices[0].r, 100);
  EXPECT_EQ(got[40].vertices[0].r, 100);  // first halves: bright inside
  EXPECT_EQ(got[40].vertices[1].r, 0);
  EXPECT_EQ(got[80].vertices[0].r, 0);  // second halves: dark outside
  EXPECT_EQ(got[80].vertices[2].r, 100);
}

// The tip (outer point 0, the farthest from the centre) points at the frame
// centre; at the frame centre itself the element is black, tip to the right.
TEST_F(StarCaustic, TipPointsAtTheFrameCentre) {
  struct Case {
    float lightX, lightY, axis;
    double angle;  // direction to the frame centre, degrees from +x, y down
    uint8_t red;
  };
  const Case cases[] = {
      {150, 50, 1.0f, 180, 100},   // 50 right of the centre: f = 2 x 50 / 200
      {100, 90, 1.0f, -90, 80},    // 40 below it: f = 0.4
      {20, 10, 1.0f, 26.565, 178},  // f = 2 sqrt(80^2 + 40^2) / 200
      {100, 50, 0.0f, 0, 0},       // at the centre: rotation 90, black
  };
  for (const Case& c : cases) {
    frame.ctx.lightX = c.lightX;
    frame.ctx.lightY = c.lightY;
    FlareElement e = Element(kStarCaustic);
    e.sides = 32;
    e.axisPosition = c.axis;
    PolygonCapture capture;
    ASSERT_TRUE(RenderStarCaustic(frame.ctx, e));
    const CapturedPolygon& rim = PolygonCapture::Polygons().at(32);
    const ScanVertex& tip = rim.vertices[1];  // outer point 0
    const float cx = c.axis ? c.lightX : 100.0f, cy = c.axis ? c.lightY : 50.0f;
    const double deg = std::atan2(tip.y - cy, tip.x - cx) * 180 / M_PI;
    EXPECT_NEAR(std::remainder(deg - c.angle, 360.0), 0.0, 0.5) << c.lightX << "," << c.lightY;
    EXPECT_EQ(PolygonCapture::Polygons()[0].vertices[0].r, c.red);
  }
}

// ---- all four ----

struct RendererCase {
  ElementType type;
  const char* name;
};
const RendererCase kRenderers[] = {{kSinglePoly, "SinglePoly"},
                                   {kPolySpread, "PolySpread"},
                                   {kPolySpikeBall, "PolySpikeBall"},
                                   {kStarCaustic, "StarCaustic"}};

class EveryRenderer : public ::testing::TestWithParam<RendererCase> {
 protected:
  void SetUp() override { UseCpuPath(); }
  FlareElement Make() const {
    FlareElement e = Element(GetParam().type);
    e.count = GetParam().type == kPolySpikeBall ? 20 : 10;
    e.axisPosition = 0.6f;
    e.scale = 1.5f;
    if (GetParam().type == kStarCaustic) e.sides = 32;
    return e;
  }
  static void Light(GuardedFrame& f) {
    f.ctx.lightX = 130.0f;
    f.ctx.lightY = 30.0f;
  }
  AllocHooks hooks;
};

// Each allocation failure gives false and leaks nothing.
TEST_P(EveryRenderer, AllocationFailureAtEachCall) {
  GuardedFrame f(160, 120, 8);
  Light(f);
  FlareElement e = Make();
  ASSERT_TRUE(Render(e, f.ctx));
  const int calls = AllocHooks::Calls();
  ASSERT_GE(calls, 1);
  for (int k = 0; k < calls; ++k) {
    AllocHooks::FailAt(k);
    EXPECT_FALSE(Render(e, f.ctx)) << k;
    EXPECT_EQ(AllocHooks::Live(), 0);
  }
}

// A tile drawn on its own (as motion blur does, also with 3- and 6-byte
// tile pixels) equals that part of the whole frame.
TEST_P(EveryRenderer, TilesEqualTheWholeFrame) {
  for (int bits : {8, 16}) {
    GuardedFrame whole(160, 120, bits);
    Light(whole);
    FlareElement e = Make();
    ASSERT_TRUE(Render(e, whole.ctx));
    ASSERT_GT(whole.Changed(0), 50);
    EXPECT_TRUE(whole.GuardsIntact());
    const int xs[] = {0, 70, 160}, ys[] = {0, 45, 120};
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) {
        GuardedFrame tile(160, 120, bits, bits == 8 ? 3 : 6);
        Light(tile);
        tile.ClipTo(xs[i], ys[j], xs[i + 1], ys[j + 1]);
        ASSERT_TRUE(Render(e, tile.ctx));
        for (int y = ys[j]; y < ys[j + 1]; ++y) {
          for (int x = xs[i]; x < xs[i + 1]; ++x) {
            for (int c = 0; c < 3; ++c) ASSERT_EQ(tile.At(x, y, c), whole.At(x, y, c));
          }
        }
        EXPECT_TRUE(tile.GuardsIntact());
      }
    }
  }
}

// The fourth colour byte is carried along but never drawn.
TEST_P(EveryRenderer, FourthColourByteNeverShows) {
  for (int bits : {8, 16}) {
    GuardedFrame a(160, 120, bits), b(160, 120, bits);
    Light(a);
    Light(b);
    FlareElement e = Make();
    e.colour1.alpha = 0;
    ASSERT_TRUE(Render(e, a.ctx));
    e.colour1.alpha = 255;
    ASSERT_TRUE(Render(e, b.ctx));
    EXPECT_TRUE(a.SameAs(b));
  }
}

// Damaged or extreme fields (huge or undefined sizes, angles and places)
// draw safely: true, and nothing outside the frame is written.
TEST_P(EveryRenderer, ExtremeFieldsDrawSafely) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int bits : {8, 16}) {
    for (float value : {1e30f, inf, -inf, nan}) {
      for (int field = 0; field < 4; ++field) {
        GuardedFrame f(64, 48, bits);
        Light(f);
        FlareElement e = Make();
        float* target[] = {&e.scale, &e.angle, &e.axisPosition, &e.softness};
        *target[field] = value;
        EXPECT_TRUE(Render(e, f.ctx)) << bits << " " << value << " " << field;
        EXPECT_TRUE(f.GuardsIntact());
        EXPECT_EQ(AllocHooks::Live(), 0);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Polygons, EveryRenderer, ::testing::ValuesIn(kRenderers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
