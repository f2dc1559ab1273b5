// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's blend functions (GL factor pairs) as SDL blend modes: the built-in modes first
// (every SDL backend has them), then, where `custom` says the backend can, a composed one.
// Alpha is always blended as "over", so that an offscreen frame stays opaque. A pair SDL cannot
// express falls back to normal blending (or to additive for one adding onto the destination).
#pragma once

#include <SDL.h>

#include "engine/render/renderer.h"

namespace eng::sdl {

SDL_BlendMode sdlBlendMode(BlendFunc blend, bool custom);

}  // namespace eng::sdl
