// The seventeen single-element plug-ins: each one's element type, display
// name, overall-angle switch and own parameters in ascending slot order. The
// defaults are not here: params setup takes them from InitElement.
#include "elements/ElementFrontEnd.h"
#include "elements/ElementTexts.h"

namespace {

// Binds each single-element plug-in to the list of element slots it shows as controls. A list
// entry pairs a slot with a label, and sometimes with a variant that changes the slot's control or
// how its value is written. ElementRender walks its plug-in's list, finds the host parameter
// through ParamRoleTable by slot, and hands it to WriteElementParam, which asks KindOf for the
// field and the conversion. The label has no part in that path. A field that no entry writes keeps
// the value it had in the element.
constexpr SlotVariant kFixedAngle = SlotVariant::kFixedAngle;
constexpr SlotVariant kCollapsedColour = SlotVariant::kCollapsedColour;
// KindOf gives this variant the standard 3 to 16 slider, and WriteElementParam then also sets
// count to the value less 2: a 5 is stored as sides 5 and count 3. A count entry in the same list
// would come earlier in slot order and be overwritten.
constexpr SlotVariant kCentreOffset = SlotVariant::kCentreOffset;

constexpr ParamRole kAxis = kRoleElementAxisPosition, kScale = kRoleElementScale,
                    kBright = kRoleElementBrightness, kSoft = kRoleElementSoftness,
                    kAngle = kRoleElementAngle, kCount = kRoleElementCount,
                    kSides = kRoleElementSides, kA = kRoleElementParamA, kB = kRoleElementParamB,
                    kC = kRoleElementParamC, kAnam = kRoleElementAnamorphic,
                    kOption = kRoleElementOption, kColour1 = kRoleElementColour1,
                    kColour2 = kRoleElementColour2;

// Shared by the Star Caustic and Elliptical Caustic rows, so a change here alters both plug-ins.
const ElementParam kStarCausticParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kAnam, kNameAnamorphic}, {kColour1, kNameColour},
};
const ElementParam kCircleSpreadParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kSoft, kNameSpreadWidth}, {kCount, kNameCount}, {kA, kNameSizeRandom},
    {kB, kNameBrightnessRandom}, {kC, kNameColourRandom}, {kAnam, kNameAnamorphic},
    {kColour1, kNameColour},
};
// The ring scale borrows the angle slot: kFixedAngle makes it a slider from -90 to 90, and the
// value still lands in the element's angle, a raw 0x18000 as 1.5. Colour 1 is the inner colour
// here but the outer one in kApertureParams.
const ElementParam kGlowBallParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameGradientScale}, {kBright, kNameRingBrightness},
    {kSoft, kNameRingSoftness}, {kAngle, kNameRingScale, kFixedAngle}, {kC, kNameRingGamma},
    {kAnam, kNameAnamorphic}, {kOption, kNameRing}, {kColour1, kNameInnerColour},
    {kColour2, kNameOuterColour},
};
// With no axis entry, the render loop leaves the element's axisPosition as it was. A label does
// not change its slot's range: width is count, 1 to 100, noise is sides, 3 to 16, and size is
// parameter A, 0 to 2000.
const ElementParam kApertureParams[] = {
    {kScale, kNameElementScale}, {kBright, kNameElementBrightness}, {kSoft, kNameStretch},
    {kCount, kNameWidth}, {kSides, kNameNoise}, {kA, kNameSize}, {kB, kNameApertureOffset},
    {kOption, kNameCoreLine}, {kColour1, kNameOuterColour}, {kColour2, kNameInnerColour},
};
const ElementParam kSpikeBallParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kAngle, kNameElementAngle}, {kCount, kNameSpikeCount}, {kA, kNameRandom},
    {kAnam, kNameAnamorphic}, {kColour1, kNameColour},
};
const ElementParam kPolySpikeBallParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kAngle, kNameElementAngle}, {kCount, kNameCount}, {kA, kNameRandomSeed1},
    {kB, kNameRandomSeed2}, {kAnam, kNameAnamorphic}, {kColour1, kNameColour},
};
// There is no angle entry, yet the table row sets the overall-angle switch. The two are
// independent: the switch is passed on to RenderElementFlare, while an angle entry would write the
// element's own angle.
const ElementParam kSparkleParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kCount, kNameCount}, {kA, kNameRandomSeed1}, {kB, kNameRandomSeed2},
    {kAnam, kNameAnamorphic}, {kOption, kNameOnePath}, {kColour1, kNameColour},
};
// The centre offset writes sides, as saved projects hold it, and also drives
// the count the renderer reads (ElementRender).
const ElementParam kEllipseParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kSoft, kNameElementSoftness}, {kAngle, kNameFalloff, kFixedAngle},
    {kSides, kNameCentreOffset, kCentreOffset}, {kA, kNameInnerRampWidth}, {kB, kNameMiddleRampWidth},
    {kC, kNameOuterRampWidth}, {kAnam, kNameAnamorphic}, {kOption, kNameSmooth},
    {kColour1, kNameColour},
};
const ElementParam kPolySpreadParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kSoft, kNameSpreadWidth}, {kAngle, kNameElementAngle}, {kCount, kNameCount},
    {kSides, kNameSides}, {kA, kNameSizeRandom}, {kB, kNameBrightnessRandom},
    {kC, kNameColourRandom}, {kAnam, kNameAnamorphic}, {kColour1, kNameColour},
};
const ElementParam kStripeParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameLength}, {kBright, kNameElementBrightness},
    {kSoft, kNameElementSoftness}, {kAngle, kNameElementAngle}, {kOption, kNameCentre},
    {kColour1, kNameOuterColour}, {kColour2, kNameCentreColour},
};
// Noise is the sides slot here, so it runs from 3 to 16. In kChromaFanParams the same label sits
// on parameter C and runs from 0 to 2000.
const ElementParam kChromaHoopParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameApogeeScale}, {kBright, kNameElementBrightness},
    {kSoft, kNameElementSmoothness}, {kAngle, kNameElementAngle}, {kCount, kNameDensity},
    {kSides, kNameNoise}, {kA, kNameArcCompletion}, {kAnam, kNameAnamorphic},
    {kColour1, kNameColour},
};
// Thickness takes two slots: a checkbox in option, stored as 0 or 1, and its setting in softness,
// stored as a float.
const ElementParam kStarFilterParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kSoft, kNameThicknessSetting}, {kAngle, kNameElementAngle}, {kCount, kNameCount},
    {kSides, kNameWidth}, {kAnam, kNameAnamorphic}, {kOption, kNameThickness},
    {kColour1, kNameColour},
};
// kCollapsedColour only adds the collapsed flag to the colour control; the four bytes written to
// colour1 are the same as without it.
const ElementParam kRandomFanParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kAngle, kNameElementAngle}, {kCount, kNameCount}, {kA, kNameRandom},
    {kColour1, kNameColour, kCollapsedColour},
};
const ElementParam kChromaFanParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kSoft, kNameChromaStretch}, {kAngle, kNameElementAngle}, {kCount, kNameCycles},
    {kSides, kNameDensity}, {kA, kNameStretch}, {kB, kNameRadialOffset}, {kC, kNameNoise},
    {kAnam, kNameAnamorphic}, {kOption, kNameFade}, {kColour1, kNameColour},
};
const ElementParam kPhotonSpikeBallParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kCount, kNameCount}, {kA, kNameRandom}, {kColour1, kNameColour, kCollapsedColour},
};
// The centre fade rate uses the count slot, so it is stored as a whole number from 1 to 100.
const ElementParam kSinglePolyParams[] = {
    {kAxis, kNamePositionOffset}, {kScale, kNameElementScale}, {kBright, kNameElementBrightness},
    {kSoft, kNameElementSoftness}, {kAngle, kNameElementAngle}, {kCount, kNameCentreFadeRate},
    {kSides, kNameSides}, {kAnam, kNameAnamorphic}, {kOption, kNameCentreFade},
    {kColour1, kNameColour},
};

