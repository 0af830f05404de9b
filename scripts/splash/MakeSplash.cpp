// Draws the Brio About box's splash picture: a flare rendered by the Brio
// module itself over a dark background, with the product name, its version
// and a legal notice, written as a 340 x 260, 24-bit, uncompressed, bottom-up
// BMP file.
//   MakeSplash PLUGIN_DIR OUT.bmp
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/sim/HostSim.h"

namespace {

// Renders one flare frame through the host simulator, copies its colour channels into a plain RGB
// picture, draws the text lines over it and writes the result as a BMP. The module is loaded and
// given its input picture before set-up, and the parameter values are set between set-up and the
// render. The two dimensions size the input, the picture and the file alike. A wrong argument
// count exits with 2, a failing step with 1.
constexpr int kWidth = 340, kHeight = 260;

// A 5 x 7 font: seven rows of five columns per glyph, '#' lit.
struct Glyph {
  char c;
  const char* rows[7];
};
const Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
};

// Matching is exact and the table has capitals only, so a lower-case letter is left blank just as
// a space is.
const Glyph* Find(char c) {
  for (const Glyph& g : kFont)
    if (g.c == c) return &g;
  return nullptr;  // a blank
}

// Top-down RGB picture.
struct Picture {
  std::vector<uint8_t> rgb = std::vector<uint8_t>(kWidth * kHeight * 3, 0);
  // Screens a grey level over pixel (x, y).
  void Light(int x, int y, int level) {
    // The halo reaches one pixel past each glyph and long text may start left of the picture.
    // Without this test such a pixel would land in a neighbouring row or outside the buffer.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    for (int c = 0; c < 3; ++c) {
      uint8_t& v = rgb[(y * kWidth + x) * 3 + c];
      // Screening never darkens: level 0 keeps v and level 255 gives 255. For v = 100 and level
      // 40, 155 * 215 / 255 is 130, so the result is 125.
      v = static_cast<uint8_t>(255 - (255 - v) * (255 - level) / 255);
    }
  }
};

// A character cell is six columns, five for the glyph and one for the gap, and the gap after the
// last character is taken off. Fourteen characters at scale 3 give 14 * 18 - 3 = 249 pixels.
int TextWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * 6 * scale - scale; }

// Text at (x, y) (its top-left), each font pixel a scale x scale block, with a
// faint halo so that it reads over the flare.
void Text(Picture& p, const std::string& s, int x, int y, int scale) {
  // The first pass lays the halo, the second the solid text. Halos of neighbouring pixels add up,
  // since each lit pixel screens its whole 3 x 3 surroundings: on black, one touch gives 40 and a
  // second 74.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < s.size(); ++i) {
      const Glyph* g = Find(s[i]);
      if (!g) continue;
      // The position comes from the character's index, so a skipped blank still takes up its cell.
      const int gx = x + static_cast<int>(i) * 6 * scale;
      for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
          if (g->rows[r][c] != '#') continue;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = gx + c * scale + dx, py = y + r * scale + dy;
              if (pass == 0) {
                for (int hy = -1; hy <= 1; ++hy)
                  for (int hx = -1; hx <= 1; ++hx) p.Light(px + hx, py + hy, 40);
              } else {
                p.Light(px, py, 255);
              }
            }
        }
    }
  }
}

void Centred(Picture& p, const std::string& s, int y, int scale) {
  // A 249 pixel line starts at (340 - 249) / 2 = 45. Text wider than the picture would get a
  // negative start and be clipped by Light on both sides.
  Text(p, s, (kWidth - TextWidth(s, scale)) / 2, y, scale);
}

// Low byte first, as BMP fields are stored, whatever the byte order of the machine running the
// tool.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first to keep the whole value little-endian: 340, or 0x154, becomes 54 01 00
// 00.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

bool WriteBmp(const Picture& p, const char* path) {
  const uint32_t pixels = kWidth * kHeight * 3;  // rows of 1020 bytes: no padding
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  // The file size counts the 14 byte file header, the 40 byte info header and the pixels: 54 +
  // 265200 = 265254.
  Put32(b, 14 + 40 + pixels);
  Put32(b, 0);
  // Offset of the first pixel, directly after the two headers because a 24-bit picture has no
  // colour table.
  Put32(b, 14 + 40);
  Put32(b, 40);
  Put32(b, kWidth);
  Put32(b, kHeight);  // positive: bottom-up
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);  // uncompressed
  Put32(b, pixels);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  // The picture is kept top-down while a positive height promises bottom-up rows, so the last row
  // is written first. Changing one without the other turns the splash upside down.
  for (int y = kHeight - 1; y >= 0; --y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* px = &p.rgb[(y * kWidth + x) * 3];
      // BMP stores blue, green, red, the reverse of the picture's order.
      b.push_back(px[2]);
      b.push_back(px[1]);
      b.push_back(px[0]);
    }
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // The file is closed even after a short write, and a failing close counts as a failure too,
  // because buffered bytes may only reach the disk there.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: MakeSplash PLUGIN_DIR OUT.bmp\n");
    return 2;
  }
  HostSim sim;
  std::string error;
  if (!sim.LoadModule(std::string(argv[1]) + "/HalocraftBrio.so", &error)) {
    std::fprintf(stderr, "MakeSplash: %s\n", error.c_str());
    return 1;
  }
  // A dark night-blue ground, the flare's light up and to the left of centre.
  SimWorld ground(kWidth, kHeight, false);
  // The ground brightens slightly downwards through integer division: red, green and blue go from
  // 4, 6, 18 in the top row to 13, 18, 46 in row 259.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Channel 0 is alpha, with red, green and blue in 1 to 3.
      ground.Set(x, y, 0, 255);
      ground.Set(x, y, 1, 4 + y / 26);
      ground.Set(x, y, 2, 6 + y / 20);
      ground.Set(x, y, 3, 18 + y / 9);
    }
  sim.SetInput(ground);
  if (HostErr err = sim.Setup()) {
    std::fprintf(stderr, "MakeSplash: setup failed with %d\n", err);
    return 1;
  }
  // Coordinates are 16.16 fixed point, hence the shifts: pixel (96, 84), against a picture centre
  // of (170, 130).
  sim.SetValue(3, SimValue::Point(96 << 16, 84 << 16));  // light position
  sim.SetValue(6, 4);                                    // basic lens flare
  sim.SetValue(11, 0);                                   // keep the ground opaque
  if (HostErr err = sim.Render()) {
    std::fprintf(stderr, "MakeSplash: render failed with %d\n", err);
    return 1;
  }
  Picture p;
  const SimWorld& out = sim.Output();
  // Alpha is dropped here: c + 1 skips channel 0 of the rendered world.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c)
        p.rgb[(y * kWidth + x) * 3 + c] = static_cast<uint8_t>(out.Get(x, y, c + 1));

  // The title is 7 * 3 = 21 rows high and covers rows 150 to 170, which leaves a gap before the
  // version line at 186.
  Centred(p, "HALOCRAFT BRIO", 150, 3);
  Centred(p, "VERSION 2.5.2", 186, 2);
  Centred(p, "COPYRIGHT (C) ORVANE. ALL RIGHTS RESERVED.", 222, 1);
  Centred(p, "UNAUTHORISED COPYING IS PROHIBITED.", 236, 1);
  if (!WriteBmp(p, argv[2])) {
    std::fprintf(stderr, "MakeSplash: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
