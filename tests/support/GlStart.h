// Starting the real GL (EGL, llvmpipe) through the bridge the way the
// plug-ins do, and the fixture of the tests that draw on it and compare with
// the CPU path. Header-only: the bridge tests link the bridge's objects, the
// engine's tests its shared library.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "glbridge/glbridge.h"

// The flags the plug-ins set before starting GL for a frame depth.
inline void PresetPluginFlags(bool deep) {
  for (int id : {BRG_GPU, BRG_PBUFFER, BRG_GL_ALPHA, BRG_HOST_ALPHA, BRG_HOST_ARGB, BRG_WINDOW,
                 BRG_ZERO_SIZE_WINDOW}) {
    brgEnable(id);
  }
  brgDisable(BRG_CPU);
  brgDisable(BRG_RAW_PBUFFER);
  for (int id : {BRG_PACKED_8888, BRG_READ_BGR, BRG_UPLOAD_BGR, BRG_READ_REVERSED}) {
    deep ? brgDisable(id) : brgEnable(id);
  }
  deep ? brgEnable(BRG_16BIT) : brgDisable(BRG_16BIT);
}

// Tears GL down and starts it for the depth, as a plug-in does on a depth change.
inline bool StartGl(bool deep) {
  brgDestroyOGL();
  PresetPluginFlags(deep);
  brgSetWidthInput(brgGetMaxTexWidth());
  brgSetHeightInput(brgGetMaxTexHeight());
  brgSetpInput(nullptr);
  return brgInitOGLRendering(false);
}

// On a CI machine (CI set) GL must start: a comparison that cannot run fails
// there instead of passing as skipped.
inline bool GlMustStart() {
  const char* ci = std::getenv("CI");
  return ci && *ci;
}

// Starts GL for 8-bit frames once per suite; each test fails on CI, or is
// skipped elsewhere, when GL did not start. The suite ends on the CPU path
// with GL torn down.
class GlCompareTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { started_ = StartGl(false); }
  static void TearDownTestSuite() {
    brgSetNullContext();
    brgDestroyOGL();
    brgDisable(BRG_GPU);
    brgEnable(BRG_CPU);
  }
  void SetUp() override {
    if (started_) return;
    if (GlMustStart()) FAIL() << "OpenGL did not start (CI is set, so this is a failure)";
    GTEST_SKIP() << "OpenGL did not start";
  }
  static inline bool started_ = false;
};
