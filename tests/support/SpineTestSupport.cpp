#include "SpineTestSupport.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "FakeBridge.h"
#include "TestFrontEnd.h"
#include "engine/EntryPoint.h"

std::string Sha256(const uint8_t* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  char byte[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", digest[i]);
    hex += byte;
  }
  return hex;
}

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
