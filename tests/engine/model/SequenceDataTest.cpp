// The flare block as sequence data: creation, the repairs of other sizes, and
// the conversion of the 12808-byte layout at the first render.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ElementBuilder.h"
#include "FakeBridge.h"
#include "SpineTestSupport.h"
#include "TestFrontEnd.h"
#include "engine/EntryPoint.h"
#include "engine/FlareDefaults.h"
#include "engine/SequenceData.h"
#include "host/sim/HostSim.h"

namespace {

void PutStored32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}

// A 12088-byte block: 84 header bytes, then a count and elements as today.
std::vector<uint8_t> Block12088(int32_t count) {
  std::vector<uint8_t> b(12088);
  for (size_t i = 0; i < 84; ++i) b[i] = uint8_t(0xA0 + i);
  PutStored32(&b[84], static_cast<uint32_t>(count));
  for (size_t i = 88; i < b.size(); ++i) b[i] = uint8_t(i * 7);
  return b;
}

// A 12808-byte block of 128-byte elements whose switches are i32.
std::vector<uint8_t> Block12808(int32_t version, int32_t count) {
  std::vector<uint8_t> b(12808, 0);
  PutStored32(&b[0], static_cast<uint32_t>(version));
  PutStored32(&b[4], static_cast<uint32_t>(count));
  for (int i = 0; i < 100; ++i) {
    uint8_t* e = &b[8 + 128 * i];
    for (int k = 0; k < 42; ++k) e[k] = uint8_t(i + 3 * k);
    e[42] = e[43] = 0xEE;  // padding, dropped
    PutStored32(e + 44, i == 0 ? 5 : 0);              // anamorphic
    PutStored32(e + 48, i == 0 ? 0 : 0x01000000);     // option
    PutStored32(e + 52, 1);                           // enabled
    for (int k = 0; k < 8; ++k) e[56 + k] = uint8_t(0x40 + k + i);
    for (int k = 0; k < 64; ++k) e[64 + k] = uint8_t(0x80 + k);
  }
  return b;
}

// The bytes sequence setup writes for the default flare: the header, and in
// each element its fields and name up to the name's 0 byte. The rest of each
// name field, the padding and the unused slots keep the host's bytes.
bool SameDefaultFlareBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() < 368 || b.size() < 368) return false;
  if (!std::equal(a.begin(), a.begin() + 8, b.begin())) return false;
  const size_t nameLengths[3] = {8, 10, 10};
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = 8 + 120 * i, written = 53 + 1 + nameLengths[i] + 1;
    if (!std::equal(a.begin() + at, a.begin() + at + written, b.begin() + at)) return false;
  }
  return true;
}

class SequenceDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSpineState();
    sim.UseEntryPoint(EntryPointFunc, DllMain, "/nonexistent/HCSpineTest.so");
    ASSERT_EQ(sim.GlobalSetup(), 0);
  }
  // The frame set-up's sequence-data step, run inside a render command.
  HostErr RenderPrepare() {
    FrontEnd().renderAction = [](HostInData* in, HostOutData* out) { return PrepareSequenceData(in, out); };
    return sim.Render();
  }
  void ExpectClean() {
    EXPECT_TRUE(sim.problems.empty()) << (sim.problems.empty() ? "" : sim.problems[0]);
    if (sim.In().sequenceData) {
      EXPECT_EQ(sim.LockCount(sim.In().sequenceData), 0);
    }
  }
  HostSim sim;
};

