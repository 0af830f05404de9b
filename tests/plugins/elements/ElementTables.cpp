/*
 * Supplies the expected values of the element plug-ins and converts text between UTF-8 and GB2312.
 * The sheets sit in one table that is built on the first call and shared by every later one, and
 * the lookup by module name hands out references into it. Both conversions run through one iconv
 * helper and differ just in the order of the encodings. A failed conversion or an unknown module
 * marks the running test as failed but still returns a value, so the caller carries on.
 */
#include "ElementTables.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// Converts the whole text in a single iconv call. "颜色" is 6 bytes in UTF-8, so the buffer starts
// at 6 * 3 + 4 = 22 bytes; GB2312 takes 4, 18 stay unused, and the result is cut to 4.
std::string Convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // The input is copied because iconv takes a pointer to non-const bytes. Three output bytes per
  // input byte is ample both ways: a two-byte GB2312 character becomes three bytes in UTF-8, and
  // the other direction shrinks.
  std::string in = text, out(text.size() * 3 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // A non-fatal check: after bad input the function still returns what was converted before the
  // error.
  EXPECT_NE(r, static_cast<size_t>(-1)) << "cannot convert: " << text;
  // iconv has lowered dstLeft by the bytes it wrote, so this drops the zero padding; empty text
  // gives an empty string.
  out.resize(out.size() - dstLeft);
  return out;
}

// A colour row has no single number to show, so its shown value is 0 and the default sits in the
// three channels.
OwnParam Colour(int slot, const char* name, uint8_t r, uint8_t g, uint8_t b) {
  return OwnParam{slot, name, 0, r, g, b};
}

}  // namespace

std::string Utf8ToGb2312(const std::string& utf8) { return Convert(utf8, "GB2312", "UTF-8"); }
std::string Gb2312ToUtf8(const std::string& bytes) { return Convert(bytes, "UTF-8", "GB2312"); }

