// The About box: its resources as carried in the module file, and the box as
// the loaded module shows it on the dialog stand-in, closed by the host's script.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "custom/BrioFrontEnd.h"
#include "host/modfile/ModuleFile.h"
#include "host/sim/HostSim.h"
#include "host/win32/DialogScript.h"
#include "host/win32/DialogTemplate.h"

namespace {

// Copied with memcpy because a resource's bytes need not be aligned for a 32-bit read. The value
// takes the machine's byte order, so it matches the little-endian DIB header only on a
// little-endian machine.
uint32_t U32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

const std::string kBrioModule = HC_PLUGIN_DIR "/HalocraftBrio.so";

// A resource of the Brio module, read from its file; empty when it has none.
std::vector<uint8_t> BrioResource(uint16_t type, uint16_t id) {
  std::vector<uint8_t> file;
  std::string error;
  // An unreadable file and an absent resource both give an empty vector, so it is the parse or
  // size check in the calling test that fails.
  if (!ReadModuleFileBytes(kBrioModule, &file, &error)) return {};
  const ModuleResources resources = ReadModuleResources(file);
  const ModuleResource* r = FindModuleResource(resources, type, id);
  if (!r) return {};
  EXPECT_EQ(r->language, 1033);
  // The resource's offset counts from the start of the file. The bytes are copied out because
  // `file` ends with this call.
  return std::vector<uint8_t>(file.begin() + static_cast<long>(r->offset),
                              file.begin() + static_cast<long>(r->offset + r->size));
}

TEST(AboutSplash, DialogTemplateHoldsTheButtonAndThePicture) {
  const std::vector<uint8_t> dialog = BrioResource(RT_DIALOG, 120);
  HcDialogTemplate t;
  ASSERT_TRUE(HcParseDialogTemplate(dialog.data(), static_cast<uint32_t>(dialog.size()), &t));
  EXPECT_EQ(t.style, 0x900000C2u);
  EXPECT_EQ((std::vector<int>{t.x, t.y, t.cx, t.cy}), (std::vector<int>{0, 0, 297, 151}));
  EXPECT_EQ(t.fontPoints, 8);
  EXPECT_STREQ(t.fontName, "MS Sans Serif");
  ASSERT_EQ(t.itemCount, 2);
  const HcDialogItem& ok = t.items[0];
  EXPECT_EQ(ok.style, 0x40000001u);
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(ok.classOrdinal, 0x80);
  EXPECT_STREQ(ok.title, "OK");
  EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.cx, ok.cy}), (std::vector<int>{230, 122, 50, 14}));
  const HcDialogItem& picture = t.items[1];
  EXPECT_EQ(picture.style, 0x5000080Eu);
  EXPECT_EQ(picture.id, 1004);
  EXPECT_EQ(picture.classOrdinal, 0x82);
  // The picture names its bitmap by number: 113 is the RT_BITMAP id the tests below read.
  EXPECT_EQ(picture.titleOrdinal, 113);
  EXPECT_EQ((std::vector<int>{picture.x, picture.y}), (std::vector<int>{0, 0}));
}

TEST(AboutSplash, BitmapIsAnUncompressedBottomUp24BitDib) {
  const std::vector<uint8_t> bitmap = BrioResource(RT_BITMAP, 113);
  // The 40-byte header and 265200 bytes of pixels make 265240. The check is fatal so that a
  // missing resource stops the test before the header reads below.
  ASSERT_EQ(bitmap.size(), 40u + 340u * 260u * 3u);  // rows of 1020 bytes need no padding
  const uint8_t* h = bitmap.data();
  EXPECT_EQ(U32(h), 40u);
  EXPECT_EQ(static_cast<int32_t>(U32(h + 4)), 340);
  EXPECT_EQ(static_cast<int32_t>(U32(h + 8)), 260);  // positive: bottom-up
  EXPECT_EQ(U32(h + 12), 1u | 24u << 16);           // one plane, 24 bits
  EXPECT_EQ(U32(h + 16), 0u);                        // uncompressed
  EXPECT_EQ(U32(h + 32), 0u);                        // no colour table
}

// The module as the host loads it, its About command on the stand-in.
class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim.LoadModule(kBrioModule, &error)) << error;
  }
  const HcDialogRecord& ShowWith(std::initializer_list<HcDialogMessage> script) {
    // The script has to be queued before About, because the box runs and ends inside that call.
    // The reference is to the latest box's record, so a caller reads it before showing another.
    HcScriptDialog(script.begin(), static_cast<int32_t>(script.size()));
    EXPECT_EQ(sim.About(), kHostErrNone);
    return *HcLastDialog();
  }
  HostSim sim;
};

