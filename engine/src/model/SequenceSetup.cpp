// Creation and repair of the flare block kept as the host's sequence data.
#include <cstring>
#include <vector>

#include "SequenceBlockBytes.h"
#include "engine/FlareEngine.h"
#include "engine/SequenceData.h"

namespace {

constexpr uint32_t kOldHeaderSize = 84;  // the unread header of the 12088-byte layout

// A fresh block in stored order: the default flare, or the plug-in's element.
void WriteResetFlare(FlareBlock* block) {
  FlareEngine& engine = Engine();
  FlareBlock* const bound = engine.flareBlock;
  ElementList* const boundList = engine.elementList;
  block->version = kFlareBlockVersion;
  engine.BindFlareBlock(block);
  engine.ResetFlare();
  engine.FlareBlockToStored();
  engine.flareBlock = bound;
  engine.elementList = boundList;
}

// Resizes to 12008 bytes; the handle is updated only when the host succeeded.
HostErr ResizeToBlock(const HostUtilCallbacks* utils, HostHandle& handle) {
  HostHandle resized = handle;
  if (utils->resizeHandle(kFlareBlockSize, &resized) != kHostErrNone || !resized)
    return kHostErrOutOfMemory;
  handle = resized;
  return kHostErrNone;
}

HostErr CreateBlock(HostInData* in, HostOutData* out) {
  const HostUtilCallbacks* utils = in->utils;
  HostHandle handle = utils->newHandle(kFlareBlockSize);
  if (!handle) return kHostErrOutOfMemory;
  auto* block = static_cast<FlareBlock*>(utils->lockHandle(handle));
  if (!block) {
    utils->disposeHandle(handle);
    return kHostErrOutOfMemory;
  }
  WriteResetFlare(block);
  utils->unlockHandle(handle);
  out->sequenceData = handle;
  return kHostErrNone;
}

// A 12088-byte block keeps its element count and elements behind a new version.
HostErr Repair12088(const HostUtilCallbacks* utils, HostHandle& handle) {
  auto* old = static_cast<uint8_t*>(utils->lockHandle(handle));
  if (!old) return kHostErrOutOfMemory;
  const std::vector<uint8_t> list(old + kOldHeaderSize, old + kFlareBlockSize12088);
  utils->unlockHandle(handle);
  if (ResizeToBlock(utils, handle) != kHostErrNone) return kHostErrOutOfMemory;
  auto* block = static_cast<uint8_t*>(utils->lockHandle(handle));
  if (!block) return kHostErrOutOfMemory;
  std::memcpy(block + offsetof(FlareBlock, list), list.data(), list.size());
  WriteStoredVersion(block);
  utils->unlockHandle(handle);
  return kHostErrNone;
}

// Any other size becomes 12008 bytes with the current version; a block grown
// from a smaller size holds no flare worth keeping and gets a reset one.
HostErr RepairOtherSize(const HostUtilCallbacks* utils, HostHandle& handle, uint32_t oldSize) {
  if (ResizeToBlock(utils, handle) != kHostErrNone) return kHostErrOutOfMemory;
  void* block = utils->lockHandle(handle);
  if (!block) return kHostErrOutOfMemory;
  if (oldSize < kFlareBlockSize)
    WriteResetFlare(static_cast<FlareBlock*>(block));
  else
    WriteStoredVersion(static_cast<uint8_t*>(block));
  utils->unlockHandle(handle);
  return kHostErrNone;
}

HostErr SetVersion(const HostUtilCallbacks* utils, HostHandle handle) {
  auto* block = static_cast<uint8_t*>(utils->lockHandle(handle));
  if (!block) return kHostErrOutOfMemory;
  WriteStoredVersion(block);
  utils->unlockHandle(handle);
  return kHostErrNone;
}

// Repairs of a block of a size other than 12008 and 12808 on the out-data.
HostErr RepairSize(HostInData* in, HostOutData* out, uint32_t size) {
  HostHandle handle = out->sequenceData;
  const HostErr err = size == kFlareBlockSize12088 ? Repair12088(in->utils, handle)
                                                   : RepairOtherSize(in->utils, handle, size);
  if (handle != out->sequenceData) {
    if (in->sequenceData == out->sequenceData) in->sequenceData = handle;
    out->sequenceData = handle;
  }
  return err;
}

}  // namespace

HostErr SequenceSetup(HostInData* in, HostOutData* out, HostParam*[], HostWorld*) {
  HostErr err;
  if (!out->sequenceData) {
    err = CreateBlock(in, out);
  } else {
    const uint32_t size = in->utils->getHandleSize(out->sequenceData);
    if (size == kFlareBlockSize12808) return kHostErrNone;  // converted by the first render
    err = size == kFlareBlockSize ? SetVersion(in->utils, out->sequenceData)
                                  : RepairSize(in, out, size);
  }
  if (err != kHostErrNone) return err;
  out->flatSeqDataSize = kFlareBlockSize;
  return kHostErrNone;
}

HostErr SequenceResetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  if (!in->sequenceData) return SequenceSetup(in, out, params, output);
  if (!out->sequenceData) return kHostErrNone;
  const uint32_t size = in->utils->getHandleSize(out->sequenceData);
  if (size == kFlareBlockSize || size == kFlareBlockSize12808) return kHostErrNone;
  const HostErr err = RepairSize(in, out, size);
  if (err != kHostErrNone) return err;
  out->flatSeqDataSize = kFlareBlockSize;
  return kHostErrNone;
}

HostErr PrepareSequenceData(HostInData* in, HostOutData* out) {
  if (!out->sequenceData) return kHostErrInternal;
  const HostUtilCallbacks* utils = in->utils;
  const uint32_t size = utils->getHandleSize(out->sequenceData);
  if (size == kFlareBlockSize) return kHostErrNone;

  HostErr err;
  bool convert = false;
  if (size == kFlareBlockSize12808) {
    const auto* old = static_cast<const uint8_t*>(utils->lockHandle(out->sequenceData));
    if (!old) return kHostErrOutOfMemory;  // as every other handle that cannot be had
    convert = ReadStoredInt32(old) < kFlareBlockVersion;
    utils->unlockHandle(out->sequenceData);
  }
  err = convert ? ConvertFlareBlock12808(in, out) : RepairSize(in, out, size);
  if (err != kHostErrNone) return err;
  out->flatSeqDataSize = kFlareBlockSize;
  Engine().BindFlareBlock(static_cast<FlareBlock*>(*out->sequenceData));
  return kHostErrNone;
}
