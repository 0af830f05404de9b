// The P=V settings of render: a parameter by index or UTF-8 name, and a value
// parsed by the parameter's type into its raw host form.
#include <cmath>
#include <sstream>

#include "Cli.h"
#include "host/sim/PngImage.h"

namespace {

// Empty pieces count: "1,,3" gives three parts. getline yields nothing after a trailing separator,
// so "1,2," gets its empty third part added by hand, and a caller that checks the number of parts
// sees it. An empty string gives no parts.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::stringstream stream(s);
  std::string part;
  while (std::getline(stream, part, sep)) parts.push_back(part);
  if (!s.empty() && s.back() == sep) parts.push_back("");
  return parts;
}

// A number in user units as 16.16, within the host's range.
bool ToFixed(const std::string& s, HostFixed* out) {
  double v;
  // The limit holds for the value before scaling: 32768 * 65536 is 2^31, one past INT32_MAX.
  // -32768 is refused too. An accepted 1.5 becomes 98304.
  if (!ParseDouble(s, &v) || std::fabs(v) >= 32768.0) return false;
  *out = static_cast<HostFixed>(std::llround(v * 65536.0));
  return true;
}

// A range with lo above hi counts as no range, and any value passes. For a fixed slider v, lo and
// hi are all raw 16.16 numbers, so 0.5 is compared as 32768.
bool InRange(long long v, int32_t lo, int32_t hi, std::string* error) {
  if (lo <= hi && (v < lo || v > hi)) {
    *error = "value " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
             std::to_string(hi);
    return false;
  }
  return true;
}

}  // namespace

// A number is tried first, and once it parses the name search is not reached, so a parameter whose
// name is such a number has to be given by its index. Among equal names the lowest index wins.
// Returns -1 with *error set when nothing matches.
int32_t FindParamArg(const HostSim& sim, const std::string& p, std::string* error) {
  long long index;
  if (ParseInt(p, 0, 1 << 20, &index)) {
    if (index >= 1 && index < sim.ParamCount()) return static_cast<int32_t>(index);
    *error = "no parameter " + p + " (the parameters are 1.." +
             std::to_string(sim.ParamCount() - 1) + "; 0 is the input, given with -i)";
    return -1;
  }
  for (int32_t i = 1; i < sim.ParamCount(); ++i)
    if (Gb2312ToUtf8(sim.Name(i)) == p) return i;
  *error = "no parameter named '" + p + "'";
  return -1;
}

// Takes an index that FindParamArg has accepted. With keyTime null the value is set outright,
// otherwise it becomes a keyframe at that host time. Except for layers, the switch just builds the
// value and the store comes after it, so a refused value changes nothing in sim.
bool ApplyParamValue(HostSim& sim, int32_t index, const std::string& v, const int32_t* keyTime,
                     std::string* error, bool* fileFailed) {
  const HostParam& def = sim.Def(index);
  SimValue value;
  long long n;
  // Returns false so that a case can report and leave in one statement.
  auto bad = [&](const std::string& expected) {
    *error = "parameter " + std::to_string(index) + " (" + Gb2312ToUtf8(sim.Name(index)) + "): '" +
             v + "' is not " + expected;
    return false;
  };
  switch (def.type) {
    case kParamLayer: {
      // Checked before the file is read, so a keyed layer is refused even when its PNG exists.
      if (keyTime) return bad("keyable: layers take no keyframes");
      if (v == "none") {
        sim.ClearLayer(index);
        return true;
      }
      SimWorld image;
      if (!ReadPngImage(v, &image, error)) {
        // Lets the caller tell an unreadable file from a badly written setting; RunRender picks a
        // different exit code for it.
        if (fileFailed) *fileFailed = true;
        return false;
      }
      sim.SetLayer(index, std::move(image));
      return true;
    }
    case kParamSlider:
      if (!ParseInt(v, INT32_MIN, INT32_MAX, &n)) return bad("an integer");
      if (!InRange(n, def.u.slider.validMin, def.u.slider.validMax, error)) return false;
      value = SimValue::Scalar(static_cast<int32_t>(n));
      break;
    case kParamFixedSlider: {
      HostFixed f;
      if (!ToFixed(v, &f)) return bad("a number");
      if (!InRange(f, def.u.fixedSlider.validMin, def.u.fixedSlider.validMax, error)) return false;
      value = SimValue::Scalar(f);
      break;
    }
    case kParamAngle: {
      HostFixed f;
      if (!ToFixed(v, &f)) return bad("an angle in degrees");
      value = SimValue::Scalar(f);
      break;
    }
    case kParamCheckbox:
      if (v == "on" || v == "1" || v == "true")
        value = SimValue::Scalar(1);
      else if (v == "off" || v == "0" || v == "false")
        value = SimValue::Scalar(0);
      else
        return bad("on or off");
      break;
    case kParamPopup:
      // Choices count from 1, so 0 is not a valid popup value.
      if (!ParseInt(v, 1, def.u.popup.numChoices, &n))
        return bad("a choice 1.." + std::to_string(def.u.popup.numChoices));
      value = SimValue::Scalar(static_cast<int32_t>(n));
      break;
    case kParamColour: {
      std::vector<std::string> parts = Split(v, ',');
      if (parts.size() != 3 && parts.size() != 4) return bad("a colour r,g,b[,a]");
      // Alpha starts at 255, so three parts give an opaque colour. The text order is r,g,b,a but
      // SimValue::Colour takes alpha first: "255,128,0" is passed on as 255, 255, 128, 0.
      long long c[4] = {0, 0, 0, 255};
      for (size_t i = 0; i < parts.size(); ++i)
        if (!ParseInt(parts[i], 0, 255, &c[i])) return bad("a colour r,g,b[,a] of 0..255");
      value = SimValue::Colour(static_cast<uint8_t>(c[3]), static_cast<uint8_t>(c[0]),
                               static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
      break;
    }
    case kParamPoint: {
      std::vector<std::string> parts = Split(v, ',');
      HostFixed x, y;
      if (parts.size() != 2 || !ToFixed(parts[0], &x) || !ToFixed(parts[1], &y))
        return bad("a point x,y in pixels");
      // Both coordinates are 16.16 here: "1.5,2" gives 98304 and 131072.
      value = SimValue::Point(x, y);
      break;
    }
    default:
      return bad("settable (unknown parameter type)");
  }
  if (keyTime)
    sim.SetKey(index, *keyTime, value);
  else
    sim.SetValue(index, value);
  return true;
}
