// The rays the nine ray renderers hand on, captured without pixels: counts,
// geometry, colours, determinism and which renderers animate with the phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "ElementBuilder.h"
#include "RayCapture.h"
#include "TestSupport.h"
#include "engine/FlareDefaults.h"
#include "engine/Maths.h"
#include "engine/RayDrawing.h"
#include "engine/Renderers.h"

namespace {

constexpr int kW = 320, kH = 240;

ElementRenderer RendererOf(int16_t type) {
  switch (type) {
    case kSpikeBall: return RenderSpikeBall;
    case kStarFilter: return RenderStarFilter;
    case kStripe: return RenderStripe;
    case kRandomFan: return RenderRandomFan;
    case kPhotonSpikeBall: return RenderPhotonSpikeBall;
    case kSparkle: return RenderSparkle;
    case kChromaFan: return RenderChromaFan;
    case kChromaHoop: return RenderChromaHoop;
    case kApertureReflection: return RenderApertureReflection;
    default: return nullptr;
  }
}

const int16_t kRayTypes[] = {kSpikeBall, kStarFilter,  kStripe,     kRandomFan,
                             kPhotonSpikeBall, kSparkle, kChromaFan, kChromaHoop,
                             kApertureReflection};

FlareElement Defaults(int16_t type) { return MakeElement(type); }

// A frame context with the light off centre; Aperture Reflection's light sits
// on the left trigger line so that it draws.
FrameContext Context(int16_t type, float phase = 0.3f) {
  static GuardedFrame frame(kW, kH, 8);
  FrameContext c = frame.ctx;
  c.phase = phase;
  c.lightX = 230;
  c.lightY = 90;
  if (type == kApertureReflection) {
    const float delta = static_cast<float>((1400 - 1000.0f) * kW * 0.000125);
    c.lightX = -delta;  // the left trigger line
  }
  return c;
}

std::vector<Ray> Rays(const FlareElement& element, FrameContext context, bool* result = nullptr) {
  RayCapture capture;
  FlareElement e = element;
  const bool ok = RendererOf(e.type)(context, e);
  if (result) *result = ok;
  else EXPECT_TRUE(ok);
  return capture.Rays();
}

// Field by field: the record's padding bytes carry no value.
bool Same(const std::vector<Ray>& a, const std::vector<Ray>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const Ray &p = a[i], &q = b[i];
    if (std::memcmp(&p, &q, offsetof(Ray, kind)) != 0 || p.kind != q.kind) return false;
  }
  return true;
}

struct CountCase {
  const char* what;
  int16_t type;
  void (*edit)(FlareElement&);
  size_t expected;
};

TEST(RayRenderers, RayCounts) {
  const CountCase cases[] = {
      {"SpikeBall 75", kSpikeBall, [](FlareElement&) {}, 600},
      {"SpikeBall 0", kSpikeBall, [](FlareElement& e) { e.count = 0; }, 2},
      {"SpikeBall -3", kSpikeBall, [](FlareElement& e) { e.count = -3; }, 2},
      {"StarFilter 12x8", kStarFilter, [](FlareElement&) {}, 96},
      {"StarFilter option", kStarFilter, [](FlareElement& e) { e.option = 1; }, 384},
      {"StarFilter no sides", kStarFilter, [](FlareElement& e) { e.sides = 0; }, 0},
      {"StarFilter count 0", kStarFilter, [](FlareElement& e) { e.count = 0; }, 8},
      // nf = softness * 0.1 * 320 * 0.02: 20 -> 12.8 -> 13 lines, plus the core.
      {"Stripe", kStripe, [](FlareElement&) {}, 15},
      {"Stripe no core", kStripe, [](FlareElement& e) { e.option = 0; }, 13},
      {"Stripe thin", kStripe, [](FlareElement& e) { e.softness = 1; }, 3},
      {"Sparkle", kSparkle, [](FlareElement& e) { e.count = 3; }, 600},
      {"Sparkle 0", kSparkle, [](FlareElement& e) { e.count = 0; }, 2},
      {"ChromaFan 4x3", kChromaFan, [](FlareElement&) {}, 2160},
      {"ChromaFan count 0", kChromaFan, [](FlareElement& e) { e.count = 0; }, 0},
      {"ChromaFan no sides", kChromaFan, [](FlareElement& e) { e.sides = 0; }, 18},
      {"Chroma Hoop 12", kChromaHoop, [](FlareElement&) {}, 1800},
      {"Chroma Hoop 0", kChromaHoop, [](FlareElement& e) { e.count = 0; }, 0},
      {"Photon 0", kPhotonSpikeBall, [](FlareElement& e) { e.count = 0; }, 0},
      // On the left trigger line p = 1: trunc(5 * 50) rays, and half as many in the second fan.
      {"Aperture", kApertureReflection, [](FlareElement&) {}, 375},
      {"Aperture no option", kApertureReflection, [](FlareElement& e) { e.option = 0; }, 250},
  };
  for (const CountCase& c : cases) {
    FlareElement e = Defaults(c.type);
    c.edit(e);
    EXPECT_EQ(Rays(e, Context(c.type)).size(), c.expected) << c.what;
  }
}

