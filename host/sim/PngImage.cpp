// PNG reading and writing through libpng. libpng reports errors by longjmp, so
// the functions that call it keep no object with a destructor in their own
// frame: the rows live in the caller's state.
#include "host/sim/PngImage.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PngState {
  std::vector<uint8_t> pixels;  // writing: RGBA rows, 8 or 16 bits big-endian
  SimWorld image;               // reading: the image, first holding the file's RGBA rows
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  int depth = 8;
  char message[200] = {};
};

void OnPngError(png_structp png, png_const_charp text) {
  auto* state = static_cast<PngState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", text ? text : "damaged file");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// 0 on success, else a message in state->message.
int ReadRows(FILE* file, PngState* state) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state, OnPngError, OnPngWarning);
  if (!png) return 1;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return 1;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
  }
  png_init_io(png, file);
  // libpng's own limit only guards the header; the stand-in's is checked below
  // so that its message can say what the limits are.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  int bitDepth = png_get_bit_depth(png, info), colourType = png_get_color_type(png, info);
  if (w > kMaxPngSide || h > kMaxPngSide || uint64_t{w} * h > kMaxPngPixels) {
    std::snprintf(state->message, sizeof state->message,
                  "image of %ux%u pixels is larger than the host stand-in reads (%u pixels a side, "
                  "%llu in all)",
                  w, h, kMaxPngSide, static_cast<unsigned long long>(kMaxPngPixels));
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
  }
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, bitDepth == 16 ? 0xffff : 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  state->width = w;
  state->height = h;
  state->depth = bitDepth == 16 ? 16 : 8;
  size_t rowBytes = png_get_rowbytes(png, info);
  if (rowBytes != size_t{w} * (state->depth / 2)) {
    std::snprintf(state->message, sizeof state->message, "unexpected PNG row layout");
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
  }
  // The host image has rows of the same length as the file's RGBA rows, so the
  // file is decoded into it and the channels are put in host order in place.
  state->image = SimWorld(static_cast<int32_t>(w), static_cast<int32_t>(h), state->depth == 16);
  state->rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) state->rows[y] = state->image.Data() + rowBytes * y;
  png_read_image(png, state->rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return 0;
}

int WriteRows(FILE* file, PngState* state) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnPngError, OnPngWarning);
  if (!png) return 1;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return 1;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, state->width, state->height, state->depth, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, state->rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool ReadPngImage(const std::string& path, SimWorld* image, std::string* error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return Fail(error, path + ": " + std::strerror(errno));
  uint8_t signature[8] = {};
  bool isPng = std::fread(signature, 1, 8, file) == 8 && png_sig_cmp(signature, 0, 8) == 0;
  if (!isPng) {
    std::fclose(file);
    return Fail(error, path + ": not a PNG file");
  }
  std::rewind(file);
  PngState state;
  int failed = ReadRows(file, &state);
  std::fclose(file);
  if (failed)
    return Fail(error, path + ": " + (state.message[0] ? state.message : "cannot read PNG"));
  const bool deep = state.depth == 16;
  const size_t pixels = size_t{state.width} * state.height;
  uint8_t* p = state.image.Data();
  // PNG order red, green, blue, alpha; host order alpha, red, green, blue.
  for (size_t i = 0; i < pixels; ++i) {
    if (deep) {
      uint16_t v[4];
      for (int c = 0; c < 4; ++c) {
        const int from = (c + 3) % 4;
        v[c] = static_cast<uint16_t>(PngToHost16((uint32_t{p[from * 2]} << 8) | p[from * 2 + 1]));
      }
      std::memcpy(p, v, sizeof v);
      p += 8;
    } else {
      const uint8_t r = p[0], g = p[1], b = p[2], a = p[3];
      p[0] = a;
      p[1] = r;
      p[2] = g;
      p[3] = b;
      p += 4;
    }
  }
  *image = std::move(state.image);
  return true;
}

bool WritePngImage(const std::string& path, const SimWorld& image, std::string* error) {
  if (image.Empty()) return Fail(error, path + ": empty image");
  PngState state;
  state.width = static_cast<png_uint_32>(image.Width());
  state.height = static_cast<png_uint_32>(image.Height());
  state.depth = image.Deep() ? 16 : 8;
  size_t rowBytes = size_t{state.width} * (image.Deep() ? 8 : 4);
  state.pixels.resize(rowBytes * state.height);
  state.rows.resize(state.height);
  for (png_uint_32 y = 0; y < state.height; ++y) {
    uint8_t* row = state.pixels.data() + rowBytes * y;
    state.rows[y] = row;
    for (png_uint_32 x = 0; x < state.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int to = (c + 3) % 4;
        uint32_t v = image.Get(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
        if (image.Deep()) {
          uint32_t p = HostToPng16(v);
          row[x * 8 + to * 2] = static_cast<uint8_t>(p >> 8);
          row[x * 8 + to * 2 + 1] = static_cast<uint8_t>(p & 0xff);
        } else {
          row[x * 4 + to] = static_cast<uint8_t>(v);
        }
      }
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return Fail(error, path + ": " + std::strerror(errno));
  int failed = WriteRows(file, &state);
  bool closed = std::fclose(file) == 0;
  if (failed || !closed)
    return Fail(error, path + ": " + (state.message[0] ? state.message : "cannot write PNG"));
  return true;
}
