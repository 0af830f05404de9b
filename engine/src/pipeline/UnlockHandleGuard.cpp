#include <exception>

#include "engine/FrameRender.h"

UnlockHandleGuard::UnlockHandleGuard(HostInData* in, HostHandle handle)
    : in_(in), handle_(handle), exceptions_(std::uncaught_exceptions()) {}

// Only an unwinding exception unlocks: on the ordinary way out the render
// handler has unlocked the handle itself.
UnlockHandleGuard::~UnlockHandleGuard() {
  if (std::uncaught_exceptions() > exceptions_ && handle_ != nullptr)
    in_->utils->unlockHandle(handle_);
}