// Counts that come from the noise lie in their documented ranges.
TEST(RayRenderers, NoisyRayCountsStayInRange) {
  for (int16_t seed = 0; seed < 40; seed += 7) {
    FlareElement fan = Defaults(kRandomFan);
    fan.count = 1;
    fan.paramA = seed;
    const auto fanRays = Rays(fan, Context(kRandomFan));
    EXPECT_EQ(fanRays.size() % 8, 0u);
    EXPECT_GE(fanRays.size(), 2u * 4 * 16);
    EXPECT_LE(fanRays.size(), 2u * 4 * 96);

    FlareElement photon = Defaults(kPhotonSpikeBall);
    photon.count = 1;
    photon.paramA = seed;
    const auto wedge = Rays(photon, Context(kPhotonSpikeBall));
    EXPECT_GE(wedge.size(), 20u);
    EXPECT_LE(wedge.size(), 270u);
  }
}

// A refused ray stops the renderer at once with false.
TEST(RayRenderers, StopAtTheFirstRefusedRay) {
  for (const int16_t type : kRayTypes) {
    for (const int failAt : {1, 5}) {
      RayCapture capture(failAt);
      FlareElement e = Defaults(type);
      FrameContext c = Context(type);
      EXPECT_FALSE(RendererOf(type)(c, e)) << type;
      EXPECT_EQ(capture.Rays().size(), static_cast<size_t>(failAt)) << type;
    }
  }
}

// The same element and phase give the same rays; only SpikeBall, RandomFan,
// PhotonSpikeBall and Sparkle move with the phase.
TEST(RayRenderers, DeterministicAndAnimatedOnlyWhereTheyTwinkle) {
  for (const int16_t type : kRayTypes) {
    const FlareElement e = Defaults(type);
    const auto first = Rays(e, Context(type, 0.3f));
    ASSERT_FALSE(first.empty()) << type;
    EXPECT_TRUE(Same(first, Rays(e, Context(type, 0.3f)))) << type;
    const bool animated = type == kSpikeBall || type == kRandomFan ||
                          type == kPhotonSpikeBall || type == kSparkle;
    EXPECT_EQ(!Same(first, Rays(e, Context(type, 1.7f))), animated) << type;
  }
}

// The two rays of every SpikeBall spoke and every Sparkle pair are point
// reflections of each other through the element's centre.
TEST(RayRenderers, SpokePairsArePointSymmetric) {
  for (const int16_t type : {kSpikeBall, kSparkle}) {
    FlareElement e = Defaults(type);
    e.axisPosition = 0.5f;
    const FrameContext c = Context(type);
    const float cx = kW / 2.0f + (c.lightX - kW / 2.0f) * 0.5f;
    const float cy = kH / 2.0f + (c.lightY - kH / 2.0f) * 0.5f;
    const auto rays = Rays(e, c);
    ASSERT_EQ(rays.size() % 2, 0u);
    for (size_t i = 0; i < rays.size(); i += 2) {
      const Ray &a = rays[i], &b = rays[i + 1];
      EXPECT_NEAR(a.x1 - cx, cx - b.x1, 1e-3);
      EXPECT_NEAR(a.y1 - cy, cy - b.y1, 1e-3);
      EXPECT_NEAR(a.x0 - cx, cx - b.x0, 1e-3);
      EXPECT_NEAR(a.y0 - cy, cy - b.y0, 1e-3);
      EXPECT_EQ(a.r, b.r);
      EXPECT_EQ(a.kind, type == kSparkle ? RayKind::kCentred : RayKind::kFromStart);
    }
  }
}

