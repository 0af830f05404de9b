// The bridge's GL-side process state: pixel buffer, start-up markers, the four
// textures and the swizzle program.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "Winsys.h"

namespace brg {

class PbufferTarget;

enum TextureIndex : int {
  kInputTexture = 0,
  kCircleSpreadAtlas = 1,
  kElementAtlas = 2,
  kRayProfileTexture = 3,
  kTextureCount = 4,
};

struct GlState {
  HPBUFFER pbuffer;
  PbufferTarget* target;  // class path
  HDC rawSavedDC;         // raw path: the pair current before the pbuffer
  HGLRC rawSavedContext;
  bool initialised;
  GLuint textures[kTextureCount];
  int inputTextureWidth, inputTextureHeight;
  int glMaxTextureSize;  // GL's largest texture side, read at the last start-up (0 before)
  GLhandleARB program, vertexShader, fragmentShader;
};

GlState& GlBridge();

// The colour buffer that stands for the front (or back) buffer: the pixel
// buffer's attachment when one is bound, else the named window buffer.
GLenum ColourBuffer(GLenum windowBuffer);

// Start-up pieces, in the order start-up uses them.
bool CreateOGLWindow(int x, int y, int width, int height);
bool SetupWindowContext();
bool CreatePbufferContext(int width, int height);
bool IsNvidiaRenderer();
bool VendorIsNvidia(const char* vendor);
bool ResetGLState();
bool CreateTextures();
bool BuildShaderProgram();
bool DestroyPbufferContext();
bool DestroyOGLWindow();
// Creates the process lock (once).
void CreateBridgeLock();
bool BridgeLockCreated();

// The quad of the uploaded image over the viewport (frontEnd: displayed, else
// the read-back pass).
bool DrawFullSizeQuad(bool frontEnd);

}  // namespace brg
