// The simulator's life, module loading and the command protocol.
#include "host/sim/HostSim.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstring>
#include <set>

#include "SimInternal.h"

namespace {

// Modules whose DllMain has run: the loader attaches a module once per process.
std::set<void*>& AttachedModules() {
  // One set for the whole process, shared by all simulators and built on first use.
  static std::set<void*> modules;
  return modules;
}

HostParam InputLayerDef() {
  HostParam def{};
  def.type = kParamLayer;
  return def;
}

}  // namespace

HostSim::HostSim() {
  Callbacks::Register(this);
  std::memcpy(in_.applId, "FXTC", 4);
  in_.quality = 1;
  in_.timeScale = 30;
  in_.timeStep = 1;
  in_.totalTime = 300;
  in_.downsampleX = HostRational{1, 1};
  in_.downsampleY = HostRational{1, 1};
  // Parameter 0 is the input layer, so params_ has an entry before any plug-in adds its own.
  Param input;
  input.def = InputLayerDef();
  params_.push_back(std::move(input));
}

HostSim::~HostSim() {
  // Records stay in handles_ after their handle is disposed, marked dead, so this loop also covers
  // blocks that the plug-in never gave back.
  for (auto& rec : handles_) std::free(rec->block);
  Callbacks::Unregister(this);
}

bool HostSim::LoadModule(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  // RTLD_NOW makes unresolved symbols fail here and not in the middle of a command. RTLD_LOCAL
  // keeps a plug-in's symbols out of the lookups of modules loaded later. The module is not
  // closed, and opening it again yields the same handle, which is what AttachedModules uses as its
  // key.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    return fail(why ? why : "cannot load " + path);
  }
  auto entry = reinterpret_cast<HostEntryPoint>(dlsym(module, "EntryPointFunc"));
  if (!entry) return fail(path + ": no EntryPointFunc, not a plug-in");
  auto dllMain = reinterpret_cast<HostModuleEntry>(dlsym(module, "DllMain"));
  // DllMain is optional. insert reports true only for a handle not seen before, so a second
  // simulator loading the same module does not attach it again.
  if (dllMain && AttachedModules().insert(module).second)
    dllMain(module, kDllProcessAttach, nullptr);
  char resolved[PATH_MAX];
  // Members change only from here on, so a failed load leaves the previous plug-in in place. When
  // the path cannot be resolved, it is kept as given.
  pluginPath_ = realpath(path.c_str(), resolved) ? std::string(resolved) : path;
  entry_ = entry;
  return true;
}

void HostSim::UseEntryPoint(HostEntryPoint entry, HostModuleEntry dllMain,
                            const std::string& pluginPath) {
  entry_ = entry;
  pluginPath_ = pluginPath;
  // There is no loader handle here, so the address of the entry point identifies the module.
  void* instance = reinterpret_cast<void*>(entry);
  if (dllMain && AttachedModules().insert(instance).second)
    dllMain(instance, kDllProcessAttach, nullptr);
}

std::string HostSim::ReturnMessage() const {
  // The plug-in may fill the whole buffer without a NUL, so the length is bounded by its size.
  return std::string(out_.returnMsg, strnlen(out_.returnMsg, sizeof out_.returnMsg));
}

// ---- settings ---------------------------------------------------------------------

void HostSim::SetInput(SimWorld image) {
  input_ = std::move(image);
  // Read from input_, as image has been moved from. in_ keeps the full size; downsampling is
  // applied in PrepareFrame.
  in_.width = input_.Width();
  in_.height = input_.Height();
}

// Until a depth is set, the output follows the input's.
bool HostSim::OutputDeep() const { return outputDeepSet_ ? outputDeep_ : input_.Deep(); }

void HostSim::SetTime(int32_t current, int32_t step, uint32_t scale, int32_t total) {
  in_.currentTime = current;
  in_.timeStep = step;
  in_.timeScale = scale;
  in_.totalTime = total;
}

// Copies exactly four characters; id needs no NUL.
void HostSim::SetApplicationId(const char id[4]) { std::memcpy(in_.applId, id, 4); }

void HostSim::SetDownsample(HostRational x, HostRational y) {
  in_.downsampleX = x;
  in_.downsampleY = y;
}

