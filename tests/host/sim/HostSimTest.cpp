// The simulator driving the fixture plug-in module: the command protocol,
// recorded definitions, values at render and check-out, layers, progress
// answers, failure injection and module loading.
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <string>

#include "host/sim/HostSim.h"
#include "fixture/FixtureSequence.h"

namespace {

std::string ModulePath(const char* name) {
  return std::string(HC_TEST_MODULE_DIR) + "/" + name + ".so";
}

FixtureSequence Sequence(const HostSim& sim) {
  FixtureSequence seq{};
  std::vector<uint8_t> bytes = sim.SequenceBytes();
  if (bytes.size() == sizeof seq) std::memcpy(&seq, bytes.data(), sizeof seq);
  return seq;
}

class FixtureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim.LoadModule(ModulePath("HCFixture"), &error)) << error;
    sim.SetInput(MakeBackground(200, 100, false));
  }
  void TearDown() override { EXPECT_TRUE(sim.problems.empty()) << sim.problems.front(); }
  HostSim sim;
};

TEST_F(FixtureTest, HandlesAreMirroredAndAdoptedAcrossTheCommands) {
  ASSERT_EQ(sim.GlobalSetup(), 0);
  HostHandle global = sim.In().globalData;
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(sim.Out().globalData, global);
  // A second global setup finds the handle in the out-data and keeps it.
  ASSERT_EQ(sim.GlobalSetup(), 0);
  EXPECT_EQ(sim.In().globalData, global);
  EXPECT_EQ(sim.LiveHandles(), 1);
  EXPECT_EQ(sim.LastGlobalSetupFlags(), 0x02080403);

  ASSERT_EQ(sim.ParamsSetup(), 0);
  ASSERT_EQ(sim.SequenceSetup(), 0);
  HostHandle seq = sim.In().sequenceData;
  ASSERT_NE(seq, nullptr);
  EXPECT_EQ(sim.Out().sequenceData, seq);
  EXPECT_EQ(sim.SequenceResetup(), 0);
  EXPECT_EQ(sim.In().sequenceData, seq);
  ASSERT_EQ(sim.Render(), 0);
  EXPECT_EQ(Sequence(sim).renders, 1);

  ASSERT_EQ(sim.SequenceSetdown(), 0);
  EXPECT_EQ(sim.In().sequenceData, nullptr);
  EXPECT_EQ(sim.Out().sequenceData, nullptr);
  // Global setdown clears only the in-data's handle; the host forgets the out-data's too.
  ASSERT_EQ(sim.GlobalSetdown(), 0);
  EXPECT_EQ(sim.In().globalData, nullptr);
  EXPECT_EQ(sim.Out().globalData, nullptr);
  EXPECT_EQ(sim.LiveHandles(), 0);
  EXPECT_EQ(sim.stats.checkouts, sim.stats.checkins);
}

TEST_F(FixtureTest, DefinitionsAreDeepCopies) {
  ASSERT_EQ(sim.Setup(), 0);
  ASSERT_EQ(sim.ParamCount(), kFixtureParamCount);
  EXPECT_EQ(sim.Out().numParams, kFixtureParamCount);
  EXPECT_EQ(sim.Def(0).type, kParamLayer);
  // The fixture overwrites its label and choice buffers after each add.
  EXPECT_EQ(sim.Label(kFxInvert), "Invert colours");
  EXPECT_STREQ(sim.Def(kFxInvert).u.checkbox.label, "Invert colours");
  EXPECT_EQ(sim.Choices(kFxMode), "Flat|Stripes|Checker");
  EXPECT_STREQ(sim.Def(kFxMode).u.popup.choices, "Flat|Stripes|Checker");
  EXPECT_EQ(sim.Name(kFxGain), "\xC1\xC1\xB6\xC8");
  EXPECT_EQ(sim.FindParam("Centre"), kFxCentre);
  EXPECT_EQ(sim.Def(kFxLayer).flags, kParamFlagLayer);
  EXPECT_EQ(sim.Def(kFxCount).u.slider.validMax, 100);
  EXPECT_EQ(sim.Def(kFxGain).u.fixedSlider.precision, 2);
}

