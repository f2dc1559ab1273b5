// SPDX-License-Identifier: GPL-3.0-or-later
// quill_peer_sfml_sprites FOLDER: the sprite scene as a plain SFML program would draw it, one
// sf::Sprite drawn per disc and per sparkle, into a render texture; driven as scene_peers.h
// describes. SFML makes its GL context on an X display (the benchmark starts Xvfb for it).
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <tuple>

#include "bench/peer/disc_file.h"
#include "bench/peer/scene_motion.h"

namespace {

using namespace bench;

class Scene {
 public:
  bool load(const std::string& dir, std::string* error) {
    if (!target_.create(kSceneWidth, kSceneHeight)) return *error = "cannot make a render texture", false;
    // The backdrop is drawn one to one and left unsmoothed (SFML's default): the same pixels
    // for less work. The discs and sparkles turn and scale, and are smoothed.
    for (auto [texture, file, smooth] :
         {std::tuple{&back_, "backdrop.png", false}, {&disc_, "disc.png", true}, {&spark_, "spark.png", true}}) {
      if (!texture->loadFromFile(dir + "/" + file)) return *error = "cannot load " + dir + "/" + file, false;
      texture->setSmooth(smooth);
    }
    dir_ = dir;
    return true;
  }
  std::string renderer() {
    target_.setActive(true);
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  }
  bool restart() {
    std::ifstream in(dir_ + "/discs.txt");
    auto layouts = parseLayouts(in);
    if (!layouts) return false;
    layouts_ = std::move(*layouts);
    started_ = true;
    fountain_ = Fountain();
    rng_.seed(3);
    t_ = 0;
    return true;
  }
  bool started() const { return started_; }
  void frame() {
    t_ += kSceneStep;
    fountain_.step(rng_);
    sf::Sprite back(back_);
    target_.draw(back, sf::BlendNone);
    sf::Sprite disc(disc_);
    disc.setOrigin(kSpriteSize / 2.0f, kSpriteSize / 2.0f);
    for (const DiscLayout& s : layouts_) {
      const double k = triangle(t_, s.period);
      disc.setPosition(static_cast<float>(s.x + s.byX * k), static_cast<float>(kSceneHeight - (s.y + s.byY * k)));
      disc.setScale(static_cast<float>(s.scaleX), static_cast<float>(s.scaleY));
      disc.setRotation(static_cast<float>(s.rotation + 360 * t_ / s.spin));
      disc.setColor(sf::Color(s.r, s.g, s.b, s.opacity));
      target_.draw(disc, sf::BlendAlpha);
    }
    sf::Sprite spark(spark_);
    spark.setOrigin(kSparkSize / 2.0f, kSparkSize / 2.0f);
    for (const Spark& s : fountain_.sparks()) {
      const float scale = static_cast<float>(s.size() / kSparkSize);
      spark.setPosition(static_cast<float>(s.x), static_cast<float>(kSceneHeight - s.y));
      spark.setScale(scale, scale);
      spark.setRotation(static_cast<float>(s.turn()));
      spark.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(255 * s.opacity())));
      target_.draw(spark, sf::BlendAdd);
    }
    target_.display();
    // Reading one pixel back waits until the frame is drawn.
    target_.setActive(true);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  }

 private:
  sf::RenderTexture target_;
  sf::Texture back_, disc_, spark_;
  std::string dir_;
  std::vector<DiscLayout> layouts_;
  Fountain fountain_;
  std::mt19937 rng_{3};
  double t_ = 0;
  bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quill_peer_sfml_sprites FOLDER\n";
    return 2;
  }
  Scene scene;
  std::string error;
  if (!scene.load(argv[1], &error)) {
    std::cout << "error " << error << std::endl;
    return 1;
  }
  std::cout << "ready " << scene.renderer() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "scene") {
      std::cout << (scene.restart() ? "ok" : "error cannot read the layouts") << std::endl;
    } else if (line.rfind("frames ", 0) == 0 && !scene.started()) {
      std::cout << "error no scene yet" << std::endl;
    } else if (line.rfind("frames ", 0) == 0) {
      std::string times = "ms";
      for (int k = std::stoi(line.substr(7)); k > 0; --k) {
        auto t0 = std::chrono::steady_clock::now();
        scene.frame();
        times += " " + std::to_string(
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      std::cout << times << std::endl;
    } else {
      std::cout << "error unknown command: " << line << std::endl;
    }
  }
  return 0;
}