namespace {

// A size reduced by a downsample factor below 1; other factors leave it. A
// frame never shrinks below one pixel: a null output is what "no layer" looks like.
int32_t Downsampled(int32_t size, HostRational f) {
  if (!DownsampleReduces(f)) return size;
  // The product needs 64 bits for large sizes. Division rounds down: 101 at 1/2 gives 50. A size
  // of 1 at 1/4 would give 0 and is raised to 1, while a size of 0 stays 0.
  const int64_t reduced = int64_t{size} * f.num / f.den;
  return static_cast<int32_t>(size > 0 && reduced == 0 ? 1 : reduced);
}

}  // namespace

// The output image and the layers of a render: at the downsampled frame size and
// the output depth. The extent hint of the in-data and of the output image covers
// the output unless one was set.
void HostSim::PrepareFrame() {
  // Computed anew from the full size each time, so repeated renders do not shrink the frame
  // further.
  int32_t w = Downsampled(in_.width, in_.downsampleX);
  int32_t h = Downsampled(in_.height, in_.downsampleY);
  output_.Reset(w, h, OutputDeep(), outputFill_);
  HostRect hint = extentHintSet_ ? extentHint_ : HostRect{0, 0, w, h};
  output_.World()->extentHint = hint;
  in_.extentHint =
      HostShortRect{static_cast<int16_t>(hint.top), static_cast<int16_t>(hint.left),
                    static_cast<int16_t>(hint.bottom), static_cast<int16_t>(hint.right)};
}

const SimWorld& HostSim::LayerAtOutput(int32_t index) {
  // Each layer is converted at most once per command; Run empties the cache before the next.
  auto found = layerCache_.find(index);
  if (found != layerCache_.end()) return found->second;
  // at() throws for an index past the parameters, and for a negative one, which the cast turns
  // into a huge value.
  const SimWorld& source = index == 0 ? input_ : params_.at(static_cast<size_t>(index)).layer;
  // One copy of the source when neither the depth nor the size changes, into
  // the last command's buffer for this layer when there is one: a copy into
  // memory already mapped runs at memcpy speed.
  SimWorld layer;
  if (auto spare = layerSpare_.find(index); spare != layerSpare_.end()) {
    layer = std::move(spare->second);
    layerSpare_.erase(spare);
  }
  if (source.Empty() || source.Deep() == OutputDeep())
    layer = source;
  else
    layer = ConvertDepth(source, OutputDeep());
  // The same rounding as in PrepareFrame, so a layer of the input's size matches the output pixel
  // for pixel.
  const int32_t w = Downsampled(layer.Width(), in_.downsampleX);
  const int32_t h = Downsampled(layer.Height(), in_.downsampleY);
  if (!layer.Empty() && (w != layer.Width() || h != layer.Height()))
    layer = ResampleNearest(layer, w, h);
  return layerCache_.emplace(index, std::move(layer)).first->second;
}

// ---- commands -----------------------------------------------------------------------

HostErr HostSim::Setup() {
  // The order matters: each command works with the state left in in_ by the one before it, and the
  // first error stops the chain.
  if (HostErr err = GlobalSetup()) return err;
  if (HostErr err = ParamsSetup()) return err;
  return SequenceSetup();
}

HostErr HostSim::RenderAt(int32_t time) {
  in_.currentTime = time;
  return Render();
}

