// The drawing's fast distances equal FastHypot: the 32-bit form wherever the
// 16-bit one is defined, and the four-lane run everywhere, the range limits
// and the lanes that must take the scalar way included.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "primitives/HypotRun.h"

namespace {

TEST(FastHypot32, MatchesFastHypotOnSixteenBits) {
  for (int a = -32767; a <= 32767; a += 3)
    for (int b = -32767; b <= 32767; b += 251)
      ASSERT_EQ(FastHypot32(a, b), FastHypot(int16_t(a), int16_t(b))) << a << "," << b;
}

TEST(HypotRun, MatchesFastHypot32) {
  std::mt19937 rng(11);
  std::vector<int32_t> a, b;
  const int32_t spans[] = {4, 3000, 1 << 21, (1 << 22) + 5, 1 << 30};
  for (int32_t span : spans)
    for (int k = 0; k < 4001; ++k) {
      a.push_back(int32_t(rng() % (2u * span + 1)) - span);
      b.push_back(int32_t(rng() % (2u * span + 1)) - span);
    }
  const int32_t edges[] = {0, 1, -1, (1 << 22) - 1, 1 << 22, -(1 << 22), INT32_MAX, INT32_MIN + 1, INT32_MIN};
  for (int32_t x : edges)
    for (int32_t y : edges) a.push_back(x), b.push_back(y);
  std::vector<int32_t> out(a.size());
  for (size_t offset : {size_t{0}, size_t{1}, size_t{3}}) {
    const int32_t n = int32_t(a.size() - offset);
    HypotRun(a.data() + offset, b.data() + offset, n, out.data());
    for (int32_t i = 0; i < n; ++i)
      ASSERT_EQ(out[i], FastHypot32(a[offset + i], b[offset + i])) << a[offset + i] << "," << b[offset + i];
  }
}

}  // namespace