TEST_F(SequenceDataTest, NewInstanceHoldsTheStoredDefaultFlare) {
  ASSERT_EQ(sim.SequenceSetup(), 0);
  const std::vector<uint8_t> bytes = sim.SequenceBytes();
  ASSERT_EQ(bytes.size(), 12008u);
  EXPECT_EQ(bytes, StoredFlareBlock(kFlareBlockVersion, DefaultFlareElements()));
  EXPECT_EQ(sim.Out().flatSeqDataSize, 12008);
  ExpectClean();

  // Name tails, padding and the slots beyond the element count are not written.
  HostSim host;
  host.UseEntryPoint(EntryPointFunc, DllMain, "/nonexistent/HCSpineTest.so");
  host.SetHandleFill(0xAB);
  ASSERT_EQ(host.Setup(), 0);
  const std::vector<uint8_t> filled = host.SequenceBytes();
  EXPECT_TRUE(SameDefaultFlareBytes(filled, bytes));
  EXPECT_EQ(filled[8 + 117], 0xAB);
  EXPECT_TRUE(std::all_of(filled.begin() + 368, filled.end(), [](uint8_t b) { return b == 0xAB; }));
}

TEST_F(SequenceDataTest, SingleElementInstanceHoldsItsOneElement) {
  Engine().singleElementMode = 1;
  Engine().singleElementType = kEllipse;
  ASSERT_EQ(sim.SequenceSetup(), 0);
  const std::vector<uint8_t> bytes = sim.SequenceBytes();
  const uint8_t header[8] = {0, 1, 0, 5, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(bytes.data(), header, 8), 0);
  const FlareElement expected = MakeElement(kEllipse);
  const uint8_t* e = bytes.data() + 8;
  EXPECT_EQ(StoredInt16(e + 28), kEllipse);
  EXPECT_EQ(StoredFloat(e + 8), -90.0f);
  EXPECT_EQ(StoredFloat(e + 16), -0.75f);
  EXPECT_EQ(StoredInt16(e + 36), 250);
  EXPECT_EQ(std::memcmp(e + 42, reinterpret_cast<const uint8_t*>(&expected) + 42, 11), 0);
  EXPECT_EQ(e[53], 8);  // "Ellipse" stored as n + 1
}

TEST_F(SequenceDataTest, ExistingCurrentBlockOnlyGetsTheVersion) {
  std::vector<uint8_t> block(12008);
  for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 13);
  sim.LoadSequence(block);
  ASSERT_EQ(sim.SequenceSetup(), 0);
  std::vector<uint8_t> expected = block;
  PutStored32(expected.data(), 0x10005);
  EXPECT_EQ(sim.SequenceBytes(), expected);
  EXPECT_EQ(sim.Out().flatSeqDataSize, 12008);
  ExpectClean();
}

TEST_F(SequenceDataTest, OlderBlockWithHeaderKeepsItsElements) {
  // Through sequence setup, and through re-setup as a project load sends it.
  for (int32_t command : {kCmdSequenceSetup, kCmdSequenceResetup}) {
    SCOPED_TRACE(command);
    const std::vector<uint8_t> old = Block12088(2);
    sim.LoadSequence(old);
    ASSERT_EQ(sim.Run(command), 0);
    const std::vector<uint8_t> bytes = sim.SequenceBytes();
    ASSERT_EQ(bytes.size(), 12008u);
    EXPECT_EQ(StoredInt32(bytes.data()), 0x10005);
    EXPECT_TRUE(std::equal(bytes.begin() + 4, bytes.end(), old.begin() + 84));
    EXPECT_EQ(sim.Out().flatSeqDataSize, 12008);
    ExpectClean();
  }
}

