// The frame writer driven in process with write functions that record, wait
// or fail, so that the hand-over between the render loop and the writer's
// thread shows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FrameWriter.h"

namespace {

// A small frame whose every sample holds the frame number.
SimWorld Frame(int number) {
  SimWorld image(5, 3, false);
  image.Fill(static_cast<uint32_t>(number), static_cast<uint32_t>(number),
             static_cast<uint32_t>(number), static_cast<uint32_t>(number));
  return image;
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }

// Frames come out in order, each as it was when it was handed over, even
// though the caller draws the next frame into the same image straight away;
// and the caller is never more than one frame ahead of the writer.
TEST(FrameWriter, WritesCopiesInOrderAndHoldsOneFrame) {
  constexpr int kFrames = 12;
  std::mutex mutex;
  std::vector<std::string> paths;
  std::vector<SimWorld> images;
  std::atomic<int> handedOver{0};
  std::vector<int> aheadWhileWriting;
  {
    FrameWriter writer([&](const std::string& path, const SimWorld& image, std::string*) {
      Pause();  // room for a caller that does not wait to run ahead
      std::lock_guard<std::mutex> lock(mutex);
      aheadWhileWriting.push_back(handedOver.load() - static_cast<int>(paths.size()));
      paths.push_back(path);
      images.push_back(image);
      return true;
    });
    SimWorld output;
    for (int k = 0; k < kFrames; ++k) {
      output = Frame(k);
      std::string error;
      ASSERT_TRUE(writer.Submit("frame" + std::to_string(k), output, "", &error)) << error;
      ++handedOver;
      output.Fill(255, 255, 255, 255);  // the next render starts over the same image
    }
    std::string error;
    EXPECT_TRUE(writer.Finish(&error)) << error;
  }
  ASSERT_EQ(paths.size(), size_t{kFrames});
  for (int k = 0; k < kFrames; ++k) {
    EXPECT_EQ(paths[k], "frame" + std::to_string(k));
    const SimWorld expected = Frame(k);
    ASSERT_EQ(images[k].Width(), 5);
    EXPECT_EQ(std::vector<uint8_t>(images[k].Data(), images[k].Data() + 5 * 3 * 4),
              std::vector<uint8_t>(expected.Data(), expected.Data() + 5 * 3 * 4))
        << "frame " << k;
    // While frame k is written, no frame after it has been handed over.
    EXPECT_LE(aheadWhileWriting[k], 1) << "frame " << k;
  }
}

// A frame that fails stops the run: the frames before it are written, none
// after it reaches the write function, and its message comes back from the
// next hand-over or, for the last frame, from Finish.
TEST(FrameWriter, AFailedFrameStopsTheRunWithItsMessage) {
  constexpr int kFrames = 5;
  for (int failing : {0, 2, kFrames - 1}) {
    SCOPED_TRACE("failing frame " + std::to_string(failing));
    std::vector<std::string> attempted;
    FrameWriter writer([&](const std::string& path, const SimWorld&, std::string* error) {
      Pause();
      attempted.push_back(path);
      if (path != "frame" + std::to_string(failing)) return true;
      *error = path + ": No space left on device";
      return false;
    });
    std::string error;
    int handedOver = 0;
    while (handedOver < kFrames &&
           writer.Submit("frame" + std::to_string(handedOver), Frame(handedOver), "", &error))
      ++handedOver;
    if (handedOver == kFrames) {
      EXPECT_FALSE(writer.Finish(&error));
    }
    EXPECT_EQ(handedOver, std::min(failing + 1, kFrames));
    EXPECT_EQ(error, "frame" + std::to_string(failing) + ": No space left on device");
    std::vector<std::string> expected;
    for (int k = 0; k <= failing; ++k) expected.push_back("frame" + std::to_string(k));
    EXPECT_EQ(attempted, expected);
    // The failure stays: nothing more is taken.
    error.clear();
    EXPECT_FALSE(writer.Submit("late", Frame(9), "", &error));
    EXPECT_FALSE(writer.Finish(&error));
    EXPECT_EQ(error, "frame" + std::to_string(failing) + ": No space left on device");
  }
}

// Ending the writer while a frame is being written (the command stopping on a
// render error) lets that frame finish; an exception from a write is a failed
// frame, not the end of the process.
TEST(FrameWriter, EndsCleanlyWithAWriteInFlightAndReportsExceptions) {
  std::atomic<bool> started{false}, finished{false};
  {
    FrameWriter writer([&](const std::string&, const SimWorld&, std::string*) {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      finished = true;
      return true;
    });
    std::string error;
    ASSERT_TRUE(writer.Submit("frame0", Frame(0), "", &error));
    while (!started) std::this_thread::yield();
  }
  EXPECT_TRUE(finished);

  FrameWriter throwing([](const std::string&, const SimWorld&, std::string*) -> bool {
    throw std::runtime_error("out of memory");
  });
  std::string error;
  ASSERT_TRUE(throwing.Submit("frame0", Frame(0), "", &error));
  EXPECT_FALSE(throwing.Finish(&error));
  EXPECT_EQ(error, "failed: out of memory");
}

}  // namespace
