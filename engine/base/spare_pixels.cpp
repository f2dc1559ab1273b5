// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/spare_pixels.h"

#include <mutex>
#include <utility>

namespace eng::spare_pixels {

namespace {
// One spare buffer behind a mutex passes from give() to take(), which moves it out, so two callers
// cannot share it.
std::mutex mutex;
std::vector<uint8_t> spare;
}  // namespace

std::vector<uint8_t> take(size_t bytes) {
  std::vector<uint8_t> buffer;
  {
    std::lock_guard lock(mutex);
    if (spare.capacity() >= bytes) buffer = std::exchange(spare, {});
  }
  buffer.resize(bytes);
  return buffer;
}

void give(std::vector<uint8_t> buffer) {
  std::lock_guard lock(mutex);
  if (buffer.capacity() > spare.capacity()) std::swap(spare, buffer);
}

void drop() {
  // Declared before the lock and so destroyed after it: the memory is freed with the mutex already
  // released.
  std::vector<uint8_t> gone;
  std::lock_guard lock(mutex);
  std::swap(spare, gone);
}

}  // namespace eng::spare_pixels
