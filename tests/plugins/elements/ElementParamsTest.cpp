// The parameter lists of the seventeen single-element modules as the host
// records them, against lists built here from the written-out tables, and
// the host refusing one parameter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementTables.h"
#include "host/sim/HostSim.h"

namespace {

// 1.0 in 16.16 fixed point, so 3 * kOne is 196608.
constexpr int32_t kOne = 0x10000;
constexpr int32_t kCollapsed = 0x20, kLayerFlag = 0x10;
constexpr int32_t kIdUnmultiply = 0x756E6D74, kIdUseGpu = 0x75677075;

// One parameter as the test expects it: the fields of its type in a fixed
// order (see Fields), and a checkbox's label or a popup's list.
struct Expected {
  int32_t type;
  std::string name;  // UTF-8
  int32_t flags;
  int32_t id = 0;
  // Compared as one vector with what Fields returns, so both must keep the same order and length
  // for a type.
  std::vector<int64_t> fields;
  std::string text;  // UTF-8
};

// Reads only the union member that p.type selects. A type without a case gives an empty list,
// which fails against an expectation that has fields.
std::vector<int64_t> Fields(const HostParam& p) {
  switch (p.type) {
    case kParamLayer:
      return {p.u.layer.defaultLayer};
    case kParamSlider: {
      const auto& s = p.u.slider;
      return {s.value, s.defaultValue, s.validMin, s.validMax, s.sliderMin, s.sliderMax,
              s.valueText[0], s.valueDesc[0]};
    }
    case kParamFixedSlider: {
      const auto& s = p.u.fixedSlider;
      return {s.value, s.defaultValue, s.validMin, s.validMax, s.sliderMin, s.sliderMax,
              s.valueText[0], s.valueDesc[0], s.precision, s.displayFlags};
    }
    case kParamAngle:
      return {p.u.angle.value, p.u.angle.defaultValue};
    case kParamCheckbox:
      return {p.u.checkbox.value, p.u.checkbox.defaultValue};
    case kParamColour: {
      const auto& v = p.u.colour.value;
      const auto& d = p.u.colour.defaultValue;
      // Alpha comes first, so the overall colour's {50, 255, 255, 255} is alpha 50 with white.
      return {v.alpha, v.red, v.green, v.blue, d.alpha, d.red, d.green, d.blue};
    }
    case kParamPoint: {
      const auto& s = p.u.point;
      return {s.xValue, s.yValue, s.restrictBounds, s.xDefault, s.yDefault};
    }
    case kParamPopup:
      return {p.u.popup.value, p.u.popup.numChoices, p.u.popup.defaultValue};
  }
  return {};
}

int32_t Fixed(double shown) { return static_cast<int32_t>(static_cast<float>(shown) * 65536.0f); }

// Expects the current value to equal the default, and the slider's travel to equal the valid
// range. A parameter that departs from this has to be patched afterwards, as ExpectedList does for
// brightness.
Expected Slider(const char* name, int32_t value, int32_t lo, int32_t hi, int32_t flags) {
  return {kParamSlider, name, flags, 0, {value, value, lo, hi, lo, hi, 0, 0}, ""};
}
Expected FixedSlider(const char* name, int32_t value, int32_t lo, int32_t hi, int precision,
                     int32_t flags) {
  return {kParamFixedSlider, name, flags, 0, {value, value, lo, hi, lo, hi, 0, 0, precision, 0},
          ""};
}

// The own parameter of a slot: the slot's control, range and flags, with the
// few plug-ins that depart from them.
Expected OwnExpected(const std::string& module, const OwnParam& p) {
  const bool fixedAngle = module == "HCGlow" || module == "HCEllipse";
  const bool collapsedColour = module == "HCRanFan" || module == "HCPhoton";
  // Whole-number slots and checkboxes take the table's value without its fraction; fixed-point
  // slots and angles use Fixed(p.shown) instead.
  const auto value = static_cast<int32_t>(p.shown);
  switch (p.slot) {
    case 11: return FixedSlider(p.name, Fixed(p.shown), -3 * kOne, 3 * kOne, 2, kCollapsed);
    case 12:
    // The lower limit 6553 is 0.1 truncated to 16.16.
    case 13: return FixedSlider(p.name, Fixed(p.shown), 6553, 5 * kOne, 2, kCollapsed);
    case 14: return FixedSlider(p.name, Fixed(p.shown), 6553, 50 * kOne, 2, kCollapsed);
    case 15:
      // These two modules get a slider limited to -90..90 in slot 15, where the others get an
      // angle control, which has no range fields to compare.
      if (fixedAngle) return FixedSlider(p.name, Fixed(p.shown), -90 * kOne, 90 * kOne, 2, kCollapsed);
      return {kParamAngle, p.name, kCollapsed, 0, {Fixed(p.shown), Fixed(p.shown)}, ""};
    case 16: return Slider(p.name, value, 1, 100, kCollapsed);
    case 17: return Slider(p.name, value, 3, 16, kCollapsed);
    case 18:
    case 19:
    case 20: return Slider(p.name, value, 0, 2000, kCollapsed);
    case 21:
    // The name serves as the checkbox's label too, so the same text is checked twice.
    case 22: return {kParamCheckbox, p.name, 0, 0, {value, value}, p.name};
    // Any slot not listed above is taken as a colour, with alpha expected to be 255 whatever the
    // table's red, green and blue are.
    default:
      return {kParamColour, p.name, collapsedColour ? kCollapsed : 0, 0,
              {255, p.red, p.green, p.blue, 255, p.red, p.green, p.blue}, ""};
  }
}

// The whole list from index 1 on.
std::vector<Expected> ExpectedList(const PlugInSheet& sheet) {
  std::vector<Expected> list = {
      FixedSlider("整体亮度", 100 * kOne, 0, 300 * kOne, 1, 0),
      FixedSlider("整体缩放", kOne, 0, 5 * kOne, 2, 0),
      {kParamPoint, "光源位置", 0, 0, {30 * kOne, 30 * kOne, 0, 30 * kOne, 30 * kOne}, ""},
      {kParamColour, "整体颜色", 0, 0, {50, 255, 255, 255, 50, 255, 255, 255}, ""},
  };
  // Field 5 is sliderMax; validMax, field 3, stays at 300, so values above the slider's travel
  // remain valid.
  list[0].fields[5] = 200 * kOne;  // the brightness slider stops at 200 %
  if (sheet.addAngle) list.push_back({kParamAngle, "整体角度", kCollapsed, 0, {0, 0}, ""});
  list.push_back({kParamLayer, "位置来源图层", kLayerFlag, 0, {0}, ""});
  list.push_back({kParamLayer, "昏暗图层:", kLayerFlag, 0, {0}, ""});
  // The popup's current value is expected to be 0 although its default is 2, unlike the other
  // parameters, whose value and default agree.
  list.push_back({kParamPopup, "昏暗类型", 0, 0, {0, 4, 2}, "RGB|Alpha|RGB + Alpha|反转 Alpha"});
  list.push_back(Slider("源大小:", 2, 1, 100, kCollapsed));
  for (const OwnParam& p : sheet.own) list.push_back(OwnExpected(sheet.module, p));
  // The two closing checkboxes are the only parameters expected to have a non-zero id, and their
  // labels differ from their names.
  list.push_back({kParamCheckbox, "原素材", 0, kIdUnmultiply, {0, 0}, "显示原素材"});
  list.push_back({kParamCheckbox, "GPU", 0, kIdUseGpu, {0, 0}, "使用GPU"});
  return list;
}

std::string ModulePath(const std::string& module) {
  return std::string(HC_PLUGIN_DIR) + "/" + module + ".so";
}

class EveryElementPlugIn : public ::testing::TestWithParam<PlugInSheet> {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure in SetUp keeps the test body from running, so no test calls into a module
    // that did not load.
    ASSERT_TRUE(sim.LoadModule(ModulePath(GetParam().module), &error)) << error;
  }
  HostSim sim;
};

