// Writing a module's plug-in property list in the host's PIPL layout.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/ModuleProperties.h"

// The property list of module m: a 10-byte header (1, list version 0, the
// number of properties), then each property as vendor "8BIM", key, id 0, data
// length and data, filled with zero bytes to a multiple of 4. Four-character
// codes are little-endian integers whose high byte is the first character.
std::vector<uint8_t> BuildPipl(const ModuleProperties& m);
