// A GL table that records every call made through the engine's GL layer while
// a RecordingGl lives, and can make chosen error checks fail.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GlLayer.h"

struct GlCall {
  std::string name;  // the GL function without its prefix: "Begin", "Vertex2f", ...
  std::vector<double> args;
};

// A vertex with the colour and texture coordinate current when it was sent.
struct GlVertex {
  float x, y;
  float r, g, b;
  float s, t;
};

struct RecordingGl {
  // With recordChecks, every GetError is recorded too (as "GetError").
  explicit RecordingGl(bool recordChecks = false);
  ~RecordingGl();
  RecordingGl(const RecordingGl&) = delete;
  RecordingGl& operator=(const RecordingGl&) = delete;

  static std::vector<GlCall>& Calls();
  static int Count(const std::string& name);
  static std::vector<GlVertex>& Vertices();
  // The calls as short text: "Begin", "Vertex", "Bind 103", "Blend 775 1",
  // "TexEnv 8448", "TexParameter 10241 9729", "Enable 3042", "GetError", ...
  // (colours and texture coordinates only show in the vertices).
  static std::vector<std::string> Trace();
  // The texels of the last TexSubImage2D (three channels of 8 or 16 bits).
  static std::vector<uint8_t>& LastUpload();
  static int Checks();  // GetError calls since the recording began
  // GetError calls n .. n + count - 1 from now (0 = the next one) report
  // GL_INVALID_OPERATION.
  static void FailGetErrorAt(int n, int count = 1000000);

  const GlApi* previous;
};
