#include "SpineTestSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>

#include "ElementBuilder.h"
#include "FakeBridge.h"
#include "TestFrontEnd.h"
#include "engine/EntryPoint.h"

int32_t StoredInt32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
}
int16_t StoredInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] << 8 | p[1]); }
float StoredFloat(const uint8_t* p) {
  const uint32_t bits = static_cast<uint32_t>(StoredInt32(p));
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

namespace {

void PutBigEndian(uint8_t* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}

}  // namespace

std::vector<uint8_t> StoredElement(const FlareElement& element) {
  std::vector<uint8_t> out(sizeof element);
  std::memcpy(out.data(), &element, sizeof element);
  const float floats[] = {element.brightness, element.scale,    element.angle,
                          element.softness,   element.axisPosition, element.reserved1,
                          element.reserved2};
  for (size_t i = 0; i < std::size(floats); ++i) {
    uint32_t bits;
    std::memcpy(&bits, &floats[i], 4);
    PutBigEndian(&out[4 * i], bits, 4);
  }
  const int16_t shorts[] = {element.type,   element.count,  element.reserved3, element.sides,
                            element.paramA, element.paramB, element.paramC};
  for (size_t i = 0; i < std::size(shorts); ++i)
    PutBigEndian(&out[28 + 2 * i], static_cast<uint16_t>(shorts[i]), 2);
  uint8_t* name = &out[offsetof(FlareElement, name)];
  name[0] = static_cast<uint8_t>(std::strlen(reinterpret_cast<const char*>(element.name)));
  return out;
}

std::vector<uint8_t> StoredFlareBlock(int32_t version, const std::vector<FlareElement>& elements) {
  std::vector<uint8_t> block(kFlareBlockSize, 0);
  PutBigEndian(&block[0], static_cast<uint32_t>(version), 4);
  PutBigEndian(&block[4], static_cast<uint32_t>(elements.size()), 4);
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::vector<uint8_t> stored = StoredElement(elements[i]);
    std::copy(stored.begin(), stored.end(), block.begin() + 8 + sizeof(FlareElement) * i);
  }
  return block;
}

std::vector<FlareElement> DefaultFlareElements() {
  return {MakeElement(kGlowBall,
                      [](FlareElement& e) {
                        e.option = 1;
                        e.anamorphic = 1;
                      }),
          MakeElement(kPolySpread,
                      [](FlareElement& e) {
                        e.reserved1 = -2.0f;
                        e.reserved2 = 0.625f;
                        e.count = 42;
                        e.scale = 0.37f;
                        e.colour1 = {20, 30, 50, 255};
                        e.paramA = 291;
                        e.paramB = 1458;
                        e.paramC = 437;
                        e.anamorphic = 1;
                      }),
          MakeElement(kStarFilter, [](FlareElement& e) { e.anamorphic = 1; })};
}

std::string MakeTempDir() {
  char pattern[] = "/tmp/hc_spine_XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? std::string(dir) : std::string();
}
void RemoveTree(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}
void WriteFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

void ResetSpineState() {
  Engine() = FlareEngine();
  GpuAvailable = true;
  HostMainWindow = nullptr;
  Bridge().Reset();
  FrontEnd() = TestFrontEnd();
}

namespace {

LockRefusingHost* gRefusingHost = nullptr;
std::map<HostHandle, uint32_t> gRefusedSizes;

HostHandle RefusingNew(uint32_t size) {
  auto handle = static_cast<HostHandle>(std::malloc(sizeof(void*)));
  *handle = std::calloc(1, size ? size : 1);
  gRefusedSizes[handle] = size;
  ++gRefusingHost->live;
  return handle;
}
void* RefusingLock(HostHandle) { return nullptr; }
void RefusingUnlock(HostHandle) {}
void RefusingDispose(HostHandle handle) {
  if (gRefusedSizes.erase(handle) == 0) return;
  std::free(*handle);
  std::free(handle);
  --gRefusingHost->live;
}
uint32_t RefusingSize(HostHandle handle) {
  const auto it = gRefusedSizes.find(handle);
  return it == gRefusedSizes.end() ? 0 : it->second;
}
HostErr RefusingResize(uint32_t size, HostHandle* handle) {
  void* block = std::realloc(**handle, size ? size : 1);
  if (!block) return kHostErrOutOfMemory;
  **handle = block;
  gRefusedSizes[*handle] = size;
  return kHostErrNone;
}
HostErr RefusingPlatformData(HostEffectRef, int32_t which, void* out) {
  if (which == kPlatformPluginPath)
    std::strcpy(static_cast<char*>(out), "/nonexistent/HCSpineTest.so");
  else
    *static_cast<void**>(out) = nullptr;
  return kHostErrNone;
}

}  // namespace

LockRefusingHost::LockRefusingHost() {
  gRefusingHost = this;
  utils.newHandle = RefusingNew;
  utils.lockHandle = RefusingLock;
  utils.unlockHandle = RefusingUnlock;
  utils.disposeHandle = RefusingDispose;
  utils.getHandleSize = RefusingSize;
  utils.resizeHandle = RefusingResize;
  utils.strcpy = std::strcpy;
  utils.getPlatformData = RefusingPlatformData;
  in.utils = &utils;
}

LockRefusingHost::~LockRefusingHost() {
  while (!gRefusedSizes.empty()) RefusingDispose(gRefusedSizes.begin()->first);
  gRefusingHost = nullptr;
}

HostHandle LockRefusingHost::Handle(uint32_t size) { return RefusingNew(size); }
