// The profile memo against builds run directly: in every tile each build
// meets, and leaves, the block exactly as in the first tile, whatever the
// memo keeps within its budget.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/ProfileMemo.h"

namespace {

constexpr size_t kLanes = 8, kLane = 10000;
constexpr int32_t kSubFrames = 3, kBuilds = 4, kTiles = 4;

// Build b of sub-frame k: reads the whole block (its result depends on every
// byte) and writes a prefix of some lanes whose length varies from build to
// build, shorter than earlier ones, reaching the last lane's end, or nothing.
float Build(std::vector<uint8_t>& block, int32_t k, int32_t b) {
  uint32_t hash = 2166136261u;
  for (uint8_t byte : block) hash = (hash ^ byte) * 16777619u;
  const size_t lengths[kBuilds] = {300, 9000, 0, kLane};
  const size_t length = lengths[(b + k) % kBuilds] / size_t(k + 1);
  for (size_t lane = size_t(b % 2); lane < kLanes; lane += 2 + size_t(k))
    for (size_t i = 0; i < length; ++i)
      block[lane * kLane + i] = uint8_t(hash >> (i % 24) ^ i ^ lane);
  return float(hash % 100003);
}

TEST(ProfileMemoTest, EveryTileMeetsTheBlockOfTheFirst) {
  std::vector<uint8_t> start(kLanes * kLane);
  for (size_t i = 0; i < start.size(); ++i) start[i] = uint8_t(i * 7 + i / 300);

  // The reference: the first tile's builds, run directly.
  std::vector<std::vector<uint8_t>> after;
  std::vector<float> results;
  std::vector<uint8_t> block = start;
  for (int32_t k = 0; k < kSubFrames; ++k)
    for (int32_t b = 0; b < kBuilds; ++b) {
      results.push_back(Build(block, k, b));
      after.push_back(block);
    }

  // builds: the builds run over all tiles; 0 for some kept and some not.
  const struct { const char* what; size_t budget; int64_t builds; } cases[] = {
      {"all kept", size_t{1} << 20, kSubFrames * kBuilds},
      {"some kept", 60000, 0},  // later builds run again in every tile
      {"none kept", 0, kTiles * kSubFrames * kBuilds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    block = start;
    ProfileMemo memo(block.data(), block.size(), kSubFrames, c.budget);
    const int64_t before = Engine().profileBuilds;
    for (int32_t tile = 0; tile < kTiles; ++tile) {
      memo.StartTile(tile == 0);
      size_t step = 0;
      for (int32_t k = 0; k < kSubFrames; ++k) {
        memo.StartPass(k);
        for (int32_t b = 0; b < kBuilds; ++b, ++step) {
          const float result = memo.Run([&] { return Build(block, k, b); });
          ASSERT_EQ(result, results[step]) << "tile " << tile << ", build " << step;
          ASSERT_TRUE(block == after[step]) << "tile " << tile << ", build " << step;
        }
      }
    }
    const int64_t builds = Engine().profileBuilds - before;
    if (c.builds > 0) {
      EXPECT_EQ(builds, c.builds);
    } else {
      EXPECT_GT(builds, kSubFrames * kBuilds);
      EXPECT_LT(builds, kTiles * kSubFrames * kBuilds);
    }
  }
}

}  // namespace
