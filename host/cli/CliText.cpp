// Text helpers of the command: GB2312 to UTF-8, JSON strings, numbers, error names.
#include <iconv.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Cli.h"

// Converts in chunks of up to 256 output bytes. When no converter can be opened, the input comes
// back unconverted.
std::string Gb2312ToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buffer, static_cast<size_t>(o - buffer));
    // E2BIG only means the chunk is full, so the loop goes on from where iconv stopped. Any other
    // failure costs one input byte: a lone lead byte 0xB0 at the end becomes one U+FFFD and the
    // loop ends.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is no GB2312 text
      ++in;
      --inLeft;
      // Puts the converter back in its initial state before it resumes after the skipped byte.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  // Unsigned, because as negative chars the UTF-8 bytes from 0x80 up would pass the c < 0x20 test
  // and be escaped.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string HostErrorText(HostErr err) {
  switch (err) {
    case kHostErrNone:
      return "no error";
    case kHostErrOutOfMemory:
      return "out of memory";
    case kHostErrInternal:
      return "internal structure damaged";
    case kHostErrCancelled:
      return "cancelled";
    default:
      return "host error";
  }
}

namespace {

// True when only blanks follow the number: like the leading blanks that the
// conversions skip, trailing ones are accepted.
bool OnlyBlanksFrom(const char* end) {
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

}  // namespace

bool ParseInt(const std::string& s, long long min, long long max, long long* out) {
  if (s.empty()) return false;
  // strtoll reports overflow through errno but never clears it, so an old error would reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // "12 " passes, "12x" and "" fail; *out is then left untouched.
  if (errno != 0 || end == s.c_str() || !OnlyBlanksFrom(end) || v < min || v > max) return false;
  *out = v;
  return true;
}

bool ParseDouble(const std::string& s, double* out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod reads "inf" and "nan" without an error, so they are refused here.
  if (errno != 0 || end == s.c_str() || !OnlyBlanksFrom(end) || !std::isfinite(v)) return false;
  *out = v;
  return true;
}
