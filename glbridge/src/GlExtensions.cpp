// Required-extension check and the run-time loader of the bridge's entry points.
#include "GlExtensions.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Winsys.h"

namespace brg {

// Decides whether the current GL context offers what the bridge needs and fetches the entry points
// it calls. The required list is checked once and the result remembered. Each name is looked up in
// the joined GL and window-system extension text, or compared with the GL version, and then its
// functions are resolved into the shared table. Names that fail either step are collected in a
// text for the caller. A context must be current before the first check, since the texts come from
// glGetString.
const char* const RequiredExtensions =
    "GL_ARB_vertex_program GL_ARB_fragment_program WGL_ARB_extensions_string WGL_ARB_pbuffer "
    "WGL_ARB_pixel_format WGL_ARB_render_texture WGL_ATI_pixel_format_float GL_VERSION_1_2 "
    "GL_ARB_shader_objects GL_ARB_vertex_program GL_ARB_vertex_shader GL_ARB_fragment_shader "
    "GL_ATI_texture_float";

namespace {

GlExtensionApi api{};
bool combinedBuilt = false;
std::string combined;
std::string unsupported;
bool checkDone = false;
bool checkResult = false;

template <typename Fn>
bool Load(Fn& slot, const char* name) {
  // A failed lookup stores null, replacing any earlier pointer.
  slot = reinterpret_cast<Fn>(Winsys().GetProcAddress(name));
  return slot != nullptr;
}

// Resolves the entry points that belong to one extension name; names with no
// entry points of their own load trivially.
bool LoadEntryPoints(const std::string& name) {
  if (name == "GL_VERSION_1_2") return Load(api.ActiveTexture, "glActiveTexture");
  if (name == "GL_ARB_shader_objects") {
    bool ok = Load(api.CreateProgramObjectARB, "glCreateProgramObjectARB");
    // Load stands to the left of && so that it runs even after an earlier failure; the other way
    // round, the remaining slots would be skipped.
    ok = Load(api.CreateShaderObjectARB, "glCreateShaderObjectARB") && ok;
    ok = Load(api.ShaderSourceARB, "glShaderSourceARB") && ok;
    ok = Load(api.CompileShaderARB, "glCompileShaderARB") && ok;
    ok = Load(api.GetObjectParameterivARB, "glGetObjectParameterivARB") && ok;
    ok = Load(api.GetInfoLogARB, "glGetInfoLogARB") && ok;
    ok = Load(api.AttachObjectARB, "glAttachObjectARB") && ok;
    ok = Load(api.LinkProgramARB, "glLinkProgramARB") && ok;
    ok = Load(api.ValidateProgramARB, "glValidateProgramARB") && ok;
    ok = Load(api.UseProgramObjectARB, "glUseProgramObjectARB") && ok;
    ok = Load(api.GetUniformLocationARB, "glGetUniformLocationARB") && ok;
    ok = Load(api.Uniform1iARB, "glUniform1iARB") && ok;
    return ok;
  }
  if (name == "GL_ARB_vertex_program" || name == "GL_ARB_fragment_program") {
    // Only probes that the two functions exist; neither pointer is kept.
    void* fn = Winsys().GetProcAddress("glProgramStringARB");
    return fn != nullptr && Winsys().GetProcAddress("glBindProgramARB") != nullptr;
  }
  if (name == "WGL_ARB_pbuffer") {
    // These pointers are already members of the Winsys table, so they are only tested for null.
    const WinsysApi& ws = Winsys();
    return ws.CreatePbuffer && ws.GetPbufferDC && ws.ReleasePbufferDC && ws.DestroyPbuffer &&
           ws.QueryPbuffer;
  }
  if (name == "WGL_ARB_pixel_format") return Winsys().ChoosePixelFormat != nullptr;
  return true;
}

void BuildCombinedText() {
  // Clears older errors, so that the test below sees only the one from glGetString.
  while (glGetError() != GL_NO_ERROR) {
  }
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (glGetError() != GL_NO_ERROR) {
    glEnd();  // an unfinished glBegin keeps glGetString from answering
    ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    glGetError();
  }
  const WinsysApi& ws = Winsys();
  const char* winsys = ws.GetExtensionsString ? ws.GetExtensionsString(ws.GetCurrentDC()) : nullptr;
  combined.clear();
  // The added blanks let the last name of each text pass the trailing-blank test in
  // ExtensionPresent.
  combined.append(ext ? ext : "").append(" ").append(winsys ? winsys : "").append(" ");
}

}  // namespace

const GlExtensionApi& GlExt() { return api; }
const std::string& UnsupportedExtensions() { return unsupported; }

bool ExtensionPresent(const char* name, const char* combinedText, const char* versionText) {
  int major = 0, minor = 0;
  if (std::sscanf(name, "GL_VERSION_%d_%d", &major, &minor) == 2) {
    int haveMajor = 0, haveMinor = 0;
    if (versionText == nullptr || std::sscanf(versionText, "%d.%d", &haveMajor, &haveMinor) != 2) {
      return false;
    }
    // GL_VERSION_1_2 passes with version text 2.1, as 2 is above 1, and fails with 1.1, as the
    // minor number 1 is below 2.
    return haveMajor > major || (haveMajor == major && haveMinor >= minor);
  }
  if (combinedText == nullptr || *name == '\0') return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(combinedText, name); p != nullptr; p = std::strstr(p + 1, name)) {
    // A longer name can begin with this one: GL_ARB_shadow also matches inside
    // GL_ARB_shadow_ambient, where an underscore follows, so the search goes on. At the end of the
    // text p[n] is the terminator, still within the string.
    if (p[n] == ' ') return true;
  }
  return false;
}

bool CheckAndLoadExtensions(const char* list) {
  try {
    if (!combinedBuilt) {
      BuildCombinedText();
      combinedBuilt = true;
    }
    // A null list only gathers the combined text.
    if (list == nullptr) return true;
    unsupported.clear();
    // Each name plus its blank needs at most the list's length plus one, so the appends below do
    // not reallocate.
    unsupported.reserve(std::strlen(list) + 2);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    bool allFound = true;
    for (const char* p = list; *p != '\0';) {
      while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
      const char* start = p;
      while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n') ++p;
      if (p == start) continue;
      const std::string name(start, p);
      // Entry points are looked up only for names found present. A name listed twice is tested
      // twice and, if it fails, recorded twice.
      if (!ExtensionPresent(name.c_str(), combined.c_str(), version) || !LoadEntryPoints(name)) {
        unsupported.append(name).append(" ");
        allFound = false;
      }
    }
    return allFound;
  } catch (const std::bad_alloc&) {
    return false;  // out of memory: GL does not start, the host process lives on
  }
}

bool CheckRequiredExtensions() {
  if (!checkDone) {
    // Set before the check, so a failure is remembered too and not retried by a later start-up.
    checkDone = true;
    checkResult = CheckAndLoadExtensions(RequiredExtensions);
  }
  return checkResult;
}

void ResetExtensionCheckForTest() {
  checkDone = false;
  checkResult = false;
  // Makes the next check read the extension text again; loaded pointers stay as they are.
  combinedBuilt = false;
}

}  // namespace brg