// A new instance starts at the defaults: the popup at its default choice (its value
// field is 0), the point at its percentage of the layer; the render array holds the
// point in pixels of the downsampled frame, a check-out the fraction of the layer.
TEST_F(FixtureTest, ValuesAtRenderAndCheckOut) {
  struct Case {
    HostRational down;
    int32_t outWidth, outHeight, renderX, renderY;
  };
  for (const Case& c :
       {Case{{1, 1}, 200, 100, 100 << 16, 50 << 16}, Case{{1, 2}, 100, 50, 50 << 16, 25 << 16},
        // A factor that would leave no pixel still gives a one-pixel frame.
        Case{{1, 1000}, 1, 1, 6554, 3277}}) {
    HostSim local;
    ASSERT_TRUE(local.LoadModule(ModulePath("HCFixture")));
    local.SetInput(MakeBackground(200, 100, false));
    local.SetDownsample(c.down, c.down);
    ASSERT_EQ(local.Setup(), 0);
    ASSERT_EQ(local.Render(), 0);
    EXPECT_EQ(local.Output().Width(), c.outWidth);
    EXPECT_EQ(local.Output().Height(), c.outHeight);
    FixtureSequence seq = Sequence(local);
    EXPECT_EQ(seq.rendered[kFxMode][0], 2);
    EXPECT_EQ(seq.checkedOut[kFxMode][0], 2);
    EXPECT_EQ(seq.rendered[kFxCentre][0], c.renderX);
    EXPECT_EQ(seq.rendered[kFxCentre][1], c.renderY);
    EXPECT_EQ(seq.checkedOut[kFxCentre][0], 32768);  // 0.5 of the layer width
    EXPECT_EQ(seq.checkedOut[kFxCentre][1], 32768);
    EXPECT_EQ(seq.rendered[kFxTint][0], static_cast<int32_t>(0xFFFFC864u));
    EXPECT_EQ(seq.rendered[kFxGain][0], 98304);
    EXPECT_EQ(seq.rendered[0][0], c.outWidth);  // the input layer at the frame's size
    EXPECT_TRUE(local.problems.empty());
  }
}

TEST_F(FixtureTest, KeyframesAreReadAtTheRenderTime) {
  ASSERT_EQ(sim.Setup(), 0);
  sim.SetKey(kFxCount, 0, SimValue::Scalar(10));
  sim.SetKey(kFxCount, 30, SimValue::Scalar(40));
  sim.SetKey(kFxTint, 0, SimValue::Colour(255, 0, 0, 0));
  sim.SetKey(kFxTint, 30, SimValue::Colour(255, 200, 100, 0));
  sim.SetKey(kFxMode, 0, SimValue::Scalar(1));
  sim.SetKey(kFxMode, 20, SimValue::Scalar(3));
  ASSERT_EQ(sim.RenderAt(15), 0);
  FixtureSequence seq = Sequence(sim);
  EXPECT_EQ(seq.lastTime, 15);
  EXPECT_EQ(seq.checkedOut[kFxCount][0], 25);
  EXPECT_EQ(seq.rendered[kFxCount][0], 25);
  EXPECT_EQ(seq.checkedOut[kFxTint][0], static_cast<int32_t>(0xFF643200u));
  EXPECT_EQ(seq.checkedOut[kFxMode][0], 1);  // a popup holds its previous key
  ASSERT_EQ(sim.RenderAt(45), 0);
  EXPECT_EQ(Sequence(sim).checkedOut[kFxCount][0], 40);
  EXPECT_EQ(Sequence(sim).checkedOut[kFxMode][0], 3);
  EXPECT_EQ(sim.checkouts.back().time, 45);
  EXPECT_EQ(sim.checkouts.back().timeScale, 30u);
}

// Layers come at the output's depth and size; "no layer" has a null pixel pointer.
TEST_F(FixtureTest, LayersAreDeliveredAtTheOutputDepth) {
  ASSERT_EQ(sim.Setup(), 0);
  SimWorld layer(10, 5, false);
  layer.Fill(255, 1, 2, 3);
  sim.SetLayer(kFxLayer, layer);
  sim.SetOutputDeep(true);
  ASSERT_EQ(sim.Render(), 0);
  FixtureSequence seq = Sequence(sim);
  EXPECT_EQ(seq.checkedOut[kFxLayer][0], 10);
  EXPECT_EQ(seq.checkedOut[kFxLayer][1], 32768);
  EXPECT_EQ(seq.rendered[kFxLayer][1], 32768);
  sim.ClearLayer(kFxLayer);
  ASSERT_EQ(sim.Render(), 0);
  EXPECT_EQ(Sequence(sim).checkedOut[kFxLayer][0], -1);
}

TEST_F(FixtureTest, RenderDrawsTheSquareOverTheCopiedInput) {
  ASSERT_EQ(sim.Setup(), 0);
  sim.SetValue(kFxCentre, SimValue::Point(20 << 16, 30 << 16));
  sim.SetValue(kFxCount, 4);
  sim.SetValue(kFxInvert, 1);
  for (bool deep : {false, true}) {
    sim.SetOutputDeep(deep);
    ASSERT_EQ(sim.Render(), 0);
    const SimWorld& out = sim.Output();
    uint32_t full = deep ? 32768 : 255;
    EXPECT_EQ(out.Get(20, 30, 1), 0u);  // inverted red of the tint
    EXPECT_EQ(out.Get(18, 28, 3), deep ? (155u * 32768 + 127) / 255 : 155u);
    EXPECT_EQ(out.Get(22, 30, 0), full);
    EXPECT_EQ(out.Get(22, 30, 3), ConvertChannel(sim.Input().Get(22, 30, 3), false, deep));
    ASSERT_EQ(sim.copies.size(), deep ? 2u : 1u);
    EXPECT_EQ(sim.copies.back().dst.right, 200);
  }
}