TEST_P(EveryElementPlugIn, AddsTheParametersOfItsTables) {
  const PlugInSheet& sheet = GetParam();
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  EXPECT_EQ(std::string(sim.Out().name), sheet.displayName);
  ASSERT_EQ(sim.ParamsSetup(), kHostErrNone);
  const std::vector<Expected> list = ExpectedList(sheet);
  // The sheet's total includes index 0, hence the + 1. This check and the one on ParamCount are
  // fatal because the loop below indexes both the list and the host's records up to that total.
  ASSERT_EQ(static_cast<int>(list.size()) + 1, sheet.parameters);
  EXPECT_EQ(sim.Out().numParams, sheet.parameters);
  ASSERT_EQ(sim.ParamCount(), sheet.parameters);
  for (int i = 1; i < sheet.parameters; ++i) {
    const Expected& want = list[i - 1];
    const HostParam& got = sim.Def(i);
    SCOPED_TRACE("parameter " + std::to_string(i) + " " + want.name);
    EXPECT_EQ(got.type, want.type);
    // Names are compared as GB2312 bytes, while labels and choices are converted to UTF-8 first.
    EXPECT_EQ(sim.Name(i), Utf8ToGb2312(want.name));
    EXPECT_EQ(got.flags, want.flags);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.uiFlags, 0);
    EXPECT_EQ(got.uiWidth, 0);
    EXPECT_EQ(got.uiHeight, 0);
    EXPECT_EQ(Fields(got), want.fields);
    if (want.type == kParamCheckbox) {
      EXPECT_EQ(Gb2312ToUtf8(sim.Label(i)), want.text);
    }
    if (want.type == kParamPopup) {
      EXPECT_EQ(Gb2312ToUtf8(sim.Choices(i)), want.text);
    }
  }
  EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
}

