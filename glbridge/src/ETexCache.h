// The element-texture cache: which key each atlas row holds, with a free list
// and six age lists (list k holds the rows last used k frames ago).
#pragma once

#include <cstdint>

#include "records/BridgeTypes.h"

struct FlareElement;

namespace brg {

inline constexpr int kETexMaxEntries = 128;
inline constexpr int kETexAgeLists = 6;
inline constexpr int kETexOldestList = kETexAgeLists - 1;

struct ETexEntry {
  uint8_t inUse;    // on an age list (1) or on the free list (0)
  int32_t ageList;  // 0..5; 0 on the free list
  ETexID key;
  int32_t maxIndex;  // kept for the caller, never interpreted
  int32_t prev, next;
};

class ETexCache {
 public:
  ETexCache(int32_t capacity, int32_t rowWidth);

  void Reset();
  bool Match(const ETexID& key);
  int32_t LastMatch() const { return lastMatch_; }
  int32_t GetMaxIndex(int32_t n) const;
  int32_t SetMaxIndex(int32_t n, int32_t value);
  int32_t GetUnused();
  int32_t SetID(int32_t n, const ETexID& key);
  void Use(int32_t n);
  void AgeAll();

  int32_t Capacity() const { return capacity_; }
  bool Valid(int32_t n) const { return n >= 0 && n < capacity_; }
  const ETexEntry& Entry(int32_t n) const { return entries_[n]; }
  int32_t FreeHead() const { return freeHead_; }
  int32_t AgeHead(int list) const { return ageHead_[list]; }
  int32_t HighestAge() const { return highestAge_; }

 private:
  void MoveList(int from, int to);
  void ReleaseOldestList();
  void MoveEntry(int32_t n, int list);
  void EvictOldest();
  void Unlink(int32_t n);
  int32_t Tail(int32_t head) const;
  int HighestNonEmpty() const;

  int32_t capacity_;
  [[maybe_unused]] int32_t rowWidth_;
  ETexEntry entries_[kETexMaxEntries];
  int32_t freeHead_;
  int32_t ageHead_[kETexAgeLists];
  int32_t highestAge_;
  int32_t lastMatch_;
};

// The flag tables of the key: which element fields (13 columns, column 0 marks
// the cached types) and which context floats (7 columns) each type compares.
extern const uint8_t ETexKeyFlags[21][13];
extern const uint8_t ETexContextFlags[21][7];

bool ETexIDsEqual(const ETexID& probe, const ETexID& stored);
// Fills the key from the element and the frame; byte 39 keeps what it held.
void BuildETexID(ETexID* out, const FlareElement& element, const FrameContext& context);

// The two process-wide caches and the selection between them.
ETexCache& CircleSpreadETexs();
ETexCache& NonCircleSpreadETexs();
ETexCache& SelectedETexCache();

}  // namespace brg
