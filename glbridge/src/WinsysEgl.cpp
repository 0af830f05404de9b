// The window-system layer on Mesa's EGL surfaceless platform: the GL window is
// a record with a context made without a surface, and a pixel buffer is a
// framebuffer object (RGBA8, or RGBA16F for float formats) in its context. A
// window of non-zero size gets a framebuffer object of its size as well, which
// stands for its back and front buffers.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <new>

#include "WglConstants.h"
#include "Winsys.h"

namespace brg {
namespace {

// Each handle given out here is a pointer to a plain record: a window, a device context inside a
// window or pixel buffer, or a context around an EGL context. A pixel format has to be set before
// a context can be created, and drawing storage appears only when a surface is first made current.
// From then on surface and context point at each other, and whichever is destroyed first clears
// the other's pointer. The current context and device are remembered per thread, beside EGL's own
// record.
constexpr int kFormatRgba8 = 1;
constexpr int kFormatRgba16F = 2;

struct WsWindow;
struct WsPbuffer;
struct WsContext;

// Lives inside its window or pixel buffer, so an HDC is valid only as long as that record. A
// pixelFormat of 0 means that none has been set yet.
struct WsDevice {
  WsWindow* window;
  WsPbuffer* pbuffer;  // set for the device context of a pixel buffer
  WsPbuffer* surface;  // the framebuffer object drawn into, if any
  int pixelFormat;
};

// Serves both as a pixel buffer and as the drawing surface of a window. The GL names are 0 and
// owner is null until the surface is first made current.
struct WsPbuffer {
  int width, height;
  int format;
  int textureFormat;
  WsDevice dc;
  GLuint framebuffer, renderbuffer;
  WsContext* owner;  // the context the framebuffer object lives in
};

struct WsWindow {
  int x, y, width, height;
  bool visible;
  HWND parent;
  WsDevice dc;
  WsPbuffer surface;
};

// The pointer framebufferOf leads back to the surface whose framebuffer object lives in this
// context, so that deleting the context can free the GL objects and reset that surface.
struct WsContext {
  EGLContext egl;
  WsPbuffer* framebufferOf;
};

// Framebuffer entry points fetched at run time through EGL.
struct FboApi {
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage;
};

// EGL keeps one current context per thread, so its mirror is per thread too. It holds the layer's
// own records, which EGL cannot return.
thread_local WsContext* currentContext = nullptr;
thread_local WsDevice* currentDevice = nullptr;

// Opened once on first use. A failure is remembered as well: later calls get EGL_NO_DISPLAY again
// without another attempt.
EGLDisplay Display() {
  static EGLDisplay display = [] {
    EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr)) return EGL_NO_DISPLAY;
    return d;
  }();
  return display;
}

// Looks the functions up on the first call only, and returns null if one of them is missing, so
// callers need a single test instead of nine.
const FboApi* Fbo() {
  static FboApi api;
  static bool loaded = false;
  if (!loaded) {
    api.GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
    api.DeleteFramebuffers =
        reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(eglGetProcAddress("glDeleteFramebuffers"));
    api.BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
    api.FramebufferRenderbuffer =
        reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(eglGetProcAddress("glFramebufferRenderbuffer"));
    api.CheckFramebufferStatus =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(eglGetProcAddress("glCheckFramebufferStatus"));
    api.GenRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
    api.DeleteRenderbuffers =
        reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(eglGetProcAddress("glDeleteRenderbuffers"));
    api.BindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
    api.RenderbufferStorage =
        reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(eglGetProcAddress("glRenderbufferStorage"));
    loaded = true;
  }
  const FboApi& a = api;
  const bool complete = a.GenFramebuffers && a.DeleteFramebuffers && a.BindFramebuffer &&
                        a.FramebufferRenderbuffer && a.CheckFramebufferStatus && a.GenRenderbuffers &&
                        a.DeleteRenderbuffers && a.BindRenderbuffer && a.RenderbufferStorage;
  return complete ? &api : nullptr;
}

WsDevice* Device(HDC dc) { return static_cast<WsDevice*>(dc); }

