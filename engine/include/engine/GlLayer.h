// The engine's own OpenGL calls go through this table, so that tests can put
// a recording fake in place of the real GL and check the call streams without
// a context. GlCheck follows the bridge's error idiom: the GLU text of
// glGetError compared with the bridge's Gbrg_NoError.
#pragma once

#include <GL/gl.h>

struct GlApi {
  void (*Begin)(GLenum mode);
  void (*End)();
  void (*Vertex2f)(GLfloat x, GLfloat y);
  void (*TexCoord2f)(GLfloat s, GLfloat t);
  void (*Color3f)(GLfloat r, GLfloat g, GLfloat b);
  void (*Color4f)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
  void (*BindTexture)(GLenum target, GLuint texture);
  void (*TexSubImage2D)(GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                        GLsizei height, GLenum format, GLenum type, const void* pixels);
  void (*TexEnvf)(GLenum target, GLenum pname, GLfloat param);
  void (*BlendFunc)(GLenum sfactor, GLenum dfactor);
  void (*Enable)(GLenum cap);
  void (*Disable)(GLenum cap);
  void (*ShadeModel)(GLenum mode);
  GLenum (*GetError)();
  const GLubyte* (*ErrorString)(GLenum error);
  // New entries go at the end, with their real function in GlLayer.cpp.
  void (*TexParameterf)(GLenum target, GLenum pname, GLfloat param);
};

// The table in use: the real GL unless a test has put another in place.
const GlApi& Gl();
// Puts a table in place (null restores the real GL); returns the previous one.
const GlApi* SetGlApi(const GlApi* api);
// The real GL's table, for fakes that pass some calls through.
const GlApi& RealGl();

// Verifies the GL calls made since the last check; false on a GL error.
bool GlCheck();
// The text of the engine's last verification.
const GLubyte* GlLastError();
