// The parameters every single-element plug-in adds first: overall brightness,
// scale, light position, colour, the optional overall angle, the two layers,
// the obscuration type and the source size.
#include <cstring>

#include "elements/ElementFrontEnd.h"
#include "elements/ElementTexts.h"

namespace {
constexpr HostFixed kFixedOne = 0x10000;
void Clear(HostParam& def) { std::memset(&def, 0, sizeof def); }
}  // namespace

HostErr AddCommonElementParams(HostInData* in, HostOutData*, HostParam*[], HostWorld*,
                               HostParam& def, HostPixel8 defaultColour, bool addAngle,
                               const char* choiceList) {
  auto add = [&](int32_t type, const char* name) {
    def.type = type;
    in->utils->strcpy(def.name, name);
    return in->inter.addParam(in->effectRef, -1, &def);
  };
  HostErr err;

  // The first parameters are written over the previous one's record: only the
  // fields of their own type change, the rest keeps its bytes.
  Clear(def);  // brightness, percent
  def.u.fixedSlider.value = 100 * kFixedOne;
  def.u.fixedSlider.validMin = 0;
  def.u.fixedSlider.validMax = 300 * kFixedOne;
  def.u.fixedSlider.sliderMin = 0;
  def.u.fixedSlider.sliderMax = 200 * kFixedOne;
  def.u.fixedSlider.defaultValue = 100 * kFixedOne;
  def.u.fixedSlider.precision = 1;
  def.u.fixedSlider.displayFlags = 0;
  def.flags = 0;
  if ((err = add(kParamFixedSlider, kElementNameOverallBrightness)) != kHostErrNone) return err;

  def.u.fixedSlider.value = kFixedOne;  // scale
  def.u.fixedSlider.validMin = 0;
  def.u.fixedSlider.validMax = 5 * kFixedOne;
  def.u.fixedSlider.sliderMin = 0;
  def.u.fixedSlider.sliderMax = 5 * kFixedOne;
  def.u.fixedSlider.defaultValue = kFixedOne;
  def.u.fixedSlider.precision = 2;
  def.u.fixedSlider.displayFlags = 0;
  def.flags = 0;
  if ((err = add(kParamFixedSlider, kElementNameOverallScale)) != kHostErrNone) return err;

  def.u.point.xValue = 30 * kFixedOne;  // light position, percent of the layer
  def.u.point.yValue = 30 * kFixedOne;
  def.u.point.restrictBounds = 0;
  def.u.point.xDefault = 30 * kFixedOne;
  def.u.point.yDefault = 30 * kFixedOne;
  def.flags = 0;
  if ((err = add(kParamPoint, kElementNameLightPosition)) != kHostErrNone) return err;

  def.u.colour.value = defaultColour;
  def.u.colour.defaultValue = defaultColour;
  def.flags = 0;
  if ((err = add(kParamColour, kElementNameOverallColour)) != kHostErrNone) return err;

  if (addAngle) {
    def.u.angle.value = 0;
    def.u.angle.defaultValue = 0;
    def.flags = kParamFlagCollapsed;
    if ((err = add(kParamAngle, kElementNameOverallAngle)) != kHostErrNone) return err;
  }

  Clear(def);
  def.u.layer.defaultLayer = 0;
  def.flags = kParamFlagLayer;
  if ((err = add(kParamLayer, kElementNamePositionLayer)) != kHostErrNone) return err;

  Clear(def);
  def.u.layer.defaultLayer = 0;
  def.flags = kParamFlagLayer;
  if ((err = add(kParamLayer, kElementNameObscurationLayer)) != kHostErrNone) return err;

  Clear(def);  // the value stays 0: the host starts a popup at its default
  def.u.popup.numChoices = 4;
  def.u.popup.defaultValue = 2;
  def.u.popup.choices = choiceList;
  if ((err = add(kParamPopup, kElementNameObscurationType)) != kHostErrNone) return err;

  Clear(def);  // source size, pixels
  def.u.slider.value = 2;
  def.u.slider.validMin = 1;
  def.u.slider.validMax = 100;
  def.u.slider.sliderMin = 1;
  def.u.slider.sliderMax = 100;
  def.u.slider.defaultValue = 2;
  def.flags = kParamFlagCollapsed;
  return add(kParamSlider, kElementNameSourceSize);
}
