// The host-16 / half-float tables and the ray cross-section.
#include <gtest/gtest.h>

#include <cmath>

#include "HalfTables.h"
#include "RayProfile.h"

namespace {

// Compares the conversions between 16-bit host values, where 32768 means 1.0, and half floats with
// arithmetic done here in doubles, then does the same for the two 256-entry ray profile rows.
// HalfValue decodes a half without using the tables, so a wrong table entry cannot hide behind
// itself. Spot values pin single entries, the range tests pin the rounding rule, and the buffer
// tests tie the bulk loops to the single-value functions.
double HalfValue(uint16_t h) {
  const int exponent = (h >> 10) & 0x1F;
  const int mantissa = h & 0x3FF;
  // Exponent 0 holds zero and the subnormals, counted in steps of 2^-24. Otherwise the implied
  // leading 1024 joins the mantissa: 0x3800 has exponent 14 and mantissa 0, so 1024 * 2^-11 = 0.5.
  const double v = exponent == 0 ? std::ldexp(mantissa, -24) : std::ldexp(1024 + mantissa, exponent - 25);
  return (h & 0x8000) ? -v : v;
}

TEST(HalfTables, SpotValuesBothWays) {
  // Host 1 is 2^-15, or 512 steps of 2^-24, hence the subnormal 0x0200. 32767 goes down to 0x3BFF,
  // not up to 1.0.
  const struct {
    uint16_t host, half;
  } toHalf[] = {{0, 0x0000}, {1, 0x0200}, {1024, 0x2800}, {2048, 0x2C00}, {16384, 0x3800}, {32767, 0x3BFF}, {32768, 0x3C00}};
  for (const auto& c : toHalf) EXPECT_EQ(brg::HostToHalf(c.host), c.half) << c.host;
  EXPECT_EQ(brg::HostToHalf(40000), 0x3C00);  // above full scale counts as full
  EXPECT_EQ(brg::HostToHalf(65535), 0x3C00);

  // This direction rounds to the nearest host value and clamps: 0x0080 is a quarter of a host step
  // and gives 0, 0x0100 is half a step and gives 1. Negative halves end at 0, while values above
  // 1.0, infinity and the positive NaN end at 32768.
  const struct {
    uint16_t half, host;
  } toHost[] = {{0x3C00, 32768}, {0x3BFF, 32752}, {0x3800, 16384}, {0x0001, 0}, {0x0080, 0},
                {0x0100, 1},     {0x3E00, 32768}, {0x8001, 0},     {0xBC00, 0}, {0x4000, 32768},
                {0x7C00, 32768}, {0x7E00, 32768}, {0xFC00, 0}};
  for (const auto& c : toHost) EXPECT_EQ(brg::HalfToHost(c.half), c.host) << std::hex << c.half;
}

TEST(HalfTables, HostToHalfIsTheLargestHalfNotAboveTheValue) {
  for (uint32_t v = 0; v <= 32768; ++v) {
    const uint16_t h = brg::Host16ToHalf[v];
    const double value = v / 32768.0;
    ASSERT_LE(HalfValue(h), value) << v;
    if (v < 32768) {
      // For non-negative halves the next bit pattern is the next larger value, so the two bounds
      // leave one possible entry. Host 2049 must give the half for 2048, because the next one
      // stands for 2050.
      ASSERT_GT(HalfValue(static_cast<uint16_t>(h + 1)), value) << v;
    }
  }
}

TEST(HalfTables, RoundTripClearsTheBitsBelowHalfPrecision) {
  for (uint32_t v = 0; v <= 32768; ++v) {
    int drop = 0;
    // A half keeps 11 significant bits, so a value whose top bit is at position p loses its lowest
    // p - 10 bits. For 32767 p is 14, four bits go and 32752 is left. Zero is kept out because
    // log2 of it is minus infinity.
    if (v > 0) drop = std::max(0, static_cast<int>(std::floor(std::log2(v))) - 10);
    const uint32_t expected = v & ~((1u << drop) - 1);
    ASSERT_EQ(brg::HalfToHost(brg::HostToHalf(static_cast<uint16_t>(v))), expected) << v;
  }
}

TEST(HalfTables, BufferConversionsCoverEveryValueIncludingTheTail) {
  // 19 values: two full steps of eight and a tail of three.
  std::vector<uint16_t> host(19), half(19);
  for (size_t i = 0; i < host.size(); ++i) host[i] = static_cast<uint16_t>(i * 1800 + 1);
  brg::Host16ToHalfCopy(host.data(), half.data(), host.size());
  std::vector<uint16_t> back = half;
  // The conversion overwrites its buffer, so it runs on a copy and half stays available for the
  // comparison below.
  brg::HalfToHost16InPlace(back.data(), back.size());
  for (size_t i = 0; i < host.size(); ++i) {
    EXPECT_EQ(half[i], brg::HostToHalf(host[i])) << i;
    EXPECT_EQ(back[i], brg::HalfToHost(half[i])) << i;
  }
}

TEST(HalfTables, BufferLoopsAgreeWithTheTablesForEveryBitPattern) {
  std::vector<uint16_t> all(65536), halves(65536), table(65536);
  for (size_t v = 0; v < all.size(); ++v) all[v] = static_cast<uint16_t>(v);
  // Both ways of the host-to-half loop, each over every value (above 32768 too).
  brg::Host16ToHalfCopy(all.data(), halves.data(), all.size());
  brg::Host16ToHalfCopyTable(all.data(), table.data(), all.size());
  for (size_t v = 0; v < all.size(); ++v) {
    ASSERT_EQ(halves[v], brg::HostToHalf(static_cast<uint16_t>(v))) << v;
    ASSERT_EQ(table[v], brg::HostToHalf(static_cast<uint16_t>(v))) << v;
  }
  // This must come last: all still holds its own index in each element, so after the in-place pass
  // element h is the result for the half pattern h.
  brg::HalfToHost16InPlace(all.data(), all.size());
  for (size_t h = 0; h < all.size(); ++h) ASSERT_EQ(all[h], brg::HalfToHost(static_cast<uint16_t>(h))) << h;
}

TEST(RayProfile, SymmetricWithFullMiddleAndBothRowsAgree) {
  const auto& bytes = brg::RayProfile8();
  const auto& halves = brg::RayProfileHalf();
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(bytes[i], bytes[255 - i]) << i;
    EXPECT_EQ(halves[i], halves[255 - i]) << i;
    if (i >= 100 && i <= 155) {
      EXPECT_EQ(bytes[i], 255) << i;
    }
    // The half row reaches full value two entries later than the byte row. Entry 100 is 0.99902,
    // which is 254.75 of 255 and already rounds to the byte 255, but is still below 0x3C00.
    if (i >= 102 && i <= 153) {
      EXPECT_EQ(halves[i], 0x3C00) << i;
    }
    // The half row follows the same curve within one 8-bit step.
    EXPECT_NEAR(HalfValue(halves[i]) * 255.0, bytes[i], 1.0) << i;
  }
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[59], 157);
  EXPECT_EQ(bytes[79], 224);
  EXPECT_EQ(halves[0], 0);
  EXPECT_EQ(halves[1], 0);
  EXPECT_NEAR(HalfValue(halves[2]), 0.000137, 0.000005);
  EXPECT_NEAR(HalfValue(halves[100]), 0.99902, 0.00001);
  EXPECT_NEAR(HalfValue(halves[101]), 0.99951, 0.00001);
}

TEST(RayProfile, NearestHalfRoundsToTheCloserNeighbour) {
  EXPECT_EQ(brg::NearestHalf(0.0), 0);
  EXPECT_EQ(brg::NearestHalf(1.0), 0x3C00);
  EXPECT_EQ(brg::NearestHalf(0.5), 0x3800);
  // The midpoint between the two neighbours 2047/2048 and 1.0 is about 0.999756, so this value
  // falls just below it and the next one above.
  EXPECT_EQ(brg::NearestHalf(0.99973), 0x3BFF);            // nearer 0.99951 than 1.0
  EXPECT_EQ(brg::NearestHalf(0.99990), 0x3C00);            // nearer 1.0
  EXPECT_EQ(brg::NearestHalf(std::ldexp(3.0, -24)), 3);    // subnormal
  EXPECT_EQ(brg::NearestHalf(std::ldexp(2047.7, -11)), 0x3C00);  // rounds up into the next binade
}

}  // namespace
