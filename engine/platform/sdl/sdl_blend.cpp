// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_blend.h"

#include <bit>
#include <cstring>
#include <optional>

namespace eng::sdl {

namespace {

// GL blend factor enums → SDL factors (nullopt for one SDL cannot express).
std::optional<SDL_BlendFactor> sdlFactor(uint32_t gl) {
  switch (gl) {
    case 0: return SDL_BLENDFACTOR_ZERO;
    case 1: return SDL_BLENDFACTOR_ONE;
    case 768: return SDL_BLENDFACTOR_SRC_COLOR;
    case 769: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case 770: return SDL_BLENDFACTOR_SRC_ALPHA;
    case 771: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case 772: return SDL_BLENDFACTOR_DST_ALPHA;
    case 773: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case 774: return SDL_BLENDFACTOR_DST_COLOR;
    case 775: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    // GL also has factors such as the constant-colour ones, which have no SDL counterpart;
    // sdlBlendMode() then falls back.
    default: return std::nullopt;
  }
}

}  // namespace

// True when every pixel has alpha 255 (two pixels a step).
bool isOpaque(const Image& image) {
  static_assert(std::endian::native == std::endian::little, "alpha is the top byte of an RGBA word");
  constexpr uint64_t kAlphas = 0xff000000ff000000ull;
  const size_t n = image.rgba.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t two;
    // Copying avoids an unaligned read; the alphas at bytes 3 and 7 land under the two 0xff bytes
    // of the mask.
    std::memcpy(&two, image.rgba.data() + i, 8);
    if ((two & kAlphas) != kAlphas) return false;
  }
  // With four bytes a pixel, at most one pixel is left, and its alpha is the last byte: for three
  // pixels, byte 11. An empty image counts as opaque.
  return i == n || image.rgba[n - 1] == 255;
}

SDL_BlendMode drawMode(BlendFunc blend, bool custom, bool opaqueSource) {
  // Other blends still need the pixels below, even from an opaque source.
  return opaqueSource && blend == BlendFunc::normal() ? SDL_BLENDMODE_NONE : sdlBlendMode(blend, custom);
}

SDL_BlendMode sdlBlendMode(BlendFunc b, bool custom) {
  if (b == BlendFunc::normal()) return SDL_BLENDMODE_BLEND;
  if (b == BlendFunc::additive()) return SDL_BLENDMODE_ADD;
  if (b == BlendFunc::multiply()) return SDL_BLENDMODE_MUL;
  auto src = sdlFactor(b.src), dst = sdlFactor(b.dst);
  if (!src || !dst) return SDL_BLENDMODE_BLEND;
  // The alpha factors keep an opaque destination opaque: a + 1 × (1 - a) = 1.
  if (custom)
    return SDL_ComposeCustomBlendMode(*src, *dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Without composed modes, screen is approximated by adding, which leaves out its darkening of
  // the destination by the source colour.
  if (b.dst == 1 || b == BlendFunc::screen()) return SDL_BLENDMODE_ADD;
  return SDL_BLENDMODE_BLEND;
}

}  // namespace eng::sdl
