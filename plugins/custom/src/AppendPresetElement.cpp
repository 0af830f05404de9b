// Appending a built-in flare's elements to the bound element list.
#include "custom/PresetElement.h"
#include "engine/FlareDefaults.h"

namespace {
// Builds the bound element list from a preset: the list is emptied, then every preset element
// takes the next slot, is initialised for its type and gets the preset's own values on top. Only
// fields marked as set are copied, so InitElement has to run before the Apply calls for the
// preset's values to be the last ones written.
template <typename T>
void Apply(const PresetField<T>& field, T& target) {
  if (field.set) target = field.value;
}
}  // namespace

void AppendPresetElement(ElementList& list, const PresetElement& element) {
  list.count += 1;
  FlareElement& e = list.elements[list.count - 1];
  InitElement(element.type, e);
  const PresetFields& f = element.fields;
  Apply(f.brightness, e.brightness);
  Apply(f.scale, e.scale);
  Apply(f.angle, e.angle);
  Apply(f.softness, e.softness);
  Apply(f.axisPosition, e.axisPosition);
  Apply(f.reserved1, e.reserved1);
  Apply(f.reserved2, e.reserved2);
  Apply(f.count, e.count);
  Apply(f.reserved3, e.reserved3);
  Apply(f.sides, e.sides);
  Apply(f.paramA, e.paramA);
  Apply(f.paramB, e.paramB);
  Apply(f.paramC, e.paramC);
  Apply(f.anamorphic, e.anamorphic);
  Apply(f.option, e.option);
  Apply(f.red1, e.colour1.red);
  Apply(f.green1, e.colour1.green);
  Apply(f.blue1, e.colour1.blue);
  Apply(f.red2, e.colour2.red);
  Apply(f.green2, e.colour2.green);
  Apply(f.blue2, e.colour2.blue);
}

void BuildPreset(ElementList& list, Preset preset) {
  // Only the count is reset. Old elements stay in the array until their slot is taken again, and
  // an empty preset leaves a list of count 0.
  list.count = 0;
  for (const PresetElement& element : preset) AppendPresetElement(list, element);
}
