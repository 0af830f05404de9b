// The flare model: the element record, the flare block kept as sequence data,
// and the element type ids. Both records have a fixed byte layout: the block
// is saved in the host's project, and the bridge reads elements by offset.
#pragma once

#include <cstddef>
#include <cstdint>

enum ElementType : int16_t {
  kGlowBall = 0,
  kSpikeBall = 1,
  kStarFilter = 2,
  kPolySpread = 3,
  kCircleSpread = 4,
  kEllipticalCaustic = 5,
  kStarCaustic = 6,
  // 7 and 8 name no type
  kFadedRing = 9,
  kStripe = 10,
  kRandomFan = 11,
  kPolySpikeBall = 12,
  kPhotonSpikeBall = 13,
  kApertureReflection = 14,
  kChromaHoop = 15,
  kSinglePoly = 16,
  kDisc = 17,
  kEllipse = 18,
  kSparkle = 19,
  kChromaFan = 20,
};
constexpr int kElementTypeCount = 21;  // ids 0..20

#pragma pack(push, 1)
struct ElementColour {
  uint8_t red, green, blue, alpha;
};

struct FlareElement {
  float brightness;
  float scale;
  float angle;
  float softness;
  float axisPosition;
  float reserved1;
  float reserved2;
  int16_t type;  // ElementType
  int16_t count;
  int16_t reserved3;
  int16_t sides;
  int16_t paramA;
  int16_t paramB;
  int16_t paramC;
  uint8_t anamorphic;
  uint8_t option;
  uint8_t enabled;
  ElementColour colour1;
  ElementColour colour2;
  uint8_t name[64];  // length-prefixed text
  uint8_t padding[3];
};

constexpr int kMaxElements = 100;
constexpr int32_t kFlareBlockVersion = 0x10005;
constexpr uint32_t kFlareBlockSize = 12008;
constexpr uint32_t kFlareBlockSize12088 = 12088;  // older layout with an 84-byte header
constexpr uint32_t kFlareBlockSize12808 = 12808;  // older layout with 128-byte elements

// The element count followed by the elements: what the engine binds as the
// element list (alone for motion blur, inside a FlareBlock otherwise).
struct ElementList {
  int32_t count;
  FlareElement elements[kMaxElements];
};

struct FlareBlock {
  int32_t version;
  ElementList list;
};
#pragma pack(pop)

static_assert(sizeof(ElementColour) == 4);
static_assert(sizeof(FlareElement) == 120);
static_assert(offsetof(FlareElement, brightness) == 0);
static_assert(offsetof(FlareElement, scale) == 4);
static_assert(offsetof(FlareElement, angle) == 8);
static_assert(offsetof(FlareElement, softness) == 12);
static_assert(offsetof(FlareElement, axisPosition) == 16);
static_assert(offsetof(FlareElement, reserved1) == 20);
static_assert(offsetof(FlareElement, reserved2) == 24);
static_assert(offsetof(FlareElement, type) == 28);
static_assert(offsetof(FlareElement, count) == 30);
static_assert(offsetof(FlareElement, reserved3) == 32);
static_assert(offsetof(FlareElement, sides) == 34);
static_assert(offsetof(FlareElement, paramA) == 36);
static_assert(offsetof(FlareElement, paramB) == 38);
static_assert(offsetof(FlareElement, paramC) == 40);
static_assert(offsetof(FlareElement, anamorphic) == 42);
static_assert(offsetof(FlareElement, option) == 43);
static_assert(offsetof(FlareElement, enabled) == 44);
static_assert(offsetof(FlareElement, colour1) == 45);
static_assert(offsetof(FlareElement, colour2) == 49);
static_assert(offsetof(FlareElement, name) == 53);
static_assert(offsetof(FlareElement, padding) == 117);
static_assert(sizeof(ElementList) == 12004);
static_assert(sizeof(FlareBlock) == kFlareBlockSize);
static_assert(offsetof(FlareBlock, version) == 0);
static_assert(offsetof(FlareBlock, list) == 4);
