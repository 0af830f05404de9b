// The flare model: element defaults by type, the default flare and the stored
// byte order of the flare block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SpineTestSupport.h"
#include "engine/FlareDefaults.h"
#include "engine/FlareEngine.h"
#include "engine/SequenceData.h"

namespace {

// Checks element defaults against a table, then the in-place conversion of a whole flare block to
// and from its big-endian stored form. The table tests fill an element with a marker byte first,
// so that a field left unwritten shows up. The block tests share a fixture that binds a heap
// buffer to the global engine; they build elements in host order, convert, and read the raw bytes
// by offset. Damaged counts and name lengths pin down how far a conversion may reach.
struct DefaultsRow {
  int16_t type;
  const char* name;
  float brightness, scale, angle, softness, axisPosition;
  int16_t count, reserved3, sides, paramA, paramB, paramC;
  uint8_t anamorphic, option;
  uint8_t c1[3], c2[3];
};

// The defaults table of the element types; ids 7 and 8 hold the common values.
const DefaultsRow kRows[] = {
    {0, "GlowBall", 1, 1, 20, 1, 1, 20, 8, 5, 200, 1000, 500, 0, 0, {200, 140, 180}, {130, 115, 150}},
    {1, "SpikeBall", 1, 1, 15, 50, 1, 75, 8, 5, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {2, "StarFilter", 2, 1, 5, 10, 1, 12, 8, 8, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {3, "PolySpread", 1, 0.4f, 15, 10, 0, 20, 8, 5, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {4, "CircleSpread", 1, 0.25f, 15, 10, 0, 20, 8, 5, 200, 589, 300, 0, 0, {100, 255, 122}, {255, 255, 255}},
    {5, "Elliptical Caustic", 1, 1, 15, 50, -0.8f, 20, 8, 5, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {6, "Star Caustic", 1, 1, 15, 50, -0.4f, 20, 8, 32, 200, 1000, 300, 0, 0, {20, 130, 100}, {255, 255, 255}},
    {7, "", 1, 1, 15, 50, 1, 20, 8, 5, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {8, "", 1, 1, 15, 50, 1, 20, 8, 5, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {9, "FadedRing", 1, 1, 15, 50, -0.6f, 20, 8, 5, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {10, "Stripe", 0.5f, 0.75f, 0, 20, 1, 20, 1, 5, 200, 1000, 300, 0, 1, {25, 64, 255}, {64, 128, 255}},
    {11, "RandomFan", 0.25f, 1, 15, 50, 1, 8, 8, 5, 4, 1000, 300, 0, 0, {255, 240, 220}, {255, 255, 255}},
    {12, "PolySpikeBall", 0.25f, 0.75f, 15, 50, 1, 86, 8, 5, 0, 0, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {13, "PhotonSpikeBall", 0.3f, 0.7f, 15, 10, 1, 6, 1, 5, 200, 1000, 300, 0, 1, {127, 191, 255}, {255, 255, 255}},
    {14, "Aperture Reflection", 0.5f, 0.36f, 0, 50, 1, 70, 8, 4, 350, 1400, 0, 0, 1, {214, 142, 148}, {191, 142, 135}},
    {15, "Chroma Hoop", 1, 0.25f, 40, 12, 0.25f, 12, 8, 8, 1750, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {16, "Single Poly", 0.5f, 0.5f, 15, 30, -0.5f, 10, 8, 5, 200, 1000, 300, 0, 0, {255, 200, 150}, {255, 255, 255}},
    {17, "Disc", 1.2f, 1, 90, 5, 1, 1, 8, 5, 0, 0, 500, 0, 0, {255, 194, 128}, {255, 255, 255}},
    {18, "Ellipse", 0.25f, 1, -90, 5, -0.75f, 3, 8, 5, 250, 0, 50, 0, 0, {127, 191, 255}, {255, 255, 255}},
    {19, "Sparkle", 1, 1, 15, 50, 1, 20, 8, 5, 200, 1000, 300, 0, 0, {255, 255, 255}, {255, 255, 255}},
    {20, "ChromaFan", 1, 1, 0, 25, 1, 3, 8, 4, 500, 300, 300, 0, 1, {255, 255, 255}, {255, 255, 255}},
};

// Leaves type and name to the caller, because ids outside the table are checked against a row with
// another type. Floats are compared exactly, so a default has to be the same float value as in the
// table, not a close one.
void ExpectDefaults(const FlareElement& e, const DefaultsRow& row) {
  EXPECT_EQ(e.brightness, row.brightness);
  EXPECT_EQ(e.scale, row.scale);
  EXPECT_EQ(e.angle, row.angle);
  EXPECT_EQ(e.softness, row.softness);
  EXPECT_EQ(e.axisPosition, row.axisPosition);
  EXPECT_EQ(e.reserved1, -1.0f);
  EXPECT_EQ(e.reserved2, 1.0f);
  EXPECT_EQ(e.count, row.count);
  EXPECT_EQ(e.reserved3, row.reserved3);
  EXPECT_EQ(e.sides, row.sides);
  EXPECT_EQ(e.paramA, row.paramA);
  EXPECT_EQ(e.paramB, row.paramB);
  EXPECT_EQ(e.paramC, row.paramC);
  EXPECT_EQ(e.anamorphic, row.anamorphic);
  EXPECT_EQ(e.option, row.option);
  EXPECT_EQ(e.enabled, 1);
  const uint8_t c1[4] = {row.c1[0], row.c1[1], row.c1[2], 255};
  const uint8_t c2[4] = {row.c2[0], row.c2[1], row.c2[2], 255};
  EXPECT_EQ(std::memcmp(&e.colour1, c1, 4), 0);
  EXPECT_EQ(std::memcmp(&e.colour2, c2, 4), 0);
}

TEST(InitElement, WritesTheDefaultsOfEveryType) {
  for (const DefaultsRow& row : kRows) {
    SCOPED_TRACE(row.type);
    FlareElement e;
    std::memset(&e, 0xCD, sizeof e);
    InitElement(row.type, e);
    EXPECT_EQ(e.type, row.type);
    ExpectDefaults(e, row);
    // Name: length byte, text, a 0 byte; the rest of the field and the padding keep their bytes.
    const size_t n = std::strlen(row.name);
    // For "Disc", n is 4: byte 0 holds 4, bytes 1 to 4 the text, byte 5 the 0, and byte 6 is the
    // first to keep the marker.
    EXPECT_EQ(e.name[0], n);
    EXPECT_EQ(std::memcmp(e.name + 1, row.name, n), 0);
    EXPECT_EQ(e.name[n + 1], 0);
    EXPECT_EQ(e.name[n + 2], 0xCD);
    EXPECT_EQ(e.padding[0], 0xCD);
    EXPECT_EQ(e.padding[2], 0xCD);
  }
}

TEST(InitElement, IdsWithoutATypeGetTheCommonDefaults) {
  for (int16_t type : {int16_t{21}, int16_t{-1}, int16_t{0x7FFF}}) {
    SCOPED_TRACE(type);
    FlareElement e;
    std::memset(&e, 0xCD, sizeof e);
    InitElement(type, e);
    EXPECT_EQ(e.type, type);
    ExpectDefaults(e, kRows[7]);
    EXPECT_EQ(e.name[0], 0);
  }
}

// The expected values differ from the type defaults where the flare sets its own: a fresh
// PolySpread has scale 0.4, count 20 and paramA 200, but here 0.37, 42 and 291.
TEST(MakeDefaultFlare, IsGlowPolySpreadAndStar) {
  ElementList list;
  std::memset(&list, 0, sizeof list);
  MakeDefaultFlare(list);
  ASSERT_EQ(list.count, 3);
  const FlareElement& glow = list.elements[0];
  EXPECT_EQ(glow.type, kGlowBall);
  EXPECT_EQ(glow.option, 1);
  EXPECT_EQ(glow.anamorphic, 1);
  const FlareElement& spread = list.elements[1];
  EXPECT_EQ(spread.type, kPolySpread);
  EXPECT_EQ(spread.reserved1, -2.0f);
  EXPECT_EQ(spread.reserved2, 0.625f);
  EXPECT_EQ(spread.count, 42);
  EXPECT_EQ(spread.scale, 0.37f);
  EXPECT_EQ(spread.colour1.red, 20);
  EXPECT_EQ(spread.colour1.green, 30);
  EXPECT_EQ(spread.colour1.blue, 50);
  EXPECT_EQ(spread.colour1.alpha, 255);
  EXPECT_EQ(spread.paramA, 291);
  EXPECT_EQ(spread.paramB, 1458);
  EXPECT_EQ(spread.paramC, 437);
  EXPECT_EQ(spread.anamorphic, 1);
  EXPECT_EQ(spread.option, 0);
  EXPECT_EQ(list.elements[2].type, kStarFilter);
  EXPECT_EQ(list.elements[2].anamorphic, 1);
}

// A flare block on the heap at its exact size, so that the sanitizers see any
// access past it.
class StoredOrderTest : public ::testing::Test {
 protected:
  // The engine's state is copied before the block is bound and put back in TearDown; otherwise it
  // would keep a pointer into a freed buffer. Once bound, the vector must not be resized, since
  // that could move its storage away from the engine's pointer.
  void SetUp() override {
    saved = Engine();
    bytes.assign(kFlareBlockSize, 0);
    Engine().BindFlareBlock(Block());
  }
  void TearDown() override { Engine() = saved; }
  FlareBlock* Block() { return reinterpret_cast<FlareBlock*>(bytes.data()); }
  // 8 header bytes, then 120 bytes an element: element 1 starts at byte 128, and element 99 at
  // 11888, ending exactly where the 12008-byte block ends. The numeric fields take an element's
  // first 53 bytes; the name field follows.
  uint8_t* Element(int i) { return bytes.data() + 8 + 120 * i; }
  std::vector<uint8_t> bytes;
  FlareEngine saved;
};

TEST_F(StoredOrderTest, DefaultFlareStoresBigEndianAndRoundTrips) {
  Block()->version = kFlareBlockVersion;
  MakeDefaultFlare(Block()->list);
  const std::vector<uint8_t> native = bytes;
  Engine().FlareBlockToStored();
  EXPECT_EQ(bytes, StoredFlareBlock(kFlareBlockVersion, DefaultFlareElements()));
  EXPECT_EQ(StoredInt32(bytes.data()), 0x10005);
  EXPECT_EQ(StoredInt32(bytes.data() + 4), 3);
  EXPECT_EQ(StoredFloat(Element(1) + 4), 0.37f);
  EXPECT_EQ(StoredInt16(Element(1) + 36), 291);
  EXPECT_EQ(Element(0)[53], 9);  // "GlowBall": length byte n + 1
  const std::vector<uint8_t> stored = bytes;

  Engine().FlareBlockFromStored();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(Element(i), native.data() + 8 + 120 * i, 53), 0);  // every numeric field
    // Reading back does not restore the original length byte: it becomes 0x70 for all three names,
    // so the comparison with the host-order copy stops at byte 53.
    EXPECT_EQ(Element(i)[53], 0x70);
  }
  EXPECT_EQ(std::memcmp(bytes.data(), native.data(), 8), 0);

  // Storing again must work the length out from the text. Were the 0x70 taken as a length, the
  // second stored block would differ from the first.
  Engine().FlareBlockToStored();
  EXPECT_EQ(bytes, stored);  // the length byte stays n + 1
}

TEST_F(StoredOrderTest, CountZeroConvertsOnlyTheHeader) {
  Block()->version = kFlareBlockVersion;
  MakeDefaultFlare(Block()->list);
  // The three elements stay filled in behind the zero count, so a conversion that ignored the
  // count would change bytes from offset 8 on and be noticed.
  Block()->list.count = 0;
  const std::vector<uint8_t> before = bytes;
  Engine().FlareBlockToStored();
  EXPECT_EQ(StoredInt32(bytes.data()), 0x10005);
  EXPECT_EQ(StoredInt32(bytes.data() + 4), 0);
  EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.end(), before.begin() + 8));
}

// A count as stored, and how many leading elements the conversion should touch. Only the low 16
// bits matter, taken as signed and capped at 100: 0x10002 gives 2, 0x7FFF gives 100, while 0x8000
// and -1 are negative and give 0.
struct DamagedCount {
  int32_t storedCount;
  int converted;  // elements converted
};

TEST_F(StoredOrderTest, DamagedCountsStayInsideTheBlock) {
  for (const DamagedCount c : {DamagedCount{0x7FFF, 100}, DamagedCount{-1, 0},
                               DamagedCount{0x10002, 2}, DamagedCount{0x8000, 0}}) {
    SCOPED_TRACE(c.storedCount);
    // Each round needs fresh elements, as the round before may have overwritten length bytes.
    // "Disc" has length 4, so a length byte of 4 marks an untouched element and 0x70 a converted
    // one.
    for (int i = 0; i < 100; ++i) InitElement(kDisc, Block()->list.elements[i]);
    const uint32_t count = static_cast<uint32_t>(c.storedCount);
    const uint8_t be[4] = {uint8_t(count >> 24), uint8_t(count >> 16), uint8_t(count >> 8), uint8_t(count)};
    std::memcpy(bytes.data() + 4, be, 4);
    Engine().FlareBlockFromStored();
    EXPECT_EQ(Block()->list.count, c.storedCount);
    for (int i = 0; i < 100; ++i) {
      const bool converted = i < c.converted;
      EXPECT_EQ(Block()->list.elements[i].name[0], converted ? 0x70 : 4) << i;
    }
    Block()->list.count = 0;
  }
}

TEST_F(StoredOrderTest, DamagedNameLengthStaysInsideTheField) {
  Block()->version = kFlareBlockVersion;
  Block()->list.count = 100;
  for (int i = 0; i < 100; ++i) {
    InitElement(kGlowBall, Block()->list.elements[i]);
    std::memset(Block()->list.elements[i].name, 'x', 64);  // no 0 byte in the field
    // Sentinel right after the 64-byte name field; it shows whether a conversion wrote one byte
    // too far.
    Block()->list.elements[i].padding[0] = 0x5A;
  }
  Engine().FlareBlockToStored();
  EXPECT_EQ(Element(99)[53], 62);
  // Taken at face value, 255 bytes from the last element's name would run to offset 12196, past
  // the end of the 12008-byte buffer.
  for (int i = 0; i < 100; ++i) Element(i)[53] = 0xFF;
  Engine().FlareBlockFromStored();
  const FlareElement& last = Block()->list.elements[99];
  EXPECT_EQ(last.name[0], 0x70);
  EXPECT_EQ(last.name[63], 0);
  EXPECT_EQ(last.padding[0], 0x5A);
}

// Both swaps start at odd offsets, and byte 0 must stay as it is: 1, 2, 3, 4 becomes 4, 3, 2, 1
// and 5, 6 becomes 6, 5.
TEST(Swap, ReversesBytesAtAnyAlignment) {
  uint8_t bytes[7] = {0, 1, 2, 3, 4, 5, 6};
  Swap32(bytes + 1);
  Swap16(bytes + 5);
  const uint8_t expected[7] = {0, 4, 3, 2, 1, 6, 5};
  EXPECT_EQ(std::memcmp(bytes, expected, 7), 0);
}

}  // namespace