// StarFilter's spikes are copies of one another turned by a full turn over
// their count, all of one length, with every ray from the centre.
TEST(RayRenderers, StarFilterSpikesAreEvenlyTurned) {
  FlareElement e = Defaults(kStarFilter);
  e.axisPosition = 1;
  const FrameContext c = Context(kStarFilter);
  const auto rays = Rays(e, c);
  const int spikes = e.count, per = e.sides;
  ASSERT_EQ(rays.size(), static_cast<size_t>(spikes * per));
  const double turn = 2 * M_PI / spikes;
  for (int j = 0; j + 1 < spikes; ++j)
    for (int t = 0; t < per; ++t) {
      const Ray &a = rays[j * per + t], &b = rays[(j + 1) * per + t];
      EXPECT_FLOAT_EQ(a.x0, c.lightX);
      EXPECT_FLOAT_EQ(a.y0, c.lightY);
      const double ax = a.x1 - c.lightX, ay = a.y1 - c.lightY;
      EXPECT_NEAR(std::hypot(ax, ay), std::hypot(b.x1 - c.lightX, b.y1 - c.lightY), 1e-3);
      EXPECT_NEAR(ax * std::cos(turn) - ay * std::sin(turn), b.x1 - c.lightX, 2e-3);
      EXPECT_NEAR(ax * std::sin(turn) + ay * std::cos(turn), b.y1 - c.lightY, 2e-3);
    }
}

// Anamorphic halves SpikeBall's horizontal offsets and doubles those of
// StarFilter, Sparkle, ChromaFan and Chroma Hoop (from the light); the other
// three ignore the flag.
TEST(RayRenderers, AnamorphicStretchesOrSquashesHorizontally) {
  struct Case {
    int16_t type;
    float factor;
    bool fromLight;
  } cases[] = {{kSpikeBall, 0.5f, false}, {kStarFilter, 2, false}, {kSparkle, 2, false},
               {kChromaFan, 2, false},    {kChromaHoop, 2, true},  {kStripe, 1, false},
               {kRandomFan, 1, false},    {kPhotonSpikeBall, 1, false}};
  for (const Case& k : cases) {
    FlareElement e = Defaults(k.type);
    const FrameContext c = Context(k.type);
    e.anamorphic = 0;
    const auto plain = Rays(e, c);
    e.anamorphic = 1;
    const auto wide = Rays(e, c);
    ASSERT_EQ(plain.size(), wide.size()) << k.type;
    const float ox = k.fromLight ? c.lightX
                                 : kW / 2.0f + (c.lightX - kW / 2.0f) * e.axisPosition;
    for (size_t i = 0; i < plain.size(); ++i) {
      EXPECT_NEAR(wide[i].x1 - ox, k.factor * (plain[i].x1 - ox), 2e-3 * (1 + std::fabs(plain[i].x1 - ox)))
          << k.type << " ray " << i;
      EXPECT_FLOAT_EQ(wide[i].y1, plain[i].y1) << k.type << " ray " << i;
    }
  }
}

// Stripe: angle 0 is horizontal, positive angles turn counter-clockwise on
// the screen, and the lines are parallel and one pixel apart.
TEST(RayRenderers, StripeLinesAreParallelAndTurnCounterClockwise) {
  for (const float angle : {0.0f, 30.0f}) {
    FlareElement e = Defaults(kStripe);
    e.option = 0;
    e.angle = angle;
    const auto rays = Rays(e, Context(kStripe));
    ASSERT_GT(rays.size(), 2u);
    const double a = angle * M_PI / 180;
    for (size_t i = 0; i < rays.size(); ++i) {
      const Ray& r = rays[i];
      EXPECT_EQ(r.kind, RayKind::kCentred);
      EXPECT_GT(r.x0, r.x1);
      // The direction (x0 - x1, y0 - y1) is (cos a, -sin a) on a y-down screen.
      const double len = std::hypot(r.x0 - r.x1, r.y0 - r.y1);
      EXPECT_NEAR((r.x0 - r.x1) / len, std::cos(a), 1e-5);
      EXPECT_NEAR((r.y0 - r.y1) / len, -std::sin(a), 1e-5);
      if (i > 0) {
        const double gap = (r.x0 - rays[i - 1].x0) * std::sin(a) + (r.y0 - rays[i - 1].y0) * std::cos(a);
        EXPECT_NEAR(gap, 1.0, 1e-3);
      }
    }
  }
}

