// The 8-bit screen table the tests hand to the engine.
#pragma once

#include <cstdint>

// 255 - (255 - a)(255 - b) div 255 at a * 256 + b.
const uint8_t* TestScreenTable();
