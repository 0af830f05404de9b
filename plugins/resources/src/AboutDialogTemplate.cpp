// The About box's dialog template, as a resource compiler lays it out.
#include "resources/ModuleResources.h"

namespace {

// DLGTEMPLATE, little-endian. Style 0x900000C2: popup, visible, modal frame,
// set font, system modal; no menu, class or caption; (0, 0), 297 x 151 units;
// "MS Sans Serif" 8 points. Items start on 4-byte boundaries.
alignas(4) constexpr uint8_t kAboutDialog[] = {
    0xC2, 0x00, 0x00, 0x90,  0x00, 0x00, 0x00, 0x00,  // style, extended style
    0x02, 0x00,                                       // 2 items
    0x00, 0x00, 0x00, 0x00, 0x29, 0x01, 0x97, 0x00,   // x 0, y 0, cx 297, cy 151
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,               // no menu, default class, no caption
    0x08, 0x00,                                       // 8 points
    'M', 0, 'S', 0, ' ', 0, 'S', 0, 'a', 0, 'n', 0, 's', 0,
    ' ', 0, 'S', 0, 'e', 0, 'r', 0, 'i', 0, 'f', 0, 0, 0,
    0x00, 0x00,                                       // padding
    // Item 1: the "OK" button, id 1, style 0x40000001 (child, default push
    // button, hidden), at (230, 122), 50 x 14: Enter's command.
    0x01, 0x00, 0x00, 0x40,  0x00, 0x00, 0x00, 0x00,
    0xE6, 0x00, 0x7A, 0x00, 0x32, 0x00, 0x0E, 0x00,  0x01, 0x00,
    0xFF, 0xFF, 0x80, 0x00,                           // class: button
    'O', 0, 'K', 0, 0, 0,
    0x00, 0x00,                                       // no creation data
    0x00, 0x00,                                       // padding
    // Item 2: the picture, id 1004, style 0x5000080E (child, visible, bitmap,
    // real-size image), at (0, 0), showing bitmap 113 at its own size.
    0x0E, 0x08, 0x00, 0x50,  0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x3B, 0x00, 0x7E, 0x00,  0xEC, 0x03,
    0xFF, 0xFF, 0x82, 0x00,                           // class: static
    0xFF, 0xFF, 0x71, 0x00,                           // title: resource 113
    0x00, 0x00,                                       // no creation data
};
static_assert(sizeof kAboutDialog == 116);

}  // namespace

std::span<const uint8_t> AboutDialogTemplate() { return kAboutDialog; }
