// The state a freshly loaded bridge starts in. Kept in its own executable so
// that no other test has touched the process-wide flags first.
#include <gtest/gtest.h>

#include "glbridge/glbridge.h"

TEST(BridgeInitialState, OnlyCpuBgrAndReversedFlagsAreSetAndLimitsAre2048) {
  for (int id = BRG_WINDOW; id <= BRG_ZERO_SIZE_WINDOW; ++id) {
    const bool expected =
        id == BRG_CPU || id == BRG_READ_BGR || id == BRG_UPLOAD_BGR || id == BRG_READ_REVERSED;
    EXPECT_EQ(brgIsEnabled(id), expected) << "flag " << id;
  }
  EXPECT_EQ(brgGetMaxTexWidth(), 2048);
  EXPECT_EQ(brgGetMaxTexHeight(), 2048);
  EXPECT_EQ(brgGetWidthInput(), 0);
  EXPECT_EQ(brgGetHeightInput(), 0);
  EXPECT_EQ(brgGetRowLengthInput(), 0);
  EXPECT_EQ(brgGetRowLengthOutput(), 0);
  EXPECT_EQ(brgGetpInput(), nullptr);
  EXPECT_EQ(brgGetHWndPlatform(), nullptr);
  EXPECT_EQ(brgGetGLRndCtx(), nullptr);
  EXPECT_EQ(Gbrg_Error, nullptr);
  // The no-error text is there from load on, so a verification never
  // compares against null.
  ASSERT_NE(Gbrg_NoError, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(Gbrg_NoError), "no error");
}
