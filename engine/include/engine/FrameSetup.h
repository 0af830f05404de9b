// Frame set-up: the choice of the drawing path, the source copied into the
// output, the flare block bound in native order (PrepareRender), and the frame
// context every renderer reads (SetupFrameContext), with the light position,
// the obscuration sample, the colour gains and the 16-bit range rule.
#pragma once

#include <cstdint>

#include "engine/FlareEngine.h"
#include "records/BridgeTypes.h"
#include "host/api/HostApi.h"

// Cleared when GL cannot be started in 16-bit mode for a 16-bit frame; while
// false, 16-bit frames are drawn on the CPU. Never set again in the process.
extern bool GpuDeepAvailable;

// The frame the renderers draw: the layer size through the downsample factor
// (the output's size for the "KeyG" host), clamped to the output image.
struct FrameSize {
  int16_t width;
  int16_t height;
};
FrameSize ComputeFrameSize(const HostInData* in, const HostWorld* output);

// The use-GPU checkbox is on, GL is available, a 16-bit output can be drawn
// on the GPU and the output fits the texture limits.
bool RenderWantsGpu(HostParam* params[], const HostWorld* output);

// The host copies the input layer (parameter 0) into the output image over the
// output's extent hint (clamped to both images). Returns the host's result.
HostErr CopySourceToOutput(HostInData* in, HostParam* params[], HostWorld* output);

// Chooses the path, binds the sequence data's flare block in native order
// (converting an older layout first) and copies the source into the output;
// a 16-bit output left on the CPU path is expanded to 0..65535. Returns 0, 512
// with "Flare invoked without globals" when there is no block, 4 when a
// conversion fails, or the copy's error.
HostErr PrepareRender(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);

// Fills and binds the frame context and allocates its profile block; locks the
// global data until FinishRender. Returns 0; 4 when the profile block cannot
// be allocated; 512 with "Flare invoked without globals" when the global data
// is missing or cannot be locked. On an error nothing stays allocated or
// locked and the flare block is still native: the caller stores it. noLight
// skips the light, obscuration and colour steps.
HostErr SetupFrameContext(FrameContext& context, HostInData* in, HostOutData* out,
                          HostParam* params[], HostWorld* output, bool addAngle, bool noLight);

// The light in frame pixels: the alpha-weighted centre of the location layer,
// or the light-position point; `next` at the next frame time. *x and *y always
// receive a position (the point's when the layer cannot be checked out).
// Returns the host's check-out or check-in error, or 0.
HostErr GetLightPosition(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output,
                         float* x, float* y, bool next);

// The mean of the obscuration layer over a box of the source size around
// (x, y), at the layer's depth, and the obscuration type; full samples and
// type 0 without a layer or on a host error.
void SampleObscuration(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output,
                       float x, float y, HostPixel8* sample8, HostPixel16* sample16, int* type);

// The 16-bit range rule over width x height pixels of a 16-bit ARGB image:
// red, green and blue go from the host's 0..32768 to 0..65535 and back; alpha
// is left alone.
void ScaleDeepRangeUp(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height);
void ScaleDeepRangeDown(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height);

// The host parameter index of a role, or -1 when the plug-in has none.
int32_t RoleIndex(int role);
