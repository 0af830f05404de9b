// Test seams for rays: a capture sink in place of DrawRay, a recording GL
// table, and the bridge's context and texture-name exports replaced for this
// program (the context is "there" on demand).
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

#include "engine/RayDrawing.h"

// Every ray a renderer hands on while a RayCapture lives; with failAt = k the
// k-th ray (1-based) is refused.
class RayCapture {
 public:
  explicit RayCapture(int failAt = 0);
  ~RayCapture();
  const std::vector<Ray>& Rays() const;
};

void SetFakeGlContext(bool present);
constexpr unsigned kFakeRayTextureName = 103;  // brgGetTextureName(3)

struct GlVertex {
  float x, y;
  float r, g, b;  // current colour
  float s, t;     // current texture coordinate
};

// Records the GL calls made through the engine's table while it lives.
class RecordingGl {
 public:
  RecordingGl();
  ~RecordingGl();
  // The n-th glGetError (1-based) reports GL_INVALID_OPERATION.
  void FailGetError(int n);
  std::vector<std::string> calls;  // "Begin", "End", "Blend 775 1", "Bind 103", "GetError", ...
  std::vector<GlVertex> vertices;
};
