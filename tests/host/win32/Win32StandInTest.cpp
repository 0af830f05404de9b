// The dialog stand-in over small fixture module files: damaged templates and
// bitmaps are refused without reading past them, pictures come out top-down
// in RGB, and a box its script never closes is torn down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/modfile/ResourceStoreFormat.h"
#include "host/win32/DialogScript.h"
#include "host/win32/DialogTemplate.h"
#include "resources/ResourceStore.h"
#include "ElfImage.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}

// A template without a font, with one static bitmap control showing `bitmap`.
std::vector<uint8_t> PictureTemplate(uint16_t bitmap) {
  std::vector<uint8_t> t;
  Put32(t, 0x80000000);  // popup
  Put32(t, 0);
  Put16(t, 1);
  for (int i = 0; i < 4; ++i) Put16(t, 10);
  Put16(t, 0);  // menu
  Put16(t, 0);  // class
  Put16(t, 'H');  // caption "Hi"
  Put16(t, 'i');
  Put16(t, 0);
  while (t.size() % 4) t.push_back(0);
  Put32(t, 0x5000000E);
  Put32(t, 0);
  for (int i = 0; i < 4; ++i) Put16(t, 0);
  Put16(t, 7);
  Put16(t, 0xFFFF);
  Put16(t, 0x82);
  Put16(t, 0xFFFF);
  Put16(t, bitmap);
  Put16(t, 0);
  return t;
}

// A 24-bit DIB, width x height, pixel (x, y) from the top = (x, y, 9).
std::vector<uint8_t> Dib(int32_t width, int32_t height, bool bottomUp) {
  std::vector<uint8_t> d;
  Put32(d, 40);
  Put32(d, static_cast<uint32_t>(width));
  Put32(d, static_cast<uint32_t>(bottomUp ? height : -height));
  Put16(d, 1);
  Put16(d, 24);
  for (int i = 0; i < 6; ++i) Put32(d, 0);
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  d.insert(d.end(), stride * static_cast<size_t>(height), 0);
  for (int32_t row = 0; row < height; ++row) {
    const int32_t y = bottomUp ? height - 1 - row : row;
    uint8_t* p = d.data() + 40 + stride * static_cast<size_t>(row);
    for (int32_t x = 0; x < width; ++x) {
      p[3 * x] = 9;  // blue
      p[3 * x + 1] = static_cast<uint8_t>(y);
      p[3 * x + 2] = static_cast<uint8_t>(x);
    }
  }
  return d;
}

INT_PTR EndOnClick(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_LBUTTONUP) EndDialog(window, 7);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The module whose resources a test's boxes use.
HINSTANCE fixtureModule = nullptr;

