// Stored (big-endian) and native byte order of the flare block.
#include <cstring>

#include "engine/FlareEngine.h"
#include "engine/SequenceData.h"

void Swap16(void* value) {
  auto* bytes = static_cast<uint8_t*>(value);
  const uint8_t first = bytes[0];
  bytes[0] = bytes[1];
  bytes[1] = first;
}

void Swap32(void* value) {
  auto* bytes = static_cast<uint8_t*>(value);
  uint8_t copy[4];
  std::memcpy(copy, bytes, 4);
  bytes[0] = copy[3];
  bytes[1] = copy[2];
  bytes[2] = copy[1];
  bytes[3] = copy[0];
}

int32_t ClampedElementCount(int32_t count) {
  // Loops use the low 16 bits as a signed number; data from outside may hold
  // anything, and the block has room for 100 elements.
  const auto low = static_cast<int16_t>(static_cast<uint32_t>(count) & 0xFFFF);
  if (low < 0) return 0;
  return low > kMaxElements ? kMaxElements : low;
}

namespace {

constexpr size_t kNameSize = sizeof(FlareElement::name);

void SwapNumbers(FlareElement& element) {
  auto* bytes = reinterpret_cast<uint8_t*>(&element);
  for (size_t offset = 0; offset < 28; offset += 4) Swap32(bytes + offset);
  for (size_t offset = 28; offset < 42; offset += 2) Swap16(bytes + offset);
}

// Byte 0 := the bytes from byte 0 up to the first 0 byte, searched inside the
// field and kept at most 62 so that the reverse conversion stays inside it.
void NameToStored(uint8_t* name) {
  const void* zero = std::memchr(name, 0, kNameSize);
  size_t length = zero ? static_cast<const uint8_t*>(zero) - name : kNameSize;
  if (length > kMaxNameLengthByte) length = kMaxNameLengthByte;
  name[0] = static_cast<uint8_t>(length);
}

void SwapHeader(FlareBlock& block) {
  auto* bytes = reinterpret_cast<uint8_t*>(&block);
  Swap32(bytes + offsetof(FlareBlock, version));
  Swap32(bytes + offsetof(FlareBlock, list));
}

void NameFromStored(uint8_t* name) {
  const size_t length = name[0] > kMaxNameLengthByte ? kMaxNameLengthByte : name[0];
  name[1 + length] = 0;
  name[0] = 0x70;
}

}  // namespace

void FlareEngine::FlareBlockToStored() {
  if (!flareBlock) return;
  const int32_t count = ClampedElementCount(flareBlock->list.count);
  SwapHeader(*flareBlock);
  for (int32_t i = 0; i < count; ++i) {
    FlareElement& element = flareBlock->list.elements[i];
    SwapNumbers(element);
    NameToStored(element.name);
  }
}

void FlareEngine::FlareBlockFromStored() {
  if (!flareBlock) return;
  SwapHeader(*flareBlock);
  const int32_t count = ClampedElementCount(flareBlock->list.count);
  for (int32_t i = 0; i < count; ++i) {
    FlareElement& element = flareBlock->list.elements[i];
    SwapNumbers(element);
    NameFromStored(element.name);
  }
}