// A set extent hint reaches the output image too: the fixture copies the input
// over the output's hint, and the pixels outside it keep the output's fill.
TEST_F(FixtureTest, ExtentHintOfTheInDataAndTheOutput) {
  ASSERT_EQ(sim.Setup(), 0);
  sim.SetOutputFill(0x7F);
  sim.SetExtentHint(HostRect{2, 1, 5, 4});
  ASSERT_EQ(sim.Render(), 0);
  const HostShortRect& in = sim.In().extentHint;
  EXPECT_EQ(in.top, 1);
  EXPECT_EQ(in.left, 2);
  EXPECT_EQ(in.bottom, 4);
  EXPECT_EQ(in.right, 5);
  ASSERT_EQ(sim.copies.size(), 1u);
  const HostRect& dst = sim.copies[0].dst;
  EXPECT_EQ(dst.left, 2);
  EXPECT_EQ(dst.top, 1);
  EXPECT_EQ(dst.right, 5);
  EXPECT_EQ(dst.bottom, 4);
  EXPECT_EQ(sim.Output().Get(2, 1, 3), sim.Input().Get(2, 1, 3));
  EXPECT_EQ(sim.Output().Get(4, 3, 1), sim.Input().Get(4, 3, 1));
  EXPECT_EQ(sim.Output().Get(5, 3, 1), 0x7Fu);
  EXPECT_EQ(sim.Output().Get(2, 0, 1), 0x7Fu);
}

// Each render starts from an output of the fill and a fresh copy of each
// layer, whatever the render before it left in the simulator's images.
TEST_F(FixtureTest, EachRenderStartsFromTheFillAndFreshLayers) {
  ASSERT_EQ(sim.Setup(), 0);
  sim.SetOutputFill(0x7F);
  SimWorld layer(10, 5, false);
  layer.Fill(200, 1, 2, 3);
  sim.SetLayer(kFxLayer, layer);
  ASSERT_EQ(sim.Render(), 0);
  // Left-overs the next render must not see, in the output and in the layer.
  sim.Output().Fill(1, 2, 3, 4);
  layer.Fill(100, 9, 8, 7);
  sim.SetLayer(kFxLayer, layer);
  sim.SetExtentHint(HostRect{2, 1, 5, 4});
  ASSERT_EQ(sim.Render(), 0);
  EXPECT_EQ(sim.Output().Get(4, 3, 1), sim.Input().Get(4, 3, 1));
  EXPECT_EQ(sim.Output().Get(5, 3, 1), 0x7Fu);
  EXPECT_EQ(sim.Output().Get(0, 0, 0), 0x7Fu);
  EXPECT_EQ(sim.Output().World()->extentHint.right, 5);
  EXPECT_EQ(Sequence(sim).checkedOut[kFxLayer][1], 100);
  // A different size or depth gets an image of its own.
  sim.SetOutputDeep(true);
  ASSERT_EQ(sim.Render(), 0);
  EXPECT_EQ(sim.Output().RowBytes(), 200 * 8);
  EXPECT_EQ(sim.Output().Get(5, 3, 1), 0x7F7Fu);
  EXPECT_EQ(Sequence(sim).checkedOut[kFxLayer][1], int32_t(ConvertChannel(100, false, true)));
}

TEST_F(FixtureTest, ProgressAnswersEndTheRender) {
  struct Case {
    int32_t atCall;
    HostErr answer;
    HostErr expected;
    size_t calls;
  };
  for (const Case& c : {Case{0, 0, 0, 8}, Case{3, kHostErrCancelled, kHostErrCancelled, 3},
                        Case{1, kHostErrOutOfMemory, kHostErrOutOfMemory, 1}}) {
    HostSim local;
    ASSERT_TRUE(local.LoadModule(ModulePath("HCFixture")));
    local.SetInput(MakeBackground(64, 64, false));
    ASSERT_EQ(local.Setup(), 0);
    local.ScriptProgress(c.atCall, c.answer);
    EXPECT_EQ(local.Render(), c.expected);
    ASSERT_EQ(local.progressCalls.size(), c.calls);
    EXPECT_EQ(local.progressCalls.back().count, static_cast<int32_t>(c.calls));
    EXPECT_EQ(local.progressCalls.back().total, 8);
    EXPECT_EQ(local.progressCalls.back().answer, c.expected);
  }
}

