// Attribute names and values of the pixel-format and pbuffer vocabulary that
// PbufferTarget builds and the window-system layer reads.
#pragma once

namespace brg::wgl {

// These names and values fill the attribute lists that choose a pixel format and create a pixel
// buffer: pairs of name and value, ended by a single 0. The numbers are those of the WGL
// extensions, so a list has the same form on each window system. The EGL layer acts on a few of
// them and skips the other pairs.
inline constexpr int kDrawToPbuffer = 0x202D;
inline constexpr int kSupportOpenGL = 0x2010;
inline constexpr int kDoubleBuffer = 0x2011;
// Takes a type as its value; kTypeRgbaFloatATI makes the EGL layer choose its half-float format.
inline constexpr int kPixelType = 0x2013;
inline constexpr int kColorBits = 0x2014;
inline constexpr int kRedBits = 0x2015;
inline constexpr int kGreenBits = 0x2017;
inline constexpr int kBlueBits = 0x2019;
inline constexpr int kAlphaBits = 0x201B;
inline constexpr int kDepthBits = 0x2022;
inline constexpr int kStencilBits = 0x2023;
inline constexpr int kAuxBuffers = 0x2024;
inline constexpr int kTypeRgba = 0x202B;
inline constexpr int kPbufferLargest = 0x2033;
inline constexpr int kPbufferWidth = 0x2034;
inline constexpr int kPbufferHeight = 0x2035;
inline constexpr int kSampleBuffers = 0x2041;
inline constexpr int kSamples = 0x2042;
inline constexpr int kBindToTextureRgb = 0x2070;
inline constexpr int kBindToTextureRgba = 0x2071;
// Stored when a pixel buffer is created and handed back by a query; kNoTexture stands in when the
// list lacks it.
inline constexpr int kTextureFormat = 0x2072;
inline constexpr int kTextureTarget = 0x2073;
inline constexpr int kMipmapTexture = 0x2074;
inline constexpr int kTextureRgb = 0x2075;
inline constexpr int kTextureRgba = 0x2076;
inline constexpr int kNoTexture = 0x2077;
inline constexpr int kTextureCubeMap = 0x2078;
inline constexpr int kTexture2D = 0x207A;
inline constexpr int kTextureRectangleNV = 0x20A2;
inline constexpr int kBindToTextureDepthNV = 0x20A3;
inline constexpr int kDepthTextureFormatNV = 0x20A5;
inline constexpr int kTextureDepthComponentNV = 0x20A6;
inline constexpr int kFloatComponentsNV = 0x20B0;
inline constexpr int kBindToTextureRectangleFloatRNV = 0x20B1;  // _RG 0x20B2, _RGB 0x20B3, _RGBA 0x20B4
inline constexpr int kTextureFloatRNV = 0x20B5;                 // _RG 0x20B6, _RGB 0x20B7, _RGBA 0x20B8
inline constexpr int kTypeRgbaFloatATI = 0x21A0;

}  // namespace brg::wgl
