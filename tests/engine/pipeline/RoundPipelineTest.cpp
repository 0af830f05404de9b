// The six round renderers through the engine's render pipeline with a test
// front end: a motion blur of a still light cuts the frame into tiles of 3- or
// 6-byte pixels and averages identical sub-frames, and must give the single
// frame's image back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "PipelineFrontEnd.h"
#include "engine/EntryPoint.h"
#include "engine/FlareDefaults.h"
#include "host/sim/HostSim.h"

namespace {

constexpr int kW = 600, kH = 300;  // six motion-blur tiles

SimWorld Render(ElementType type, bool deep, bool motionBlur) {
  ResetPipeline();
  HostSim sim;
  sim.UseEntryPoint(EntryPointFunc, nullptr, std::string(HC_BINARY_DIR) + "/pipeline.so");
  EXPECT_EQ(sim.Setup(), kHostErrNone);
  sim.SetValue(pidx::kUseGpu, 0);
  sim.SetValue(pidx::kUnmultiply, 0);
  SimWorld black(kW, kH, deep);
  black.Fill(deep ? 32768 : 255, 0, 0, 0);
  sim.SetOutputDeep(deep);
  sim.SetInput(black);
  sim.SetValue(pidx::kPoint, SimValue::Point(170 << 16, 110 << 16));
  sim.SetApplicationId("PrMr");  // the light at the next frame time is then in pixels too
  sim.SetTime(0, 10, 300, 1000);
  sim.SetShutterAngle(motionBlur ? 1 << 15 : 0);
  Pipeline().setElements = [type](ElementList& list) {
    list.count = 1;
    InitElement(type, list.elements[0]);
    list.elements[0].enabled = 1;
  };
  EXPECT_EQ(sim.Render(), kHostErrNone);
  EXPECT_TRUE(sim.problems.empty());
  return sim.Output();
}

TEST(RoundPipeline, MotionBlurOfAStillLightMatchesTheFrame) {
  const ElementType types[] = {kGlowBall, kDisc, kEllipse, kFadedRing, kEllipticalCaustic,
                               kCircleSpread};
  for (ElementType type : types)
    for (bool deep : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << type << (deep ? " 16 bits" : " 8 bits"));
      const SimWorld still = Render(type, deep, false);
      const SimWorld blurred = Render(type, deep, true);
      uint64_t lit = 0;
      int worst = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          for (int c = 1; c <= 3; ++c) {
            lit += still.Get(x, y, c);
            const int d = std::abs(int(still.Get(x, y, c)) - int(blurred.Get(x, y, c)));
            worst = std::max(worst, d);
          }
      EXPECT_GT(lit, 0u);
      EXPECT_EQ(worst, 0);
    }
}

}  // namespace
