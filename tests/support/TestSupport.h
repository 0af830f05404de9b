// The shared fixtures of the drawing tests, in one include.
#pragma once

#include "AllocHooks.h"
#include "DrawingPaths.h"
#include "GuardedFrame.h"
#include "RecordingGl.h"
#include "TestScreenTable.h"
