// The Brio edition's handlers, linked in and driven by the host simulator:
// global setup, the parameter set as the host records it, and the render
// command's preset, error and unmultiply paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BrioParams.h"
#include "custom/BrioPresets.h"
#include "custom/CustomFlareTexts.h"
#include "engine/DeclaredRanges.h"
#include "engine/EntryPoint.h"
#include "engine/FlareDefaults.h"
#include "engine/ParamRoles.h"
#include "host/sim/HostSim.h"

namespace {

// 1.0 in 16.16 fixed point, so 100 * kOne is the stored form of 100.
constexpr HostFixed kOne = 0x10000;
using namespace brio;

// Reads a field of the sequence block in its stored, big-endian order. Each byte is widened to 32
// unsigned bits before its shift, and at() throws on a short block instead of reading past its
// end.
uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b.at(at)} << 24 | uint32_t{b.at(at + 1)} << 16 | uint32_t{b.at(at + 2)} << 8 |
         b.at(at + 3);
}

class BrioFrontEnd : public ::testing::Test {
 protected:
  // Only the entry point and a 48 x 32 input are set here. Each test sends the set-up commands
  // itself, so that some can stop before the sequence data exists.
  void SetUp() override {
    sim.UseEntryPoint(EntryPointFunc, DllMain);
    sim.SetInput(MakeBackground(48, 32, false));
  }
  // Runs the whole set-up. The count of 13 is the input layer at index 0 plus twelve added
  // parameters. A failed ASSERT here leaves only this helper, not the test that called it.
  void Ready() {
    ASSERT_EQ(sim.Setup(), kHostErrNone);
    ASSERT_EQ(sim.ParamCount(), 13);
  }
  // Takes whole rows, with any bytes past the last pixel, so comparing with SourcePixels also
  // needs both worlds to have the same row size.
  std::vector<uint8_t> Pixels() {
    const SimWorld& out = sim.Output();
    return std::vector<uint8_t>(out.Data(), out.Data() + out.RowBytes() * out.Height());
  }
  std::vector<uint8_t> SourcePixels() {
    const SimWorld& in = sim.Input();
    return std::vector<uint8_t>(in.Data(), in.Data() + in.RowBytes() * in.Height());
  }
  HostSim sim;
};

TEST_F(BrioFrontEnd, GlobalSetupFillsTheRolesAndTheName) {
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  const auto want = brio::ExpectedRoleTable();
  // Fatal, because the loop indexes `want` up to kParamRoleSlots.
  ASSERT_EQ(want.size(), size_t{kParamRoleSlots});
  for (int i = 0; i < kParamRoleSlots; ++i) EXPECT_EQ(ParamRoleTable[i], want[i]) << "slot " << i;
  EXPECT_STREQ(sim.Out().name, "Orvane Halocraft Brio");
  EXPECT_STREQ(EffectNameBuffer, "Orvane Halocraft Brio");
}

