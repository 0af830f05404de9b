// Profile builders of the round elements: the Disc's worked row, the power
// curve and brightness rule of the GlowBall, the 8-bit/16-bit relation and
// the invariance of profiles under a doubled frame width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "TestSupport.h"
#include "engine/RoundProfiles.h"

namespace {

FlareElement DiscDefaults() {
  FlareElement e{};
  e.type = kDisc;
  e.brightness = 1.2f;
  e.scale = 1;
  e.angle = 90;
  e.softness = 5;
  e.axisPosition = 1;
  e.count = 1;
  e.paramC = 500;
  e.colour1 = {255, 194, 128, 255};
  return e;
}

FlareElement GlowDefaults() {
  FlareElement e{};
  e.type = kGlowBall;
  e.brightness = 1;
  e.scale = 0.3f;
  e.angle = 30;
  e.softness = 1;
  e.paramC = 300;
  e.option = 1;
  e.colour1 = {255, 220, 180, 255};
  e.colour2 = {120, 140, 255, 255};
  return e;
}

TEST(DiscProfile, DefaultRow) {
  GuardedFrame f8(1000, 100, 8), f16(1000, 100, 16);
  const FlareElement e = DiscDefaults();
  EXPECT_FLOAT_EQ(BuildDiscProfile(f8.ctx, e), 250.0f);
  EXPECT_FLOAT_EQ(BuildDiscProfile(f16.ctx, e), 250.0f);
  const int at[] = {0, 250, 500, 750, 999, 1000, 5000};
  const uint32_t want[3][7] = {{255, 129, 38, 4, 0, 0, 0}, {232, 97, 29, 3, 0, 0, 0},
                               {153, 64, 19, 2, 0, 0, 0}};
  const uint32_t want16[7] = {65535, 33048, 9792, 1224, 0, 0, 0};
  for (int k = 0; k < 7; ++k) {
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(f8.Sample(ch, at[k]), want[ch][k]) << at[k];
    EXPECT_EQ(f16.Sample(0, at[k]), want16[k]) << at[k];
  }
}

// The Ellipse's defaults: a dark centre of (count - 1) per cent of the size,
// a linear rise over 25 per cent, no flat part, a fall over 5 per cent; the
// count moves the centre, the sides change nothing.
TEST(DiscProfile, EllipseDefaultsAndTheCount) {
  struct Case {
    int16_t count, sides;
    int hole;  // samples: 4 x size x (count - 1) / 100
  };
  for (const Case& c : {Case{3, 5, 40}, Case{5, 5, 80}, Case{3, 12, 40}}) {
    GuardedFrame f(1000, 100, 8);
    FlareElement e{};
    e.type = kEllipse;
    e.brightness = 0.25f;
    e.scale = 1;
    e.angle = -90;
    e.softness = 5;
    e.axisPosition = -0.75f;
    e.count = c.count;
    e.sides = c.sides;
    e.paramA = 250;
    e.paramC = 50;
    e.colour1 = {255, 255, 255, 255};
    EXPECT_FLOAT_EQ(BuildDiscProfile(f.ctx, e), 0.02f * (c.count - 1) * 250 + 125 + 25);
    const int rise = 500, fall = 100, level = 63;
    EXPECT_EQ(f.Sample(0, c.hole - 1), 0u);
    EXPECT_EQ(f.Sample(0, c.hole), 0u);
    EXPECT_NEAR(f.Sample(0, c.hole + rise / 2), level / 2.0, 1.0);
    EXPECT_EQ(f.Sample(0, c.hole + rise), uint32_t(level));
    EXPECT_NEAR(f.Sample(0, c.hole + rise + fall / 2), level / 2.0, 1.0);
    EXPECT_EQ(f.Sample(0, c.hole + rise + fall), 0u);
  }
}

// The smoothing option enlarges the drawn radius by 1.3 and blurs.
TEST(DiscProfile, OptionBlursAndEnlarges) {
  GuardedFrame plain(1000, 100, 8), smooth(1000, 100, 8);
  FlareElement e = DiscDefaults();
  BuildDiscProfile(plain.ctx, e);
  e.option = 1;
  EXPECT_FLOAT_EQ(BuildDiscProfile(smooth.ctx, e), 325.0f);
  EXPECT_NE(plain.profile, smooth.profile);
}

// The core's radius follows the squared context brightness above 1.
TEST(GlowProfile, RadiusFollowsBrightness) {
  struct Case {
    float b;
    float radiusPerWidth;  // times the element scale
  };
  // b = 2: the core 0.5 x 4; b = 1: 0.5; b = 0.5: the 0.3 halo is the largest.
  for (const Case& c : {Case{2.0f, 1.3f * 2.0f}, Case{1.0f, 1.3f * 0.5f}, Case{0.5f, 1.3f * 0.3f}}) {
    GuardedFrame f(200, 50, 8);
    f.ctx.brightness = c.b;
    FlareElement e = GlowDefaults();
    e.option = 0;
    EXPECT_NEAR(BuildGlowProfile(f.ctx, e), c.radiusPerWidth * 200 * e.scale, 1e-3) << c.b;
  }
}

// paramC 600 squares every normalised sample, paramC 300 leaves it.
TEST(GlowProfile, PowerCurve) {
  GuardedFrame plain(200, 50, 8), squared(200, 50, 8);
  FlareElement e = GlowDefaults();
  BuildGlowProfile(plain.ctx, e);
  e.paramC = 600;
  BuildGlowProfile(squared.ctx, e);
  for (int i = 0; i < plain.ctx.profileLength; ++i) {
    const double p = plain.Sample(0, i);
    ASSERT_NEAR(squared.Sample(0, i), p * p / 255.0, 1.0) << i;
  }
}

// Each builder on one frame at 8 and at 16 bits; the 16-bit profile is the
// 8-bit one times 256, within the rounding each shape allows.
using Builder = std::function<void(FrameContext&)>;
struct NamedBuilder {
  const char* name;
  Builder build;
  int tolerance;  // in 8-bit steps
};

std::vector<NamedBuilder> Builders() {
  return {
      {"Disc", [](FrameContext& c) { BuildDiscProfile(c, DiscDefaults()); }, 0},
      {"Disc smoothed",
       [](FrameContext& c) {
         FlareElement e = DiscDefaults();
         e.option = 1;
         BuildDiscProfile(c, e);
       },
       2},
      {"GlowBall", [](FrameContext& c) { BuildGlowProfile(c, GlowDefaults()); }, 4},
      {"FadedRing",
       [](FrameContext& c) {
         BuildFadedRingProfile(c, c.width * 0.2f, {1.2f, 1, 0.9f}, 0.8f, 0.8f);
       },
       2},
      {"Caustic A",
       [](FrameContext& c) {
         BuildCausticProfileA(c, {0.9, 0.8, 0.6}, 1.2f, 1);
       },
       2},
      {"Caustic B",
       [](FrameContext& c) {
         BuildCausticProfileB(c, {0.9, 0.8, 0.6}, 1.1f, c.width * 0.125f, 1);
       },
       2},
  };
}

TEST(RoundProfiles, SixteenBitsIsEightBitsTimes256) {
  for (const NamedBuilder& b : Builders()) {
    GuardedFrame f8(390, 50, 8), f16(390, 50, 16);
    b.build(f8.ctx);
    b.build(f16.ctx);
    int worst = 0;
    for (int i = 0; i < f8.ctx.profileLength; ++i)
      for (int ch = 0; ch < 3; ++ch)
        worst = std::max(worst, std::abs(int(f16.Sample(ch, i) / 256) - int(f8.Sample(ch, i))));
    EXPECT_LE(worst, b.tolerance) << b.name;
  }
}

// Sizes proportional to the frame width: the profile of a frame twice as wide
// at sample 2i matches sample i within the rounding of integer widths (the
// caustic mesh's fixed radii excepted).
TEST(RoundProfiles, DoubleWidthStretchesTheProfile) {
  for (const NamedBuilder& b : Builders()) {
    if (std::string(b.name) == "Caustic A") continue;
    GuardedFrame narrow(1170, 50, 8), wide(2340, 50, 8);
    b.build(narrow.ctx);
    b.build(wide.ctx);
    int worst = 0, lit = 0;
    for (int i = 40; i < narrow.ctx.profileLength; ++i)
      for (int ch = 0; ch < 3; ++ch) {
        const int d = std::abs(int(wide.Sample(ch, 2 * i)) - int(narrow.Sample(ch, i)));
        worst = std::max(worst, d);
        lit += narrow.Sample(ch, i) > 0;
      }
    EXPECT_GT(lit, 0) << b.name;
    EXPECT_LE(worst, 2) << b.name;
  }
}

}  // namespace
