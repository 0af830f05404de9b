// The element memo against the renderers run directly: every tile, drawn
// with what the first tile kept (within any budget), equals that part of the
// frame drawn at once, sub-frame after sub-frame, element after element.
#include <gtest/gtest.h>

#include <vector>

#include "AllocHooks.h"
#include "ElementBuilder.h"
#include "TestSupport.h"
#include "engine/ElementMemo.h"
#include "engine/PixelTarget.h"
#include "engine/Renderers.h"

namespace {

constexpr int kW = 160, kH = 120, kSubFrames = 3;

// A renderer the memo does not know: it screens a level over the clip
// rectangle itself, so it must run in every tile, between the others.
bool DrawFlat(FrameContext& c, const FlareElement&) {
  const PixelTarget t = PixelTarget::From(c);
  for (int y = c.clipTop; y < c.clipBottom; ++y)
    for (int x = c.clipLeft; x < c.clipRight; ++x) {
      if (t.deep)
        PixelTarget::ScreenDeep(t.Red(x, y), 9000, 3000, 300);
      else
        t.Screen8(t.Red(x, y), 35, 12, 1);
    }
  return true;
}

struct Placed {
  ElementRenderer render;
  FlareElement element;
};

// Rays and polygons of several kinds, with the unknown renderer among them.
std::vector<Placed> Elements() {
  return {{RenderSpikeBall, MakeElement(kSpikeBall)},
          {RenderPolySpikeBall, MakeElement(kPolySpikeBall)},
          {DrawFlat, FlareElement{}},
          {RenderRandomFan, MakeElement(kRandomFan)},
          {RenderSinglePoly, MakeElement(kSinglePoly)},
          {RenderChromaFan, MakeElement(kChromaFan)}};
}

// Sub-frame k moves the light.
void Place(FrameContext& c, int k) {
  c.lightX = 40.0f + 30.0f * float(k);
  c.lightY = 30.0f + 20.0f * float(k);
}

TEST(ElementMemoTest, EveryTileEqualsTheFrameDrawnAtOnce) {
  UseCpuPath();
  const AllocHooks hooks;  // the poly spike ball takes a work buffer through them
  const std::vector<Placed> elements = Elements();
  const int xs[] = {0, 57, 100, kW}, ys[] = {0, 41, kH};
  const int tiles = 3 * 2;
  // replays: elements drawn from the memo over all tiles; -1 for some, not all.
  const struct { const char* what; size_t budget; int64_t replays; } cases[] = {
      {"all kept", size_t{64} << 20, int64_t{tiles - 1} * kSubFrames * 5},
      {"some kept", 200000, -1},
      {"none kept", 0, 0},
  };
  for (const int bits : {8, 16}) {
    GuardedFrame whole(kW, kH, bits);
    for (int k = 0; k < kSubFrames; ++k) {
      Place(whole.ctx, k);
      for (const Placed& p : elements) ASSERT_TRUE(p.render(whole.ctx, p.element));
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << bits << " bits");
      ElementMemo memo(kSubFrames, int32_t(elements.size()), c.budget);
      const int64_t before = Engine().elementReplays;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
          GuardedFrame tile(kW, kH, bits, bits == 8 ? 3 : 6);
          tile.ClipTo(xs[i], ys[j], xs[i + 1], ys[j + 1]);
          memo.StartTile(i == 0 && j == 0);
          for (int k = 0; k < kSubFrames; ++k) {
            memo.StartPass(k);
            Place(tile.ctx, k);
            for (size_t e = 0; e < elements.size(); ++e)
              ASSERT_TRUE(memo.Draw(tile.ctx, int32_t(e), elements[e].render, elements[e].element));
          }
          ASSERT_TRUE(tile.CanariesIntact());
          for (int y = ys[j]; y < ys[j + 1]; ++y)
            for (int x = xs[i]; x < xs[i + 1]; ++x)
              for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(tile.At(x, y, ch), whole.At(x, y, ch)) << x << "," << y;
        }
      const int64_t replays = Engine().elementReplays - before;
      if (c.replays >= 0) {
        EXPECT_EQ(replays, c.replays);
      } else {
        EXPECT_GT(replays, 0);
        EXPECT_LT(replays, int64_t{tiles - 1} * kSubFrames * 5);
      }
    }
  }
}

}  // namespace