// A refusal in the common group, among the own parameters or at either
// checkbox ends the set with the host's code, and no count is set.
TEST_P(EveryElementPlugIn, ARefusedParameterEndsTheSet) {
  const int n = GetParam().parameters;
  const int firstOwn = GetParam().addAngle ? 10 : 9;
  // Host indices: the first common parameter, the overall colour, the first and last own
  // parameters, then the two checkboxes. With the angle present the own ones start one later,
  // which firstOwn allows for.
  for (int refused : {1, 4, firstOwn, n - 3, n - 2, n - 1}) {
    HostSim host;
    ASSERT_TRUE(host.LoadModule(ModulePath(GetParam().module)));
    ASSERT_EQ(host.GlobalSetup(), kHostErrNone);
    // A marker value: finding 77 afterwards shows that the failed setup did not write the count.
    host.Out().numParams = 77;
    // The code changes with the index, for example 44 for index 4, so a module that returned one
    // fixed error of its own would not pass.
    host.failAddParam = SimFailure{refused, 40 + refused};
    EXPECT_EQ(host.ParamsSetup(), 40 + refused) << "refused " << refused;
    // Indices 0 to refused - 1 were accepted, so the count equals the refused index: refusing 4
    // leaves 0 to 3. A larger count would mean that the module went on adding after the refusal.
    EXPECT_EQ(host.ParamCount(), refused) << "refused " << refused;
    EXPECT_EQ(host.Out().numParams, 77) << "refused " << refused;
  }
}

// Each sheet becomes its own test case named after its module, so a failure names the plug-in;
// GoogleTest needs these names to be unique.
INSTANTIATE_TEST_SUITE_P(, EveryElementPlugIn, ::testing::ValuesIn(PlugInSheets()),
                         [](const auto& info) { return std::string(info.param.module); });

}  // namespace
