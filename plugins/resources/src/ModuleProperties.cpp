// The property values of the nineteen modules.
#include "resources/ModuleProperties.h"

#include <algorithm>

namespace {

// Holds one constant row per module, which BuildPipl turns into a property list and
// ModuleResourceEntries into resources. Callers get views or pointers into this static table, so
// they stay valid and must not be freed.
constexpr PiplVersion kCustomSdk = {11, 0};
constexpr PiplVersion kElementSdk = {12, 5};

// The leading space in the first two names is part of the data: BuildPipl counts it, giving a
// length byte of 15 for the first. Projects identify an effect by its match name, so changing one
// cuts existing projects off from it. Only HCCrHoop asks for the second version pair, and only
// HCCrcSpd has effect flags of 0.
constexpr ModuleProperties kModules[] = {
    {"HalocraftBrio", " Halocraft Brio", "ORVN Custom Flare Brio", kCustomSdk, false, 8, true},
    {"HalocraftTrim", " Halocraft Trim", "ORVN Custom Flare Trim", kCustomSdk, false, 8, false},
    {"HCSCaust", "HC Star Caustic", "ORVN HC Starcaustic", kElementSdk, false, 8, false},
    {"HCCrcSpd", "HC Circle Spread", "ORVN HC CircleSpread", kElementSdk, false, 0, false},
    {"HCGlow", "HC Glow", "ORVN HC Glow", kElementSdk, false, 8, false},
    {"HCAper", "HC Aperture Reflection", "ORVN HC ApertureRefl", kElementSdk, false, 8, false},
    {"HCSpike", "HC Spikeball", "ORVN HC Spikeball", kElementSdk, false, 8, false},
    {"HCSpkBl", "HC Poly Spikeball", "ORVN HC PolySpikeball", kElementSdk, false, 8, false},
    {"HCSpark", "HC Sparkle", "ORVN HC Sparkle", kElementSdk, false, 8, false},
    {"HCEllipse", "HC Ellipse", "ORVN HC Ellipse", kElementSdk, false, 8, false},
    {"HCPlySpd", "HC Poly Spread", "ORVN HC PolySpread", kElementSdk, false, 8, false},
    {"HCStripe", "HC Stripe", "ORVN HC Stripe", kElementSdk, false, 8, false},
    {"HCCrHoop", "HC Chroma Hoop", "ORVN HC ChromaHoop", kElementSdk, true, 8, false},
    {"HCECaust", "HC Elliptical Caustic", "ORVN HC EllipticalCaustic", kElementSdk, false, 8,
     false},
    {"HCSFilt", "HC Star Filter", "ORVN HC StarFilter", kElementSdk, false, 8, false},
    {"HCRanFan", "HC RandomFan", "ORVN HC RandomFan", kElementSdk, false, 8, false},
    {"HCCrFan", "HC ChromaFan", "ORVN HC ChromaFan", kElementSdk, false, 8, false},
    {"HCPhoton", "HC Photon Spikeball", "ORVN HC PhotonSpikeball", kElementSdk, false, 8, false},
    {"HCSPoly", "HC Single Poly", "ORVN HC Single Poly", kElementSdk, false, 8, false},
};

}  // namespace

std::span<const ModuleProperties> AllModuleProperties() { return kModules; }

const ModuleProperties* FindModuleProperties(std::string_view module) {
  // Compares characters, not pointers, and needs the whole name in the same case: "hcglow" or
  // "HCGlow.x" finds nothing.
  const auto* it = std::find_if(std::begin(kModules), std::end(kModules),
                                [&](const ModuleProperties& m) { return module == m.module; });
  return it == std::end(kModules) ? nullptr : it;
}
