// The single-element modules' render and About commands, driven through the
// host simulator: what a render writes into the stored element, the failure
// paths, where the element lands, and the About message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ElementBuilder.h"
#include "ElementTables.h"
#include "engine/FlareDefaults.h"
#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"

namespace {

constexpr size_t kElementBytes = 120;
constexpr size_t kBlockBytes = 12008;

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b.at(at)} << 24 | uint32_t{b.at(at + 1)} << 16 | uint32_t{b.at(at + 2)} << 8 |
         b.at(at + 3);
}
int16_t Be16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b.at(at) << 8 | b.at(at + 1));
}
void PutBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Element i of a stored block, its numbers back in native order.
FlareElement StoredElement(const std::vector<uint8_t>& block, int i) {
  const size_t at = 8 + kElementBytes * i;
  FlareElement e{};
  std::memcpy(&e, block.data() + at, kElementBytes);
  float* floats = &e.brightness;
  for (int k = 0; k < 7; ++k) {
    const uint32_t bits = Be32(block, at + 4 * k);
    std::memcpy(floats + k, &bits, 4);
  }
  int16_t* shorts = &e.type;
  for (int k = 0; k < 7; ++k) shorts[k] = Be16(block, at + 28 + 2 * k);
  return e;
}

std::vector<int> Colour(const ElementColour& c) { return {c.red, c.green, c.blue, c.alpha}; }

// The numeric fields, the switches and the colours of an element.
std::vector<double> Numbers(const FlareElement& e) {
  return {e.brightness, e.scale, e.angle, e.softness, e.axisPosition, e.reserved1, e.reserved2,
          double(e.type), double(e.count), double(e.reserved3), double(e.sides),
          double(e.paramA), double(e.paramB), double(e.paramC), double(e.anamorphic),
          double(e.option), double(e.enabled), double(e.colour1.red), double(e.colour1.green),
          double(e.colour1.blue), double(e.colour1.alpha), double(e.colour2.red),
          double(e.colour2.green), double(e.colour2.blue), double(e.colour2.alpha)};
}

float Truncated(float f) { return float(static_cast<int32_t>(f * 65536.0f)) / 65536.0f; }

// The light position: the third parameter of every element module.
constexpr int32_t kLightIndex = 3;

// The host index of a plug-in's own parameter of the given slot.
int32_t IndexOf(const PlugInSheet& sheet, int slot) {
  int32_t index = sheet.addAngle ? 10 : 9;
  for (const OwnParam& p : sheet.own) {
    if (p.slot == slot) return index;
    ++index;
  }
  ADD_FAILURE() << sheet.module << " has no slot " << slot;
  return -1;
}
int32_t UnmultiplyIndex(const PlugInSheet& sheet) { return sheet.parameters - 2; }
int32_t GpuIndex(const PlugInSheet& sheet) { return sheet.parameters - 1; }

SimWorld Black(int32_t w, int32_t h, bool deep) {
  SimWorld image(w, h, deep);
  image.Fill(deep ? 32768 : 255, 0, 0, 0);
  return image;
}

bool SamePixels(const SimWorld& a, const SimWorld& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && a.RowBytes() == b.RowBytes() &&
         std::memcmp(a.Data(), b.Data(), static_cast<size_t>(a.RowBytes()) * a.Height()) == 0;
}

class ElementModule : public ::testing::Test {
 protected:
  void Load(const std::string& module) {
    sheet = &SheetOf(module);
    std::string error;
    ASSERT_TRUE(sim.LoadModule(std::string(HC_PLUGIN_DIR) + "/" + module + ".so", &error))
        << error;
  }
  void Ready(const std::string& module, SimWorld input) {
    Load(module);
    sim.SetInput(std::move(input));
    ASSERT_EQ(sim.Setup(), kHostErrNone);
  }
  HostSim sim;
  const PlugInSheet* sheet = nullptr;
};

class EveryModule : public ElementModule, public ::testing::WithParamInterface<PlugInSheet> {};