TEST_F(BrioFrontEnd, ParamsSetupAddsTheThirteenParameters) {
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  ASSERT_EQ(sim.ParamsSetup(), kHostErrNone);
  // The number the plug-in reports includes the input layer, so it equals the host's own count.
  EXPECT_EQ(sim.Out().numParams, 13);
  ASSERT_EQ(sim.ParamCount(), 13);

  struct Row {
    int32_t type;
    const char* name;
    int32_t flags;
  };
  const Row rows[] = {
      {kParamFixedSlider, kCustomNameBrightness, 0},
      {kParamFixedSlider, kCustomNameScale, 0},
      {kParamPoint, kCustomNameLightPosition, 0},
      {kParamColour, kCustomNameColour, 0},
      {kParamAngle, kCustomNameAngle, kParamFlagCollapsed},
      {kParamPopup, kBrioFlareTypeName, 0},
      {kParamLayer, kCustomNamePositionLayer, kParamFlagLayer},
      {kParamLayer, kCustomNameObscurationLayer, kParamFlagLayer},
      {kParamPopup, kCustomNameObscurationType, 0},
      {kParamSlider, kCustomNameSourceSize, kParamFlagCollapsed},
  };
  // Index 0 is the input layer, so parameter i is described by rows[i - 1]. The two common
  // checkboxes are checked at the end of the test.
  for (int i = 1; i <= 10; ++i) {
    const HostParam& d = sim.Def(i);
    const Row& r = rows[i - 1];
    EXPECT_EQ(d.type, r.type) << "parameter " << i;
    EXPECT_EQ(sim.Name(i), r.name) << "parameter " << i;
    EXPECT_EQ(d.flags, r.flags) << "parameter " << i;
    EXPECT_EQ(d.id, 0);
    EXPECT_EQ(d.uiFlags, 0);
    EXPECT_EQ(d.uiWidth, 0);
    EXPECT_EQ(d.uiHeight, 0);
  }
  const auto& brightness = sim.Def(kBrightness).u.fixedSlider;
  EXPECT_EQ(brightness.value, 100 * kOne);
  EXPECT_EQ(brightness.defaultValue, 100 * kOne);
  EXPECT_EQ(brightness.validMin, 0);
  // The valid range is wider than the slider's 0 to 200. It is the valid one that
  // ClampToDeclaredRange applies: a brightness of INT32_MAX is held to 300, not 200.
  EXPECT_EQ(brightness.validMax, 300 * kOne);
  EXPECT_EQ(brightness.sliderMin, 0);
  EXPECT_EQ(brightness.sliderMax, 200 * kOne);
  EXPECT_EQ(brightness.precision, 1);
  EXPECT_EQ(brightness.valueText[0], 0);
  EXPECT_EQ(brightness.valueDesc[0], 0);
  const auto& scale = sim.Def(kScale).u.fixedSlider;
  EXPECT_EQ(scale.value, kOne);
  EXPECT_EQ(scale.defaultValue, kOne);
  EXPECT_EQ(scale.validMin, 0);
  EXPECT_EQ(scale.validMax, 5 * kOne);
  EXPECT_EQ(scale.sliderMin, 0);
  EXPECT_EQ(scale.sliderMax, 5 * kOne);
  EXPECT_EQ(scale.precision, 2);
  EXPECT_EQ(scale.displayFlags, 0);
  const auto& point = sim.Def(kPoint).u.point;
  // Point defaults are percentages of the layer in 16.16, not pixels: 30 % of a 48 x 32 input is
  // the point (14.4, 9.6).
  EXPECT_EQ(point.xValue, 30 * kOne);
  EXPECT_EQ(point.yValue, 30 * kOne);
  EXPECT_EQ(point.xDefault, 30 * kOne);
  EXPECT_EQ(point.yDefault, 30 * kOne);
  EXPECT_EQ(point.restrictBounds, 0);
  const auto& colour = sim.Def(kColour).u.colour.defaultValue;
  EXPECT_EQ((std::vector<int>{colour.alpha, colour.red, colour.green, colour.blue}),
            (std::vector<int>{50, 255, 255, 255}));
  const auto& colourValue = sim.Def(kColour).u.colour.value;
  EXPECT_EQ((std::vector<int>{colourValue.alpha, colourValue.red, colourValue.green,
                              colourValue.blue}),
            (std::vector<int>{50, 255, 255, 255}));
  EXPECT_EQ(sim.Def(kAngle).u.angle.value, 0);
  EXPECT_EQ(sim.Def(kAngle).u.angle.defaultValue, 0);
  const auto& flareType = sim.Def(kFlareType).u.popup;
  // The value field stays 0, which is not one of the 66 choices. A new instance starts from
  // defaultValue, here choice 1.
  EXPECT_EQ(flareType.value, 0);
  EXPECT_EQ(flareType.numChoices, 66);
  EXPECT_EQ(flareType.defaultValue, 1);
  EXPECT_EQ(sim.Choices(kFlareType), kBrioPresetList);
  EXPECT_EQ(sim.Def(kLocationLayer).u.layer.defaultLayer, 0);
  const auto& obscuration = sim.Def(kObscurationType).u.popup;
  EXPECT_EQ(obscuration.value, 0);
  EXPECT_EQ(obscuration.numChoices, 4);
  EXPECT_EQ(obscuration.defaultValue, 2);
  EXPECT_EQ(sim.Choices(kObscurationType), kCustomObscurationTypeList);
  const auto& size = sim.Def(kSourceSize).u.slider;
  EXPECT_EQ((std::vector<int>{size.value, size.defaultValue, size.validMin, size.validMax,
                              size.sliderMin, size.sliderMax}),
            (std::vector<int>{2, 2, 1, 100, 1, 100}));
  // The record is cleared after the obscuration popup: no stale bytes in the texts.
  EXPECT_EQ(size.valueText[0], 0);
  EXPECT_EQ(size.valueDesc[0], 0);
  EXPECT_EQ(sim.Def(kObscurationLayer).u.layer.defaultLayer, 0);
  // The common checkboxes close the set; unmultiply starts on.
  EXPECT_EQ(sim.Def(kUnmultiply).type, kParamCheckbox);
  EXPECT_EQ(sim.Def(kUnmultiply).id, kParamIdUnmultiply);
  EXPECT_EQ(sim.Def(kUnmultiply).u.checkbox.defaultValue, 1);
  EXPECT_EQ(sim.Def(kUseGpu).id, kParamIdUseGpu);
}

