#include "engine/ElementMemo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <new>

#include "engine/Renderers.h"
#include "glbridge/glbridge.h"
#include "primitives/PolygonColumns.h"
#include "primitives/RayClipBox.h"

namespace {

// The memo whose recording sinks are in place (one at a time: the plug-ins
// draw on one thread).
ElementMemo* gRecorder = nullptr;

bool CpuDrawingAlone() { return brgIsEnabled(BRG_CPU) && !brgIsEnabled(BRG_GPU); }

}  // namespace

ElementMemo::ElementMemo(int32_t subFrames, int32_t elements, size_t budget)
    : budget_(budget),
      elements_(std::max(elements, 0)),
      entries_(static_cast<size_t>(std::max(subFrames, 0)),
               std::vector<Entry>(static_cast<size_t>(std::max(elements, 0)))) {}

void ElementMemo::StartTile(bool first) { first_ = first; }

void ElementMemo::StartPass(int32_t k) {
  pass_ = k;
  // What the first sub-frame kept shows about what each of the others will:
  // room for them all at once, while that fits the budget, spares the copies
  // of stores that keep growing.
  const size_t n = entries_.size();
  if (first_ && k == 1 && n > 1 && !full_ && used_ <= budget_ / n) {
    const auto room = [n](auto& store) { store.reserve(store.size() * n); };
    try {
      room(kept_);
      room(rays_);
      room(polygonBytes_);
    } catch (const std::bad_alloc&) {
      // The stores grow as they go instead.
    }
  }
}

bool ElementMemo::DrawsThroughSinksAlone(ElementRenderer renderer) {
  static constexpr ElementRenderer kThroughSinks[] = {
      RenderSpikeBall,       RenderStarFilter,         RenderPolySpread, RenderStarCaustic,
      RenderStripe,          RenderRandomFan,          RenderPolySpikeBall,
      RenderPhotonSpikeBall, RenderApertureReflection, RenderChromaHoop,
      RenderSinglePoly,      RenderSparkle,            RenderChromaFan};
  return std::find(std::begin(kThroughSinks), std::end(kThroughSinks), renderer) !=
         std::end(kThroughSinks);
}

bool ElementMemo::Draw(FrameContext& context, int32_t i, ElementRenderer renderer,
                       const FlareElement& element) {
  const bool known = pass_ >= 0 && static_cast<size_t>(pass_) < entries_.size() && i >= 0 &&
                     i < elements_;
  if (!known || FlareEngine::IsGpuDrawing() || !CpuDrawingAlone())
    return renderer(context, element);
  Entry& entry = entries_[static_cast<size_t>(pass_)][static_cast<size_t>(i)];
  if (!first_) {
    if (!entry.kept) return renderer(context, element);
    Replay(context, entry);
    if (entry.submittedRay) rayTextureBound = 1;
    ++Engine().elementReplays;
    return true;
  }
  entry = Entry{};
  if (full_ || !DrawsThroughSinksAlone(renderer)) return renderer(context, element);
  return Record(context, entry, renderer, element);
}

bool ElementMemo::Record(FrameContext& context, Entry& entry, ElementRenderer renderer,
                         const FlareElement& element) {
  const size_t keptBefore = kept_.size(), raysBefore = rays_.size();
  const size_t polygonsBefore = polygonBytes_.size(), usedBefore = used_;
  // The sinks before, put back however the renderer returns.
  struct Sinks {
    RaySink rays = SetRaySink(RecordRay);
    PolygonSink polygons = SetPolygonSink(RecordPolygon);
    ~Sinks() {
      gRecorder = nullptr;
      SetRaySink(rays);
      SetPolygonSink(polygons);
    }
  };
  bool drawn;
  {
    const Sinks sinks;
    if (sinks.rays != DrawRay || sinks.polygons != FillPolygon) {
      // Someone else's sink is in place: it sees every submission as before.
      SetRaySink(sinks.rays);
      SetPolygonSink(sinks.polygons);
      return renderer(context, element);
    }
    entry.from = kept_.size();
    recording_ = &entry;
    gRecorder = this;
    drawn = renderer(context, element);
    recording_ = nullptr;
  }
  entry.to = kept_.size();
  entry.kept = drawn && !full_;
  if (!entry.kept) {
    // Run again in every tile instead; what it kept so far is let go.
    kept_.resize(keptBefore);
    rays_.resize(raysBefore);
    polygonBytes_.resize(polygonsBefore);
    used_ = usedBefore;
    entry.from = entry.to = keptBefore;
  }
  return drawn;
}

bool ElementMemo::Fits(size_t bytes) {
  if (full_ || bytes > budget_ - std::min(used_, budget_)) {
    full_ = true;
    return false;
  }
  used_ += bytes;
  return true;
}

