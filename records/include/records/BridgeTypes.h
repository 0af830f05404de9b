// Declarations shared by the engine and the bridge: the per-frame render
// context, the element-texture key and the platform handle types.
#pragma once

#include <cstddef>
#include <cstdint>

// Platform handles are opaque to everything but the window-system layer.
using HINSTANCE = void*;
using HWND = void*;
using HDC = void*;
using HGLRC = void*;

// The input texture is at most this many texels a side, and no larger than GL
// allows; a frame the texture cannot hold is drawn on the CPU.
constexpr int kBrgInputTextureLimit = 4096;

// The side of the input texture, and so of the largest frame the GPU path
// takes and of the pixel buffer: the texture-size setting held to the limit
// above and to GL's largest texture (glMaxTextureSize, 0 while not known).
constexpr int UsableTextureSide(int setting, int glMaxTextureSize) {
  int side = setting < kBrgInputTextureLimit ? setting : kBrgInputTextureLimit;
  if (glMaxTextureSize > 0 && glMaxTextureSize < side) side = glMaxTextureSize;
  return side > 0 ? side : 0;
}

// The per-frame render context that every renderer reads.
struct FrameContext {
  float gainR, gainG, gainB;  // tint times brightness
  float brightness;
  float tintR, tintG, tintB;  // the flare colour over its largest channel
  float lightX, lightY;       // frame pixels, y downwards
  float scale;                // at least 0.01
  float phase;                // overall angle / 24
  uint8_t* profileR;          // start of the profile block
  uint8_t* profileG;
  uint8_t* profileB;
  uint8_t* profileScratch;
  const uint8_t* screenTable;
  uint8_t* pixels;  // the target pixel at (clipLeft, clipTop)
  int32_t profileLength;
  int32_t rowBytes;
  int16_t height, width;
  int16_t bytesPerPixel;  // 4/8 ARGB, or 3/6 RGB motion-blur tiles on the CPU path
  int16_t clipTop, clipBottom, clipLeft, clipRight;  // bottom and right exclusive
  int16_t bits;                                      // 8 or 16
  uint16_t* profile16R;
  uint16_t* profile16G;
  uint16_t* profile16B;
  uint16_t* profile16Scratch;
  int32_t texelRowWidth;  // GPU frames only
  uint8_t* texelRow;
};

// The element-texture key: 72 bytes passed by value between the plug-ins and
// the bridge, so its layout is part of the bridge's interface.
#pragma pack(push, 1)
struct ETexID {
  int16_t type;
  int16_t count;
  float brightness;
  float scale;
  float angle;
  float softness;
  float axisPosition;
  int16_t paramA;
  int16_t paramB;
  int16_t paramC;
  uint8_t option;
  // Red, green and blue of the element's colours. The fourth bytes, which no
  // profile depends on, carry the frame height (low byte in colour1, high
  // byte in colour2): the FadedRing and Elliptical Caustic rows depend on it.
  uint8_t colour1[4];
  uint8_t colour2[4];
  uint8_t unused;  // never written, never compared
  float gainR;
  float gainG;
  float gainB;
  float brightnessCtx;
  float lightX;
  float lightY;
  float scaleCtx;
  float width;
};
#pragma pack(pop)

static_assert(sizeof(ETexID) == 72);
static_assert(offsetof(ETexID, count) == 2);
static_assert(offsetof(ETexID, brightness) == 4);
static_assert(offsetof(ETexID, axisPosition) == 20);
static_assert(offsetof(ETexID, paramA) == 24);
static_assert(offsetof(ETexID, paramC) == 28);
static_assert(offsetof(ETexID, option) == 30);
static_assert(offsetof(ETexID, colour1) == 31);
static_assert(offsetof(ETexID, colour2) == 35);
static_assert(offsetof(ETexID, unused) == 39);
static_assert(offsetof(ETexID, gainR) == 40);
static_assert(offsetof(ETexID, brightnessCtx) == 52);
static_assert(offsetof(ETexID, lightX) == 56);
static_assert(offsetof(ETexID, scaleCtx) == 64);
static_assert(offsetof(ETexID, width) == 68);
