// A window-system layer that records every call by name and passes it to the
// EGL layer, or fails the n-th call of one name.
#pragma once

#include <string>
#include <vector>

#include "Winsys.h"

namespace brgtest {

// Sits between the bridge and the EGL layer: each table entry first reports its name to the one
// shared Recording, then forwards the call or returns its own failure value. A test sets failName,
// failAt and failTimes, runs the bridge, and reads calls or Actions afterwards. ShouldFail both
// logs and decides, so an entry has to call it even when it ignores the answer. Call Clear between
// phases, because the log and the count of matching calls keep growing until then.
struct Recording {
  std::vector<std::string> calls;
  std::string failName;  // calls of this name fail ...
  int failAt = -1;       // ... from this occurrence on (0 = the first); -1: none
  int failTimes = -1;    // ... this many times (-1: every time)
  // Counts the calls of failName while failAt is set. Changing failName without Clear would carry
  // the old count over to the new name.
  int seen = 0;
  int window[4] = {};    // place and size of the last window asked for
  bool passThrough = true;  // false: succeed without touching EGL

  bool ShouldFail(const char* name) {
    // Logged before the decision, so a call that is made to fail appears in the log too.
    calls.emplace_back(name);
    if (failName != name || failAt < 0) return false;
    const int index = seen++;
    // With failAt 1 and failTimes 1 the first call passes, the second fails and the third passes
    // again. With failTimes -1 the second and all later ones fail.
    return index >= failAt && (failTimes < 0 || index < failAt + failTimes);
  }
  // The window place and size are kept; the next CreateWindow overwrites them.
  void Clear() {
    calls.clear();
    failName.clear();
    failAt = -1;
    failTimes = -1;
    seen = 0;
  }
  // The calls that create, destroy or bind something, in order.
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      // Pure lookups are left out, so expected lists do not depend on how often the bridge asks
      // for something. GetDC and ChoosePixelFormat stay in.
      if (c == "GetProcAddress" || c == "GetCurrentContext" || c == "GetCurrentDC" || c == "QueryPbuffer" ||
          c == "GetExtensionsString" || c == "GetParent") {
        continue;
      }
      out.push_back(c);
    }
    return out;
  }
};

inline Recording& Rec() {
  // A static in an inline function is a single object for the whole program, so the table and the
  // tests see the same recording.
  static Recording r;
  return r;
}

inline const brg::WinsysApi& RecordingWinsys() {
  using namespace brg;
  // The entries are matched to the members of WinsysApi by position, so their order must follow
  // that struct. A call that is made to fail does not reach EGL, apart from the two current-pair
  // lookups.
  static const WinsysApi api = {
      [](int x, int y, int w, int h, bool v, HWND p) -> HWND {
        // Noted before the failure decision, so the size asked for is known even when the window
        // is refused.
        Rec().window[0] = x, Rec().window[1] = y, Rec().window[2] = w, Rec().window[3] = h;
        return Rec().ShouldFail("CreateWindow") ? nullptr : EglWinsys().CreateWindow(x, y, w, h, v, p);
      },
      [](HWND w) { return !Rec().ShouldFail("DestroyWindow") && EglWinsys().DestroyWindow(w); },
      [](HWND w) -> HWND { return Rec().ShouldFail("GetParent") ? nullptr : EglWinsys().GetParent(w); },
      [](HWND w) -> HDC { return Rec().ShouldFail("GetDC") ? nullptr : EglWinsys().GetDC(w); },
      [](HDC dc, int c, int a) { return !Rec().ShouldFail("SetPixelFormat") && EglWinsys().SetPixelFormat(dc, c, a); },
      [](HDC dc) -> HGLRC { return Rec().ShouldFail("CreateContext") ? nullptr : EglWinsys().CreateContext(dc); },
      [](HGLRC c) { return !Rec().ShouldFail("DeleteContext") && EglWinsys().DeleteContext(c); },
      [](HDC dc, HGLRC c) {
        // A null context is logged as "Release", so a rule that fails "MakeCurrent" neither counts
        // nor blocks the letting go of a context.
        return !Rec().ShouldFail(c == nullptr ? "Release" : "MakeCurrent") && EglWinsys().MakeCurrent(dc, c);
      },
      []() -> HGLRC {
        // The answer is dropped on purpose: this lookup is logged but cannot be made to fail. The
        // same holds for GetCurrentDC.
        Rec().ShouldFail("GetCurrentContext");
        return EglWinsys().GetCurrentContext();
      },
      []() -> HDC {
        Rec().ShouldFail("GetCurrentDC");
        return EglWinsys().GetCurrentDC();
      },
      [](HDC dc) { return !Rec().ShouldFail("SwapBuffers") && EglWinsys().SwapBuffers(dc); },
      [](HDC dc) -> const char* {
        // Failure is an empty text, not null, so it reads as a layer without extensions.
        return Rec().ShouldFail("GetExtensionsString") ? "" : EglWinsys().GetExtensionsString(dc);
      },
      [](const char* n) -> void* {
        return Rec().ShouldFail("GetProcAddress") ? nullptr : EglWinsys().GetProcAddress(n);
      },
      [](HDC dc, const int* a, int m, int* f, int* n) {
        return !Rec().ShouldFail("ChoosePixelFormat") && EglWinsys().ChoosePixelFormat(dc, a, m, f, n);
      },
      [](HDC dc) { return Rec().ShouldFail("GetPixelFormat") ? 0 : EglWinsys().GetPixelFormat(dc); },
      [](HDC dc, int f, int w, int h, const int* a) -> HPBUFFER {
        return Rec().ShouldFail("CreatePbuffer") ? nullptr : EglWinsys().CreatePbuffer(dc, f, w, h, a);
      },
      [](HPBUFFER p) -> HDC { return Rec().ShouldFail("GetPbufferDC") ? nullptr : EglWinsys().GetPbufferDC(p); },
      [](HPBUFFER p, HDC dc) { return Rec().ShouldFail("ReleasePbufferDC") ? 0 : EglWinsys().ReleasePbufferDC(p, dc); },
      [](HPBUFFER p) { return !Rec().ShouldFail("DestroyPbuffer") && EglWinsys().DestroyPbuffer(p); },
      [](HPBUFFER p, int a, int* v) { return !Rec().ShouldFail("QueryPbuffer") && EglWinsys().QueryPbuffer(p, a, v); },
      [](HGLRC a, HGLRC b) { return !Rec().ShouldFail("ShareLists") && EglWinsys().ShareLists(a, b); },
  };
  return api;
}

}  // namespace brgtest
