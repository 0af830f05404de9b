#include <algorithm>

#include "engine/FlareEngine.h"

// Tells the host how far the pass is; its answer (0 go on, 517 cancelled,
// else an error) is kept as the record's result.
int32_t ProgressRecord::ReportProgress(int32_t i) {
  const int64_t count = std::min<int64_t>(int64_t{base} + i, INT32_MAX);
  result = in->inter.progress(in->effectRef, static_cast<int32_t>(count), total);
  return result;
}