// A ray that draws nothing is not kept: its CPU drawing returns at once.
bool ElementMemo::RecordRay(FrameContext& context, const Ray& ray) {
  ElementMemo& memo = *gRecorder;
  memo.recording_->submittedRay = true;
  if (!RayDrawsNothing(ray) && memo.Fits(sizeof(Ray) + sizeof(Kept))) {
    try {
      // The sums RayBoxMissesClip makes, made once.
      const float reach = RayReach(ray.width);
      Kept k{};
      k.xLo = std::min(ray.x0, ray.x1) - reach, k.xHi = std::max(ray.x0, ray.x1) + reach;
      k.yLo = std::min(ray.y0, ray.y1) - reach, k.yHi = std::max(ray.y0, ray.y1) + reach;
      k.at = static_cast<uint32_t>(memo.rays_.size());
      memo.rays_.push_back(ray);
      memo.kept_.push_back(k);
    } catch (const std::bad_alloc&) {
      memo.full_ = true;
    }
  }
  return DrawRay(context, ray);
}

// A kept polygon's bytes: its vertex and edge counts, its box, then the
// vertices the fills can read (those below its count and those its edges
// name) and its edges.
struct ElementMemo::PolygonHead {
  int16_t count, vertices;
  int32_t xMin, xMax, yMin, yMax;
};

bool ElementMemo::RecordPolygon(FrameContext& context, const ScanPolygon& polygon,
                                PolygonFill fill) {
  ElementMemo& memo = *gRecorder;
  const int32_t count = std::clamp<int32_t>(polygon.count, 0, kMaxPolygonVertices);
  int32_t vertices = count;
  for (int32_t i = 0; i < count; ++i)
    vertices = std::max({vertices, polygon.edgeFrom[i] + 1, polygon.edgeTo[i] + 1});
  vertices = std::min(vertices, kMaxPolygonVertices);
  const size_t bytes = sizeof(PolygonHead) + size_t(vertices) * sizeof(ScanVertex) +
                       2 * size_t(count) * sizeof(int16_t);
  if (memo.Fits(bytes + sizeof(Kept))) {
    try {
      Kept k{};
      k.polygon = true;
      k.fill = fill;
      // Rows compare exactly as floats: the clip's rows lie within 2^15.
      k.yLo = static_cast<float>(polygon.yMin), k.yHi = static_cast<float>(polygon.yMax);
      // The columns as the fills' first test bounds them, or every column.
      if (count != polygon.count || !PolygonColumnBounds(polygon, k.xLo, k.xHi))
        k.xLo = -INFINITY, k.xHi = INFINITY;
      k.at = static_cast<uint32_t>(memo.polygonBytes_.size());
      const PolygonHead head{polygon.count, static_cast<int16_t>(vertices), polygon.xMin,
                             polygon.xMax,  polygon.yMin,                   polygon.yMax};
      std::vector<uint8_t>& pool = memo.polygonBytes_;
      const auto append = [&pool](const void* from, size_t n) {
        const auto* b = static_cast<const uint8_t*>(from);
        pool.insert(pool.end(), b, b + n);
      };
      append(&head, sizeof head);
      append(polygon.vertices, size_t(vertices) * sizeof(ScanVertex));
      append(polygon.edgeFrom, size_t(count) * sizeof(int16_t));
      append(polygon.edgeTo, size_t(count) * sizeof(int16_t));
      memo.kept_.push_back(k);
    } catch (const std::bad_alloc&) {
      memo.full_ = true;
    }
  }
  return FillPolygon(context, polygon, fill);
}

// The kept polygon at `at`, written into `polygon` as far as the fills read it.
void ElementMemo::PolygonAt(uint32_t at, ScanPolygon& polygon) const {
  const uint8_t* from = polygonBytes_.data() + at;
  PolygonHead head;
  std::memcpy(&head, from, sizeof head);
  from += sizeof head;
  polygon.count = head.count;
  polygon.xMin = head.xMin, polygon.xMax = head.xMax;
  polygon.yMin = head.yMin, polygon.yMax = head.yMax;
  const int32_t count = std::clamp<int32_t>(head.count, 0, kMaxPolygonVertices);
  std::memcpy(polygon.vertices, from, size_t(head.vertices) * sizeof(ScanVertex));
  from += size_t(head.vertices) * sizeof(ScanVertex);
  std::memcpy(polygon.edgeFrom, from, size_t(count) * sizeof(int16_t));
  std::memcpy(polygon.edgeTo, from + size_t(count) * sizeof(int16_t), size_t(count) * sizeof(int16_t));
}

// Each kept ray or polygon goes to the CPU drawing unless its box misses the
// clip rectangle, the drawing's own first test.
void ElementMemo::Replay(FrameContext& context, const Entry& entry) const {
  const PixelTarget t = PixelTarget::From(context);
  const float left = static_cast<float>(t.clipLeft), right = static_cast<float>(t.clipRight);
  const float top = static_cast<float>(t.clipTop), bottom = static_cast<float>(t.clipBottom);
  const float lastRow = static_cast<float>(t.clipBottom - 1);
  ScanPolygon polygon;
  for (size_t n = entry.from; n < entry.to; ++n) {
    const Kept& k = kept_[n];
    if (k.xHi < left || k.xLo > right) continue;
    if (!k.polygon) {
      if (k.yHi < top || k.yLo > bottom) continue;
      DrawRayCpu(context, rays_[k.at]);
    } else {
      if (k.yHi < top || k.yLo > lastRow) continue;
      PolygonAt(k.at, polygon);
      FillPolygonCpu(context, polygon, k.fill);
    }
  }
}
