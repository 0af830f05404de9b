// The PIPL writer: header, properties in their fixed order, data forms with
// their fill.
#include "resources/BuildPipl.h"

#include <cstring>

#include "records/PluginVersion.h"

namespace {

constexpr size_t kHeaderSize = 10;

uint32_t FourChar(const char code[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// Property data in its forms.
std::vector<uint8_t> U32Data(uint32_t v) {
  std::vector<uint8_t> d;
  Put32(d, v);
  return d;
}
std::vector<uint8_t> VersionData(PiplVersion v) {
  std::vector<uint8_t> d;
  Put16(d, static_cast<uint16_t>(v.major));
  Put16(d, static_cast<uint16_t>(v.minor));
  return d;
}
// A length byte and the characters, filled to a multiple of 4 inside the data.
std::vector<uint8_t> LengthPrefixed(const char* s) {
  const size_t n = std::strlen(s);
  std::vector<uint8_t> d((1 + n + 3) / 4 * 4, 0);
  d[0] = static_cast<uint8_t>(n);
  std::memcpy(d.data() + 1, s, n);
  return d;
}
// The characters and a NUL, filled to a multiple of 4 inside the data.
std::vector<uint8_t> NulTerminated(const char* s) {
  const size_t n = std::strlen(s);
  std::vector<uint8_t> d((n + 1 + 3) / 4 * 4, 0);
  std::memcpy(d.data(), s, n);
  return d;
}

class PropertyList {
 public:
  PropertyList() : bytes_(kHeaderSize, 0) {}
  void Add(const char key[5], const std::vector<uint8_t>& data) {
    Put32(bytes_, FourChar("8BIM"));
    Put32(bytes_, FourChar(key));
    Put32(bytes_, 0);  // property id
    Put32(bytes_, static_cast<uint32_t>(data.size()));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    // The header is 10 bytes: properties start at multiples of 4 after it.
    while ((bytes_.size() - kHeaderSize) % 4) bytes_.push_back(0);
    ++count_;
  }
  std::vector<uint8_t> Finish() {
    std::vector<uint8_t> header;
    Put16(header, 1);
    Put32(header, 0);  // list version
    Put32(header, count_);
    std::memcpy(bytes_.data(), header.data(), kHeaderSize);
    return std::move(bytes_);
  }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t count_ = 0;
};

}  // namespace

std::vector<uint8_t> BuildPipl(const ModuleProperties& m) {
  PropertyList list;
  list.Add("kind", U32Data(FourChar("eFKT")));
  list.Add("name", LengthPrefixed(m.name));
  list.Add("catg", LengthPrefixed(kPiplCategory));
  list.Add("wx86", NulTerminated(kPiplEntryPoint));
  list.Add("ePVR", VersionData(kPiplPluginVersion));
  list.Add("eSVR", VersionData(m.sdkVersion));
  if (m.secondVersionPair) {
    list.Add("ePVR", VersionData(kPiplPluginVersion));
    list.Add("eSVR", VersionData(kPiplSecondSdkVersion));
  }
  list.Add("eVER", U32Data(kPluginVersion));
  list.Add("eINF", {0, 0});  // an i16; the 2 fill bytes after it are not counted
  list.Add("eGLO", U32Data(static_cast<uint32_t>(kPluginOutFlags)));
  list.Add("eMNA", LengthPrefixed(m.matchName));
  list.Add("aeFL", U32Data(static_cast<uint32_t>(m.effectFlags)));
  list.Add("aeRD", U32Data(0));
  return list.Finish();
}
