// The six round renderers on both paths: nothing drawn without a profile,
// unchanged elements hit their rows on the next GPU frame, the element count
// while keys are built and after, failures that must reach the caller, and
// far-off elements that must not overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "BridgeSeams.h"
#include "TestSupport.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"
#include "glbridge/glbridge.h"

namespace {

FlareElement Element(ElementType type) {
  FlareElement e{};
  e.type = type;
  e.brightness = 1;
  e.scale = 0.5f;
  e.angle = 40;
  e.softness = 3;
  e.axisPosition = -0.6f;
  e.count = 4;
  e.paramA = 200;
  e.paramB = 100;
  e.paramC = 300;
  e.option = 1;
  e.enabled = 1;
  e.colour1 = {250, 200, 150, 255};
  e.colour2 = {90, 120, 240, 255};
  if (type == kDisc || type == kEllipse) e.paramA = 150, e.paramC = 400, e.count = 3;
  if (type == kCircleSpread) e.count = 12, e.softness = 6, e.scale = 1;
  return e;
}

struct Type {
  const char* name;
  ElementType type;
  ElementRenderer render;
};
const Type kTypes[] = {
    {"GlowBall", kGlowBall, RenderGlowBall},
    {"Disc", kDisc, RenderDisc},
    {"Ellipse", kEllipse, RenderEllipse},
    {"FadedRing", kFadedRing, RenderFadedRing},
    {"EllipticalCaustic", kEllipticalCaustic, RenderEllipticalCaustic},
    {"CircleSpread", kCircleSpread, RenderCircleSpread},
};

ElementRenderer RenderOf(ElementType type) {
  for (const Type& t : kTypes)
    if (t.type == type) return t.render;
  return nullptr;
}

class RoundRenderer : public ::testing::Test {
 protected:
  void TearDown() override {
    SetFakeGlContext(false);
    UseCpuPath();
  }
  void Gpu() {
    UseGpuPath();
    SetFakeGlContext(true);
    brgInitETexCache();
    KeyCounts().clear();
  }
  AllocHooks hooks;
};

// Below ten samples of profile there is nothing to draw with: no pixel, no
// cache entry.
TEST_F(RoundRenderer, NoProfileDrawsNothing) {
  for (const Type& t : kTypes) {
    for (bool gpu : {false, true}) {
      GuardedFrame f(16, 16, 16);
      f.SetScale(0.01f);
      f.ctx.lightX = 4, f.ctx.lightY = 4;  // off the centre
      ASSERT_LE(f.ctx.profileLength, 0);
      RecordingGl gl;
      if (gpu) {
        Gpu();
      } else {
        UseCpuPath();
      }
      FlareElement e = Element(t.type);
      EXPECT_TRUE(t.render(f.ctx, e)) << t.name;
      EXPECT_EQ(f.Changed(0), 0) << t.name;
      EXPECT_TRUE(KeyCounts().empty() || !gpu) << t.name;
      EXPECT_TRUE(RecordingGl::Calls().empty()) << t.name;
    }
  }
}

// On the CPU every type draws something over black and stays in the clip.
TEST_F(RoundRenderer, CpuDrawsInsideTheFrame) {
  UseCpuPath();
  for (const Type& t : kTypes)
    for (int bits : {8, 16}) {
      GuardedFrame f(120, 90, bits);
      f.ctx.lightX = 30, f.ctx.lightY = 25;
      FlareElement e = Element(t.type);
      EXPECT_TRUE(t.render(f.ctx, e)) << t.name;
      EXPECT_GT(f.Sum(0) + f.Sum(1) + f.Sum(2), bits == 16 ? 120u * 90 * 3 : 0u) << t.name;
      EXPECT_TRUE(f.GuardsIntact()) << t.name;
      EXPECT_EQ(e.count, Element(t.type).count) << t.name;
    }
}

// On the CPU each renderer draws its profile where the flare axis puts it,
// with the size, flattening, turn, fade and caustic amounts that follow from
// its offset to the frame centre: the same pixels as the builder and the
// drawing routine called by hand with those values.
TEST_F(RoundRenderer, CpuPlacesAndShapesItsProfile) {
  using ByHand = std::function<void(FrameContext&, const FlareElement&)>;
  struct Case {
    const char* name;
    ElementRenderer render;
    ElementType type;
    ByHand draw;
  };
  struct Placed {
    float cx, cy, s, dr, angDeg, k;
  };
  const auto place = [](const FlareElement& e, const FrameContext& c) {
    const float hw = c.width * 0.5f, hh = c.height * 0.5f;
    Placed p;
    p.cx = hw + (c.lightX - hw) * e.axisPosition;
    p.cy = hh + (c.lightY - hh) * e.axisPosition;
    p.s = c.scale * e.scale;
    const float dx = hw - p.cx, dy = hh - p.cy;
    p.dr = 2.0f * std::sqrt(dx * dx + dy * dy) / float(c.width);
    p.angDeg = std::atan2(dy, dx) * 57.2f;
    p.k = (1.0f - p.dr + 2.0f) * 0.3333333432674408f;
    return p;
  };
  const auto disc = [](FrameContext& c, const FlareElement& e, float x, float y, float r) {
    e.anamorphic ? DrawDiscWide(c, {x, y, r}, {}) : DrawDisc(c, {x, y, r}, {});
  };
  const Case cases[] = {
      {"GlowBall", RenderGlowBall, kGlowBall,
       [&](FrameContext& c, const FlareElement& e) {
         const Placed p = place(e, c);
         disc(c, e, p.cx, p.cy, BuildGlowProfile(c, e));
       }},
      {"Disc", RenderDisc, kDisc,
       [&](FrameContext& c, const FlareElement& e) {
         const Placed p = place(e, c);
         disc(c, e, p.cx, p.cy, BuildDiscProfile(c, e));
       }},
      {"Ellipse", RenderEllipse, kEllipse,
       [&](FrameContext& c, const FlareElement& e) {
         const Placed p = place(e, c);
         const float total = BuildDiscProfile(c, e);
         DrawEllipse(c, {p.cx, p.cy, total, p.k, p.angDeg + 90, e.anamorphic != 0}, {},
                     EllipseFade::Of(2 * p.dr, 0));
       }},
      {"FadedRing", RenderFadedRing, kFadedRing,
       [&](FrameContext& c, const FlareElement& e) {
         const Placed p = place(e, c);
         const float size = float(c.width) * 0.25f * p.s;
         BuildFadedRingProfile(
             c, size, {e.brightness * c.gainR, e.brightness * c.gainG, e.brightness * c.gainB},
             (p.dr + 1) * 0.5f, p.s);
         DrawEllipse(c, {p.cx, p.cy, size, p.k, p.angDeg + 90, e.anamorphic != 0}, {},
                     EllipseFade::Of(2 * p.dr, 0));
       }},
      {"EllipticalCaustic", RenderEllipticalCaustic, kEllipticalCaustic,
       [&](FrameContext& c, const FlareElement& e) {
         const Placed p = place(e, c);
         const float w = float(c.width);
         const double cr = e.colour1.red * e.brightness * (1.0 / 255);
         const double cg = e.colour1.green * e.brightness * (1.0 / 255);
         const double cb = e.colour1.blue * e.brightness * (1.0 / 255);
         BuildCausticProfileA(c, {cr, cg, cb}, p.dr, p.s);
         DrawCausticMesh(c,
                         {p.cx, p.cy, w * (p.dr + 1) * 0.025f * p.s, 1.5f * p.dr, 0.55f * p.dr,
                          90 - p.angDeg, 0.7f * p.dr, p.dr, e.anamorphic != 0},
                         {});
         const float size2 = w * 0.125f * p.s;
         BuildCausticProfileB(c, {cr, cg, cb}, (p.dr + 1) * 0.5f, size2, p.s);
         DrawEllipse(c, {p.cx, p.cy, size2, p.k, p.angDeg + 90, e.anamorphic != 0}, {});
       }},
  };
  UseCpuPath();
  for (const Case& c : cases)
    for (uint8_t anamorphic : {0, 1})
      for (int bits : {8, 16}) {
        SCOPED_TRACE(testing::Message() << c.name << " anamorphic " << int(anamorphic) << " bits "
                                        << bits);
        GuardedFrame rendered(160, 120, bits), byHand(160, 120, bits);
        for (GuardedFrame* f : {&rendered, &byHand}) f->ctx.lightX = 40, f->ctx.lightY = 30;
        FlareElement e = Element(c.type);
        e.anamorphic = anamorphic;
        ASSERT_TRUE(c.render(rendered.ctx, e));
        c.draw(byHand.ctx, e);
        EXPECT_GT(rendered.Sum(0) + rendered.Sum(1) + rendered.Sum(2), 0u);
        EXPECT_EQ(rendered.pixels, byHand.pixels);
      }
}

// A second GPU frame of unchanged elements draws from the stored rows: no
// upload, the same geometry.
TEST_F(RoundRenderer, SecondGpuFrameHitsEveryRow) {
  for (const Type& t : kTypes) {
    SCOPED_TRACE(t.name);
    Gpu();
    GuardedFrame f(120, 90, 8);
    f.ctx.lightX = 30, f.ctx.lightY = 25;
    FlareElement e = Element(t.type);
    std::vector<GlCall> frames[2];
    for (auto& calls : frames) {
      RecordingGl gl;
      ASSERT_TRUE(t.render(f.ctx, e));
      for (const GlCall& c : RecordingGl::Calls())
        if (c.name != "TexSubImage2D") calls.push_back(c);
      const int uploads = RecordingGl::Count("TexSubImage2D");
      EXPECT_EQ(uploads > 0, &calls == &frames[0]) << uploads;
      brgAgeAllETexLists();
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (size_t i = 0; i < frames[0].size(); ++i) {
      ASSERT_EQ(frames[0][i].name, frames[1][i].name) << i;
      ASSERT_EQ(frames[0][i].args, frames[1][i].args) << i;
    }
  }
}

// The caustic's two rows are keyed with counts 1 and 2; the stored count is
// back afterwards, also when the mesh failed and the ellipse was not drawn.
TEST_F(RoundRenderer, CausticKeysAndCountRestore) {
  for (bool fail : {false, true}) {
    Gpu();
    GuardedFrame f(120, 90, 8);
    f.ctx.lightX = 30, f.ctx.lightY = 22.5f;  // off the centre
    RecordingGl gl;
    FlareElement e = Element(kEllipticalCaustic);
    e.count = 7;
    if (fail) RecordingGl::FailGetErrorAt(1);  // the bind of the mesh's row
    EXPECT_EQ(RenderEllipticalCaustic(f.ctx, e), !fail);
    EXPECT_EQ(KeyCounts(), fail ? std::vector<int>{1} : (std::vector<int>{1, 2}));
    EXPECT_EQ(e.count, 7);
  }
}

// CircleSpread: one key per drawn disc (count = its index), the count back
// afterwards; with the light at the frame centre every disc shows, at
// max(W, H) from it none; count 0 draws nothing. Disc 0 shows while the
// light is nearer than M (1 - 0.25 AbsNoise(0)) = 111.546 pixels.
TEST_F(RoundRenderer, CircleSpreadDiscs) {
  struct Case {
    float lightX, lightY;
    int16_t count;
    size_t keys;
  };
  const Case cases[] = {{60, 45, 12, 12}, {60 + 120, 45, 12, 0}, {60, 45, 0, 0},
                        {60 + 111.5f, 45, 1, 1}, {60 + 111.6f, 45, 1, 0}};
  for (const Case& c : cases) {
    Gpu();
    GuardedFrame f(120, 90, 8);
    f.ctx.lightX = c.lightX, f.ctx.lightY = c.lightY;
    RecordingGl gl;
    FlareElement e = Element(kCircleSpread);
    e.count = c.count;
    EXPECT_TRUE(RenderCircleSpread(f.ctx, e));
    ASSERT_EQ(KeyCounts().size(), c.keys);
    for (size_t i = 0; i < c.keys; ++i) EXPECT_EQ(KeyCounts()[i], int(i));
    EXPECT_EQ(e.count, c.count);
    EXPECT_EQ(RecordingGl::Count("Begin"), int(c.keys));
  }
}

// A disc that failed fails the element, even when later discs drew.
TEST_F(RoundRenderer, CircleSpreadReportsAnyFailedDisc) {
  Gpu();
  GuardedFrame f(120, 90, 8);
  f.ctx.lightX = 60, f.ctx.lightY = 45;
  RecordingGl gl;
  FlareElement e = Element(kCircleSpread);
  RecordingGl::FailGetErrorAt(1, 1);  // the first disc's bind
  EXPECT_FALSE(RenderCircleSpread(f.ctx, e));
  EXPECT_EQ(RecordingGl::Count("Begin"), 11);
  EXPECT_EQ(e.count, 12);
}

// Far from the frame centre: an ellipse flattened to nothing (exactly 1.5
// frame widths away), nearly nothing, and a caustic whose shade passes 1.
TEST_F(RoundRenderer, FarElements) {
  struct Case {
    ElementType type;
    float axis;
  };
  const Case cases[] = {{kEllipse, -3.0f},   {kFadedRing, -3.0f},         {kEllipticalCaustic, -3.0f},
                        {kEllipse, -2.999f}, {kEllipticalCaustic, -2.2f}, {kFadedRing, -2.999f}};
  for (const Case& c : cases)
    for (bool gpu : {false, true})
      for (int bits : {8, 16}) {
        GuardedFrame f(100, 80, bits);
        f.ctx.lightX = 100, f.ctx.lightY = 40;  // axis -3 puts the centre at -100: dr 3, k 0
        RecordingGl gl;
        if (gpu) {
          Gpu();
        } else {
          UseCpuPath();
        }
        FlareElement e = Element(c.type);
        e.axisPosition = c.axis;
        e.scale = 3;
        EXPECT_TRUE(RenderOf(c.type)(f.ctx, e)) << c.type << " " << c.axis;
        EXPECT_TRUE(f.GuardsIntact());
        if (c.axis == -3.0f && gpu) {
          // Flattened to a line: no row is claimed for the ellipse.
          EXPECT_EQ(KeyCounts().size(), c.type == kEllipticalCaustic ? 1u : 0u) << c.type;
        }
      }
}

}  // namespace
