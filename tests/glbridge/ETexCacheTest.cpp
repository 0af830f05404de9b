// The element-texture key and the caches that find rows again by it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "ETexCache.h"
#include "records/FlareModel.h"
#include "glbridge/glbridge.h"

namespace {

using brg::ETexCache;

// The values differ from field to field where the types allow it, so a field copied into the wrong
// place in the key shows up. Sides, anamorphic and enabled are filled in too, though the key takes
// no account of them.
FlareElement SampleElement(int16_t type) {
  FlareElement e{};
  e.type = type;
  e.count = 3;
  e.brightness = 0.5f;
  e.scale = 1.25f;
  e.angle = 30.0f;
  e.softness = 0.2f;
  e.axisPosition = -0.4f;
  e.paramA = 11;
  e.paramB = 22;
  e.paramC = 33;
  e.option = 1;
  e.colour1 = {10, 20, 30, 40};
  e.colour2 = {50, 60, 70, 80};
  e.sides = 6;
  e.anamorphic = 1;
  e.enabled = 1;
  return e;
}

FrameContext SampleContext() {
  FrameContext c{};
  c.gainR = 0.9f;
  c.gainG = 0.8f;
  c.gainB = 0.7f;
  c.brightness = 1.5f;
  c.lightX = 100.0f;
  c.lightY = 60.0f;
  c.scale = 1.0f;
  c.width = 640;
  c.height = 480;
  return c;
}

// Fills the key with 0xAA before building it, so a byte that BuildETexID does not write still
// reads 0xAA afterwards. The check on byte 39 depends on this.
ETexID Key(const FlareElement& e, const FrameContext& c) {
  ETexID id;
  std::memset(&id, 0xAA, sizeof id);
  brg::BuildETexID(&id, e, c);
  return id;
}

TEST(ETexKey, BuildFillsEveryFieldAndLeavesByte39) {
  const ETexID id = Key(SampleElement(kDisc), SampleContext());
  const auto* bytes = reinterpret_cast<const uint8_t*>(&id);
  EXPECT_EQ(id.type, kDisc);
  EXPECT_EQ(id.count, 3);
  EXPECT_EQ(id.brightness, 0.5f);
  EXPECT_EQ(id.scale, 1.25f);
  EXPECT_EQ(id.angle, 30.0f);
  EXPECT_EQ(id.softness, 0.2f);
  EXPECT_EQ(id.axisPosition, -0.4f);
  EXPECT_EQ(id.paramA, 11);
  EXPECT_EQ(id.paramB, 22);
  EXPECT_EQ(id.paramC, 33);
  EXPECT_EQ(id.option, 1);
  // Raw offsets pin the layout: colour1 starts at byte 31 and colour2 at byte 35, four bytes
  // later.
  EXPECT_EQ(bytes[31], 10);
  EXPECT_EQ(bytes[33], 30);
  EXPECT_EQ(bytes[35], 50);
  EXPECT_EQ(bytes[37], 70);
  EXPECT_EQ(bytes[39], 0xAA);
  EXPECT_EQ(id.gainR, 0.9f);
  EXPECT_EQ(id.gainB, 0.7f);
  EXPECT_EQ(id.brightnessCtx, 1.5f);
  EXPECT_EQ(id.lightX, 100.0f);
  EXPECT_EQ(id.lightY, 60.0f);
  EXPECT_EQ(id.scaleCtx, 1.0f);
  EXPECT_EQ(id.width, 640.0f);
}

// Which fields each cached type compares, as the profiles depend on them.
// Element columns: count, brightness, scale, angle, softness, axis, paramA,
// paramB, paramC, option, colour1, colour2; context: gains R G B, brightness,
// light x, light y, scale; then the frame height.
struct TypeRule {
  int16_t type;
  // A '1' means that a change in this column must break the match. The position in the string is
  // the column number Perturb takes, so the two orders must stay in step.
  const char* element;  // 12 flags
  // Flag i here belongs to Perturb column 12 + i; the light's x, flag 4, is column 16.
  const char* context;  // 7 flags
  // True when a change of frame height alone must break the match. Height has no column in
  // Perturb, so the test builds a second key for it.
  bool height;
};
// Reading one row: kDisc has zeros at element columns 5 and 11, so two discs that differ just in
// axis position or colour2 share a texture row. Its context flags also skip brightness and light
// position. kSpikeBall compares none of these columns, which leaves the type and the frame width
// to tell its keys apart.
const TypeRule kRules[] = {
    {kGlowBall, "011110001111", "1111001", false},
    {kCircleSpread, "111000111010", "1111001", false},
    {kEllipticalCaustic, "111001000010", "1110111", true},
    {kFadedRing, "011001000000", "1110111", true},
    {kDisc, "111110111110", "1110001", false},
    {kEllipse, "111110111110", "1110001", false},
    {kSpikeBall, "000000000000", "0000000", false},
};

// Changes the field of one column in a key.
void Perturb(ETexID& id, int column) {
  // There is no default case: a column above 18 would leave the key unchanged, and the caller
  // would see a match. The steps of 1 are large enough to alter the sample values, and a colour
  // column changes a single byte.
  switch (column) {
    case 0: id.count += 1; break;
    case 1: id.brightness += 1; break;
    case 2: id.scale += 1; break;
    case 3: id.angle += 1; break;
    case 4: id.softness += 1; break;
    case 5: id.axisPosition += 1; break;
    case 6: id.paramA += 1; break;
    case 7: id.paramB += 1; break;
    case 8: id.paramC += 1; break;
    case 9: id.option ^= 1; break;
    case 10: id.colour1[1] ^= 1; break;
    case 11: id.colour2[2] ^= 1; break;
    case 12: id.gainR += 1; break;
    case 13: id.gainG += 1; break;
    case 14: id.gainB += 1; break;
    case 15: id.brightnessCtx += 1; break;
    case 16: id.lightX += 1; break;
    case 17: id.lightY += 1; break;
    case 18: id.scaleCtx += 1; break;
  }
}

TEST(ETexKey, EachTypeComparesExactlyTheFieldsItsProfileDependsOn) {
  for (const TypeRule& rule : kRules) {
    const ETexID base = Key(SampleElement(rule.type), SampleContext());
    // The unchanged key has to match itself first; otherwise the mismatches expected below would
    // prove nothing.
    ASSERT_TRUE(brg::ETexIDsEqual(base, base)) << rule.type;
    for (int column = 0; column < 19; ++column) {
      ETexID changed = base;
      Perturb(changed, column);
      const bool compared = column < 12 ? rule.element[column] == '1' : rule.context[column - 12] == '1';
      EXPECT_EQ(brg::ETexIDsEqual(changed, base), !compared) << "type " << rule.type << " column " << column;
    }
    FrameContext taller = SampleContext();
    taller.height = 481;
    EXPECT_EQ(brg::ETexIDsEqual(Key(SampleElement(rule.type), taller), base), !rule.height) << rule.type;
    // Width has no flag in the table because it must break the match for each type listed, even
    // kSpikeBall.
    FrameContext wider = SampleContext();
    wider.width = 641;
    EXPECT_FALSE(brg::ETexIDsEqual(Key(SampleElement(rule.type), wider), base)) << rule.type;
    ETexID otherType = base;
    // Disc and ellipse have identical flags, so for that pair the type field alone has to separate
    // the keys.
    otherType.type = static_cast<int16_t>(rule.type == kDisc ? kEllipse : kDisc);
    EXPECT_FALSE(brg::ETexIDsEqual(otherType, base)) << rule.type;
  }
}

TEST(ETexKey, FieldsOutsideTheKeyNeverMatter) {
  FlareElement e = SampleElement(kGlowBall);
  const ETexID base = Key(e, SampleContext());
  e.sides = 9;
  e.anamorphic = 0;
  e.enabled = 0;
  e.reserved1 = 5;
  e.name[0] = 4;
  e.colour1.alpha = 1;  // alphas are not colours any profile uses
  e.colour2.alpha = 2;
  ETexID other = Key(e, SampleContext());
  other.unused = 0x11;
  EXPECT_TRUE(brg::ETexIDsEqual(other, base));
}

TEST(ETexKey, FloatsCompareByValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ETexID a = Key(SampleElement(kGlowBall), SampleContext());
  ETexID b = a;
  // The two zeros differ in their sign bit but compare equal, so a bytewise comparison of the keys
  // would fail here.
  a.brightness = 0.0f;
  b.brightness = -0.0f;
  EXPECT_TRUE(brg::ETexIDsEqual(a, b));
  // NaN is unequal to itself, so a key with NaN in a compared field does not even match its own
  // copy. Such an element misses in each frame.
  a.brightness = nan;
  EXPECT_FALSE(brg::ETexIDsEqual(a, a));
  // A NaN in a field the type does not compare is harmless.
  ETexID c = Key(SampleElement(kGlowBall), SampleContext());
  c.axisPosition = nan;
  EXPECT_TRUE(brg::ETexIDsEqual(c, c));
}

// Every entry is on exactly one list, and the links agree with each other.
void ExpectConsistent(const ETexCache& cache) {
  // An insert that fails means the entry was reached before, on another list or through a loop in
  // the links. The assert then leaves the walk, which would otherwise never end on a loop.
  std::set<int> seen;
  auto walk = [&](int head, bool inUse, int list) {
    int prev = -1;
    for (int n = head; n != -1; n = cache.Entry(n).next) {
      ASSERT_TRUE(cache.Valid(n));
      ASSERT_TRUE(seen.insert(n).second) << "entry " << n << " on two lists";
      EXPECT_EQ(cache.Entry(n).prev, prev) << n;
      EXPECT_EQ(cache.Entry(n).inUse, inUse ? 1 : 0) << n;
      EXPECT_EQ(cache.Entry(n).ageList, list) << n;
      prev = n;
    }
  };
  walk(cache.FreeHead(), false, 0);
  int highest = 0;
  for (int list = 0; list < brg::kETexAgeLists; ++list) {
    walk(cache.AgeHead(list), true, list);
    if (cache.AgeHead(list) != -1) highest = list;
  }
  // Together with the check for repeats, this count proves that no entry has dropped off the
  // lists.
  EXPECT_EQ(static_cast<int>(seen.size()), cache.Capacity());
  // HighestAge is an upper bound: it may exceed the oldest list in use but must not fall below it.
  EXPECT_GE(cache.HighestAge(), highest);
}

// The number goes into paramC, a column kGlowBall compares, so different numbers give keys that do
// not match.
ETexID Numbered(int i) {
  FlareElement e = SampleElement(kGlowBall);
  e.paramC = static_cast<int16_t>(i);
  return Key(e, SampleContext());
}

// What the renderers do for one element: match, else take a row and key it.
int Lookup(ETexCache& cache, const ETexID& key, bool* hit = nullptr) {
  // The order matters. GetUnused claims nothing, so Use has to follow before another row is
  // requested, and the key is written on a miss only.
  const bool found = cache.Match(key);
  if (hit) *hit = found;
  const int n = found ? cache.LastMatch() : cache.GetUnused();
  cache.Use(n);
  if (!found) cache.SetID(n, key);
  return n;
}

TEST(ETexCacheLists, UnusedEntryIsStableUntilUsed) {
  ETexCache cache(32, 2048);
  EXPECT_EQ(cache.GetUnused(), 0);
  EXPECT_EQ(cache.GetUnused(), 0);
  cache.Use(0);
  EXPECT_EQ(cache.GetUnused(), 1);
  ExpectConsistent(cache);
}

TEST(ETexCacheLists, RowStaysFindableForFiveFramesUnused) {
  ETexCache cache(32, 2048);
  const int row = Lookup(cache, Numbered(1));
  for (int frames = 1; frames <= 6; ++frames) {
    cache.AgeAll();
    ExpectConsistent(cache);
    // Match does not renew a row: without Use it moves on with each ageing, reaches list 5 after
    // five and is freed by the sixth.
    EXPECT_EQ(cache.Match(Numbered(1)), frames <= 5) << frames;
  }
  EXPECT_EQ(cache.LastMatch(), -1);
  // A row that keeps being used never ages out.
  const int kept = Lookup(cache, Numbered(2));
  for (int frames = 0; frames < 20; ++frames) {
    cache.AgeAll();
    bool hit = false;
    EXPECT_EQ(Lookup(cache, Numbered(2), &hit), kept);
    EXPECT_TRUE(hit);
  }
  (void)row;
}

TEST(ETexCacheLists, KeyUsedInThisFrameMissesAndGetsAnotherRow) {
  ETexCache cache(32, 2048);
  const int first = Lookup(cache, Numbered(7));
  bool hit = true;
  // The first row is still on list 0, which Match passes over, so the same key takes a second row.
  // After one ageing both rows hold the key and can be found.
  const int second = Lookup(cache, Numbered(7), &hit);
  EXPECT_FALSE(hit);
  EXPECT_NE(first, second);
  cache.AgeAll();
  EXPECT_TRUE(cache.Match(Numbered(7)));
  EXPECT_EQ(cache.LastMatch(), first);  // list order: the older use first
}

TEST(ETexCacheLists, FullFrameEvictsTheRowUsedFirst) {
  ETexCache cache(32, 2048);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(Lookup(cache, Numbered(i)), i);
  // No free entry is left, so GetUnused falls back to the head of the oldest list in use. That is
  // row 0, the first one used.
  EXPECT_EQ(cache.GetUnused(), 0);
  ExpectConsistent(cache);
  // With older rows around, the oldest list gives up its head.
  cache.AgeAll();
  cache.AgeAll();
  Lookup(cache, Numbered(1));  // row 1 back on list 0
  // After two ageings the rows sit on list 2 in order of use. Row 1 has just left it, so the next
  // two misses take rows 0 and 2.
  EXPECT_EQ(Lookup(cache, Numbered(100)), 0);
  EXPECT_EQ(Lookup(cache, Numbered(101)), 2);
  ExpectConsistent(cache);
}

TEST(ETexCacheLists, AgeingWithAllSixListsFilled) {
  ETexCache cache(32, 2048);
  // Rows 0..5 used 5, 4, ..., 0 frames ago: one row on each list.
  for (int i = 0; i < 6; ++i) {
    Lookup(cache, Numbered(i));
    // The last row is not aged, so row 0 ends on list 5 and row 5 on list 0.
    if (i < 5) cache.AgeAll();
  }
  for (int list = 0; list < 6; ++list) EXPECT_EQ(cache.AgeHead(list), 5 - list);
  cache.AgeAll();
  // List 5 is freed; list 4 keeps its row and takes list 3's; the rest move up.
  EXPECT_EQ(cache.AgeHead(5), -1);
  EXPECT_EQ(cache.AgeHead(4), 1);
  // Row 2 joins behind row 1, so row 1 stays at the head and would be given up first.
  EXPECT_EQ(cache.Entry(1).next, 2);
  EXPECT_EQ(cache.AgeHead(3), 3);
  EXPECT_EQ(cache.AgeHead(2), 4);
  EXPECT_EQ(cache.AgeHead(1), 5);
  EXPECT_EQ(cache.AgeHead(0), -1);
  EXPECT_FALSE(cache.Entry(0).inUse);
  ExpectConsistent(cache);
}

TEST(ETexCacheLists, ResetKeepsMaxIndexAndIgnoresBadEntryNumbers) {
  ETexCache cache(32, 2048);
  EXPECT_EQ(cache.LastMatch(), -1);
  EXPECT_EQ(cache.GetMaxIndex(4), 0);
  EXPECT_EQ(cache.SetMaxIndex(4, 777), 777);
  Lookup(cache, Numbered(1));
  cache.AgeAll();
  ASSERT_TRUE(cache.Match(Numbered(1)));
  cache.Reset();
  EXPECT_EQ(cache.GetMaxIndex(4), 777);
  // LastMatch still gives row 0 though no key can be found any more, so its result counts only
  // after a Match that succeeded.
  EXPECT_EQ(cache.LastMatch(), 0);
  EXPECT_FALSE(cache.Match(Numbered(1)));
  for (int bad : {-1, 32, 128, 100000}) {
    cache.Use(bad);
    cache.SetID(bad, Numbered(1));
    // A bad entry number gets its value echoed back, but nothing is stored: the read below gives
    // 0, as for an entry never set.
    EXPECT_EQ(cache.SetMaxIndex(bad, 5), 5);
    EXPECT_EQ(cache.GetMaxIndex(bad), 0);
  }
  ExpectConsistent(cache);
}

TEST(ETexCacheExports, SelectionChoosesTheCacheAndAgeingCoversBoth) {
  brgInitETexCache();
  brgSelectCircleSpreadETexs();
  for (int i = 0; i < 40; ++i) {  // more rows than the other cache has
    const int n = brgGetAnUnusedETexNum();
    brgUseETexNum(n);
    brgSetETexID(n, Numbered(i));
  }
  brgSelectNonCircleSpreadETexs();
  EXPECT_EQ(brgGetAnUnusedETexNum(), 0);
  brgUseETexNum(0);
  EXPECT_EQ(brgSetETexID(0, Numbered(1000)), 0);
  // Ageing runs while the other cache is selected. Rows used in this frame cannot be matched, so
  // finding key 39 later proves that the unselected cache was aged too.
  brgAgeAllETexLists();
  EXPECT_TRUE(brgMatchETexID(Numbered(1000)));
  EXPECT_FALSE(brgMatchETexID(Numbered(39)));
  brgSelectCircleSpreadETexs();
  EXPECT_TRUE(brgMatchETexID(Numbered(39)));
  EXPECT_EQ(brgGetNumOfMatchedETex(), 39);
  // The reset is called with one cache selected, and both are then checked to have lost their
  // keys.
  brgInitETexCache();
  EXPECT_FALSE(brgMatchETexID(Numbered(39)));
  brgSelectNonCircleSpreadETexs();
  EXPECT_FALSE(brgMatchETexID(Numbered(1000)));
}

}  // namespace