TEST_F(BrioFrontEnd, AHostRefusingTheThirdParameterGetsItsCodeBack) {
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  // 77 is a marker: finding it unchanged afterwards shows that a failed params setup doesn't write
  // the count.
  sim.Out().numParams = 77;
  // The third add-parameter call is answered with code 33, which the command has to return as it
  // is.
  sim.failAddParam = SimFailure{3, 33};
  EXPECT_EQ(sim.ParamsSetup(), 33);
  EXPECT_EQ(sim.ParamCount(), 3);  // the input layer and two
  EXPECT_EQ(sim.Out().numParams, 77);
}

// A refusal anywhere, the common checkboxes included, ends the set there.
TEST_F(BrioFrontEnd, AnyRefusedParameterEndsTheSetWithTheHostsCode) {
  // 1 is the first parameter, 6 the flare type popup, 10 the last of the edition's own, and 11 and
  // 12 are the common checkboxes. Refusing number n leaves the input layer and n - 1 others, so
  // the count equals n: refusing 6 leaves 6 and returns 46.
  for (int32_t refused : {1, 6, 10, 11, 12}) {
    // A new host for each pass, so that parameters accepted in one don't count in the next.
    HostSim host;
    host.UseEntryPoint(EntryPointFunc, DllMain);
    ASSERT_EQ(host.GlobalSetup(), kHostErrNone);
    host.Out().numParams = 77;
    host.failAddParam = SimFailure{refused, 40 + refused};
    EXPECT_EQ(host.ParamsSetup(), 40 + refused) << "refused " << refused;
    EXPECT_EQ(host.ParamCount(), refused) << "refused " << refused;
    EXPECT_EQ(host.Out().numParams, 77) << "refused " << refused;
  }
}

TEST_F(BrioFrontEnd, ARenderStoresTheChosenPresetInStoredOrder) {
  Ready();
  sim.SetValue(kFlareType, 39);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  const std::vector<uint8_t> seq = sim.SequenceBytes();
  ASSERT_EQ(seq.size(), kFlareBlockSize);
  // After a render the block is back in stored order: the version in the first four bytes, then
  // the number of elements, which is 7 for preset 39.
  EXPECT_EQ(BigEndian32(seq, 0), static_cast<uint32_t>(kFlareBlockVersion));
  EXPECT_EQ(BigEndian32(seq, 4), 7u);
  const Preset preset = BrioPreset(39);
  for (size_t i = 0; i < preset.size(); ++i) {
    // The elements follow the 8 bytes of version and count, each sizeof(FlareElement) long.
    const size_t element = 8 + i * sizeof(FlareElement);
    // The type is checked as two bytes, high byte first. Left in little-endian order, a nonzero
    // type would have its value in the first byte and fail here.
    EXPECT_EQ(seq[element + offsetof(FlareElement, type)], 0);
    EXPECT_EQ(seq[element + offsetof(FlareElement, type) + 1], preset[i].type) << i;
    // The stored name's first byte has to be one more than the first byte of the type's entry in
    // ElementTypeNames: 5 there means 6 here.
    const uint8_t n = ElementTypeNames[preset[i].type][0];
    EXPECT_EQ(seq[element + offsetof(FlareElement, name)], n + 1) << i;
  }
  // front() needs a problem to exist. gtest evaluates the streamed message only when the check
  // fails, and then the list isn't empty.
  EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
}

TEST_F(BrioFrontEnd, TheLowSixteenBitsOfThePopupChooseThePreset) {
  Ready();
  // 0x10004 has 4 in its low half, so this has to store preset 4, which has six elements.
  sim.SetValue(kFlareType, 0x10004);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(BigEndian32(sim.SequenceBytes(), 4), 6u);
}

