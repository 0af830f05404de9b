// halocraft about PLUGIN [--splash FILE.png]: the plug-in's About command and
// its message. An About box is closed with Enter, as a user would; --splash
// writes the picture the box showed.
#include <cstdio>

#include "Cli.h"
#include "host/sim/PngImage.h"
#include "host/win32/DialogScript.h"

namespace {

// Runs a plug-in's About command with a scripted key press, then prints its message and, on
// request, saves the picture. The picture is fetched after About has returned, so WriteSplash
// depends on that order and fails if no dialog bitmap is available.
bool WriteSplash(const std::string& path, std::string* error) {
  HcBitmap bitmap{};
  if (!HcLastDialogBitmap(&bitmap)) {
    *error = "the About command showed no picture";
    return false;
  }
  SimWorld image(bitmap.width, bitmap.height, false);
  // The source is packed, three bytes a pixel with no row padding, so one pointer runs through all
  // rows. Channel 0 of the image is alpha, set opaque; red, green and blue follow.
  const uint8_t* rgb = bitmap.rgb;
  for (int32_t y = 0; y < bitmap.height; ++y)
    for (int32_t x = 0; x < bitmap.width; ++x, rgb += 3) {
      image.Set(x, y, 0, 255);
      for (int c = 0; c < 3; ++c) image.Set(x, y, c + 1, rgb[c]);
    }
  return WritePngImage(path, image, error);
}

// What the user saw of an About box: its size and how it went away.
void DescribeDialog(const HcDialogRecord& box) {
  const char* closedBy = nullptr;
  for (int32_t i = 0; i < box.eventCount && i < 20; ++i) {
    const HcDialogEvent& e = box.events[i];
    if (e.message == WM_COMMAND && e.wParam == IDOK) closedBy = "Enter";
    if (e.message == WM_COMMAND && e.wParam == IDCANCEL) closedBy = "Escape";
    if (e.message == WM_LBUTTONUP) closedBy = "a click";
  }
  std::printf("About box shown: %dx%d pixels; ", box.width, box.height);
  if (box.ended)
    std::printf("closed with %s\n", closedBy ? closedBy : "its own end");
  else
    std::printf("not closed\n");
}

}  // namespace

int RunAbout(const Args& args) {
  if (args.empty()) return Fail(kExitUsage, "about needs a PLUGIN");
  std::string splash;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--splash" && i + 1 < args.size()) {
      splash = args[++i];
    } else if (args[i] == "--splash") {
      return Fail(kExitUsage, "about: '--splash' needs a FILE.png");
    } else {
      return Fail(kExitUsage, "about: unknown option '" + args[i] + "'");
    }
  }
  HostSim sim;
  if (!LoadPlugin(sim, args[0])) return kExitPluginError;
  if (HostErr err = sim.GlobalSetup()) return PluginFailure(sim, "global setup", err);
  HcScriptDialog(&kHcPressEnter, 1);
  HostErr err = sim.About();
  if (err) return PluginFailure(sim, "about", err);
  if (!splash.empty()) {
    std::string error;
    if (!WriteSplash(splash, &error)) return Fail(kExitPluginError, "about: " + error);
  }
  std::string text = Gb2312ToUtf8(sim.ReturnMessage());
  for (char& c : text)
    if (c == '\r') c = '\n';
  if (!text.empty()) std::printf("%s%s", text.c_str(), text.back() == '\n' ? "" : "\n");
  // One process runs one About command, so a dialog on record is this one's.
  const HcDialogRecord* box = HcLastDialog();
  if (box != nullptr && box->eventCount > 0) DescribeDialog(*box);
  if (text.empty() && (box == nullptr || box->eventCount == 0))
    std::printf("(the plug-in showed no About message and no About box)\n");
  sim.GlobalSetdown();
  return kExitOk;
}
