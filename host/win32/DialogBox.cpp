// The modal dialog box over a dialog record: the template read from the
// module's resources, the init message, the host's scripted messages until
// the procedure ends the box, then the destroy message.
#include <cstring>
#include <vector>

#include "host/win32/DialogScript.h"
#include "host/win32/DialogTemplate.h"

namespace {

// Runs one scripted modal dialog at a time and keeps a record of it. HcScriptDialog stores the
// messages beforehand; DialogBoxParamA takes them, reads the template and its picture, and passes
// init, script and destroy to the procedure through Deliver. Meanwhile running points at last and
// serves as the window handle, which SetWindowPos and EndDialog compare with the one they get.
// EndDialog only marks the record, and the message loop stops when it next looks. The record and
// picture stay readable until the next box replaces them.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kMaxScript = 16;
// Dialog units to pixels for an 8-point system font: 6 x 13 pixels per
// 4 x 8 units.
constexpr int kBaseUnitX = 6, kBaseUnitY = 13;
// The low five bits of a static control's style are its kind, so the other bits are masked off:
// 0x5000000E still matches 0x0E.
constexpr uint32_t kStaticTypeMask = 0x1F, kStaticBitmap = 0x0E;
constexpr uint16_t kStaticClass = 0x82;

std::vector<HcDialogMessage> script;
HcDialogRecord last{};
// The running box, null outside one; its window handle is its record.
HcDialogRecord* running = nullptr;
std::vector<uint8_t> bitmapRgb;
int32_t bitmapWidth = 0, bitmapHeight = 0;

// memcpy allows any alignment. The bytes are taken in the machine's own order, so the
// little-endian resource data needs a little-endian machine.
int32_t ReadI32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint32_t ReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t ReadU16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Keeps an uncompressed 24-bit DIB (bottom-up or top-down) as top-down RGB.
bool KeepBitmap(const HcResource* dib) {
  // 40 bytes is the smallest header accepted and covers the fixed fields read below. A refusal
  // anywhere before the copy leaves bitmapRgb as it was.
  if (!dib || dib->size < 40) return false;
  const uint8_t* p = dib->data;
  const uint32_t headerSize = ReadU32(p);
  const int32_t width = ReadI32(p + 4);
  const int32_t rawHeight = ReadI32(p + 8);
  if (headerSize < 40 || headerSize > dib->size || ReadU16(p + 12) != 1 ||
      ReadU16(p + 14) != 24 || ReadU32(p + 16) != 0)
    return false;
  // Checked before the sign is dropped, as the lowest 32-bit value has no positive counterpart.
  // The limits also keep the size products small.
  if (width <= 0 || width > 16384 || rawHeight == 0 || rawHeight < -16384 || rawHeight > 16384)
    return false;
  const bool bottomUp = rawHeight > 0;
  const int32_t height = bottomUp ? rawHeight : -rawHeight;
  // DIB rows are padded to 4 bytes: a width of 5 needs 15 and takes 16.
  const uint64_t stride = (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4;
  // A colour table may stand before the pixels even at 24 bits. The sums are 64-bit, so a huge
  // count fails the size test instead of wrapping.
  const uint64_t colours = ReadU32(p + 32);
  const uint64_t offset = headerSize + colours * 4;
  if (offset + stride * static_cast<uint64_t>(height) > dib->size) return false;

  bitmapRgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = p + offset + stride * static_cast<uint64_t>(bottomUp ? height - 1 - y : y);
    uint8_t* dst = bitmapRgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    for (int32_t x = 0; x < width; ++x) {  // stored blue, green, red
      dst[3 * x] = row[3 * x + 2];
      dst[3 * x + 1] = row[3 * x + 1];
      dst[3 * x + 2] = row[3 * x];
    }
  }
  bitmapWidth = width;
  bitmapHeight = height;
  return true;
}

// The first static bitmap control of the template names the picture shown.
void ShowBitmaps(HINSTANCE instance, const HcDialogTemplate& t) {
  for (int32_t i = 0; i < t.itemCount; ++i) {
    const HcDialogItem& item = t.items[i];
    if (item.classOrdinal == kStaticClass && (item.style & kStaticTypeMask) == kStaticBitmap &&
        item.titleOrdinal != 0) {
      // Only the first matching control is tried; if its bitmap is not found or is refused, no
      // picture is kept.
      KeepBitmap(HcFindResource(instance, RT_BITMAP, item.titleOrdinal));
      return;
    }
  }
}

INT_PTR Deliver(HcDialogRecord& r, DLGPROC procedure, HWND window, UINT message, WPARAM wParam,
                LPARAM lParam) {
  const INT_PTR returned = procedure(window, message, wParam, lParam);
  // The event is noted after the call so that it holds the returned value. Init, 16 scripted
  // messages and destroy make 18, within the 20 places.
  if (r.eventCount < static_cast<int32_t>(sizeof r.events / sizeof r.events[0]))
    r.events[r.eventCount++] = HcDialogEvent{message, wParam, returned};
  return returned;
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, const char* templateName, HWND owner,
                        DLGPROC procedure, LPARAM initParam) {
  if (running) return -1;  // one modal box at a time
  std::vector<HcDialogMessage> messages;
  // The swap empties the shared script at once, so it is used up even if the box fails to open,
  // and a script set by the procedure waits for the next box.
  messages.swap(script);
  bitmapRgb.clear();
  bitmapWidth = bitmapHeight = 0;

  last = HcDialogRecord{};
  const auto id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(templateName));
  last.templateId = id;
  last.owner = owner;
  // Stands until EndDialog sets a result, so a box that could not start also shows -1.
  last.result = -1;
  // Only ordinal names are held.
  HcDialogTemplate t;
  const HcResource* res = reinterpret_cast<uintptr_t>(templateName) > 0xFFFF
                              ? nullptr
                              : HcFindResource(instance, RT_DIALOG, id);
  if (!procedure || !res || !HcParseDialogTemplate(res->data, res->size, &t))
    return -1;

