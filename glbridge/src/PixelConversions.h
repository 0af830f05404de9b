// CPU conversions between host pixel layouts and the GL transfer layouts of
// the upload and the read-back, chosen by the mode flags.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

namespace brg {

// The flags that decide a transfer, read once.
struct TransferFlags {
  bool glAlpha, hostAlpha, hostArgb, packed8888, deep, shaders;
  bool uploadBgr, readBgr, readReversed;
};
TransferFlags CurrentTransferFlags();

// How an upload moves host pixels to GL.
enum class UploadSource {
  kHost,         // the host buffer as it is
  kHalfStaging,  // a copy converted to half floats value by value
  kConverted,    // a new buffer in the GL layout
};
struct UploadPlan {
  GLenum format, type;
  UploadSource source;
  size_t hostPixelBytes, glPixelBytes;
};
UploadPlan PlanUpload(const TransferFlags& f);
// Fills `out` (count GL pixels) from `host` (count host pixels) for kConverted
// and kHalfStaging plans. 16-bit buffers are 2-byte aligned (the upload and the
// read-back refuse others).
void ConvertForUpload(const TransferFlags& f, const UploadPlan& plan, const uint8_t* host, uint8_t* out,
                      size_t count);

// How a read-back moves GL pixels into the host buffer.
enum class ReadCase {
  kDirect,      // packed 8-bit words, nothing to convert
  kShaderPass,  // reordered on the GPU; 16-bit values still need converting
  kToThree,     // four read channels into three host channels (through a buffer)
  kArgb,        // four channels into alpha-first host pixels
  kFour,        // four channels, host order equal to GL order
  kThree,       // three channels
};
struct ReadPlan {
  GLenum format, type;
  ReadCase readCase;
  size_t readPixelBytes, hostPixelBytes;
};
ReadPlan PlanReadBack(const TransferFlags& f);
// Converts the rows of a read rectangle (width pixels per row, rows
// rowLength pixels apart) from `read` into `host`: the same buffer, except for
// four read channels into three host channels. Padding pixels between rows
// are left as they are.
void ConvertReadRows(const TransferFlags& f, const ReadPlan& plan, const uint8_t* read, uint8_t* host,
                     size_t width, size_t height, size_t rowLength);

}  // namespace brg
