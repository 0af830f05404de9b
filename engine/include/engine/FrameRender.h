// Frame rendering: the flare drawn once (with retries) or as a motion-blurred
// average of sub-frames composited tile by tile, the end of a render and the
// optional unmultiply of the finished output.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/FlareEngine.h"
#include "records/BridgeTypes.h"
#include "host/api/HostApi.h"

// Draws the bound flare into the output (after PrepareRender and
// SetupFrameContext). Returns 0, 517 when the user cancelled, 4 when the blur
// tiles cannot be had, 512 when drawing failed, or a host error.
HostErr RenderFlare(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output,
                    FrameContext& context, bool addAngle);

// What a retry needs to put the output back to its state after PrepareRender.
struct SourceRestore {
  HostInData* in;
  HostParam** params;
  HostWorld* output;
};
// Brings the output back to its state after PrepareRender, so a new attempt
// never draws over what a failed pass left (elements already drawn, or
// half-float bits of a failed GPU upload): a fresh copy of the source,
// expanded to 0..65535 over the frame when a 16-bit frame is on the CPU path.
// Returns the copy's error, or 0.
HostErr RestoreSource(const SourceRestore& restore, const FrameContext& context);

// One pass over the element list, retried with a restarted GL and at last on
// the CPU; before each retry the output is restored from the source. Returns
// the progress result (0, 517, a host error), the copy's error, or 512 when
// the last CPU pass fails too.
int32_t RenderSingleFrame(ElementList* list, FrameContext& context, HostInData* in,
                          const SourceRestore& restore);

// Undoes the frame's temporary state: the 16-bit range back to the host's,
// the profile block freed, the global data unlocked, the flare block stored.
HostErr FinishRender(HostInData* in, HostOutData* out, HostWorld* output, FrameContext& context);

// Divides the colour of every frame pixel by its largest channel and moves
// that channel into alpha. False without the 8-bit table.
bool UnmultiplyOutput(FrameContext& context, const uint8_t* table, bool deep);

// ScaleDeepRangeDown over the frame's pixels followed by the 16-bit
// UnmultiplyOutput: one pass over the frame when its rows are a multiple of
// 8 bytes apart, as the two steps step over the same rows then.
void ScaleDeepRangeDownAndUnmultiply(FrameContext& context);

// The unmultiply of a finished render, as the front ends run it when their
// checkbox is on: the global data locked for its 8-bit table, the output
// unmultiplied, the data unlocked. 0, or 512 when the lock yields no table.
// With rangeDownFirst a 16-bit output still in 0..65535 is brought back to
// the host's range in the same pass (ScaleDeepRangeDownAndUnmultiply).
HostErr UnmultiplyFinishedOutput(HostInData* in, FrameContext& context, const HostWorld* output,
                                 bool rangeDownFirst = false);

// FinishRender, then, when the render succeeded and `unmultiply` is set,
// UnmultiplyFinishedOutput; a 16-bit frame on the CPU path gets both its
// range rule and the unmultiply in one pass over the frame. Returns the
// render's result, or the unmultiply's after a successful render.
HostErr FinishRenderAndUnmultiply(HostInData* in, HostOutData* out, HostWorld* output,
                                  FrameContext& context, HostErr rendered, bool unmultiply);

// Unlocks a locked host handle when the render handler unwinds through it by
// an exception; on the ordinary way out the handler unlocks it itself.
class UnlockHandleGuard {
 public:
  UnlockHandleGuard(HostInData* in, HostHandle handle);
  ~UnlockHandleGuard();
  UnlockHandleGuard(const UnlockHandleGuard&) = delete;
  UnlockHandleGuard& operator=(const UnlockHandleGuard&) = delete;

 private:
  HostInData* in_;
  HostHandle handle_;
  int exceptions_;
};

void CopyBytes(const void* source, void* destination, size_t count);
void ZeroBytes(void* destination, size_t count);

// ---- motion blur ----

// One block: the accumulator in its first two thirds (u16 sums for 8-bit
// frames, u32 sums for 16-bit frames), the tile pixels in the last third.
struct BlurTiles {
  uint8_t* tilePixels = nullptr;
  uint8_t* accumulator = nullptr;  // the start of the block
  int16_t tileHeight = 0;
  int16_t tileWidth = 0;
  int16_t bytesPerPixel = 0;
  int32_t tileRowBytes = 0;
};

// Tiles of at most 256 x 256 when the whole frame would need 0x100000 bytes or
// more, else the whole frame; the block comes zero-filled. False without memory.
bool AllocBlurTiles(BlurTiles& tiles, int16_t height, int16_t width, int16_t bytesPerPixel);
void FreeBlurTiles(BlurTiles& tiles);
void ClearTile(BlurTiles& tiles);
void ClearAccumulator(BlurTiles& tiles);

// destination := start with the animated fields at start + t (end - start); on
// the GPU path the destination keeps its own texel row.
void LerpFrameContext(const FrameContext& start, const FrameContext& end,
                      FrameContext& destination, float t);
// The first of several sub-frames: the accumulator := the sub-frame's clip
// rectangle of the tile (tile channels: 3 for 3 or 6 bytes a pixel, else 4),
// and that rectangle of the tile cleared for the next sub-frame.
void StartAccumulator(BlurTiles& tiles, const FrameContext& sub);
// Adds the sub-frame's clip rectangle of the tile into the accumulator and
// clears that rectangle of the tile for the next sub-frame.
void AccumulateTile(BlurTiles& tiles, const FrameContext& sub);
// The tile's clip rectangle := (accumulator + tile) div n: the last sub-frame
// is added on the way.
void AverageTile(BlurTiles& tiles, int32_t n, const FrameContext& sub);
// Screens the sub-frame's tile (its pixels) over the output at the clip
// rectangle; alpha unchanged. 3 or 6 bytes a tile pixel are the CPU path's red,
// green, blue; 4 or 8 the GPU path's ARGB, screened in the host's range at 16 bits.
void CompositeTile(uint8_t* outputPixels, int32_t outputRowBytes, const FrameContext& sub);
// The screen function in the host's 16-bit range 0..32768.
inline uint16_t Screen16Host(uint16_t a, uint16_t b) {
  const uint32_t p = (32768u - a) * (32768u - b);
  return static_cast<uint16_t>(32768u - (p >> 15));
}

// The light's travel in pixels while the shutter is open: the distance from
// (x0, y0) to (x1, y1), in single precision, times the shutter angle (16.16).
float LightTravel(float x0, float y0, float x1, float y1, int32_t shutterAngle);
// Sub-frames for a light travel of `travel` pixels while the shutter is open.
int32_t SubFrameCount(float travel, bool highQuality);