TEST_F(SequenceDataTest, BlocksOfOtherSizesBecomeCurrentBlocks) {
  ASSERT_EQ(sim.SequenceSetup(), 0);
  const std::vector<uint8_t> fresh = sim.SequenceBytes();
  for (int32_t command : {kCmdSequenceSetup, kCmdSequenceResetup}) {
    SCOPED_TRACE(command);
    // Smaller: nothing worth keeping, a reset flare.
    sim.LoadSequence(std::vector<uint8_t>(100, 0x77));
    ASSERT_EQ(sim.Run(command), 0);
    std::vector<uint8_t> bytes = sim.SequenceBytes();
    ASSERT_EQ(bytes.size(), 12008u);
    EXPECT_TRUE(SameDefaultFlareBytes(bytes, fresh));
    // Larger: cut to size behind the current version.
    std::vector<uint8_t> large(12500);
    for (size_t i = 0; i < large.size(); ++i) large[i] = uint8_t(i);
    sim.LoadSequence(large);
    ASSERT_EQ(sim.Run(command), 0);
    bytes = sim.SequenceBytes();
    ASSERT_EQ(bytes.size(), 12008u);
    EXPECT_EQ(StoredInt32(bytes.data()), 0x10005);
    EXPECT_TRUE(std::equal(bytes.begin() + 4, bytes.end(), large.begin() + 4));
    ExpectClean();
  }
}

TEST_F(SequenceDataTest, OldLayoutIsLeftForTheFirstRender) {
  const std::vector<uint8_t> old = Block12808(0x10004, 2);
  for (int32_t command : {kCmdSequenceSetup, kCmdSequenceResetup}) {
    sim.LoadSequence(old);
    sim.Out().flatSeqDataSize = 0;
    ASSERT_EQ(sim.Run(command), 0);
    EXPECT_EQ(sim.SequenceBytes(), old);
  }
}

TEST_F(SequenceDataTest, FailedHandlesReturnOutOfMemoryAndKeepTheBlock) {
  sim.failNewHandle.atCall = 1;
  EXPECT_EQ(sim.SequenceSetup(), 4);
  EXPECT_EQ(sim.In().sequenceData, nullptr);

  const std::vector<uint8_t> old = Block12088(2);
  sim.LoadSequence(old);
  sim.failResize.atCall = 1;
  EXPECT_EQ(sim.SequenceSetup(), 4);
  EXPECT_EQ(sim.SequenceBytes(), old);
  ExpectClean();
}

