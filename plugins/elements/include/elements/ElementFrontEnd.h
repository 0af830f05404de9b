// The front end the single-element plug-ins share. A plug-in is one row of the
// ElementPlugInTable (its element type, display name, overall-angle switch and
// own parameters) and these handlers: global setup, params setup, render and
// the About message. Each parameter of a plug-in fills one element slot, and
// the slot-kinds table says for every slot which field of the element it
// shows, with which control, range and conversion.
#pragma once

#include <cstdint>

#include "records/FlareModel.h"
#include "engine/ParamRoles.h"
#include "host/api/HostApi.h"

// ---- slot kinds ------------------------------------------------------------------

// The element field behind a slot.
enum class ElementField : uint8_t {
  kAxisPosition,
  kScale,
  kBrightness,
  kSoftness,
  kAngle,
  kCount,
  kSides,
  kParamA,
  kParamB,
  kParamC,
  kAnamorphic,
  kOption,
  kColour1,
  kColour2,
};

// One element slot (ParamRole 11..24): the field, the control (a host
// parameter type), the valid range (also the slider range, raw host units;
// used by sliders only), the decimal places of a fixed-point slider and the
// parameter flags.
struct SlotKind {
  ParamRole slot;
  ElementField field;
  int32_t control;
  int32_t minimum, maximum;
  int16_t precision;
  int32_t flags;
};

// Slots 11..24 in ascending order.
constexpr int kElementSlotFirst = kRoleElementAxisPosition;
constexpr int kElementSlotLast = kRoleElementColour2;
constexpr int kElementSlotCount = kElementSlotLast - kElementSlotFirst + 1;
extern const SlotKind SlotKinds[kElementSlotCount];

// How one plug-in's parameter departs from its slot's kind.
enum class SlotVariant : uint8_t {
  kStandard,
  kFixedAngle,       // slot 15 as a fixed-point slider -90..90, two decimals
  kCollapsedColour,  // a colour that starts collapsed (flags 0x20)
  kCentreOffset,     // the sides slider that also sets count := value - 2
};
extern const SlotKind FixedAngleSlotKind;

// The kind a parameter of the given slot and variant is added and read with.
const SlotKind& KindOf(ParamRole slot, SlotVariant variant);

// ---- the plug-ins ----------------------------------------------------------------

// One own parameter: its slot, its GB2312 name (also a checkbox's label) and
// its variant.
struct ElementParam {
  ParamRole slot;
  const char* name;
  SlotVariant variant = SlotVariant::kStandard;
};

// One row of the ElementPlugInTable. `params` lists the own parameters in
// ascending slot order.
struct ElementPlugIn {
  const char* module;       // the module's file name without ".so"
  int16_t type;             // ElementType
  const char* displayName;  // at most 31 characters
  bool addAngle;            // has the overall angle (ParamRole 5)
  const ElementParam* params;
  int16_t paramCount;
  bool ownCheckboxes;  // adds the unmultiply and GPU checkboxes itself, GPU never greyed
};

// The rows in the order of the modules' ids.
enum class ElementModuleId : uint8_t {
  HCSCaust, HCCrcSpd, HCGlow, HCAper, HCSpike, HCSpkBl, HCSpark, HCEllipse, HCPlySpd,
  HCStripe, HCCrHoop, HCECaust, HCSFilt, HCRanFan, HCCrFan, HCPhoton, HCSPoly,
};
constexpr int kElementPlugInCount = 17;
extern const ElementPlugIn ElementPlugInTable[kElementPlugInCount];

// The row of the module being built: each module defines it (module/ElementModule.cpp).
extern const ElementPlugIn& kElementPlugIn;

// ---- handlers (PluginHooks) ---------------------------------------------------------

// Fills the ParamRoleTable in slot order, switches the engine to one element
// of the plug-in's type, copies the display name, then runs GlobalSetupCommon.
HostErr ElementGlobalSetup(HostInData* in, HostOutData* out, HostParam* params[],
                           HostWorld* output);

// The common group, the own parameters with the element type's defaults, the
// two checkboxes, then the parameter count. The first refusal of the host is
// returned at once and the count is not set.
HostErr ElementParamsSetup(HostInData* in, HostOutData* out, HostParam* params[],
                           HostWorld* output);

// Copies the parameter values into the block's last element and renders it.
// Returns 0, the frame set-up's or the drawing's code, or 512 when the block's
// element count is outside 1..100 or the unmultiply cannot run.
HostErr ElementRender(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);

// ---- the common group and the render path -------------------------------------------

// Adds brightness, scale, light position, colour (`defaultColour`), the overall
// angle when `addAngle`, the two layers, the obscuration popup over
// `choiceList` and the source size, through `def`. Returns the first host error.
HostErr AddCommonElementParams(HostInData* in, HostOutData* out, HostParam* params[],
                               HostWorld* output, HostParam& def, HostPixel8 defaultColour,
                               bool addAngle, const char* choiceList);

// PrepareRender: path, sequence data in native order, source copied.
HostErr PrepareElementFlare(HostInData* in, HostOutData* out, HostParam* params[],
                            HostWorld* output);

// Frame set-up, the drawing, FinishRender, then the unmultiply when
// `unmultiply` and the drawing succeeded.
HostErr RenderElementFlare(HostInData* in, HostOutData* out, HostParam* params[],
                           HostWorld* output, bool addAngle, bool unmultiply);

// Writes the parameter's current value into its field of `element`.
void WriteElementParam(const ElementParam& param, const HostParam& value, FlareElement& element);
