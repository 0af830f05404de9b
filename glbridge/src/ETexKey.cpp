// The element-texture key: how it is built from an element and the frame, and
// which of its fields each element type compares.
#include <cstring>

#include "ETexCache.h"
#include "records/FlareModel.h"

namespace brg {

// Columns: 0 cached type, 1 count, 2 brightness, 3 scale, 4 angle, 5 softness,
// 6 axisPosition, 7 paramA, 8 paramB, 9 paramC, 10 option, 11 colour1 RGB,
// 12 colour2 RGB. The Disc compares its option, which decides whether its
// profile is blurred and enlarged.
const uint8_t ETexKeyFlags[21][13] = {
    {1, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1},  // 0 GlowBall
    {}, {}, {},
    {1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0},  // 4 CircleSpread
    {1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0},  // 5 Elliptical Caustic
    {}, {}, {},
    {1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // 9 FadedRing
    {}, {}, {}, {}, {}, {}, {},
    {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0},  // 17 Disc
    {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0},  // 18 Ellipse
    {}, {},
};

// Columns: 0..2 red, green and blue gain, 3 brightness, 4 light x, 5 light y,
// 6 overall scale. The Elliptical Caustic's profiles scale with the overall
// scale, so it compares it.
const uint8_t ETexContextFlags[21][7] = {
    {1, 1, 1, 1, 0, 0, 1},  // 0 GlowBall
    {}, {}, {},
    {1, 1, 1, 1, 0, 0, 1},  // 4 CircleSpread
    {1, 1, 1, 0, 1, 1, 1},  // 5 Elliptical Caustic
    {}, {}, {},
    {1, 1, 1, 0, 1, 1, 1},  // 9 FadedRing
    {}, {}, {}, {}, {}, {}, {},
    {1, 1, 1, 0, 0, 0, 1},  // 17 Disc
    {1, 1, 1, 0, 0, 0, 1},  // 18 Ellipse
    {}, {},
};

namespace {

// The alpha bytes of the two colours are never compared as colours; they
// carry the frame height (low byte in colour1, high byte in colour2), which the
// FadedRing and Elliptical Caustic profiles depend on through the element's
// distance from the frame centre.
bool ComparesFrameHeight(int type) { return type == kEllipticalCaustic || type == kFadedRing; }

int16_t FrameHeight(const ETexID& id) {
  return static_cast<int16_t>(id.colour1[3] | (id.colour2[3] << 8));
}

float FloatAt(const ETexID& id, size_t offset) {
  float f;
  std::memcpy(&f, reinterpret_cast<const uint8_t*>(&id) + offset, sizeof f);
  return f;
}

int16_t Int16At(const ETexID& id, size_t offset) {
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&id) + offset, sizeof v);
  return v;
}

bool ColourEqual(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

}  // namespace

bool ETexIDsEqual(const ETexID& probe, const ETexID& stored) {
  if (probe.type != stored.type) return false;
  if (!(FloatAt(probe, offsetof(ETexID, width)) == FloatAt(stored, offsetof(ETexID, width)))) {
    return false;
  }
  const int type = probe.type;
  if (type < 0 || type >= kElementTypeCount) return true;
  const uint8_t* key = ETexKeyFlags[type];
  // Byte offsets of the float fields of columns 2..6.
  static constexpr size_t kFloatColumns[] = {offsetof(ETexID, brightness), offsetof(ETexID, scale),
                                             offsetof(ETexID, angle), offsetof(ETexID, softness),
                                             offsetof(ETexID, axisPosition)};
  static constexpr size_t kParamColumns[] = {offsetof(ETexID, paramA), offsetof(ETexID, paramB),
                                             offsetof(ETexID, paramC)};
  if (key[1] && probe.count != stored.count) return false;
  for (int c = 2; c <= 6; ++c) {
    const size_t at = kFloatColumns[c - 2];
    if (key[c] && !(FloatAt(probe, at) == FloatAt(stored, at))) return false;
  }
  for (int c = 7; c <= 9; ++c) {
    const size_t at = kParamColumns[c - 7];
    if (key[c] && Int16At(probe, at) != Int16At(stored, at)) return false;
  }
  if (key[10] && probe.option != stored.option) return false;
  if (key[11] && !ColourEqual(probe.colour1, stored.colour1)) return false;
  if (key[12] && !ColourEqual(probe.colour2, stored.colour2)) return false;
  const uint8_t* context = ETexContextFlags[type];
  for (int c = 0; c < 7; ++c) {
    const size_t at = offsetof(ETexID, gainR) + 4 * c;
    if (context[c] && !(FloatAt(probe, at) == FloatAt(stored, at))) return false;
  }
  if (ComparesFrameHeight(type) && FrameHeight(probe) != FrameHeight(stored)) return false;
  return true;
}

void BuildETexID(ETexID* out, const FlareElement& element, const FrameContext& context) {
  out->type = element.type;
  out->count = element.count;
  out->brightness = element.brightness;
  out->scale = element.scale;
  out->angle = element.angle;
  out->softness = element.softness;
  out->axisPosition = element.axisPosition;
  out->paramA = element.paramA;
  out->paramB = element.paramB;
  out->paramC = element.paramC;
  out->option = element.option;
  const uint16_t height = static_cast<uint16_t>(context.height);
  out->colour1[0] = element.colour1.red;
  out->colour1[1] = element.colour1.green;
  out->colour1[2] = element.colour1.blue;
  out->colour1[3] = static_cast<uint8_t>(height & 0xFF);
  out->colour2[0] = element.colour2.red;
  out->colour2[1] = element.colour2.green;
  out->colour2[2] = element.colour2.blue;
  out->colour2[3] = static_cast<uint8_t>(height >> 8);
  // Byte 39 is left as the caller's buffer held it.
  out->gainR = context.gainR;
  out->gainG = context.gainG;
  out->gainB = context.gainB;
  out->brightnessCtx = context.brightness;
  out->lightX = context.lightX;
  out->lightY = context.lightY;
  out->scaleCtx = context.scale;
  out->width = static_cast<float>(context.width);
}

}  // namespace brg
