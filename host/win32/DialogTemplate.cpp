// Reading a dialog template: fixed fields, then variable-length names or
// ordinals, items aligned to 4 bytes from the template's start.
#include "host/win32/DialogTemplate.h"

#include <cstring>

namespace {

constexpr uint32_t kDsSetFont = 0x40;

class Reader {
 public:
  Reader(const uint8_t* data, uint32_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  uint16_t U16() {
    uint16_t v = 0;
    Take(&v, 2);
    return v;
  }
  uint32_t U32() {
    uint32_t v = 0;
    Take(&v, 4);
    return v;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  void Skip(uint32_t n) {
    if (!ok_ || n > size_ - at_) ok_ = false;
    else at_ += n;
  }
  void AlignTo4() { Skip((4 - at_ % 4) % 4); }
  // A UTF-16 string to its NUL, kept as ASCII ('?' for anything else).
  void String(char* out, size_t capacity, uint16_t first) {
    size_t n = 0;
    for (uint16_t c = first; ok_ && c != 0; c = U16()) {
      if (out && n + 1 < capacity) out[n++] = c < 0x80 ? static_cast<char>(c) : '?';
    }
    if (out) out[n] = 0;
  }
  // A name or an ordinal: 0 (none), 0xFFFF then the ordinal, or a string.
  uint16_t NameOrOrdinal(char* text, size_t capacity) {
    if (text) text[0] = 0;
    const uint16_t first = U16();
    if (first == 0) return 0;
    if (first == 0xFFFF) return U16();
    String(text, capacity, first);
    return 0;
  }

 private:
  void Take(void* v, uint32_t n) {
    if (!ok_ || n > size_ - at_) {
      ok_ = false;
      return;
    }
    std::memcpy(v, data_ + at_, n);
    at_ += n;
  }
  const uint8_t* data_;
  uint32_t size_;
  uint32_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

bool HcParseDialogTemplate(const uint8_t* data, uint32_t size, HcDialogTemplate* out) {
  if (!data || !out) return false;
  *out = HcDialogTemplate{};
  Reader r(data, size);
  out->style = r.U32();
  if (out->style == 0xFFFF0001u) return false;  // an extended template
  r.U32();  // extended style
  const uint16_t count = r.U16();
  out->x = r.I16();
  out->y = r.I16();
  out->cx = r.I16();
  out->cy = r.I16();
  if (!r.ok() || count > 8) return false;
  r.NameOrOrdinal(nullptr, 0);  // menu
  r.NameOrOrdinal(nullptr, 0);  // window class
  r.String(nullptr, 0, r.U16());  // caption
  if (out->style & kDsSetFont) {
    out->fontPoints = r.I16();
    r.String(out->fontName, sizeof out->fontName, r.U16());
  }
  for (uint16_t i = 0; i < count && r.ok(); ++i) {
    r.AlignTo4();
    HcDialogItem& item = out->items[i];
    item.style = r.U32();
    r.U32();  // extended style
    item.x = r.I16();
    item.y = r.I16();
    item.cx = r.I16();
    item.cy = r.I16();
    item.id = r.U16();
    item.classOrdinal = r.NameOrOrdinal(nullptr, 0);
    item.titleOrdinal = r.NameOrOrdinal(item.title, sizeof item.title);
    r.Skip(r.U16());  // creation data
  }
  if (!r.ok()) return false;
  out->itemCount = count;
  return true;
}
