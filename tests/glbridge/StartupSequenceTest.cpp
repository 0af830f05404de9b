// Start-up, tear-down, restart and the lock, with the window-system calls
// recorded (and failed on purpose) on their way to the real EGL layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "BridgeState.h"
#include "GlExtensions.h"
#include "GlState.h"
#include "GlTestSupport.h"
#include "RecordingWinsys.h"

namespace {

using brgtest::Rec;
using Calls = std::vector<std::string>;

// Runs the bridge on a window-system layer that logs each call and can refuse chosen ones, then
// compares the log and the bridge state with what should exist at that point. Each test begins
// with GL down and an empty log, and clears the log again between phases to look at one phase
// alone. The failure tests set a rule, start GL, drop the rule, tear down and start again to show
// that nothing stuck. The extension check outlives a tear-down and has to be reset by hand. The
// vendor and version text tests need no GL and stand outside the fixture.
class StartupSequence : public testing::Test {
 protected:
  void SetUp() override {
    brg::SetWinsys(&brgtest::RecordingWinsys());
    // Takes down what an earlier test may have left. It runs through the recording layer, so the
    // log is cleared after it and not before.
    brgDestroyOGL();
    Rec().Clear();
  }
  void TearDown() override {
    // Comes first so that a failure rule left by the test cannot make the tear-down calls fail.
    Rec().Clear();
    brgDestroyOGL();
    brg::SetWinsys(nullptr);
  }
};

TEST_F(StartupSequence, PluginConfigurationBuildsWindowContextThenPixelBuffer) {
  ASSERT_TRUE(brgtest::StartGl(false));
  // CreateContext and MakeCurrent appear twice: the first pair belongs to the window, the second
  // to the pixel buffer. The window context is current before the pixel buffer calls begin.
  const Calls expected = {"CreateWindow", "GetDC", "SetPixelFormat", "CreateContext", "MakeCurrent",
                          "ChoosePixelFormat", "CreatePbuffer", "GetPbufferDC", "CreateContext",
                          "MakeCurrent"};
  EXPECT_EQ(Rec().Actions(), expected);
  EXPECT_TRUE(brgIsEnabled(BRG_SHADERS));
  EXPECT_NE(brgGetGLRndCtx(), nullptr);
  // The context the bridge hands out is the pixel buffer's; the window's own context stays alive
  // beside it.
  EXPECT_EQ(brgGetGLRndCtx(), brg::State().hglrcPbuffer);
  EXPECT_EQ(brgGetGLHDC(), brg::State().hdcPbuffer);
  EXPECT_NE(brg::State().hglrcWindow, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_NE(brgGetTextureName(i), 0u) << i;
  // Indices outside 0 to 3 give 0, which GL does not hand out as a texture name.
  EXPECT_EQ(brgGetTextureName(4), 0u);
  EXPECT_EQ(brgGetTextureName(-1), 0u);

  // Everything is in place: a second start-up creates nothing.
  Rec().Clear();
  ASSERT_TRUE(brgInitOGLRendering(false));
  // Actions is used here because lookups may still be logged on a second start-up.
  EXPECT_TRUE(Rec().Actions().empty()) << testing::PrintToString(Rec().Actions());

  // Tear-down releases every object; the next start-up does not ask for the
  // extension texts again.
  Rec().Clear();
  brgDestroyOGL();
  // The window context comes back first, as it was before the pixel buffer.
  const Calls teardown = {"MakeCurrent", "DeleteContext", "ReleasePbufferDC", "DestroyPbuffer",
                          "DeleteContext", "DestroyWindow"};
  // The first DeleteContext is the pixel buffer's and the second the window's, so objects go in
  // the reverse order of their making.
  EXPECT_EQ(Rec().Actions(), teardown);
  EXPECT_EQ(brgGetGLRndCtx(), nullptr);
  EXPECT_EQ(brg::State().hglrcWindow, nullptr);
  EXPECT_EQ(brg::Winsys().GetCurrentContext(), nullptr);
  Rec().Clear();
  ASSERT_TRUE(brgtest::StartGl(false));
  // Goes through the raw calls, because Actions filters this name out and would hide a repeat.
  for (const auto& c : Rec().calls) EXPECT_NE(c, "GetExtensionsString");
}

struct FailureCase {
  const char* call;
  // Counted from 0, so "CreateContext" 1 is the pixel buffer's context and 0 the window's.
  int occurrence;
  bool windowLeft;         // the GL window record survives the failure
  bool windowContextLeft;  // and so does its context
};

TEST_F(StartupSequence, FailureAtEachStepReportsFalseAndTearDownCleansUp) {
  // What is left follows from the start-up order: the window record exists once CreateWindow has
  // worked, so from GetDC on, and its context exists from the first MakeCurrent on.
  const FailureCase cases[] = {
      {"CreateWindow", 0, false, false},     {"GetDC", 0, true, false},
      {"SetPixelFormat", 0, true, false},    {"CreateContext", 0, true, false},
      {"MakeCurrent", 0, true, true},        {"ChoosePixelFormat", 0, true, true},
      {"CreatePbuffer", 0, true, true},      {"GetPbufferDC", 0, true, true},
      {"CreateContext", 1, true, true},      {"MakeCurrent", 1, true, true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.call << " #" << c.occurrence);
    Rec().Clear();
    Rec().failName = c.call;
    // failTimes is -1 after Clear, so later calls of the same name fail as well until the next
    // Clear.
    Rec().failAt = c.occurrence;
    EXPECT_FALSE(brgtest::StartGl(false));
    // Start-up stops where it failed and undoes only the pixel buffer's own work.
    EXPECT_EQ(brgGetGLRndCtx(), nullptr);
    EXPECT_EQ(brg::GlBridge().pbuffer, nullptr);
    EXPECT_EQ(brg::State().hwndOGL != nullptr, c.windowLeft);
    EXPECT_EQ(brg::State().hglrcWindow != nullptr, c.windowContextLeft);
    // The rule has to go before the clean-up, which makes calls of its own and is followed by a
    // normal start.
    Rec().Clear();
    EXPECT_TRUE(brgSetNullContext());
    brgDestroyOGL();
    EXPECT_EQ(brg::State().hglrcWindow, nullptr);
    EXPECT_EQ(brg::State().hwndOGL, nullptr);
    EXPECT_EQ(brg::Winsys().GetCurrentContext(), nullptr);
    // And GL starts normally afterwards.
    EXPECT_TRUE(brgtest::StartGl(false));
    brgDestroyOGL();
  }
}

TEST_F(StartupSequence, WithoutTheGpuFlagNothingIsCreated) {
  brgtest::PresetPluginFlags(false);
  brgDisable(BRG_GPU);
  brgDisable(BRG_SHADERS);
  // Without the GPU flag there is nothing to start, and that counts as success.
  EXPECT_TRUE(brgInitOGLRendering(true));
  // Checks the raw log, so even lookups are ruled out.
  EXPECT_TRUE(Rec().calls.empty());
  EXPECT_FALSE(brgIsEnabled(BRG_SHADERS));
}

TEST_F(StartupSequence, RawPixelBufferClearsShadersAndIgnoresZeroSize) {
  brgtest::PresetPluginFlags(false);
  brgEnable(BRG_RAW_PBUFFER);
  brgEnable(BRG_SHADERS);
  brgSetWidthInput(256);
  brgSetHeightInput(128);
  ASSERT_TRUE(brgInitOGLRendering(false));
  EXPECT_FALSE(brgIsEnabled(BRG_SHADERS));
  // The input size, not 0 x 0, placed against the maximised-window size 1936 x 1056.
  EXPECT_EQ(Rec().window[0], 1936 - 256 - 20);
  // With these sizes the window stands at 1660, 888, which leaves 20 to the right and 40 below.
  EXPECT_EQ(Rec().window[1], 1056 - 128 - 40);
  EXPECT_EQ(Rec().window[2], 256);
  EXPECT_EQ(Rec().window[3], 128);
  brgDestroyOGL();
  // The flags belong to the whole process, so raw mode is switched off for the tests that follow.
  brgDisable(BRG_RAW_PBUFFER);
}

TEST_F(StartupSequence, SixteenBitNeedsAHalfFloatRendererOrTheOverride) {
  unsetenv("HALOCRAFT_GL_DEEP_ANY_RENDERER");
  // This refusal comes after the contexts were made, unlike the window-system failures above,
  // where brgGetGLRndCtx is null afterwards.
  EXPECT_FALSE(brgtest::StartGl(true));  // llvmpipe is no NVIDIA renderer
  // The failure leaves the contexts in place; tear-down takes them.
  EXPECT_NE(brgGetGLRndCtx(), nullptr);
  brgDestroyOGL();
  setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 1);
  // The variable takes effect although an earlier start-up has already run without it, so it is
  // not remembered from the first one.
  EXPECT_TRUE(brgtest::StartGl(true));
  unsetenv("HALOCRAFT_GL_DEEP_ANY_RENDERER");
}

TEST(VendorMatch, EachLetterInEitherCaseWithoutRetryingAMismatch) {
  // In "NNVIDIA" the second N fails against the expected V and is used up by that, so the search
  // goes on at V and finds no N to start from. In "xxnViDiAxx" the mismatches come before the
  // first N and do no harm.
  const struct {
    const char* vendor;
    bool nvidia;
  } cases[] = {{"NVIDIA Corporation", true}, {"nVidia", true}, {"xxnViDiAxx", true}, {"NNVIDIA", false},
               {"NVIDI", false},             {"Mesa/X.org", false}, {"", false},    {nullptr, false}};
  for (const auto& c : cases) EXPECT_EQ(brg::VendorIsNvidia(c.vendor), c.nvidia) << (c.vendor ? c.vendor : "null");
}

TEST(ExtensionPresence, NameNeedsATrailingBlankAndVersionsCompareNumerically) {
  const char* text = "GL_ARB_a GL_ARB_bc WGL_ARB_pbuffer ";
  EXPECT_TRUE(brg::ExtensionPresent("GL_ARB_a", text, "1.1"));
  EXPECT_TRUE(brg::ExtensionPresent("GL_ARB_bc", text, "1.1"));
  // "GL_ARB_b" does occur in the text, as the start of "GL_ARB_bc", but a c follows it and not a
  // blank.
  EXPECT_FALSE(brg::ExtensionPresent("GL_ARB_b", text, "1.1"));
  EXPECT_TRUE(brg::ExtensionPresent("WGL_ARB_pbuffer", text, "1.1"));
  EXPECT_FALSE(brg::ExtensionPresent("GL_ARB_x", text, "1.1"));
  // Names of this form are not looked up in the text: 1_2 is compared with the leading numbers of
  // the version string, so 4.5 passes, 1.1 does not, and a missing version counts as absent.
  EXPECT_TRUE(brg::ExtensionPresent("GL_VERSION_1_2", text, "4.5 (Compatibility Profile) Mesa 22.3.6"));
  EXPECT_TRUE(brg::ExtensionPresent("GL_VERSION_1_2", text, "1.2"));
  EXPECT_FALSE(brg::ExtensionPresent("GL_VERSION_1_2", text, "1.1"));
  EXPECT_FALSE(brg::ExtensionPresent("GL_VERSION_1_5", text, "1.4.2"));
  EXPECT_FALSE(brg::ExtensionPresent("GL_VERSION_1_2", text, nullptr));
}

TEST_F(StartupSequence, MissingExtensionIsFinalAndNamed) {
  // An earlier start-up in this process may already have settled the check, and then the failure
  // set below would not be seen.
  brg::ResetExtensionCheckForTest();
  Rec().failName = "GetExtensionsString";  // the layer names none of its extensions
  Rec().failAt = 0;
  EXPECT_FALSE(brgtest::StartGl(false));
  EXPECT_NE(brg::UnsupportedExtensions().find("WGL_ARB_pbuffer "), std::string::npos);
  // The GL extensions are still found, because their names do not come from the window-system
  // layer.
  EXPECT_EQ(brg::UnsupportedExtensions().find("GL_ARB_shader_objects"), std::string::npos);
  Rec().Clear();
  // The layer answers normally again by now, so this false can come only from the remembered
  // result.
  EXPECT_FALSE(brgtest::StartGl(false));  // remembered for the process
  brgDestroyOGL();
  // Reset once more, or the start-ups of later tests would fail too.
  brg::ResetExtensionCheckForTest();
  EXPECT_TRUE(brgtest::StartGl(false));
}

TEST_F(StartupSequence, LostPixelBufferContextIsRebuiltOnceWhenMadeCurrent) {
  ASSERT_TRUE(brgtest::StartGl(false));
  // Leaves no context current, so the next brgSetCurrentContext has to make a real MakeCurrent
  // call.
  brgSetNullContext();
  // The first make-current fails: the restart's own and the retry succeed.
  Rec().Clear();
  Rec().failName = "MakeCurrent";
  Rec().failAt = 0;
  Rec().failTimes = 1;
  EXPECT_TRUE(brgSetCurrentContext());
  EXPECT_NE(brgGetGLRndCtx(), nullptr);
  EXPECT_EQ(brg::Winsys().GetCurrentContext(), brgGetGLRndCtx());
  // Shows that the pixel buffer was really rebuilt and the first call not merely repeated.
  EXPECT_NE(std::find(Rec().calls.begin(), Rec().calls.end(), "DestroyPbuffer"), Rec().calls.end());

  // When no make-current succeeds, the restart cannot help either.
  brgSetNullContext();
  Rec().Clear();
  Rec().failName = "MakeCurrent";
  Rec().failAt = 0;
  // The rule has no limit here, so the rebuild fails as well, and the call returns false instead
  // of trying for ever.
  EXPECT_FALSE(brgSetCurrentContext());
}

TEST_F(StartupSequence, RestartSetsThePluginPresetForTheCurrentDepth) {
  // Starting from all flags off means that a flag found on afterwards was set by the restart,
  // apart from the two enabled next. Of those, BRG_CPU must come out cleared and
  // BRG_ZERO_SIZE_WINDOW must still be on.
  for (int id = BRG_WINDOW; id <= BRG_ZERO_SIZE_WINDOW; ++id) brgDisable(id);
  brgEnable(BRG_CPU);
  brgEnable(BRG_ZERO_SIZE_WINDOW);
  int pixel = 0;
  // Gives the restart a non-null input pointer to clear.
  brgSetpInput(&pixel);
  ASSERT_TRUE(brgRestartGPU());
  for (int id : {BRG_GPU, BRG_WINDOW, BRG_PBUFFER, BRG_GL_ALPHA, BRG_HOST_ALPHA, BRG_HOST_ARGB,
                 BRG_PACKED_8888, BRG_READ_BGR, BRG_UPLOAD_BGR, BRG_READ_REVERSED, BRG_SHADERS,
                 BRG_ZERO_SIZE_WINDOW}) {
    EXPECT_TRUE(brgIsEnabled(id)) << id;
  }
  for (int id : {BRG_CPU, BRG_16BIT, BRG_RAW_PBUFFER}) EXPECT_FALSE(brgIsEnabled(id)) << id;
  EXPECT_EQ(brgGetWidthInput(), brgGetMaxTexWidth());
  EXPECT_EQ(brgGetRowLengthOutput(), brgGetMaxTexWidth());
  EXPECT_EQ(brgGetHeightInput(), brgGetMaxTexHeight());
  EXPECT_EQ(brgGetpInput(), nullptr);
}

TEST_F(StartupSequence, LockIsReentrantAndOnlyItsOwnerLeavesIt) {
  ASSERT_TRUE(brgtest::StartGl(false));
  ASSERT_TRUE(brg::BridgeLockCreated());
  brgEnterCriticalSection();
  brgEnterCriticalSection();  // re-entrant
  // Atomic, because the main thread reads it while the other thread may be writing it.
  std::atomic<bool> entered{false};
  std::thread other([&] {
    brgLeaveCriticalSection();  // not held by this thread: nothing happens
    brgEnterCriticalSection();
    entered = true;
    brgLeaveCriticalSection();
  });
  // Gives the other thread time to reach the lock. If it is slower than this, the check below
  // still passes, so a busy machine cannot cause a false failure.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(entered.load());
  brgLeaveCriticalSection();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // If the other thread's leave had counted, the depth would have gone from 2 to 1, the leave
  // above would have freed the lock, and entered would be true here.
  EXPECT_FALSE(entered.load());  // still held once
  brgLeaveCriticalSection();
  // Joining waits for the other thread to get through the lock, so the last check does not depend
  // on timing.
  other.join();
  EXPECT_TRUE(entered.load());
  brgLeaveCriticalSection();  // more leaves than enters: ignored
}

}  // namespace
