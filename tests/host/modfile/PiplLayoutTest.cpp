// The property lists of the nineteen modules, byte for byte, against lists
// this test assembles from the layout rules on its own; and the host's
// decoding of them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/modfile/PiplList.h"
#include "resources/BuildPipl.h"
#include "resources/ModuleProperties.h"

namespace {

// The values each module's list must carry.
struct Expected {
  const char* module;
  const char* name;
  const char* matchName;
  const char* sdkVersion;  // eSVR bytes: major, minor as two little-endian i16
  bool chromaHoopPairs;    // a second ePVR 2.0 / eSVR 11.0 follows
  uint8_t effectFlags;
};

constexpr char kCustomSdk[] = "\x0B\x00\x00\x00";   // 11.0
constexpr char kElementSdk[] = "\x0C\x00\x05\x00";  // 12.5

const Expected kModules[] = {
    {"HalocraftBrio", " Halocraft Brio", "ORVN Custom Flare Brio", kCustomSdk, false, 8},
    {"HalocraftTrim", " Halocraft Trim", "ORVN Custom Flare Trim", kCustomSdk, false, 8},
    {"HCSCaust", "HC Star Caustic", "ORVN HC Starcaustic", kElementSdk, false, 8},
    {"HCCrcSpd", "HC Circle Spread", "ORVN HC CircleSpread", kElementSdk, false, 0},
    {"HCGlow", "HC Glow", "ORVN HC Glow", kElementSdk, false, 8},
    {"HCAper", "HC Aperture Reflection", "ORVN HC ApertureRefl", kElementSdk, false, 8},
    {"HCSpike", "HC Spikeball", "ORVN HC Spikeball", kElementSdk, false, 8},
    {"HCSpkBl", "HC Poly Spikeball", "ORVN HC PolySpikeball", kElementSdk, false, 8},
    {"HCSpark", "HC Sparkle", "ORVN HC Sparkle", kElementSdk, false, 8},
    {"HCEllipse", "HC Ellipse", "ORVN HC Ellipse", kElementSdk, false, 8},
    {"HCPlySpd", "HC Poly Spread", "ORVN HC PolySpread", kElementSdk, false, 8},
    {"HCStripe", "HC Stripe", "ORVN HC Stripe", kElementSdk, false, 8},
    {"HCCrHoop", "HC Chroma Hoop", "ORVN HC ChromaHoop", kElementSdk, true, 8},
    {"HCECaust", "HC Elliptical Caustic", "ORVN HC EllipticalCaustic", kElementSdk, false, 8},
    {"HCSFilt", "HC Star Filter", "ORVN HC StarFilter", kElementSdk, false, 8},
    {"HCRanFan", "HC RandomFan", "ORVN HC RandomFan", kElementSdk, false, 8},
    {"HCCrFan", "HC ChromaFan", "ORVN HC ChromaFan", kElementSdk, false, 8},
    {"HCPhoton", "HC Photon Spikeball", "ORVN HC PhotonSpikeball", kElementSdk, false, 8},
    {"HCSPoly", "HC Single Poly", "ORVN HC Single Poly", kElementSdk, false, 8},
};

using Bytes = std::string;  // easy to append to and to print on failure

Bytes Raw(const char* s, size_t n) { return Bytes(s, n); }

// The layout rules, written out plainly: a property is "8BIM" and its key,
// each reversed, id 0, the counted length, the data, then zeros up to the
// next multiple of 4 after the 10-byte header.
struct ListWriter {
  Bytes body;
  int count = 0;
  void Property(const char* key, const Bytes& data) {
    body += "MIB8";
    body += Bytes{key[3], key[2], key[1], key[0]};
    body += Raw("\0\0\0\0", 4);
    const uint32_t n = static_cast<uint32_t>(data.size());
    body += Bytes{static_cast<char>(n), static_cast<char>(n >> 8), 0, 0};
    body += data;
    while (body.size() % 4) body += '\0';
    ++count;
  }
  Bytes List() const { return Bytes{1, 0, 0, 0, 0, 0, static_cast<char>(count), 0, 0, 0} + body; }
};

// A length byte and the text, zeros to a multiple of 4, all counted.
Bytes Pascal(const std::string& s) {
  Bytes d = Bytes(1, static_cast<char>(s.size())) + s;
  while (d.size() % 4) d += '\0';
  return d;
}

Bytes Assemble(const Expected& e) {
  ListWriter w;
  w.Property("kind", "TKFe");  // "eFKT" as a little-endian code
  w.Property("name", Pascal(e.name));
  w.Property("catg", Pascal("Orvane Halocraft"));
  w.Property("wx86", Raw("EntryPointFunc\0\0", 16));
  w.Property("ePVR", Raw("\x02\x00\x00\x00", 4));
  w.Property("eSVR", Raw(e.sdkVersion, 4));
  if (e.chromaHoopPairs) {
    w.Property("ePVR", Raw("\x02\x00\x00\x00", 4));
    w.Property("eSVR", Raw(kCustomSdk, 4));
  }
  w.Property("eVER", Raw("\x00\x96\x12\x00", 4));
  w.Property("eINF", Raw("\0\0", 2));
  w.Property("eGLO", Raw("\x03\x04\x08\x02", 4));
  w.Property("eMNA", Pascal(e.matchName));
  w.Property("aeFL", Bytes{static_cast<char>(e.effectFlags), 0, 0, 0});
  w.Property("aeRD", Raw("\0\0\0\0", 4));
  return w.List();
}

Bytes Built(const char* module) {
  const ModuleProperties* m = FindModuleProperties(module);
  if (!m) return "(no row for the module)";
  const std::vector<uint8_t> b = BuildPipl(*m);
  return Bytes(b.begin(), b.end());
}

PiplList Decoded(const Bytes& b) {
  return DecodePipl(std::span(reinterpret_cast<const uint8_t*>(b.data()), b.size()));
}

TEST(Pipl, EveryModuleFollowsTheLayoutRules) {
  ASSERT_EQ(AllModuleProperties().size(), std::size(kModules));
  for (const Expected& e : kModules) EXPECT_EQ(Built(e.module), Assemble(e)) << e.module;
  EXPECT_EQ(FindModuleProperties("HCFixture"), nullptr);
}

TEST(Pipl, GlowListByHand) {
  const Bytes b = Built("HCGlow");
  ASSERT_EQ(b.size(), 294u);
  EXPECT_EQ(b.substr(0, 10), Raw("\x01\x00\x00\x00\x00\x00\x0C\x00\x00\x00", 10));
  EXPECT_EQ(b.substr(10, 20), Raw("MIB8dnik\0\0\0\0\x04\0\0\0TKFe", 20));
  EXPECT_EQ(b.substr(30, 24), Raw("MIB8eman\0\0\0\0\x08\0\0\0\x07HC Glow", 24));
  EXPECT_EQ(b.substr(182, 20), Raw("MIB8FNIe\0\0\0\0\x02\0\0\0\0\0\0\0", 20));
  EXPECT_EQ(b.substr(222, 32), Raw("MIB8ANMe\0\0\0\0\x10\0\0\0\x0CORVN HC Glow\0\0\0", 32));
}

TEST(Pipl, PropertiesStartAtTenPlusMultiplesOfFour) {
  const char* order[] = {"kind", "name", "catg", "wx86", "ePVR", "eSVR",
                         "eVER", "eINF", "eGLO", "eMNA", "aeFL", "aeRD"};
  for (const Expected& e : kModules) {
    const PiplList list = Decoded(Built(e.module));
    ASSERT_EQ(list.error, "") << e.module;
    EXPECT_EQ(list.version, 1);
    EXPECT_EQ(list.listVersion, 0);
    std::vector<std::string> keys;
    for (const PiplProperty& p : list.properties) {
      keys.push_back(p.key);
      EXPECT_EQ(p.vendor, "8BIM");
      EXPECT_EQ(p.id, 0);
      EXPECT_EQ((p.offset - 10) % 4, 0u) << e.module << " " << p.key;
    }
    std::vector<std::string> want(std::begin(order), std::end(order));
    if (e.chromaHoopPairs) want.insert(want.begin() + 6, {"ePVR", "eSVR"});
    EXPECT_EQ(keys, want) << e.module;
  }
  const PiplList hoop = Decoded(Built("HCCrHoop"));
  ASSERT_EQ(hoop.properties.size(), 14u);
  EXPECT_EQ(DescribePiplValue(hoop.properties[5]), "12.5");
  EXPECT_EQ(DescribePiplValue(hoop.properties[7]), "11.0");
}

// Strings carry their fill inside their counted length; eINF alone has fill
// that its length leaves out.
TEST(Pipl, FillOfStringsAndOfEinf) {
  struct Case {
    const char* module;
    const char* key;
    size_t length;  // counted data bytes
    size_t fill;    // zeros after the text, counted (a NUL included)
  };
  const Case cases[] = {
      {"HCGlow", "name", 8, 0},          // 1 + 7
      {"HCSCaust", "name", 16, 0},       // 1 + 15
      {"HalocraftBrio", "name", 16, 0},  // 1 + 15, a blank first
      {"HCSpark", "name", 12, 1},        // 1 + 10
      {"HCStripe", "name", 12, 2},       // 1 + 9
      {"HCCrcSpd", "name", 20, 3},       // 1 + 16
      {"HCECaust", "eMNA", 28, 2},       // 1 + 25
      {"HCGlow", "catg", 20, 3},         // 1 + 16
      {"HCGlow", "wx86", 16, 2},         // 14, a NUL and 1 zero
  };
  for (const Case& c : cases) {
    const Bytes b = Built(c.module);
    const PiplList list = Decoded(b);
    const PiplProperty* p = FindPiplProperty(list, c.key);
    ASSERT_NE(p, nullptr) << c.module << " " << c.key;
    EXPECT_EQ(p->data.size(), c.length) << c.module << " " << c.key;
    for (size_t i = p->data.size() - c.fill; i < p->data.size(); ++i)
      EXPECT_EQ(p->data[i], 0) << c.module << " " << c.key << " byte " << i;
    if (c.fill < 3) {
      EXPECT_NE(p->data[p->data.size() - c.fill - 1], 0) << c.module << " " << c.key;
    }
  }
  for (const Expected& e : kModules) {
    const Bytes b = Built(e.module);
    const PiplList list = Decoded(b);
    for (size_t i = 0; i + 1 < list.properties.size(); ++i) {
      const PiplProperty& p = list.properties[i];
      const size_t uncounted = list.properties[i + 1].offset - p.offset - 16 - p.data.size();
      EXPECT_EQ(uncounted, p.key == "eINF" ? 2u : 0u) << e.module << " " << p.key;
      if (p.key == "eINF") {
        EXPECT_EQ(b.substr(p.offset + 18, 2), Raw("\0\0", 2));
      }
    }
  }
}

TEST(Pipl, ValuesDecodeAsTheHostReadsThem) {
  const PiplList list = Decoded(Built("HalocraftTrim"));
  std::vector<std::string> values;
  for (const PiplProperty& p : list.properties)
    values.push_back(p.key + " " + DescribePiplValue(p));
  EXPECT_EQ(values, (std::vector<std::string>{
                        "kind eFKT", "name \" Halocraft Trim\"", "catg \"Orvane Halocraft\"",
                        "wx86 \"EntryPointFunc\"", "ePVR 2.0", "eSVR 11.0",
                        "eVER 0x00129600 (2.5.2, stage 3, build 0)", "eINF 0", "eGLO 0x02080403",
                        "eMNA \"ORVN Custom Flare Trim\"", "aeFL 0x00000008", "aeRD 0x00000000"}));
}

// Damaged lists are refused with a reason, never read past their end.
TEST(Pipl, DamagedListsAreRefused) {
  const Bytes good = Built("HCGlow");
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  Bytes hugeCount = good;
  hugeCount[6] = hugeCount[7] = hugeCount[8] = hugeCount[9] = '\xFF';
  Bytes longData = good;
  longData[10 + 12] = '\x40';  // kind's length 64 runs into the next properties...
  longData[10 + 13] = '\x01';  // ...and, at 320, past the end
  const Case cases[] = {
      {"shorter than the header", good.substr(0, 9), "shorter than its header"},
      {"huge count", hugeCount, "does not fit"},
      {"count past the properties", good.substr(0, 100), "does not fit"},
      {"cut inside a property's data", good.substr(0, 250), "runs past the end"},
      {"a length past the end", longData, "runs past the end"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> exact(c.bytes.begin(), c.bytes.end());  // exact size for ASan
    const PiplList list = DecodePipl(exact);
    EXPECT_NE(list.error.find(c.reason), std::string::npos) << c.what << ": " << list.error;
  }
}

}  // namespace

namespace {

// A property whose value is empty (or too short for its kind) is shown as its
// bytes, whatever its key.
TEST(Pipl, EmptyAndShortValuesAreShownAsBytes) {
  for (const char* key : {"name", "catg", "eMNA", "wx86", "ePVR", "kind", "eINF", "eVER", "eGLO"}) {
    PiplProperty p{"8BIM", key, 0, 10, {}};
    EXPECT_EQ(DescribePiplValue(p), DescribePiplValue(PiplProperty{"8BIM", "zzzz", 0, 10, {}}))
        << key;
    p.data = {7};
    EXPECT_EQ(DescribePiplValue(p), DescribePiplValue(PiplProperty{"8BIM", "zzzz", 0, 10, {7}}))
        << key;
  }
}

}  // namespace
