// Writes the frames of a sequence on a thread of its own, so that a frame is
// written while the next one renders. The writer holds one frame at most:
// Submit waits until the frame before is written, then takes a copy of the
// next one. Frames are written in the order they are submitted.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "host/sim/HostSim.h"

class FrameWriter {
 public:
  // Writes image to path; false with a message in *error.
  using WriteFunc =
      std::function<bool(const std::string& path, const SimWorld& image, std::string* error)>;

  explicit FrameWriter(WriteFunc write);
  // Waits for the frame in hand to be written, then ends the thread.
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // Waits until the frame before is written, then takes a copy of image to
  // write to path; `note`, when not empty, goes to standard error once the
  // frame is written. When a frame before has failed, takes nothing and
  // returns false with that frame's message in *error.
  bool Submit(const std::string& path, const SimWorld& image, const std::string& note,
              std::string* error);
  // Waits until the frame in hand is written; false with the message of the
  // failed frame when one failed.
  bool Finish(std::string* error);

 private:
  void Run();

  WriteFunc write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool busy_ = false;  // a frame is in hand: path_, note_ and image_ belong to the thread
  bool stopping_ = false;
  bool failed_ = false;
  std::string path_, note_, error_;
  SimWorld image_;  // kept from frame to frame, so its memory is taken once
  std::thread thread_;  // last: started once the members it uses are made
};
