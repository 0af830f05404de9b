// Parameter values per time: keyframes interpolated linearly per type, defaults
// of a new instance, check-out at another time scale, and add-parameter indices.
#include <gtest/gtest.h>

#include <cstring>

#include "InProcess.h"

namespace {

// Adds one parameter of each interpolated kind and a popup.
void AddParams(HostSim& sim) {
  UseBody(sim, [](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    HostParam def{};
    def.type = kParamSlider;
    def.u.slider.defaultValue = 5;
    in->inter.addParam(in->effectRef, -1, &def);  // 1
    def = HostParam{};
    def.type = kParamFixedSlider;
    in->inter.addParam(in->effectRef, -1, &def);  // 2
    def = HostParam{};
    def.type = kParamColour;
    in->inter.addParam(in->effectRef, -1, &def);  // 3
    def = HostParam{};
    def.type = kParamPoint;
    def.u.point.xDefault = 25 << 16;
    def.u.point.yDefault = 100 << 16;
    in->inter.addParam(in->effectRef, -1, &def);  // 4
    def = HostParam{};
    def.type = kParamPopup;
    def.u.popup.defaultValue = 2;
    in->inter.addParam(in->effectRef, -1, &def);  // 5
    return 0;
  });
  sim.SetInput(SimWorld(40, 20, false));
  ASSERT_EQ(sim.ParamsSetup(), 0);
  ASSERT_EQ(sim.ParamCount(), 6);
}

TEST(ParamValues, KeyframesInterpolatePerType) {
  HostSim sim;
  AddParams(sim);
  sim.SetKey(1, 10, SimValue::Scalar(0));
  sim.SetKey(1, 20, SimValue::Scalar(3));
  sim.SetKey(2, 0, SimValue::Scalar(-65536));
  sim.SetKey(2, 4, SimValue::Scalar(65536));
  sim.SetKey(3, 0, SimValue::Colour(0, 10, 255, 100));
  sim.SetKey(3, 10, SimValue::Colour(255, 20, 0, 100));
  sim.SetKey(4, 0, SimValue::Point(0, 100 << 16));
  sim.SetKey(4, 10, SimValue::Point(10 << 16, 0));
  sim.SetKey(5, 0, SimValue::Scalar(1));
  sim.SetKey(5, 10, SimValue::Scalar(3));
  struct Case {
    int32_t index;
    double time;
    int32_t v, y;
  };
  const Case cases[] = {
      {1, 0, 0, 0},
      {1, 15, 2, 0},  // 1.5 rounds up
      {1, 14, 1, 0},
      {1, 25, 3, 0},
      {2, 1, -32768, 0},
      {2, 2, 0, 0},
      {4, 5, 5 << 16, 50 << 16},
      {4, 2.5, 5 << 15, 75 << 16},
      {5, 9.9, 1, 0},
      {5, 10, 3, 0},
  };
  for (const Case& c : cases) {
    SimValue v = sim.ValueAt(c.index, c.time);
    EXPECT_EQ(v.v, c.v) << "param " << c.index << " at " << c.time;
    EXPECT_EQ(v.y, c.y) << "param " << c.index << " at " << c.time;
  }
  SimValue colour = sim.ValueAt(3, 5);
  EXPECT_EQ(colour.colour.alpha, 128);
  EXPECT_EQ(colour.colour.red, 15);
  EXPECT_EQ(colour.colour.green, 128);
  EXPECT_EQ(colour.colour.blue, 100);
  sim.ClearKeys(1);
  EXPECT_EQ(sim.ValueAt(1, 15).v, 5);  // back to the static value: the default
}

TEST(ParamValues, NewInstanceDefaultsFollowTheLayer) {
  HostSim sim;
  AddParams(sim);
  EXPECT_EQ(sim.ValueAt(5, 0).v, 2);
  EXPECT_EQ(sim.ValueAt(4, 0).v, 10 << 16);  // 25 % of 40 pixels
  EXPECT_EQ(sim.ValueAt(4, 0).y, 20 << 16);
  sim.SetInput(SimWorld(80, 20, false));
  EXPECT_EQ(sim.ValueAt(4, 0).v, 20 << 16);
  sim.SetValue(4, SimValue::Point(3 << 16, 4 << 16));
  sim.SetInput(SimWorld(40, 20, false));
  EXPECT_EQ(sim.ValueAt(4, 0).v, 3 << 16);
}

TEST(ParamValues, CheckoutConvertsTheTimeScale) {
  HostSim sim;
  AddParams(sim);
  sim.SetKey(1, 0, SimValue::Scalar(0));
  sim.SetKey(1, 30, SimValue::Scalar(30));
  HostParam p{}, late{};
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    // Time 20 in a scale of 60 per second is time 10 in the host's 30.
    EXPECT_EQ(in->inter.checkoutParam(in->effectRef, 1, 20, 2, 60, &p), 0);
    EXPECT_EQ(in->inter.checkinParam(in->effectRef, &p), 0);
    // The last 32-bit time in whole seconds lies far beyond 32 bits in the host's scale.
    EXPECT_EQ(in->inter.checkoutParam(in->effectRef, 1, INT32_MAX, 1, 1, &late), 0);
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
