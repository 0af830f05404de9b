// Single-element modules in a process where OpenGL cannot start (the EGL
// loader is pointed at no vendor library before any module loads): the GPU
// checkbox is greyed out, except in HCCrFan, which adds its two checkboxes itself, and
// a render with it on draws on the CPU.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/sim/HostSim.h"

namespace {

const bool kNoEglVendor = [] {
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
  return true;
}();

TEST(ElementModuleWithoutGl, TheGpuCheckboxIsGreyedOutExceptInTheChromaFan) {
  struct Case {
    const char* module;
    int32_t uiFlags;
  };
  for (const Case& c : {Case{"HCGlow", 0x20}, Case{"HCSpike", 0x20}, Case{"HCCrFan", 0}}) {
    HostSim sim;
    ASSERT_TRUE(sim.LoadModule(std::string(HC_PLUGIN_DIR) + "/" + c.module + ".so"));
    sim.SetInput(MakeBackground(48, 32, false));
    ASSERT_EQ(sim.Setup(), kHostErrNone) << c.module;
    const int32_t gpu = sim.ParamCount() - 1;
    EXPECT_EQ(sim.Name(gpu), "GPU");
    EXPECT_EQ(sim.Def(gpu).uiFlags, c.uiFlags) << c.module;

    sim.SetValue(gpu, 1);
    EXPECT_EQ(sim.Render(), kHostErrNone) << c.module;
    SimWorld source = sim.Input();
    EXPECT_NE(0, std::memcmp(sim.Output().Data(), source.Data(),
                             static_cast<size_t>(source.RowBytes()) * source.Height()))
        << c.module << " drew nothing";
    EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
  }
}

}  // namespace
