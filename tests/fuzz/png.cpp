// The host stand-in's PNG reader over arbitrary files.
#include "FuzzHost.h"
#include "host/sim/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzTempPath("input.png");
  if (!WriteBytes(path, data, size)) return 0;
  SimWorld image;
  std::string error;
  if (ReadPngImage(path, &image, &error) && (image.Width() <= 0 || image.Height() <= 0)) __builtin_trap();
  return 0;
}
