// Handles with double indirection and lock counting, and the protocol faults the
// simulator reports, driven from an entry point inside the test.
#include <gtest/gtest.h>

#include <cstring>

#include "InProcess.h"

namespace {

// Matches on a substring, so a caller gives only the telling part of a message; with no problems
// recorded the answer is false.
bool HasProblem(const HostSim& sim, const std::string& text) {
  for (const std::string& p : sim.problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

TEST(Handles, LockCountingAndResizeKeepingThePrefix) {
  HostSim sim;
  // A known fill makes new bytes predictable: p[3] right after allocation and the two bytes gained
  // by the resize to 6 are both compared with it.
  sim.SetHandleFill(0xA5);
  // The body does not run here but inside SequenceSetup below, so the locals it captures by
  // reference must still be alive then.
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData* out, HostParam**, HostWorld*) {
    const HostUtilCallbacks* u = in->utils;
    HostHandle h = u->newHandle(4);
    EXPECT_EQ(u->getHandleSize(h), 4u);
    auto* p = static_cast<uint8_t*>(u->lockHandle(h));
    EXPECT_EQ(p, *h);
    EXPECT_EQ(p[3], 0xA5);
    std::memcpy(p, "abcd", 4);
    // Locks nest: the count goes 1, 2 and back to 0 only after two unlocks. One left over would be
    // reported when the command ends and break the empty problem list expected below.
    u->lockHandle(h);
    EXPECT_EQ(sim.LockCount(h), 2);
    u->unlockHandle(h);
    u->unlockHandle(h);
    EXPECT_EQ(sim.LockCount(h), 0);
    // The handle is passed by address, so later lines use h as the call left it. Growing 4 to 6
    // keeps "abcd" and adds two fill bytes; shrinking to 2 keeps "ab".
    EXPECT_EQ(u->resizeHandle(6, &h), 0);
    EXPECT_EQ(u->getHandleSize(h), 6u);
    EXPECT_EQ(std::memcmp(*h, "abcd\xA5\xA5", 6), 0);
    EXPECT_EQ(u->resizeHandle(2, &h), 0);
    EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);
    // Handing the handle over in the out-data is what lets SequenceBytes read the block after the
    // command, so it must not be disposed here.
    out->sequenceData = h;
    return 0;
  });
  ASSERT_EQ(sim.SequenceSetup(), 0);
  EXPECT_EQ(sim.SequenceBytes(), (std::vector<uint8_t>{'a', 'b'}));
  EXPECT_TRUE(sim.problems.empty());
  EXPECT_EQ(sim.stats.resizes, 2);
}

TEST(Handles, MisuseIsReported) {
  struct Case {
    const char* name;
    // Receives a live, unlocked 8-byte handle; the body around it does not dispose what the misuse
    // leaves behind.
    std::function<void(const HostUtilCallbacks*, HostHandle)> misuse;
    const char* problem;
  };
  const Case cases[] = {
      {"double dispose",
       [](auto u, HostHandle h) {
         u->disposeHandle(h);
         u->disposeHandle(h);
       },
       "dispose_handle: handle already disposed"},
      {"unlock without lock", [](auto u, HostHandle h) { u->unlockHandle(h); },
       "unlock_handle: handle not locked"},
      {"lock after dispose",
       [](auto u, HostHandle h) {
         u->disposeHandle(h);
         EXPECT_EQ(u->lockHandle(h), nullptr);
       },
       "lock_handle: handle already disposed"},
      {"lock left at the end of the command", [](auto u, HostHandle h) { u->lockHandle(h); },
       "a handle is still locked 1 time(s) after command 0"},
      {"foreign handle",
       [](auto u, HostHandle) {
         // The address of a local pointer has the type of a handle but never came from newHandle.
         void* block = nullptr;
         u->disposeHandle(&block);
       },
       "dispose_handle: not a handle of this host"},
  };
  for (const Case& c : cases) {
    // A fresh simulator for each case keeps a problem reported by one from satisfying the check of
    // the next.
    HostSim sim;
    UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
      c.misuse(in->utils, in->utils->newHandle(8));
      return 0;
    });
    sim.About();
    EXPECT_TRUE(HasProblem(sim, c.problem)) << c.name;
  }
}

