// Conversion of the older 12808-byte layout (128-byte elements with i32
// switches) into the current 12008-byte block, in stored order throughout.
#include <cstring>

#include "SequenceBlockBytes.h"
#include "engine/SequenceData.h"

namespace {

constexpr size_t kOldElementSize = 128;
constexpr size_t kNumbersSize = 42;  // seven f32 and seven i16, copied as stored
constexpr size_t kOldAnamorphic = 44, kOldOption = 48, kOldEnabled = 52;
constexpr size_t kOldColour1 = 56, kOldColour2 = 60, kOldName = 64;

uint8_t Switch(const uint8_t* oldElement, size_t offset) {
  uint32_t value;
  std::memcpy(&value, oldElement + offset, 4);
  return value != 0 ? 1 : 0;
}

void ConvertElement(const uint8_t* from, uint8_t* to) {
  std::memcpy(to, from, kNumbersSize);
  to[offsetof(FlareElement, anamorphic)] = Switch(from, kOldAnamorphic);
  to[offsetof(FlareElement, option)] = Switch(from, kOldOption);
  to[offsetof(FlareElement, enabled)] = Switch(from, kOldEnabled);
  std::memcpy(to + offsetof(FlareElement, colour1), from + kOldColour1, 4);
  std::memcpy(to + offsetof(FlareElement, colour2), from + kOldColour2, 4);
  std::memcpy(to + offsetof(FlareElement, name), from + kOldName, sizeof(FlareElement::name));
}

}  // namespace

HostErr ConvertFlareBlock12808(HostInData* in, HostOutData* out) {
  const HostUtilCallbacks* utils = in->utils;
  const HostHandle oldHandle = out->sequenceData;
  if (!oldHandle || utils->getHandleSize(oldHandle) != kFlareBlockSize12808) return kHostErrInternal;

  // The new block exists before the old one goes, so a failure keeps the flare.
  HostHandle handle = utils->newHandle(kFlareBlockSize);
  if (!handle) return kHostErrOutOfMemory;
  auto* block = static_cast<uint8_t*>(utils->lockHandle(handle));
  const auto* old = static_cast<const uint8_t*>(utils->lockHandle(oldHandle));
  if (!block || !old) {
    if (block) utils->unlockHandle(handle);
    if (old) utils->unlockHandle(oldHandle);
    utils->disposeHandle(handle);
    return kHostErrOutOfMemory;
  }
  std::memset(block, 0, kFlareBlockSize);
  std::memcpy(block, old, 8);  // version (kept) and element count, as stored
  const int32_t count = ClampedElementCount(ReadStoredInt32(old + 4));
  for (int32_t i = 0; i < count; ++i)
    ConvertElement(old + 8 + kOldElementSize * i, block + 8 + sizeof(FlareElement) * i);
  utils->unlockHandle(oldHandle);
  utils->unlockHandle(handle);

  utils->disposeHandle(oldHandle);
  out->sequenceData = handle;
  if (in->sequenceData == oldHandle) in->sequenceData = handle;
  out->flatSeqDataSize = kFlareBlockSize;
  return kHostErrNone;
}
