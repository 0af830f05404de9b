/*
 * Pins the fixed-point and single-precision maths helpers to exact values, so a change of
 * rounding, truncation or saturation fails here first. The log and hypotenuse tables are checked
 * first by sample rows and then entry by entry against their formulas. The later tests cover the
 * power and length routines, whose expected results follow from those same table values. The
 * remaining tests cover noise, triangle shapes, the 16-bit screen blend and the clamped
 * conversions. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/Maths.h"

namespace {

// Halving x adds about 7272.9586 * ln 2 = 5041, hence 2048 gives 5041 and 1024 gives 10082. At x =
// 0 the logarithm has no finite value, so 65535 is simply the stored ceiling.
TEST(TablesTest, LogTableRowsAndOrder) {
  const struct { int x; int value; } rows[] = {
      {0, 65535}, {1, 60495}, {2, 55454}, {3, 52505}, {16, 40330}, {64, 30247},
      {256, 20165}, {1024, 10082}, {2048, 5041}, {4094, 4}, {4095, 2}, {4096, 0}};
  for (const auto& row : rows) EXPECT_EQ(LogTable[row.x], row.value) << "x=" << row.x;
  // Strictly falling, with no two entries equal, so a log value leads back to one x.
  for (int x = 0; x < 4096; ++x) ASSERT_GT(LogTable[x], LogTable[x + 1]) << "x=" << x;
}

// Entry k is 16384 * sqrt(1 + (k/256)^2): for k = 192 the ratio is 0.75, the root 1.25 and the
// entry 20480.
TEST(TablesTest, HypotTableRows) {
  EXPECT_EQ(HypotTable[0], 16384);
  EXPECT_EQ(HypotTable[192], 20480);
  EXPECT_EQ(HypotTable[256], 23170);
}

// The literal tables against their rules, entry by entry.
TEST(TablesTest, EveryEntryFollowsItsRule) {
  // Starts at 1 because the rule divides by x.
  for (int x = 1; x <= 4096; ++x)
    ASSERT_EQ(LogTable[x], std::lround(7272.9586 * std::log(4096.0 / x))) << "x=" << x;
  for (int k = 0; k <= 256; ++k)
    ASSERT_EQ(HypotTable[k], std::lround(16384.0 * std::sqrt(1.0 + (k / 256.0) * (k / 256.0))))
        << "k=" << k;
}

TEST(NoiseTest, KnownValues) {
  const struct { int32_t x; double value; } rows[] = {
      {0, -0.2817909838631749}, {1, -0.2263730512931943},
      {-1, 0.9001262886449695}, {12345, -0.8928926484659314}};
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(Noise(row.x), row.value) << "x=" << row.x;
    EXPECT_DOUBLE_EQ(AbsNoise(row.x), std::fabs(row.value)) << "x=" << row.x;
  }
}

TEST(NoiseTest, RangeOverExtremeAndSpreadInputs) {
  // The counter is 64 bits wide so that the step past INT32_MAX ends the loop instead of
  // overflowing.
  for (int64_t x = INT32_MIN; x <= INT32_MAX; x += 104729 * 97) {
    const double v = Noise(static_cast<int32_t>(x));
    ASSERT_GT(v, -1.0);
    ASSERT_LE(v, 1.0);
  }
  // The stride from INT32_MIN does not land on INT32_MAX, so that end is checked by itself.
  EXPECT_LE(std::fabs(Noise(INT32_MAX)), 1.0);
}

// The weight of Noise(4) is 4 - x: at 3.75 it is 0.25, and at exactly 3.0 it is 1, so a whole
// number yields the noise of the next integer.
TEST(NoiseTest, SmoothNoiseWeightsTheUpperNeighbourByItsDistance) {
  EXPECT_NEAR(SmoothNoise(3.0f), Noise(4), 1e-7);
  EXPECT_NEAR(SmoothNoise(3.5f), (Noise(3) + Noise(4)) / 2, 1e-7);
  EXPECT_NEAR(SmoothNoise(3.75f), 0.25 * Noise(4) + 0.75 * Noise(3), 1e-7);
}

// Both are computed in single precision: the values below are the float
// results exactly (in double, 0.1 would give 0.20000000298 and (2, 10) 0.4).
TEST(TriangleTest, WaveAndWindow) {
  // Positive inputs fold back after 0.5, so 1.0 returns to 0; negative ones keep their sign and
  // are not folded, so -0.75 gives -1.5.
  const struct { float x; float value; } waves[] = {
      {0.25f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {-0.25f, -0.5f}, {-0.75f, -1.5f}, {2.25f, 0.5f},
      {0.1f, 0.199999988f}, {-0.1f, -0.200000048f}};
  for (const auto& w : waves) EXPECT_EQ(TriangleWave(w.x), double(w.value)) << "x=" << w.x;

  // The window peaks at b / 2 and is 0 at both ends and outside: (2, 10) is 2 / 5, (1, 3) is 1 /
  // 1.5.
  const struct { int16_t a, b; float value; } windows[] = {
      {5, 10, 1.0f}, {2, 10, 0.399999976f}, {0, 10, 0.0f}, {15, 10, 0.0f}, {10, 10, 0.0f},
      {-3, 10, 0.0f}, {1, 3, 0.666666627f}, {1, 5, 0.399999976f},
      {1, 1, 0.0f}, {0, 1, 0.0f}};  // b = 1: a real half width of 0.5
  for (const auto& w : windows)
    EXPECT_EQ(TriangleWindow(w.a, w.b), double(w.value)) << "a=" << w.a << " b=" << w.b;
}

// Shifting by 16 divides by 65536, not 65535, so black over black gives 65535 - ((65535 * 65535)
// >> 16) = 1. White still stays at 65535.
TEST(ScreenTest, Screen16ShiftsRatherThanDivides) {
  const struct { uint16_t a, b, value; } rows[] = {
      {0, 0, 1}, {1000, 0, 1001}, {65534, 0, 65535}, {65535, 0, 65535}, {65535, 1234, 65535},
      {32768, 32768, 49152}, {0, 65535, 65535}};
  for (const auto& r : rows) {
    EXPECT_EQ(Screen16(r.a, r.b), r.value) << r.a << "," << r.b;
    EXPECT_EQ(Screen16(r.b, r.a), r.value) << r.b << "," << r.a;
  }
}

// The result is 4096 * (x / 4096)^(n / d), reached by scaling the log: for (1, 1, 2), 60495 / 2 =
// 30247, which is the entry of 64.
TEST(PowerTest, InverseLogLookupCases) {
  const struct { int16_t x, n, d, value; } rows[] = {
      {0, 1, 1, 0}, {0, 7, 3, 0}, {4096, 1, 1, 4096}, {4096, 5, 2, 4096}, {2048, 1, 1, 2048},
      {2048, 2, 1, 1024}, {1, 1, 2, 64}, {16, 1, 2, 256},
      {1, 2, 1, 0},      // y = 120990: beyond the table
      {2, 1000, 90, 0},  // a huge exponent: 0 as well
      {100, 0, 90, 4096}};  // exponent 0: y = 0
  for (const auto& r : rows)
    EXPECT_EQ(InverseLogLookup(r.x, r.n, r.d), r.value)
        << "x=" << r.x << " n=" << r.n << " d=" << r.d;
}

TEST(PowerTest, InverseLogLookupIsMonotoneInX) {
  for (int16_t n : {45, 300, 900}) {
    for (int x = 1; x < 4096; ++x)
      ASSERT_LE(InverseLogLookup(int16_t(x), n, 300), InverseLogLookup(int16_t(x + 1), n, 300))
          << "x=" << x << " n=" << n;
  }
}

TEST(PowerTest, Power8) {
  for (int16_t d : {int16_t(90), int16_t(300)}) {
    for (int v = 0; v < 256; ++v) {
      ASSERT_EQ(Power8(v, d, d), v) << "v=" << v << " d=" << d;
      // Zero is left out because it stays 0 even with exponent 0, as the loop below expects.
      if (v > 0) {
        ASSERT_EQ(Power8(v, 0, d), 255) << "v=" << v;
      }
    }
    for (int16_t n : {int16_t(0), int16_t(45), int16_t(600), int16_t(2000)}) {
      EXPECT_EQ(Power8(0, n, d), 0) << "n=" << n;
      EXPECT_EQ(Power8(255, n, d), 255) << "n=" << n;
    }
  }
  // (128 / 255)^2 * 255 = 64.25, truncated or rounded to 64.
  EXPECT_EQ(Power8(128, 600, 300), 64);
  // Close to the real power everywhere.
  for (int16_t n : {int16_t(150), int16_t(450), int16_t(900)})
    for (int v = 0; v < 256; ++v)
      ASSERT_NEAR(Power8(v, n, 300), 255.0 * std::pow(v / 255.0, n / 300.0), 1.0)
          << "v=" << v << " n=" << n;
}

// The shorter side over the longer, in 256ths, picks the table entry: 3 and 4 give 192, and (20480
// * 4) >> 14 = 5. Two zeros have no such ratio and must still give 0.
TEST(FastHypotTest, CasesAndSymmetry) {
  const struct { int16_t a, b; int32_t value; } rows[] = {
      {3, 4, 5}, {-3, 4, 5}, {0, 0, 0}, {100, 100, 141}, {400, 300, 500}, {0, -7, 7}};
  for (const auto& r : rows) {
    EXPECT_EQ(FastHypot(r.a, r.b), r.value) << r.a << "," << r.b;
    EXPECT_EQ(FastHypot(r.b, r.a), r.value) << r.b << "," << r.a;
  }
}

TEST(FastHypotTest, MostNegativeValueStaysInsideTheTable) {
  // |-32768| does not fit 16 bits: taken in 32 bits it is simply the larger side.
  EXPECT_EQ(FastHypot(-32768, 5), 32768);
  EXPECT_EQ(FastHypot(5, -32768), 32768);
  EXPECT_EQ(FastHypot(-32768, -32768), (23170 * 32768) >> 14);
}

TEST(FastHypotTest, CloseToTheRealLength) {
  for (int a = 0; a < 4000; a += 37)
    for (int b = 0; b < 4000; b += 41) {
      const double h = std::hypot(a, b);
      const int32_t f = FastHypot(int16_t(a), int16_t(b));
      // The slack is mostly downwards: the shift drops less than 1, and one index step of 1/256
      // changes the length by at most about 0.002 of itself.
      ASSERT_GE(f, h - 1 - 0.002 * h) << a << "," << b;
      ASSERT_LE(f, h + 0.07) << a << "," << b;
    }
}

TEST(FloatToIntTest, TruncatesAndSaturates) {
  const struct { float x; int32_t value; } rows[] = {
      {2.9f, 2}, {-2.9f, -2}, {0.0f, 0}, {3e9f, INT32_MAX}, {-3e9f, INT32_MIN},
      {-2147483648.0f, INT32_MIN}, {NAN, 0}, {INFINITY, INT32_MAX}};
  for (const auto& r : rows) EXPECT_EQ(FloatToInt(r.x), r.value) << r.x;
  EXPECT_EQ(AbsFloat(-2.5f), 2.5);
  EXPECT_EQ(AbsFloat(2.5f), 2.5);
  // The largest product of two shorts, 2^30, still fits 32 bits.
  EXPECT_EQ(MulShort(-32768, -32768), 1073741824);
}

// The conversions differ only in where they saturate: each bound is kept.
TEST(FloatToIntTest, NarrowerConversionsSaturateAtTheirOwnBounds) {
  // 2147483520 is the largest float below 2^31, so the float-range version stops there on both
  // sides, while the double version reaches the true int limits. NaN becomes 0 in all three.
  const struct { double x; int32_t inFloatRange, fromDouble; int16_t toShort; } rows[] = {
      {2.9, 2, 2, 2},
      {-2.9, -2, -2, -2},
      {40000.5, 40000, 40000, 32767},
      {-40000.5, -40000, -40000, -32768},
      {-32768.9, -32768, -32768, -32768},
      {2147483520.0, 2147483520, 2147483520, 32767},
      {3e9, 2147483520, INT32_MAX, 32767},
      {-3e9, -2147483520, INT32_MIN, -32768},
      {2147483647.5, 2147483520, INT32_MAX, 32767},
      {NAN, 0, 0, 0},
      {INFINITY, 2147483520, INT32_MAX, 32767},
      {-INFINITY, -2147483520, INT32_MIN, -32768}};
  for (const auto& r : rows) {
    EXPECT_EQ(FloatToIntInFloatRange(static_cast<float>(r.x)), r.inFloatRange) << r.x;
    EXPECT_EQ(DoubleToInt(r.x), r.fromDouble) << r.x;
    EXPECT_EQ(DoubleToShort(r.x), r.toShort) << r.x;
  }
}

}  // namespace
