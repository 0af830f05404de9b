// Params setup of a single-element plug-in: the common group, the own
// parameters with the defaults of the plug-in's element type, the two
// checkboxes, then the parameter count.
#include <cstring>

#include "elements/ElementFrontEnd.h"
#include "elements/ElementTexts.h"
#include "engine/EntryPoint.h"
#include "engine/FlareDefaults.h"

namespace {

// A field's f32 value as 16.16, truncated toward zero.
HostFixed ToFixed(float value) { return static_cast<HostFixed>(value * 65536.0f); }

// Integer and colour fields fall through to 0, so a slot kind that pairs a fixed-point control
// with such a field would silently start at 0. Example: a scale of 0.5 becomes 32768.
HostFixed FixedField(const FlareElement& e, ElementField field) {
  switch (field) {
    case ElementField::kAxisPosition: return ToFixed(e.axisPosition);
    case ElementField::kScale: return ToFixed(e.scale);
    case ElementField::kBrightness: return ToFixed(e.brightness);
    case ElementField::kSoftness: return ToFixed(e.softness);
    case ElementField::kAngle: return ToFixed(e.angle);
    default: return 0;
  }
}

// The counterpart of FixedField for whole-number sliders and checkboxes; float and colour fields
// give 0 here.
int32_t IntegerField(const FlareElement& e, ElementField field) {
  switch (field) {
    case ElementField::kCount: return e.count;
    case ElementField::kSides: return e.sides;
    case ElementField::kParamA: return e.paramA;
    case ElementField::kParamB: return e.paramB;
    case ElementField::kParamC: return e.paramC;
    case ElementField::kAnamorphic: return e.anamorphic;
    case ElementField::kOption: return e.option;
    default: return 0;
  }
}

// Every field other than kColour2 reads colour1, so callers pass colour fields only. Alpha comes
// first in the host pixel.
HostPixel8 ColourField(const FlareElement& e, ElementField field) {
  const ElementColour& c = field == ElementField::kColour2 ? e.colour2 : e.colour1;
  return HostPixel8{c.alpha, c.red, c.green, c.blue};
}

// Sets the fields of the parameter's kind, its flags included; the rest of the
// reused record keeps its bytes.
void FillOwnParam(HostParam& def, const ElementParam& param, const SlotKind& kind,
                  const FlareElement& defaults) {
  // Assigned rather than OR-ed, so a flag such as the collapsed 0x20 of one colour does not carry
  // over to the next parameter.
  def.flags = kind.flags;
  switch (kind.control) {
    case kParamFixedSlider: {
      auto& s = def.u.fixedSlider;
      s.value = s.defaultValue = FixedField(defaults, kind.field);
      s.valueText[0] = 0;
      s.valueDesc[0] = 0;
      // The limits are already in 16.16 and are copied unscaled: 90 degrees is stored as 5898240.
      // Only the default passes through ToFixed.
      s.validMin = s.sliderMin = kind.minimum;
      s.validMax = s.sliderMax = kind.maximum;
      s.precision = kind.precision;
      s.displayFlags = 0;
      break;
    }
    case kParamSlider: {
      auto& s = def.u.slider;
      s.value = s.defaultValue = IntegerField(defaults, kind.field);
      // Both texts share the union with the other controls, so they are emptied explicitly instead
      // of showing leftover bytes.
      s.valueText[0] = 0;
      s.valueDesc[0] = 0;
      s.validMin = s.sliderMin = kind.minimum;
      s.validMax = s.sliderMax = kind.maximum;
      break;
    }
    case kParamAngle:
      def.u.angle.value = def.u.angle.defaultValue = FixedField(defaults, kind.field);
      break;
    case kParamCheckbox:
      def.u.checkbox.value = IntegerField(defaults, kind.field);
      def.u.checkbox.defaultValue = static_cast<uint8_t>(IntegerField(defaults, kind.field));
      // The label keeps the pointer, whereas def.name receives a copy, so the text must outlive
      // this call.
      def.u.checkbox.label = param.name;
      break;
    case kParamColour:
      def.u.colour.value = def.u.colour.defaultValue = ColourField(defaults, kind.field);
      break;
    default:
      break;
  }
}

// The two checkboxes of a plug-in that adds them itself: both off, each from
// a cleared record, the GPU checkbox never greyed out.
HostErr AddOwnCheckboxes(HostInData* in) {
  struct Box {
    int32_t id;
    const char* name;
    const char* label;
  };
  constexpr Box kBoxes[] = {
      {kParamIdUnmultiply, kElementNameSourceFootage, kElementLabelShowSourceFootage},
      {kParamIdUseGpu, kElementNameGpu, kElementLabelUseGpu},
  };
  // Unmultiply goes before GPU, the order in which ElementGlobalSetup assigns their roles;
  // swapping the rows would make each role read the other checkbox.
  for (const Box& box : kBoxes) {
    HostParam def;
    std::memset(&def, 0, sizeof def);
    def.id = box.id;
    def.type = kParamCheckbox;
    in->utils->strcpy(def.name, box.name);
    def.u.checkbox.label = box.label;
    if (const HostErr err = in->inter.addParam(in->effectRef, -1, &def); err != kHostErrNone)
      return err;
  }
  return kHostErrNone;
}

}  // namespace

// The add order must mirror the role assignment in ElementGlobalSetup, which runs first. With the
// overall angle, the common group takes indexes 1 to 9 and the own parameters start at 10; without
// it they start at 9. Three own parameters after an angle thus sit at 10 to 12, the checkboxes at
// 13 and 14, and the count is 15.
HostErr ElementParamsSetup(HostInData* in, HostOutData* out, HostParam* params[],
                           HostWorld* output) {
  const ElementPlugIn& plugIn = kElementPlugIn;
  HostParam def;
  HostErr err = AddCommonElementParams(in, out, params, output, def,
                                       HostPixel8{50, 255, 255, 255}, plugIn.addAngle,
                                       kElementObscurationTypeList);
  if (err != kHostErrNone) return err;

  FlareElement defaults{};
  // Control defaults come from the engine's own initialiser for this type, so they follow any
  // change made there.
  InitElement(plugIn.type, defaults);
  for (int16_t i = 0; i < plugIn.paramCount; ++i) {
    const ElementParam& param = plugIn.params[i];
    const SlotKind& kind = KindOf(param.slot, param.variant);
    def.type = kind.control;
    in->utils->strcpy(def.name, param.name);
    FillOwnParam(def, param, kind, defaults);
    if ((err = in->inter.addParam(in->effectRef, -1, &def)) != kHostErrNone) return err;
  }

  // Either branch has to add exactly two parameters, since global setup reserves two indexes
  // whichever is taken.
  err = plugIn.ownCheckboxes ? AddOwnCheckboxes(in)
                             : AddCommonParams(in, out, params, output, false);
  if (err != kHostErrNone) return err;
  out->numParams = ParamRoleTable[kRoleParamCount];
  return kHostErrNone;
}
