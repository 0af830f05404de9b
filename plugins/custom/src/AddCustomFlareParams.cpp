// The parameter set of the custom-flare editions: ten parameters added with
// one reused record, then the two common checkboxes.
#include <cstring>

#include "custom/CustomFlareTexts.h"
#include "custom/CustomHandlers.h"
#include "engine/EntryPoint.h"
#include "engine/ParamRoles.h"

namespace {
constexpr HostFixed kFixedOne = 0x10000;

// Parameters 2 to 5 are written over the previous parameter's record: only
// the fields of their own type change, the rest keeps its bytes.
void Clear(HostParam& def) { std::memset(&def, 0, sizeof def); }
}  // namespace

HostErr AddCustomFlareParams(HostInData* in, HostOutData* out, HostParam* params[],
                             HostWorld* output, const EditionTable& edition) {
  HostParam def;
  auto add = [&](int32_t type, const char* name) {
    def.type = type;
    in->utils->strcpy(def.name, name);
    return in->inter.addParam(in->effectRef, -1, &def);
  };
  HostErr err;

  Clear(def);  // 1: brightness, percent
  def.u.fixedSlider.value = 100 * kFixedOne;
  def.u.fixedSlider.validMin = 0;
  def.u.fixedSlider.validMax = 300 * kFixedOne;
  def.u.fixedSlider.sliderMin = 0;
  def.u.fixedSlider.sliderMax = 200 * kFixedOne;
  def.u.fixedSlider.defaultValue = 100 * kFixedOne;
  def.u.fixedSlider.precision = 1;
  def.u.fixedSlider.displayFlags = 0;
  def.flags = 0;
  if ((err = add(kParamFixedSlider, kCustomNameBrightness)) != kHostErrNone) return err;

  // 2: scale
  def.u.fixedSlider.value = kFixedOne;
  def.u.fixedSlider.validMin = edition.scaleMinimum;
  def.u.fixedSlider.validMax = 5 * kFixedOne;
  def.u.fixedSlider.sliderMin = edition.scaleMinimum;
  def.u.fixedSlider.sliderMax = 5 * kFixedOne;
  def.u.fixedSlider.defaultValue = kFixedOne;
  def.u.fixedSlider.precision = 2;
  def.u.fixedSlider.displayFlags = 0;
  def.flags = 0;
  if ((err = add(kParamFixedSlider, kCustomNameScale)) != kHostErrNone) return err;

  // 3: light position, percent of the layer
  def.u.point.xValue = 30 * kFixedOne;
  def.u.point.yValue = 30 * kFixedOne;
  def.u.point.restrictBounds = 0;
  def.u.point.xDefault = 30 * kFixedOne;
  def.u.point.yDefault = 30 * kFixedOne;
  def.flags = 0;
  if ((err = add(kParamPoint, kCustomNameLightPosition)) != kHostErrNone) return err;

  // 4: colour
  def.u.colour.value = HostPixel8{50, 255, 255, 255};
  def.u.colour.defaultValue = HostPixel8{50, 255, 255, 255};
  def.flags = 0;
  if ((err = add(kParamColour, kCustomNameColour)) != kHostErrNone) return err;

  // 5: angle
  def.u.angle.value = 0;
  def.u.angle.defaultValue = 0;
  def.flags = kParamFlagCollapsed;
  if ((err = add(kParamAngle, kCustomNameAngle)) != kHostErrNone) return err;

  Clear(def);  // 6: flare type; the value stays 0, the host starts at the default
  def.u.popup.numChoices = edition.flareTypeCount;
  def.u.popup.defaultValue = edition.flareTypeDefault;
  def.u.popup.choices = edition.flareTypeList;
  if ((err = add(kParamPopup, edition.flareTypeName)) != kHostErrNone) return err;

  Clear(def);  // 7: position layer
  def.u.layer.defaultLayer = 0;
  def.flags = kParamFlagLayer;
  if ((err = add(kParamLayer, kCustomNamePositionLayer)) != kHostErrNone) return err;

  Clear(def);  // 8: obscuration layer
  def.u.layer.defaultLayer = 0;
  def.flags = kParamFlagLayer;
  if ((err = add(kParamLayer, kCustomNameObscurationLayer)) != kHostErrNone) return err;

  Clear(def);  // 9: obscuration type
  def.u.popup.numChoices = 4;
  def.u.popup.defaultValue = 2;
  def.u.popup.choices = kCustomObscurationTypeList;
  if ((err = add(kParamPopup, kCustomNameObscurationType)) != kHostErrNone) return err;

  Clear(def);  // 10: source size, pixels
  def.u.slider.value = 2;
  def.u.slider.validMin = 1;
  def.u.slider.validMax = 100;
  def.u.slider.sliderMin = 1;
  def.u.slider.sliderMax = 100;
  def.u.slider.defaultValue = 2;
  def.flags = kParamFlagCollapsed;
  if ((err = add(kParamSlider, kCustomNameSourceSize)) != kHostErrNone) return err;

  if ((err = AddCommonParams(in, out, params, output, true)) != kHostErrNone) return err;
  out->numParams = ParamRoleTable[kRoleParamCount];
  return kHostErrNone;
}
