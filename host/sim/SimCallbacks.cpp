// The host's callbacks as the simulator answers them: handles, parameters,
// progress, copy, strings and platform data. Every call is counted and logged.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SimInternal.h"

namespace {

// Holds the registered simulators in order of registration, without owning them; Newest relies on
// that order. The function-local static is built on first use, so it is ready even during static
// initialisation.
std::vector<HostSim*>& LiveSims() {
  static std::vector<HostSim*> sims;
  return sims;
}

// Kept per thread and set by ActiveSimScope; while it is null, Answering falls back to the newest
// simulator.
thread_local HostSim* t_active = nullptr;

std::string RectText(const HostRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// A rectangle whose co-ordinates keep the copy's arithmetic in range.
bool Plausible(const HostRect& r) {
  // With these bounds a non-empty rectangle is less than 2^25 wide or high, so the offset times
  // size products in CallCopy stay below 2^50 and fit in 64 bits.
  constexpr int32_t kLimit = 1 << 24;
  return r.left > -kLimit && r.top > -kLimit && r.right < kLimit && r.bottom < kLimit;
}

// The simulator that answers a call without an effect reference.
HostSim* Answering() {
  HostSim* sim = ActiveHostSim();
  // Still null when no simulator is live, so callers have to check.
  return sim ? sim : HostSim::Callbacks::Newest();
}

// The simulator that answers a handle callback: the handle's owner; for a
// handle of no simulator, the answering one, which reports it.
HostSim* HandleOwner(HostHandle h) {
  // Find also returns disposed records, so a stale handle reaches its former owner and is reported
  // there.
  SimHandleRecord* rec = HostSim::Callbacks::Find(h);
  return rec ? rec->owner : Answering();
}

}  // namespace

HostSim* ActiveHostSim() { return t_active; }

// The old value is saved before the new one is set, so nested scopes restore correctly when they
// end in reverse order.
ActiveSimScope::ActiveSimScope(HostSim* sim) : previous_(t_active) { t_active = sim; }
ActiveSimScope::~ActiveSimScope() { t_active = previous_; }

// Counts from 1 and fires exactly once: with atCall = 3, calls 1 and 2 return false, call 3 true
// and call 4 false. With atCall at 0 or below, calls are not even counted.
bool SimFailure::Hit() {
  if (atCall <= 0) return false;
  ++calls;
  return calls == atCall;
}

void HostSim::Callbacks::Register(HostSim* sim) { LiveSims().push_back(sim); }

void HostSim::Callbacks::Unregister(HostSim* sim) {
  auto& sims = LiveSims();
  sims.erase(std::remove(sims.begin(), sims.end(), sim), sims.end());
  // Without this, Answering on this thread would go on returning a simulator that is no longer
  // registered.
  if (t_active == sim) t_active = nullptr;
}

// Only compares addresses and never reads through `ref`, so a stale or foreign reference gives
// null instead of a bad access.
HostSim* HostSim::Callbacks::FromRef(HostEffectRef ref) {
  for (HostSim* sim : LiveSims())
    if (sim == ref) return sim;
  return nullptr;
}

HostSim* HostSim::Callbacks::Newest() { return LiveSims().empty() ? nullptr : LiveSims().back(); }

// A handle is the address of its record's `block` member, so the search compares addresses and
// does not dereference `h`. Disposed records are found too; Record turns them away.
SimHandleRecord* HostSim::Callbacks::Find(HostHandle h) {
  if (!h) return nullptr;
  for (HostSim* sim : LiveSims())
    for (auto& rec : sim->handles_)
      if (rec->Handle() == h) return rec.get();
  return nullptr;
}

// ---- handles ---------------------------------------------------------------------

HostHandle HostSim::NewHandle(uint32_t size) {
  // Counted and logged before the scripted failure, so refused requests show up as well.
  ++stats.newHandles;
  log.push_back("new_handle " + std::to_string(size));
  if (failNewHandle.Hit()) return nullptr;
  // malloc(0) may return null, which would look like running out of memory; one byte gives an
  // empty handle a real block while the recorded size stays 0.
  void* block = std::malloc(size ? size : 1);
  if (!block) return nullptr;
  // A negative handleFill_ means zero fill; otherwise its low byte fills the block.
  std::memset(block, handleFill_ < 0 ? 0 : handleFill_, size);
  auto rec = std::make_unique<SimHandleRecord>();
  rec->block = block;
  rec->size = size;
  rec->owner = this;
  handles_.push_back(std::move(rec));
  // Returns the address of the record's `block` member, not the block itself. The record is a
  // separate allocation, so this address stays the same as handles_ grows.
  return handles_.back()->Handle();
}

// Gives the record of a usable handle, or null after adding a problem prefixed with `what`. The
// search covers all live simulators, but the problem goes to the one asked. The const_cast lets a
// const lookup report.
SimHandleRecord* HostSim::Record(HostHandle h, const char* what) const {
  SimHandleRecord* rec = Callbacks::Find(h);
  HostSim* self = const_cast<HostSim*>(this);
  if (!rec) {
    self->problems.push_back(std::string(what) + ": not a handle of this host");
    return nullptr;
  }
  if (rec->dead) {
    self->problems.push_back(std::string(what) + ": handle already disposed");
    return nullptr;
  }
  return rec;
}

namespace {

HostHandle CbNewHandle(uint32_t size) {
  // There is no handle yet to lead to an owner, so the active scope decides who owns the new one.
  HostSim* sim = Answering();
  return sim ? sim->NewHandle(size) : nullptr;
}

}  // namespace

// The handle callbacks carry no effect reference; they find the owner from the handle.
void* HostSim::Callbacks::Lock(HostHandle h) {
  HostSim* sim = HandleOwner(h);
  if (!sim) return nullptr;
  // As in Unlock, Dispose and Size, the call is counted before the handle is checked, so calls
  // with bad handles count too.
  ++sim->stats.locks;
  sim->log.push_back("lock_handle");
  SimHandleRecord* rec = sim->Record(h, "lock_handle");
  if (!rec) return nullptr;
  // Locks nest, and each needs its own unlock. The returned pointer holds until the handle is
  // resized or disposed.
  ++rec->locks;
  return rec->block;
}
void HostSim::Callbacks::Unlock(HostHandle h) {
  HostSim* sim = HandleOwner(h);
  if (!sim) return;
  ++sim->stats.unlocks;
  sim->log.push_back("unlock_handle");
  SimHandleRecord* rec = sim->Record(h, "unlock_handle");
  if (!rec) return;
  // An extra unlock is reported and the count stays at 0 instead of going negative.
  if (rec->locks == 0) {
    sim->problems.push_back("unlock_handle: handle not locked");
    return;
  }
  --rec->locks;
}
void HostSim::Callbacks::Dispose(HostHandle h) {
  HostSim* sim = HandleOwner(h);
  if (!sim) return;
  ++sim->stats.disposes;
  sim->log.push_back("dispose_handle");
  SimHandleRecord* rec = sim->Record(h, "dispose_handle");
  if (!rec) return;
  // Frees the block but not the record. As the record keeps its address, no later handle can get
  // the same value, and a second dispose is recognised by `dead`.
  std::free(rec->block);
  rec->block = nullptr;
  rec->dead = true;
}
uint32_t HostSim::Callbacks::Size(HostHandle h) {
  HostSim* sim = HandleOwner(h);
  if (!sim) return 0;
  ++sim->stats.sizeQueries;
  SimHandleRecord* rec = sim->Record(h, "get_handle_size");
  // 0 stands for a bad handle as well as an empty one; only the entry in `problems` tells them
  // apart.
  return rec ? rec->size : 0;
}
// A resized block is always a new allocation, so a pointer kept from before
// the resize is caught by the sanitizers.
HostErr HostSim::Callbacks::Resize(uint32_t size, HostHandle* hp) {
  // A null `hp` names no owner, so the answering simulator counts and logs the call before it is
  // refused.
  HostSim* sim = hp ? HandleOwner(*hp) : Answering();
  if (!sim) return kHostErrInternal;
  ++sim->stats.resizes;
  sim->log.push_back("resize_handle " + std::to_string(size));
  if (!hp) return kHostErrInternal;
  SimHandleRecord* rec = sim->Record(*hp, "resize_handle");
  if (!rec) return kHostErrInternal;
  // This exit and the failed allocation below leave the old block, its size and its contents
  // untouched.
  if (sim->failResize.Hit()) return sim->failResize.code;
  void* block = std::malloc(size ? size : 1);
  if (!block) return kHostErrOutOfMemory;
  // Growing from 10 to 16 bytes copies 10 and fills 6; shrinking from 16 to 10 copies 10 and fills
  // none.
  uint32_t keep = std::min(size, rec->size);
  std::memcpy(block, rec->block, keep);
  std::memset(static_cast<uint8_t*>(block) + keep, (sim->handleFill_ < 0 ? 0 : sim->handleFill_),
              size - keep);
  std::free(rec->block);
  // *hp itself does not change: the handle still points at the record, and reading through it now
  // gives the new block. The lock count carries over.
  rec->block = block;
  rec->size = size;
  return kHostErrNone;
}

// ---- the callback tables -----------------------------------------------------------

HostErr HostSim::Callbacks::CbCheckout(HostEffectRef ref, int32_t index, int32_t time, int32_t step,
                                       uint32_t scale, HostParam* out) {
  // The callbacks with an effect reference share this pattern: FromRef checks the reference
  // against the live simulators, and an unknown one gets kHostErrInternal before any member is
  // touched.
  HostSim* sim = HostSim::Callbacks::FromRef(ref);
  return sim ? sim->CallCheckout(index, time, step, scale, out) : kHostErrInternal;
}
HostErr HostSim::Callbacks::CbCheckin(HostEffectRef ref, HostParam* param) {
  HostSim* sim = HostSim::Callbacks::FromRef(ref);
  return sim ? sim->CallCheckin(param) : kHostErrInternal;
}
HostErr HostSim::Callbacks::CbAddParam(HostEffectRef ref, int32_t index, HostParam* def) {
  HostSim* sim = HostSim::Callbacks::FromRef(ref);
  return sim ? sim->CallAddParam(index, def) : kHostErrInternal;
}
HostErr HostSim::Callbacks::CbProgress(HostEffectRef ref, int32_t count, int32_t total) {
  HostSim* sim = HostSim::Callbacks::FromRef(ref);
  return sim ? sim->CallProgress(count, total) : kHostErrInternal;
}
HostErr HostSim::Callbacks::CbCopy(HostEffectRef ref, HostWorld* src, HostWorld* dst,
                                   const HostRect* srcRect, const HostRect* dstRect) {
  HostSim* sim = HostSim::Callbacks::FromRef(ref);
  return sim ? sim->CallCopy(src, dst, srcRect, dstRect) : kHostErrInternal;
}
HostErr HostSim::Callbacks::CbPlatformData(HostEffectRef ref, int32_t which, void* out) {
  HostSim* sim = HostSim::Callbacks::FromRef(ref);
  return sim ? sim->CallPlatformData(which, out) : kHostErrInternal;
}

namespace {

int CbSprintf(char* buffer, const char* format, ...) {
  // The count is optional: the text is formatted even when no simulator is live.
  if (HostSim* sim = Answering()) ++sim->stats.sprintfs;
  va_list args;
  va_start(args, format);
  int n = std::vsprintf(buffer, format, args);
  va_end(args);
  return n;
}

char* CbStrcpy(char* dst, const char* src) {
  if (HostSim* sim = Answering()) ++sim->stats.strcpys;
  return std::strcpy(dst, src);
}

}  // namespace

const HostUtilCallbacks* HostSim::Callbacks::Utils() {
  // One table serves all simulators and lives until the program ends, so the pointer can be kept.
  // The entries are matched by position and must follow the member order of HostUtilCallbacks.
  static const HostUtilCallbacks utils = {
      CbCopy, CbNewHandle, Lock, Unlock, Dispose, Size, Resize, CbSprintf, CbStrcpy, CbPlatformData,
  };
  return &utils;
}

HostInteractCallbacks HostSim::Callbacks::Interact() {
  // Returned by value, so changes a caller makes to its table do not affect others.
  return HostInteractCallbacks{CbCheckout, CbCheckin, CbAddParam, CbProgress};
}

// ---- progress, copy, platform data ------------------------------------------------

void HostSim::ScriptProgress(int32_t atCall, HostErr answer, bool sticky) {
  progressAt_ = atCall;
  progressAnswer_ = answer;
  progressSticky_ = sticky;
  // Restarting the count makes `atCall` relative to this script, not to the simulator's first
  // progress call. stats.progressCalls is left running.
  progressCount_ = 0;
}

HostErr HostSim::CallProgress(int32_t count, int32_t total) {
  ++stats.progressCalls;
  ++progressCount_;
  HostErr answer = 0;
  // With progressAt_ = 3, calls 1 and 2 answer 0 and call 3 gives the scripted answer; later calls
  // give it too if sticky, otherwise 0 again. A progressAt_ of 0 or below turns the script off.
  if (progressAt_ > 0 &&
      (progressCount_ == progressAt_ || (progressSticky_ && progressCount_ > progressAt_)))
    answer = progressAnswer_;
  progressCalls.push_back(SimProgressCall{count, total, answer});
  log.push_back("progress " + std::to_string(count) + "/" + std::to_string(total) + " -> " +
                std::to_string(answer));
  return answer;
}

namespace {

// The lowest and one past the highest address a world's rows reach.
struct Span {
  uintptr_t lo, hi;
};

Span RowSpan(const HostWorld& w, int64_t pixel) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(w.data);
  const int64_t last = int64_t{std::max(w.height, 1) - 1} * w.rowBytes;
  const int64_t lo = std::min<int64_t>(0, last);
  const int64_t hi = std::max<int64_t>(0, last) + int64_t{std::max(w.width, 0)} * pixel;
  return Span{base + static_cast<uintptr_t>(lo), base + static_cast<uintptr_t>(hi)};
}

// Copies pixel by pixel in row order: the copy between two worlds that share
// memory, where a pixel written early may be read again later.
void CopyPixelByPixel(const HostWorld& src, HostWorld& dst, const HostRect& s, const HostRect& d) {
  const int64_t sw = int64_t{s.right} - s.left, sh = int64_t{s.bottom} - s.top;
  const int64_t dw = int64_t{d.right} - d.left, dh = int64_t{d.bottom} - d.top;
  const bool srcDeep = (src.flags & kWorldFlagDeep) != 0, dstDeep = (dst.flags & kWorldFlagDeep) != 0;
  const int64_t srcPixel = srcDeep ? 8 : 4, dstPixel = dstDeep ? 8 : 4;
  for (int64_t y = std::max<int64_t>(d.top, 0); y < std::min<int64_t>(d.bottom, dst.height); ++y) {
    const int64_t sy = s.top + (y - d.top) * sh / dh;
    if (sy < 0 || sy >= src.height) continue;
    for (int64_t x = std::max<int64_t>(d.left, 0); x < std::min<int64_t>(d.right, dst.width); ++x) {
      const int64_t sx = s.left + (x - d.left) * sw / dw;
      if (sx < 0 || sx >= src.width) continue;
      ConvertPixels(src.data + sy * src.rowBytes + sx * srcPixel, srcDeep, nullptr,
                    dst.data + y * dst.rowBytes + x * dstPixel, dstDeep, 1);
    }
  }
}

// Copies row by row: whole rows with memcpy when the depths match and the
// sizes do, one converted or gathered row at a time otherwise. For worlds
// that share no memory, the result is the pixel-by-pixel copy's.
void CopyRows(const HostWorld& src, HostWorld& dst, const HostRect& s, const HostRect& d) {
  const int64_t sw = int64_t{s.right} - s.left, sh = int64_t{s.bottom} - s.top;
  const int64_t dw = int64_t{d.right} - d.left, dh = int64_t{d.bottom} - d.top;
  const bool srcDeep = (src.flags & kWorldFlagDeep) != 0, dstDeep = (dst.flags & kWorldFlagDeep) != 0;
  const int64_t srcPixel = srcDeep ? 8 : 4, dstPixel = dstDeep ? 8 : 4;
  // The destination columns inside both images. The source column rises with
  // the destination column, so those whose source lies inside are one run.
  int64_t x0 = std::max<int64_t>(d.left, 0), x1 = std::min<int64_t>(d.right, dst.width);
  auto sourceColumn = [&](int64_t x) { return s.left + (x - d.left) * sw / dw; };
  while (x0 < x1 && sourceColumn(x0) < 0) ++x0;
  while (x1 > x0 && sourceColumn(x1 - 1) >= src.width) --x1;
  if (x0 >= x1) return;
  const size_t count = static_cast<size_t>(x1 - x0);
  std::vector<int32_t> columns;  // the source column of each destination column, when scaled
  if (sw != dw) {
    columns.resize(count);
    for (size_t i = 0; i < count; ++i)
      columns[i] = static_cast<int32_t>(sourceColumn(x0 + static_cast<int64_t>(i)));
  }
  const int64_t firstColumn = columns.empty() ? sourceColumn(x0) : 0;
  // Whole rows of two images without padding at one depth: consecutive rows
  // from consecutive source rows are one block, copied with one memcpy.
  const bool packed = columns.empty() && srcDeep == dstDeep && src.rowBytes == dst.rowBytes &&
                      static_cast<int64_t>(count) * srcPixel == src.rowBytes;
  int64_t blockY = 0, blockSy = 0, blockRows = 0;
  auto copyBlock = [&] {
    if (blockRows > 0)
      std::memcpy(dst.data + blockY * dst.rowBytes, src.data + blockSy * src.rowBytes,
                  static_cast<size_t>(blockRows * src.rowBytes));
    blockRows = 0;
  };
  for (int64_t y = std::max<int64_t>(d.top, 0); y < std::min<int64_t>(d.bottom, dst.height); ++y) {
    const int64_t sy = s.top + (y - d.top) * sh / dh;
    if (sy < 0 || sy >= src.height) continue;
    if (packed) {
      if (blockRows > 0 && y == blockY + blockRows && sy == blockSy + blockRows) {
        ++blockRows;
        continue;
      }
      copyBlock();
      blockY = y;
      blockSy = sy;
      blockRows = 1;
      continue;
    }
    ConvertPixels(src.data + sy * src.rowBytes + firstColumn * srcPixel, srcDeep,
                  columns.empty() ? nullptr : columns.data(),
                  dst.data + y * dst.rowBytes + x0 * dstPixel, dstDeep, count);
  }
  copyBlock();
}

}  // namespace

