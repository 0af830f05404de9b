// Parameters as the simulator keeps them: definitions recorded by deep copy,
// values per time with linear keyframes, check-out and check-in in pairs.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "SimInternal.h"

namespace {

int32_t ClampToInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::llround(v));
}

// The difference is taken in double because b - a can overflow 32 bits when the ends have opposite
// signs.
int32_t Lerp(int32_t a, int32_t b, double f) {
  return ClampToInt32(static_cast<double>(a) + (static_cast<double>(b) - a) * f);
}

// Nothing clamps here: f must lie between 0 and 1, as ValueAt ensures, for the result to fit a
// byte. From 10 to 20 at 0.25 gives 12.5, stored as 13.
uint8_t LerpByte(uint8_t a, uint8_t b, double f) {
  return static_cast<uint8_t>(std::llround(a + (static_cast<double>(b) - a) * f));
}

// A NUL-terminated text the plug-in handed over, copied; none gives "".
std::string CopyText(const char* text) { return text ? std::string(text) : std::string(); }

// Other types, such as checkboxes and popups, hold the earlier key's value until the next key.
bool Interpolates(int32_t type) {
  return type == kParamSlider || type == kParamFixedSlider || type == kParamAngle ||
         type == kParamColour || type == kParamPoint;
}

}  // namespace

// Points the definition's text at the strings this Param owns, so it does not depend on the
// plug-in's buffers.
void HostSim::Rebind(Param& p) {
  if (p.def.type == kParamCheckbox) p.def.u.checkbox.label = p.label.c_str();
  if (p.def.type == kParamPopup) p.def.u.popup.choices = p.choices.c_str();
}

// The value a new instance of the effect starts with: the default of each type;
// a popup at its default choice (its value field is not used).
SimValue HostSim::InitialValue(const Param& p) const {
  const HostParam& d = p.def;
  switch (d.type) {
    case kParamSlider:
      return SimValue::Scalar(d.u.slider.defaultValue);
    case kParamFixedSlider:
      return SimValue::Scalar(d.u.fixedSlider.defaultValue);
    case kParamAngle:
      return SimValue::Scalar(d.u.angle.defaultValue);
    case kParamCheckbox:
      return SimValue::Scalar(d.u.checkbox.defaultValue);
    case kParamPopup:
      return SimValue::Scalar(d.u.popup.defaultValue);
    case kParamColour:
      return SimValue{0, 0, d.u.colour.defaultValue};
    // With 16.16 numbers, 50 percent is 3276800; on a layer 200 wide that gives 6553600, which is
    // 100 pixels.
    case kParamPoint:
      // The default is a percentage of the layer: pixels (16.16) of the layer's size.
      return SimValue::Point(
          ClampToInt32(static_cast<double>(d.u.point.xDefault) * in_.width / 100.0),
          ClampToInt32(static_cast<double>(d.u.point.yDefault) * in_.height / 100.0));
    default:
      return SimValue{};
  }
}

HostErr HostSim::CallAddParam(int32_t index, const HostParam* def) {
  ++stats.addParams;
  log.push_back("add_param " + std::to_string(index) + " type " +
                std::to_string(def ? def->type : -1));
  if (failAddParam.Hit()) return failAddParam.code;
  // Parameters can only be appended: the index is -1 or exactly the next free one. A refused call
  // is still counted and logged but adds nothing.
  if (!def || (index != -1 && index != ParamCount())) return kHostErrInternal;
  Param p;
  p.def = *def;
  if (def->type == kParamCheckbox) p.label = CopyText(def->u.checkbox.label);
  if (def->type == kParamPopup) p.choices = CopyText(def->u.popup.choices);
  params_.push_back(std::move(p));
  // Must follow the push_back: moving a Param can move the characters of a short string, so
  // pointers taken from p would not hold.
  Rebind(params_.back());
  params_.back().value = InitialValue(params_.back());
  return kHostErrNone;
}

// An index out of range throws std::out_of_range; a negative one does too, since the cast makes it
// huge.
const HostParam& HostSim::Def(int32_t index) const {
  return params_.at(static_cast<size_t>(index)).def;
}
std::string HostSim::Label(int32_t index) const {
  return params_.at(static_cast<size_t>(index)).label;
}
std::string HostSim::Choices(int32_t index) const {
  return params_.at(static_cast<size_t>(index)).choices;
}
std::string HostSim::Name(int32_t index) const {
  const HostParam& d = Def(index);
  // The length is bounded by the array, so a name that fills it without a NUL is still read
  // correctly.
  return std::string(d.name, strnlen(d.name, sizeof d.name));
}

// The search starts at 1, so parameter 0 is never found by name. Of equal names the lowest index
// wins.
int32_t HostSim::FindParam(const std::string& name) const {
  for (int32_t i = 1; i < ParamCount(); ++i)
    if (Name(i) == name) return i;
  return -1;
}

// ---- values ---------------------------------------------------------------------------

void HostSim::SetValue(int32_t index, SimValue value) {
  Param& p = params_.at(static_cast<size_t>(index));
  p.value = value;
  // Keys take precedence in ValueAt, so a value set here shows only while the parameter has none.
  p.valueSet = true;
}

void HostSim::SetKey(int32_t index, int32_t time, SimValue value) {
  params_.at(static_cast<size_t>(index)).keys[time] = value;
}

void HostSim::ClearKeys(int32_t index) { params_.at(static_cast<size_t>(index)).keys.clear(); }

