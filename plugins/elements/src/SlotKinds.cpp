// The element slots: which field each one shows, with which control and range.
#include "elements/ElementFrontEnd.h"

namespace {
// Maps an element slot and its variant to the control, range and element field that belong to it.
// WriteElementParam calls KindOf for each value it stores, so a change of control here also
// changes which member of the host value is read.
constexpr int32_t kOne = 0x10000;
constexpr int32_t kCollapsed = kParamFlagCollapsed;
// Just under 0.1 in 16.16: the sliders' lowest value.
constexpr int32_t kTenth = 6553;
}  // namespace

// KindOf indexes this table by slot minus kElementSlotFirst, so the rows must stay in role order
// without gaps; a swapped pair would send values to the wrong fields.
const SlotKind SlotKinds[kElementSlotCount] = {
    {kRoleElementAxisPosition, ElementField::kAxisPosition, kParamFixedSlider, -3 * kOne, 3 * kOne, 2, kCollapsed},
    {kRoleElementScale, ElementField::kScale, kParamFixedSlider, kTenth, 5 * kOne, 2, kCollapsed},
    {kRoleElementBrightness, ElementField::kBrightness, kParamFixedSlider, kTenth, 5 * kOne, 2, kCollapsed},
    {kRoleElementSoftness, ElementField::kSoftness, kParamFixedSlider, kTenth, 50 * kOne, 2, kCollapsed},
    {kRoleElementAngle, ElementField::kAngle, kParamAngle, 0, 0, 0, kCollapsed},
    {kRoleElementCount, ElementField::kCount, kParamSlider, 1, 100, 0, kCollapsed},
    {kRoleElementSides, ElementField::kSides, kParamSlider, 3, 16, 0, kCollapsed},
    {kRoleElementParamA, ElementField::kParamA, kParamSlider, 0, 2000, 0, kCollapsed},
    {kRoleElementParamB, ElementField::kParamB, kParamSlider, 0, 2000, 0, kCollapsed},
    {kRoleElementParamC, ElementField::kParamC, kParamSlider, 0, 2000, 0, kCollapsed},
    {kRoleElementAnamorphic, ElementField::kAnamorphic, kParamCheckbox, 0, 0, 0, 0},
    {kRoleElementOption, ElementField::kOption, kParamCheckbox, 0, 0, 0, 0},
    {kRoleElementColour1, ElementField::kColour1, kParamColour, 0, 0, 0, 0},
    {kRoleElementColour2, ElementField::kColour2, kParamColour, 0, 0, 0, 0},
};

// Same field as the standard angle row and the same division by 65536 on writing, but the value is
// read from the slider member instead of the angle member.
const SlotKind FixedAngleSlotKind = {kRoleElementAngle, ElementField::kAngle, kParamFixedSlider,
                                     -90 * kOne, 90 * kOne, 2, kCollapsed};

namespace {
const SlotKind CollapsedColour1 = {kRoleElementColour1, ElementField::kColour1, kParamColour,
                                   0, 0, 0, kCollapsed};
const SlotKind CollapsedColour2 = {kRoleElementColour2, ElementField::kColour2, kParamColour,
                                   0, 0, 0, kCollapsed};
}  // namespace

const SlotKind& KindOf(ParamRole slot, SlotVariant variant) {
  switch (variant) {
    case SlotVariant::kFixedAngle:
      return FixedAngleSlotKind;
    case SlotVariant::kCollapsedColour:
      // Any slot other than colour 2 gets the colour 1 kind, so this variant belongs on colour
      // entries only.
      return slot == kRoleElementColour2 ? CollapsedColour2 : CollapsedColour1;
    case SlotVariant::kStandard:
    case SlotVariant::kCentreOffset:
      break;
  }
  // The centre offset has no kind of its own; its extra write to count happens in
  // WriteElementParam.
  return SlotKinds[slot - kElementSlotFirst];
}
