/*
 * Pins down the radial profile shapes and the power curve, at 8 and 16 bits. Some tests compare
 * exact rows worked out by hand; others run a table of shapes through one common signature to
 * check minimum radius, extent, clearing and the relation between the depths. Profiles hold four
 * samples per unit of radius, so radius 10 ends at sample 40. Blocks start filled with 0xA5, which
 * is how the tests tell an untouched sample from one that was cleared or drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/Maths.h"
#include "engine/RadialProfile.h"

namespace {

// The range is half open, so neighbouring calls such as 0..33 and 33..40 share no sample.
std::vector<int32_t> Row(const ProfileBlock& p, int c, int32_t from, int32_t to) {
  std::vector<int32_t> out;
  for (int32_t i = from; i < to; ++i) out.push_back(p.At(c, i));
  return out;
}

TEST(ProfileShapesTest, SoftDiscRowsAtBothDepths) {
  // At 8 bits the values fit level * factor / 256, with the factor falling by 32 per sample: 255 *
  // 255 / 256 = 254, then 255 * 223 / 256 = 222, down to 255 * 31 / 256 = 30.
  const struct { int16_t bits; int32_t inner; std::vector<int32_t> edge; } cases[] = {
      {8, 254, {222, 190, 158, 126, 94, 62, 30}},
      {16, 65279, {57119, 48959, 40799, 32639, 24479, 16319, 8159}}};
  for (const auto& c : cases) {
    ProfileBlock p(200, c.bits);
    ProfileSoftDisc(p.ctx, 10.0f, {255, 255, 255}, ProfileMode::kOverwrite);
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(Row(p, ch, 0, 33), std::vector<int32_t>(33, c.inner)) << c.bits;
      EXPECT_EQ(Row(p, ch, 33, 40), c.edge) << c.bits;
      EXPECT_EQ(Row(p, ch, 40, 190), std::vector<int32_t>(150, 0)) << c.bits;
    }
  }
}

TEST(ProfileShapesTest, RingRowAndScreenLeavesItsZerosAlone) {
  ProfileBlock p(100, 8);
  // Level 256 cancels the division by 256, so the row shows the bare factors. Width 4 puts the
  // peak at sample 40 - 4 = 36, with four steps of 64 on either side.
  ProfileRing(p.ctx, 10.0f, {256, 256, 256}, ProfileMode::kOverwrite, 4);
  EXPECT_EQ(Row(p, 1, 0, 33), std::vector<int32_t>(33, 0));
  EXPECT_EQ(Row(p, 1, 33, 40), (std::vector<int32_t>{63, 127, 191, 255, 191, 127, 63}));
  EXPECT_EQ(Row(p, 1, 40, 90), std::vector<int32_t>(50, 0));

  // Screened over a grey profile: samples with factor 0 and those beyond the
  // extent keep their grey; the peak saturates.
  ProfileBlock q(100, 8);
  // Radius 100 would reach sample 400, far past the 90 live ones, so the grey is flat here: 100 *
  // 255 / 256 truncates to 99.
  ProfileSoftDisc(q.ctx, 100.0f, {100, 100, 100}, ProfileMode::kOverwrite);  // 99 up to the edge
  ProfileRing(q.ctx, 10.0f, {256, 256, 256}, ProfileMode::kScreen, 4);
  EXPECT_EQ(q.At(0, 10), 99);
  EXPECT_EQ(q.At(0, 36), 255);
  // The table index is the grey times 256 plus the ring's value: 255 - (156 * 64) / 255 = 216.
  EXPECT_EQ(q.At(0, 35), TestScreenTable()[99 * 256 + 191]);
  EXPECT_EQ(q.At(0, 50), 99);
}

// Every shape, called the same way for a table of checks.
using Shape = std::function<void(float radius, int16_t level, ProfileMode mode, FrameContext&)>;
struct NamedShape { std::string name; Shape draw; };
std::vector<NamedShape> Shapes() {
  return {
      {"SoftDisc",
       [](float r, int16_t l, ProfileMode m, FrameContext& c) {
         ProfileSoftDisc(c, r, {l, l, l}, m);
       }},
      {"RampDisc",
       [](float r, int16_t l, ProfileMode m, FrameContext& c) {
         ProfileRampDisc(c, r, {l, l, l}, m, 6);
       }},
      {"Ring",
       [](float r, int16_t l, ProfileMode m, FrameContext& c) {
         ProfileRing(c, r, {l, l, l}, m, 5);
       }},
      {"FilledDisc",
       [](float r, int16_t l, ProfileMode, FrameContext& c) {
         // FilledDisc takes no mode, so the one passed in is dropped; tests of screening have to
         // skip this shape.
         ProfileFilledDisc(c, r, {l, l, l});
       }},
      {"Glow",
       [](float r, int16_t l, ProfileMode m, FrameContext& c) {
         ProfileGlow(c, r, {l, l, l}, m);
       }},
      {"Ramps",
       [](float r, int16_t l, ProfileMode m, FrameContext& c) {
         // The one radius is shared out as rise, flat part, fall and offset, which together end at
         // about 1.12 r. Tests that rely on a shape's end must allow for that: radius 200 ends
         // near sample 893.
         ProfileRamps(c, {r / 3, r / 4, r / 3, r / 5, 150, 90}, {l, l, l}, m);
       }},
  };
}

TEST(ProfileShapesTest, RadiusBelowTheMinimumActsAsTheMinimum) {
  for (const auto& shape : Shapes()) {
    if (shape.name == "Ramps") continue;  // no minimum radius
    const float minimum = shape.name == "Ring" ? 4.0f : 2.0f;
    for (int16_t bits : {int16_t(8), int16_t(16)}) {
      ProfileBlock small(80, bits), least(80, bits);
      shape.draw(0.3f, 200, ProfileMode::kOverwrite, small.ctx);
      shape.draw(minimum, 200, ProfileMode::kOverwrite, least.ctx);
      // Comparing whole blocks includes the margin and the scratch channel, so the two runs must
      // match in every byte and not only in the drawn samples.
      EXPECT_EQ(small.block, least.block) << shape.name << " " << bits;
    }
  }
}

TEST(ProfileShapesTest, ExtentEndsAtProfileLength) {
  // Only the 10-sample margin past profileLength may change; Glow and
  // FilledDisc still write their first 4 samples when profileLength is tiny.
  for (const auto& shape : Shapes()) {
    for (int16_t bits : {int16_t(8), int16_t(16)}) {
      // These give profileLength 0, 1, 4 and 20. Radius 50 would reach sample 200, so the length
      // does the cutting.
      for (int32_t n : {10, 11, 14, 30}) {
        ProfileBlock p(n, bits);
        const ProfileBlock before(n, bits);
        shape.draw(50.0f, 255, ProfileMode::kOverwrite, p.ctx);
        const int32_t length = n - 10;
        const int32_t written = (shape.name == "Glow" || shape.name == "FilledDisc")
                                    ? std::max(length, 4) : length;
        for (int ch = 0; ch < 3; ++ch)
          for (int32_t i = written; i < n; ++i)
            ASSERT_EQ(p.At(ch, i), before.At(ch, i)) << shape.name << " n=" << n << " i=" << i;
        // A sample cleared to 0 counts as written as well, since 0 differs from the fill pattern.
        for (int32_t i = 0; i < written; ++i)
          ASSERT_NE(p.At(0, i), before.At(0, i)) << shape.name << " n=" << n << " i=" << i;
      }
    }
  }
}

TEST(ProfileShapesTest, OverwriteClearsToProfileLengthAndScreenKeepsTheTail) {
  for (const auto& shape : Shapes()) {
    for (int16_t bits : {int16_t(8), int16_t(16)}) {
      ProfileBlock over(300, bits), screen(300, bits);
      shape.draw(8.0f, 180, ProfileMode::kOverwrite, over.ctx);
      // Radius 8 ends by about sample 36 even for Ramps, so from 100 on only the clearing can have
      // produced a 0.
      for (int32_t i = 100; i < 290; ++i) ASSERT_EQ(over.At(2, i), 0) << shape.name << i;
      EXPECT_EQ(over.At(2, 290), bits == 16 ? 0xA5A5 : 0xA5) << shape.name;  // margin untouched
      if (shape.name == "FilledDisc") continue;  // always overwrites
      shape.draw(8.0f, 180, ProfileMode::kScreen, screen.ctx);
      for (int32_t i = 100; i < 300; ++i)
        ASSERT_EQ(screen.At(2, i), bits == 16 ? 0xA5A5 : 0xA5) << shape.name << i;
    }
  }
}

TEST(ProfileShapesTest, FilledDiscRisesFromOneAtTheCentre) {
  for (int16_t bits : {int16_t(8), int16_t(16)}) {
    ProfileBlock dark(100, bits);
    ProfileFilledDisc(dark.ctx, 10.0f, {0, 0, 0});
    EXPECT_EQ(Row(dark, 0, 0, 32), std::vector<int32_t>(32, 1)) << bits;
    EXPECT_EQ(Row(dark, 0, 32, 90), std::vector<int32_t>(58, 0)) << bits;

    ProfileBlock lit(100, bits);
    ProfileFilledDisc(lit.ctx, 10.0f, {200, 200, 200});  // m = 32
    const int32_t scale = bits == 16 ? 256 : 1;
    EXPECT_EQ(lit.At(0, 0), int32_t(200.0f * scale * (1.0f / 32 / 32)));
    // Sample i has the factor ((i + 1) / 32) squared: sample 15 gives 256 / 1024, a quarter of the
    // level (50 at 8 bits, 12800 at 16), and sample 31 the full level.
    EXPECT_EQ(lit.At(0, 15), int32_t(200.0f * scale * (256.0f / 32 / 32)));
    EXPECT_EQ(lit.At(0, 31), 200 * scale);
  }
}

TEST(ProfileShapesTest, GlowScreensInFloatAtEightBits) {
  // radius 2: n = 8; sample 0 has factor (7/8)^2, x = 195.234375 over 128.
  ProfileBlock p(50, 8);
  for (int ch = 0; ch < 3; ++ch) p.Set(ch, 0, 128);
  ProfileGlow(p.ctx, 2.0f, {255, 255, 255}, ProfileMode::kScreen);
  // Unrounded: 255 - 127 * 59.765625 / 255 = 225.23, cut to 225. The table would take x as 195 and
  // give 255 - 7620 / 255 = 226.
  EXPECT_EQ(p.At(0, 0), 225);  // the screen table would give 226
  ProfileBlock q(50, 16);
  for (int ch = 0; ch < 3; ++ch) q.Set(ch, 0, 32768);
  ProfileGlow(q.ctx, 2.0f, {255, 255, 255}, ProfileMode::kScreen);
  // At 16 bits the glow value becomes an integer before it is screened, unlike the 8-bit path
  // above.
  EXPECT_EQ(q.At(0, 0), Screen16(32768, 49980));  // trunc(255 * 256 * 49 / 64)
}

TEST(ProfileShapesTest, RampsRiseMinimumAndCut) {
  // Flat level 100 at both depths; rise of 0.5 px = 2 samples.
  const struct { float offset; int32_t p0, rise; } cases[] = {{0.0f, 0, 2}, {2.0f, 8, 4}};
  for (const auto& c : cases) {
    ProfileBlock p(100, 8);
    ProfileRamps(p.ctx, {0.5f, 2.0f, 1.0f, c.offset, 90, 90}, {100, 100, 100},
                 ProfileMode::kOverwrite);
    for (int32_t i = 0; i < c.p0; ++i) EXPECT_EQ(p.At(0, i), 0) << i;
    for (int32_t j = 0; j < c.rise; ++j)
      EXPECT_EQ(p.At(0, c.p0 + j), 100 * j / c.rise) << "offset " << c.offset << " j " << j;
    EXPECT_EQ(Row(p, 0, c.p0 + c.rise, c.p0 + c.rise + 8), std::vector<int32_t>(8, 100));
    EXPECT_EQ(Row(p, 0, c.p0 + c.rise + 8, c.p0 + c.rise + 12), (std::vector<int32_t>{100, 75, 50, 25}));
    EXPECT_EQ(p.At(0, c.p0 + c.rise + 12), 0);
  }
  // A ramp that runs past profileLength stops there; the margin keeps its pattern.
  ProfileBlock cut(30, 16);
  ProfileRamps(cut.ctx, {1.0f, 100.0f, 1.0f, 0.0f, 90, 90}, {100, 100, 100},
               ProfileMode::kOverwrite);
  // Sample 19 is the last live one and lies in the flat part: 100 * 256 = 25600.
  EXPECT_EQ(cut.At(1, 19), 25600);
  EXPECT_EQ(cut.At(1, 20), 0xA5A5);
}

TEST(ProfileShapesTest, PowerWithExponentZeroKeepsBlackAtBothDepths) {
  for (int16_t bits : {int16_t(8), int16_t(16)}) {
    ProfileBlock p(60, bits);
    ProfileSoftDisc(p.ctx, 5.0f, {200, 0, 100}, ProfileMode::kOverwrite);
    // The exponent is the first number over the second, here 0 / 300. std::pow(0, 0) is 1, so a
    // plain power would turn black into full scale; black has to stay 0.
    ProfilePower(p.ctx, 0, 300);
    const int32_t top = bits == 16 ? 65535 : 255;
    EXPECT_EQ(Row(p, 0, 0, 20), std::vector<int32_t>(20, top)) << bits;
    EXPECT_EQ(Row(p, 1, 0, 50), std::vector<int32_t>(50, 0)) << bits;
    EXPECT_EQ(Row(p, 0, 20, 50), std::vector<int32_t>(30, 0)) << bits;
  }
}

TEST(ProfileShapesTest, PowerAtSixteenBitsUsesTheRealPower) {
  ProfileBlock p(40, 16);
  // The + 1 keeps sample 0 off black, and the largest value, 58001, still fits 16 bits.
  for (int32_t i = 0; i < 30; ++i) p.Set(0, i, i * 2000 + 1);
  ProfilePower(p.ctx, 450, 300);
  for (int32_t i = 0; i < 30; ++i) {
    const double s = i * 2000 + 1;
    // Equality is exact, so the order of the double operations matters: dividing by 65535 instead
    // of multiplying by its reciprocal could round differently and shift a truncated result by
    // one.
    EXPECT_EQ(p.At(0, i), int32_t(std::pow(s * (1.0 / 65535.0), 1.5) * 65535.0)) << i;
  }
}

// The 16-bit profile is the 8-bit one scaled: Glow and Ramps scale their value
// by 256 before truncating (floor(p16 / 256) = p8); the discs and the ring use
// a factor 256 v + 255 (floor(p16 / 256) - p8 in {0, 1} for levels up to 256,
// FilledDisc at every level, its inner part being exact apart from the floor
// value 1); ProfilePower agrees within one 8-bit step.
TEST(ProfileShapesTest, SixteenBitsIsEightBitsScaled) {
  for (const auto& shape : Shapes()) {
    const bool exact = shape.name == "Glow" || shape.name == "Ramps";
    for (int16_t level : {0, 1, 17, 100, 128, 200, 255, 256, 300}) {
      // The 255 added to the factor contributes level * 255 / 65536, which stays below 1 up to
      // level 256. At level 300 a factor of 5 gives 5 at 8 bits but 1798 / 256 = 7 at 16, a
      // difference of 2.
      if (!exact && shape.name != "FilledDisc" && level > 256) continue;
      for (float radius : {2.0f, 3.3f, 7.0f, 25.5f, 60.0f, 200.0f}) {
        // 990 live samples hold the largest shape whole, so no extent is cut at profileLength.
        ProfileBlock p8(1000, 8), p16(1000, 16);
        shape.draw(radius, level, ProfileMode::kOverwrite, p8.ctx);
        shape.draw(radius, level, ProfileMode::kOverwrite, p16.ctx);
        for (int32_t i = 0; i < 990; ++i) {
          const int32_t diff = p16.At(0, i) / 256 - p8.At(0, i);
          // The floor value 1 is not scaled with the depth: 1 / 256 - 1 would give -1.
          if (shape.name == "FilledDisc" && p8.At(0, i) == 1 && p16.At(0, i) == 1) continue;
          if (exact)
            ASSERT_EQ(diff, 0) << shape.name << " level " << level << " r " << radius << " i " << i;
          else
            ASSERT_TRUE(diff == 0 || diff == 1)
                << shape.name << " level " << level << " r " << radius << " i " << i;
        }
      }
    }
  }
  for (int16_t n : {int16_t(100), int16_t(300), int16_t(450), int16_t(900)}) {
    ProfileBlock p8(300, 8), p16(300, 16);
    for (int32_t i = 0; i < 256; ++i) {
      p8.Set(0, i, i);
      // 255 * 257 = 65535, so both depths start from exactly i / 255 of full scale.
      p16.Set(0, i, i * 257);  // the same fraction of full scale
    }
    ProfilePower(p8.ctx, n, 300);
    ProfilePower(p16.ctx, n, 300);
    for (int32_t i = 0; i < 256; ++i)
      ASSERT_LE(std::abs(p16.At(0, i) / 256 - p8.At(0, i)), 1) << "n " << n << " i " << i;
  }
}

}  // namespace
