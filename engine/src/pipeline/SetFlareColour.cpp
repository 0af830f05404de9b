#include <algorithm>

#include "engine/FlareEngine.h"

// Obscuration types: 0 none, 1 RGB, 2 Alpha, 3 RGB + Alpha, 4 inverted alpha.
namespace {

bool TintsByColour(int type) { return type == 1 || type == 3; }

void StoreGains(FrameContext& c, float r, float g, float b, float m, float gain) {
  c.brightness = gain;
  c.tintR = r / m;
  c.tintG = g / m;
  c.tintB = b / m;
  c.gainR = c.tintR * gain;
  c.gainG = c.tintG * gain;
  c.gainB = c.tintB * gain;
}

}  // namespace

// 8-bit sample: the colour is multiplied by the sample's colour with a shift
// by 8; a black colour draws white.
void FlareEngine::SetFlareColour8(HostPixel8 colour, const HostPixel8& s, int type,
                                  float brightness) {
  if (frameContext == nullptr) return;
  int32_t r = colour.red, g = colour.green, b = colour.blue;
  if (TintsByColour(type)) {
    r = (s.red * r) >> 8;
    g = (s.green * g) >> 8;
    b = (s.blue * b) >> 8;
  }
  int32_t m = std::max({r, g, b});
  constexpr float kInv255 = 1.0f / 255.0f;
  float gain = brightness;
  if (type == 2 || type == 3) gain = float(255 - s.alpha) * kInv255 * brightness;
  if (type == 4) gain = float(s.alpha) * kInv255 * brightness;
  if (m == 0) r = g = b = m = 255;
  StoreGains(*frameContext, float(r), float(g), float(b), float(m), gain);
}

// 16-bit sample (0..32768): the colour is multiplied without a shift; a black
// colour, or a black sample with types 1 and 3, draws nothing.
void FlareEngine::SetFlareColour16(HostPixel8 colour, const HostPixel16& s, int type,
                                   float brightness) {
  if (frameContext == nullptr) return;
  int64_t r = colour.red, g = colour.green, b = colour.blue;
  if (TintsByColour(type)) {
    r *= s.red;
    g *= s.green;
    b *= s.blue;
  }
  int64_t m = std::max({r, g, b});
  float gain = brightness;
  if (type == 2 || type == 3) gain = float(32768 - s.alpha) / 32768.0f * brightness;
  if (type == 4) gain = float(s.alpha) / 32768.0f * brightness;
  if (m == 0) {
    r = g = b = 0;
    m = 32768;
  }
  StoreGains(*frameContext, float(r), float(g), float(b), float(m), gain);
}
