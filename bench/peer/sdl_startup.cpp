// SPDX-License-Identifier: GPL-3.0-or-later
// quill_peer_startup PICTURE [WxH]: the start-up the game's is compared with. A bare SDL +
// SDL_image program that draws one picture (the title's background) full-frame into a WxH
// (default 768 × 1024) target of an accelerated renderer on a hidden window of the offscreen
// video driver, waits until it is drawn, prints "drawn <driver>" and exits. It picks its
// driver as SDL does by default (SDL_RENDER_DRIVER, where set, wins).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
  int w = 768, h = 1024;
  if ((argc != 2 && argc != 3) || (argc == 3 && (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0))) {
    std::fputs("usage: quill_peer_startup PICTURE [WxH]\n", stderr);
    return 2;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quill_peer_startup: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("peer", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window
                               ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                               : nullptr;
  SDL_Texture* target = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h)
                                 : nullptr;
  SDL_Texture* picture = target ? IMG_LoadTexture(renderer, argv[1]) : nullptr;
  if (!picture) {
    std::fprintf(stderr, "quill_peer_startup: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  SDL_Rect one{0, 0, 1, 1};
  unsigned char pixel[4];
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  std::printf("drawn %s\n", info.name);
  std::fflush(stdout);
  SDL_DestroyTexture(picture);
  SDL_DestroyTexture(target);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
