// The GB2312 texts of the custom-flare editions read back through iconv
// against their UTF-8 spelling.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "custom/CustomFlareTexts.h"

namespace {

// Converts one whole string in a single iconv call. Invalid or cut-off input adds a test failure,
// and the text converted up to that point is still returned, so the caller's comparison shows
// where it stopped.
std::string Gb2312ToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "GB2312");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // A two-byte GB2312 character needs at most three UTF-8 bytes and an ASCII byte needs one, so
  // three times the input is always enough; the extra 4 keeps the buffer non-empty for empty
  // input.
  std::string in = bytes, out(bytes.size() * 3 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << "not GB2312: " << bytes;
  // iconv has lowered dstLeft by the bytes it wrote, so this cuts off the unused zero tail.
  out.resize(out.size() - dstLeft);
  return out;
}

struct Text {
  const char* gb2312;
  const char* utf8;
  // False skips the length check: the obscuration list takes exactly 32 bytes and would fail it.
  bool name;  // goes into the 32-byte name field
};

TEST(CustomFlareTexts, ParameterNamesAndObscurationTypesReadBack) {
  const Text texts[] = {
      {kCustomNameBrightness, "亮度", true},
      {kCustomNameScale, "缩放", true},
      {kCustomNameLightPosition, "光照源位置", true},
      {kCustomNameColour, "颜色", true},
      {kCustomNameAngle, "角度", true},
      {kBrioFlareTypeName, "光斑类型", true},
      {kCustomNamePositionLayer, "位置层", true},
      {kCustomNameObscurationLayer, "昏暗图层", true},
      {kCustomNameObscurationType, "昏暗类型", true},
      {kCustomNameSourceSize, "源大小", true},
      {kCustomObscurationTypeList, "RGB|Alpha|RGB + Alpha|反转 Alpha", false},
  };
  for (const Text& t : texts) {
    EXPECT_EQ(Gb2312ToUtf8(t.gb2312), t.utf8);
    if (t.name) {
      // At most 31 bytes leaves one byte of the field free.
      EXPECT_LT(std::string(t.gb2312).size(), 32u) << t.utf8;
    }
  }
}

TEST(CustomFlareTexts, BrioPresetListReadsBackEntryByEntry) {
  const std::string want =
      "35mm|85mm|弧焊机|基本镜斑|基本聚光灯|气球光斑|亮蓝色|色度镜斑 2|色度镜斑|酷镜斑|"
      "沙漠阳光|衍射光斑|衍射光斑2|衍射光斑3|远处大量光斑|尖细光斑|普通宽银幕电影|绿色反射|"
      "枫树|新蓝镜斑|粉红镜斑|橙色尖细光斑|平面1|量子5|快速电影镜头 200|红色激光|摇滚音乐会|"
      "摇滚音乐会2|刮擦|六线星星 2|六线星星 3|六线星星|尖峰辉光|尖峰辉光2|薄暮|105毫米|"
      "300毫米 放大|漩涡明亮|暖色光斑|活泼行星|Omnimax|明亮眼状物|明亮罂粟|明亮彩虹耀斑|"
      "明亮天空|圆形紫色辉光|数码相机双重光晕|数码相机彩虹反射|数码相机阳光|两颗星|镁光灯|"
      "四同心圆|四线星星|金色尖细光线|金色射线|均衡条纹|长紫色的刮擦光|强反射光|多重环形元素|"
      "粉红色星星|水平光线扇形条纹|超级红色扇形光|较少蓝色耀斑|直射阳光|闪烁绿光|双向射线";
  const std::string got = Gb2312ToUtf8(kBrioPresetList);
  EXPECT_EQ(got, want);
  // Counts GB2312 bytes, two for each Chinese character and one for each ASCII character or
  // separator.
  EXPECT_EQ(std::string(kBrioPresetList).size(), 661u);
}

}  // namespace
