// SPDX-License-Identifier: GPL-3.0-or-later
// PictureDecoder: decodes PNG pictures on a few worker threads, so that the pictures a new
// scene asks for are decoded side by side, and off the frame, while the scene comes in.
//
// - submit() queues a picture and returns its job at once; workers take jobs oldest first.
// - Job::take() gives the decoded image (nullopt when the bytes are not a readable PNG): at
//   once when a worker has finished it, after waiting when a worker has it in hand, and
//   decoded right there on the caller's thread when no worker has started it yet. So the result
//   never depends on how fast the workers are, and with no workers every picture is simply
//   decoded when taken.
// - The thread that decodes a picture also works out its outline (TextureOutline), so that a
//   picture handed to the renderer costs the frame nothing more than its upload.
// - A job nobody holds any more (its picture let go before it was decoded) is skipped.
// - With no threads available (a browser without them, or a one-core machine) there are no
//   workers. The destructor stops the workers after the picture each has in hand.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/image.h"
#include "engine/render/texture_outline.h"

namespace eng {

class PictureDecoder {
 public:
  class Job {
   public:
    explicit Job(std::shared_ptr<const std::vector<uint8_t>> png) : png_(std::move(png)) {}
    // The decoded picture; call once.
    std::optional<Image> take();
    // The outline of the picture take() gave (empty when it gave none); call after take().
    const TextureOutline& outline() const { return outline_; }

   private:
    friend class PictureDecoder;
    enum class State { Queued, Decoding, Done };
    // Claims a queued job for decoding; false when someone else has it.
    bool claim();
    void finish(std::optional<Image> image, TextureOutline outline);
    // Decodes the picture and works out its outline on the calling thread.
    std::optional<Image> decode(TextureOutline& outline) const;

    std::shared_ptr<const std::vector<uint8_t>> png_;
    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    std::optional<Image> image_;
    TextureOutline outline_;
  };

  // `workers` threads; by default one fewer than the cores the process may use, at most three.
  explicit PictureDecoder(int workers = defaultWorkers());
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  std::shared_ptr<Job> submit(std::shared_ptr<const std::vector<uint8_t>> png);
  int workers() const { return static_cast<int>(threads_.size()); }
  static int defaultWorkers();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<Job>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace eng
