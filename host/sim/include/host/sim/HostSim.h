// A small stand-in for the host application: it loads a plug-in module (or
// takes an entry point linked into the caller), sends it the host's commands
// with the handle protocol, records the parameters it adds, keeps their values
// (per time, with linear keyframes), supplies the layers and the output image,
// answers every callback, and logs what the plug-in did so that tests can
// check it. Failures of the host's services can be injected.
//
// The command protocol: before every command the in-data's global and
// sequence handles are copied into the out-data; after it the out-data's
// handles are adopted into the in-data. Parameter 0 is the input layer; the
// parameters the plug-in adds follow from index 1.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/api/HostApi.h"

// ---- images ------------------------------------------------------------------

// An image in host layout that owns its pixels: ARGB, 8 bits per channel
// (0..255) or 16 bits per channel (0..32768), rows without padding.
class SimWorld {
 public:
  SimWorld() = default;
  SimWorld(int32_t width, int32_t height, bool deep);
  SimWorld(const SimWorld& other);
  SimWorld(SimWorld&& other) noexcept;
  SimWorld& operator=(const SimWorld& other);
  SimWorld& operator=(SimWorld&& other) noexcept;

  HostWorld* World() { return &world_; }  // the record handed to the plug-in
  const HostWorld& world() const { return world_; }
  int32_t Width() const { return world_.width; }
  int32_t Height() const { return world_.height; }
  bool Deep() const { return (world_.flags & kWorldFlagDeep) != 0; }
  bool Empty() const { return world_.data == nullptr; }
  int32_t RowBytes() const { return world_.rowBytes; }
  uint8_t* Data() { return world_.data; }
  const uint8_t* Data() const { return world_.data; }

  // Channel c (0 alpha, 1 red, 2 green, 3 blue) of pixel (x, y), at the image's depth.
  uint32_t Get(int32_t x, int32_t y, int c) const;
  void Set(int32_t x, int32_t y, int c, uint32_t v);
  void Fill(uint32_t a, uint32_t r, uint32_t g, uint32_t b);
  // The image made anew at width x height and the depth, every byte `fill`;
  // the pixel buffer is kept when the size and depth stay.
  void Reset(int32_t width, int32_t height, bool deep, uint8_t fill);

 private:
  void Rebind();
  std::vector<uint8_t> pixels_;
  HostWorld world_{};
};

// One channel value from one depth to the other (see ConvertDepth).
uint32_t ConvertChannel(uint32_t v, bool fromDeep, bool toDeep);
// The same image at the other depth: 8 to 16 bits as round(v * 32768 / 255),
// 16 to 8 bits as round(v * 255 / 32768). Same depth: a copy.
SimWorld ConvertDepth(const SimWorld& image, bool deep);
// The image resized to width x height by nearest-neighbour sampling.
SimWorld ResampleNearest(const SimWorld& image, int32_t width, int32_t height);
// A pattern that differs in every channel of neighbouring pixels, at the given depth:
// an input that shows any pixel a render changed or moved.
SimWorld MakePattern(int32_t width, int32_t height, bool deep);
// A dark vertical gradient of the given size: the background when no input is given.
SimWorld MakeBackground(int32_t width, int32_t height, bool deep);

// ---- values -----------------------------------------------------------------

// One raw host value of a parameter: `v` for sliders, fixed-point sliders,
// angles, checkboxes and popups (1-based); `v`, `y` for a point, in 16.16
// pixels of the full-size layer; `colour` for a colour.
struct SimValue {
  int32_t v = 0;
  int32_t y = 0;
  HostPixel8 colour{};

  static SimValue Scalar(int32_t v) { return SimValue{v, 0, {}}; }
  static SimValue Point(HostFixed x, HostFixed y) { return SimValue{x, y, {}}; }
  static SimValue Colour(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return SimValue{0, 0, HostPixel8{a, r, g, b}};
  }
};

// ---- failure injection and logs ------------------------------------------------

// Fails the k-th call (1-based, counted from the moment it is armed) of one
// service with `code`; k = 0 disarms it.
struct SimFailure {
  int32_t atCall = 0;
  HostErr code = kHostErrOutOfMemory;
  int32_t calls = 0;  // calls seen since arming
  bool Hit();         // counts a call; true when this call must fail
};

struct SimStats {
  int32_t newHandles = 0, disposes = 0, locks = 0, unlocks = 0, resizes = 0, sizeQueries = 0;
  int32_t checkouts = 0, checkins = 0, addParams = 0, progressCalls = 0, copies = 0;
  int32_t platformCalls = 0, sprintfs = 0, strcpys = 0;
};

struct SimProgressCall {
  int32_t count, total;
  HostErr answer;
};

