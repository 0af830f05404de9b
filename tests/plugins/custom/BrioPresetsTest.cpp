// The Brio preset library: every preset's composition against the published
// table, the presets with given values field by field (read from their
// published text), and the builder's handling of the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ElementBuilder.h"
#include "custom/BrioPresets.h"
#include "engine/FlareDefaults.h"

namespace {

// Names are stored with their length in byte 0 and the text from byte 1, so the string is built
// from an explicit length and does not depend on a terminator. For "Disc" byte 0 is 4 and bytes 1
// to 4 are the text. The type must be a valid index into ElementTypeNames, since it is not checked
// here.
std::string TypeName(int16_t type) {
  const uint8_t* name = ElementTypeNames[type];
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// The reverse of TypeName, found by a linear scan. Types whose length byte is 0 are passed over,
// so an unnamed slot cannot match. An unknown name records a test failure and yields type 0, which
// lets the caller go on with an index that is still inside the table.
int16_t TypeByName(const std::string& name) {
  for (int16_t t = 0; t < kElementTypeCount; ++t)
    if (ElementTypeNames[t][0] != 0 && TypeName(t) == name) return t;
  ADD_FAILURE() << "no type named " << name;
  return 0;
}

// Cuts at each occurrence of the whole separator and keeps empty parts, so an empty input gives
// one empty part and not an empty vector. With "Disc, Stripe" and ", " the separator is found at
// 4, "Disc" is stored, and the search resumes at 6. The separator must not be empty: the position
// would then not advance and the loop would not end.
std::vector<std::string> Split(const std::string& s, const std::string& by) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (size_t next; (next = s.find(by, at)) != std::string::npos; at = next + by.size())
    parts.push_back(s.substr(at, next - at));
  // The text after the last separator has no separator behind it to trigger the loop, so it is
  // added here.
  parts.push_back(s.substr(at));
  return parts;
}

// "GlowBall, Disc x6, Star Caustic" -> the type names in order.
std::vector<std::string> ExpandTypes(const std::string& row) {
  std::vector<std::string> types;
  for (const std::string& item : Split(row, ", ")) {
    const size_t x = item.rfind(" x");
    // An item counts as a repeat when digits alone follow its last " x". Names that contain a
    // space, such as "Star Caustic", therefore pass through whole, and "Single Poly x2" is cut
    // after "Poly".
    if (x != std::string::npos && item.find_first_not_of("0123456789", x + 2) == std::string::npos) {
      // For "Disc x6" the " x" is at 4, so the count is read from position 6 and the name is the
      // first four characters: six copies of "Disc" are appended.
      types.insert(types.end(), std::stoul(item.substr(x + 2)), item.substr(0, x));
    } else {
      types.push_back(item);
    }
  }
  return types;
}

// The composition of presets 1 to 66, as published.
const char* const kComposition[kBrioPresetCount] = {
    "GlowBall, StarFilter, FadedRing, Star Caustic, Disc x6, Star Caustic, Ellipse, CircleSpread, Disc x3, Star Caustic",
    "GlowBall, PolySpread, StarFilter, SpikeBall, FadedRing, Elliptical Caustic, Star Caustic",
    "GlowBall, Disc x2, RandomFan, Stripe x2, Ellipse, Stripe x2, SpikeBall, CircleSpread",
    "GlowBall, PolySpread, StarFilter, CircleSpread, FadedRing, SpikeBall",
    "GlowBall, StarFilter x4",
    "GlowBall, Disc, StarFilter, Stripe x4, RandomFan x2, Chroma Hoop, Single Poly x2",
    "GlowBall, SpikeBall, Stripe, StarFilter, PolySpread, Stripe x2, CircleSpread, RandomFan",
    "GlowBall, Stripe x2, CircleSpread, PolySpikeBall, Chroma Hoop x2, PolySpread",
    "GlowBall, PolySpread, StarFilter, Chroma Hoop x2, SpikeBall",
    "PolySpikeBall, PolySpread, GlowBall, SpikeBall, Stripe, PolySpread, CircleSpread",
    "GlowBall, Disc, StarFilter x3, PolySpread x2, Stripe x3",
    "Stripe x4, Disc x2, ChromaFan x2",
    "GlowBall, StarFilter, ChromaFan x4, StarFilter, SpikeBall",
    "GlowBall, ChromaFan x2, SpikeBall",
    "PhotonSpikeBall, GlowBall, SpikeBall, Stripe, StarFilter, PolySpread, Stripe x2, CircleSpread",
    "GlowBall, StarFilter",
    "GlowBall, SpikeBall, CircleSpread x2, Elliptical Caustic, Stripe, StarFilter, FadedRing",
    "GlowBall, PolySpread, StarFilter, CircleSpread, Aperture Reflection, SpikeBall",
    "GlowBall, Disc, StarFilter, Stripe x6, RandomFan x2, Disc x6, Ellipse x3, CircleSpread",
    "Stripe x5, GlowBall, SpikeBall, StarFilter, RandomFan, PolySpread",
    "GlowBall, PolySpread, StarFilter, FadedRing, Stripe, CircleSpread",
    "PolySpikeBall, GlowBall, StarFilter, Stripe x3",
    "GlowBall, StarFilter, Stripe x3, Ellipse x2, Disc x3, RandomFan",
    "PhotonSpikeBall, GlowBall, SpikeBall, Stripe, StarFilter, PolySpread, Stripe x2, CircleSpread",
    "GlowBall, Stripe x3, Disc x2, PolySpikeBall, Disc x2, Chroma Hoop, Disc x5",
    "GlowBall, Sparkle, RandomFan, PolySpread, Stripe, Ellipse",
    "GlowBall, SpikeBall, StarFilter, PolySpread x2",
    "GlowBall, StarFilter x4, PolySpread x2",
    "RandomFan, Disc",
    "PolySpikeBall, Stripe x3, Disc x2",
    "PolySpikeBall, GlowBall, StarFilter, Stripe x3, GlowBall",
    "PolySpikeBall, GlowBall, StarFilter, Stripe x3",
    "PolySpikeBall, GlowBall, StarFilter",
    "PolySpikeBall, GlowBall, StarFilter",
    "Disc, GlowBall, PolySpread",
    "GlowBall, Disc, SpikeBall, RandomFan x2, Disc x18",
    "GlowBall, Disc x3, SpikeBall, Disc x11, CircleSpread",
    "GlowBall, Stripe, PolySpread, Stripe x2, CircleSpread",
    "GlowBall, SpikeBall, RandomFan, PolySpread x4",
    "Disc, GlowBall, ChromaFan x2, SpikeBall, RandomFan, Ellipse x3, Star Caustic, Ellipse, Single Poly x3, Star Caustic, Ellipse, Star Caustic, Ellipse, Disc x2, ChromaFan",
    "GlowBall, SpikeBall, PolySpikeBall, Disc, PhotonSpikeBall, Single Poly x6, Stripe, ChromaFan x4, PolySpread",
    "GlowBall, Disc, CircleSpread, Aperture Reflection, Disc x2",
    "GlowBall, PolySpread, StarFilter, Star Caustic, RandomFan, CircleSpread, Disc",
    "GlowBall, ChromaFan x2, SpikeBall, Sparkle, StarFilter x4, Stripe",
    "GlowBall, Stripe, CircleSpread, Single Poly, StarFilter x2, Stripe, Chroma Hoop x2, ChromaFan, Elliptical Caustic, Ellipse, Single Poly, PolySpread",
    "Disc, GlowBall x2",
    "Disc, GlowBall, RandomFan, Chroma Hoop x2, Star Caustic, Single Poly, Chroma Hoop x2, CircleSpread, PolySpread",
    "Disc, RandomFan, GlowBall, ChromaFan, Chroma Hoop, Star Caustic, Single Poly x6, PolySpread, CircleSpread, Stripe x2",
    "PolySpikeBall, GlowBall, StarFilter, Stripe x3, GlowBall, Chroma Hoop, Ellipse, Elliptical Caustic, PolySpread, FadedRing, CircleSpread",
    "Disc, GlowBall, Disc, StarFilter, SpikeBall, Stripe",
    "GlowBall, Disc, Sparkle",
    "Disc x2, Single Poly, Disc x2",
    "GlowBall, StarFilter, Sparkle, Stripe x2, GlowBall",
    "GlowBall, RandomFan, PolySpread",
    "PhotonSpikeBall x3, Disc",
    "Stripe x2, Disc",
    "RandomFan, Disc, Stripe",
    "GlowBall, Stripe x2, CircleSpread, PolySpikeBall, Chroma Hoop x2, PolySpread",
    "Disc x4, GlowBall, Disc",
    "GlowBall, SpikeBall, CircleSpread x2, Elliptical Caustic, Stripe, StarFilter, FadedRing",
    "GlowBall, StarFilter, Stripe x3, Ellipse x2, Disc x3, RandomFan",
    "PhotonSpikeBall, GlowBall, SpikeBall, Stripe, StarFilter, PolySpread, Stripe x2, CircleSpread, Chroma Hoop, FadedRing, Star Caustic, Stripe, CircleSpread, PolySpread",
    "GlowBall, SpikeBall",
    "GlowBall, Sparkle, CircleSpread, SpikeBall, Single Poly x2, FadedRing, Stripe x2, Star Caustic, Stripe",
    "RandomFan, Disc, SpikeBall",
    "GlowBall, StarFilter x2",
};

// A preset element as published: type, then "field value; ..." with colours
// as "colour1 red, green, blue 20, 30, 50" or "colour2 red 255, green 255".
struct Published {
  // Must match an entry of ElementTypeNames exactly, since TypeByName compares whole strings, case
  // and spaces included.
  const char* type;
  // Lists the fields that differ from the type's defaults or are stated explicitly. When it is
  // empty, Expected returns the defaults untouched.
  const char* fields;
};

// Writes one channel and leaves the other three bytes of the colour alone; alpha is not accepted
// as a channel name. Values have to lie in 0 to 255, because the cast keeps just the low eight
// bits. Text that does not start with a number makes std::stoi throw, which ends the test as
// failed.
void SetColour(ElementColour& c, const std::string& channel, const std::string& value) {
  const int v = std::stoi(value);
  if (channel == "red") c.red = static_cast<uint8_t>(v);
  else if (channel == "green") c.green = static_cast<uint8_t>(v);
  else if (channel == "blue") c.blue = static_cast<uint8_t>(v);
  else ADD_FAILURE() << "channel " << channel;
}

// The element the published row describes: the type's defaults, then its fields.
FlareElement Expected(const Published& row) {
  // Starting from the defaults means that a field missing from the row is still compared later,
  // against its default value.
  FlareElement e = MakeElement(TypeByName(row.type));
  const std::string fields = row.fields;
  // Without this return, Split would hand back one empty item, which matches no field name and
  // would be reported as a failure.
  if (fields.empty()) return e;
  // The maps hold pointers into the local e, so an assignment through them changes the element
  // that is returned. There is one map for each storage type, because the text has to be converted
  // to float, int16_t or uint8_t before it is stored.
  std::map<std::string, float*> reals = {
      {"brightness", &e.brightness}, {"scale", &e.scale},         {"angle", &e.angle},
      {"softness", &e.softness},     {"axisPosition", &e.axisPosition},
      {"reserved1", &e.reserved1},   {"reserved2", &e.reserved2}};
  std::map<std::string, int16_t*> shorts = {
      {"count", &e.count},   {"reserved3", &e.reserved3}, {"sides", &e.sides},
      {"paramA", &e.paramA}, {"paramB", &e.paramB},       {"paramC", &e.paramC}};
  std::map<std::string, uint8_t*> bytes = {{"anamorphic", &e.anamorphic}, {"option", &e.option}};
  // Fields are separated by "; " and the commas belong to the colours, so the split on semicolons
  // has to come first to keep a colour's channels together.
  for (const std::string& item : Split(fields, "; ")) {
    if (item.rfind("colour", 0) == 0) {
      // Index 6 is the digit right after "colour", and the text after "colour1 " starts at index
      // 8.
      ElementColour& c = item[6] == '1' ? e.colour1 : e.colour2;
      const std::string rest = item.substr(8);
      if (rest.rfind("red, green, blue ", 0) == 0) {
        // The prefix "red, green, blue " is 17 characters long, so what remains is "20, 30, 50" or
        // the like. The use of at() makes a row with fewer than three values throw instead of
        // reading past the end.
        const auto v = Split(rest.substr(17), ", ");
        SetColour(c, "red", v.at(0));
        SetColour(c, "green", v.at(1));
        SetColour(c, "blue", v.at(2));
      } else {
        // The short form names just the channels it sets: "green 99, blue 66" leaves red at the
        // type's default.
        for (const std::string& pair : Split(rest, ", ")) {
          const size_t sp = pair.find(' ');
          SetColour(c, pair.substr(0, sp), pair.substr(sp + 1));
        }
      }
      continue;
    }
    // The first space divides name from value, so "reserved1 -1" gives "reserved1" and "-1".
    const size_t sp = item.find(' ');
    const std::string name = item.substr(0, sp), value = item.substr(sp + 1);
    // Parsed straight to float, because the result is later compared byte by byte with the built
    // element and a difference in the last bit would count as a mismatch.
    if (reals.count(name)) *reals[name] = std::strtof(value.c_str(), nullptr);
    else if (shorts.count(name)) *shorts[name] = static_cast<int16_t>(std::stoi(value));
    else if (bytes.count(name)) *bytes[name] = static_cast<uint8_t>(std::stoi(value));
    else ADD_FAILURE() << "field " << name;
  }
  return e;
}

// The preset number n is counted from 1, as BuildBrioPreset expects, and the rows stand in the
// order of the element list.
struct GivenPreset {
  int16_t n;
  std::vector<Published> rows;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order of the presets does not matter, as each one is built by its own n.
const std::vector<GivenPreset>& GivenPresets() {
  static const std::vector<GivenPreset> given = {
      {4,
       {{"GlowBall", "brightness 1.622281; angle 17.052628; softness 0.625263; paramC 300; anamorphic 1; option 1"},
        {"PolySpread", "brightness 0.746612; scale 0.37; count 42; paramA 473; paramB 978; paramC 437; anamorphic 1; colour1 red, green, blue 20, 30, 50"},
        {"StarFilter", "brightness 0.962247; angle 11.368425; softness 0.1; count 10; anamorphic 1"},
        {"CircleSpread", "brightness 1.104897; scale 0.28582; axisPosition -0.347368; count 24; paramA 273; paramB 926; paramC 547; anamorphic 1; colour1 red, green, blue 77, 169, 194"},
        {"FadedRing", "brightness 0.277608; scale 0.691258; anamorphic 1"},
        {"SpikeBall", "brightness 0.355568; scale 0.655967; count 300; anamorphic 1"}}},
      {6,
       {{"GlowBall", "scale 0.387213; angle 25; paramC 300; colour1 red, green, blue 227, 141, 84"},
        {"Disc", "brightness 3.330907; paramB 52; paramC 147; colour1 green 99, blue 66"},
        {"StarFilter", "brightness 5; scale 2.993308; angle 54.000004; softness 0.1; count 4; sides 6"},
        {"Stripe", "brightness 0.524343; scale 0.439335; angle 29.368418; softness 16.383158; colour1 red, green, blue 255, 145, 43; colour2 red 255, green 255"},
        {"Stripe", "brightness 0.829549; scale 0.247814; angle 29.368418; softness 10.605264; colour1 red, green, blue 255, 225, 186; colour2 red 255, green 255"},
        {"Stripe", "brightness 0.524343; scale 0.439335; angle -60.63158; softness 16.383158; colour1 red, green, blue 255, 145, 43; colour2 red 255, green 255"},
        {"Stripe", "brightness 0.829549; scale 0.247814; angle -60.63158; softness 10.605264; colour1 red, green, blue 255, 225, 186; colour2 red 255, green 255"},
        {"RandomFan", "brightness 0.41307; scale 3.445709; angle 36.947365; count 1; paramA 568; colour1 green 181, blue 135"},
        {"RandomFan", "brightness 0.265582; scale 3.445709; angle 69.1579; count 1; paramA 421; colour1 green 181, blue 135"},
        {"Chroma Hoop", "brightness 1.008691; angle -64.42105; softness 17.696316; axisPosition 1.2; count 7; paramA 652"},
        {"Single Poly", "brightness 0.44348; scale 0.6; angle 33; softness 35.817898; axisPosition 2.08421; sides 4; anamorphic 1; colour1 green 143, blue 163"},
        {"Single Poly", "brightness 0.369529; scale 1.742382; angle 33.157898; softness 27.676315; axisPosition -1.010526; sides 4; anamorphic 1; colour1 green 163, blue 71"}}},
      {39,
       {{"GlowBall", "scale 1.22; paramC 300; anamorphic 0; option 0; colour1 red, green, blue 148, 79, 41; colour2 red, green, blue 120, 100, 80"},
        {"SpikeBall", "brightness 0.5; count 80"},
        {"RandomFan", ""},
        {"PolySpread", "scale 0.37; count 30; paramA 158; paramB 666; paramC 200; colour1 red, green, blue 148, 90, 16"},
        {"PolySpread", "scale 0.9; softness 2.5; axisPosition 0.5; count 5; paramA 158; paramB 666; paramC 200; colour1 red, green, blue 148, 90, 16"},
        {"PolySpread", "scale 0.57; softness 21.89; count 19; paramA 400; paramB 666; paramC 200; colour1 red, green, blue 179, 16, 74"},
        {"PolySpread", "scale 1.25; softness 2.2; axisPosition 0.37; count 5; paramA 400; paramB 666; paramC 200; colour1 red, green, blue 179, 16, 74"}}},
      {29,
       {{"RandomFan", "brightness 0.220243; scale 1.224014; count 17; paramA 400"},
        {"Disc", "brightness 0.649162; paramA 10; paramC 126; colour1 green 238, blue 253"}}},
      {46,
       {{"Disc", "brightness 1.008691; scale 0.655967; angle 90; softness 5; axisPosition 1; reserved1 -1; reserved2 1; reserved3 8; sides 5; paramA 63; paramB 31; paramC 147; anamorphic 0; option 1; colour1 red, green, blue 195, 16, 206; colour2 red, green, blue 255, 255, 255"},
        {"GlowBall", "brightness 0.189142; scale 1; angle 20; softness 1; axisPosition 1.01; reserved1 -1; reserved2 1; reserved3 8; sides 5; paramA 200; paramB 1000; paramC 747; anamorphic 0; option 0; colour1 red, green, blue 0, 0, 0; colour2 red, green, blue 195, 16, 206"},
        {"GlowBall", "brightness 1; scale 1; angle 20; softness 1; axisPosition 0.99; reserved1 -1; reserved2 1; reserved3 8; sides 5; paramA 200; paramB 1000; paramC 747; anamorphic 0; option 0; colour1 red, green, blue 0, 0, 0; colour2 red, green, blue 195, 16, 206"}}},
  };
  return given;
}

// A flare block bound to the engine, its slots filled with a marker byte.
class PresetBuild : public ::testing::Test {
 protected:
  // The fill comes before the binding, so that anything the binding writes into the block is kept.
  // The assertion confirms that the list the engine points to is the one that List() reads;
  // otherwise the tests would inspect memory the builder does not touch.
  void SetUp() override {
    std::memset(&block_, 0xA5, sizeof block_);
    Engine().BindFlareBlock(&block_);
    ASSERT_EQ(Engine().elementList, &block_.list);
  }
  ElementList& List() { return block_.list; }
  // googletest makes a new fixture object for each test, so no test sees elements built by
  // another. Some tests copy the whole block to get a snapshot.
  FlareBlock block_;
};

// Checks the build against kComposition, which is indexed from 0 while presets count from 1.
TEST_F(PresetBuild, EveryPresetHasThePublishedTypesInOrder) {
  size_t total = 0;
  for (int16_t n = 1; n <= kBrioPresetCount; ++n) {
    const auto types = ExpandTypes(kComposition[n - 1]);
    total += types.size();
    BuildBrioPreset(Engine(), n);
    // Fatal on a mismatch, since the loop below indexes the built elements by the published count.
    ASSERT_EQ(List().count, static_cast<int32_t>(types.size())) << "preset " << n;
    for (size_t i = 0; i < types.size(); ++i) {
      const FlareElement& e = List().elements[i];
      EXPECT_EQ(TypeName(e.type), types[i]) << "preset " << n << " element " << i + 1;
      // What no preset sets: enabled, the alpha bytes and the type's name.
      EXPECT_EQ(e.enabled, 1);
      EXPECT_EQ(e.colour1.alpha, 255);
      EXPECT_EQ(e.colour2.alpha, 255);
      // Compares the length byte together with the text, 5 bytes for "Disc"; the next check then
      // expects a 0 at index 5, right behind the text.
      EXPECT_EQ(0, std::memcmp(e.name, ElementTypeNames[e.type], ElementTypeNames[e.type][0] + 1u));
      EXPECT_EQ(e.name[e.name[0] + 1], 0);
    }
  }
  // The sum is taken from the expanded table, so it also guards the table's own text: a lost
  // element or a wrong repeat count changes it.
  EXPECT_EQ(total, 540u);
}

TEST_F(PresetBuild, PresetsWithGivenValuesMatchFieldByField) {
  for (const GivenPreset& p : GivenPresets()) {
    BuildBrioPreset(Engine(), p.n);
    ASSERT_EQ(List().count, static_cast<int32_t>(p.rows.size())) << "preset " << p.n;
    for (size_t i = 0; i < p.rows.size(); ++i) {
      const FlareElement want = Expected(p.rows[i]);
      const FlareElement& got = List().elements[i];
      // Everything up to the name's terminating 0 is defined; the name's tail
      // and the padding keep whatever the slot held.
      const size_t defined = offsetof(FlareElement, name) + want.name[0] + 2u;
      // The extent covers the fields before the name, then the length byte, the text and the
      // terminator, hence name[0] + 2: 6 bytes of name for "Disc". Comparing bytes means that
      // floats must agree exactly, with no tolerance.
      EXPECT_EQ(0, std::memcmp(&got, &want, defined))
          << "preset " << p.n << " element " << i + 1 << " (" << p.rows[i].type << ")";
    }
  }
}

// Tries the direct neighbours of the range 1 to 66, then -1 and both limits of int16_t.
TEST_F(PresetBuild, NumbersOutsideTheLibraryGiveAnEmptyList) {
  for (int16_t n : {int16_t{0}, int16_t{67}, int16_t{-1}, int16_t{32767}, int16_t{-32768}}) {
    // Preset 4 puts six elements in the list first, so a builder that merely ignored a bad number
    // would leave the count at 6 and fail.
    BuildBrioPreset(Engine(), 4);
    BuildBrioPreset(Engine(), n);
    EXPECT_EQ(List().count, 0) << "n = " << n;
  }
}

// Preset 36 has 1 + 1 + 1 + 2 + 18 = 23 elements and preset 29 has 2, so after the second build
// the slots with index 2 to 22, 21 in number, must still hold what preset 36 left there, padding
// included.
TEST_F(PresetBuild, AShortPresetLeavesTheSlotsPastItAlone) {
  BuildBrioPreset(Engine(), 36);
  ASSERT_EQ(List().count, 23);
  FlareBlock before = block_;
  BuildBrioPreset(Engine(), 29);
  ASSERT_EQ(List().count, 2);
  EXPECT_EQ(0, std::memcmp(&List().elements[2], &before.list.elements[2],
                           sizeof(FlareElement) * 21));
  // Slots never written keep their marker.
  EXPECT_EQ(List().elements[23].brightness, before.list.elements[23].brightness);
}

// The second build runs over the first one's result, so a builder that appended to the list or
// added to old values would show up here. The whole block is compared, unused slots included, and
// it is not refilled between presets, so each build also meets the remains of the earlier ones.
TEST_F(PresetBuild, BuildingTwiceChangesNothing) {
  for (int16_t n = 1; n <= kBrioPresetCount; ++n) {
    BuildBrioPreset(Engine(), n);
    FlareBlock first = block_;
    BuildBrioPreset(Engine(), n);
    ASSERT_EQ(0, std::memcmp(&first, &block_, sizeof block_)) << "preset " << n;
  }
}

}  // namespace
