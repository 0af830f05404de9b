// Reading a dialog template (DLGTEMPLATE with DLGITEMTEMPLATE items, the
// layout resource compilers write).
#pragma once

#include <cstdint>

#include "host/win32/Win32.h"

struct HcDialogItem {
  uint32_t style;
  int16_t x, y, cx, cy;  // dialog units
  uint16_t id;
  uint16_t classOrdinal;  // 0x80 button, 0x82 static; 0 when named
  uint16_t titleOrdinal;  // an image resource id; 0 when the title is text
  char title[32];         // the title text, ASCII, when not an ordinal
};

struct HcDialogTemplate {
  uint32_t style;
  int16_t x, y, cx, cy;
  int16_t fontPoints;  // with DS_SETFONT
  char fontName[32];   // ASCII
  int32_t itemCount;
  HcDialogItem items[8];
};

// False when the data is shorter than its fields say, holds more than 8 items
// or is an extended template.
HC_WIN32_API bool HcParseDialogTemplate(const uint8_t* data, uint32_t size,
                                        HcDialogTemplate* out);
