#include "SpineTestSupport.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "FakeBridge.h"
#include "TestFrontEnd.h"
#include "engine/EntryPoint.h"

std::string Sha256(const uint8_t* data, size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  // Two hex digits and the terminating 0.
  char byte[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", digest[i]);
    hex += byte;
  }
  return hex;
}

int32_t StoredInt32(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 does not
  // fit an int. The bytes 00 01 00 05 give 0x10005.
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
  SetAllocHook(nullptr);
  SetZeroAllocHook(nullptr);
  SetFreeHook(nullptr);
  Bridge().Reset();
  FrontEnd() = TestFrontEnd();
}