// A new instance draws the type's default element; only the values that a
// 16.16 default cannot hold come back truncated.
TEST_P(EveryModule, ANewInstanceStoresTheTypesDefaultElement) {
  Ready(GetParam().module, MakeBackground(40, 24, false));
  ASSERT_EQ(sim.Render(), kHostErrNone);
  const std::vector<uint8_t> block = sim.SequenceBytes();
  ASSERT_EQ(block.size(), kBlockBytes);
  EXPECT_EQ(Be32(block, 0), 0x10005u);
  EXPECT_EQ(Be32(block, 4), 1u);

  FlareElement want = MakeElement(GetParam().type);
  for (const OwnParam& p : GetParam().own) {
    if (p.slot == 11) want.axisPosition = Truncated(want.axisPosition);
    if (p.slot == 12) want.scale = Truncated(want.scale);
    if (p.slot == 13) want.brightness = Truncated(want.brightness);
    if (p.slot == 14) want.softness = Truncated(want.softness);
    if (p.slot == 15) want.angle = Truncated(want.angle);
  }
  const FlareElement got = StoredElement(block, 0);
  EXPECT_EQ(Numbers(got), Numbers(want));
  EXPECT_EQ(got.name[0], want.name[0] + 1);  // the stored length counts itself
  EXPECT_EQ(0, std::memcmp(got.name + 1, want.name + 1, want.name[0]));
  EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
}

// Defaults at both depths, on the CPU and with the GPU checkbox on: the
// element shows over a black frame. HCAper draws only with the light near a
// frame edge (its trigger line lies 5 % of the width outside it), so its
// light is put there.
TEST_P(EveryModule, DrawsItsDefaultsAtBothDepthsOnBothPaths) {
  for (bool deep : {false, true})
    for (int gpu : {0, 1}) {
      HostSim host;
      ASSERT_TRUE(host.LoadModule(std::string(HC_PLUGIN_DIR) + "/" + GetParam().module + ".so"));
      host.SetInput(Black(96, 64, deep));
      host.SetOutputDeep(deep);
      ASSERT_EQ(host.Setup(), kHostErrNone);
      if (std::string(GetParam().module) == "HCAper")
        host.SetValue(kLightIndex, SimValue::Point(-5 * 0x10000, 20 * 0x10000));
      host.SetValue(GpuIndex(GetParam()), gpu);
      ASSERT_EQ(host.Render(), kHostErrNone) << (deep ? "16-bit" : "8-bit") << " gpu " << gpu;
      EXPECT_FALSE(SamePixels(host.Output(), ConvertDepth(host.Input(), deep)))
          << "nothing drawn, " << (deep ? "16-bit" : "8-bit") << " gpu " << gpu;
      EXPECT_TRUE(host.problems.empty()) << host.problems.front();
    }
}

// The stored element's field of an own slot (11 axis position .. 20 paramC).
double FieldOfSlot(const FlareElement& e, int slot) {
  switch (slot) {
    case 11: return e.axisPosition;
    case 12: return e.scale;
    case 13: return e.brightness;
    case 14: return e.softness;
    case 15: return e.angle;
    case 16: return e.count;
    case 17: return e.sides;
    case 18: return e.paramA;
    case 19: return e.paramB;
    case 20: return e.paramC;
    default: return 0;
  }
}

