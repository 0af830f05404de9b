// BridgeLock: one process-wide re-entrant lock, created by the first start-up
// that gets that far and never deleted. A thread leaves only what it entered.
#include <pthread.h>

#include <atomic>

#include "GlState.h"
#include "glbridge/glbridge.h"

namespace brg {
namespace {
pthread_mutex_t lock;
std::atomic<bool> created{false};
thread_local int depth = 0;  // how often this thread holds the lock
}  // namespace

void CreateBridgeLock() {
  if (created.load()) return;
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&lock, &attributes);
  pthread_mutexattr_destroy(&attributes);
  created.store(true);
}

bool BridgeLockCreated() { return created.load(); }

}  // namespace brg

BRG_API void brgEnterCriticalSection() {
  if (!brg::created.load()) return;
  pthread_mutex_lock(&brg::lock);
  ++brg::depth;
}

BRG_API void brgLeaveCriticalSection() {
  if (!brg::created.load() || brg::depth == 0) return;
  --brg::depth;
  pthread_mutex_unlock(&brg::lock);
}
