// Passing clipped columns of a 16-bit shaded span: AdvanceSum against the
// float additions made one by one, and a span reaching far left of the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "TestSupport.h"
#include "engine/PolygonDrawing.h"

namespace {

float AddOneByOne(float acc, float step, int64_t count) {
  for (int64_t k = 0; k < count; ++k) acc += step;
  return acc;
}

bool SameBits(float a, float b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  uint32_t x = 0, y = 0;
  std::memcpy(&x, &a, 4);
  std::memcpy(&y, &b, 4);
  return x == y;
}

// The rounding of each addition depends on the binade of the sum and, for a
// step of exactly half a unit past a whole number of units, on whether the
// sum is an even multiple of its unit.
TEST(AdvanceSum, EqualsTheAdditionsOneByOne) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float acc, step;
    int64_t count;
  };
  const Case cases[] = {
      {0.0f, 2.56f, 100},                       // a plain gradient
      {65280.0f, -0.6527f, 100000},             // falling through many binades to below 0
      {1.0f + 0x1p-23f, 0x1.8p-23f, 5000},     // halfway steps from an odd multiple
      {1.0f, 0x1.8p-23f, 5000},                 // and from an even one
      {-3.0f, 0x1.4p-22f, 9000},                // halfway, negative, towards zero
      {100.0f, -100.0f / 3.0f, 40},             // crossing zero
      {0x1p-140f, -0x1p-149f, 3000},            // among the subnormals, through zero
      {1e8f, 1.0f, 1000},                       // too small a step to change the sum
      {16777215.0f, 0.5f, 10},                  // a tie into the next binade
      {1.0f, inf, 3},
      {inf, -inf, 3},
      {nan, 1.0f, 3},
      {3e38f, 3e38f, 4},                        // overflows and stays infinite
      {5.0f, 0.0f, 10},
      {7.0f, 3.0f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(AdvanceSum(c.acc, c.step, c.count), AddOneByOne(c.acc, c.step, c.count)))
        << c.acc << " " << c.step << " " << c.count;
  }
  // Levels and steps as the shaded fill has them.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> level(0.0f, 65535.0f), width(0.01f, 5000.0f);
  std::uniform_int_distribution<int> delta(-255, 255), count(0, 4000);
  for (int i = 0; i < 20000; ++i) {
    const float acc = level(rng), step = float(delta(rng)) * 256.0f / width(rng);
    const int64_t n = count(rng);
    ASSERT_TRUE(SameBits(AdvanceSum(acc, step, n), AddOneByOne(acc, step, n)))
        << acc << " " << step << " " << n;
  }
}

// A gradient from five million columns left of the frame: the columns inside
// get the levels of the sum taken column by column from the span's start
// (which has drifted some 2800 below the exact gradient by then).
TEST(AdvanceSum, SpanFarLeftOfTheFrameKeepsItsLevels) {
  UseCpuPath();
  constexpr float kLeft = -5.0e6f, kRight = 40.0f;
  ScanPolygon p{};
  p.count = 4;
  const float xy[4][2] = {{kLeft, 0}, {kRight, 0}, {kRight, 4}, {kLeft, 4}};
  const uint8_t red[4] = {0, 255, 255, 0};
  for (int i = 0; i < 4; ++i) {
    p.vertices[i] = {xy[i][0], xy[i][1], red[i], 0, 0, 0};
    p.edgeFrom[i] = int16_t(i);
    p.edgeTo[i] = int16_t((i + 1) % 4);
  }
  PreparePolygon(p);
  GuardedFrame f(32, 4, 16);
  ASSERT_TRUE(FillPolygon(f.ctx, p, PolygonFill::kShaded));
  const float step = 255.0f * 256.0f / (kRight - kLeft);
  const int64_t first = int64_t(kLeft) + 1;  // kLeft is a whole number below 0
  float acc = step * (float(first) - kLeft);
  acc = AddOneByOne(acc, step, -first);
  for (int x = 0; x < 32; ++x, acc += step) {
    ASSERT_EQ(f.At(x, 2, 0), uint32_t(acc) + 1u) << x;  // + 1: Screen16 over 0
  }
}

}  // namespace
