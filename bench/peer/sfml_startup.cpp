// SPDX-License-Identifier: GPL-3.0-or-later
// quill_peer_sfml_startup PICTURE: the SFML hello-world the game's start-up is compared with.
// Like quill_peer_startup, it draws PICTURE (the title's background) over the whole of a
// 768 × 1024 render texture, waits until it is drawn, prints "drawn RENDERER" and exits. SFML
// makes its GL context on an X display (the benchmark starts Xvfb for it).
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quill_peer_sfml_startup PICTURE\n", stderr);
    return 2;
  }
  sf::RenderTexture target;
  sf::Texture picture;
  if (!target.create(768, 1024) || !picture.loadFromFile(argv[1])) {
    std::fprintf(stderr, "quill_peer_sfml_startup: cannot draw %s\n", argv[1]);
    return 1;
  }
  // Smoothed only when it is stretched: drawn one to one, nearest gives the same pixels.
  picture.setSmooth(picture.getSize() != sf::Vector2u(768, 1024));
  sf::Sprite sprite(picture);
  sprite.setScale(768.0f / picture.getSize().x, 1024.0f / picture.getSize().y);
  target.draw(sprite);
  target.display();
  target.setActive(true);
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  std::printf("drawn %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::fflush(stdout);
  return 0;
}
