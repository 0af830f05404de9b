// The Trim edition: its handlers linked in (roles, builder), and its
// module beside the Brio edition's, both driven by the host simulator: the
// same parameters but for the scale's minimum and the popup, and choices 1 to
// 3 drawing exactly what the Brio edition draws with presets 39, 6 and 4.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BrioParams.h"
#include "custom/BrioPresets.h"
#include "elements/AboutMessage.h"
#include "engine/EntryPoint.h"
#include "engine/ParamRoles.h"
#include "host/sim/HostSim.h"
#include "trim/TrimFrontEnd.h"

namespace {

using brio::kBrightness, brio::kFlareType, brio::kScale;
constexpr int32_t kLight = brio::kPoint;

TEST(TrimHandlers, GlobalSetupFillsTheBrioRolesAndTheTrimName) {
  HostSim sim;
  sim.UseEntryPoint(EntryPointFunc, DllMain);
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  const auto want = brio::ExpectedRoleTable();
  ASSERT_EQ(want.size(), size_t{kParamRoleSlots});
  for (int i = 0; i < kParamRoleSlots; ++i) EXPECT_EQ(ParamRoleTable[i], want[i]) << "slot " << i;
  EXPECT_STREQ(sim.Out().name, "Orvane Halocraft Trim");
  ASSERT_EQ(sim.ParamsSetup(), kHostErrNone);
  EXPECT_EQ(sim.Out().numParams, 13);
}

// Each choice from a zeroed list equals the Brio preset built from a zeroed list.
TEST(TrimHandlers, ChoicesBuildBrioPresets39And6And4) {
  struct Case {
    int16_t choice;
    int16_t brioPreset;
    int32_t count;
  };
  for (const Case& c : {Case{1, 39, 7}, Case{2, 6, 12}, Case{3, 4, 6}}) {
    auto trim = std::make_unique<ElementList>();
    auto brio = std::make_unique<ElementList>();
    std::memset(trim.get(), 0, sizeof *trim);
    std::memset(brio.get(), 0, sizeof *brio);
    FlareEngine engine;
    engine.BindElementList(trim.get());
    BuildTrimPreset(engine, c.choice);
    BuildPreset(*brio, BrioPreset(c.brioPreset));
    EXPECT_EQ(trim->count, c.count) << c.choice;
    EXPECT_EQ(std::memcmp(trim.get(), brio.get(), sizeof *trim), 0) << c.choice;
  }
}

TEST(TrimHandlers, OtherChoicesEmptyTheList) {
  for (int16_t choice : {0, 4, -1}) {
    auto list = std::make_unique<ElementList>();
    std::memset(list.get(), 0, sizeof *list);
    FlareEngine engine;
    engine.BindElementList(list.get());
    BuildTrimPreset(engine, 1);
    BuildTrimPreset(engine, choice);
    EXPECT_EQ(list->count, 0) << choice;
  }
}

// The two edition modules, loaded as the host loads them.
class Editions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(trim.LoadModule(HC_PLUGIN_DIR "/HalocraftTrim.so", &error)) << error;
    ASSERT_TRUE(brio.LoadModule(HC_PLUGIN_DIR "/HalocraftBrio.so", &error)) << error;
    for (HostSim* sim : {&trim, &brio}) {
      sim->SetInput(MakePattern(96, 64, false));
      ASSERT_EQ(sim->Setup(), kHostErrNone);
      ASSERT_EQ(sim->ParamCount(), 13);
    }
  }
  static std::vector<uint8_t> Pixels(HostSim& sim) {
    const SimWorld& out = sim.Output();
    return std::vector<uint8_t>(out.Data(), out.Data() + out.RowBytes() * out.Height());
  }
  HostSim trim, brio;
};

// Both records with their pointers cleared, so that the bytes compare.
HostParam Record(const HostSim& sim, int32_t index) {
  HostParam p = sim.Def(index);
  if (p.type == kParamPopup) p.u.popup.choices = nullptr;
  if (p.type == kParamCheckbox) p.u.checkbox.label = nullptr;
  return p;
}

