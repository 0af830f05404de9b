// A minimal front end for the pipeline tests: the parameters the frame set-up
// reads, and a render handler that follows the calling order of the real
// front ends, with hooks to set the elements and to look at the context.
#pragma once

#include <functional>

#include "records/FlareModel.h"
#include "records/BridgeTypes.h"
#include "host/api/HostApi.h"

// Parameter indices of the test plug-in.
namespace pidx {
constexpr int kInput = 0, kBrightness = 1, kScale = 2, kPoint = 3, kColour = 4, kAngle = 5,
              kLocation = 6, kObscuration = 7, kObscurationType = 8, kSourceSize = 9,
              kUnmultiply = 10, kUseGpu = 11, kCount = 12;
}

struct PipelineFrontEnd {
  // Called after PrepareRender with the bound element list (native order).
  std::function<void(ElementList&)> setElements;
  // Replaces the whole render handler when set.
  std::function<HostErr(HostInData*, HostOutData*, HostParam**, HostWorld*)> renderOverride;
  bool addAngle = true;
  FrameContext context{};  // the context as SetupFrameContext left it
  HostErr prepareResult = 0, setupResult = 0, renderResult = 0;
  bool finished = false;
};

PipelineFrontEnd& Pipeline();
// Clears the hooks and results for the next test.
void ResetPipeline();
