// PNG reading and writing through libpng. libpng reports errors by longjmp, so
// the functions that call it keep no object with a destructor in their own
// frame: the rows live in the caller's state.
#include "host/sim/PngImage.h"

#include <png.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PngState {
  const SimWorld* source = nullptr;  // writing: the image written
  std::vector<uint8_t> row;          // writing: one RGBA row, 8 or 16 bits big-endian
  SimWorld image;                    // reading: the image, first holding the file's RGBA rows
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  int depth = 8;
  char message[200] = {};
};

// Must not return to libpng: the jump lands in the setjmp of ReadRows or WriteRows, whichever is
// running. The text is copied first, cut to 199 characters, because the caller builds its message
// from it later.
void OnPngError(png_structp png, png_const_charp text) {
  auto* state = static_cast<PngState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", text ? text : "damaged file");
  png_longjmp(png, 1);
}

// Dropping warnings keeps libpng from printing them; decoding simply goes on.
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
  // Rendered frames are smooth gradients over flat or transparent areas: Sub
  // leaves runs of equal bytes there, which zlib's run-length strategy finds
  // at a small part of the cost of its default search and of libpng's trial
  // of every filter on every row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_IHDR(png, info, state->width, state->height, state->depth, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // A row at a time, converted just before it is compressed, while it is in the cache.
  const SimWorld& image = *state->source;
  for (png_uint_32 y = 0; y < state->height; ++y) {
    HostRowToPng(image.Data() + size_t{y} * static_cast<size_t>(image.RowBytes()), image.Width(),
                 image.Deep(), state->row.data());
    png_write_row(png, state->row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}

// Returns false so that callers can report and leave in one statement; a null `error` drops the
// message.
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
  state.source = &image;
  state.width = static_cast<png_uint_32>(image.Width());
  state.height = static_cast<png_uint_32>(image.Height());
  state.depth = image.Deep() ? 16 : 8;
  state.row.resize(size_t{state.width} * (image.Deep() ? 8 : 4));
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return Fail(error, path + ": " + std::strerror(errno));
  int failed = WriteRows(file, &state);
  bool closed = std::fclose(file) == 0;
  if (failed || !closed)
    return Fail(error, path + ": " + (state.message[0] ? state.message : "cannot write PNG"));
  return true;
}

void HostRowToPng(const uint8_t* host, int32_t width, bool deep, uint8_t* png) {
  size_t x = 0;
  const size_t n = width > 0 ? static_cast<size_t>(width) : 0;
  if (!deep) {
#if defined(__SSE2__)
    // Four pixels at a time: each ARGB word turned by a byte into RGBA.
    for (; x + 4 <= n; x += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(host + x * 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(png + x * 4),
                       _mm_or_si128(_mm_srli_epi32(v, 8), _mm_slli_epi32(v, 24)));
    }
#endif
    for (; x < n; ++x) {
      const uint8_t* p = host + x * 4;
      uint8_t* q = png + x * 4;
      q[0] = p[1];
      q[1] = p[2];
      q[2] = p[3];
      q[3] = p[0];
    }
    return;
  }
#if defined(__SSE2__)
  // Two pixels at a time. With c = min(h, 32768), HostToPng16 is
  // (65536c - c + 16384) >> 15 = 2c - (c > 16384 ? 1 : 0); 2c wraps to 0 at
  // c = 32768, and the 1 taken off brings it to 65535.
  const __m128i top = _mm_set1_epi16(static_cast<int16_t>(0x8000));
  const __m128i half = _mm_set1_epi16(static_cast<int16_t>(16384 ^ 0x8000));
  for (; x + 2 <= n; x += 2) {
    const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(host + x * 8));
    const __m128i c = _mm_sub_epi16(h, _mm_subs_epu16(h, top));
    const __m128i over = _mm_cmpgt_epi16(_mm_xor_si128(c, top), half);  // unsigned c > 16384
    __m128i v = _mm_add_epi16(_mm_slli_epi16(c, 1), over);
    v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 3, 2, 1)), _MM_SHUFFLE(0, 3, 2, 1));
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(png + x * 8), v);
  }
#endif
  for (; x < n; ++x) {
    for (int c = 0; c < 4; ++c) {
      uint16_t h;
      std::memcpy(&h, host + x * 8 + static_cast<size_t>(c) * 2, 2);
      const uint32_t v = HostToPng16(h);
      uint8_t* q = png + x * 8 + static_cast<size_t>((c + 3) % 4) * 2;
      q[0] = static_cast<uint8_t>(v >> 8);
      q[1] = static_cast<uint8_t>(v & 0xff);
    }
  }
}
