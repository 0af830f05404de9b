// The parameters every single-element plug-in adds first: overall brightness,
// scale, light position, colour, the optional overall angle, the two layers,
// the obscuration type and the source size.
#include "elements/ElementFrontEnd.h"
#include "elements/ElementTexts.h"
#include "engine/ParamGroups.h"

HostErr AddCommonElementParams(HostInData* in, HostOutData*, HostParam*[], HostWorld*,
                               HostParam& def, HostPixel8 defaultColour, bool addAngle,
                               const char* choiceList) {
  const OverallParamSpec overall = {
      .brightnessName = kElementNameOverallBrightness,
      .scaleName = kElementNameOverallScale,
      .lightPositionName = kElementNameLightPosition,
      .colourName = kElementNameOverallColour,
      .angleName = kElementNameOverallAngle,
      .scaleMinimum = 0,
      .colourDefault = defaultColour,
      .addAngle = addAngle,
  };
  const HostErr err = AddOverallParams(in, def, overall);
  if (err != kHostErrNone) return err;
  return AddLayerParams(in, def, {.positionLayerName = kElementNamePositionLayer,
                                  .obscurationLayerName = kElementNameObscurationLayer,
                                  .obscurationTypeName = kElementNameObscurationType,
                                  .obscurationTypeList = choiceList,
                                  .sourceSizeName = kElementNameSourceSize});
}
