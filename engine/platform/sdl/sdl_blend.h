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

// True when every pixel of `image` has alpha 255.
bool isOpaque(const Image& image);

// The mode a draw uses. An opaque source (an opaque picture under opaque vertex colours) drawn
// with normal blending replaces what is below: a plain copy gives the same pixels and is
// cheaper for a rasterizer. Anything else blends as sdlBlendMode says.
SDL_BlendMode drawMode(BlendFunc blend, bool custom, bool opaqueSource);

}  // namespace eng::sdl
