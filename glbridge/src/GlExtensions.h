// Extension entry points that the bridge calls, resolved at run time, and the
// required-extension check of start-up.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace brg {

struct GlExtensionApi {
  PFNGLACTIVETEXTUREPROC ActiveTexture;
  PFNGLCREATEPROGRAMOBJECTARBPROC CreateProgramObjectARB;
  PFNGLCREATESHADEROBJECTARBPROC CreateShaderObjectARB;
  PFNGLSHADERSOURCEARBPROC ShaderSourceARB;
  PFNGLCOMPILESHADERARBPROC CompileShaderARB;
  PFNGLGETOBJECTPARAMETERIVARBPROC GetObjectParameterivARB;
  PFNGLGETINFOLOGARBPROC GetInfoLogARB;
  PFNGLATTACHOBJECTARBPROC AttachObjectARB;
  PFNGLLINKPROGRAMARBPROC LinkProgramARB;
  PFNGLVALIDATEPROGRAMARBPROC ValidateProgramARB;
  PFNGLUSEPROGRAMOBJECTARBPROC UseProgramObjectARB;
  PFNGLGETUNIFORMLOCATIONARBPROC GetUniformLocationARB;
  PFNGLUNIFORM1IARBPROC Uniform1iARB;
};

// The entry points loaded by the last successful check (null before).
const GlExtensionApi& GlExt();

// The space-separated list that start-up requires.
extern const char* const RequiredExtensions;

// Once per process: CheckAndLoadExtensions(RequiredExtensions), remembered.
bool CheckRequiredExtensions();
// Tests and loads every name of the list; false when any name failed.
bool CheckAndLoadExtensions(const char* list);

// The presence test: `name` followed by a blank in `combined`; GL_VERSION_x_y
// names are tested against the GL version text instead.
bool ExtensionPresent(const char* name, const char* combined, const char* versionText);
// The names that the last check could not find or load, each followed by a blank.
const std::string& UnsupportedExtensions();
// Forgets the remembered check (tests only).
void ResetExtensionCheckForTest();

}  // namespace brg