// Writes a fixture module file holding dialog 900 and bitmap 901 and opens it
// as a data file, for one test.
class StandIn : public ::testing::Test {
 protected:
  void Register(const std::vector<uint8_t>& dialog, const std::vector<uint8_t>& bitmap) {
    const std::vector<uint8_t> store = BuildResourceStore(
        {{RT_DIALOG, "", 900, 1033, dialog}, {RT_BITMAP, "", 901, 1033, bitmap}});
    ASSERT_TRUE(WriteTestFile(path_, MakeElfImage(kResourceSectionName, store)));
    fixtureModule = LoadLibraryExA(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(fixtureModule, nullptr);
  }
  void Unregister() {
    if (fixtureModule) {
      EXPECT_EQ(FreeLibrary(fixtureModule), TRUE);
    }
    fixtureModule = nullptr;
  }
  void TearDown() override {
    Unregister();
    std::remove(path_.c_str());
  }
  INT_PTR Run(std::initializer_list<HcDialogMessage> script) {
    HcScriptDialog(script.begin(), static_cast<int32_t>(script.size()));
    return DialogBoxParamA(fixtureModule, MAKEINTRESOURCEA(900), nullptr, EndOnClick, 0);
  }
  const std::string path_ =
      std::string(HC_BINARY_DIR) + "/standin_fixture_" + std::to_string(getpid()) + ".so";
};

TEST_F(StandIn, TruncatedTemplatesAreRefused) {
  const std::vector<uint8_t> t = PictureTemplate(901);
  HcDialogTemplate parsed;
  ASSERT_TRUE(HcParseDialogTemplate(t.data(), static_cast<uint32_t>(t.size()), &parsed));
  EXPECT_STREQ(parsed.items[0].title, "");
  EXPECT_EQ(parsed.items[0].titleOrdinal, 901);
  for (size_t n = 0; n < t.size(); ++n) {
    std::vector<uint8_t> cut(t.begin(), t.begin() + static_cast<long>(n));  // exact size for ASan
    EXPECT_FALSE(HcParseDialogTemplate(cut.data(), static_cast<uint32_t>(n), &parsed)) << n;
  }
}

TEST_F(StandIn, TheBoxRunsUntilItsProcedureEndsIt) {
  Register(PictureTemplate(901), Dib(3, 2, true));
  EXPECT_EQ(Run({HcDialogMessage{WM_COMMAND, IDOK, 0}, kHcLeftClick}), 7);
  EXPECT_TRUE(HcLastDialog()->ended);
  // A script that runs out leaves the box open: it is torn down with -1.
  EXPECT_EQ(Run({kHcPressEnter}), -1);
  EXPECT_FALSE(HcLastDialog()->ended);
  EXPECT_EQ(HcLastDialog()->events[HcLastDialog()->eventCount - 1].message, WM_DESTROY);
  // Outside a running box the window calls do nothing.
  EXPECT_EQ(EndDialog(nullptr, 1), FALSE);
}

TEST_F(StandIn, PicturesComeOutTopDownInRgb) {
  for (bool bottomUp : {true, false}) {
    Register(PictureTemplate(901), Dib(3, 2, bottomUp));  // rows padded from 9 to 12 bytes
    Run({kHcLeftClick});
    HcBitmap b;
    ASSERT_TRUE(HcLastDialogBitmap(&b));
    ASSERT_EQ(b.width, 3);
    ASSERT_EQ(b.height, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const uint8_t* p = b.rgb + (y * 3 + x) * 3;
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{x, y, 9}))
            << "bottom-up " << bottomUp << " at " << x << "," << y;
      }
    Unregister();
  }
}

TEST_F(StandIn, DamagedBitmapsShowNothing) {
  struct Case {
    const char* what;
    std::vector<uint8_t> dib;
  };
  std::vector<uint8_t> shortPixels = Dib(4, 4, true);
  shortPixels.pop_back();
  std::vector<uint8_t> paletted = Dib(2, 2, true);
  paletted[14] = 8;
  std::vector<uint8_t> huge = Dib(1, 1, true);
  huge[8] = huge[9] = huge[10] = 0xFF;
  huge[11] = 0x7F;  // height 2^31 - 1
  std::vector<uint8_t> smallest = Dib(1, 1, true);
  smallest[8] = smallest[9] = smallest[10] = 0;
  smallest[11] = 0x80;  // height -2^31
  for (Case& c : std::vector<Case>{{"short pixels", shortPixels},
                                   {"8 bits", paletted},
                                   {"huge height", huge},
                                   {"most negative height", smallest},
                                   {"header only", std::vector<uint8_t>(20, 0)}}) {
    Register(PictureTemplate(901), c.dib);
    EXPECT_EQ(Run({kHcLeftClick}), 7) << c.what;  // the box itself still runs
    HcBitmap b;
    EXPECT_FALSE(HcLastDialogBitmap(&b)) << c.what;
    Unregister();
  }
}

// A procedure that opens a second box while its own runs gets -1 and leaves
// the running box intact.
INT_PTR nestedResult = 0;
INT_PTR OpenAnotherAtInit(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG)
    nestedResult = DialogBoxParamA(fixtureModule, MAKEINTRESOURCEA(900), nullptr, EndOnClick, 0);
  if (message == WM_LBUTTONUP) EndDialog(window, 5);
  return TRUE;
}

TEST_F(StandIn, OneBoxRunsAtATime) {
  Register(PictureTemplate(901), Dib(3, 2, true));
  HcScriptDialog(&kHcLeftClick, 1);
  EXPECT_EQ(DialogBoxParamA(fixtureModule, MAKEINTRESOURCEA(900), nullptr, OpenAnotherAtInit, 0),
            5);
  EXPECT_EQ(nestedResult, -1);
  EXPECT_EQ(HcLastDialog()->eventCount, 3);  // init, the click, destroy
}

TEST_F(StandIn, AMissingTemplateGivesMinusOne) {
  HcScriptDialog(nullptr, 0);
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(12345), nullptr, EndOnClick, 0), -1);
}

}  // namespace
