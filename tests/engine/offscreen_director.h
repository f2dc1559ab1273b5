// SPDX-License-Identifier: GPL-3.0-or-later
// A started offscreen SDL renderer, and a director drawing into it, for tests that read pixels
// back.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"

namespace eng::test {

// Starts an offscreen renderer of `backend` (no sound device) into `renderer`; fails with the
// renderer's error when it cannot start.
inline ::testing::AssertionResult startOffscreenRenderer(sdl::OffscreenBackend backend,
                                                         std::unique_ptr<sdl::SdlRenderer>& renderer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  renderer = sdl::createOffscreenRenderer(currentDirectorErrors(), backend);
  if (!renderer->start())
    return ::testing::AssertionFailure() << (backend == sdl::OffscreenBackend::Software ? "Software" : "Accelerated")
                                         << " backend: " << renderer->lastError();
  return ::testing::AssertionSuccess();
}

// The same, and a current director on it into `director`.
inline ::testing::AssertionResult startOffscreenDirector(sdl::OffscreenBackend backend,
                                                         std::unique_ptr<sdl::SdlRenderer>& renderer,
                                                         std::unique_ptr<Director>& director) {
  ::testing::AssertionResult started = startOffscreenRenderer(backend, renderer);
  if (!started) return started;
  director = std::make_unique<Director>(*renderer);
  director->makeCurrent();
  return ::testing::AssertionSuccess();
}

}  // namespace eng::test