void HostSim::SetLayer(int32_t index, SimWorld image) {
  params_.at(static_cast<size_t>(index)).layer = std::move(image);
  // The cached entry was for the replaced image. ClearLayer comes through here too, so it also
  // drops it.
  layerCache_.erase(index);
}

void HostSim::ClearLayer(int32_t index) { SetLayer(index, SimWorld()); }

SimValue HostSim::ValueAt(int32_t index, double time) const {
  const Param& p = params_.at(static_cast<size_t>(index));
  // An unset value is worked out anew on each call, so a point's default follows the current layer
  // size.
  if (p.keys.empty()) return p.valueSet ? p.value : InitialValue(p);
  // A check-out in a finer time scale can reach beyond 32 bits: the end keys hold there.
  time = std::clamp(time, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
  // Rounding down matters for negative times: -0.5 becomes -1, so a key at 0 still counts as
  // later. Truncation would treat it as already reached.
  auto after = p.keys.upper_bound(static_cast<int32_t>(std::floor(time)));
  // Before the first key, its value holds.
  if (after == p.keys.begin()) return after->second;
  auto before = std::prev(after);
  if (after == p.keys.end() || !Interpolates(p.def.type) || time <= before->first)
    return before->second;
  // Keys of 100 at time 0 and 200 at time 10 give f = 0.25 and the value 125 at time 2.5.
  double f = (time - before->first) / (static_cast<double>(after->first) - before->first);
  const SimValue& a = before->second;
  const SimValue& b = after->second;
  SimValue v;
  v.v = Lerp(a.v, b.v, f);
  v.y = Lerp(a.y, b.y, f);
  v.colour = HostPixel8{
      LerpByte(a.colour.alpha, b.colour.alpha, f), LerpByte(a.colour.red, b.colour.red, f),
      LerpByte(a.colour.green, b.colour.green, f), LerpByte(a.colour.blue, b.colour.blue, f)};
  return v;
}

// The record of one parameter at a time (host time units of the in-data's scale).
// In the render's array a point is in 16.16 pixels of the downsampled frame; a
// checked-out point is the 16.16 fraction of the layer size.
HostParam HostSim::ValueRecord(int32_t index, double time, bool forRender) {
  HostParam r = Def(index);
  // A layer takes no account of the time or of forRender.
  if (r.type == kParamLayer) {
    r.u.layer.world = LayerAtOutput(index).world();
    return r;
  }
  SimValue v = ValueAt(index, time);
  switch (r.type) {
    case kParamSlider:
      r.u.slider.value = v.v;
      break;
    case kParamFixedSlider:
      r.u.fixedSlider.value = v.v;
      break;
    case kParamAngle:
      r.u.angle.value = v.v;
      break;
    case kParamCheckbox:
      r.u.checkbox.value = v.v;
      break;
    case kParamPopup:
      r.u.popup.value = v.v;
      break;
    case kParamColour:
      r.u.colour.value = v.colour;
      break;
    case kParamPoint:
      if (forRender) {
        auto scale = [](int32_t value, HostRational f) {
          // A factor of 1/2 turns 100 pixels into 50; a factor of 1 or more, or one with a zero
          // denominator, leaves the value as it is.
          if (!DownsampleReduces(f)) return value;
          return ClampToInt32(static_cast<double>(value) * f.num / f.den);
        };
        r.u.point.xValue = scale(v.v, in_.downsampleX);
        r.u.point.yValue = scale(v.y, in_.downsampleY);
      } else {
        // For a width of 200, 6553600 (100 pixels) becomes 32768, which is one half in 16.16. An
        // empty layer gives 0 instead of dividing by zero.
        r.u.point.xValue = in_.width > 0 ? ClampToInt32(static_cast<double>(v.v) / in_.width) : 0;
        r.u.point.yValue = in_.height > 0 ? ClampToInt32(static_cast<double>(v.y) / in_.height) : 0;
      }
      break;
    default:
      break;
  }
  return r;
}

HostParam HostSim::RenderValue(int32_t index) { return ValueRecord(index, in_.currentTime, true); }

// ---- check-out and check-in ----------------------------------------------------------------

HostErr HostSim::CallCheckout(int32_t index, int32_t time, int32_t step, uint32_t scale,
                              HostParam* out) {
  ++stats.checkouts;
  // Recorded before the checks, so refused check-outs are listed too; only successful ones reach
  // open_.
  checkouts.push_back(SimCheckout{index, time, step, scale});
  log.push_back("checkout " + std::to_string(index) + " @" + std::to_string(time) + "/" +
                std::to_string(scale));
  if (failCheckout.Hit()) return failCheckout.code;
  if (!out || index < 0 || index >= ParamCount()) return kHostErrInternal;
  // The time in the simulator's own time scale.
  double t = scale ? static_cast<double>(time) * in_.timeScale / scale : time;
  *out = ValueRecord(index, t, false);
  // The record's address identifies the check-out, so the plug-in must check in the same
  // HostParam, not a copy.
  open_.push_back(OpenCheckout{out, index});
  return kHostErrNone;
}

HostErr HostSim::CallCheckin(HostParam* param) {
  ++stats.checkins;
  log.push_back("checkin");
  // Newest first: if one record was checked out twice, the later check-out is closed first.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (it->record == param) {
      log.back() += " " + std::to_string(it->index);
      // A reverse iterator's base is one place past its element, so the next one's base is the
      // element itself.
      open_.erase(std::next(it).base());
      // The entry is already gone here, so a scripted failure still closes the check-out.
      if (failCheckin.Hit()) return failCheckin.code;
      return kHostErrNone;
    }
  }
  problems.push_back("check-in of a parameter that is not checked out");
  return kHostErrInternal;
}
