// The two checkboxes every plug-in shows last: unmultiply and use GPU.
#include <cstring>

#include "engine/EntryPoint.h"

namespace {
// GB2312 texts.
constexpr char kNameSourceImage[] = "\xD4\xAD\xCF\xF1";              // custom-flare editions
constexpr char kNameSourceFootage[] = "\xD4\xAD\xCB\xD8\xB2\xC4";    // single-element plug-ins
constexpr char kLabelShowSource[] = "\xCF\xD4\xCA\xBE\xD4\xAD\xCB\xD8\xB2\xC4";
constexpr char kNameGpu[] = "GPU";
constexpr char kLabelUseGpu[] = "\xCA\xB9\xD3\xC3GPU";
}  // namespace

// Both checkboxes are appended through the host callback, unmultiply first. A failure there is
// returned before the GPU checkbox is tried.
HostErr AddCommonParams(HostInData* in, HostOutData*, HostParam*[], HostWorld*,
                        bool unmultiplyDefault) {
  HostParam def;
  std::memset(&def, 0, sizeof def);
  def.id = kParamIdUnmultiply;
  def.type = kParamCheckbox;
  // The edition is read at setup time, so singleElementMode must be set before this runs.
  in->utils->strcpy(def.name, Engine().singleElementMode ? kNameSourceFootage : kNameSourceImage);
  def.u.checkbox.value = unmultiplyDefault ? 1 : 0;
  def.u.checkbox.defaultValue = unmultiplyDefault ? 1 : 0;
  def.u.checkbox.label = kLabelShowSource;
  const HostErr err = in->inter.addParam(in->effectRef, -1, &def);
  if (err != kHostErrNone) return err;

  // Clearing again keeps the first checkbox's value, default and label out of the second. Value
  // and default then stay 0, so the GPU checkbox starts off.
  std::memset(&def, 0, sizeof def);
  def.id = kParamIdUseGpu;
  def.type = kParamCheckbox;
  in->utils->strcpy(def.name, kNameGpu);
  def.u.checkbox.label = kLabelUseGpu;
  // Without a GPU the checkbox is disabled but still added, so the number of parameters is the
  // same on every machine.
  if (!GpuAvailable) def.uiFlags = kParamUiFlagDisabled;
  return in->inter.addParam(in->effectRef, -1, &def);
}