const std::vector<PlugInSheet>& PlugInSheets() {
  // Within a row the slots ascend, with gaps where a plug-in has no such control, and slots 23 and
  // 24 hold colours. The parameter count must agree with the row: own parameters plus 11, plus one
  // more when the angle switch is true. HCSCaust has 5 + 11 = 16, HCSpike 8 + 11 + 1 = 20. Rows
  // are not in type order, so a type number is no index into the table.
  static const std::vector<PlugInSheet> sheets = {
      {"HCSCaust", 6, "HC Star Caustic", false, 16,
       {{11, "位置偏移", -0.4}, {12, "元素缩放", 1.0}, {13, "元素亮度", 1.0},
        {21, "变形设置", 0}, Colour(23, "颜色", 20, 130, 100)}},
      {"HCCrcSpd", 4, "HC Circle Spread", false, 21,
       {{11, "位置偏移", 0.0}, {12, "元素缩放", 0.25}, {13, "元素亮度", 1.0},
        {14, "伸展宽度", 10.0}, {16, "数量", 20}, {18, "大小随机", 200},
        {19, "亮度随机", 589}, {20, "颜色随机", 300}, {21, "变形设置", 0},
        Colour(23, "颜色", 100, 255, 122)}},
      {"HCGlow", 0, "HC Glow Ball", false, 21,
       {{11, "位置偏移", 1.0}, {12, "渐变缩放", 1.0}, {13, "圆环亮度", 1.0},
        {14, "圆环柔和", 1.0}, {15, "圆环缩放", 20.0}, {20, "圆环伽马值", 500},
        {21, "变形设置", 0}, {22, "圆环", 0}, Colour(23, "内部颜色", 200, 140, 180),
        Colour(24, "外部颜色", 130, 115, 150)}},
      {"HCAper", 14, "HC Aperture Reflection", false, 21,
       {{12, "元素缩放", 0.36}, {13, "元素亮度", 0.5}, {14, "伸展", 50.0}, {16, "宽度", 70},
        {17, "噪声", 4}, {18, "大小", 350}, {19, "光圈偏移", 1400}, {22, "芯线", 1},
        Colour(23, "外部颜色", 214, 142, 148), Colour(24, "内部颜色", 191, 142, 135)}},
      {"HCSpike", 1, "HC Spike Ball", true, 20,
       {{11, "位置偏移", 1.0}, {12, "元素缩放", 1.0}, {13, "元素亮度", 1.0},
        {15, "元素角度", 15.0}, {16, "刺光数量", 75}, {18, "随机", 200}, {21, "变形设置", 0},
        Colour(23, "颜色", 255, 255, 255)}},
      {"HCSpkBl", 12, "HC PolySpikeBall", true, 21,
       {{11, "位置偏移", 1.0}, {12, "元素缩放", 0.75}, {13, "元素亮度", 0.25},
        {15, "元素角度", 15.0}, {16, "数量", 86}, {18, "随机种子 1", 0},
        {19, "随机种子 2", 0}, {21, "变形设置", 0}, Colour(23, "颜色", 255, 255, 255)}},
      {"HCSpark", 19, "HC Sparkle", true, 21,
       {{11, "位置偏移", 1.0}, {12, "元素缩放", 1.0}, {13, "元素亮度", 1.0}, {16, "数量", 20},
        {18, "随机种子 1", 200}, {19, "随机种子 2", 1000}, {21, "变形设置", 0},
        {22, "一路径", 0}, Colour(23, "颜色", 255, 255, 255)}},
      {"HCEllipse", 18, "HC Ellipse", false, 23,
       {{11, "位置偏移", -0.75}, {12, "元素缩放", 1.0}, {13, "元素亮度", 0.25},
        {14, "元素柔和", 5.0}, {15, "变弱", -90.0}, {17, "中心偏移", 5},
        {18, "内部渐变宽度", 250}, {19, "中间渐变宽度", 0}, {20, "外部渐变宽度", 50},
        {21, "变形设置", 0}, {22, "平滑", 0}, Colour(23, "颜色", 127, 191, 255)}},
      {"HCPlySpd", 3, "HC PolySpread", false, 23,
       {{11, "位置偏移", 0.0}, {12, "元素缩放", 0.4}, {13, "元素亮度", 1.0},
        {14, "伸展宽度", 10.0}, {15, "元素角度", 15.0}, {16, "数量", 20}, {17, "边数", 5},
        {18, "大小随机", 200}, {19, "亮度随机", 1000}, {20, "颜色随机", 300},
        {21, "变形设置", 0}, Colour(23, "颜色", 255, 255, 255)}},
      {"HCStripe", 10, "HC Stripe", false, 19,
       {{11, "位置偏移", 1.0}, {12, "长度", 0.75}, {13, "元素亮度", 0.5},
        {14, "元素柔和", 20.0}, {15, "元素角度", 0.0}, {22, "中心", 1},
        Colour(23, "外部颜色", 25, 64, 255), Colour(24, "中心颜色", 64, 128, 255)}},
      {"HCCrHoop", 15, "HC Chroma Hoop", false, 21,
       {{11, "位置偏移", 0.25}, {12, "远地点缩放", 0.25}, {13, "元素亮度", 1.0},
        {14, "元素平滑", 12.0}, {15, "元素角度", 40.0}, {16, "密度", 12}, {17, "噪声", 8},
        {18, "弧形完成比例", 1750}, {21, "变形设置", 0}, Colour(23, "颜色", 255, 255, 255)}},
      {"HCECaust", 5, "HC Elliptical Caustic", false, 16,
       {{11, "位置偏移", -0.8}, {12, "元素缩放", 1.0}, {13, "元素亮度", 1.0},
        {21, "变形设置", 0}, Colour(23, "颜色", 255, 255, 255)}},
      {"HCSFilt", 2, "HC Star Filter", false, 21,
       {{11, "位置偏移", 1.0}, {12, "元素缩放", 1.0}, {13, "元素亮度", 2.0},
        {14, "厚度设置", 10.0}, {15, "元素角度", 5.0}, {16, "数量", 12}, {17, "宽度", 8},
        {21, "变形设置", 0}, {22, "厚度", 0}, Colour(23, "颜色", 255, 255, 255)}},
      {"HCRanFan", 11, "HC RandomFan", true, 19,
       {{11, "位置偏移", 1.0}, {12, "元素缩放", 1.0}, {13, "元素亮度", 0.25},
        {15, "元素角度", 15.0}, {16, "数量", 8}, {18, "随机", 4},
        Colour(23, "颜色", 255, 240, 220)}},
      {"HCCrFan", 20, "HC ChromaFan", false, 24,
       {{11, "位置偏移", 1.0}, {12, "元素缩放", 1.0}, {13, "元素亮度", 1.0},
        {14, "色度伸展", 25.0}, {15, "元素角度", 0.0}, {16, "循环", 3}, {17, "密度", 4},
        {18, "伸展", 500}, {19, "径向偏移", 300}, {20, "噪声", 300}, {21, "变形设置", 0},
        {22, "变淡", 1}, Colour(23, "颜色", 255, 255, 255)}},
      {"HCPhoton", 13, "HC Photon SpikeBall", true, 18,
       {{11, "位置偏移", 1.0}, {12, "元素缩放", 0.7}, {13, "元素亮度", 0.3}, {16, "数量", 6},
        {18, "随机", 200}, Colour(23, "颜色", 127, 191, 255)}},
      {"HCSPoly", 16, "HC Single Poly", false, 21,
       {{11, "位置偏移", -0.5}, {12, "元素缩放", 0.5}, {13, "元素亮度", 0.5},
        {14, "元素柔和", 30.0}, {15, "元素角度", 15.0}, {16, "中心渐弱速率", 10},
        {17, "边数", 5}, {21, "变形设置", 0}, {22, "中心渐弱", 0},
        Colour(23, "颜色", 255, 200, 150)}},
  };
  return sheets;
}

// Compares the text of the names, case included; the reference stays valid because the table is
// static.
const PlugInSheet& SheetOf(const std::string& module) {
  for (const PlugInSheet& s : PlugInSheets())
    if (module == s.module) return s;
  ADD_FAILURE() << "no plug-in " << module;
  // Returning the first row keeps the reference valid after the failure is recorded.
  return PlugInSheets().front();
}
