// The dynamic symbol table of libglbridge.so holds exactly the bridge's 61
// names: the plug-ins import them by name, and nothing else may leak out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ElfSymbols.h"

// Checks the export list in both directions, so adding, renaming or removing an exported function
// means changing this list as well. A changed signature under the same name goes unnoticed here.
TEST(BridgeExports, ExactlyTheBridgeNamesAreExported) {
  const std::set<std::string> expected = {
      "Gbrg_Error", "Gbrg_NoError",
      "brgEnable", "brgDisable", "brgIsEnabled",
      "brgGetMaxTexWidth", "brgGetMaxTexHeight", "brgSetMaxTexWidth", "brgSetMaxTexHeight",
      "brgSetHinstApp", "brgSetHWndPlatform", "brgSetHWndPreview", "brgGetHWndPlatform",
      "brgGetHWndPreview", "brgSetHwndOGL", "brgSetHdcWindow", "brgGetHdcWindow",
      "brgSetWidthInput", "brgGetWidthInput", "brgSetHeightInput", "brgGetHeightInput",
      "brgSethViewOffset", "brgGethViewOffset", "brgSetvViewOffset", "brgGetvViewOffset",
      "brgSetRowLengthInput", "brgGetRowLengthInput", "brgSetRowLengthOutput",
      "brgGetRowLengthOutput", "brgSetpInput", "brgGetpInput",
      "brgInitOGLRendering", "brgGetGLHDC", "brgGetGLRndCtx", "brgSetCurrentContext",
      "brgSetNullContext", "brgEnterCriticalSection", "brgLeaveCriticalSection",
      "brgDestroyOGL", "brgRestartGPU",
      "brgResizeViewing", "brgDisplayFullSizeImage", "brgSwapBuffer", "brgClearBuffer",
      "brgFinish", "brgTexEnvf_Replace",
      "brgGetTextureName", "brgUpdateInImageTexture", "brgReadBackFrameBuffer",
      "brgSelectCircleSpreadETexs", "brgSelectNonCircleSpreadETexs", "brgInitETexCache",
      "brgBuildETexID", "brgMatchETexID", "brgGetNumOfMatchedETex", "brgSetMaxIndexOfETex",
      "brgGetMaxIndexOfETex", "brgGetAnUnusedETexNum", "brgSetETexID", "brgUseETexNum",
      "brgAgeAllETexLists"};
  const auto symbols = DefinedDynamicSymbols(std::string(HC_PLUGIN_DIR) + "/libglbridge.so");
  // The names go into a set of their own because set_difference needs both ranges sorted the same
  // way. The symbol values stay in the map for the alias check at the end.
  std::set<std::string> names;
  for (const auto& [name, value] : symbols) names.insert(name);

  std::vector<std::string> missing, extra;
  // Expected names the library lacks; a plug-in importing one of them could not resolve it.
  std::set_difference(expected.begin(), expected.end(), names.begin(), names.end(),
                      std::back_inserter(missing));
  // The same comparison with the sides swapped finds names that are exported but not listed, such
  // as a helper left with default visibility.
  std::set_difference(names.begin(), names.end(), expected.begin(), expected.end(),
                      std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
  EXPECT_TRUE(extra.empty()) << "unexpected: " << testing::PrintToString(extra);

  // The second names are the same functions, not copies.
  ASSERT_TRUE(symbols.count("brgSetHWndPreview") && symbols.count("brgGetHWndPreview"));
  // Equal symbol values mean both names lead to the same address. Two separate functions with the
  // same body would normally have different values and fail here.
  EXPECT_EQ(symbols.at("brgSetHWndPreview"), symbols.at("brgSetHWndPlatform"));
  EXPECT_EQ(symbols.at("brgGetHWndPreview"), symbols.at("brgGetHWndPlatform"));
}