  // Whole-number division rounds toward zero: a cx of 200 gives 300 pixels, a cy of 100 gives 162.
  last.x = t.x * kBaseUnitX / 4;
  last.y = t.y * kBaseUnitY / 8;
  last.width = t.cx * kBaseUnitX / 4;
  last.height = t.cy * kBaseUnitY / 8;
  ShowBitmaps(instance, t);

  running = &last;
  HWND window = running;
  Deliver(last, procedure, window, WM_INITDIALOG, 0, initParam);
  for (const HcDialogMessage& m : messages) {
    // Tested before each message, so ending the box during init skips the whole script.
    if (last.ended) break;
    Deliver(last, procedure, window, m.message, m.wParam, m.lParam);
  }
  // running is still set here, so the procedure can use its window during destroy.
  Deliver(last, procedure, window, WM_DESTROY, 0, 0);
  running = nullptr;
  return last.ended ? last.result : -1;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  UINT flags) {
  // The null test is needed because outside a box a null window would equal running.
  if (!running || window != running) return FALSE;
  HcDialogRecord& r = *running;
  r.x = x;
  r.y = y;
  r.width = width;
  r.height = height;
  r.insertAfter = insertAfter;
  r.positionFlags = flags;
  return TRUE;
}

int GetSystemMetrics(int index) {
  if (index == SM_CXSCREEN) return kScreenWidth;
  if (index == SM_CYSCREEN) return kScreenHeight;
  return 0;
}

BOOL EndDialog(HWND window, INT_PTR result) {
  if (!running || window != running) return FALSE;
  // A second call before the box is gone replaces the result.
  running->ended = true;
  running->result = result;
  return TRUE;
}

void HcScriptDialog(const HcDialogMessage* messages, int32_t count) {
  script.clear();
  if (!messages || count <= 0) return;
  script.assign(messages, messages + (count < kMaxScript ? count : kMaxScript));
}

bool HcLastDialogBitmap(HcBitmap* bitmap) {
  if (!bitmap || bitmapRgb.empty()) return false;
  *bitmap = HcBitmap{bitmapWidth, bitmapHeight, bitmapRgb.data()};
  return true;
}

const HcDialogRecord* HcLastDialog() { return &last; }
