// Defaults of the flare model: the stored type names, the per-type element
// defaults and the default three-element flare.
#pragma once

#include <cstdint>

#include "records/FlareModel.h"

// Length-prefixed type names by id (byte 0 = length n, then n characters and a
// 0 byte); ids 7 and 8 name no type and hold the empty name.
extern const uint8_t* const ElementTypeNames[kElementTypeCount];

// Writes every field of the element with the defaults of `type`. Of the name it
// writes the length byte, the text and the 0 behind it; the rest of the name and
// the padding keep their bytes. Ids without a type get the common defaults.
void InitElement(int16_t type, FlareElement& element);

// Copies a length-prefixed text: its length byte, the text and a 0 byte.
void CopyElementName(const uint8_t* text, uint8_t* destination);

// The default flare: GlowBall, PolySpread and StarFilter, element count 3.
void MakeDefaultFlare(ElementList& list);
