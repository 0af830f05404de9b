// The front end linked into the in-process spine tests: its four handlers log
// their calls and answer with scripted results; the global-setup handler fills
// a small role table and ends with GlobalSetupCommon as every front end does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/api/HostApi.h"

struct TestFrontEnd {
  std::vector<std::string> calls;  // "about", "globalSetup", "paramsSetup", "render"
  HostErr globalSetupResult = 0;   // non-zero: returned instead of GlobalSetupCommon's
  HostErr renderResult = 0;
  HostErr aboutResult = 0;
  int32_t presetOutFlags = 0;     // or-ed into the out flags before GlobalSetupCommon
  // Work of the render handler inside the command (for example the frame set-up's
  // sequence-data step); its result is returned when set.
  std::function<HostErr(HostInData*, HostOutData*)> renderAction;
};

TestFrontEnd& FrontEnd();
