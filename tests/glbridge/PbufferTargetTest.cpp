// PbufferTarget: the attribute lists built from mode strings, and the
// make-current bookkeeping that lets the previous context come back.
#include <gtest/gtest.h>

#include <vector>

#include "PbufferTarget.h"
#include "WglConstants.h"

namespace {

using namespace brg::wgl;
using List = std::vector<int>;

// Checks how PbufferTarget turns a mode string of blank-separated words into two zero-terminated
// lists of name and value pairs, one for the pixel format and one for the pixel buffer. The lists
// are compared whole, so the order of the pairs counts as well as their values. The token helpers
// behind "name=value" words are tested on their own. The last test swaps in a layer that keeps the
// current pair in two file-level variables, and follows that pair through MakeCurrent, hand-over
// and RestorePrevious.
TEST(PbufferTargetMode, TheTwoModesOfTheBridge) {
  brg::PbufferTarget eight("rgba", false);
  EXPECT_EQ(eight.components, 4);
  EXPECT_EQ(eight.bitsPerComponent, 8);
  EXPECT_EQ(eight.pixelFormatAttributes,
            (List{kDrawToPbuffer, 1, kSupportOpenGL, 1, kPixelType, kTypeRgba, kRedBits, 8, kGreenBits, 8,
                  kBlueBits, 8, kAlphaBits, 8, 0}));
  EXPECT_EQ(eight.pbufferAttributes, (List{kPbufferLargest, 1, 0}));

  // The number given to float becomes the size of the colour channels that rgba asks for, and the
  // float pair stands before them.
  brg::PbufferTarget deep("float=16 rgba", false);
  EXPECT_EQ(deep.components, 4);
  EXPECT_EQ(deep.bitsPerComponent, 16);
  EXPECT_EQ(deep.pixelFormatAttributes,
            (List{kDrawToPbuffer, 1, kSupportOpenGL, 1, kPixelType, kTypeRgba, kFloatComponentsNV, 1, kRedBits,
                  16, kGreenBits, 16, kBlueBits, 16, kAlphaBits, 16, 0}));
}

TEST(PbufferTargetMode, KeywordRules) {
  // Colour words add up, so "r rg" gives 1 + 2 = 3 components, but a second rgba leaves the count
  // at 4 and lists no bits twice. A bare depth asks for 1 bit, stencil=4 still asks for 8, and
  // mipmap has an effect only in texture mode. "float=16 texture" names no colour word, yet has 4
  // components and lists its colour bits on both sides of the bind pair.
  const struct {
    const char* mode;
    int components;
    List pixelFormatTail;  // after the seeded pairs and the pixel type
    List pbufferTail;      // after the seeded pair
  } cases[] = {
      {"rgb alpha", 4, {kRedBits, 8, kGreenBits, 8, kBlueBits, 8, kAlphaBits, 8}, {}},
      {"rgba rgba", 4, {kRedBits, 8, kGreenBits, 8, kBlueBits, 8, kAlphaBits, 8}, {}},
      {"r rg", 3, {kRedBits, 8, kGreenBits, 8, kBlueBits, 8}, {}},
      {"depth", 0, {kDepthBits, 1}, {}},
      {"depth=24 stencil=4", 0, {kDepthBits, 24, kStencilBits, 8}, {}},
      {"samples=4 aux=2 double", 0, {kSampleBuffers, 1, kSamples, 4, kAuxBuffers, 2, kDoubleBuffer, 1}, {}},
      {"mipmap", 0, {}, {}},  // without texture mode
      {"rgba texture mipmap", 4, {kBindToTextureRgba, 1, kRedBits, 8, kGreenBits, 8, kBlueBits, 8, kAlphaBits, 8},
       {kTextureTarget, kTexture2D, kTextureFormat, kTextureRgba, kMipmapTexture, 1}},
      {"rgb textureCUBE", 3, {kBindToTextureRgb, 1, kRedBits, 8, kGreenBits, 8, kBlueBits, 8},
       {kTextureTarget, kTextureCubeMap, kTextureFormat, kTextureRgb}},
      {"float=16 texture", 4,
       {kFloatComponentsNV, 1, kRedBits, 16, kGreenBits, 16, kBlueBits, 16, kAlphaBits, 16,
        kBindToTextureRectangleFloatRNV + 3, 1, kRedBits, 16, kGreenBits, 16, kBlueBits, 16, kAlphaBits, 16},
       {kTextureTarget, kTextureRectangleNV, kTextureFormat, kTextureFloatRNV + 3}},
      {"unknown words", 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    brg::PbufferTarget t(c.mode, false);
    EXPECT_EQ(t.components, c.components);
    // The seeded pairs and the closing 0 are the same for each row, so the table holds just what
    // the words add between them.
    List pf = {kDrawToPbuffer, 1, kSupportOpenGL, 1, kPixelType, kTypeRgba};
    pf.insert(pf.end(), c.pixelFormatTail.begin(), c.pixelFormatTail.end());
    pf.push_back(0);
    EXPECT_EQ(t.pixelFormatAttributes, pf);
    List pb = {kPbufferLargest, 1};
    pb.insert(pb.end(), c.pbufferTail.begin(), c.pbufferTail.end());
    pb.push_back(0);
    EXPECT_EQ(t.pbufferAttributes, pb);
  }
  brg::PbufferTarget ati("ati_float=16 rgba", false);
  // Index 5 is the value of the third pair, the pixel type: ati_float changes that value where
  // float adds a pair of its own.
  EXPECT_EQ(ati.pixelFormatAttributes[5], kTypeRgbaFloatATI);
  EXPECT_EQ(ati.bitsPerComponent, 16);
}

TEST(PbufferTargetMode, TokenTextAndNumber) {
  EXPECT_STREQ(brg::TokenText("depth=24"), "24");
  EXPECT_STREQ(brg::TokenText("depth"), "");
  EXPECT_STREQ(brg::TokenText("texture=depth"), "depth");
  // A missing or empty number counts as 1, so a bare word switches its feature on. Text without a
  // leading number gives 0, trailing text is ignored, and a number too large for an int stops at
  // the largest one.
  EXPECT_EQ(brg::TokenNumber("depth"), 1);
  EXPECT_EQ(brg::TokenNumber("depth="), 1);
  EXPECT_EQ(brg::TokenNumber("depth=a"), 0);
  EXPECT_EQ(brg::TokenNumber("depth=-3x"), -3);
  EXPECT_EQ(brg::TokenNumber("depth=99999999999"), 0x7FFFFFFF);
}

// A layer that only tracks what is current.
HDC currentDC = nullptr;
HGLRC currentContext = nullptr;
// Starts from the EGL table and replaces the three calls that deal with the current pair, so
// made-up handles never reach EGL through them.
brg::WinsysApi TrackingWinsys() {
  brg::WinsysApi api = brg::EglWinsys();
  api.MakeCurrent = [](HDC dc, HGLRC c) {
    // A null context means release, which clears the device context too.
    currentDC = c ? dc : nullptr;
    currentContext = c;
    return true;
  };
  api.GetCurrentContext = [] { return currentContext; };
  api.GetCurrentDC = [] { return currentDC; };
  return api;
}

TEST(PbufferTargetCurrent, PreviousContextComesBackAfterRepeatedAndHandedOverMakeCurrent) {
  // Static, so the pointer given to SetWinsys does not dangle when the test function returns.
  static const brg::WinsysApi tracking = TrackingWinsys();
  brg::SetWinsys(&tracking);
  // The addresses of these ints serve as distinct handles; their values are not used.
  int windowDC = 0, windowContext = 0, dcA = 0, ctxA = 0, dcB = 0, ctxB = 0;
  currentDC = &windowDC;
  currentContext = &windowContext;
  brg::PbufferTarget a("rgba", false), b("rgba", false);
  a.dc = &dcA, a.context = &ctxA;
  b.dc = &dcB, b.context = &ctxB;

  // With no target to take over from, a saves the pair that is current now, the window's.
  a.MakeCurrent(nullptr);
  EXPECT_EQ(currentContext, &ctxA);
  a.MakeCurrent(nullptr);  // already active: the saved pair stays the window's
  a.RestorePrevious();
  EXPECT_EQ(currentContext, &windowContext);
  EXPECT_EQ(currentDC, &windowDC);

  a.MakeCurrent(nullptr);
  b.MakeCurrent(&a);  // b takes over a's saved pair
  EXPECT_EQ(currentContext, &ctxB);
  EXPECT_FALSE(a.active);
  a.RestorePrevious();  // not active: nothing
  EXPECT_EQ(currentContext, &ctxB);
  // Because b inherited the saved pair, this goes straight back to the window and not to a's
  // context.
  b.RestorePrevious();
  EXPECT_EQ(currentContext, &windowContext);
  EXPECT_FALSE(b.Release());  // no pixel buffer was made
  // Puts the default layer back, so later tests do not run on the tracking one.
  brg::SetWinsys(nullptr);
}

}  // namespace
