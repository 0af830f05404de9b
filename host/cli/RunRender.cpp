// halocraft render: one or more frames through the full command sequence
// (global setup, params setup, sequence setup or re-setup, render), written as
// PNG files (each on a writer thread while the next frame renders); the
// sequence data goes back to its file afterwards.
#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Cli.h"
#include "FrameWriter.h"
#include "host/sim/PngImage.h"

namespace {

// Turns command-line options into HostSim settings, renders each frame and writes it as a PNG.
// ParseOptions fills a RenderOptions from the defaults here, and RunRender checks the output
// pattern, prepares the input and the sequence bytes, and only then loads the plug-in. Parameter
// values are applied after params setup, because they are looked up among the parameters recorded
// there. One HostSim serves all frames, so the sequence data carries over from frame to frame
// until it is saved.
struct RenderOptions {
  std::string plugin, output, input, sequence;
  int32_t width = 1920, height = 1080;
  bool sizeSet = false;
  int depth = 0;  // 0: the input's depth
  std::vector<std::string> sets, keys;
  double time = 0, fps = 30, shutter = 0;
  int32_t quality = 1;
  char app[4] = {'F', 'X', 'T', 'C'};
  HostRational down{1, 1};
  long long frames = 1;
  bool verbose = false;
};

bool ParsePair(const std::string& s, char sep, long long lo, long long hi, long long* a,
               long long* b) {
  // Splits at the first separator and holds both halves to the same range: "1920x1080" gives a =
  // 1920 and b = 1080.
  size_t at = s.find(sep);
  return at != std::string::npos && ParseInt(s.substr(0, at), lo, hi, a) &&
         ParseInt(s.substr(at + 1), lo, hi, b);
}

// Parses the options; returns false after printing the problem.
bool ParseOptions(const Args& args, RenderOptions* o) {
  // The comma drops the status Fail returns; the caller sees false and returns kExitUsage itself.
  if (args.empty()) return Fail(kExitUsage, "render needs a PLUGIN"), false;
  o->plugin = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-v") {
      o->verbose = true;
      continue;
    }
    // Every option but -v takes a value, so this check comes before the names are compared: an
    // unknown option in last place is reported as lacking a value.
    if (i + 1 >= args.size()) return Fail(kExitUsage, "render: '" + a + "' needs a value"), false;
    const std::string& v = args[++i];
    auto bad = [&](const std::string& expected) {
      Fail(kExitUsage, "render: " + a + " '" + v + "': expected " + expected);
      return false;
    };
    long long x, y;
    if (a == "-o")
      o->output = v;
    else if (a == "-i")
      o->input = v;
    else if (a == "--sequence")
      o->sequence = v;
    else if (a == "--set")
      o->sets.push_back(v);
    else if (a == "--key")
      o->keys.push_back(v);
    else if (a == "--size") {
      if (!ParsePair(v, 'x', 1, 16384, &x, &y)) return bad("WxH, each 1..16384");
      o->width = static_cast<int32_t>(x);
      o->height = static_cast<int32_t>(y);
      o->sizeSet = true;
    } else if (a == "--depth") {
      if (v != "8" && v != "16") return bad("8 or 16");
      o->depth = v == "8" ? 8 : 16;
    } else if (a == "--time") {
      if (!ParseDouble(v, &o->time) || o->time < 0 || o->time > 86400)
        return bad("seconds, 0..86400");
    } else if (a == "--fps") {
      if (!ParseDouble(v, &o->fps) || o->fps < 0.01 || o->fps > 1000) return bad("0.01..1000");
    } else if (a == "--shutter") {
      if (!ParseDouble(v, &o->shutter) || o->shutter < 0 || o->shutter > 720)
        return bad("0..720 degrees");
    } else if (a == "--quality") {
      if (v != "low" && v != "high") return bad("low or high");
      o->quality = v == "high" ? 1 : 0;
    } else if (a == "--app") {
      if (v.empty() || v.size() > 4) return bad("a code of 1 to 4 characters");
      // Shorter codes are padded with spaces, because the host field is four bytes without a NUL:
      // "AB" becomes "AB" and two spaces.
      std::memset(o->app, ' ', 4);
      std::memcpy(o->app, v.data(), v.size());
    } else if (a == "--downsample") {
      // x > y is refused so that the factor never enlarges the frame.
      if (!ParsePair(v, '/', 1, 1000, &x, &y) || x > y) return bad("N/D with 1 <= N <= D <= 1000");
      o->down = HostRational{static_cast<int32_t>(x), static_cast<uint32_t>(y)};
    } else if (a == "--frames") {
      if (!ParseInt(v, 1, 100000, &o->frames)) return bad("1..100000");
    } else {
      return Fail(kExitUsage, "render: unknown option '" + a + "'"), false;
    }
  }
  if (o->output.empty()) return Fail(kExitUsage, "render needs -o OUT.png"), false;
  return true;
}

