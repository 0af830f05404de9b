// Element defaults by type, and the stored type names.
#include <cstring>

#include "engine/FlareDefaults.h"

// Indexed by element type, in the same order as kDefaults. The first byte is the length of the
// text after it. The length is a separate literal because a hex escape takes in every hex digit
// that follows: joined to "CircleSpread", "\x0C" would swallow the C.
const uint8_t* const ElementTypeNames[kElementTypeCount] = {
    reinterpret_cast<const uint8_t*>("\x08" "GlowBall"),
    reinterpret_cast<const uint8_t*>("\x09" "SpikeBall"),
    reinterpret_cast<const uint8_t*>("\x0A" "StarFilter"),
    reinterpret_cast<const uint8_t*>("\x0A" "PolySpread"),
    reinterpret_cast<const uint8_t*>("\x0C" "CircleSpread"),
    reinterpret_cast<const uint8_t*>("\x12" "Elliptical Caustic"),
    reinterpret_cast<const uint8_t*>("\x0C" "Star Caustic"),
    reinterpret_cast<const uint8_t*>(""),
    reinterpret_cast<const uint8_t*>(""),
    reinterpret_cast<const uint8_t*>("\x09" "FadedRing"),
    reinterpret_cast<const uint8_t*>("\x06" "Stripe"),
    reinterpret_cast<const uint8_t*>("\x09" "RandomFan"),
    reinterpret_cast<const uint8_t*>("\x0D" "PolySpikeBall"),
    reinterpret_cast<const uint8_t*>("\x0F" "PhotonSpikeBall"),
    reinterpret_cast<const uint8_t*>("\x13" "Aperture Reflection"),
    reinterpret_cast<const uint8_t*>("\x0B" "Chroma Hoop"),
    reinterpret_cast<const uint8_t*>("\x0B" "Single Poly"),
    reinterpret_cast<const uint8_t*>("\x04" "Disc"),
    reinterpret_cast<const uint8_t*>("\x07" "Ellipse"),
    reinterpret_cast<const uint8_t*>("\x07" "Sparkle"),
    reinterpret_cast<const uint8_t*>("\x09" "ChromaFan"),
};

