// The halocraft command run as a process against the fixture plug-in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/sim/PngImage.h"
#include "fixture/FixtureSequence.h"

namespace {

// The fixture plug-in, built among the test modules.
const std::string kFixture = HC_TEST_MODULE_DIR "/HCFixture.so";

// The status is the exit code of the command, or -1 when the shell could not be started or did not
// exit normally. Tests tell 0, 1 and 2 apart, so -1 matches none of them.
struct Result {
  int status;
  std::string output;  // standard output and standard error
};

// Makes one shell word of s. Inside single quotes the shell leaves blanks, $ and % alone; a single
// quote itself has to close the word, add an escaped quote and open it again, so it's becomes
// 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the command with args; `environment` is put before it ("NAME=value").
Result Halocraft(const std::vector<std::string>& args, const std::string& environment = "") {
  // The environment goes in unquoted, because the shell takes NAME=value as an assignment only
  // when the name is bare. A caller whose value may hold blanks quotes the value itself, as the
  // list test does.
  std::string command = environment + (environment.empty() ? "" : " ") +
                        Quote(std::string(HC_BINARY_DIR) + "/host/cli/halocraft");
  for (const std::string& a : args) command += " " + Quote(a);
  // popen hands back standard output alone, so standard error is joined to it; the error messages
  // and the progress lines would be lost to the tests otherwise.
  command += " 2>&1";
  Result r{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  // The pipe is read to its end before pclose, so a command with much to say is neither blocked on
  // a full pipe nor cut off by a closed one.
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
  int status = pclose(p);
  // A command ended by a signal shows up either as -1 or as the shell's own status above 128, so a
  // crash is not mistaken for an orderly refusal.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Fills up with blanks on the right to width, counted in bytes. A string already that long comes
// back whole, never cut.
std::string Padded(const std::string& s, size_t width) {
  return s.size() < width ? s + std::string(width - s.size(), ' ') : s;
}

// Appends to what bytes already holds, so callers pass an empty vector. False means the file could
// not be opened; an empty file gives true and adds nothing.
bool ReadAll(const std::string& path, std::vector<uint8_t>* bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes->insert(bytes->end(), buffer, buffer + n);
  std::fclose(f);
  return true;
}

class Cli : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side off each other's files. The same name
  // gives the same path within a run, which is how a test finds and removes what the command
  // wrote. A %d in the name passes through for the command to expand.
  std::string Temp(const std::string& name) {
    return std::string(HC_BINARY_DIR) + "/cli_test_" + std::to_string(getpid()) + "_" + name;
  }
};

// Status 2 stands for a command line that is refused; failures of a plug-in or a file give 1,
// which PluginAndFileErrorsGetStatus1 covers.
TEST_F(Cli, BadArgumentsGetAMessageAndStatus2) {
  struct Case {
    std::vector<std::string> args;
    // A fragment that has to appear somewhere in the output, so the rest of the wording may change
    // without breaking the test.
    const char* message;
  };
  const std::string out = Temp("bad.png");
  // Each render row from the -o checks on breaks one rule and is otherwise well formed, so the
  // message can be traced to that rule. Count=101, for instance, is one past the top of 0..100.
  // The last two rows reach the time limit by both routes, the frame time and a key time.
  const Case cases[] = {
      {{}, "usage"},
      {{"frobnicate"}, "unknown command"},
      {{"info"}, "needs a PLUGIN"},
      {{"render", kFixture}, "needs -o"},
      {{"render", kFixture, "-o"}, "needs a value"},
      {{"render", kFixture, "-o", out, "--size", "12"}, "WxH"},
      {{"render", kFixture, "-o", out, "--depth", "12"}, "8 or 16"},
      {{"render", kFixture, "-o", out, "--downsample", "3/2"}, "N/D"},
      {{"render", kFixture, "-o", out, "--frames", "2"}, "one %d"},
      {{"render", kFixture, "-o", "a_%s.png"}, "only %d"},
      {{"render", kFixture, "-o", out, "--set", "Count"}, "expected P=V"},
      {{"render", kFixture, "-o", out, "--set", "Nothing=1"}, "no parameter named"},
      {{"render", kFixture, "-o", out, "--set", "0=1"}, "0 is the input"},
      {{"render", kFixture, "-o", out, "--set", "Count=abc"}, "not an integer"},
      {{"render", kFixture, "-o", out, "--set", "Count=101"}, "outside 0..100"},
      {{"render", kFixture, "-o", out, "--set", "Tint=1,2"}, "r,g,b"},
      {{"render", kFixture, "-o", out, "--set", "Mode=0"}, "choice 1..3"},
      {{"render", kFixture, "-o", out, "--set", "Invert=maybe"}, "on or off"},
      {{"render", kFixture, "-o", out, "--key", "Count=3"}, "P@T=V"},
      {{"render", kFixture, "-o", out, "--key", "Layer@1=none"}, "no keyframes"},
      {{"render", kFixture, "-o", out, "--time", "86000", "--fps", "999.5"}, "time range"},
      {{"render", kFixture, "-o", out, "--fps", "999.5", "--key", "Count@86000=1"},
       "time range"},
  };
  for (const Case& c : cases) {
    Result r = Halocraft(c.args);
    // Gathers the arguments only to name the failing row in the report; the command itself gets
    // them one by one, quoted.
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << joined << "\n" << r.output;
  }
}

// Numbers may have blanks on either side, and the latest first frame time at a
// fractional rate is the one the refusal names.
TEST_F(Cli, NumbersWithBlanksAndTheLatestTimeAtAFractionalRate) {
  const std::string out = Temp("blanks.png");
  // The rows put blanks before, after and on both sides of a number, and a tab after one. The
  // second row uses the very time that the refusal below names as the latest, so the limit itself
  // must still be accepted.
  const std::vector<std::string> accepted[] = {
      {"--size", " 8x6 ", "--set", "Count= 3 ", "--fps", "24 "},
      {"--size", "8x6", "--fps", "29.97", "--time", "71654.354"},
      {"--size", "8x6", "--fps", "29.97 ", "--time", " 100 ", "--shutter", "90\t"},
  };
  for (const auto& extra : accepted) {
    std::vector<std::string> args = {"render", kFixture, "-o", out};
    args.insert(args.end(), extra.begin(), extra.end());
    const Result r = Halocraft(args);
    EXPECT_EQ(r.status, 0) << extra[1] << "\n" << r.output;
  }
  // This is 0.018 seconds past the accepted time, just over half a frame at 29.97 frames per
  // second, where a frame lasts about 0.0334 seconds. In frames the two times are about 2147480.99
  // and 2147481.53.
  const Result r = Halocraft({"render", kFixture, "-o", out, "--fps", "29.97", "--time", "71654.372"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("at 29.97 frames per second the first frame time can be at most 71654.354 seconds"),
            std::string::npos)
      << r.output;
  std::remove(out.c_str());
}

TEST_F(Cli, PluginAndFileErrorsGetStatus1) {
  // 0 lies within the range 0..100, so the command line is accepted and it is the plug-in that
  // reports the error: status 1, not 2.
  Result r = Halocraft({"render", kFixture, "-o", Temp("e.png"), "--set", "Count=0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("error 512 (internal structure damaged): Count must not be 0"),
            std::string::npos)
      << r.output;
  r = Halocraft({"info", "NoSuchPlugin"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("cannot load plug-in 'NoSuchPlugin'"), std::string::npos);
  // An image file that cannot be read, as the input or as a layer parameter.
  for (const char* option : {"-i", "--set"}) {
    // The second character tells the options apart: 'i' for -i, which takes the bare path, and '-'
    // for --set, which needs the parameter name in front.
    std::string value = std::string(option[1] == 'i' ? "" : "Layer=") + Temp("missing.png");
    r = Halocraft({"render", kFixture, "-o", Temp("e.png"), option, value});
    EXPECT_EQ(r.status, 1) << option << "\n" << r.output;
    EXPECT_NE(r.output.find("No such file"), std::string::npos) << r.output;
  }
}

// list reads each module's property list from its file: a module is listed
// even when it cannot be loaded, a module without one is no effect, and a
// damaged file is reported without ending the list.
TEST_F(Cli, ListReadsPropertyListsWithoutLoading) {
  Result r = Halocraft({"list"});
  EXPECT_EQ(r.status, 0);
  // The columns are padded to 24 and 28 characters with the quotes counted in. The blank before
  // Halocraft belongs to the name, and the line break in the expected text shows that nothing
  // follows the last column.
  EXPECT_NE(r.output.find("HalocraftBrio.so " + Padded("\" Halocraft Brio\"", 24) + " " +
                          Padded("\"ORVN Custom Flare Brio\"", 28) + " \"Orvane Halocraft\"\n"),
            std::string::npos)
      << r.output;
  for (const char* absent : {"libglbridge", "libhcwin32", "HCFixture", "HCSpine"})
    EXPECT_EQ(r.output.find(absent), std::string::npos) << absent << "\n" << r.output;

  // A folder with a Brio module that needs a library no one has, the fixture
  // (no property list) and a file that is no module.
  const std::string dir = Temp("plugins");
  // The folder is cleared first, since an interrupted run may have left one under the same process
  // id and mkdir would then fail.
  ASSERT_EQ(std::system(("rm -rf " + Quote(dir) + " && mkdir " + Quote(dir) + " && cp " +
                         Quote(kFixture) + " " + Quote(dir) + " && echo junk > " +
                         Quote(dir + "/Junk.so"))
                            .c_str()),
            0);
  std::vector<uint8_t> module;
  ASSERT_TRUE(ReadAll(std::string(HC_PLUGIN_DIR) + "/HalocraftBrio.so", &module));
  // Equal length matters: the name is overwritten inside the module, and a longer or shorter one
  // would shift everything behind it and spoil the file's offsets.
  const std::string needed = "libglbridge.so", missing = "libhcmissin.so";  // same length
  size_t renamed = 0;
  // Every occurrence is replaced. The search can resume at the same place without stepping on,
  // because the bytes there no longer match once they are copied over.
  for (auto it = module.begin();
       (it = std::search(it, module.end(), needed.begin(), needed.end())) != module.end();
       ++renamed)
    std::copy(missing.begin(), missing.end(), it);
  // With nothing renamed the module would still find its library, and the checks below would say
  // nothing about listing a module that cannot be loaded.
  ASSERT_GT(renamed, 0u);
  {
    FILE* f = std::fopen((dir + "/HalocraftBrio.so").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(module.data(), 1, module.size(), f), module.size());
    // Closing flushes the buffered bytes, so the command started next reads the whole module.
    std::fclose(f);
  }
  // The variable points list at the prepared folder. The fixture, the junk file and the Brio
  // module are all there, so one run shows all three outcomes, and the status stays 0 despite the
  // junk.
  r = Halocraft({"list"}, "HALOCRAFT_PLUGIN_DIR=" + Quote(dir));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("HalocraftBrio.so \" Halocraft Brio\""), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("HCFixture"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Junk.so: not an ELF file"), std::string::npos) << r.output;
  // The control for the listing above: the same file does fail once it has to be loaded, and the
  // message names the library that was swapped in. The full path is given, so no folder variable
  // is needed.
  r = Halocraft({"render", dir + "/HalocraftBrio.so", "-o", Temp("none.png")});
  EXPECT_EQ(r.status, 1) << "the module cannot be loaded\n" << r.output;
  EXPECT_NE(r.output.find("libhcmissin.so"), std::string::npos) << r.output;
  EXPECT_EQ(std::system(("rm -rf " + Quote(dir)).c_str()), 0);
}

TEST_F(Cli, PiplPrintsTheListAndWritesItsBytes) {
  const std::string raw = Temp("brio.pipl");
  Result r = Halocraft({"pipl", "HalocraftBrio", "--raw", raw});
  ASSERT_EQ(r.status, 0) << r.output;
  // The version line can be checked by hand: 2 << 19, 5 << 15, 2 << 11 and 3 << 9 with build 0 add
  // up to 0x00129600, which is 2.5.2, stage 3.
  for (const char* line : {"12 properties, 310 bytes\n", "  10  8BIM kind  eFKT\n",
                           "  30  8BIM name  \" Halocraft Brio\"\n", "8BIM eSVR  11.0\n",
                           "8BIM eVER  0x00129600 (2.5.2, stage 3, build 0)\n",
                           "8BIM eGLO  0x02080403\n", "8BIM wx86  \"EntryPointFunc\"\n"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadAll(raw, &bytes));
  // The raw file holds the same 310 bytes that the first printed line counts, with nothing added
  // around them.
  EXPECT_EQ(bytes.size(), 310u);
  std::remove(raw.c_str());

  // A module without a list is a failure of the file and gives 1; leaving out the module
  // altogether is a bad command line and gives 2.
  r = Halocraft({"pipl", kFixture});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("has no property list"), std::string::npos) << r.output;
  r = Halocraft({"pipl"});
  EXPECT_EQ(r.status, 2);
}

TEST_F(Cli, Info) {
  Result r = Halocraft({"info", kFixture, "--json"});
  ASSERT_EQ(r.status, 0) << r.output;
  // Each entry is matched as literal text, so the order of the keys and the spacing of the JSON
  // count too. Turn shows why all digits are kept: -0.4 * 65536 is -26214.4, and the stored -26214
  // / 65536 is exactly -0.399993896484375.
  for (const char* field :
       {"\"name\": \"HC Fixture\"", "\"version\": \"1.0.0\"", "\"out_flags\": 34079747",
        "{\"index\": 3, \"type\": 2, \"name\": \"亮度\", \"id\": 3, \"flags\": 0, \"ui_flags\": 0, "
        "\"value\": 1.5, \"default\": 1.5, \"valid_min\": 0, \"valid_max\": 4, \"slider_min\": 0, "
        "\"slider_max\": 2, \"precision\": 2}",
        // Fixed-point values with every digit of the raw value.
        "\"type\": 3, \"name\": \"Turn\", \"id\": 4, \"flags\": 0, \"ui_flags\": 0, "
        "\"value\": -0.399993896484375, \"default\": -0.399993896484375}",
        "\"label\": \"Invert colours\"", "\"choices\": [\"Flat\", \"Stripes\", \"Checker\"]",
        "\"default\": [255, 200, 100, 255]"})
    EXPECT_NE(r.output.find(field), std::string::npos) << field << "\n" << r.output;
  r = Halocraft({"info", kFixture});
  EXPECT_NE(r.output.find("fixed-slider 亮度"), std::string::npos) << r.output;
}

// A 16-bit input passes through unchanged where nothing is drawn; the square is
// at the set point, in the set colour, and a name in UTF-8 sets the GB2312 slider.
TEST_F(Cli, RenderPassesSixteenBitInputThrough) {
  // The pattern stays within 0..32768, the 16-bit range of the host. The last pixel's channel 3
  // would be 30000 + 679 + 15000 = 45679 and wraps to 12910. Neighbouring pixels and channels
  // differ, so a shift or a swap shows.
  SimWorld input(16, 8, true);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 16; ++x)
      for (int c = 0; c < 4; ++c)
        input.Set(x, y, c, static_cast<uint32_t>(x * 2000 + y * 97 + c * 5000) % 32769u);
  std::string in = Temp("in16.png"), out = Temp("out16.png");
  ASSERT_TRUE(WritePngImage(in, input, nullptr));
  Result r = Halocraft({"render", kFixture, "-i", in, "-o", out, "--set", "Count=2", "--set",
                        "Centre=3,3", "--set", "Tint=10,20,30", "--set", "亮度=2.25"});
  ASSERT_EQ(r.status, 0) << r.output;
  SimWorld image;
  ASSERT_TRUE(ReadPngImage(out, &image, nullptr));
  // No --depth is given, so the 16-bit output follows from the input image.
  ASSERT_TRUE(image.Deep());
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      // Count=2 is the side of the square and 3,3 its centre, so it covers 2 and 3 in both
      // directions; 4 is already outside.
      bool square = x >= 2 && x < 4 && y >= 2 && y < 4;
      for (int c = 0; c < 4; ++c) {
        // Channel 0 is alpha and opaque. For channels 1 to 3, 10 * c gives 10, 20 and 30, the Tint
        // set above, brought from 8 to 16 bits as the output is deep.
        uint32_t expected =
            square ? ConvertChannel(c == 0 ? 255 : 10 * c, false, true) : input.Get(x, y, c);
        ASSERT_EQ(image.Get(x, y, c), expected) << x << "," << y << " channel " << c;
      }
    }
  std::remove(in.c_str());
  std::remove(out.c_str());
}

TEST_F(Cli, FramesAndTheSequenceFile) {
  std::string pattern = Temp("frame_%03d.png"), seqFile = Temp("seq.bin"), copy = Temp("copy.bin");
  Result r =
      Halocraft({"render", kFixture, "-o", pattern, "--size", "32x16", "--time", "1", "--frames",
                 "3", "--sequence", seqFile, "--key", "Count@1=2", "--key", "Count@1.1=8"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("frame 3/3"), std::string::npos);  // progress on standard error
  // The file number is the frame's place on the time line, not a count from 0: time 1 at 30 frames
  // per second is frame 30.
  for (int frame : {30, 31, 32}) {
    char name[16];
    std::snprintf(name, sizeof name, "frame_%03d.png", frame);
    SimWorld image;
    EXPECT_TRUE(ReadPngImage(Temp(name), &image, nullptr)) << name;
    EXPECT_EQ(image.Width(), 32);
    std::remove(Temp(name).c_str());
  }
  // The second run re-sets-up over the saved block and counts on.
  r = Halocraft({"render", kFixture, "-o", Temp("one.png"), "--sequence", seqFile, "-v"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(" path -> "), std::string::npos) << r.output;
  // Loads the saved block and writes it out again, so the copy shows what survives a pass through
  // the command as well as what the renders left.
  r = Halocraft({"sequence", kFixture, "--in", seqFile, "--out", copy});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("sequence data: 156 bytes\n00000000  48 43 46 58 04 00 00 00"),
            std::string::npos)
      << r.output;
  FixtureSequence seq{};
  FILE* f = std::fopen(copy.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The block is read straight into the struct, so the file must hold at least that many bytes in
  // the struct's own layout.
  ASSERT_EQ(std::fread(&seq, 1, sizeof seq, f), sizeof seq);
  std::fclose(f);
  // Three frames from the first run and one from the second. A block that was set up afresh for
  // the second run would hold 1.
  EXPECT_EQ(seq.renders, 4);
  for (const std::string& file : {seqFile, copy, Temp("one.png")}) std::remove(file.c_str());
}

// The decoded pixels of a PNG file; empty when it cannot be read.
std::vector<uint8_t> Pixels(const std::string& path) {
  SimWorld image;
  if (!ReadPngImage(path, &image, nullptr)) return {};
  // Copies whole rows, RowBytes times the height, so a comparison covers the complete picture and
  // not a sample of it.
  return std::vector<uint8_t>(image.Data(),
                              image.Data() + static_cast<size_t>(image.RowBytes()) * image.Height());
}

// Frames are written while the next one renders: each file holds its own
// frame, complete, under its own name, and the verbose lines come in order.
TEST_F(Cli, FramesComeOutCompleteAndInOrder) {
  const std::string pattern = Temp("seq_%02d.png");
  // Both keyed parameters move between time 1 and 1.2, that is from frame 30 to 36, so the six
  // frames are meant to differ and a file holding its neighbour's picture is caught. The lone
  // renders below share these arguments, so only time and output differ.
  const std::vector<std::string> common = {"--size", "301x157", "--depth", "16", "--key",
                                           "Count@1=6", "--key", "Count@1.2=90", "--key",
                                           "Centre@1=150,78", "--key", "Centre@1.2=20,140"};
  std::vector<std::string> args = {"render", kFixture, "-o", pattern, "--time", "1",
                                   "--frames", "6", "-v"};
  args.insert(args.end(), common.begin(), common.end());
  Result r = Halocraft(args);
  ASSERT_EQ(r.status, 0) << r.output;
  // Each search starts behind the line found before it, so a frame reported too early is not found
  // and the order is tested along with the presence.
  size_t at = 0;
  for (int frame = 30; frame < 36; ++frame) {
    char name[16];
    std::snprintf(name, sizeof name, "seq_%02d.png", frame);
    SCOPED_TRACE(name);
    const size_t line = r.output.find("frame " + std::to_string(frame) + ": ", at);
    ASSERT_NE(line, std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" path -> " + Temp(name) + "\n", line), std::string::npos);
    at = line + 1;
    // The same frame rendered on its own.
    const std::string alone = Temp("alone.png");
    // std::to_string keeps six decimals, so frame 31 is asked for as 1.033333 and must still land
    // on the same frame as in the sequence.
    args = {"render", kFixture, "-o", alone, "--time", std::to_string(frame / 30.0)};
    args.insert(args.end(), common.begin(), common.end());
    ASSERT_EQ(Halocraft(args).status, 0);
    const std::vector<uint8_t> pixels = Pixels(Temp(name));
    // Pixels returns an empty vector for an unreadable file, and two of those would compare equal;
    // this check rules that out.
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(pixels == Pixels(alone));
    std::remove(alone.c_str());
    std::remove(Temp(name).c_str());
  }
}

// A frame that cannot be written, or one that fails to render, ends the run
// with status 1 and its message; every frame before it is in its file,
// complete, and none after it is written.
TEST_F(Cli, AFailedFrameEndsTheRunAfterTheFramesBeforeIt) {
  struct Case {
    const char* what;
    int failing;             // the frame that fails, of 30..33
    bool unwritable;         // its file cannot be made; else its render fails
  };
  const Case cases[] = {
      {"first frame unwritable", 30, true},
      {"middle frame unwritable", 32, true},
      {"last frame unwritable", 33, true},
      {"render fails while the frame before is written", 32, false},
      {"render fails on the last frame", 33, false},
  };
  const std::string pattern = Temp("stop_%d.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds the path that the command makes of the pattern for one frame, so the test can
    // prepare, check and remove single files.
    auto name = [this](int frame) { return Temp("stop_" + std::to_string(frame) + ".png"); };
    std::vector<std::string> args = {"render", kFixture, "-o", pattern, "--size", "640x480",
                                     "--time", "1", "--frames", "4"};
    if (c.unwritable) {
      // A folder under the output's name makes opening the file fail whatever the user's rights,
      // where a write-protected file would not stop root.
      ASSERT_EQ(mkdir(name(c.failing).c_str(), 0755), 0);
    } else {
      // Count falls from 9 to 0 at the failing frame: no frame before it is 0.
      const std::string last = std::to_string(c.failing / 30.0);
      // For frame 32 the key time is 1.066667, six decimals of 32/30. The test relies on that key
      // taking effect at the failing frame itself.
      args.insert(args.end(), {"--key", "Count@1=9", "--key", "Count@" + last + "=0"});
    }
    const Result r = Halocraft(args);
    EXPECT_EQ(r.status, 1) << r.output;
    // The system's text for a folder opened as a file is expected after the path. A failed render
    // is named by its time as a fraction, 32/30 for frame 32, with the plug-in's own message at
    // the end.
    const std::string message =
        c.unwritable ? "halocraft: " + name(c.failing) + ": Is a directory\n"
                     : "halocraft: render at time " + std::to_string(c.failing) +
                           "/30 failed with error 512 (internal structure damaged): Count must not be 0\n";
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    for (int frame = 30; frame < 34; ++frame) {
      SimWorld image;
      if (frame < c.failing) {
        EXPECT_TRUE(ReadPngImage(name(frame), &image, nullptr)) << frame;
        EXPECT_EQ(image.Height(), 480) << frame;
      } else if (frame > c.failing || !c.unwritable) {
        EXPECT_NE(access(name(frame).c_str(), F_OK), 0) << frame << " was written";
      }
      // The names are freed after each case, since the next one uses them again: a folder left
      // behind would make a frame fail that is meant to succeed.
      if (frame == c.failing && c.unwritable)
        rmdir(name(frame).c_str());
      else
        std::remove(name(frame).c_str());
    }
  }
}

// The frame shrinks by the downsample factor and the point follows it.
TEST_F(Cli, DownsampleShrinksTheFrame) {
  std::string out = Temp("down.png");
  Result r = Halocraft({"render", kFixture, "-o", out, "--size", "40x20", "--downsample", "1/2",
                        "--set", "Centre=20,10", "--set", "Count=2", "--set", "Tint=0,0,255"});
  ASSERT_EQ(r.status, 0) << r.output;
  SimWorld image;
  ASSERT_TRUE(ReadPngImage(out, &image, nullptr));
  EXPECT_EQ(image.Width(), 20);
  EXPECT_EQ(image.Height(), 10);
  // The size is halved to 20x10 and the centre moves from 20,10 to 10,5. The square of side 2 then
  // covers 9 and 10 across and 4 and 5 down, so 10,5 and 9,4 are blue and 11,5 is just outside.
  EXPECT_EQ(image.Get(10, 5, 3), 255u);
  EXPECT_EQ(image.Get(9, 4, 3), 255u);
  EXPECT_NE(image.Get(11, 5, 3), 255u);
  std::remove(out.c_str());
}

TEST_F(Cli, About) {
  Result r = Halocraft({"about", kFixture});
  EXPECT_EQ(r.status, 0);
  // The first 19 characters are the whole first line with its line break; what the plug-in says
  // after it is left open.
  EXPECT_EQ(r.output.substr(0, 19), "HC Fixture, v1.0.0\n");  // the \r shown as a line break
}

TEST_F(Cli, AboutBoxClosesWithEnterAndSavesItsPicture) {
  const std::string out = Temp("splash.png");
  Result r = Halocraft({"about", "HalocraftBrio", "--splash", out});
  ASSERT_EQ(r.status, 0) << r.output;
  // The whole output is compared, standard error included, so a stray warning fails the test too.
  EXPECT_EQ(r.output, "About box shown: 340x260 pixels; closed with Enter\n");
  SimWorld image;
  std::string error;
  ASSERT_TRUE(ReadPngImage(out, &image, &error)) << error;
  EXPECT_EQ(image.Width(), 340);
  EXPECT_EQ(image.Height(), 260);
  std::remove(out.c_str());
  // The picture is the box's bitmap resource: 24 bits, rows bottom-up, blue first.
  FILE* f = std::fopen((std::string(HC_SOURCE_DIR) + "/plugins/custom/resources/splash113.bmp").c_str(),
                       "rb");
  ASSERT_NE(f, nullptr);
  // 54 bytes of headers come before the pixels. A row takes 340 * 3 = 1020 bytes, a multiple of 4,
  // so the format adds no padding and the rows follow each other directly.
  std::vector<uint8_t> bmp(54 + 340 * 3 * 260);
  ASSERT_EQ(std::fread(bmp.data(), 1, bmp.size(), f), bmp.size());
  std::fclose(f);
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      // Picture row 0 is the last row in the file: y = 0 gives row 259, which starts at 54 + 259 *
      // 1020 = 264234.
      const uint8_t* bgr = &bmp[54 + static_cast<size_t>((259 - y) * 340 + x) * 3];
      // The bitmap carries no alpha, so the saved picture has to be opaque throughout.
      ASSERT_EQ(image.Get(x, y, 0), 255u);
      // Channels 1 to 3 are red, green and blue, and 3 - c turns them round: red is read from
      // bgr[2] and blue from bgr[0].
      for (int c = 1; c <= 3; ++c) ASSERT_EQ(image.Get(x, y, c), bgr[3 - c]) << x << "," << y;
    }

  // A plug-in without an About box has no picture to save.
  r = Halocraft({"about", kFixture, "--splash", out});
  // The request is well formed but cannot be met, hence 1; the call below lacks the file name and
  // is refused with 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("no picture"), std::string::npos) << r.output;
  r = Halocraft({"about", "HalocraftBrio", "--splash"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("'--splash' needs a FILE.png"), std::string::npos) << r.output;
}

}  // namespace