TEST_F(FixtureTest, InjectedFailuresReachThePlugin) {
  // Handle allocation at global setup, add-parameter at its third call, platform data.
  {
    HostSim local;
    ASSERT_TRUE(local.LoadModule(ModulePath("HCFixture")));
    local.failNewHandle = SimFailure{1, 0};
    EXPECT_EQ(local.GlobalSetup(), kHostErrOutOfMemory);
    EXPECT_EQ(local.In().globalData, nullptr);
  }
  {
    HostSim local;
    ASSERT_TRUE(local.LoadModule(ModulePath("HCFixture")));
    local.failAddParam = SimFailure{3, kHostErrOutOfMemory};
    ASSERT_EQ(local.GlobalSetup(), 0);
    EXPECT_EQ(local.ParamsSetup(), kHostErrOutOfMemory);
    EXPECT_EQ(local.ParamCount(), 3);  // the input layer and the two added before
  }
  {
    HostSim local;
    ASSERT_TRUE(local.LoadModule(ModulePath("HCFixture")));
    local.failPlatformData = SimFailure{2, 517};
    EXPECT_EQ(local.GlobalSetup(), 517);
    EXPECT_EQ(local.stats.platformCalls, 2);
  }
  {
    HostSim local;
    ASSERT_TRUE(local.LoadModule(ModulePath("HCFixture")));
    local.LoadSequence(std::vector<uint8_t>(7, 0));  // a block of the wrong size
    local.failResize = SimFailure{1, kHostErrOutOfMemory};
    EXPECT_EQ(local.Setup(), kHostErrOutOfMemory);
    EXPECT_EQ(local.SequenceBytes().size(), 7u);
    local.failCheckout = SimFailure{1, 512};
    EXPECT_EQ(local.SequenceSetup(), 0);
    EXPECT_EQ(local.Render(), 512);
  }
}

TEST_F(FixtureTest, PluginErrorsCarryTheirMessage) {
  ASSERT_EQ(sim.Setup(), 0);
  sim.SetValue(kFxCount, 0);
  EXPECT_EQ(sim.Render(), kHostErrInternal);
  EXPECT_EQ(sim.ReturnMessage(), "Count must not be 0");
  EXPECT_EQ(sim.Out().outFlags & kHostOutFlagDisplayErrorMessage, kHostOutFlagDisplayErrorMessage);
  sim.SetValue(kFxCount, 3);
  EXPECT_EQ(sim.Render(), 0);
  EXPECT_EQ(sim.ReturnMessage(), "");  // the message is cleared before each command
}

int CountLoaded(const char* name) {
  struct Search {
    const char* name;
    int count;
  } search{name, 0};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::strstr(info->dlpi_name, s->name)) ++s->count;
        return 0;
      },
      &search);
  return search.count;
}

// Two modules in one process share one bridge, keep their own globals, and each
// is attached once however many simulators load it; platform data 2 is its path.
TEST(ModuleLoading, TwoPluginsShareOneBridgeAndKeepTheirOwnGlobals) {
  HostSim a, b, b2;
  ASSERT_TRUE(a.LoadModule(ModulePath("HCFixture")));
  ASSERT_TRUE(b.LoadModule(ModulePath("HCFixtureB")));
  ASSERT_TRUE(b2.LoadModule(ModulePath("HCFixtureB")));
  EXPECT_EQ(CountLoaded("libglbridge.so"), 1);
  ASSERT_EQ(a.GlobalSetup(), 0);
  ASSERT_EQ(a.About(), 0);
  std::string before = a.ReturnMessage();
  ASSERT_EQ(b.GlobalSetup(), 0);
  ASSERT_EQ(b2.GlobalSetup(), 0);
  ASSERT_EQ(b.GlobalSetup(), 0);
  ASSERT_EQ(a.About(), 0);
  EXPECT_EQ(a.ReturnMessage(), before);
  ASSERT_EQ(b.About(), 0);
  EXPECT_EQ(b.ReturnMessage().substr(0, 12), "HC Fixture B");
  EXPECT_NE(b.ReturnMessage().find("attached 1, global setups 3\n"), std::string::npos)
      << b.ReturnMessage();
  std::string path = before.substr(before.find('\n') + 1);
  EXPECT_EQ(path, a.PluginPath());
  EXPECT_EQ(path.substr(path.size() - 13), "/HCFixture.so");
}

TEST(ModuleLoading, NonPluginsAreRefused) {
  HostSim sim;
  std::string error;
  EXPECT_FALSE(sim.LoadModule(HC_PLUGIN_DIR "/libglbridge.so", &error));
  EXPECT_NE(error.find("EntryPointFunc"), std::string::npos);
  EXPECT_FALSE(sim.LoadModule(ModulePath("NoSuchPlugin"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(sim.Loaded());
  EXPECT_EQ(sim.Render(), kHostErrInternal);
}

}  // namespace