namespace {

struct Rgb {
  uint8_t red, green, blue;
};

// The rows below fill these fields by position, so a field inserted or moved here shifts the
// values of every row, and between fields of the same type the compiler does not notice.
struct ElementDefaults {
  float brightness, scale, angle, softness, axisPosition;
  int16_t count, reserved3, sides, paramA, paramB, paramC;
  uint8_t anamorphic, option;
  Rgb colour1, colour2;
};

constexpr Rgb kWhite = {255, 255, 255};
// Serves types outside the table and also fills rows 7 and 8.
constexpr ElementDefaults kCommon = {1.0f, 1.0f, 15.0f, 50.0f, 1.0f, 20, 8, 5, 200, 1000, 300,
                                     0,    0,    kWhite, kWhite};

// The row number is the element type, so row 10 belongs to "Stripe". Rows must not be reordered
// without the names. Too few rows would still compile and leave zeroed defaults at the end, while
// too many are rejected.
constexpr ElementDefaults kDefaults[kElementTypeCount] = {
    {1.0f, 1.0f, 20.0f, 1.0f, 1.0f, 20, 8, 5, 200, 1000, 500, 0, 0, {200, 140, 180}, {130, 115, 150}},
    {1.0f, 1.0f, 15.0f, 50.0f, 1.0f, 75, 8, 5, 200, 1000, 300, 0, 0, kWhite, kWhite},
    {2.0f, 1.0f, 5.0f, 10.0f, 1.0f, 12, 8, 8, 200, 1000, 300, 0, 0, kWhite, kWhite},
    {1.0f, 0.4f, 15.0f, 10.0f, 0.0f, 20, 8, 5, 200, 1000, 300, 0, 0, kWhite, kWhite},
    {1.0f, 0.25f, 15.0f, 10.0f, 0.0f, 20, 8, 5, 200, 589, 300, 0, 0, {100, 255, 122}, kWhite},
    {1.0f, 1.0f, 15.0f, 50.0f, -0.8f, 20, 8, 5, 200, 1000, 300, 0, 0, kWhite, kWhite},
    {1.0f, 1.0f, 15.0f, 50.0f, -0.4f, 20, 8, 32, 200, 1000, 300, 0, 0, {20, 130, 100}, kWhite},
    kCommon,
    kCommon,
    {1.0f, 1.0f, 15.0f, 50.0f, -0.6f, 20, 8, 5, 200, 1000, 300, 0, 0, kWhite, kWhite},
    {0.5f, 0.75f, 0.0f, 20.0f, 1.0f, 20, 1, 5, 200, 1000, 300, 0, 1, {25, 64, 255}, {64, 128, 255}},
    {0.25f, 1.0f, 15.0f, 50.0f, 1.0f, 8, 8, 5, 4, 1000, 300, 0, 0, {255, 240, 220}, kWhite},
    {0.25f, 0.75f, 15.0f, 50.0f, 1.0f, 86, 8, 5, 0, 0, 300, 0, 0, kWhite, kWhite},
    {0.3f, 0.7f, 15.0f, 10.0f, 1.0f, 6, 1, 5, 200, 1000, 300, 0, 1, {127, 191, 255}, kWhite},
    {0.5f, 0.36f, 0.0f, 50.0f, 1.0f, 70, 8, 4, 350, 1400, 0, 0, 1, {214, 142, 148}, {191, 142, 135}},
    {1.0f, 0.25f, 40.0f, 12.0f, 0.25f, 12, 8, 8, 1750, 1000, 300, 0, 0, kWhite, kWhite},
    {0.5f, 0.5f, 15.0f, 30.0f, -0.5f, 10, 8, 5, 200, 1000, 300, 0, 0, {255, 200, 150}, kWhite},
    {1.2f, 1.0f, 90.0f, 5.0f, 1.0f, 1, 8, 5, 0, 0, 500, 0, 0, {255, 194, 128}, kWhite},
    {0.25f, 1.0f, -90.0f, 5.0f, -0.75f, 3, 8, 5, 250, 0, 50, 0, 0, {127, 191, 255}, kWhite},
    {1.0f, 1.0f, 15.0f, 50.0f, 1.0f, 20, 8, 5, 200, 1000, 300, 0, 0, kWhite, kWhite},
    {1.0f, 1.0f, 0.0f, 25.0f, 1.0f, 3, 8, 4, 500, 300, 300, 0, 1, kWhite, kWhite},
};

constexpr uint8_t kEmptyName[] = {0, 0};

}  // namespace

// Copies the length byte and the text, then adds a closing zero, so the destination needs length +
// 2 bytes: "Disc" takes 6 and "Aperture Reflection", the longest name in the table, 21. No size is
// passed in, so the caller has to provide the room.
void CopyElementName(const uint8_t* text, uint8_t* destination) {
  const size_t length = text[0];
  std::memcpy(destination, text, length + 1);
  destination[length + 1] = 0;
}

// Sets an element to the defaults of its type and switches it on. A type outside the table is
// still stored as given, but gets the common defaults and an empty name.
void InitElement(int16_t type, FlareElement& element) {
  // The type is signed, so both ends are checked before it indexes kDefaults and ElementTypeNames.
  const bool named = type >= 0 && type < kElementTypeCount;
  const ElementDefaults& d = named ? kDefaults[type] : kCommon;
  element.brightness = d.brightness;
  element.scale = d.scale;
  element.angle = d.angle;
  element.softness = d.softness;
  element.axisPosition = d.axisPosition;
  // The same for every type, which is why the table has no column for these two.
  element.reserved1 = -1.0f;
  element.reserved2 = 1.0f;
  element.type = type;
  element.count = d.count;
  element.reserved3 = d.reserved3;
  element.sides = d.sides;
  element.paramA = d.paramA;
  element.paramB = d.paramB;
  element.paramC = d.paramC;
  element.anamorphic = d.anamorphic;
  element.option = d.option;
  element.enabled = 1;
  // The table holds three components per colour; the fourth is 255 for both colours.
  element.colour1 = {d.colour1.red, d.colour1.green, d.colour1.blue, 255};
  element.colour2 = {d.colour2.red, d.colour2.green, d.colour2.blue, 255};
  const uint8_t* name = named ? ElementTypeNames[type] : kEmptyName;
  // Bytes of the name field after the closing zero keep their previous contents.
  CopyElementName(name, element.name);
}