// Creates the pixel buffer's framebuffer object in the context now current.
bool CreateFramebuffer(WsPbuffer* pb, WsContext* owner) {
  const FboApi* fbo = Fbo();
  if (fbo == nullptr) return false;
  // Errors left by earlier calls are drained first, so that the check below reports only on the
  // calls made here.
  while (glGetError() != GL_NO_ERROR) {
  }
  fbo->GenRenderbuffers(1, &pb->renderbuffer);
  fbo->BindRenderbuffer(GL_RENDERBUFFER, pb->renderbuffer);
  // A format other than kFormatRgba16F, including an unset 0, gets 8-bit storage.
  fbo->RenderbufferStorage(GL_RENDERBUFFER, pb->format == kFormatRgba16F ? GL_RGBA16F : GL_RGBA8,
                           pb->width, pb->height);
  fbo->BindRenderbuffer(GL_RENDERBUFFER, 0);
  fbo->GenFramebuffers(1, &pb->framebuffer);
  fbo->BindFramebuffer(GL_FRAMEBUFFER, pb->framebuffer);
  fbo->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pb->renderbuffer);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  const bool ok = glGetError() == GL_NO_ERROR &&
                  fbo->CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Undoes everything and sets the names back to 0. The owner stays null, so the next attempt to
  // make the surface current tries again.
  if (!ok) {
    fbo->BindFramebuffer(GL_FRAMEBUFFER, 0);
    fbo->DeleteFramebuffers(1, &pb->framebuffer);
    fbo->DeleteRenderbuffers(1, &pb->renderbuffer);
    pb->framebuffer = pb->renderbuffer = 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    return false;
  }
  // Both directions are set together, and only after success; the destroy functions rely on these
  // pointers to find each other.
  pb->owner = owner;
  owner->framebufferOf = pb;
  return true;
}

// A size of zero is allowed and gives a window without a surface, which is enough to create a
// context; negative sizes are refused. No GL object is made yet.
HWND EglCreateWindow(int x, int y, int width, int height, bool visible, HWND parent) {
  if (width < 0 || height < 0) return nullptr;
  auto* w = new (std::nothrow) WsWindow{x, y, width, height, visible, parent, {}, {}};
  if (w == nullptr) return nullptr;
  w->dc.window = w;
  // The format stays 0 until EglSetPixelFormat copies the chosen one in.
  w->surface = WsPbuffer{width, height, 0, wgl::kNoTexture, {}, 0, 0, nullptr};
  if (width > 0 && height > 0) w->dc.surface = &w->surface;
  return w;
}

bool EglDestroyWindow(HWND window) {
  if (window == nullptr) return false;
  auto* w = static_cast<WsWindow*>(window);
  if (w->surface.owner != nullptr) w->surface.owner->framebufferOf = nullptr;  // freed with its context
  // The device context is part of the record being deleted, so the thread must not keep pointing
  // at it. The context itself stays current.
  if (currentDevice == &w->dc) currentDevice = nullptr;
  delete w;
  return true;
}

HWND EglGetParent(HWND window) {
  return window == nullptr ? nullptr : static_cast<WsWindow*>(window)->parent;
}

HDC EglGetDC(HWND window) {
  return window == nullptr ? nullptr : &static_cast<WsWindow*>(window)->dc;
}

// Has to come before the window is first made current, because the storage is allocated then with
// the format recorded here. 24 colour and 8 alpha bits give RGBA8; 48 and 16 give RGBA16F. The
// format of a pixel buffer is fixed at creation, so its device context is refused.
bool EglSetPixelFormat(HDC dc, int colourBits, int alphaBits) {
  if (dc == nullptr || Device(dc)->pbuffer != nullptr) return false;
  WsDevice* d = Device(dc);
  d->pixelFormat = colourBits > 24 || alphaBits > 8 ? kFormatRgba16F : kFormatRgba8;
  if (d->window != nullptr) d->window->surface.format = d->pixelFormat;
  return true;
}

HGLRC EglCreateContext(HDC dc) {
  EGLDisplay display = Display();
  if (dc == nullptr || Device(dc)->pixelFormat == 0 || display == EGL_NO_DISPLAY) return nullptr;
  if (!eglBindAPI(EGL_OPENGL_API)) return nullptr;
  // The compatibility profile keeps the fixed-function calls, such as the matrix stacks, which a
  // core profile lacks.
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  // Sharing is settled here, at creation: whichever context is current on this thread lends its
  // textures and programs to the new one.
  EGLContext share = currentContext != nullptr ? currentContext->egl : EGL_NO_CONTEXT;
  // No surface is ever attached, so the context is created without a configuration.
  EGLContext egl = eglCreateContext(display, EGL_NO_CONFIG_KHR, share, attributes);
  if (egl == EGL_NO_CONTEXT) return nullptr;
  auto* c = new (std::nothrow) WsContext{egl, nullptr};
  // Without a record nobody could reach the EGL context again, so it is destroyed and null is
  // returned.
  if (c == nullptr) eglDestroyContext(display, egl);
  return c;
}

