// One drawing pass: the GPU frame around it, the element dispatch, progress
// and cancel, and the texel row on every way out.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "AllocHooks.h"
#include "FakeBridge.h"
#include "engine/EntryPoint.h"
#include "engine/FlareDefaults.h"
#include "engine/FlareEngine.h"

namespace {

std::vector<int> gDrawn;  // element types the stand-in renderers saw
bool gRendererResult = true;

// The type is recorded before the result is returned, so an element whose renderer fails still
// shows up in gDrawn.
bool StandIn(FrameContext&, const FlareElement& element) {
  gDrawn.push_back(element.type);
  return gRendererResult;
}

class RenderPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine() = FlareEngine();
    Bridge().Reset();
    // The table is global, so it is copied before the swap and TearDown copies it back.
    // RendererDispatch reads the real entries and depends on that.
    std::memcpy(saved, ElementRenderers, sizeof saved);
    // Null entries stay null, so types without a renderer can still be told apart from drawn ones.
    for (ElementRenderer& r : ElementRenderers)
      if (r) r = StandIn;
    gDrawn.clear();
    gRendererResult = true;
    hooks.emplace();  // after the engine's reset, which clears the hooks

    // Rows padded to 68 pixels: the bridge's row length comes from the row
    // bytes, not from the frame width.
    pixels.assign(68 * 8 * 4, 0);
    std::memset(&context, 0, sizeof context);
    context.width = 64;
    context.height = 8;
    context.rowBytes = 68 * 4;
    context.bytesPerPixel = 4;
    // The clip, not the frame, sets the size sent to the bridge: 60 - 2 = 58 wide and 7 - 1 = 6
    // high, at offsets 2 and 1.
    context.clipLeft = 2;
    context.clipRight = 60;
    context.clipTop = 1;
    context.clipBottom = 7;
    context.bits = 8;
    context.pixels = pixels.data();
    Engine().BindFrameContext(&context);
    std::memset(&list, 0, sizeof list);
    Engine().BindElementList(&list);
  }
  void TearDown() override {
    std::memcpy(ElementRenderers, saved, sizeof saved);
    EXPECT_EQ(AllocHooks::Live(), 0);  // the texel row never outlives the pass
  }
  // The log is cleared last, so that a test comparing the whole log sees the calls of the pass
  // alone and none from this preparation.
  void UseGpuWithContext() {
    Engine().UseGpu();
    Bridge().SetFlag(1002, true);
    Bridge().context = true;
    Bridge().ClearLog();
  }
  // Appends to the list without clearing it. A test that calls this in a loop has to set
  // list.count to 0 first.
  void AddElements(std::initializer_list<int16_t> types) {
    for (int16_t t : types) InitElement(t, list.elements[list.count++]);
  }

  ElementRenderer saved[kElementTypeCount];
  std::vector<uint8_t> pixels;
  FrameContext context;
  ElementList list;
  std::optional<AllocHooks> hooks;
};

// A plain TEST, because the fixture would have replaced the very entries being compared. Types 7
// and 8 are expected to have no renderer.
TEST(RendererDispatch, EveryTypeReachesItsRenderer) {
  const ElementRenderer expected[kElementTypeCount] = {
      RenderGlowBall, RenderSpikeBall, RenderStarFilter, RenderPolySpread, RenderCircleSpread,
      RenderEllipticalCaustic, RenderStarCaustic, nullptr, nullptr, RenderFadedRing,
      RenderStripe, RenderRandomFan, RenderPolySpikeBall, RenderPhotonSpikeBall,
      RenderApertureReflection, RenderChromaHoop, RenderSinglePoly, RenderDisc, RenderEllipse,
      RenderSparkle, RenderChromaFan};
  for (int t = 0; t < kElementTypeCount; ++t) EXPECT_EQ(ElementRenderers[t], expected[t]) << t;
}

TEST_F(RenderPassTest, EmptyListOnTheGpuStillUploadsAndReadsBack) {
  UseGpuWithContext();
  ASSERT_TRUE(Engine().RenderAllElements());
  const std::vector<std::string> expected = {
      "setWidthInput(58)", "setHeightInput(6)", "setHOffset(2)", "setVOffset(1)",
      "setRowLengthInput(68)", "setRowLengthOutput(68)", "setpInput(pixels)",
      "setCurrentContext", "resizeViewing", "upload", "displayFullSize", "readBack(0,0,58,6)",
      "ageETex"};
  EXPECT_EQ(Bridge().log, expected);
  EXPECT_EQ(context.texelRow, nullptr);
}

