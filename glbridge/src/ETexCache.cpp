// Free list and age lists of the element-texture cache, linked by entry index.
#include "ETexCache.h"

#include <cstring>

namespace brg {

// Tracks which key each cache entry holds and recycles the entries by age. An entry is on the free
// list or on one age list, doubly linked by index with -1 as the end. Match looks a key up; on a
// miss GetUnused offers an entry, SetID gives it a key and Use puts it on age list 0. AgeAll then
// shifts the lists towards the oldest, whose entries return to the free list.
ETexCache::ETexCache(int32_t capacity, int32_t rowWidth)
    : capacity_(capacity < 1 ? 1 : capacity > kETexMaxEntries ? kETexMaxEntries : capacity),
      rowWidth_(rowWidth),
      entries_{},
      freeHead_(-1),
      ageHead_{},
      highestAge_(0),
      lastMatch_(-1) {
  Reset();
}

void ETexCache::Reset() {
  for (int32_t& head : ageHead_) head = -1;
  highestAge_ = 0;
  freeHead_ = 0;
  for (int32_t n = 0; n < capacity_; ++n) {
    ETexEntry& e = entries_[n];
    e.inUse = 0;
    e.ageList = 0;
    std::memset(&e.key, 0, sizeof e.key);
    e.prev = n - 1;
    e.next = n + 1;
  }
  // The loop linked the last entry to index capacity_, which is outside the cache; with 32
  // entries, entry 31 must end the chain, not point to 32.
  entries_[capacity_ - 1].next = -1;
}

bool ETexCache::Match(const ETexID& key) {
  // List 0 holds the rows already used in this frame and is not searched.
  for (int list = 1; list < kETexAgeLists; ++list) {
    for (int32_t n = ageHead_[list]; n != -1; n = entries_[n].next) {
      if (ETexIDsEqual(key, entries_[n].key)) {
        // A hit only records the number; the entry keeps its age until Use moves it.
        lastMatch_ = n;
        return true;
      }
    }
  }
  lastMatch_ = -1;
  return false;
}

int32_t ETexCache::GetMaxIndex(int32_t n) const { return Valid(n) ? entries_[n].maxIndex : 0; }

int32_t ETexCache::SetMaxIndex(int32_t n, int32_t value) {
  if (Valid(n)) entries_[n].maxIndex = value;
  return value;
}

// Returns the free head without unlinking it, so repeated calls give the same entry until Use
// takes it off the list.
int32_t ETexCache::GetUnused() {
  if (freeHead_ == -1) EvictOldest();
  return freeHead_;
}

int32_t ETexCache::SetID(int32_t n, const ETexID& key) {
  if (Valid(n)) entries_[n].key = key;
  return n;
}

void ETexCache::Use(int32_t n) {
  if (!Valid(n)) return;
  // Free entries also have ageList 0, so inUse must be tested as well.
  if (entries_[n].inUse && entries_[n].ageList == 0) return;
  MoveEntry(n, 0);
}

void ETexCache::AgeAll() {
  const int h = highestAge_;
  if (h == kETexOldestList) {
    ReleaseOldestList();
  } else {
    MoveList(h, h + 1);
  }
  // Runs downwards so that no entry moves twice. With lists 0 to 2 filled, 2 has already gone to
  // 3, then 1 goes to 2 and 0 to 1.
  for (int n = highestAge_ - 1; n >= 0; --n) MoveList(n, n + 1);
}

int32_t ETexCache::Tail(int32_t head) const {
  int32_t tail = head;
  while (tail != -1 && entries_[tail].next != -1) tail = entries_[tail].next;
  return tail;
}

int ETexCache::HighestNonEmpty() const {
  for (int list = kETexOldestList; list > 0; --list) {
    if (ageHead_[list] != -1) return list;
  }
  return 0;
}

void ETexCache::Unlink(int32_t n) {
  ETexEntry& e = entries_[n];
  // A reference, so that removing the first entry updates the list's own head.
  int32_t& head = e.inUse ? ageHead_[e.ageList] : freeHead_;
  if (e.prev != -1) {
    entries_[e.prev].next = e.next;
  } else {
    head = e.next;
  }
  if (e.next != -1) entries_[e.next].prev = e.prev;
  if (e.inUse && head == -1 && e.ageList == highestAge_) {
    // The highest list became empty: drop to the next lower non-empty one.
    int list = highestAge_ - 1;
    while (list > 0 && ageHead_[list] == -1) --list;
    highestAge_ = list < 0 ? 0 : list;
  }
  e.prev = -1;
  e.next = -1;
}

void ETexCache::MoveEntry(int32_t n, int list) {
  Unlink(n);
  ETexEntry& e = entries_[n];
  e.inUse = 1;
  e.ageList = list;
  e.next = -1;
  // Looked up after Unlink, so the entry cannot be found as its own tail.
  const int32_t tail = Tail(ageHead_[list]);
  e.prev = tail;
  if (tail == -1) {
    ageHead_[list] = n;
  } else {
    entries_[tail].next = n;
  }
}

void ETexCache::MoveList(int from, int to) {
  const int32_t head = ageHead_[from];
  if (head == -1) return;
  // Unlink picks the head by ageList, so the labels must follow the chain.
  for (int32_t n = head; n != -1; n = entries_[n].next) entries_[n].ageList = to;
  const int32_t tail = Tail(ageHead_[to]);
  if (tail == -1) {
    ageHead_[to] = head;
  } else {
    entries_[tail].next = head;
    entries_[head].prev = tail;
  }
  ageHead_[from] = -1;
  if (from < to && highestAge_ < to) highestAge_ = to;
}

void ETexCache::ReleaseOldestList() {
  const int32_t head = ageHead_[kETexOldestList];
  if (head == -1) return;
  for (int32_t n = head; n != -1; n = entries_[n].next) {
    entries_[n].inUse = 0;
    entries_[n].ageList = 0;
  }
  const int32_t tail = Tail(freeHead_);
  if (tail == -1) {
    freeHead_ = head;
  } else {
    entries_[tail].next = head;
    entries_[head].prev = tail;
  }
  ageHead_[kETexOldestList] = -1;
  highestAge_ = HighestNonEmpty();
}

void ETexCache::EvictOldest() {
  const int32_t n = ageHead_[highestAge_];
  if (n == -1) return;  // every list empty: nothing to take (cannot happen with capacity >= 1)
  // Must come before inUse is cleared, because Unlink uses it to choose between the age list and
  // the free list.
  Unlink(n);
  ETexEntry& e = entries_[n];
  e.inUse = 0;
  e.ageList = 0;
  e.prev = -1;
  e.next = freeHead_;
  if (freeHead_ != -1) entries_[freeHead_].prev = n;
  freeHead_ = n;
}

ETexCache& CircleSpreadETexs() {
  static ETexCache cache(128, 1024);
  return cache;
}

ETexCache& NonCircleSpreadETexs() {
  static ETexCache cache(32, 2048);
  return cache;
}

}  // namespace brg