// Switches the EGL context first, then binds the framebuffer object standing for the device's
// surface, creating it on first use. A null context releases the current one, and dc is then
// ignored.
bool EglMakeCurrent(HDC dc, HGLRC context) {
  EGLDisplay display = Display();
  if (display == EGL_NO_DISPLAY) return false;
  if (context == nullptr) {
    const bool ok = eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (ok) currentContext = nullptr, currentDevice = nullptr;
    return ok;
  }
  if (dc == nullptr) return false;
  auto* c = static_cast<WsContext*>(context);
  WsDevice* d = Device(dc);
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, c->egl)) return false;
  // Recorded as soon as EGL has switched, so the mirror matches EGL even when a surface step below
  // returns false.
  currentContext = c;
  currentDevice = d;
  const FboApi* fbo = Fbo();
  if (WsPbuffer* surface = d->surface) {
    if (surface->owner == nullptr && !CreateFramebuffer(surface, c)) return false;
    // Framebuffer objects are not shared between contexts, even when textures are, so a surface
    // can be used only with the context that first made it current.
    if (surface->owner != c || fbo == nullptr) return false;
    fbo->BindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);
  } else if (fbo != nullptr) {
    // A device without a surface must not go on drawing into a framebuffer object bound earlier in
    // this context.
    fbo->BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  return true;
}

bool EglDeleteContext(HGLRC context) {
  EGLDisplay display = Display();
  if (context == nullptr || display == EGL_NO_DISPLAY) return false;
  auto* c = static_cast<WsContext*>(context);
  WsContext* previous = currentContext;
  WsDevice* previousDevice = currentDevice;
  if (WsPbuffer* pb = c->framebufferOf) {
    // The framebuffer object belongs to this context: delete it in it.
    const FboApi* fbo = Fbo();
    if (fbo != nullptr && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, c->egl)) {
      fbo->BindFramebuffer(GL_FRAMEBUFFER, 0);
      fbo->DeleteFramebuffers(1, &pb->framebuffer);
      fbo->DeleteRenderbuffers(1, &pb->renderbuffer);
    }
    // With the owner cleared, the surface can get a new framebuffer object in the next context it
    // is made current with.
    pb->framebuffer = pb->renderbuffer = 0;
    pb->owner = nullptr;
  }
  // An EGL context that is still current is not really destroyed until it is released, so it is
  // released first. With no previous context, the cleanup above may have made this one current.
  if (previous == c || previous == nullptr) {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    currentContext = nullptr;
    currentDevice = nullptr;
  } else if (c->framebufferOf != nullptr) {
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, previous->egl);
    currentContext = previous;
    currentDevice = previousDevice;
  }
  const bool ok = eglDestroyContext(display, c->egl);
  delete c;
  return ok;
}

HGLRC EglGetCurrentContext() { return currentContext; }
HDC EglGetCurrentDC() { return currentDevice; }
// There is no second buffer to exchange, so only the handle is checked.
bool EglSwapBuffers(HDC dc) { return dc != nullptr; }