// The output file of a frame: the pattern with its one %d (or %0Nd) replaced by
// the frame number; "%%" is a percent sign. Empty after setting *error.
std::string FramePath(const std::string& pattern, long long frame, bool needPattern,
                      std::string* error) {
  std::string out;
  int conversions = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    int width = 0;
    // Stopping once width reaches 100 keeps a long run of digits from overflowing the int; the
    // test below then refuses anything over 12.
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 100)
      width = width * 10 + (pattern[j++] - '0');
    if (j >= pattern.size() || pattern[j] != 'd' || width > 12) {
      *error = "-o '" + pattern + "': only %d or %0Nd may stand for the frame number";
      return "";
    }
    // A long long takes at most 20 characters with its sign and the width at most 12, so 32 bytes
    // hold either with the NUL.
    char number[32];
    // Width 0, from a plain %d, pads nothing; with %04d frame 7 becomes 0007.
    std::snprintf(number, sizeof number, "%0*lld", width, frame);
    out += number;
    ++conversions;
    i = j;
  }
  // A single frame may do without a %d, but several would overwrite one another under the same
  // name.
  if (conversions > 1 || (needPattern && conversions == 0)) {
    *error = "-o '" + pattern + "': several frames need one %d (e.g. out_%04d.png)";
    return "";
  }
  return out;
}

// The drawing path the bridge of this process is on, after a render.
const char* PathText() {
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking never
  // loads the bridge. That successful dlopen still adds a reference, which the dlclose below gives
  // back.
  void* bridge = dlopen("libglbridge.so", RTLD_LAZY | RTLD_NOLOAD);
  if (!bridge) return "unknown";
  auto isEnabled = reinterpret_cast<bool (*)(int)>(dlsym(bridge, "brgIsEnabled"));
  const char* path = !isEnabled        ? "unknown"
                     : isEnabled(1003) ? "GPU"
                     : isEnabled(1004) ? "CPU"
                                       : "none";
  dlclose(bridge);
  return path;
}

}  // namespace

