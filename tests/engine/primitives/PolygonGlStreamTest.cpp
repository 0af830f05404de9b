// The GPU half of the fills against a recording GL: the call stream, the
// vertical flip without a pbuffer, and what a failed verification stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/PolygonDrawing.h"

namespace {

// A 10 by 6 rectangle whose corners all differ in colour: red runs 5, 15, 25, 35 and green 255,
// 254, 253, 252, so a colour taken from the wrong vertex shows up in the recorded arguments.
ScanPolygon Quad() {
  ScanPolygon p{};
  p.count = 4;
  const float xy[4][2] = {{2, 3}, {12, 3}, {12, 9}, {2, 9}};
  for (int i = 0; i < 4; ++i) {
    p.vertices[i] = {xy[i][0], xy[i][1], uint8_t(10 * i + 5), uint8_t(255 - i), uint8_t(i), 9};
    p.edgeFrom[i] = int16_t(i);
    p.edgeTo[i] = int16_t((i + 1) % 4);
  }
  // Runs last because it derives the bounding box and the edge directions from the vertices and
  // edges set above.
  PreparePolygon(p);
  return p;
}

std::vector<std::string> Names() {
  std::vector<std::string> n;
  for (const GlCall& c : RecordingGl::Calls()) n.push_back(c.name);
  return n;
}

bool Fill(bool shaded, const ScanPolygon& p, FrameContext& c) {
  return FillPolygon(c, p, shaded ? PolygonFill::kShaded : PolygonFill::kFlat);
}

TEST(PolygonGl, FlatStream) {
  UseGpuPath();
  RecordingGl gl(true);
  GuardedFrame f(16, 16, 8);
  EXPECT_TRUE(FillPolygon(f.ctx, Quad(), PolygonFill::kFlat));
  const std::vector<std::string> want = {"Color3f",  "GetError", "Disable",  "GetError",
                                         "Begin",    "Vertex2f", "Vertex2f", "Vertex2f",
                                         "Vertex2f", "End",      "GetError", "Enable",
                                         "GetError"};
  EXPECT_EQ(Names(), want);
  const auto& calls = RecordingGl::Calls();
  // Flat takes vertex 0's colour (5, 255, 0). The division stays in float, as exact equality with
  // the recorded value depends on the same rounding.
  EXPECT_EQ(calls[0].args, (std::vector<double>{5 / 255.0f, 255 / 255.0f, 0.0f}));
  EXPECT_EQ(calls[2].args[0], double(GL_TEXTURE_2D));
  EXPECT_EQ(calls[4].args[0], double(GL_POLYGON));
  // Index 6 is the second Vertex2f, corner (12, 3), with y not flipped.
  EXPECT_EQ(calls[6].args, (std::vector<double>{12, 3}));
  EXPECT_EQ(calls[11].args[0], double(GL_TEXTURE_2D));
  EXPECT_EQ(f.Changed(0), 0);  // the CPU path is off
}

TEST(PolygonGl, ShadedStreamGivesEachVertexItsColour) {
  UseGpuPath();
  RecordingGl gl(true);
  GuardedFrame f(16, 16, 8);
  EXPECT_TRUE(FillPolygon(f.ctx, Quad(), PolygonFill::kShaded));
  const auto& calls = RecordingGl::Calls();
  // Disable and its check, Begin, four colour and vertex pairs, then End and Enable with a check
  // each: 15 calls.
  ASSERT_EQ(calls.size(), 2u + 1u + 8u + 4u);
  EXPECT_EQ(calls[0].name, "Disable");
  EXPECT_EQ(calls[2].name, "Begin");
  for (int i = 0; i < 4; ++i) {
    const GlCall& colour = calls[3 + 2 * i];
    const GlCall& vertex = calls[4 + 2 * i];
    EXPECT_EQ(colour.name, "Color3f");
    EXPECT_EQ(colour.args[0], double(float(10 * i + 5) / 255.0f));
    EXPECT_EQ(colour.args[1], double(float(255 - i) / 255.0f));
    EXPECT_EQ(vertex.name, "Vertex2f");
  }
  EXPECT_EQ(calls[11].name, "End");
  EXPECT_EQ(calls[13].name, "Enable");
}

TEST(PolygonGl, WithoutPbufferYIsFlipped) {
  UseGpuPath(false);
  RecordingGl gl(true);
  // Height differs from width, so a flip using the wrong one fails. The expected y is height minus
  // y: 20 - 3 = 17 and 20 - 9 = 11.
  GuardedFrame f(16, 20, 8);
  EXPECT_TRUE(FillPolygon(f.ctx, Quad(), PolygonFill::kFlat));
  std::vector<double> ys;
  for (const GlCall& c : RecordingGl::Calls()) {
    if (c.name == "Vertex2f") ys.push_back(c.args[1]);
  }
  EXPECT_EQ(ys, (std::vector<double>{17, 17, 11, 11}));
  UseGpuPath(true);
}

// A failed check makes the fill false and skips the GL steps after it; with
// both paths on, the CPU half still draws.
TEST(PolygonGl, FailedCheckStopsTheGlStepsButNotTheCpu) {
  for (bool shaded : {false, true}) {
    // Flat also checks after its single Color3f; shaded sets its colours between Begin and End,
    // where no check is made.
    const int checks = shaded ? 3 : 4;
    for (int k = 0; k < checks; ++k) {
      UseBothPaths();
      RecordingGl gl(true);
      GuardedFrame f(16, 16, 8);
      RecordingGl::FailGetErrorAt(k, 1);
      EXPECT_FALSE(Fill(shaded, Quad(), f.ctx)) << shaded << " " << k;
      EXPECT_EQ(RecordingGl::Checks(), k + 1);
      EXPECT_EQ(RecordingGl::Calls().back().name, "GetError");
      // Enable comes just before the last check, so only a failure there (k = 3 for flat, 2 for
      // shaded) finds it already called.
      const bool reenabled = RecordingGl::Calls()[RecordingGl::Calls().size() - 2].name == "Enable";
      EXPECT_EQ(reenabled, k == checks - 1);
      // The CPU half covers columns 3 to 12 and rows 4 to 9, 60 pixels, whichever check failed.
      EXPECT_EQ(f.Changed(0), 10 * 6);
    }
  }
  UseCpuPath();
}

}  // namespace