const char* EglGetExtensionsString(HDC) {
  // Names of the platform's window-system extensions that this layer stands
  // in for: pixel buffers and their formats are framebuffer objects, float
  // formats need float colour buffers.
  static char text[256];
  text[0] = '\0';
  // Needs a current context; without one GL may return null, and then just the first name below is
  // reported.
  const char* gl = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  auto has = [gl](const char* name) {
    if (gl == nullptr) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(gl, name); p != nullptr; p = std::strstr(p + 1, name)) {
      // Accepts whole names only: a search for GL_ARB_shadow must not succeed on
      // GL_ARB_shadow_ambient, where the next character is an underscore. The search then goes on
      // from the following character.
      if ((p == gl || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
  };
  // All the names together take 113 characters and a NUL, well within the 256 bytes. The next call
  // rewrites the buffer, so a caller who needs the text longer has to copy it.
  std::strcat(text, "WGL_ARB_extensions_string ");
  if (has("GL_ARB_framebuffer_object") && Fbo() != nullptr) {
    std::strcat(text, "WGL_ARB_pixel_format WGL_ARB_pbuffer WGL_ARB_render_texture ");
    if (has("GL_ARB_color_buffer_float") || has("GL_ARB_texture_float")) {
      std::strcat(text, "WGL_ATI_pixel_format_float ");
    }
  }
  return text;
}

void* EglGetProcAddress(const char* name) {
  return name == nullptr ? nullptr : reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Offers at most one format. The float requests and a red depth above 8 count, while attributes
// such as colour or depth bits are passed over: 16 red bits give RGBA16F, 8 without a float
// request give RGBA8.
bool EglChoosePixelFormat(HDC dc, const int* attributes, int maxFormats, int* formats, int* count) {
  if (dc == nullptr || attributes == nullptr || count == nullptr) return false;
  bool toPbuffer = false, floating = false;
  int redBits = 0;
  for (const int* a = attributes; a[0] != 0; a += 2) {
    if (a[0] == wgl::kDrawToPbuffer) toPbuffer = a[1] != 0;
    if (a[0] == wgl::kFloatComponentsNV && a[1] != 0) floating = true;
    if (a[0] == wgl::kPixelType && a[1] == wgl::kTypeRgbaFloatATI) floating = true;
    if (a[0] == wgl::kRedBits) redBits = a[1];
  }
  *count = 0;
  // A request without pixel buffers succeeds with a count of 0, so callers must look at the count
  // as well as the result.
  if (!toPbuffer) return true;
  // Channels deeper than 8 bits are half floats: the only deep format here.
  const int format = floating || redBits > 8 ? kFormatRgba16F : kFormatRgba8;
  // The count becomes 1 even when there is no room to store the format.
  if (maxFormats > 0 && formats != nullptr) formats[0] = format;
  *count = 1;
  return true;
}

int EglGetPixelFormat(HDC dc) { return dc == nullptr ? 0 : Device(dc)->pixelFormat; }

// Makes only the record; the framebuffer object follows when its device context is first made
// current, so a lack of GL support shows up there and not here. The attribute list may be null.
HPBUFFER EglCreatePbuffer(HDC dc, int format, int width, int height, const int* attributes) {
  if (dc == nullptr || (format != kFormatRgba8 && format != kFormatRgba16F)) return nullptr;
  if (width <= 0 || height <= 0) return nullptr;
  auto* pb = new (std::nothrow) WsPbuffer{width, height, format, wgl::kNoTexture, {}, 0, 0, nullptr};
  if (pb == nullptr) return nullptr;
  for (const int* a = attributes; a != nullptr && a[0] != 0; a += 2) {
    if (a[0] == wgl::kTextureFormat) pb->textureFormat = a[1];
  }
  pb->dc.pbuffer = pb;
  pb->dc.surface = pb;
  pb->dc.pixelFormat = format;
  return pb;
}

HDC EglGetPbufferDC(HPBUFFER pbuffer) {
  return pbuffer == nullptr ? nullptr : &static_cast<WsPbuffer*>(pbuffer)->dc;
}

// Nothing is freed, since the device context is part of the pixel buffer; the result only tells
// whether the two belong together.
int EglReleasePbufferDC(HPBUFFER pbuffer, HDC dc) {
  return pbuffer != nullptr && dc == &static_cast<WsPbuffer*>(pbuffer)->dc ? 1 : 0;
}

bool EglDestroyPbuffer(HPBUFFER pbuffer) {
  if (pbuffer == nullptr) return false;
  auto* pb = static_cast<WsPbuffer*>(pbuffer);
  if (pb->owner != nullptr) pb->owner->framebufferOf = nullptr;  // freed with its context
  // Same rule as for windows: the device context disappears with the record.
  if (currentDevice == &pb->dc) currentDevice = nullptr;
  delete pb;
  return true;
}

// An unknown attribute returns false and leaves *value untouched.
bool EglQueryPbuffer(HPBUFFER pbuffer, int attribute, int* value) {
  if (pbuffer == nullptr || value == nullptr) return false;
  auto* pb = static_cast<WsPbuffer*>(pbuffer);
  switch (attribute) {
    case wgl::kTextureFormat: *value = pb->textureFormat; return true;
    case wgl::kPbufferWidth: *value = pb->width; return true;
    case wgl::kPbufferHeight: *value = pb->height; return true;
    default: return false;
  }
}

// Contexts share objects from creation on, so sharing is already in place.
bool EglShareLists(HGLRC first, HGLRC second) { return first != nullptr && second != nullptr; }

// The entries are matched to WinsysApi by position, so both orders must change together. All
// handles are void pointers, so two swapped functions of the same shape would still compile.
const WinsysApi kEglWinsys = {
    EglCreateWindow, EglDestroyWindow, EglGetParent, EglGetDC, EglSetPixelFormat,
    EglCreateContext, EglDeleteContext, EglMakeCurrent, EglGetCurrentContext, EglGetCurrentDC,
    EglSwapBuffers, EglGetExtensionsString, EglGetProcAddress, EglChoosePixelFormat,
    EglGetPixelFormat, EglCreatePbuffer, EglGetPbufferDC, EglReleasePbufferDC, EglDestroyPbuffer,
    EglQueryPbuffer, EglShareLists,
};

const WinsysApi* active = &kEglWinsys;

}  // namespace

const WinsysApi& Winsys() { return *active; }
const WinsysApi& EglWinsys() { return kEglWinsys; }
// Only the pointer is kept, so the table must outlive its use. Passing the returned pointer back
// later restores the earlier layer.
const WinsysApi* SetWinsys(const WinsysApi* api) {
  const WinsysApi* previous = active;
  active = api != nullptr ? api : &kEglWinsys;
  return previous;
}

}  // namespace brg