// The length is deduced from the array's type at compile time; a plain pointer would not compile
// here.
template <size_t N>
constexpr int16_t Count(const ElementParam (&)[N]) {
  return static_cast<int16_t>(N);
}

}  // namespace

// Gives two neighbouring initialisers, the list and its length, from one name, so the length
// follows when an entry is added. For kStarCausticParams the length is 5.
#define HC_PARAMS(set) set, Count(set)
// The first field matches the module name in ModuleProperties.cpp, where these rows stand in the
// same order after the first two. More rows than kElementPlugInCount do not compile, but too few
// do, and leave empty rows at the end.
const ElementPlugIn ElementPlugInTable[kElementPlugInCount] = {
    {"HCSCaust", kStarCaustic, "HC Star Caustic", false, HC_PARAMS(kStarCausticParams), false},
    {"HCCrcSpd", kCircleSpread, "HC Circle Spread", false, HC_PARAMS(kCircleSpreadParams), false},
    {"HCGlow", kGlowBall, "HC Glow Ball", false, HC_PARAMS(kGlowBallParams), false},
    {"HCAper", kApertureReflection, "HC Aperture Reflection", false, HC_PARAMS(kApertureParams), false},
    {"HCSpike", kSpikeBall, "HC Spike Ball", true, HC_PARAMS(kSpikeBallParams), false},
    {"HCSpkBl", kPolySpikeBall, "HC PolySpikeBall", true, HC_PARAMS(kPolySpikeBallParams), false},
    {"HCSpark", kSparkle, "HC Sparkle", true, HC_PARAMS(kSparkleParams), false},
    {"HCEllipse", kEllipse, "HC Ellipse", false, HC_PARAMS(kEllipseParams), false},
    {"HCPlySpd", kPolySpread, "HC PolySpread", false, HC_PARAMS(kPolySpreadParams), false},
    {"HCStripe", kStripe, "HC Stripe", false, HC_PARAMS(kStripeParams), false},
    {"HCCrHoop", kChromaHoop, "HC Chroma Hoop", false, HC_PARAMS(kChromaHoopParams), false},
    {"HCECaust", kEllipticalCaustic, "HC Elliptical Caustic", false, HC_PARAMS(kStarCausticParams), false},
    {"HCSFilt", kStarFilter, "HC Star Filter", false, HC_PARAMS(kStarFilterParams), false},
    {"HCRanFan", kRandomFan, "HC RandomFan", true, HC_PARAMS(kRandomFanParams), false},
    {"HCCrFan", kChromaFan, "HC ChromaFan", false, HC_PARAMS(kChromaFanParams), true},
    {"HCPhoton", kPhotonSpikeBall, "HC Photon SpikeBall", true, HC_PARAMS(kPhotonSpikeBallParams), false},
    {"HCSPoly", kSinglePoly, "HC Single Poly", false, HC_PARAMS(kSinglePolyParams), false},
};
#undef HC_PARAMS