TEST_F(RenderPassTest, CpuPassDrawsEnabledTypedElementsOnly) {
  Engine().UseCpu();
  // Types 7 and 8 have null entries and 21 lies past the last listed entry, index 20. With the
  // disc at index 4 disabled, only indices 0 and 5 are left to draw.
  AddElements({kGlowBall, 7, 8, 21, kDisc, kChromaFan});
  list.elements[4].enabled = 0;
  Bridge().ClearLog();
  ASSERT_TRUE(Engine().RenderAllElements());
  EXPECT_EQ(gDrawn, (std::vector<int>{kGlowBall, kChromaFan}));
  EXPECT_TRUE(Bridge().log.empty());
  EXPECT_FALSE(Engine().RenderElementAt(6));  // past the element count
}

TEST_F(RenderPassTest, GpuPassRestoresTheTextureEnvironmentAfterEachElement) {
  UseGpuWithContext();
  AddElements({kGlowBall, 7, kDisc});
  ASSERT_TRUE(Engine().RenderAllElements());
  // Three restores for three elements, although type 7 has no renderer: the restore does not
  // depend on anything having been drawn.
  EXPECT_EQ(Bridge().Calls("texEnvReplace").size(), 3u);

  // A failing renderer fails the pass though the restore succeeds, and a
  // failing restore fails it though the renderer succeeds.
  for (bool rendererFails : {true, false}) {
    SCOPED_TRACE(rendererFails);
    gRendererResult = !rendererFails;
    Bridge().texEnvResult = rendererFails;
    Bridge().ClearLog();
    EXPECT_FALSE(Engine().RenderAllElements());
    // One call means the pass stopped at the first of the three elements, and that the restore ran
    // even when the renderer had failed.
    EXPECT_EQ(Bridge().Calls("texEnvReplace").size(), 1u);
    EXPECT_TRUE(Bridge().Calls("readBack").empty());
  }
}

TEST_F(RenderPassTest, FailedGpuStepsFailThePass) {
  const std::vector<bool FakeBridge::*> steps = {
      &FakeBridge::resizeResult, &FakeBridge::uploadResult, &FakeBridge::displayResult,
      &FakeBridge::readBackResult};
  for (bool FakeBridge::*step : steps) {
    // The list is empty here, so a false result can come only from the GPU step switched off
    // below.
    UseGpuWithContext();
    Bridge().*step = false;
    EXPECT_FALSE(Engine().RenderAllElements());
    Bridge().Reset();
  }
  // Without the pixel buffer the frame ends with a buffer swap.
  UseGpuWithContext();
  // Has to follow UseGpuWithContext, which turns this flag on.
  Bridge().SetFlag(1002, false);
  Bridge().swapResult = false;
  EXPECT_FALSE(Engine().RenderAllElements());
  EXPECT_EQ(Bridge().Calls("swap").size(), 1u);
  EXPECT_TRUE(Bridge().Calls("readBack").empty());
}

struct UnfitFrame {
  const char* name;
  int maxWidth, maxHeight;
  int16_t bytesPerPixel;
};

TEST_F(RenderPassTest, FramesTheGpuCannotTakeFailThePassBeforeTheUpload) {
  // Each case breaks one condition only. The limits 32 and 4 are below both the 64 x 8 frame and
  // its 58 x 6 clip.
  const UnfitFrame cases[] = {
      {"wider than the texture limit", 32, 2048, 4},
      {"taller than the texture limit", 2048, 4, 4},
      {"no bytes per pixel", 2048, 2048, 0},
  };
  for (const UnfitFrame& c : cases) {
    SCOPED_TRACE(c.name);
    UseGpuWithContext();
    Bridge().maxWidth = c.maxWidth;
    Bridge().maxHeight = c.maxHeight;
    context.bytesPerPixel = c.bytesPerPixel;
    EXPECT_FALSE(Engine().RenderAllElements());
    EXPECT_TRUE(Bridge().Calls("upload").empty());
    EXPECT_EQ(context.texelRow, nullptr);
    Bridge().Reset();
    // Resetting the bridge does not touch the context, so the pixel size is put back by hand for
    // the next case.
    context.bytesPerPixel = 4;
  }
}

TEST_F(RenderPassTest, LostContextRestartsGlForTheFrameDepth) {
  for (int16_t bits : {int16_t{8}, int16_t{16}}) {
    SCOPED_TRACE(bits);
    UseGpuWithContext();
    Bridge().context = false;  // another plug-in's global setdown
    context.bits = bits;
    ASSERT_TRUE(Engine().RenderAllElements());
    ASSERT_FALSE(Bridge().Calls("destroy").empty());
    EXPECT_EQ(Bridge().Flag(1011), bits == 16);
    EXPECT_FALSE(Bridge().Calls("readBack").empty());

    // Second half: the context is lost again, but now the restart itself fails, and the pass must
    // end before any upload.
    Bridge().ClearLog();
    Bridge().context = false;
    Bridge().initResult = false;
    EXPECT_FALSE(Engine().RenderAllElements());
    EXPECT_TRUE(Bridge().Calls("upload").empty());
    Bridge().Reset();
  }
}