int RunRender(const Args& args) {
  RenderOptions o;
  if (!ParseOptions(args, &o)) return kExitUsage;
  std::string error;
  if (FramePath(o.output, 0, o.frames > 1, &error).empty()) return Fail(kExitUsage, error);

  // The input layer: a PNG file, or the built-in dark background.
  SimWorld input;
  if (!o.input.empty()) {
    if (!ReadPngImage(o.input, &input, &error)) return Fail(kExitPluginError, error);
    if (o.sizeSet) input = ResampleNearest(input, o.width, o.height);
  } else {
    input = MakeBackground(o.width, o.height, o.depth == 16);
  }
  std::vector<uint8_t> loaded;
  bool haveSequence = false;
  if (!o.sequence.empty()) {
    bool missing = false;
    haveSequence = ReadFileBytes(o.sequence, &loaded, &error, &missing);
    if (!haveSequence && !missing) return Fail(kExitPluginError, error);
  }

  HostSim sim;
  if (!LoadPlugin(sim, o.plugin)) return kExitPluginError;
  sim.SetInput(std::move(input));
  if (o.depth) sim.SetOutputDeep(o.depth == 16);
  // Whole frame rates count in frames; others in thousandths of a frame.
  bool whole = std::floor(o.fps) == o.fps;
  uint32_t scale =
      whole ? static_cast<uint32_t>(o.fps) : static_cast<uint32_t>(std::llround(o.fps * 1000));
  int32_t step = whole ? 1 : 1000;
  // Host times are 32-bit: the last frame's end must fit.
  int64_t first = std::llround(o.time * scale / step) * int64_t{step};
  if (first + (o.frames + 1) * int64_t{step} > INT32_MAX) {
    // The latest first frame time at this rate and frame count: the first time
    // is taken to the nearest frame, whose number times the step must leave
    // room for the frames.
    const int64_t latestFrame = (INT32_MAX - (o.frames + 1) * int64_t{step}) / step;
    const double latest = double(latestFrame) * step / scale;
    char text[200];
    std::snprintf(text, sizeof text,
                  "render: --time %g with --frames %lld reaches beyond the host's time range: at %g "
                  "frames per second the first frame time can be at most %.3f seconds",
                  o.time, o.frames, o.fps, latest < 0 ? 0.0 : latest);
    return Fail(kExitUsage, text);
  }
  int32_t current = static_cast<int32_t>(first);
  int32_t total = current + static_cast<int32_t>(o.frames) * step;
  sim.SetTime(current, step, scale, total);
  sim.SetShutterAngle(static_cast<HostFixed>(std::llround(o.shutter / 360.0 * 65536.0)));
  sim.SetQuality(o.quality);
  sim.SetApplicationId(o.app);
  sim.SetDownsample(o.down, o.down);

  if (HostErr err = sim.GlobalSetup()) return PluginFailure(sim, "global setup", err);
  if (HostErr err = sim.ParamsSetup()) return PluginFailure(sim, "params setup", err);
  for (const std::string& s : o.sets) {
    size_t eq = s.find('=');
    if (eq == std::string::npos) return Fail(kExitUsage, "--set '" + s + "': expected P=V");
    int32_t index = FindParamArg(sim, s.substr(0, eq), &error);
    bool fileFailed = false;
    if (index < 0 || !ApplyParamValue(sim, index, s.substr(eq + 1), nullptr, &error, &fileFailed))
      return Fail(fileFailed ? kExitPluginError : kExitUsage, "--set " + s + ": " + error);
  }
  for (const std::string& k : o.keys) {
    size_t eq = k.find('=');
    size_t at = k.rfind('@', eq);
    double seconds;
    if (eq == std::string::npos || at == std::string::npos ||
        !ParseDouble(k.substr(at + 1, eq - at - 1), &seconds) || seconds < 0 || seconds > 86400)
      return Fail(kExitUsage, "--key '" + k + "': expected P@T=V with T in seconds");
    int32_t index = FindParamArg(sim, k.substr(0, at), &error);
    if (seconds * scale > INT32_MAX)
      return Fail(kExitUsage, "--key " + k + ": the time is beyond the host's time range");
    int32_t time = static_cast<int32_t>(std::llround(seconds * scale));
    if (index < 0 || !ApplyParamValue(sim, index, k.substr(eq + 1), &time, &error))
      return Fail(kExitUsage, "--key " + k + ": " + error);
  }
  HostErr err;
  if (haveSequence) {
    sim.LoadSequence(loaded);
    err = sim.SequenceResetup();
  } else {
    err = sim.SequenceSetup();
  }
  if (err) return PluginFailure(sim, haveSequence ? "sequence re-setup" : "sequence setup", err);

  // Each frame is written on the writer's thread while the next one renders;
  // a failed write stops the run at the next hand-over, as a failed render
  // does, and a frame in hand is always finished before the command ends.
  FrameWriter writer(WritePngImage);
  auto endProgress = [&o] {
    if (o.frames > 1 && !o.verbose) std::fprintf(stderr, "\n");
  };
  for (long long k = 0; k < o.frames; ++k) {
    int32_t t = current + static_cast<int32_t>(k) * step;
    auto start = std::chrono::steady_clock::now();
    err = sim.RenderAt(t);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (o.frames > 1 && !o.verbose) std::fprintf(stderr, "\rframe %lld/%lld", k + 1, o.frames);
    if (err) {
      endProgress();
      // A frame before that failed to be written is the first failure.
      if (!writer.Finish(&error)) return Fail(kExitPluginError, error);
      return PluginFailure(sim, "render at time " + std::to_string(t) + "/" + std::to_string(scale),
                           err);
    }
    sim.ClearLogs();  // the call logs would otherwise grow with every frame
    std::string path = FramePath(o.output, t / step, o.frames > 1, &error);
    std::string note;
    if (o.verbose) {
      char text[100];
      std::snprintf(text, sizeof text, "frame %d: %.1f ms, %s path -> ", t / step, ms, PathText());
      note = text + path + "\n";
    }
    if (!writer.Submit(path, sim.Output(), note, &error)) {
      endProgress();
      return Fail(kExitPluginError, error);
    }
  }
  bool written = writer.Finish(&error);
  endProgress();
  if (!written) return Fail(kExitPluginError, error);
  if (!o.sequence.empty() && !WriteFileBytes(o.sequence, sim.SequenceBytes(), &error))
    return Fail(kExitPluginError, error);
  sim.SequenceSetdown();
  sim.GlobalSetdown();
  return kExitOk;
}
