// PhotonSpikeBall (type 13): what its fields mean, and their defaults.
//   field     meaning                           default
//   angle     not read                          15
//   softness  not read                          10
//   count     wedges of rays                    6
//   sides     not read                          5
//   paramA    seed of the ray counts and turns  200
//   paramB    not read                          1000
//   paramC    not read                          300
//   option    not read                          on
//   colour1   colour                            127,191,255
//   colour2   not read                          255,255,255
//   Other defaults: brightness 0.3, scale 0.7, axisPosition 1.
//   Ignores the frame's colour gains; twinkles with the phase.
#include "engine/Maths.h"
#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// count wedges of fine rays that turn and twinkle with the phase. The hue is
// colour1 alone: the frame's colour gains are not applied.
bool RenderPhotonSpikeBall(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  const float cr = e.colour1.red / 255.0f, cg = e.colour1.green / 255.0f,
              cb = e.colour1.blue / 255.0f;
  const float bb = ctx.brightness * e.brightness;
  const double k1 = q.w * 0.0031249023468016626;
  const float k2 = static_cast<float>(q.w) * 0.0025f;
  const double q1 = bb + 0.05, q2 = 1.6 * bb + 0.2;
  const float phase = ctx.phase;

  for (int32_t k = 0; k < e.count; ++k) {
    const int16_t n = DoubleToShort(AbsNoise(e.paramA + 200 + k) * 250 + 20);
    const double spread = AbsNoise(420 + k);
    const float lambda = static_cast<float>((spread * spread * 250 + k2) * k1 * q.s * q1);
    // Whole thirds of a turn that step with the phase.
    const float thirds = static_cast<float>(DoubleToInt(
                             static_cast<float>(7.7f * AbsNoise(845 + k) + 4.1f * phase))) /
                         3.0f;
    const float turns =
        static_cast<float>(Noise(e.paramA + 200 + k) + Noise(400 + k) * phase + thirds);
    const double wave = TriangleWave(static_cast<float>(5.7f * AbsNoise(845 + k) + 1.1f * phase)) * q2;
    const float bright = static_cast<float>(wave * wave);
    if (!DrawRayRing(ctx, {{q.cx, q.cy, lambda, n, bright}, turns, {cr, cg, cb}})) return false;
  }
  return true;
}