// PhotonSpikeBall takes its hue from colour1 alone, not from the frame's gains.
TEST(RayRenderers, PhotonIgnoresTheColourGains) {
  const FlareElement e = Defaults(kPhotonSpikeBall);
  FrameContext red = Context(kPhotonSpikeBall);
  red.gainG = red.gainB = 0;
  EXPECT_TRUE(Same(Rays(e, Context(kPhotonSpikeBall)), Rays(e, red)));
}

// Each wedge starts at its turns times a full turn, and the whole thirds of a
// turn that step with the phase are thirds, not whole turns.
TEST(RayRenderers, PhotonWedgeStepsByThirdsOfATurn) {
  FlareElement e = Defaults(kPhotonSpikeBall);
  e.count = 1;
  const double spin = AbsNoise(845);
  const float phase = static_cast<float>((4.5 - 7.7 * spin) / 4.1);  // the thirds count is 4
  const auto rays = Rays(e, Context(kPhotonSpikeBall, phase));
  ASSERT_FALSE(rays.empty());
  const double turns = Noise(e.paramA + 200) + Noise(400) * phase + 4.0 / 3;
  const double want = std::remainder(turns * 2 * M_PI, 2 * M_PI);
  const double got = std::atan2(rays[0].x1 - rays[0].x0, rays[0].y1 - rays[0].y0);
  EXPECT_NEAR(std::remainder(got - want, 2 * M_PI), 0, 1e-3);
}

// ChromaFan: rays come in the order red, red mirrored, green, green mirrored,
// blue, blue mirrored; each carries one channel; mirrors go through the centre.
TEST(RayRenderers, ChromaFanSplitsChannelsAndMirrors) {
  FlareElement e = Defaults(kChromaFan);
  e.axisPosition = 0;
  e.option = 0;  // no edge fade: every ray has colour
  const auto rays = Rays(e, Context(kChromaFan));
  const float cx = kW / 2.0f, cy = kH / 2.0f;
  ASSERT_EQ(rays.size() % 6, 0u);
  for (size_t i = 0; i < rays.size(); i += 2) {
    const Ray &a = rays[i], &b = rays[i + 1];
    const int channel = static_cast<int>(i / 2 % 3);
    const float levels[3] = {a.r, a.g, a.b};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(levels[k] > 0, k == channel) << i;
    EXPECT_EQ(a.kind, RayKind::kCentred);
    EXPECT_NEAR(a.x0 - cx, cx - b.x0, 1e-3);
    EXPECT_NEAR(a.y1 - cy, cy - b.y1, 1e-3);
  }
  // Red sits nearer the centre than green, blue farther out.
  EXPECT_LT(std::hypot(rays[0].x0 - cx, rays[0].y0 - cy), std::hypot(rays[2].x0 - cx, rays[2].y0 - cy));
  EXPECT_GT(std::hypot(rays[4].x0 - cx, rays[4].y0 - cy), std::hypot(rays[2].x0 - cx, rays[2].y0 - cy));
  // Later segments of a ray are weaker: weight (count - s) / count.
  EXPECT_NEAR(rays[6].r / rays[0].r, 2.0 / 3, 1e-5);
  EXPECT_NEAR(rays[12].r / rays[0].r, 1.0 / 3, 1e-5);
}

