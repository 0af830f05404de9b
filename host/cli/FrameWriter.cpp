// The frame writer's thread and the hand-over of frames to it.
#include "FrameWriter.h"

#include <cstdio>
#include <exception>
#include <utility>

// Hands frames from the caller's thread to one writer thread through a single slot guarded by
// mutex_. Submit fills the slot and sets busy_; Run writes the frame and clears busy_, which wakes
// a waiting Submit or Finish. A failed write sets failed_ for good, so later calls report it.
FrameWriter::FrameWriter(WriteFunc write)
    : write_(std::move(write)), thread_([this] { Run(); }) {}

FrameWriter::~FrameWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so Run cannot miss it between testing its condition and going to sleep.
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool FrameWriter::Submit(const std::string& path, const SimWorld& image, const std::string& note,
                         std::string* error) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  if (failed_) {
    if (error) *error = error_;
    return false;
  }
  path_ = path;
  note_ = note;
  image_ = image;
  busy_ = true;
  lock.unlock();
  changed_.notify_all();
  return true;
}

bool FrameWriter::Finish(std::string* error) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  if (failed_ && error) *error = error_;
  return !failed_;
}

void FrameWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (!busy_) return;  // stopping, with nothing left to write
    // The write runs unlocked; busy_ keeps Submit from touching the slot meanwhile.
    lock.unlock();
    std::string error;
    bool written = false;
    try {
      written = write_(path_, image_, &error);
    } catch (const std::exception& e) {
      // An exception leaving a thread's function would end the process, so it becomes an ordinary
      // failed write.
      error = std::string("failed: ") + e.what();
    }
    if (written && !note_.empty()) std::fputs(note_.c_str(), stderr);
    lock.lock();
    if (!written) {
      failed_ = true;
      error_ = error;
    }
    busy_ = false;
    changed_.notify_all();
  }
}
