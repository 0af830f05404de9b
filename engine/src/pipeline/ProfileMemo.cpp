#include "engine/ProfileMemo.h"

#include <cstring>

namespace {

// One past the last byte in which two lanes differ (0: none).
size_t ChangedPrefix(const uint8_t* now, const uint8_t* before, size_t bytes) {
  constexpr size_t kStep = 64;
  size_t end = bytes;
  while (end > 0) {
    const size_t from = end > kStep ? end - kStep : 0;
    if (std::memcmp(now + from, before + from, end - from) != 0) {
      for (size_t i = end; i > from; --i)
        if (now[i - 1] != before[i - 1]) return i;
    }
    end = from;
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

void ProfileMemo::StartTile(bool first) {
  first_ = first;
  if (!first && !start_.empty()) std::memcpy(block_, start_.data(), start_.size());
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

bool ProfileMemo::BeginRecord() {
  recording_ = false;
  if (!first_ || block_ == nullptr) return false;
  entries_[static_cast<size_t>(pass_)].emplace_back();
  ++next_;
  if (pool_.size() >= budget_) return false;
  before_.assign(block_, block_ + laneBytes_ * kLanes);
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
    e.length[lane] = static_cast<uint32_t>(ChangedPrefix(block_ + offset, before_.data() + offset, laneBytes_));
    total += e.length[lane];
  }
  if (pool_.size() + total > budget_) return;  // not kept: built again in every tile
  e.result = result;
  e.at = pool_.size();
  for (int lane = 0; lane < kLanes; ++lane)
    pool_.insert(pool_.end(), block_ + lane * laneBytes_, block_ + lane * laneBytes_ + e.length[lane]);
  e.kept = true;
}
