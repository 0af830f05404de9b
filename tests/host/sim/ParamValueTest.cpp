// Parameter values per time: keyframes interpolated linearly per type, defaults
// of a new instance, check-out at another time scale, and add-parameter indices.
#include <gtest/gtest.h>

#include <cstring>

#include "InProcess.h"

namespace {

// The indexes of the parameters AddParams adds, after the input layer.
constexpr int32_t kSlider = 1, kFixed = 2, kColour = 3, kPoint = 4, kPopup = 5;

// Adds one parameter of each interpolated kind and a popup.
void AddParams(HostSim& sim) {
  UseBody(sim, [](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    HostParam def{};
    def.type = kParamSlider;
    def.u.slider.defaultValue = 5;
    in->inter.addParam(in->effectRef, -1, &def);  // kSlider
    def = HostParam{};
    def.type = kParamFixedSlider;
    in->inter.addParam(in->effectRef, -1, &def);  // kFixed
    def = HostParam{};
    def.type = kParamColour;
    in->inter.addParam(in->effectRef, -1, &def);  // kColour
    def = HostParam{};
    def.type = kParamPoint;
    def.u.point.xDefault = 25 << 16;
    def.u.point.yDefault = 100 << 16;
    in->inter.addParam(in->effectRef, -1, &def);  // kPoint
    def = HostParam{};
    def.type = kParamPopup;
    def.u.popup.defaultValue = 2;
    in->inter.addParam(in->effectRef, -1, &def);  // kPopup
    return 0;
  });
  sim.SetInput(SimWorld(40, 20, false));
  ASSERT_EQ(sim.ParamsSetup(), 0);
  ASSERT_EQ(sim.ParamCount(), 6);
}

TEST(ParamValues, KeyframesInterpolatePerType) {
  HostSim sim;
  AddParams(sim);
  sim.SetKey(kSlider, 10, SimValue::Scalar(0));
  sim.SetKey(kSlider, 20, SimValue::Scalar(3));
  sim.SetKey(kFixed, 0, SimValue::Scalar(-65536));
  sim.SetKey(kFixed, 4, SimValue::Scalar(65536));
  sim.SetKey(kColour, 0, SimValue::Colour(0, 10, 255, 100));
  sim.SetKey(kColour, 10, SimValue::Colour(255, 20, 0, 100));
  sim.SetKey(kPoint, 0, SimValue::Point(0, 100 << 16));
  sim.SetKey(kPoint, 10, SimValue::Point(10 << 16, 0));
  sim.SetKey(kPopup, 0, SimValue::Scalar(1));
  sim.SetKey(kPopup, 10, SimValue::Scalar(3));
  struct Case {
    int32_t index;
    double time;
    int32_t v, y;
  };
  const Case cases[] = {
      {kSlider, 0, 0, 0},
      {kSlider, 15, 2, 0},  // 1.5 rounds up
      {kSlider, 14, 1, 0},
      {kSlider, 25, 3, 0},
      {kFixed, 1, -32768, 0},
      {kFixed, 2, 0, 0},
      {kPoint, 5, 5 << 16, 50 << 16},
      {kPoint, 2.5, 5 << 15, 75 << 16},
      {kPopup, 9.9, 1, 0},
      {kPopup, 10, 3, 0},
  };
  for (const Case& c : cases) {
    SimValue v = sim.ValueAt(c.index, c.time);
    EXPECT_EQ(v.v, c.v) << "param " << c.index << " at " << c.time;
    EXPECT_EQ(v.y, c.y) << "param " << c.index << " at " << c.time;
  }
  SimValue colour = sim.ValueAt(kColour, 5);
  EXPECT_EQ(colour.colour.alpha, 128);
  EXPECT_EQ(colour.colour.red, 15);
  EXPECT_EQ(colour.colour.green, 128);
  EXPECT_EQ(colour.colour.blue, 100);
  sim.ClearKeys(kSlider);
  EXPECT_EQ(sim.ValueAt(kSlider, 15).v, 5);  // back to the static value: the default
}

TEST(ParamValues, NewInstanceDefaultsFollowTheLayer) {
  HostSim sim;
  AddParams(sim);
  EXPECT_EQ(sim.ValueAt(kPopup, 0).v, 2);
  EXPECT_EQ(sim.ValueAt(kPoint, 0).v, 10 << 16);  // 25 % of 40 pixels
  EXPECT_EQ(sim.ValueAt(kPoint, 0).y, 20 << 16);
  sim.SetInput(SimWorld(80, 20, false));
  EXPECT_EQ(sim.ValueAt(kPoint, 0).v, 20 << 16);
  sim.SetValue(kPoint, SimValue::Point(3 << 16, 4 << 16));
  sim.SetInput(SimWorld(40, 20, false));
  EXPECT_EQ(sim.ValueAt(kPoint, 0).v, 3 << 16);
}

TEST(ParamValues, CheckoutConvertsTheTimeScale) {
  HostSim sim;
  AddParams(sim);
  sim.SetKey(kSlider, 0, SimValue::Scalar(0));
  sim.SetKey(kSlider, 30, SimValue::Scalar(30));
  HostParam p{}, late{};
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    // Time 20 in a scale of 60 per second is time 10 in the host's 30.
    EXPECT_EQ(in->inter.checkoutParam(in->effectRef, kSlider, 20, 2, 60, &p), 0);
    EXPECT_EQ(in->inter.checkinParam(in->effectRef, &p), 0);
    // The last 32-bit time in whole seconds lies far beyond 32 bits in the host's scale.
    EXPECT_EQ(in->inter.checkoutParam(in->effectRef, kSlider, INT32_MAX, 1, 1, &late), 0);
    EXPECT_EQ(in->inter.checkinParam(in->effectRef, &late), 0);
    return 0;
  });
  sim.Render();
  EXPECT_EQ(p.u.slider.value, 10);
  EXPECT_EQ(late.u.slider.value, 30);  // the last key holds
  EXPECT_TRUE(sim.problems.empty());
}

TEST(ParamValues, AddParamAppendsOnly) {
  HostSim sim;
  UseBody(sim, [](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    HostParam def{};
    EXPECT_EQ(in->inter.addParam(in->effectRef, 1, &def), 0);  // the next index: an append
    EXPECT_EQ(in->inter.addParam(in->effectRef, 5, &def), kHostErrInternal);
    EXPECT_EQ(in->inter.addParam(in->effectRef, -1, nullptr), kHostErrInternal);
    return 0;
  });
  sim.ParamsSetup();
  EXPECT_EQ(sim.ParamCount(), 2);
}

}  // namespace
