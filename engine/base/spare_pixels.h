// SPDX-License-Identifier: GPL-3.0-or-later
// The pixel buffer of the last picture uploaded, kept for the next picture decoded.
// A scene's pictures are decoded and uploaded one after another as it comes in. Decoded into
// fresh memory, a large picture spends most of its time in the kernel's page faults (about
// three times the inflating itself for a 1024 × 1024 picture); decoded into a buffer just let
// go, it does not. One buffer is kept, the largest given; drop() lets it go, so that nothing is
// held once no picture is waiting (the texture cache calls it then). Safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::spare_pixels {

// A buffer of `bytes` bytes: the spare one when it is large enough (its contents are then
// whatever it held), else a new one.
std::vector<uint8_t> take(size_t bytes);
// Keeps `buffer` when it is larger than the one kept.
void give(std::vector<uint8_t> buffer);
void drop();

}  // namespace eng::spare_pixels
