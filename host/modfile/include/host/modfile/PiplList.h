// Decoding a plug-in property list (PIPL), as a host reads one from a module's
// resources: its properties in stored order, and each value as text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PiplProperty {
  std::string vendor;  // four characters, e.g. "8BIM"
  std::string key;     // four characters, e.g. "name"
  int32_t id;
  uint32_t offset;            // of the property from the start of the list
  std::vector<uint8_t> data;  // the counted data bytes
};

struct PiplList {
  std::string error;  // empty when the list decoded whole
  int16_t version = 0;
  int32_t listVersion = 0;
  std::vector<PiplProperty> properties;
};

// Decodes a list; never reads outside the bytes.
PiplList DecodePipl(std::span<const uint8_t> bytes);

// The first property with this key; null when there is none.
const PiplProperty* FindPiplProperty(const PiplList& list, const std::string& key);

// A length-prefixed string property (name, catg, eMNA); empty when the data is too short.
std::string PiplLengthPrefixedText(const PiplProperty& p);

// The value as one line of text: strings quoted, version pairs as major.minor,
// four-character codes as their characters, flags in hexadecimal.
std::string DescribePiplValue(const PiplProperty& p);