TEST(RayRenderers, ChromaFanSoftnessAndEdgeFade) {
  FlareElement e = Defaults(kChromaFan);
  e.softness = 0;
  auto rays = Rays(e, Context(kChromaFan));
  for (size_t i = 0; i < rays.size(); i += 6) {
    EXPECT_EQ(rays[i].x0, rays[i + 2].x0);
    EXPECT_EQ(rays[i].y1, rays[i + 4].y1);
  }
  e = Defaults(kChromaFan);
  e.option = 1;
  rays = Rays(e, Context(kChromaFan));
  const size_t perRay = 6u * e.count, middle = 30u * e.sides / 2;
  for (size_t k = 0; k < perRay; ++k) EXPECT_EQ(rays[k].r + rays[k].g + rays[k].b, 0) << k;
  e.option = 0;
  const auto plain = Rays(e, Context(kChromaFan));
  EXPECT_FLOAT_EQ(rays[middle * perRay].r, plain[middle * perRay].r);
}

// Chroma Hoop: every stroke lies on the line from the light through its arc
// point; with sides 2 the points sit on the arc at r times the axis length.
TEST(RayRenderers, ChromaHoopStrokesPointAtTheLight) {
  for (const uint8_t anamorphic : {0, 1}) {
    FlareElement e = Defaults(kChromaHoop);
    e.anamorphic = anamorphic;
    const FrameContext c = Context(kChromaHoop);
    for (const Ray& r : Rays(e, c)) {
      const double ax = r.x0 - c.lightX, ay = r.y0 - c.lightY;
      const double bx = r.x1 - c.lightX, by = r.y1 - c.lightY;
      EXPECT_NEAR(ax * by - ay * bx, 0, 1e-3 * (1 + std::hypot(ax, ay) * std::hypot(bx, by)));
    }
  }
  FlareElement e = Defaults(kChromaHoop);
  e.sides = 2;
  const FrameContext c = Context(kChromaHoop);
  const auto rays = Rays(e, c);
  const float cx = kW / 2.0f + (c.lightX - kW / 2.0f) * e.axisPosition;
  const float cy = kH / 2.0f + (c.lightY - kH / 2.0f) * e.axisPosition;
  const double axis = std::hypot(cx - c.lightX, cy - c.lightY);
  const int points = 25 * e.count;
  for (int i = 0; i < points; i += 17) {
    const double r = 1 + e.scale * (1 - std::pow(static_cast<double>(i) / points, 2));
    for (const int stroke : {6 * i, 6 * i + 3})  // the green strokes start on the points
      EXPECT_NEAR(std::hypot(rays[stroke].x0 - cx, rays[stroke].y0 - cy), r * axis, 1e-2 * axis) << i;
  }
}

TEST(RayRenderers, ChromaHoopWithoutStrengthOrDispersion) {
  // Light at the frame centre: every stroke has zero colour.
  FlareElement e = Defaults(kChromaHoop);
  FrameContext c = Context(kChromaHoop);
  c.lightX = kW / 2.0f;
  c.lightY = kH / 2.0f;
  for (const Ray& r : Rays(e, c)) EXPECT_EQ(r.r + r.g + r.b, 0);
  // Softness 50 at -240 degrees makes the dispersion ratio 0: nothing is drawn.
  e.softness = 50;
  e.angle = -240;
  bool ok = false;
  EXPECT_TRUE(Rays(e, Context(kChromaHoop), &ok).empty());
  EXPECT_TRUE(ok);
}

// Aperture Reflection draws only while the light is within reach of a
// trigger line; the left edge's second fan has no noise.
TEST(RayRenderers, ApertureFansFollowTheEdges) {
  FlareElement e = Defaults(kApertureReflection);
  FrameContext c = Context(kApertureReflection);
  c.lightX = kW / 2.0f;
  c.lightY = kH / 2.0f;
  EXPECT_TRUE(Rays(e, c).empty());

  // Left edge: all rays start at x near 0 and point right.
  c = Context(kApertureReflection);
  const auto left = Rays(e, c);
  for (const Ray& r : left) {
    EXPECT_NEAR(r.x0, 0, 25);
    EXPECT_GT(r.x1, r.x0);
  }
  // The second fan (the last 125 rays) turns by exactly 0.003 radian per ray.
  ASSERT_EQ(left.size(), 375u);
  const double first = std::atan2(left[250].y1 - left[250].y0, left[250].x1 - left[250].x0);
  for (int i = 1; i < 125; ++i) {
    const Ray& r = left[250 + i];
    EXPECT_NEAR(std::atan2(r.y1 - r.y0, r.x1 - r.x0) - first, 0.003 * i, 1e-4) << i;
  }
  // A corner triggers two edges: the fans of the left and the top edge.
  c.lightY = c.lightX;
  const auto corner = Rays(e, c);
  EXPECT_EQ(corner.size(), 750u);
  EXPECT_GT(corner.back().y1, corner.back().y0);  // the top edge's rays point down
}