TEST_F(RenderPassTest, TexelRowSizeFollowsTheDepth) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep);
    UseGpuWithContext();
    Bridge().SetFlag(1011, deep);
    ASSERT_TRUE(Engine().SetupGpuInput());
    EXPECT_EQ(context.texelRowWidth, 2048);
    EXPECT_NE(context.texelRow, nullptr);
    EXPECT_EQ(AllocHooks::LastSize(), deep ? 24576u : 12288u);  // 2048 texels of RGB at 8 or 16 bits
    ASSERT_TRUE(Engine().SetupGpuInput());  // a second set-up replaces the row
    // One live block after two set-ups shows that the first row was freed.
    EXPECT_EQ(AllocHooks::Live(), 1);
    // SetupGpuInput was called outside a pass, so the test frees the row itself; otherwise the
    // live count in TearDown would not be 0.
    Engine().FreeTexelRow();
    EXPECT_EQ(context.texelRow, nullptr);
  }
  Engine().zeroAlloc = nullptr;
  EXPECT_FALSE(Engine().SetupGpuInput());
}

// The answer given by the progress callback, and what the pass must then return: 517 ends it early
// with true, 4 with false.
struct ProgressScript {
  int32_t answer;
  bool result;
};

TEST_F(RenderPassTest, ProgressAnswerEndsThePass) {
  HostInData in{};
  // A lambda without captures converts to a plain function pointer, so the answer travels through
  // effectRef. It is given only at count 1; other counts get 0.
  in.inter.progress = [](HostEffectRef ref, int32_t count, int32_t) -> HostErr {
    const int32_t answer = *static_cast<int32_t*>(ref);
    return count == 1 ? answer : 0;
  };
  for (const ProgressScript s : {ProgressScript{517, true}, ProgressScript{4, false}}) {
    SCOPED_TRACE(s.answer);
    int32_t answer = s.answer;
    in.effectRef = &answer;
    ProgressRecord record;
    record.total = 3;
    record.in = &in;
    Engine().BindProgress(&record);
    UseGpuWithContext();
    list.count = 0;
    AddElements({kGlowBall, kDisc, kSparkle});
    gDrawn.clear();
    Bridge().ClearLog();
    EXPECT_EQ(Engine().RenderAllElements(), s.result);
    EXPECT_LE(gDrawn.size(), 1u);  // nothing after the answer
    EXPECT_TRUE(Bridge().Calls("readBack").empty());
    EXPECT_TRUE(Bridge().Calls("ageETex").empty());
    // The record is local to the loop body, so it is unbound before it goes out of scope.
    Engine().BindProgress(nullptr);
  }
}

TEST_F(RenderPassTest, DamagedCountDrawsAtMostTheBlock) {
  Engine().UseCpu();
  // Every slot holds a drawable disc, so the number drawn depends on the count alone.
  for (int i = 0; i < kMaxElements; ++i) InitElement(kDisc, list.elements[i]);
  for (int32_t count : {0x7FFF, -1, 0x10001}) {
    SCOPED_TRACE(count);
    list.count = count;
    gDrawn.clear();
    EXPECT_TRUE(Engine().RenderAllElements());
    // 0x7FFF is capped at 100, -1 draws nothing, and 0x10001 draws 1, the value of its low 16
    // bits.
    EXPECT_EQ(gDrawn.size(), count == 0x7FFF ? 100u : count == -1 ? 0u : 1u);
  }
}

TEST_F(RenderPassTest, FlareOnlyPassClearsTheGlBufferInsteadOfDrawingTheSource) {
  Engine().flareOnly = 1;
  UseGpuWithContext();
  ASSERT_TRUE(Engine().RenderAllElements());
  EXPECT_EQ(Bridge().Calls("clear").size(), 1u);
  EXPECT_TRUE(Bridge().Calls("upload").empty());
  Engine().UseCpu();
  // Cleared after the switch to the CPU, so the log covers only the second pass.
  Bridge().ClearLog();
  ASSERT_TRUE(Engine().RenderAllElements());
  EXPECT_TRUE(Bridge().log.empty());  // no GL call on the CPU path
}

}  // namespace