struct SimCheckout {  // one check-out as the plug-in asked for it
  int32_t index, time, timeStep;
  uint32_t timeScale;
};

struct SimCopy {  // one call of the copy callback
  HostRect src, dst;
  HostErr result;
};

struct SimHandleRecord;  // defined in SimInternal.h

// ---- the simulator ---------------------------------------------------------------

class HostSim {
 public:
  HostSim();
  ~HostSim();
  HostSim(const HostSim&) = delete;
  HostSim& operator=(const HostSim&) = delete;

  // Loads a plug-in module: dlopen (RTLD_NOW | RTLD_LOCAL), then, the first
  // time the process loads it, its DllMain(instance, 1, nullptr), then finds
  // EntryPointFunc. False with a message in *error when any step fails.
  bool LoadModule(const std::string& path, std::string* error = nullptr);
  // Drives an entry point linked into the caller instead; `dllMain` may be null.
  // `pluginPath` is what platform data 2 reports.
  void UseEntryPoint(HostEntryPoint entry, HostModuleEntry dllMain = nullptr,
                     const std::string& pluginPath = "");
  bool Loaded() const { return entry_ != nullptr; }
  const std::string& PluginPath() const { return pluginPath_; }
  void SetPluginPath(const std::string& path) { pluginPath_ = path; }  // platform data 2

  // ---- commands (each runs the handle protocol around the call) ----
  HostErr Run(int32_t command);  // any command code; the render command prepares the frame
  HostErr GlobalSetup() { return Run(kCmdGlobalSetup); }
  HostErr ParamsSetup() { return Run(kCmdParamsSetup); }
  HostErr SequenceSetup() { return Run(kCmdSequenceSetup); }
  HostErr SequenceResetup() { return Run(kCmdSequenceResetup); }
  HostErr SequenceSetdown() { return Run(kCmdSequenceSetdown); }
  HostErr GlobalSetdown() { return Run(kCmdGlobalSetdown); }
  HostErr About() { return Run(kCmdAbout); }
  HostErr DoDialog() { return Run(kCmdDoDialog); }
  HostErr Render() { return Run(kCmdRender); }
  // Global setup, params setup and sequence setup; stops at the first error.
  HostErr Setup();
  // Renders at `time` (host time units); the other settings stay.
  HostErr RenderAt(int32_t time);

  // The records as they stand (after the last command).
  HostInData& In() { return in_; }
  HostOutData& Out() { return out_; }
  std::string ReturnMessage() const;  // the out-data message, up to its NUL
  int32_t LastGlobalSetupFlags() const { return globalSetupFlags_; }

  // ---- settings of the next commands ----
  void SetInput(SimWorld image);  // the input layer (parameter 0) and the layer size
  const SimWorld& Input() const { return input_; }
  void SetOutputDeep(bool deep) {
    outputDeep_ = deep;
    outputDeepSet_ = true;
  }
  bool OutputDeep() const;
  void SetTime(int32_t current, int32_t step, uint32_t scale, int32_t total);
  void SetQuality(int32_t quality) { in_.quality = quality; }
  void SetApplicationId(const char id[4]);                             // four bytes, e.g. "PrMr"
  void SetShutterAngle(HostFixed angle) { in_.shutterAngle = angle; }  // 16.16, 1.0 = 360 degrees
  void SetDownsample(HostRational x, HostRational y);
  // The extent hint of the in-data and the output image (right and bottom
  // exclusive); unset, it covers the output.
  void SetExtentHint(HostRect hint) {
    extentHint_ = hint;
    extentHintSet_ = true;
  }
  void SetOutputFill(uint8_t byte) { outputFill_ = byte; }  // fills each new output image
  void SetHandleFill(int32_t byte) { handleFill_ = byte; }  // new bytes of handles; -1: zero
  // Output of the last render (at the downsampled size and the output depth).
  SimWorld& Output() { return output_; }

  // ---- parameters ----
  // The number of parameters, the input layer included.
  int32_t ParamCount() const { return static_cast<int32_t>(params_.size()); }
  // The recorded definition (deep copy: a checkbox label and a popup list point into
  // the simulator's own strings). Index 0 is the input layer.
  const HostParam& Def(int32_t index) const;
  std::string Label(int32_t index) const;            // checkbox label bytes
  std::string Choices(int32_t index) const;          // popup choice list bytes
  std::string Name(int32_t index) const;             // name bytes up to the NUL
  int32_t FindParam(const std::string& name) const;  // index by name bytes, -1 when none

