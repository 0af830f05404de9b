#include <cmath>

#include "engine/RoundDrawing.h"

// k runs over -495..499: t from about -1.539 to 4.706 radians. Squares are
// taken before they scale an amount: a x sin²t, not (a x sin t) x sin t.
float CausticCurveAngle(float k) { return (1.0f + 0.004f * k) * 0.5f * kPi6; }

float CausticCurve1(float k, float amount) { return amount * std::sin(CausticCurveAngle(k)); }

float CausticCurve2(float k, float amount) {
  const float t = CausticCurveAngle(k);
  const float s = std::sin(t);
  return -amount * std::cos(t) * (s * s);
}

float CausticCurve3(float k, float amount) {
  const float q = (0.004f * k) * (0.004f * k) + 1.2f;
  return amount * (q * q) + 1.0f - amount;
}

float CausticCurve4(float k, float amount) {
  const float s = std::sin(2.0f * CausticCurveAngle(k));
  return 1.0f - amount + std::fabs(amount * (s * s));
}
