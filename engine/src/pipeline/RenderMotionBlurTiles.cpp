#include <algorithm>
#include <optional>

#include "MotionBlur.h"
#include "engine/ElementMemo.h"
#include "engine/ProfileMemo.h"

namespace {

int16_t TileBytesPerPixel(bool deep) {
  if (FlareEngine::IsGpuDrawing()) return deep ? 8 : 4;
  return deep ? 6 : 3;
}

int32_t Saturated(int64_t v) { return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX)); }

// The most bytes of profile builds kept for the later tiles of one blur.
constexpr size_t kProfileMemoBudget = size_t{256} << 20;
// The most bytes of rays and polygons kept for the later tiles of one blur.
constexpr size_t kElementMemoBudget = size_t{128} << 20;

// Frees the tiles and points the frame context back at the output image, and
// binds it again, however the blur ends.
struct TileScope {
  BlurTiles tiles;
  FrameContext& context;
  HostWorld* output;
  ~TileScope() {
    FreeBlurTiles(tiles);
    const bool deep = (output->flags & kWorldFlagDeep) != 0;
    context.pixels = output->data;
    context.rowBytes = output->rowBytes;
    context.clipTop = 0;
    context.clipBottom = context.height;
    context.clipLeft = 0;
    context.clipRight = context.width;
    context.bytesPerPixel = deep ? 8 : 4;
    Engine().BindFrameContext(&context);
    Engine().BindProgress(nullptr);
    Engine().profileMemo = nullptr;
    Engine().elementMemo = nullptr;
  }
};

}  // namespace

MotionBlurOutcome RenderMotionBlurTiles(const MotionBlurPass& pass) {
  FlareEngine& engine = Engine();
  FrameContext& context = *pass.context;
  const bool deep = (pass.output->flags & kWorldFlagDeep) != 0;
  TileScope scope{BlurTiles{}, context, pass.output};
  BlurTiles& tiles = scope.tiles;
  if (!AllocBlurTiles(tiles, context.height, context.width, TileBytesPerPixel(deep)))
    return {kHostErrOutOfMemory, false};

  const int64_t columns = (context.width + tiles.tileWidth - 1) / tiles.tileWidth;
  const int64_t rows = (context.height + tiles.tileHeight - 1) / tiles.tileHeight;
  context.pixels = tiles.tilePixels;
  context.rowBytes = tiles.tileRowBytes;
  context.bytesPerPixel = tiles.bytesPerPixel;

  const int64_t c = static_cast<int16_t>(pass.list->count & 0xFFFF);
  const int64_t n = pass.subFrames;
  // On the CPU path each sub-frame's profiles are built in the first tile only
  // and replayed in the others (GL keeps its own cache of profile rows).
  std::optional<ProfileMemo> memo;
  if (!FlareEngine::IsGpuDrawing() && rows * columns > 1 && context.profileR != nullptr) {
    const size_t blockBytes = 8 * static_cast<size_t>(context.profileG - context.profileR);
    memo.emplace(context.profileR, blockBytes, n > 0 ? int32_t(n) : 0, kProfileMemoBudget);
    engine.profileMemo = &*memo;
  }

  // Likewise the rays and polygons of the elements that draw nothing else.
  std::optional<ElementMemo> elements;
  if (!FlareEngine::IsGpuDrawing() && rows * columns > 1) {
    elements.emplace(n > 0 ? int32_t(n) : 0, int32_t(c), kElementMemoBudget);
    engine.elementMemo = &*elements;
  }

  FrameContext sub{};
  ProgressRecord record;
  record.in = pass.in;
  for (int64_t i = 0; i < rows; ++i) {
    for (int64_t j = 0; j < columns; ++j) {
      if (memo) memo->StartTile(i == 0 && j == 0);
      if (elements) elements->StartTile(i == 0 && j == 0);
      context.clipTop = static_cast<int16_t>(i * tiles.tileHeight);
      context.clipBottom = static_cast<int16_t>(std::min<int64_t>((i + 1) * tiles.tileHeight, context.height));
      context.clipLeft = static_cast<int16_t>(j * tiles.tileWidth);
      context.clipRight = static_cast<int16_t>(std::min<int64_t>((j + 1) * tiles.tileWidth, context.width));
      // The tile is clear here: zero-filled when allocated, cleared after each
      // composite, and each sub-frame's sums clear what it drew.
      if (n == 1) ClearAccumulator(tiles);
      for (int64_t k = 0; k < n; ++k) {
        if (memo) memo->StartPass(int32_t(k));
        if (elements) elements->StartPass(int32_t(k));
        LerpFrameContext(context, *pass.end, sub, float(k) * pass.step);
        record.base = Saturated(c * ((i * columns + j) * n + k));
        record.total = Saturated(c * rows * columns * n);
        record.result = 0;
        engine.BindProgress(&record);
        engine.BindElementList(pass.list);
        engine.BindFrameContext(&sub);
        engine.flareOnly = 1;
        const bool ok = engine.RenderAllElements();
        if (record.result != kHostErrNone) return {record.result, false};
        if (!ok) return {kHostErrInternal, true};
        if (k == n - 1)
          AverageTile(tiles, int32_t(n), sub);  // adds this last sub-frame as it divides
        else if (k == 0)
          StartAccumulator(tiles, sub);
        else
          AccumulateTile(tiles, sub);
      }
      if (n > 0) {
        CompositeTile(pass.output->data, pass.output->rowBytes, sub);
        ClearTile(tiles);
      }
    }
  }
  return {kHostErrNone, false};
}
