// Puts one of the Brio edition's built-in flares into the bound element list.
#include "custom/BrioPresets.h"

void BuildBrioPreset(FlareEngine& engine, int16_t n) {
  BuildPreset(*engine.elementList, BrioPreset(n));
}