  void SetValue(int32_t index, SimValue value);  // the static value; clears no keys
  void SetValue(int32_t index, int32_t raw) { SetValue(index, SimValue::Scalar(raw)); }
  void SetKey(int32_t index, int32_t time, SimValue value);  // a keyframe at host time
  void ClearKeys(int32_t index);
  // The value at a host time: keyframes interpolate linearly (rounded to the
  // nearest raw unit; checkboxes and popups hold the previous key), before the
  // first key and after the last the end key holds; no keys: the static value.
  SimValue ValueAt(int32_t index, double time) const;
  void SetLayer(int32_t index, SimWorld image);  // a layer parameter's image
  void ClearLayer(int32_t index);                // "no layer": a null pixel pointer

  // The record a render passes in its parameter array for index at the in-data's
  // current time (a point in 16.16 pixels of the downsampled frame).
  HostParam RenderValue(int32_t index);

  // ---- handles ----
  HostHandle NewHandle(uint32_t size);  // through the same path as the callback
  std::vector<uint8_t> HandleBytes(HostHandle h) const;
  HostHandle HandleFromBytes(const std::vector<uint8_t>& bytes);
  int32_t LiveHandles() const;
  int32_t LockCount(HostHandle h) const;
  // Sequence data: the current block's bytes (empty when none), or a loaded block
  // put into both records (as a project load does before sequence re-setup).
  std::vector<uint8_t> SequenceBytes() const;
  void LoadSequence(const std::vector<uint8_t>& bytes);

  // ---- failure injection ----
  SimFailure failNewHandle, failResize, failAddParam, failCheckout, failCheckin;
  SimFailure failPlatformData;
  SimFailure failCopy;
  // Progress answers: `answer` at call k (1-based, counted from this call on)
  // and, with `sticky`, at every later call; 0 otherwise.
  void ScriptProgress(int32_t atCall, HostErr answer, bool sticky = true);

  // ---- logs ----
  SimStats stats;
  std::vector<std::string> log;       // one line per callback, in call order
  std::vector<std::string> problems;  // protocol faults: double dispose, unbalanced
                                      // unlock, use of a dead handle, unpaired check-in,
                                      // check-outs left open and handles left locked
                                      // at the end of a command
  std::vector<SimProgressCall> progressCalls;
  std::vector<SimCheckout> checkouts;
  std::vector<SimCopy> copies;
  std::vector<int32_t> commands;  // every command sent
  void ClearLogs();

  // Internal: the callbacks reach the simulator through these.
  struct Callbacks;
  friend struct Callbacks;

 private:
  struct Param {
    HostParam def{};
    std::string label, choices;  // owned copies behind def's pointers
    SimValue value;
    bool valueSet = false;  // a point without a set value follows its default percentage
    std::map<int32_t, SimValue> keys;
    SimWorld layer;  // a layer parameter's image (empty: none)
  };
  struct OpenCheckout {
    HostParam* record;
    int32_t index;
  };

  HostErr CallAddParam(int32_t index, const HostParam* def);
  HostErr CallCheckout(int32_t index, int32_t time, int32_t step, uint32_t scale, HostParam* out);
  HostErr CallCheckin(HostParam* param);
  HostErr CallProgress(int32_t count, int32_t total);
  HostErr CallCopy(HostWorld* src, HostWorld* dst, const HostRect* srcRect,
                   const HostRect* dstRect);
  HostErr CallPlatformData(int32_t which, void* out);
  HostParam ValueRecord(int32_t index, double time, bool forRender);
  const SimWorld& LayerAtOutput(int32_t index);
  void PrepareFrame();
  static void Rebind(Param& p);
  SimValue InitialValue(const Param& p) const;
  SimHandleRecord* Record(HostHandle h, const char* what) const;

  HostEntryPoint entry_ = nullptr;
  std::string pluginPath_;
  HostInData in_{};
  HostOutData out_{};
  int32_t globalSetupFlags_ = 0;

  std::deque<Param> params_;
  std::vector<OpenCheckout> open_;
  std::map<int32_t, SimWorld> layerCache_;  // layers at the output depth and size, per command
  std::map<int32_t, SimWorld> layerSpare_;  // the last command's layers: buffers to refill
  SimWorld input_;
  SimWorld output_;
  bool outputDeep_ = false, outputDeepSet_ = false;
  HostRect extentHint_{};
  bool extentHintSet_ = false;
  uint8_t outputFill_ = 0;
  int32_t handleFill_ = -1;

  std::vector<std::unique_ptr<SimHandleRecord>> handles_;  // kept after dispose, to catch reuse
  int32_t progressAt_ = 0, progressAnswer_ = 0, progressCount_ = 0;
  bool progressSticky_ = true;
};

// The simulator whose command is running on this thread (null outside a command).
HostSim* ActiveHostSim();
