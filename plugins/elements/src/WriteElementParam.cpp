// One parameter value into its field of the element, converted as its slot's
// kind says: fixed-point and angles / 65536, integers their low 16 bits,
// checkboxes 0 or 1, colours their four bytes.
#include "elements/ElementFrontEnd.h"

namespace {

float FromFixed(HostFixed value) { return float(value) / 65536.0f; }
int16_t Low16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

int32_t RawValue(const HostParam& value, int32_t control) {
  switch (control) {
    case kParamFixedSlider: return value.u.fixedSlider.value;
    case kParamAngle: return value.u.angle.value;
    case kParamSlider: return value.u.slider.value;
    case kParamCheckbox: return value.u.checkbox.value;
    default: return 0;
  }
}

ElementColour ToColour(HostPixel8 c) { return ElementColour{c.red, c.green, c.blue, c.alpha}; }

}  // namespace

void WriteElementParam(const ElementParam& param, const HostParam& value, FlareElement& e) {
  const SlotKind& kind = KindOf(param.slot, param.variant);
  const int32_t raw = RawValue(value, kind.control);
  switch (kind.field) {
    case ElementField::kAxisPosition: e.axisPosition = FromFixed(raw); break;
    case ElementField::kScale: e.scale = FromFixed(raw); break;
    case ElementField::kBrightness: e.brightness = FromFixed(raw); break;
    case ElementField::kSoftness: e.softness = FromFixed(raw); break;
    case ElementField::kAngle: e.angle = FromFixed(raw); break;
    case ElementField::kCount: e.count = Low16(raw); break;
    case ElementField::kSides: e.sides = Low16(raw); break;
    case ElementField::kParamA: e.paramA = Low16(raw); break;
    case ElementField::kParamB: e.paramB = Low16(raw); break;
    case ElementField::kParamC: e.paramC = Low16(raw); break;
    case ElementField::kAnamorphic: e.anamorphic = raw != 0 ? 1 : 0; break;
    case ElementField::kOption: e.option = raw != 0 ? 1 : 0; break;
    case ElementField::kColour1: e.colour1 = ToColour(value.u.colour.value); break;
    case ElementField::kColour2: e.colour2 = ToColour(value.u.colour.value); break;
  }
  // The Ellipse draws its centre offset from count: the slider's 3..16 gives
  // 1..14, so its default 5 keeps the type's count 3.
  if (param.variant == SlotVariant::kCentreOffset)
    e.count = static_cast<int16_t>(Low16(raw) - 2);
}
