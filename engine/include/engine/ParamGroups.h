// The two groups of parameters every front end adds in the same way: the
// overall settings of the flare (brightness, scale, light position, colour and
// the optional overall angle) and the light-source layers (position layer,
// obscuration layer and type, source size). The front ends differ only in the
// names, the scale's minimum and the colour's default, and in what they add
// between and after the groups.
#pragma once

#include "host/api/HostApi.h"

struct OverallParamSpec {
  const char* brightnessName;  // GB2312, like every name here
  const char* scaleName;
  const char* lightPositionName;
  const char* colourName;
  const char* angleName;
  HostFixed scaleMinimum;     // valid and slider minimum of the scale
  HostPixel8 colourDefault;   // value and default of the colour
  bool addAngle;              // whether the overall angle is added
};

// Adds the overall group through `def`, cleared once at the start: each later
// parameter is written over the one before, setting only its own type's fields.
// Returns the host's first refusal at once, else 0.
HostErr AddOverallParams(HostInData* in, HostParam& def, const OverallParamSpec& spec);

struct LayerParamSpec {
  const char* positionLayerName;
  const char* obscurationLayerName;
  const char* obscurationTypeName;
  const char* obscurationTypeList;  // four "|"-separated choices
  const char* sourceSizeName;
};

// Adds the layer group, each parameter from a cleared `def`. Returns the host's
// first refusal at once, else 0.
HostErr AddLayerParams(HostInData* in, HostParam& def, const LayerParamSpec& spec);
