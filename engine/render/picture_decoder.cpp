// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/picture_decoder.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <system_error>

#include "engine/base/build_threads.h"

namespace eng {

// Checking and changing the state under one lock lets a worker and take() race for a job with only
// one of them decoding it.
bool PictureDecoder::Job::claim() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Queued) return false;
  state_ = State::Decoding;
  return true;
}

void PictureDecoder::Job::finish(std::optional<Image> image, TextureOutline outline) {
  {
    std::lock_guard lock(mutex_);
    image_ = std::move(image);
    outline_ = std::move(outline);
    state_ = State::Done;
  }
  done_.notify_all();
}

// Runs without the job's mutex, so a long decode blocks nobody; whoever calls it must have won
// claim() first.
std::optional<Image> PictureDecoder::Job::decode(TextureOutline& outline) const {
  std::optional<Image> image = decodePng(*png_);
  outline = image ? outlineOf(*image) : TextureOutline{};
  return image;
}

std::optional<Image> PictureDecoder::Job::take() {
  // The state stays Decoding on this path, as finish() is not called, so a second take() would
  // wait forever.
  if (claim()) return decode(outline_);  // no worker had started it
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return state_ == State::Done; });
  return std::move(image_);
}

int PictureDecoder::defaultWorkers() {
  if constexpr (!kBuildHasThreads) return 0;
  int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
  // The cores this process may run on (taskset, a container's limit), not all the machine's.
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
  // One core is left for the caller: 1 core gives 0 workers, 3 give 2, 16 give 3. An unknown count
  // of 0 gives -1, clamped to 0.
  return std::clamp(cores - 1, 0, 3);
}

PictureDecoder::PictureDecoder(int workers) {
  try {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for (or none): pictures are then decoded when taken.
  }
}

PictureDecoder::~PictureDecoder() {
  {
    // Set under the lock so that a worker between testing the condition and falling asleep cannot
    // miss the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(std::shared_ptr<const std::vector<uint8_t>> png) {
  auto job = std::make_shared<Job>(std::move(png));
  // Left Queued, so take() claims it and decodes it itself.
  if (threads_.empty()) return job;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(job);
  }
  wake_.notify_one();
  return job;
}

void PictureDecoder::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue is read, so jobs still waiting stay Queued and their holders can
      // still take() them.
      if (stopping_) return;
      job = queue_.front().lock();
      queue_.pop_front();
    }
    // Null when every holder has let go; claim() fails when take() got there first.
    if (job && job->claim()) {
      TextureOutline outline;
      std::optional<Image> image = job->decode(outline);
      job->finish(std::move(image), std::move(outline));
    }
  }
}

}  // namespace eng