TEST_F(AboutBox, IsCentredOnTheScreenAtThePictureSize) {
  const HcDialogRecord& box = ShowWith({kHcPressEnter});
  EXPECT_EQ(box.templateId, 120);
  EXPECT_EQ(box.owner, nullptr);
  // The position fits a 1024 x 768 screen: (1024 - 340) / 2 = 342 and (768 - 260) / 2 = 254. The
  // size is the bitmap's in pixels, not the template's 297 x 151.
  EXPECT_EQ((std::vector<int>{box.x, box.y, box.width, box.height}),
            (std::vector<int>{342, 254, 340, 260}));
  EXPECT_EQ(box.insertAfter, HWND_TOP);
  EXPECT_EQ(box.positionFlags, SWP_NOACTIVATE);
  ASSERT_GE(box.eventCount, 1);
  EXPECT_EQ(box.events[0].message, WM_INITDIALOG);
  EXPECT_EQ(box.events[0].returned, TRUE);
}

TEST_F(AboutBox, EnterAndALeftClickCloseItEscapeDoesNot) {
  struct Case {
    const char* what;
    HcDialogMessage message;
    bool closes;
  };
  for (const Case& c : {Case{"Enter", kHcPressEnter, true}, Case{"left click", kHcLeftClick, true},
                        Case{"Escape", kHcPressEscape, false},
                        Case{"another command", HcDialogMessage{WM_COMMAND, 1004, 0}, false}}) {
    // Each pass shows a new box with one message. If that doesn't close it, the script runs out
    // and the box is torn down with -1, so there are three events either way.
    const HcDialogRecord& box = ShowWith({c.message});
    EXPECT_EQ(box.ended, c.closes) << c.what;
    EXPECT_EQ(box.result, c.closes ? 1 : -1) << c.what;
    ASSERT_EQ(box.eventCount, 3) << c.what;  // init, the message, destroy
    // TRUE is expected even where the box stays open: its procedure claims the message without
    // ending the box.
    EXPECT_EQ(box.events[1].returned, TRUE) << c.what;
    EXPECT_EQ(box.events[2].message, WM_DESTROY);
    EXPECT_EQ(box.events[2].returned, TRUE);
  }
}

TEST_F(AboutBox, StaysOpenPastEscapeUntilEnterAndIgnoresOtherMessages) {
  const HcDialogRecord& box =
      ShowWith({kHcPressEscape, HcDialogMessage{0x0200, 0, 0}, kHcPressEnter, kHcLeftClick});
  EXPECT_TRUE(box.ended);
  EXPECT_EQ(box.result, 1);
  // The events are init, Escape, 0x0200, Enter and destroy. The box's procedure leaves 0x0200
  // alone, so that one returns FALSE.
  ASSERT_EQ(box.eventCount, 5);  // the click after Enter is never delivered
  EXPECT_EQ(box.events[2].message, 0x0200u);
  EXPECT_EQ(box.events[2].returned, FALSE);
  EXPECT_EQ(box.events[3].message, WM_COMMAND);
  EXPECT_EQ(box.events[4].message, WM_DESTROY);
}

TEST_F(AboutBox, ShowsTheSplashBitmap) {
  ShowWith({kHcPressEnter});
  HcBitmap bitmap;
  ASSERT_TRUE(HcLastDialogBitmap(&bitmap));
  EXPECT_EQ(bitmap.width, 340);
  EXPECT_EQ(bitmap.height, 260);
  // The picture's top-left pixel is the last stored row's first pixel.
  const std::vector<uint8_t> dib = BrioResource(RT_BITMAP, 113);
  ASSERT_EQ(dib.size(), 40u + 340u * 260u * 3u);
  // The top row is stored row 259, at byte 40 + 259 * 1020 = 264220. A stored pixel is blue,
  // green, red, hence the reversed indexes below.
  const uint8_t* stored = dib.data() + 40 + 259 * 1020;
  EXPECT_EQ(bitmap.rgb[0], stored[2]);
  EXPECT_EQ(bitmap.rgb[1], stored[1]);
  EXPECT_EQ(bitmap.rgb[2], stored[0]);
}

}  // namespace
