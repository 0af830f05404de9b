// Flags, limits and the input description of the bridge.
#include <gtest/gtest.h>

#include "glbridge/glbridge.h"

TEST(BridgeFlags, EnableAndDisableActOnOneFlagAndReturnItsOffset) {
  // The flags are shared by all tests of the program, so the test sets its own starting state.
  brgDisable(BRG_16BIT);
  // The returned offset depends on the id alone: switching the flag off gives the same 10.
  EXPECT_EQ(brgEnable(BRG_16BIT), 10);
  EXPECT_TRUE(brgIsEnabled(BRG_16BIT));
  EXPECT_FALSE(brgIsEnabled(BRG_RAW_PBUFFER));  // the next id is untouched
  EXPECT_EQ(brgDisable(BRG_16BIT), 10);
  EXPECT_FALSE(brgIsEnabled(BRG_16BIT));
}

TEST(BridgeFlags, IdsOutsideTheRangeNameNoFlag) {
  // 1000 and 1016 lie directly on either side of the fifteen valid ids. The smallest int is
  // written as a subtraction because its magnitude does not fit into an int literal.
  for (int id : {0, -1, 1000, 1016, 0x7FFFFFFF, -0x7FFFFFFF - 1}) {
    brgEnable(id);
    EXPECT_FALSE(brgIsEnabled(id)) << id;
    brgDisable(id);
  }
  // An ignored id changes none of the fifteen flags.
  bool before[15];
  // Recorded instead of assumed, since earlier tests may have left some flags on.
  for (int i = 0; i < 15; ++i) before[i] = brgIsEnabled(BRG_WINDOW + i);
  brgEnable(1016);
  brgDisable(1000);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(brgIsEnabled(BRG_WINDOW + i), before[i]) << i;
}

// The coupling runs one way. After the width has set both row lengths to 640, changing them to 700
// and 720 touches neither the other one nor the width, so a caller with padded rows has to set the
// width first.
TEST(BridgeInput, SettingTheWidthSetsBothRowLengths) {
  EXPECT_EQ(brgSetWidthInput(640), 640);
  EXPECT_EQ(brgGetWidthInput(), 640);
  EXPECT_EQ(brgGetRowLengthInput(), 640);
  EXPECT_EQ(brgGetRowLengthOutput(), 640);
  EXPECT_EQ(brgSetRowLengthInput(700), 700);
  EXPECT_EQ(brgGetRowLengthInput(), 700);
  EXPECT_EQ(brgGetRowLengthOutput(), 640);
  EXPECT_EQ(brgSetRowLengthOutput(720), 720);
  EXPECT_EQ(brgGetRowLengthInput(), 700);
  EXPECT_EQ(brgGetWidthInput(), 640);
}

TEST(BridgeInput, SettersStoreValuesUncheckedAndReturnThem) {
  struct Case {
    const char* name;
    int (*set)(int);
    int (*get)();
  };
  const Case cases[] = {
      {"max width", brgSetMaxTexWidth, brgGetMaxTexWidth},
      {"max height", brgSetMaxTexHeight, brgGetMaxTexHeight},
      {"height", brgSetHeightInput, brgGetHeightInput},
      {"h offset", brgSethViewOffset, brgGethViewOffset},
      {"v offset", brgSetvViewOffset, brgGetvViewOffset},
      {"row in", brgSetRowLengthInput, brgGetRowLengthInput},
      {"row out", brgSetRowLengthOutput, brgGetRowLengthOutput},
  };
  for (const Case& c : cases) {
    // No clamping: negative, zero and largest values all come back unchanged, so range checks are
    // up to the caller.
    for (int v : {-5, 0, 4096, 0x7FFFFFFF}) {
      EXPECT_EQ(c.set(v), v) << c.name;
      EXPECT_EQ(c.get(), v) << c.name;
    }
  }
  // The loop leaves both limits at 0x7FFFFFFF, and this state outlives the test.
  brgSetMaxTexWidth(2048);
  brgSetMaxTexHeight(2048);
}

TEST(BridgeHandles, AliasesShareOneValueAndPointersAreStoredAsGiven) {
  int a = 0, b = 0;
  // Preview and platform name one stored handle: what either setter writes, the other getter
  // returns.
  EXPECT_EQ(brgSetHWndPreview(&a), &a);
  EXPECT_EQ(brgGetHWndPlatform(), &a);
  EXPECT_EQ(brgSetHWndPlatform(&b), &b);
  EXPECT_EQ(brgGetHWndPreview(), &b);
  // Cleared because the stored address is that of a local variable, which ends with the test.
  brgSetHWndPlatform(nullptr);

  EXPECT_EQ(brgSetHdcWindow(&a), &a);
  EXPECT_EQ(brgGetHdcWindow(), &a);
  brgSetHdcWindow(nullptr);
  EXPECT_EQ(brgSetHinstApp(&b), &b);
  EXPECT_EQ(brgSetpInput(&a), &a);
  EXPECT_EQ(brgGetpInput(), &a);
  EXPECT_EQ(brgSetpInput(nullptr), nullptr);
  EXPECT_EQ(brgGetpInput(), nullptr);
}

TEST(BridgeStartUp, WithoutTheGpuFlagSucceedsAndCreatesNothing) {
  brgDisable(BRG_GPU);
  // Switched on as a marker: it has to be still on after the call.
  brgEnable(BRG_SHADERS);
  EXPECT_TRUE(brgInitOGLRendering(true));
  EXPECT_TRUE(brgIsEnabled(BRG_SHADERS));  // start-up did not run
  EXPECT_EQ(brgGetGLRndCtx(), nullptr);
  EXPECT_EQ(brgGetGLHDC(), nullptr);
  EXPECT_TRUE(brgSetCurrentContext());
  EXPECT_TRUE(brgSetNullContext());
  // No lock exists yet: entering and leaving do nothing and do not block.
  brgEnterCriticalSection();
  brgLeaveCriticalSection();
  brgLeaveCriticalSection();
  brgDisable(BRG_SHADERS);
}
