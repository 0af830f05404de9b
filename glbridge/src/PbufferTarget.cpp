// PbufferTarget: mode parsing, creation through the window-system layer, and
// the make-current bookkeeping that lets the previous context come back.
#include "PbufferTarget.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "WglConstants.h"

namespace brg {

// Turns a mode string into attribute lists, creates a pbuffer with its device context and
// rendering context from them, and tracks which context to return to. The constructor does all the
// parsing, so Create only reads finished lists. MakeCurrent saves the pair it replaces and
// RestorePrevious puts it back, which should happen before Release destroys the handles.
const char* TokenText(const char* token) {
  const char* eq = std::strchr(token, '=');
  return eq == nullptr ? "" : eq + 1;
}

// "depth=24" gives 24, "depth" gives 1 and "depth=x" gives 0, since parsing stops at the first
// character that is not a digit.
int TokenNumber(const char* token) {
  const char* text = TokenText(token);
  if (*text == '\0') return 1;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  while (*p >= '0' && *p <= '9') {
    // Digits stop being added once the limit is reached, so a long number cannot overflow:
    // 99999999999 stops at 9999999999 and is then cut to 0x7FFFFFFF.
    if (value < 0x7FFFFFFF) value = value * 10 + (*p - '0');
    ++p;
  }
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<int>(negative ? -value : value);
}

PbufferTarget::PbufferTarget(const char* modeText, bool isManaged) : mode(modeText), managed(isManaged) {
  pixelFormatAttributes = {wgl::kDrawToPbuffer, 1, wgl::kSupportOpenGL, 1};
  pbufferAttributes = {wgl::kPbufferLargest, 1};
  ParseMode(mode, pixelFormatAttributes, pbufferAttributes);
  // The terminating zeros go in last because ParseMode appends its pairs to the end of both lists.
  pixelFormatAttributes.push_back(0);
  pbufferAttributes.push_back(0);
}

PbufferTarget::~PbufferTarget() {
  if (managed) Release();
}

namespace {
bool Begins(const std::string& token, const char* word) { return token.rfind(word, 0) == 0; }
bool Contains(const std::string& token, const char* word) { return token.find(word) != std::string::npos; }
}  // namespace

// Works in two passes. The first finds the float and texture words wherever they stand; the second
// handles tokens in order, so a texture token sees only the component count and bit depth set by
// tokens before it.
void PbufferTarget::ParseMode(const char* modeText, std::vector<int>& pf, std::vector<int>& pb) {
  if (modeText == nullptr || *modeText == '\0') return;
  std::vector<std::string> tokens;
  for (const char* p = modeText; *p != '\0';) {
    while (*p == ' ') ++p;
    const char* start = p;
    while (*p != '\0' && *p != ' ') ++p;
    if (p > start) tokens.emplace_back(start, p);
  }
  bool atiFloat = false, nvFloat = false, textureMode = false;
  for (const std::string& t : tokens) {
    if (Contains(t, "ati_float")) {
      atiFloat = true;
    } else if (Contains(t, "float")) {
      nvFloat = true;
    }
    if (Contains(t, "texture")) textureMode = true;
  }
  pf.insert(pf.end(), {wgl::kPixelType, atiFloat ? wgl::kTypeRgbaFloatATI : wgl::kTypeRgba});

  for (const std::string& t : tokens) {
    const int number = TokenNumber(t.c_str());
    if (t == "rgb") {
      // The guards keep the count at 4 or below: "alpha rgb" gives 1 + 3 and "rgb alpha" gives 3 +
      // 1.
      if (components <= 1) components += 3;
    } else if (t == "rgba") {
      if (components == 0) components = 4;
    } else if (t == "alpha") {
      if (components <= 3) components += 1;
    } else if (t == "r") {
      if (components <= 1) components += 1;
    } else if (t == "rg") {
      if (components <= 1) components += 2;
    } else if (Begins(t, "depth")) {
      pf.insert(pf.end(), {wgl::kDepthBits, number});
    } else if (Begins(t, "stencil")) {
      // The number in the token is ignored; a stencil request is for 8 bits.
      pf.insert(pf.end(), {wgl::kStencilBits, 8});
    } else if (Begins(t, "samples")) {
      pf.insert(pf.end(), {wgl::kSampleBuffers, 1, wgl::kSamples, number});
    } else if (Begins(t, "aux")) {
      pf.insert(pf.end(), {wgl::kAuxBuffers, number});
    } else if (t == "double") {
      pf.insert(pf.end(), {wgl::kDoubleBuffer, 1});
    } else if (Begins(t, "ati_float")) {
      bitsPerComponent = number;
    } else if (Begins(t, "float")) {
      bitsPerComponent = number;
      pf.insert(pf.end(), {wgl::kFloatComponentsNV, 1});
    } else if (Begins(t, "texture")) {
      bool toPlainBinding = false;
      // With an NV float format any texture token gets the rectangle target, even one that names
      // another shape.
      if (Begins(t, "textureRECT") || nvFloat) {
        pb.insert(pb.end(), {wgl::kTextureTarget, wgl::kTextureRectangleNV});
        toPlainBinding = !atiFloat && !nvFloat;
      } else {
        pb.insert(pb.end(), {wgl::kTextureTarget,
                             Begins(t, "textureCUBE") ? wgl::kTextureCubeMap : wgl::kTexture2D});
        toPlainBinding = !atiFloat;
      }
      bool done = false;
      if (!toPlainBinding) {
        if (components == 0) {
          pf.insert(pf.end(), {wgl::kRedBits, bitsPerComponent, wgl::kGreenBits, bitsPerComponent,
                               wgl::kBlueBits, bitsPerComponent, wgl::kAlphaBits, bitsPerComponent});
          components = 4;
        }
        if (nvFloat) {
          if (components >= 1 && components <= 4) {
            // The component count is an offset into consecutive constants, from R at 1 to RGBA at
            // 4, so 4 components add 3 to the base.
            pf.insert(pf.end(), {wgl::kBindToTextureRectangleFloatRNV + components - 1, 1});
            pb.insert(pb.end(), {wgl::kTextureFormat, wgl::kTextureFloatRNV + components - 1});
          }
          done = true;
        }
      }
      if (!done) {
        if (components == 3) {
          pf.insert(pf.end(), {wgl::kBindToTextureRgb, 1});
          pb.insert(pb.end(), {wgl::kTextureFormat, wgl::kTextureRgb});
        } else if (components == 4) {
          pf.insert(pf.end(), {wgl::kBindToTextureRgba, 1});
          pb.insert(pb.end(), {wgl::kTextureFormat, wgl::kTextureRgba});
        }
      }
      // A token such as "texture2D=depth" adds a depth binding on top of the colour one.
      if (std::strcmp(TokenText(t.c_str()), "depth") == 0) {
        pf.insert(pf.end(), {wgl::kBindToTextureDepthNV, 1});
        pb.insert(pb.end(), {wgl::kDepthTextureFormatNV, wgl::kTextureDepthComponentNV});
      }
    } else if (Begins(t, "mipmap")) {
      // textureMode comes from the first pass, so "mipmap" may stand before the texture token.
      if (textureMode) pb.insert(pb.end(), {wgl::kMipmapTexture, 1});
    }
  }
  // One pair per channel present: "float=16 rgba" asks for 16 bits in each of four channels.
  if (components > 0) pf.insert(pf.end(), {wgl::kRedBits, bitsPerComponent});
  if (components > 1) pf.insert(pf.end(), {wgl::kGreenBits, bitsPerComponent});
  if (components > 2) pf.insert(pf.end(), {wgl::kBlueBits, bitsPerComponent});
  if (components > 3) pf.insert(pf.end(), {wgl::kAlphaBits, bitsPerComponent});
}

// Needs a current device context to choose the format from. A failure part way leaves the handles
// made so far in the fields, for Release to free.
bool PbufferTarget::Create(int w, int h, bool shareCtx, bool shareLst) {
  const WinsysApi& ws = Winsys();
  width = w;
  height = h;
  shareContext = shareCtx;
  shareLists = shareLst;
  HDC currentDC = ws.GetCurrentDC();
  HGLRC currentContext = ws.GetCurrentContext();
  int format = 0;
  if (shareContext) {
    // A shared context can only be used with a device context of the same pixel format, so the
    // current format is taken over instead of choosing one.
    format = ws.GetPixelFormat(currentDC);
    if (format == 0) return false;
  } else {
    int count = 0;
    if (!ws.ChoosePixelFormat(currentDC, pixelFormatAttributes.data(), 1, &format, &count) || count == 0) {
      return false;
    }
  }
  pbuffer = ws.CreatePbuffer(currentDC, format, width, height, pbufferAttributes.data());
  if (pbuffer == nullptr) return false;
  dc = ws.GetPbufferDC(pbuffer);
  if (dc == nullptr) return false;
  if (shareContext) {
    context = currentContext;
  } else {
    context = ws.CreateContext(dc);
    if (context == nullptr) return false;
    if (shareLists && !ws.ShareLists(currentContext, context)) return false;
  }
  int value = 0;
  if (ws.QueryPbuffer(pbuffer, wgl::kTextureFormat, &value)) isTexture = value != wgl::kNoTexture;
  // The pbuffer may come out smaller than requested, so the real size replaces the requested one.
  if (ws.QueryPbuffer(pbuffer, wgl::kPbufferWidth, &value)) width = value;
  if (ws.QueryPbuffer(pbuffer, wgl::kPbufferHeight, &value)) height = value;
  return true;
}

bool PbufferTarget::Release() {
  if (pbuffer == nullptr) return false;
  const WinsysApi& ws = Winsys();
  // A shared context was current before Create and belongs to the caller, so it is not deleted
  // here.
  if (!shareContext && context != nullptr) ws.DeleteContext(context);
  ws.ReleasePbufferDC(pbuffer, dc);
  return ws.DestroyPbuffer(pbuffer);
}

// When another active target is passed, its saved pair moves here. If A was entered from the
// window and B then takes over from A, B's RestorePrevious returns to the window, not to A.
void PbufferTarget::MakeCurrent(PbufferTarget* other) {
  if (other == this) return;
  const WinsysApi& ws = Winsys();
  if (other != nullptr && other->active) {
    savedContext = other->savedContext;
    savedDC = other->savedDC;
    other->savedContext = nullptr;
    other->savedDC = nullptr;
    other->active = 0;
  } else if (active) {
    // Saving again here would overwrite the pair to return to with this target's own context.
    return;
  } else {
    savedContext = ws.GetCurrentContext();
    savedDC = ws.GetCurrentDC();
  }
  lastMakeCurrentOk = ws.MakeCurrent(dc, context);
  active = 1;
}

// Does nothing and reports success when the target is not active, so it can be called without a
// check. The saved pair is dropped even if the switch fails.
bool PbufferTarget::RestorePrevious() {
  if (!active) return true;
  const bool ok = Winsys().MakeCurrent(savedDC, savedContext);
  savedContext = nullptr;
  savedDC = nullptr;
  active = 0;
  return ok;
}

}  // namespace brg