HostErr HostSim::Run(int32_t command) {
  // Returns before the command is logged, so commands lists only those that reached a plug-in.
  if (!entry_) {
    problems.push_back("command " + std::to_string(command) + " without a plug-in");
    return kHostErrInternal;
  }
  ActiveSimScope active(this);
  commands.push_back(command);
  // Settings may have changed since the last command, so layers are rebuilt, but their buffers
  // move to layerSpare_ for LayerAtOutput to reuse.
  for (auto& [index, layer] : layerCache_) layerSpare_.insert_or_assign(index, std::move(layer));
  layerCache_.clear();

  in_.inter = Callbacks::Interact();
  in_.utils = Callbacks::Utils();
  in_.effectRef = this;
  // The out-data starts with the current handles, so a command that leaves them alone keeps its
  // data. Flags and message start empty, so nothing from an earlier command shows through.
  out_.globalData = in_.globalData;
  out_.sequenceData = in_.sequenceData;
  out_.outFlags = 0;
  std::memset(out_.returnMsg, 0, sizeof out_.returnMsg);

  // Only a render gets an output image; other commands are passed null.
  HostWorld* output = nullptr;
  if (command == kCmdRender) {
    PrepareFrame();
    output = output_.World();
  }
  std::vector<HostParam> values;
  values.reserve(params_.size());
  for (int32_t i = 0; i < ParamCount(); ++i) values.push_back(RenderValue(i));
  std::vector<HostParam*> array;
  // Pointers are taken in a second loop, once values has stopped growing and its elements no
  // longer move. A null ends the array. Run reads nothing back from these values afterwards.
  for (auto& v : values) array.push_back(&v);
  array.push_back(nullptr);

  HostErr err = entry_(command, &in_, &out_, array.data(), output, nullptr);

  // Adopt the handles the command left in the out-data; one it disposed is gone.
  auto adopt = [&](HostHandle h, const char* what) -> HostHandle {
    if (!h) return nullptr;
    SimHandleRecord* rec = Callbacks::Find(h);
    if (rec && !rec->dead) return h;
    // The setdown commands are expected to dispose their data, so a dead handle left behind is no
    // problem there. After any other command it is recorded. Either way it is dropped, so the next
    // command does not receive it.
    if (command != kCmdGlobalSetdown && command != kCmdSequenceSetdown)
      problems.push_back(std::string("out-data holds a dead ") + what + " handle after command " +
                         std::to_string(command));
    return nullptr;
  };
  in_.globalData = adopt(out_.globalData, "global-data");
  in_.sequenceData = adopt(out_.sequenceData, "sequence-data");
  // Global data is forgotten after global setdown even if its handle is still alive; such a handle
  // still counts in LiveHandles.
  if (command == kCmdGlobalSetdown) in_.globalData = nullptr;
  out_.globalData = in_.globalData;
  out_.sequenceData = in_.sequenceData;
  // outFlags is cleared before each command, so the flags from global setup are kept apart.
  if (command == kCmdGlobalSetup) globalSetupFlags_ = out_.outFlags;

  // Checkouts must be balanced within one command. Leftovers are reported once and then dropped.
  for (const OpenCheckout& open : open_)
    problems.push_back("parameter " + std::to_string(open.index) +
                       " checked out and not checked in");
  open_.clear();
  // Locks are not reset here, so a handle left locked is reported again after each command until
  // it is unlocked or disposed.
  for (const auto& rec : handles_)
    if (!rec->dead && rec->locks > 0)
      problems.push_back("a handle is still locked " + std::to_string(rec->locks) +
                         " time(s) after command " + std::to_string(command));
  // Recorded problems do not change the result; a caller has to look at them separately.
  return err;
}

// ---- handles seen from the tests -------------------------------------------------------

std::vector<uint8_t> HostSim::HandleBytes(HostHandle h) const {
  SimHandleRecord* rec = Callbacks::Find(h);
  // A null, unknown or dead handle should read as no bytes, the same as an empty block.
  if (!rec || rec->dead) return {};
  const uint8_t* p = static_cast<const uint8_t*>(rec->block);
  return std::vector<uint8_t>(p, p + rec->size);
}

HostHandle HostSim::HandleFromBytes(const std::vector<uint8_t>& bytes) {
  ActiveSimScope active(this);
  HostHandle h = NewHandle(static_cast<uint32_t>(bytes.size()));
  // A handle points to the pointer to its block, hence *h. An empty vector may have a null data(),
  // which memcpy must not be given.
  if (h && !bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

int32_t HostSim::LiveHandles() const {
  int32_t n = 0;
  for (const auto& rec : handles_) n += rec->dead ? 0 : 1;
  return n;
}

int32_t HostSim::LockCount(HostHandle h) const {
  SimHandleRecord* rec = Callbacks::Find(h);
  return rec ? rec->locks : 0;
}

std::vector<uint8_t> HostSim::SequenceBytes() const { return HandleBytes(in_.sequenceData); }

void HostSim::LoadSequence(const std::vector<uint8_t>& bytes) {
  HostHandle h = HandleFromBytes(bytes);
  // Both sides are set so that they agree, as they do after Run. The next command gets its handle
  // from in_.
  in_.sequenceData = h;
  out_.sequenceData = h;
}

void HostSim::ClearLogs() {
  // Only records are cleared. Handles, parameters, settings and sequence data stay, so this can be
  // called between two commands of one sequence.
  stats = SimStats{};
  log.clear();
  problems.clear();
  progressCalls.clear();
  checkouts.clear();
  copies.clear();
  commands.clear();
}