// A damaged project or a careless host may give any 32-bit value: every
// slider, the element's own among them, reaches the element held to the range
// it declares, so the element does no more work than at the ends of its
// ranges, and the render succeeds. Angles and points declare no range and
// are taken as they come; their extremes render too.
TEST_P(EveryModule, SliderValuesOutsideTheirDeclaredRangesAreHeldToThem) {
  Ready(GetParam().module, MakeBackground(32, 24, false));
  for (int32_t index = 1; index < sim.ParamCount(); ++index) {
    const HostParam& def = sim.Def(index);
    if (def.type == kParamAngle || def.type == kParamPoint) {
      const SimValue saved = sim.ValueAt(index, 0);
      for (const int32_t v : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(std::to_string(index) + " = " + std::to_string(v));
        sim.SetValue(index, SimValue{v, v, {}});
        EXPECT_EQ(sim.Render(), kHostErrNone);
      }
      sim.SetValue(index, saved);
      continue;
    }
    if (def.type != kParamSlider && def.type != kParamFixedSlider) continue;
    const bool fixed = def.type == kParamFixedSlider;
    double lo = fixed ? def.u.fixedSlider.validMin / 65536.0 : def.u.slider.validMin;
    double hi = fixed ? def.u.fixedSlider.validMax / 65536.0 : def.u.slider.validMax;
    int slot = 0;
    for (const OwnParam& p : GetParam().own)
      if (IndexOf(GetParam(), p.slot) == index) slot = p.slot;
    if (std::string(GetParam().module) == "HCEllipse" && slot == 16) lo -= 2, hi -= 2;  // the centre offset
    const SimValue saved = sim.ValueAt(index, 0);
    for (const int32_t v : {INT32_MAX, INT32_MIN}) {
      SCOPED_TRACE(std::to_string(index) + " = " + std::to_string(v));
      sim.SetValue(index, v);
      ASSERT_EQ(sim.Render(), kHostErrNone);
      if (slot == 0) continue;  // a common slider: the render is bound by it, nothing is stored
      const double field = FieldOfSlot(StoredElement(sim.SequenceBytes(), 0), slot);
      EXPECT_GE(field, lo);
      EXPECT_LE(field, hi);
    }
    sim.SetValue(index, saved);
  }
  EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
}

std::string AboutText(const char* name, const char* mode) {
  return std::string(name) + ", v2.5.2\rHalocraft lens flares\rSynthetic Lens Flare generator\n" +
         mode;
}

TEST_P(EveryModule, AboutNamesThePlugInAndTheDrawingPath) {
  Load(GetParam().module);
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  const bool gpu = brgIsEnabled(BRG_GPU), cpu = brgIsEnabled(BRG_CPU);
  struct Case {
    bool gpu, cpu;
    const char* mode;
  };
  for (const Case& c : {Case{true, false, "GPU"}, Case{true, true, "GPU"},
                        Case{false, true, "CPU"}, Case{false, false, ""}}) {
    c.gpu ? brgEnable(BRG_GPU) : brgDisable(BRG_GPU);
    c.cpu ? brgEnable(BRG_CPU) : brgDisable(BRG_CPU);
    EXPECT_EQ(sim.About(), kHostErrNone);
    EXPECT_EQ(sim.ReturnMessage(), AboutText(GetParam().displayName, c.mode));
    EXPECT_LT(sim.ReturnMessage().size(), 256u);
  }
  gpu ? brgEnable(BRG_GPU) : brgDisable(BRG_GPU);
  cpu ? brgEnable(BRG_CPU) : brgDisable(BRG_CPU);
}

INSTANTIATE_TEST_SUITE_P(, EveryModule, ::testing::ValuesIn(PlugInSheets()),
                         [](const auto& info) { return std::string(info.param.module); });