TEST_F(SequenceDataTest, FirstRenderConvertsTheOldLayout) {
  const std::vector<uint8_t> old = Block12808(0x10004, 2);
  sim.LoadSequence(old);
  ASSERT_EQ(RenderPrepare(), 0);
  const std::vector<uint8_t> bytes = sim.SequenceBytes();
  ASSERT_EQ(bytes.size(), 12008u);
  EXPECT_EQ(StoredInt32(bytes.data()), 0x10004);  // the version keeps its old value
  EXPECT_EQ(StoredInt32(bytes.data() + 4), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const uint8_t* from = old.data() + 8 + 128 * i;
    const uint8_t* to = bytes.data() + 8 + 120 * i;
    EXPECT_EQ(std::memcmp(to, from, 42), 0);
    EXPECT_EQ(to[42], i == 0 ? 1 : 0);  // anamorphic 5 and 0
    EXPECT_EQ(to[43], i == 0 ? 0 : 1);  // option
    EXPECT_EQ(to[44], 1);
    EXPECT_EQ(std::memcmp(to + 45, from + 56, 8), 0);
    EXPECT_EQ(std::memcmp(to + 53, from + 64, 64), 0);
  }
  EXPECT_TRUE(std::all_of(bytes.begin() + 248, bytes.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(sim.Out().flatSeqDataSize, 12008);
  EXPECT_EQ(sim.LiveHandles(), 2);  // global and sequence data: the old block is gone
  EXPECT_EQ(Engine().flareBlock, static_cast<FlareBlock*>(*sim.In().sequenceData));

  // Later renders leave it alone.
  ASSERT_EQ(RenderPrepare(), 0);
  EXPECT_EQ(sim.SequenceBytes(), bytes);
  ExpectClean();
}

TEST_F(SequenceDataTest, ConversionWithoutMemoryKeepsTheOldBlock) {
  const std::vector<uint8_t> old = Block12808(0x10004, 2);
  sim.LoadSequence(old);
  sim.failNewHandle.atCall = 1;
  EXPECT_EQ(RenderPrepare(), 4);
  EXPECT_EQ(sim.SequenceBytes(), old);
  EXPECT_EQ(sim.LiveHandles(), 2);
  ExpectClean();
}

struct DamagedBlock {
  const char* name;
  std::vector<uint8_t> bytes;
  int32_t storedCount;  // of the converted block
  int converted;        // elements carried over
};

TEST_F(SequenceDataTest, DamagedBlocksAtRenderGiveCurrentBlocks) {
  const DamagedBlock cases[] = {
      {"old layout, count 0x7FFF", Block12808(0x10004, 0x7FFF), 0x7FFF, 100},
      {"old layout, count -1", Block12808(0x10004, -1), -1, 0},
      {"old layout, count in the high half", Block12808(0x10004, 0x00030000), 0x00030000, 0},
  };
  for (const DamagedBlock& c : cases) {
    SCOPED_TRACE(c.name);
    sim.LoadSequence(c.bytes);
    ASSERT_EQ(RenderPrepare(), 0);
    const std::vector<uint8_t> bytes = sim.SequenceBytes();
    ASSERT_EQ(bytes.size(), 12008u);
    EXPECT_EQ(StoredInt32(bytes.data() + 4), c.storedCount);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(bytes[8 + 120 * i + 44], i < c.converted ? 1 : 0) << i;
    ExpectClean();
  }

  // A block of the old size but the current version, and a block far too small,
  // are repaired like sequence setup repairs them.
  std::vector<uint8_t> current = Block12808(0x10005, 2);
  sim.LoadSequence(current);
  ASSERT_EQ(RenderPrepare(), 0);
  std::vector<uint8_t> bytes = sim.SequenceBytes();
  ASSERT_EQ(bytes.size(), 12008u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), current.begin()));

  sim.LoadSequence(std::vector<uint8_t>(100, 0xFF));
  ASSERT_EQ(RenderPrepare(), 0);
  bytes = sim.SequenceBytes();
  ASSERT_EQ(bytes.size(), 12008u);
  EXPECT_EQ(StoredInt32(bytes.data() + 4), 3);
  EXPECT_EQ(StoredInt16(bytes.data() + 8 + 28), kGlowBall);
  ExpectClean();
}

struct LockRefusedCase {
  const char* name;
  uint32_t size;  // of the block the out-data holds; 0: none
  HostErr (*run)(HostInData*, HostOutData*);
  HostErr expected;
  int live;  // handles left: none lost, none leaked
};

HostErr RunSequenceSetup(HostInData* in, HostOutData* out) { return SequenceSetup(in, out, nullptr, nullptr); }

// A handle that cannot be locked gives 4 and leaves the out-data's block in
// place; a handle made for the occasion is disposed again.
TEST(SequenceDataWithoutLocks, GivesOutOfMemoryAndKeepsTheBlock) {
  const LockRefusedCase cases[] = {
      {"new block", 0, RunSequenceSetup, 4, 0},
      {"current block", 12008, RunSequenceSetup, 4, 1},
      {"block with the old header", 12088, RunSequenceSetup, 4, 1},
      {"block of another size", 100, RunSequenceSetup, 4, 1},
      {"old layout at the render", 12808, PrepareSequenceData, 4, 1},
      {"old layout conversion", 12808, ConvertFlareBlock12808, 4, 1},
  };
  for (const LockRefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSpineState();
    LockRefusingHost host;
    const HostHandle block = c.size ? host.Handle(c.size) : nullptr;
    host.in.sequenceData = host.out.sequenceData = block;
    EXPECT_EQ(c.run(&host.in, &host.out), c.expected);
    EXPECT_EQ(host.out.sequenceData, block);
    EXPECT_EQ(host.in.sequenceData, block);
    EXPECT_EQ(host.live, c.live);
    EXPECT_EQ(host.out.flatSeqDataSize, 0);
  }
}

}  // namespace
