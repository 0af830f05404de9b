#include "engine/ProfileMemo.h"

#include <cstring>

namespace {

// One past the last byte in which two lanes differ (0: none). Whole pages are
// compared first; most of a lane is usually the same.
size_t ChangedPrefix(const uint8_t* now, const uint8_t* before, size_t bytes) {
  constexpr size_t kPage = 4096, kStep = 64;
  for (size_t end = bytes; end > 0;) {
    const size_t page = end > kPage ? end - kPage : 0;
    if (std::memcmp(now + page, before + page, end - page) != 0) {
      for (; end > page;) {
        const size_t from = end - page > kStep ? end - kStep : page;
        if (std::memcmp(now + from, before + from, end - from) != 0) {
          for (size_t i = end; i > from; --i)
            if (now[i - 1] != before[i - 1]) return i;
        }
        end = from;
      }
    }
    end = page;
  }
  return 0;
}

}  // namespace

ProfileMemo::ProfileMemo(uint8_t* block, size_t bytes, int32_t subFrames, size_t budget)
    : block_(block),
      laneBytes_(bytes / kLanes),
      budget_(budget),
      entries_(static_cast<size_t>(subFrames > 0 ? subFrames : 0)),
      start_(block, block + (block ? bytes : 0)) {}

// A later tile starts from the block as the blur began: only the bytes any
// change can have reached are put back, unless a build ran unrecorded.
void ProfileMemo::StartTile(bool first) {
  first_ = first;
  if (first || start_.empty()) return;
  if (touchedKnown_ && start_.size() == laneBytes_ * kLanes) {
    for (int lane = 0; lane < kLanes; ++lane)
      std::memcpy(block_ + lane * laneBytes_, start_.data() + lane * laneBytes_, touched_[lane]);
  } else {
    std::memcpy(block_, start_.data(), start_.size());
    touchedKnown_ = true;
  }
}

void ProfileMemo::StartPass(int32_t k) {
  pass_ = k;
  next_ = 0;
}

bool ProfileMemo::Replay(float* result) {
  if (first_ || block_ == nullptr) return false;
  std::vector<Entry>& pass = entries_[static_cast<size_t>(pass_)];
  const size_t index = next_++;
  if (index >= pass.size() || !pass[index].kept) return false;
  const Entry& e = pass[index];
  const uint8_t* from = pool_.data() + e.at;
  for (int lane = 0; lane < kLanes; ++lane) {
    std::memcpy(block_ + lane * laneBytes_, from, e.length[lane]);
    from += e.length[lane];
  }
  *result = e.result;
  return true;
}

// Only builds change the block, so before_, once taken, follows it from
// build to build by the changed prefixes alone.
bool ProfileMemo::BeginRecord() {
  recording_ = false;
  if (block_ == nullptr) return false;
  if (!first_) {  // a build the first tile did not keep: built again, unmeasured
    touchedKnown_ = false;
    return false;
  }
  entries_[static_cast<size_t>(pass_)].emplace_back();
  ++next_;
  if (pool_.size() >= budget_) {
    touchedKnown_ = false;
    beforeValid_ = false;
    return false;
  }
  if (!beforeValid_) before_.assign(block_, block_ + laneBytes_ * kLanes);
  beforeValid_ = true;
  recording_ = true;
  return true;
}

void ProfileMemo::EndRecord(float result) {
  if (!recording_) return;
  recording_ = false;
  Entry& e = entries_[static_cast<size_t>(pass_)].back();
  size_t total = 0;
  for (int lane = 0; lane < kLanes; ++lane) {
    const size_t offset = lane * laneBytes_;
    const size_t changed = ChangedPrefix(block_ + offset, before_.data() + offset, laneBytes_);
    std::memcpy(before_.data() + offset, block_ + offset, changed);
    if (changed > touched_[lane]) touched_[lane] = changed;
    e.length[lane] = static_cast<uint32_t>(changed);
    total += changed;
  }
  if (pool_.size() + total > budget_) return;  // not kept: built again in every tile
  e.result = result;
  e.at = pool_.size();
  for (int lane = 0; lane < kLanes; ++lane)
    pool_.insert(pool_.end(), block_ + lane * laneBytes_, block_ + lane * laneBytes_ + e.length[lane]);
  e.kept = true;
}
