// Seams into the bridge for the tests without a GPU: a GL context that is
// "there" on demand, fixed atlas names, and a record of the element counts
// the renderers had while their cache keys were built.
#pragma once

#include <vector>

#include "FakeGlContext.h"

std::vector<int>& KeyCounts();  // element.count at every brgBuildETexID