// Copies srcRect of src into dstRect of dst, scaling by nearest neighbour when the
// rectangles differ in size and converting between depths; both rectangles are
// clipped to their images. A null rectangle stands for the whole image; one
// with a co-ordinate beyond 2^24 in size is refused.
HostErr HostSim::CallCopy(HostWorld* src, HostWorld* dst, const HostRect* srcRect,
                          const HostRect* dstRect) {
  ++stats.copies;
  HostRect s = srcRect ? *srcRect : HostRect{0, 0, src ? src->width : 0, src ? src->height : 0};
  HostRect d = dstRect ? *dstRect : HostRect{0, 0, dst ? dst->width : 0, dst ? dst->height : 0};
  log.push_back("copy " + RectText(s) + " -> " + RectText(d));
  HostErr result = kHostErrNone;
  if (failCopy.Hit()) {
    result = failCopy.code;
  } else if (!src || !dst || !src->data || !dst->data || !Plausible(s) || !Plausible(d)) {
    result = kHostErrInternal;
  } else if (s.right > s.left && s.bottom > s.top && d.right > d.left && d.bottom > d.top) {
    const Span a = RowSpan(*src, (src->flags & kWorldFlagDeep) ? 8 : 4);
    const Span b = RowSpan(*dst, (dst->flags & kWorldFlagDeep) ? 8 : 4);
    if (a.lo < b.hi && b.lo < a.hi)
      CopyPixelByPixel(*src, *dst, s, d);
    else
      CopyRows(*src, *dst, s, d);
  }
  copies.push_back(SimCopy{s, d, result});
  return result;
}

HostErr HostSim::CallPlatformData(int32_t which, void* out) {
  ++stats.platformCalls;
  log.push_back("platform_data " + std::to_string(which));
  // The scripted failure is tried before `out` is checked, so it also counts calls with a null
  // pointer.
  if (failPlatformData.Hit()) return failPlatformData.code;
  if (!out) return kHostErrInternal;
  if (which == kPlatformMainWindow) {
    // An opaque main-window value: never dereferenced, only passed on.
    void* window = reinterpret_cast<void*>(static_cast<uintptr_t>(0x4d41494e));
    // `out` must have room for one pointer; copying bytes makes no demand on its alignment.
    std::memcpy(out, &window, sizeof window);
    return kHostErrNone;
  }
  if (which == kPlatformPluginPath) {
    char* buffer = static_cast<char*>(out);
    // `out` must hold kPlatformPathBytes characters. A longer path is cut to leave room for the
    // terminating zero.
    size_t n = std::min<size_t>(pluginPath_.size(), kPlatformPathBytes - 1);
    std::memcpy(buffer, pluginPath_.data(), n);
    buffer[n] = '\0';
    return kHostErrNone;
  }
  // Any other selector is refused and `out` is left unwritten.
  return kHostErrInternal;
}
