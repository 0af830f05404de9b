// The two halves of DrawEllipse. Without a fade the ellipse has even
// brightness.
#pragma once

#include "engine/ProfileUpload.h"
#include "engine/RoundDrawing.h"
#include "records/BridgeTypes.h"

// A textured fan over the profile's atlas row, its grey falling across the
// ellipse when faded. False when a GL step failed.
bool DrawEllipseGl(FrameContext& context, const EllipseShape& ellipse, const ElementRow& row,
                   const EllipseFade* fade);
// Every pixel of the clipped box is turned back by the ellipse's angle, its
// second axis stretched by 1/flatten, and takes the profile sample at that
// distance. False when work memory was not available.
bool DrawEllipseCpu(const FrameContext& context, const EllipseShape& ellipse,
                    const EllipseFade* fade);
