// The PIPL layout: a 10-byte header, then properties of 16 header bytes and
// their data, each starting at a multiple of 4 after the header.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/modfile/PiplList.h"

namespace {

// Turns the bytes of a property list into a PiplList and its values into text. DecodePipl walks
// the properties in stored order, testing each length against the bytes left before it reads. On
// damage it sets the error and returns the properties decoded so far. The describing functions
// work on those decoded copies and fall back to hexadecimal when a value does not have the shape
// its key calls for.
constexpr size_t kHeaderSize = 10;
constexpr size_t kPropertyHeaderSize = 16;

// Integers are put together byte by byte, so p needs no alignment and the result does not depend
// on the machine's byte order.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

// A four-character code is stored as a little-endian integer whose high byte
// is the first character.
std::string FourChar(uint32_t v) {
  // For example 0x6E616D65, stored as the bytes 65 6D 61 6E, gives "name".
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

std::string Quoted(const std::string& s) {
  std::string q = "\"";
  // As unsigned char, bytes from 0x80 up compare as large values and are escaped; as a signed char
  // they would be negative.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      q += hex;
    } else {
      q += static_cast<char>(c);
    }
  }
  return q + "\"";
}

std::string Hex32(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

std::string HexBytes(const std::vector<uint8_t>& data) {
  std::string s;
  for (size_t i = 0; i < data.size(); ++i) {
    // Holds exactly a space, two digits and the NUL.
    char byte[4];
    std::snprintf(byte, sizeof byte, "%s%02X", i ? " " : "", data[i]);
    s += byte;
  }
  return s.empty() ? "(no data)" : s;
}

}  // namespace

PiplList DecodePipl(std::span<const uint8_t> bytes) {
  PiplList list;
  const uint8_t* b = bytes.data();
  const size_t n = bytes.size();
  if (n < kHeaderSize) {
    list.error = "property list shorter than its header";
    return list;
  }
  list.version = static_cast<int16_t>(U16(b));
  list.listVersion = static_cast<int32_t>(U32(b + 2));
  const uint32_t count = U32(b + 6);
  // Each property takes at least 16 bytes, which bounds the count: 42 bytes leave 32 after the
  // header, so at most 2. Dividing avoids a product that could overflow.
  if (count > (n - kHeaderSize) / kPropertyHeaderSize) {
    list.error = "property count " + std::to_string(count) + " does not fit in " +
                 std::to_string(n) + " bytes";
    return list;
  }
  size_t at = kHeaderSize;
  for (uint32_t i = 0; i < count; ++i) {
    // at never exceeds n, because of the clamp at the end of the loop, so the subtraction cannot
    // wrap.
    if (n - at < kPropertyHeaderSize) {
      list.error = "property " + std::to_string(i + 1) + " truncated";
      return list;
    }
    PiplProperty p;
    p.vendor = FourChar(U32(b + at));
    p.key = FourChar(U32(b + at + 4));
    p.id = static_cast<int32_t>(U32(b + at + 8));
    p.offset = static_cast<uint32_t>(at);
    const uint32_t length = U32(b + at + 12);
    const size_t data = at + kPropertyHeaderSize;
    // Compared with the bytes left rather than by adding to data, so that a huge length cannot
    // wrap past the test.
    if (length > n - data) {
      list.error =
          "data of property " + std::to_string(i + 1) + " (" + p.key + ") runs past the end";
      return list;
    }
    p.data.assign(b + data, b + data + length);
    list.properties.push_back(std::move(p));
    // The next property starts at the next multiple of 4 after the header.
    const size_t end = data + length;
    // Data of 5 bytes in the first property ends at 31, which is 21 after the header; 3 bytes of
    // padding put the next property at 34.
    at = end + (4 - (end - kHeaderSize) % 4) % 4;
    // The padding after the last property may be absent from the bytes.
    if (at > n) at = n;
  }
  return list;
}

const PiplProperty* FindPiplProperty(const PiplList& list, const std::string& key) {
  for (const PiplProperty& p : list.properties)
    if (p.key == key) return &p;
  return nullptr;
}

std::string PiplLengthPrefixedText(const PiplProperty& p) {
  // The first byte counts the characters after it. The test for empty data comes first, since
  // size() - 1 would wrap.
  if (p.data.empty() || p.data[0] > p.data.size() - 1) return {};
  return std::string(reinterpret_cast<const char*>(p.data.data() + 1), p.data[0]);
}

std::string DescribePiplValue(const PiplProperty& p) {
  const std::vector<uint8_t>& d = p.data;
  const std::string& k = p.key;
  if (k == "name" || k == "catg" || k == "eMNA") {
    // The same test as in PiplLengthPrefixedText, made here so that damaged data shows as bytes
    // and not as an empty string.
    if (d.empty() || d[0] > d.size() - 1) return HexBytes(d);
    return Quoted(PiplLengthPrefixedText(p));
  }
  if (k == "wx86") {
    const auto nul = std::find(d.begin(), d.end(), uint8_t{0});
    if (nul == d.end()) return HexBytes(d);  // no NUL (an empty value has none either)
    return Quoted(std::string(d.begin(), nul));
  }
  if ((k == "ePVR" || k == "eSVR") && d.size() == 4)
    return std::to_string(static_cast<int16_t>(U16(d.data()))) + "." +
           std::to_string(static_cast<int16_t>(U16(d.data() + 2)));
  if (k == "kind" && d.size() == 4) return FourChar(U32(d.data()));
  if (k == "eINF" && d.size() == 2) return std::to_string(static_cast<int16_t>(U16(d.data())));
  if (k == "eVER" && d.size() == 4) {
    // The fields are packed into one integer: 0x00080201 reads as 1.0.0, stage 1, build 1.
    const uint32_t v = U32(d.data());
    return Hex32(v) + " (" + std::to_string(v >> 19 & 0xF) + "." + std::to_string(v >> 15 & 0xF) +
           "." + std::to_string(v >> 11 & 0xF) + ", stage " + std::to_string(v >> 9 & 0x3) +
           ", build " + std::to_string(v & 0x1FF) + ")";
  }
  if (d.size() == 4) return Hex32(U32(d.data()));
  return HexBytes(d);
}