// Raw host values go into the element as the slot kinds convert them.
TEST_F(ElementModule, ParameterValuesAreConvertedIntoTheStoredElement) {
  Ready("HCPlySpd", MakeBackground(40, 24, false));
  sim.SetValue(IndexOf(*sheet, 11), 0x8000);         // 0.5
  sim.SetValue(IndexOf(*sheet, 14), 0x28000);        // 2.5
  sim.SetValue(IndexOf(*sheet, 15), -45 * 0x10000);  // an angle
  sim.SetValue(IndexOf(*sheet, 16), 0x10005);        // the low 16 bits: 5
  sim.SetValue(IndexOf(*sheet, 17), 0xFFFF0007);     // 7
  sim.SetValue(IndexOf(*sheet, 20), 1234);
  sim.SetValue(IndexOf(*sheet, 21), 5);  // a checkbox: 1
  sim.SetValue(IndexOf(*sheet, 23), SimValue::Colour(128, 10, 20, 30));
  ASSERT_EQ(sim.Render(), kHostErrNone);

  const std::vector<uint8_t> block = sim.SequenceBytes();
  EXPECT_EQ(Be32(block, 4), 1u);
  const FlareElement e = StoredElement(block, 0);
  EXPECT_EQ(e.axisPosition, 0.5f);
  EXPECT_EQ(e.softness, 2.5f);
  EXPECT_EQ(e.angle, -45.0f);
  EXPECT_EQ(e.scale, 26214.0f / 65536.0f);
  EXPECT_EQ(e.count, 5);
  EXPECT_EQ(e.sides, 7);
  EXPECT_EQ(e.paramC, 1234);
  EXPECT_EQ(e.anamorphic, 1);
  EXPECT_EQ(Colour(e.colour1), (std::vector<int>{10, 20, 30, 128}));
  // The fields without a parameter keep the stored values.
  EXPECT_EQ(e.type, kPolySpread);
  EXPECT_EQ(e.reserved1, -1.0f);
  EXPECT_EQ(e.reserved2, 1.0f);
  EXPECT_EQ(e.enabled, 1);
  EXPECT_EQ(Colour(e.colour2), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(ElementModule, ACancelledRenderIsNotUnmultiplied) {
  Ready("HCGlow", MakeBackground(40, 24, false));
  sim.SetValue(UnmultiplyIndex(*sheet), 1);
  sim.ScriptProgress(1, kHostErrCancelled);
  EXPECT_EQ(sim.Render(), kHostErrCancelled);
  // Cancelled before the element: the output is the source, untouched.
  EXPECT_TRUE(SamePixels(sim.Output(), sim.Input()));
  EXPECT_EQ(Be32(sim.SequenceBytes(), 0), 0x10005u);

  sim.ScriptProgress(0, kHostErrNone);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  const SimWorld unmultiplied = sim.Output();
  sim.SetValue(UnmultiplyIndex(*sheet), 0);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_FALSE(SamePixels(unmultiplied, sim.Output()));
}

TEST_F(ElementModule, NoSequenceDataIsReported) {
  Load("HCGlow");
  sim.SetInput(MakeBackground(40, 24, false));
  ASSERT_EQ(sim.GlobalSetup(), kHostErrNone);
  ASSERT_EQ(sim.ParamsSetup(), kHostErrNone);
  EXPECT_EQ(sim.Render(), kHostErrInternal);
  EXPECT_EQ(sim.ReturnMessage(), "Flare invoked without globals");
  EXPECT_NE(sim.Out().outFlags & kHostOutFlagDisplayErrorMessage, 0);
}

// A block whose element count leaves no last element among the 100 slots is
// neither written nor drawn: it stays as stored and the output is what a
// render that draws nothing leaves (at 16 bits the source through the CPU
// path's range change and back).
TEST_F(ElementModule, ABlockWithACountOutsideTheSlotsFailsUntouched) {
  for (bool deep : {false, true}) {
    HostSim host;
    ASSERT_TRUE(host.LoadModule(std::string(HC_PLUGIN_DIR) + "/HCGlow.so"));
    host.SetInput(MakeBackground(40, 24, deep));
    host.SetOutputDeep(deep);
    ASSERT_EQ(host.Setup(), kHostErrNone);
    host.ScriptProgress(1, kHostErrCancelled);
    ASSERT_EQ(host.Render(), kHostErrCancelled);
    const SimWorld nothingDrawn = host.Output();
    host.ScriptProgress(0, kHostErrNone);

    std::vector<uint8_t> block = host.SequenceBytes();
    for (int i = 1; i < 100; ++i)
      std::memcpy(block.data() + 8 + kElementBytes * i, block.data() + 8, kElementBytes);
    for (uint32_t count : {0u, 101u, 0xFFFFFFFFu, 0x10001u}) {
      PutBe32(block, 4, count);
      host.LoadSequence(block);
      EXPECT_EQ(host.Render(), kHostErrInternal) << "count " << count;
      EXPECT_EQ(host.SequenceBytes(), block) << "count " << count;
      EXPECT_EQ(host.ReturnMessage(), "Flare data damaged: element count out of range");
      EXPECT_TRUE(SamePixels(host.Output(), nothingDrawn))
          << "count " << count << (deep ? " 16-bit" : " 8-bit");
    }
    EXPECT_TRUE(host.problems.empty()) << host.problems.front();
  }
}

// A loaded block of several elements is drawn as stored; only its last
// element, whatever its type, takes the parameter values.
TEST_F(ElementModule, OnlyTheLastElementOfALoadedBlockTakesTheValues) {
  Ready("HCGlow", MakeBackground(40, 24, false));
  ASSERT_EQ(sim.Render(), kHostErrNone);
  std::vector<uint8_t> block = sim.SequenceBytes();
  PutBe32(block, 4, 2);
  std::memcpy(block.data() + 8 + kElementBytes, block.data() + 8, kElementBytes);
  block.at(8 + kElementBytes + offsetof(FlareElement, type) + 1) = kDisc;
  sim.LoadSequence(block);
  sim.SetValue(IndexOf(*sheet, 11), 0x8000);
  ASSERT_EQ(sim.Render(), kHostErrNone);

  const std::vector<uint8_t> after = sim.SequenceBytes();
  EXPECT_EQ(Be32(after, 4), 2u);
  EXPECT_TRUE(std::equal(after.begin() + 8, after.begin() + 8 + kElementBytes, block.begin() + 8));
  const FlareElement last = StoredElement(after, 1);
  EXPECT_EQ(last.type, kDisc);
  EXPECT_EQ(last.axisPosition, 0.5f);
}

// The brightness-weighted centre of what a render added to a black frame.
struct Centre {
  double x, y;
};
Centre DrawnCentre(const SimWorld& out) {
  double sum = 0, sx = 0, sy = 0;
  for (int32_t y = 0; y < out.Height(); ++y)
    for (int32_t x = 0; x < out.Width(); ++x) {
      const double v = out.Get(x, y, 1) + out.Get(x, y, 2) + out.Get(x, y, 3);
      sum += v;
      sx += v * x;
      sy += v * y;
    }
  return sum > 0 ? Centre{sx / sum, sy / sum} : Centre{-1, -1};
}

// HCAper's fans grow from the frame edge nearest the light, at the height of
// the element: the light's, here 24 on a 96-pixel frame, the light on the
// trigger line beyond the left edge. The spreads, made
// narrow, gather around the frame centre (80, 48) with the light at its
// default (48, 28.8).
TEST_F(ElementModule, ElementsLandAtTheLightOrTheFrameCentre) {
  struct Case {
    const char* module;
    bool nearEdge;
    double x, y;  // x < 0: not checked
  };
  for (const Case& c : {Case{"HCAper", true, -1, 24}, Case{"HCCrcSpd", false, 80, 48},
                        Case{"HCPlySpd", false, 80, 48}}) {
    HostSim host;
    const PlugInSheet& sheet = SheetOf(c.module);
    ASSERT_TRUE(host.LoadModule(std::string(HC_PLUGIN_DIR) + "/" + c.module + ".so"));
    host.SetInput(Black(160, 96, false));
    ASSERT_EQ(host.Setup(), kHostErrNone);
    if (c.nearEdge) {
      host.SetValue(kLightIndex, SimValue::Point(-8 * 0x10000, 24 * 0x10000));
    } else {
      host.SetValue(IndexOf(sheet, 14), 6553);  // the narrowest spread
    }
    ASSERT_EQ(host.Render(), kHostErrNone);
    const Centre at = DrawnCentre(host.Output());
    if (c.x >= 0) {
      EXPECT_NEAR(at.x, c.x, 4) << c.module;
    }
    EXPECT_NEAR(at.y, c.y, 4) << c.module;
  }
}

// The Ellipse's centre offset slider keeps writing sides and moves the
// drawing through count = value - 2.
TEST_F(ElementModule, TheEllipsesCentreOffsetMovesTheDrawing) {
  Ready("HCEllipse", Black(160, 96, false));
  std::vector<SimWorld> outputs;
  for (int32_t value : {3, 5, 16}) {
    sim.SetValue(IndexOf(*sheet, 17), value);
    ASSERT_EQ(sim.Render(), kHostErrNone);
    const FlareElement e = StoredElement(sim.SequenceBytes(), 0);
    EXPECT_EQ(e.sides, value);
    EXPECT_EQ(e.count, value - 2);
    outputs.push_back(sim.Output());
  }
  EXPECT_FALSE(SamePixels(outputs[0], outputs[1]));
  EXPECT_FALSE(SamePixels(outputs[1], outputs[2]));
}

}  // namespace