TEST(Handles, FailedAllocationAndResize) {
  HostSim sim;
  // The first number is the call that fails: allocation 1 succeeds and 2 gives null, while the
  // very first resize returns the error code.
  sim.failNewHandle = SimFailure{2, 0};
  sim.failResize = SimFailure{1, kHostErrOutOfMemory};
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    HostHandle a = in->utils->newHandle(8);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(in->utils->newHandle(8), nullptr);
    // Handle and block pointer are saved because a failed resize must change neither; the size
    // stays 8, not 16, and the caller still owns the handle and disposes it.
    HostHandle before = a;
    void* block = *a;
    EXPECT_EQ(in->utils->resizeHandle(16, &a), kHostErrOutOfMemory);
    EXPECT_EQ(a, before);
    EXPECT_EQ(*a, block);
    EXPECT_EQ(in->utils->getHandleSize(a), 8u);
    in->utils->disposeHandle(a);
    return 0;
  });
  sim.About();
  EXPECT_TRUE(sim.problems.empty());
  EXPECT_EQ(sim.LiveHandles(), 0);
}

TEST(Protocol, DisposedHandleLeftInTheOutDataIsDropped) {
  HostSim sim;
  UseBody(sim, [&](int32_t command, HostInData* in, HostOutData* out, HostParam**, HostWorld*) {
    if (command == kCmdSequenceSetup) out->sequenceData = in->utils->newHandle(4);
    // The pointer stays in the out-data after the dispose. The simulator finds it dead when the
    // command ends, reports it and clears the in-data's copy.
    if (command == kCmdRender) in->utils->disposeHandle(out->sequenceData);
    return 0;
  });
  ASSERT_EQ(sim.SequenceSetup(), 0);
  // Without this check, the null expected after the render could also mean that the handle was
  // never adopted.
  ASSERT_NE(sim.In().sequenceData, nullptr);
  ASSERT_EQ(sim.Render(), 0);
  EXPECT_EQ(sim.In().sequenceData, nullptr);
  EXPECT_TRUE(HasProblem(sim, "dead sequence-data handle after command 11"));
}

TEST(Protocol, CheckoutsMustBePaired) {
  HostSim sim;
  sim.SetInput(SimWorld(4, 4, false));
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    HostParam a{}, b{};
    EXPECT_EQ(in->inter.checkoutParam(in->effectRef, 0, 0, 1, 30, &a), 0);
    EXPECT_NE(a.u.layer.world.data, nullptr);
    // b was never filled by a check-out, so its check-in is refused and a stays checked out, which
    // gives the second problem expected below.
    EXPECT_EQ(in->inter.checkinParam(in->effectRef, &b), kHostErrInternal);
    EXPECT_EQ(in->inter.checkoutParam(in->effectRef, 5, 0, 1, 30, &b), kHostErrInternal);
    return 0;
  });
  sim.Render();
  EXPECT_TRUE(HasProblem(sim, "check-in of a parameter that is not checked out"));
  EXPECT_TRUE(HasProblem(sim, "parameter 0 checked out and not checked in"));
  // The refused check-out of index 5 counts too: one granted and one refused make 2.
  EXPECT_EQ(sim.stats.checkouts, 2);
}

TEST(Protocol, PlatformDataAndStrings) {
  HostSim sim;
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData* out, HostParam**, HostWorld*) {
    void* window = nullptr;
    EXPECT_EQ(in->utils->getPlatformData(in->effectRef, kPlatformMainWindow, &window), 0);
    EXPECT_NE(window, nullptr);
    char path[kPlatformPathBytes];
    // Filling the buffer with non-zero bytes means the terminator that the string comparison
    // relies on has to come from the callback.
    std::memset(path, 'x', sizeof path);
    EXPECT_EQ(in->utils->getPlatformData(in->effectRef, kPlatformPluginPath, path), 0);
    EXPECT_STREQ(path, "/opt/plugins/InProcess.so");
    EXPECT_EQ(in->utils->getPlatformData(in->effectRef, 7, path), kHostErrInternal);
    in->utils->sprintf(out->returnMsg, "%s v%d.%d", "\xC1\xC1", 2, 5);
    EXPECT_EQ(std::memcmp(in->applId, "FXTC", 4), 0);
    return 0;
  });
  sim.About();
  EXPECT_EQ(sim.ReturnMessage(), "\xC1\xC1 v2.5");
  // A path longer than the buffer arrives cut and terminated.
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    char path[kPlatformPathBytes];
    EXPECT_EQ(in->utils->getPlatformData(in->effectRef, kPlatformPluginPath, path), 0);
    EXPECT_EQ(std::strlen(path), static_cast<size_t>(kPlatformPathBytes - 1));
    return 0;
  });
  // Must come before About, since the body asks for the path only when that command runs; 400
  // characters are more than the buffer holds.
  sim.SetPluginPath(std::string(400, 'p'));
  sim.About();
}

}  // namespace
