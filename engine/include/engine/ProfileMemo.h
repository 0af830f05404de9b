// Profile builds kept across the tiles of a motion-blurred render.
//
// Motion blur draws every sub-frame once per tile, and nothing a profile build
// reads depends on the tile: the sub-frame context differs between tiles only
// in its clip rectangle and target pixels. The memo lets the first tile build
// each profile and note which bytes of the profile block the build changed;
// the later tiles put those bytes back instead of building again. Each tile
// starts from the block as it was when the blur began, so every build or
// replay in a later tile meets the block exactly as the first tile did, and
// the pixels come out the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/FlareEngine.h"

class ProfileMemo {
 public:
  // block: the frame's profile block of `bytes` bytes (eight lanes of bytes/8);
  // budget: the most bytes of build results the memo keeps. A build beyond
  // the budget is simply run again in every tile.
  ProfileMemo(uint8_t* block, size_t bytes, int32_t subFrames, size_t budget);

  // Before the passes of a tile: the first records, the others replay.
  void StartTile(bool first);
  // Before the pass of sub-frame k in the current tile.
  void StartPass(int32_t k);

  // The build's result: replayed when the first tile kept it, else built.
  template <class Build>
  float Run(Build&& build) {
    float result = 0.0f;
    if (Replay(&result)) return result;
    const bool keep = BeginRecord();
    result = build();
    ++Engine().profileBuilds;
    if (keep) EndRecord(result);
    return result;
  }

 private:
  static constexpr int kLanes = 8;
  struct Entry {
    float result = 0.0f;
    bool kept = false;
    size_t at = 0;            // start of its bytes in the pool
    uint32_t length[kLanes];  // changed prefix of each lane
  };

  bool Replay(float* result);
  bool BeginRecord();
  void EndRecord(float result);

  uint8_t* block_;
  size_t laneBytes_;
  size_t budget_;
  bool first_ = true;
  int32_t pass_ = 0;
  size_t next_ = 0;  // the build's position in the current pass
  std::vector<std::vector<Entry>> entries_;  // per sub-frame, in build order
  std::vector<uint8_t> start_;               // the block when the blur began
  std::vector<uint8_t> before_;              // the block before the build being recorded
  bool beforeValid_ = false;                 // before_ equals the block between builds
  std::vector<uint8_t> pool_;                // kept bytes of every entry
  bool recording_ = false;
  // Every change to the block since the blur began lies in the first
  // touched_[lane] bytes of each lane, unless a build ran unrecorded.
  size_t touched_[kLanes] = {};
  bool touchedKnown_ = true;
};

// Runs a profile build of a renderer; during a motion blur on the CPU path
// through the bound memo.
template <class Build>
float RunProfileBuild(Build&& build) {
  FlareEngine& engine = Engine();
  if (engine.profileMemo != nullptr) return engine.profileMemo->Run(build);
  ++engine.profileBuilds;
  return build();
}