// Levels where the order of the products or a single-precision constant shows
// in the last bit: squares are taken before they scale (w × r², B × u²), and
// constants not marked double keep their single-precision values.
TEST(RayRenderers, LevelsKeepTheirPrecision) {
  const float dim = 1 / 255.0f;  // (0.3 × dim) × dim differs from 0.3 × (dim × dim)
  FrameContext plain = Context(kSpikeBall);
  struct Case {
    const char* what;
    std::vector<Ray> rays;
    size_t ray;
    float Ray::*field;
    float expected;
  };
  // Chroma Hoop with the light half a frame width's radius from the centre
  // (t = 0.5, t' = 0.25) and no noise (sides 2): the first stroke is green at 0.2 of c.
  FlareElement hoop = Defaults(kChromaHoop);
  hoop.sides = 2;
  hoop.colour1.green = 3;
  hoop.brightness = 1;
  FrameContext hoopFrame = Context(kChromaHoop);
  hoopFrame.lightX = kW / 2.0f + kW / 4.0f;
  hoopFrame.lightY = kH / 2.0f;
  hoopFrame.gainG = 0.8f;
  const float hoopGreen = 3 / 255.0f * 1.0f * 0.8f * 0.25f * kW * 0.003125f;
  // StarFilter with option: k' = k × (softness + 50) × 0.01 with k = 1 at this width.
  FlareElement star = Defaults(kStarFilter);
  star.option = 1;
  star.softness = 4;
  star.colour1.red = 200;
  star.brightness = 1;
  const float starRed = std::min(1.0f, std::fabs(200 * 1.0f * 1.0f * (1.0f * 54 * 0.01f) / 255 *
                                                 0.01923077f));

  const Case cases[] = {
      {"ray ring, middle ray", [&] {
         RayCapture capture;
         EXPECT_TRUE(DrawRayRing(plain, {{50, 50, 1, 2, 0.3f}, 0, {dim, dim, dim}}));
         return capture.Rays();
       }(), 1, &Ray::r, 0.3f * (dim * dim)},
      {"ray fan, middle ray", [&] {
         RayCapture capture;
         EXPECT_TRUE(DrawRayFan(plain, {{50, 50, 1, 2, 0.3f}, 0, {dim, dim, dim}, 0, 1, 1}));
         return capture.Rays();
       }(), 1, &Ray::g, 0.3f * 1.0f * (dim * dim)},
      {"Chroma Hoop green", Rays(hoop, hoopFrame), 0, &Ray::g, 0.2f * hoopGreen},
      {"StarFilter with option", Rays(star, Context(kStarFilter)), 0, &Ray::r, starRed},
  };
  for (const Case& c : cases) {
    ASSERT_GT(c.rays.size(), c.ray) << c.what;
    EXPECT_EQ(c.rays[c.ray].*c.field, c.expected) << c.what;
  }

  // RandomFan's rays: e = AbsNoise(trunc(i + 800 + a)) × u² × B × (wave + 0.1).
  FrameContext tinted = plain;
  tinted.tintR = 0.37f;
  tinted.phase = 0.3f;
  const float angle = 12.5f, bright = 0.77f;
  RayCapture capture;
  ASSERT_TRUE(DrawRandomRays(tinted, {40, 40, 2, 5, bright}, angle));
  const auto& fan = capture.Rays();
  ASSERT_EQ(fan.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    const float u = std::fabs(1 - std::fabs(static_cast<float>(10 - i) / 10.0f));
    const double e = AbsNoise(static_cast<int32_t>(i + 800 + angle)) * (u * u) * bright *
                     (TriangleWave(static_cast<float>(Noise(i + 100) + 2 * tinted.phase)) + 0.1);
    EXPECT_EQ(fan[i].r, static_cast<float>(e * tinted.tintR)) << i;
  }
}

}  // namespace
