// The Trim edition's three built-in flares, the same data as the Brio
// edition's presets 39, 6 and 4.
#include "custom/SharedPresets.h"
#include "trim/TrimFrontEnd.h"

void BuildTrimPreset(FlareEngine& engine, int16_t n) {
  switch (n) {
    case 1:
      BuildPreset(*engine.elementList, kWarmFlarePreset);
      return;
    case 2:
      BuildPreset(*engine.elementList, kBalloonFlarePreset);
      return;
    case 3:
      BuildPreset(*engine.elementList, kBasicLensFlarePreset);
      return;
    default:
      BuildPreset(*engine.elementList, {});
  }
}