TEST_F(BrioFrontEnd, AChoiceOutsideTheLibraryRendersTheSource) {
  Ready();
  sim.SetValue(kUnmultiply, 0);
  std::vector<uint8_t> unmultiplied;
  // The choices run from 1 to 66, so 0 and 67 lie just outside them. -1 and 32767 are the far ends
  // when the low 16 bits are read as a signed number.
  for (int32_t raw : {0, 67, -1, 32767}) {
    sim.SetValue(kFlareType, raw);
    sim.SetValue(kUnmultiply, 0);
    ASSERT_EQ(sim.Render(), kHostErrNone) << raw;
    EXPECT_EQ(BigEndian32(sim.SequenceBytes(), 4), 0u) << raw;
    EXPECT_EQ(Pixels(), SourcePixels()) << raw;
    // With the checkbox on, the copied source is unmultiplied alone.
    sim.SetValue(kUnmultiply, 1);
    ASSERT_EQ(sim.Render(), kHostErrNone) << raw;
    // The first pass keeps its picture as the reference for the others. The EXPECT_NE below shows
    // that the unmultiply really changes this source, so the equality after it means something.
    if (unmultiplied.empty()) unmultiplied = Pixels();
    EXPECT_NE(unmultiplied, SourcePixels());
    EXPECT_EQ(Pixels(), unmultiplied) << raw;
  }
}

TEST_F(BrioFrontEnd, ASixteenBitOutputIsUnmultipliedAtSixteenBits) {
  // Pixels whose brightest channel is full scale come through unchanged.
  SimWorld source(8, 6, true);
  source.Fill(32768, 32768, 32768, 0);
  sim.SetInput(source);
  // The output depth is set apart from the input's, and both must be 16-bit here for the two byte
  // vectors to be comparable.
  sim.SetOutputDeep(true);
  Ready();
  // Choice 0 draws no flare, so the output is the copied source and only the unmultiply could
  // alter it.
  sim.SetValue(kFlareType, 0);
  sim.SetValue(kUnmultiply, 1);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(Pixels(), SourcePixels());
}

TEST_F(BrioFrontEnd, ARenderWithoutSequenceDataReportsItAndDrawsNothing) {
  // The two commands are sent one by one instead of through Ready(), whose full set-up also
  // creates the sequence data this test needs to be absent.
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  ASSERT_EQ(sim.ParamsSetup(), kHostErrNone);
  sim.SetValue(kFlareType, 4);
  sim.ClearLogs();
  EXPECT_EQ(sim.Render(), kHostErrInternal);
  EXPECT_FALSE(sim.ReturnMessage().empty());
  EXPECT_TRUE(sim.copies.empty());
  // The error path has to give back the locks it took on the global data as well.
  EXPECT_EQ(sim.LockCount(sim.In().globalData), 0);
  EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
}

// The unmultiply comes last: the same callbacks as without it, then one lock
// and unlock of the global data after the frame is finished.
TEST_F(BrioFrontEnd, TheUnmultiplyRunsAfterTheFrameIsFinished) {
  Ready();
  sim.SetValue(kFlareType, 4);
  // Renders once with the checkbox as given and returns that render's callback names. The log is
  // returned by value because the next call clears it.
  auto callbacksOfOneRender = [&](int32_t unmultiply) {
    sim.SetValue(kUnmultiply, unmultiply);
    sim.ClearLogs();
    EXPECT_EQ(sim.Render(), kHostErrNone);
    return sim.log;
  };
  std::vector<std::string> want = callbacksOfOneRender(0);
  want.push_back("lock_handle");
  want.push_back("unlock_handle");
  EXPECT_EQ(callbacksOfOneRender(1), want);
}

TEST_F(BrioFrontEnd, TheUnmultiplyTakesOneLockOfItsOwn) {
  Ready();
  sim.SetValue(kFlareType, 4);
  auto locksOfOneRender = [&](int32_t unmultiply) {
    sim.SetValue(kUnmultiply, unmultiply);
    // The counters run on from render to render, so one render's locks are the difference from a
    // copy taken just before it.
    const SimStats before = sim.stats;
    EXPECT_EQ(sim.Render(), kHostErrNone);
    EXPECT_EQ(sim.stats.locks - before.locks, sim.stats.unlocks - before.unlocks);
    return sim.stats.locks - before.locks;
  };
  const int32_t off = locksOfOneRender(0);
  EXPECT_EQ(locksOfOneRender(1), off + 1);
  EXPECT_EQ(sim.LockCount(sim.In().globalData), 0);
}