// The About command writes the About message under the Trim edition's name.
TEST_F(Editions, AboutWritesTheMessageWithTheTrimName) {
  ASSERT_EQ(trim.About(), kHostErrNone);
  const std::string message = trim.ReturnMessage();
  const std::string head = std::string("Orvane Halocraft Trim, v2.5.2\r") + CreditLine + "\n";
  ASSERT_EQ(message.substr(0, head.size()), head);
  const std::string mode = message.substr(head.size());
  EXPECT_TRUE(mode == "GPU" || mode == "CPU" || mode.empty()) << mode;
}

TEST_F(Editions, ParametersEqualBriosButForTheScaleMinimumAndThePopup) {
  for (int32_t i = 1; i < 13; ++i) {
    HostParam t = Record(trim, i), b = Record(brio, i);
    if (i == kScale) {
      EXPECT_EQ(t.u.fixedSlider.validMin, 6553);
      EXPECT_EQ(t.u.fixedSlider.sliderMin, 6553);
      EXPECT_EQ(b.u.fixedSlider.validMin, 0);
      EXPECT_EQ(b.u.fixedSlider.sliderMin, 0);
    }
    if (i >= kScale && i < kFlareType) {
      // Parameters 3 to 5 are written over the scale's record: its minimum
      // stays in the bytes they do not use.
      t.u.fixedSlider.validMin = b.u.fixedSlider.validMin;
      t.u.fixedSlider.sliderMin = b.u.fixedSlider.sliderMin;
    }
    if (i == kFlareType) {
      EXPECT_EQ(trim.Name(i), "\xD2\xAB\xB0\xDF\xC0\xE0\xD0\xCD");  // 耀斑类型
      EXPECT_EQ(trim.Choices(i), std::string(kTrimPresetList));
      EXPECT_EQ(t.u.popup.numChoices, 3);
      EXPECT_EQ(t.u.popup.defaultValue, 1);
      EXPECT_EQ(t.u.popup.value, 0);
      std::memcpy(t.name, b.name, sizeof t.name);
      t.u.popup.numChoices = b.u.popup.numChoices;
    } else {
      EXPECT_EQ(trim.Choices(i), brio.Choices(i)) << i;
      EXPECT_EQ(trim.Label(i), brio.Label(i)) << i;
    }
    EXPECT_EQ(std::memcmp(&t, &b, sizeof t), 0) << "parameter " << i;
  }
}

TEST_F(Editions, ChoicesDrawWhatBrioDrawsWithItsPresets) {
  struct Case {
    int32_t choice, brioPreset;
  };
  for (HostSim* sim : {&trim, &brio}) {
    sim->SetValue(kBrightness, 130 << 16);
    sim->SetValue(kScale, 0x1999);  // Trim's lowest scale
    sim->SetValue(kLight, SimValue::Point(40 << 16, 20 << 16));
  }
  brio.SetValue(kFlareType, 0);
  ASSERT_EQ(brio.Render(), kHostErrNone);
  const std::vector<uint8_t> noElement = Pixels(brio);
  for (const Case& c : {Case{1, 39}, Case{2, 6}, Case{3, 4}}) {
    trim.SetValue(kFlareType, c.choice);
    brio.SetValue(kFlareType, c.brioPreset);
    ASSERT_EQ(trim.Render(), kHostErrNone);
    ASSERT_EQ(brio.Render(), kHostErrNone);
    EXPECT_EQ(trim.SequenceBytes(), brio.SequenceBytes()) << c.choice;
    EXPECT_TRUE(Pixels(trim) == Pixels(brio)) << "choice " << c.choice;
    EXPECT_FALSE(Pixels(trim) == noElement) << "choice " << c.choice << " draws";
  }
}

TEST_F(Editions, OtherChoicesDrawNoElement) {
  brio.SetValue(kFlareType, 0);
  ASSERT_EQ(brio.Render(), kHostErrNone);
  for (int32_t choice : {0, 4, -1}) {
    trim.SetValue(kFlareType, choice);
    ASSERT_EQ(trim.Render(), kHostErrNone);
    const std::vector<uint8_t> seq = trim.SequenceBytes();
    ASSERT_GE(seq.size(), 8u);
    EXPECT_EQ(seq[4] | seq[5] | seq[6] | seq[7], 0) << "element count, choice " << choice;
    EXPECT_TRUE(Pixels(trim) == Pixels(brio)) << "choice " << choice;
  }
}

}  // namespace
