/*
 * Checks BlurProfile sample by sample against a slow reference mean, at 8 and 16 bits. Each random
 * case keeps a copy of its channels first, because the blur works in place and the expected values
 * need the unblurred samples. The comparison covers all n samples, so a write past the blurred
 * range or into the 10-sample margin fails too.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ProfileFixture.h"
#include "engine/RadialProfile.h"

namespace {

// The blur written out plainly: for each i < len the truncated mean of the
// samples i - w .. i + w - 1 inside 0..length - 1, taken from unblurred values.
std::vector<int32_t> PlainBlur(const std::vector<int32_t>& in, int32_t w, int32_t len,
                               int32_t length) {
  // Samples from len on keep their input value. w must be at least 1, so that the window holds
  // sample i itself and count cannot be 0.
  std::vector<int32_t> out = in;
  for (int32_t i = 0; i < len; ++i) {
    int64_t sum = 0, count = 0;
    for (int32_t j = i - w; j < i + w; ++j)
      if (j >= 0 && j < length) sum += in[j], ++count;
    out[i] = int32_t(sum / count);
  }
  return out;
}

TEST(BlurProfileTest, MatchesThePlainMean) {
  std::mt19937 random(7);
  // n 11 leaves one live sample and n 10 none; window 40 over 50 live samples is cut at both ends.
  const struct { int32_t n; int16_t window; float extent; } cases[] = {
      {200, 1, 10.0f}, {200, 3, 2.5f}, {200, 7, 100.0f}, {60, 40, 1.0f}, {300, 16, 0.0f},
      {11, 2, 5.0f}, {10, 3, 5.0f}};
  for (int16_t bits : {int16_t(8), int16_t(16)}) {
    for (const auto& c : cases) {
      ProfileBlock p(c.n, bits);
      const int32_t length = c.n - 10;
      const int32_t top = bits == 16 ? 65535 : 255;
      std::vector<std::vector<int32_t>> before(3, std::vector<int32_t>(c.n));
      for (int ch = 0; ch < 3; ++ch)
        for (int32_t i = 0; i < c.n; ++i) {
          before[ch][i] = int32_t(random() % (top + 1));
          p.Set(ch, i, before[ch][i]);
        }
      BlurProfile(p.ctx, c.window, c.extent);
      const int32_t len = std::min(int32_t((c.window + c.extent) * 4), length);
      for (int ch = 0; ch < 3; ++ch) {
        const auto expected = PlainBlur(before[ch], c.window, len, length);
        for (int32_t i = 0; i < c.n; ++i)
          ASSERT_EQ(p.At(ch, i), expected[i])
              << "bits " << bits << " n " << c.n << " w " << c.window << " ch " << ch << " i " << i;
      }
    }
  }
}

TEST(BlurProfileTest, WindowZeroConstantAndFirstSample) {
  ProfileBlock p(100, 8);
  for (int32_t i = 0; i < 90; ++i) p.Set(0, i, i), p.Set(1, i, 77), p.Set(2, i, 0);
  const auto before = p.block;
  BlurProfile(p.ctx, 0, 50.0f);
  EXPECT_EQ(p.block, before);

  BlurProfile(p.ctx, 6, 5.0f);  // len 44
  EXPECT_EQ(p.At(0, 0), (0 + 1 + 2 + 3 + 4 + 5) / 6);  // only samples 0..w - 1
  for (int32_t i = 0; i < 90; ++i) ASSERT_EQ(p.At(1, i), 77) << i;
  // Samples 44 to 48 enter this mean although the blur does not write them; 42.5 truncates to 42.
  EXPECT_EQ(p.At(0, 43), (37 + 48) / 2);  // mean of 37..48
  EXPECT_EQ(p.At(0, 44), 44);             // beyond len: untouched
}

}  // namespace