TEST_F(BrioFrontEnd, ACancelledRenderReturnsTheCodeWithoutUnmultiplying) {
  Ready();
  sim.SetValue(kFlareType, 4);
  sim.SetValue(kUnmultiply, 0);
  // A complete render without the unmultiply gives the number of locks to expect. The cancelled
  // one has the checkbox on, so a single lock more would mean that the unmultiply had started.
  SimStats before = sim.stats;
  ASSERT_EQ(sim.Render(), kHostErrNone);
  const int32_t locksWithout = sim.stats.locks - before.locks;

  sim.SetValue(kUnmultiply, 1);
  sim.ScriptProgress(1, kHostErrCancelled);
  before = sim.stats;
  EXPECT_EQ(sim.Render(), kHostErrCancelled);
  EXPECT_EQ(sim.stats.locks - before.locks, locksWithout);
  EXPECT_EQ(sim.stats.unlocks - before.unlocks, locksWithout);
  // FinishRender ran: the block is back in stored order.
  EXPECT_EQ(BigEndian32(sim.SequenceBytes(), 0), static_cast<uint32_t>(kFlareBlockVersion));
}

// The largest block the engine asks for while a render runs: the profile
// block grows with the frame width times the scale, so it shows the work a
// value makes the profiles do.
struct LargestBlock {
  // The hooks are plain function pointers and can't carry state, so the maximum and the engine's
  // own allocators are static members. Both pointers must be filled before the hooks go into the
  // engine, since Plain and Zeroed call through them.
  static inline uint32_t largest = 0;
  static inline AllocHook plain = nullptr, zeroed = nullptr;
  static void* Plain(uint32_t size) {
    largest = std::max(largest, size);
    return plain(size);
  }
  static void* Zeroed(uint32_t size) {
    largest = std::max(largest, size);
    return zeroed(size);
  }
};

// Whatever 32-bit value a damaged project or a careless host gives a
// parameter, the render does no more work than at the ends of the declared
// ranges: the profile block stays within what scale 5 (the largest valid) needs
// at this width, and the same profiles are built.
TEST_F(BrioFrontEnd, ValuesOutsideTheDeclaredRangesCostNoMoreThanTheirEnds) {
  Ready();
  FlareEngine& engine = Engine();
  LargestBlock::plain = engine.alloc;
  LargestBlock::zeroed = engine.zeroAlloc;
  engine.alloc = LargestBlock::Plain;
  engine.zeroAlloc = LargestBlock::Zeroed;
  // 48 is the frame width that SetUp chose and 5 the largest valid scale, which gives 115200
  // bytes. Another input width needs another bound.
  const uint32_t bound = 8 * 48 * 5 * 60;  // the profile block at scale 5
  sim.SetValue(kScale, 5 * kOne);
  sim.SetValue(kBrightness, 300 * kOne);
  LargestBlock::largest = 0;
  // profileBuilds keeps counting, so each render is measured by a difference. This first one, with
  // scale and brightness at their upper ends, sets the number the others may not exceed.
  int64_t builds = engine.profileBuilds;
  ASSERT_EQ(sim.Render(), kHostErrNone);
  const int64_t buildsAtTheEnds = engine.profileBuilds - builds;
  EXPECT_LE(LargestBlock::largest, bound);
  // Both go back to their defaults, so that the loop changes one parameter at a time.
  sim.SetValue(kScale, kOne);
  sim.SetValue(kBrightness, 100 * kOne);

  for (int32_t index = 1; index < sim.ParamCount(); ++index) {
    const int32_t type = sim.Def(index).type;
    if (type == kParamLayer || index == kFlareType) continue;  // the preset stays the default
    const SimValue saved = sim.ValueAt(index, 0);
    for (const int32_t v : {INT32_MAX, INT32_MIN}) {
      SCOPED_TRACE(std::to_string(index) + " = " + std::to_string(v));
      // The parameter's kind decides which part of the value is used, so all are filled: the
      // number, the second coordinate and, through memcpy, the four colour bytes. INT32_MAX gives
      // the colour bytes FF FF FF 7F in little-endian order.
      SimValue value{v, v, {}};
      std::memcpy(&value.colour, &v, sizeof value.colour);
      sim.SetValue(index, value);
      LargestBlock::largest = 0;
      builds = engine.profileBuilds;
      ASSERT_EQ(sim.Render(), kHostErrNone);
      EXPECT_LE(LargestBlock::largest, bound);
      EXPECT_LE(engine.profileBuilds - builds, buildsAtTheEnds);
    }
    // Without this the next parameter would be tested together with an extreme value of this one.
    sim.SetValue(index, saved);
  }
  // The engine isn't part of the fixture, so hooks left in place would still be there for later
  // tests.
  engine.alloc = LargestBlock::plain;
  engine.zeroAlloc = LargestBlock::zeroed;
}

