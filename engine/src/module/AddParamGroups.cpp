// The overall and light-source parameter groups that every front end adds.
#include <cstring>

#include "engine/ParamGroups.h"

namespace {

// 1.0 in 16.16 fixed point. The largest product below, 300 x 65536 = 19660800, fits easily in 32
// bits.
constexpr HostFixed kFixedOne = 0x10000;

void Clear(HostParam& def) { std::memset(&def, 0, sizeof def); }

// Sets only the type and the name; the caller fills the values and flags of def first. Index -1
// appends, so the order of the calls decides the order of the parameters.
HostErr Add(HostInData* in, HostParam& def, int32_t type, const char* name) {
  def.type = type;
  in->utils->strcpy(def.name, name);
  return in->inter.addParam(in->effectRef, -1, &def);
}

}  // namespace

// Adds brightness, scale, light position and colour, then the angle if asked for. def is the
// caller's scratch record and is overwritten; the first error ends the sequence, with the earlier
// parameters already added.
HostErr AddOverallParams(HostInData* in, HostParam& def, const OverallParamSpec& spec) {
  HostErr err;
  Clear(def);  // brightness, percent
  def.u.fixedSlider.value = 100 * kFixedOne;
  def.u.fixedSlider.validMin = 0;
  // The valid range is wider than the slider's travel. RecordDeclaredRange keeps the valid one, so
  // a brightness of 250 passes ClampToDeclaredRange unchanged although the slider ends at 200.
  def.u.fixedSlider.validMax = 300 * kFixedOne;
  def.u.fixedSlider.sliderMin = 0;
  def.u.fixedSlider.sliderMax = 200 * kFixedOne;
  def.u.fixedSlider.defaultValue = 100 * kFixedOne;
  def.u.fixedSlider.precision = 1;
  def.u.fixedSlider.displayFlags = 0;
  def.flags = 0;
  if ((err = Add(in, def, kParamFixedSlider, spec.brightnessName)) != kHostErrNone) return err;

  // def is not cleared between the parameters of this group. Each one must therefore set every
  // value it uses, and its flags, or it would inherit those of the one before.
  def.u.fixedSlider.value = kFixedOne;  // scale
  def.u.fixedSlider.validMin = spec.scaleMinimum;
  def.u.fixedSlider.validMax = 5 * kFixedOne;
  def.u.fixedSlider.sliderMin = spec.scaleMinimum;
  def.u.fixedSlider.sliderMax = 5 * kFixedOne;
  def.u.fixedSlider.defaultValue = kFixedOne;
  def.u.fixedSlider.precision = 2;
  def.u.fixedSlider.displayFlags = 0;
  def.flags = 0;
  if ((err = Add(in, def, kParamFixedSlider, spec.scaleName)) != kHostErrNone) return err;

  def.u.point.xValue = 30 * kFixedOne;  // light position, percent of the layer
  def.u.point.yValue = 30 * kFixedOne;
  def.u.point.restrictBounds = 0;
  def.u.point.xDefault = 30 * kFixedOne;
  def.u.point.yDefault = 30 * kFixedOne;
  def.flags = 0;
  if ((err = Add(in, def, kParamPoint, spec.lightPositionName)) != kHostErrNone) return err;

  def.u.colour.value = spec.colourDefault;
  def.u.colour.defaultValue = spec.colourDefault;
  def.flags = 0;
  if ((err = Add(in, def, kParamColour, spec.colourName)) != kHostErrNone) return err;

  // With the angle the group has five parameters, without it four, which moves the index of
  // whatever is added next.
  if (!spec.addAngle) return kHostErrNone;
  def.u.angle.value = 0;
  def.u.angle.defaultValue = 0;
  def.flags = kParamFlagCollapsed;
  return Add(in, def, kParamAngle, spec.angleName);
}

HostErr AddLayerParams(HostInData* in, HostParam& def, const LayerParamSpec& spec) {
  HostErr err;
  Clear(def);
  def.u.layer.defaultLayer = 0;
  def.flags = kParamFlagLayer;
  if ((err = Add(in, def, kParamLayer, spec.positionLayerName)) != kHostErrNone) return err;

  // Clearing before each parameter in this group lets the code set just the fields that differ
  // from zero.
  Clear(def);
  def.u.layer.defaultLayer = 0;
  def.flags = kParamFlagLayer;
  if ((err = Add(in, def, kParamLayer, spec.obscurationLayerName)) != kHostErrNone) return err;

  Clear(def);  // the value stays 0: the host starts a popup at its default
  def.u.popup.numChoices = 4;
  def.u.popup.defaultValue = 2;
  def.u.popup.choices = spec.obscurationTypeList;
  if ((err = Add(in, def, kParamPopup, spec.obscurationTypeName)) != kHostErrNone) return err;

  Clear(def);  // source size, pixels
  // A plain integer, not 16.16 as in the sliders above, so 2 means two pixels.
  def.u.slider.value = 2;
  def.u.slider.validMin = 1;
  def.u.slider.validMax = 100;
  def.u.slider.sliderMin = 1;
  def.u.slider.sliderMax = 100;
  def.u.slider.defaultValue = 2;
  def.flags = kParamFlagCollapsed;
  return Add(in, def, kParamSlider, spec.sourceSizeName);
}
