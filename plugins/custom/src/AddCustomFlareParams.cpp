// The parameter set of the custom-flare editions: ten parameters added with
// one reused record, then the two common checkboxes.
#include <cstring>

#include "custom/CustomFlareTexts.h"
#include "custom/CustomHandlers.h"
#include "engine/EntryPoint.h"
#include "engine/ParamGroups.h"
#include "engine/ParamRoles.h"

// Each add passes index -1 (append), so call order fixes the host indexes. It must match kRoles in
// CustomGlobalSetup, which has to run first because the final count is read from its table.
HostErr AddCustomFlareParams(HostInData* in, HostOutData* out, HostParam* params[],
                             HostWorld* output, const EditionTable& edition) {
  HostParam def;
  const OverallParamSpec overall = {  // 1 to 5
      .brightnessName = kCustomNameBrightness,
      .scaleName = kCustomNameScale,
      .lightPositionName = kCustomNameLightPosition,
      .colourName = kCustomNameColour,
      .angleName = kCustomNameAngle,
      .scaleMinimum = edition.scaleMinimum,
      .colourDefault = HostPixel8{50, 255, 255, 255},
      .addAngle = true,
  };
  HostErr err = AddOverallParams(in, def, overall);
  if (err != kHostErrNone) return err;

  // The record still holds the previous parameter's bytes, so without clearing, its flags and
  // union contents would reach the host with the popup.
  std::memset(&def, 0, sizeof def);  // 6: flare type; the value stays 0, the host starts at the default
  def.type = kParamPopup;
  in->utils->strcpy(def.name, edition.flareTypeName);
  def.u.popup.numChoices = edition.flareTypeCount;
  def.u.popup.defaultValue = edition.flareTypeDefault;
  // The list needs as many entries as numChoices. Choices count from 1, like the preset numbers,
  // so CustomRender passes the value on without an offset.
  def.u.popup.choices = edition.flareTypeList;
  if ((err = in->inter.addParam(in->effectRef, -1, &def)) != kHostErrNone) return err;

  const LayerParamSpec layers = {  // 7 to 10
      .positionLayerName = kCustomNamePositionLayer,
      .obscurationLayerName = kCustomNameObscurationLayer,
      .obscurationTypeName = kCustomNameObscurationType,
      .obscurationTypeList = kCustomObscurationTypeList,
      .sourceSizeName = kCustomNameSourceSize,
  };
  if ((err = AddLayerParams(in, def, layers)) != kHostErrNone) return err;

  if ((err = AddCommonParams(in, out, params, output, true)) != kHostErrNone) return err;
  // 13 = ten parameters + two checkboxes + the input layer at index 0, which is not added here.
  out->numParams = ParamRoleTable[kRoleParamCount];
  return kHostErrNone;
}