// The ranges come from the parameters as the params setup declared them.
TEST_F(BrioFrontEnd, SlidersAreHeldToTheRangesTheParamsSetupDeclared) {
  // The set-up has to run first, because it declares the ranges the clamp looks up by parameter
  // index.
  Ready();
  struct Case {
    int32_t index, type, value, held;
  };
  // For the plain slider the cut to a signed 16-bit number comes before the range: 0x10005 becomes
  // 5, INT32_MAX becomes -1 and is raised to 1, and 1000 survives the cut and is lowered to 100.
  // Fixed sliders are compared at full width, so 32767 * kOne is held to 5 * kOne.
  const Case cases[] = {
      {1, kParamFixedSlider, INT32_MAX, 300 * kOne},  // brightness 0..300
      {1, kParamFixedSlider, -1, 0},
      {1, kParamFixedSlider, 250 * kOne, 250 * kOne},
      {2, kParamFixedSlider, 32767 * kOne, 5 * kOne},  // scale 0..5
      {2, kParamFixedSlider, INT32_MIN, 0},
      {10, kParamSlider, 0x10005, 5},  // source size 1..100: the low 16 bits, then the range
      {10, kParamSlider, INT32_MAX, 1},
      {10, kParamSlider, 1000, 100},
      {5, kParamAngle, INT32_MIN, INT32_MIN},  // angles declare no range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " = " + std::to_string(c.value));
    HostParam p{};
    p.type = c.type;
    p.u.slider.value = c.value;  // the value is the first field of every kind
    ClampToDeclaredRange(c.index, &p);
    EXPECT_EQ(p.u.slider.value, c.held);
  }
}

TEST_F(BrioFrontEnd, NoMemoryForTheFrameLeavesTheBlockStored) {
  Ready();
  sim.SetValue(kFlareType, 4);
  const AllocHook saved = Engine().alloc;
  // Every allocation through this hook now fails, whatever its size. The saved hook goes back
  // straight after the render, before any check.
  Engine().alloc = [](uint32_t) -> void* { return nullptr; };
  const HostErr err = sim.Render();
  Engine().alloc = saved;
  EXPECT_EQ(err, kHostErrOutOfMemory);
  const std::vector<uint8_t> seq = sim.SequenceBytes();
  // The version reads correctly only in stored order, so the failed render must have turned the
  // block back before returning.
  EXPECT_EQ(BigEndian32(seq, 0), static_cast<uint32_t>(kFlareBlockVersion));
  EXPECT_EQ(sim.LockCount(sim.In().globalData), 0);
}

// A host whose lock of the global data yields no block for the unmultiply:
// the second lock of the render (the first is the frame set-up's).
const HostUtilCallbacks* realUtils = nullptr;
// These are globals because lockHandle is a plain function pointer and can't capture anything.
// EntryWithFailingLock sets them afresh for every command.
int globalLocks = 0;
HostHandle globalHandle = nullptr;
void* LockFailingSecond(HostHandle h) {
  // The real lock is taken even when the caller is then given null. The host's count therefore
  // returns to 0 only if the caller unlocks after a null too, which the test below checks.
  void* block = realUtils->lockHandle(h);
  // The handle is compared first, so locks of other handles don't advance the count.
  if (h == globalHandle && ++globalLocks == 2) return nullptr;
  return block;
}
HostErr EntryWithFailingLock(int32_t command, HostInData* in, HostOutData* out,
                             HostParam* params[], HostWorld* output, void* extra) {
  // A copy of the callback table with one entry replaced; the host's own table isn't touched. The
  // copy lives on this stack frame, so in->utils must point back to the real table before the
  // function returns.
  HostUtilCallbacks utils = *in->utils;
  realUtils = in->utils;
  utils.lockHandle = LockFailingSecond;
  in->utils = &utils;
  globalLocks = 0;
  globalHandle = in->globalData;
  const HostErr err = EntryPointFunc(command, in, out, params, output, extra);
  in->utils = realUtils;
  return err;
}

TEST_F(BrioFrontEnd, AnUnmultiplyWithoutItsTableGives512) {
  Ready();
  // Swapped in after Ready(), so the set-up commands run with working locks and the render alone
  // meets the failing one.
  sim.UseEntryPoint(EntryWithFailingLock);
  sim.SetValue(kFlareType, 46);
  sim.SetValue(kUnmultiply, 1);
  EXPECT_EQ(sim.Render(), kHostErrInternal);
  EXPECT_EQ(sim.LockCount(sim.In().globalData), 0);
  EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
}

}  // namespace
