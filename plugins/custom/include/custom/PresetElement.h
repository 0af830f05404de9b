// One element of a built-in flare: its type and the fields the flare sets on
// top of the type's defaults. Rows are written with designated initialisers
// naming only the fields that are set, e.g.
//   {kDisc, {.brightness = 0.649162f, .paramA = 10, .green1 = 238}}
#pragma once

#include <cstdint>
#include <span>

#include "records/FlareModel.h"

// A field value that is either set or left at the type's default.
template <typename T>
struct PresetField {
  T value{};
  bool set = false;
  constexpr PresetField() = default;
  constexpr PresetField(T v) : value(v), set(true) {}  // NOLINT: rows read as plain values
};

// The fields a preset may set, in FlareElement order. (The member
// initialisers let rows name only the fields they set.)
struct PresetFields {
  PresetField<float> brightness{}, scale{}, angle{}, softness{}, axisPosition{}, reserved1{},
      reserved2{};
  PresetField<int16_t> count{}, reserved3{}, sides{}, paramA{}, paramB{}, paramC{};
  PresetField<uint8_t> anamorphic{}, option{};
  PresetField<uint8_t> red1{}, green1{}, blue1{};
  PresetField<uint8_t> red2{}, green2{}, blue2{};
};

struct PresetElement {
  ElementType type;
  PresetFields fields;
};

using Preset = std::span<const PresetElement>;

// Appends one element to the list: count + 1, the type's defaults in the new
// slot, then the preset's fields. The caller keeps the count within the slots.
void AppendPresetElement(ElementList& list, const PresetElement& element);

// Empties the list, then appends every element of the preset in order. Slots
// past the new count keep what they held.
void BuildPreset(ElementList& list, Preset preset);
