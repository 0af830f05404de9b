// One offscreen pixel buffer with its device context and rendering context,
// built from a mode string of blank-separated keywords.
#pragma once

#include <cstdint>
#include <vector>

#include "Winsys.h"

namespace brg {

class PbufferTarget {
 public:
  PbufferTarget(const char* mode, bool managed);
  ~PbufferTarget();
  PbufferTarget(const PbufferTarget&) = delete;
  PbufferTarget& operator=(const PbufferTarget&) = delete;

  bool Create(int width, int height, bool shareContext, bool shareLists);
  bool Release();
  void MakeCurrent(PbufferTarget* other);
  // Makes the pair that MakeCurrent found current again; false when that failed.
  bool RestorePrevious();

  // Parses a mode into the two attribute lists (pairs, without terminator).
  void ParseMode(const char* mode, std::vector<int>& pixelFormat, std::vector<int>& pbuffer);

  HDC dc = nullptr;
  HGLRC context = nullptr;
  HPBUFFER pbuffer = nullptr;
  HGLRC savedContext = nullptr;
  HDC savedDC = nullptr;
  std::vector<int> pixelFormatAttributes;
  std::vector<int> pbufferAttributes;
  uint8_t isTexture = 0;
  int32_t width = 0, height = 0;
  int32_t components = 0;
  int32_t bitsPerComponent = 8;
  const char* mode;
  uint8_t shareContext = 0, shareLists = 0;
  uint8_t active = 0;
  uint8_t managed;
  bool lastMakeCurrentOk = true;  // the result of the last make-current made
};

// The text after the first "=", or "" without one.
const char* TokenText(const char* token);
// The leading integer after the first "="; 1 when that text is empty or absent.
int TokenNumber(const char* token);

}  // namespace brg
