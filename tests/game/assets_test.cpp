// SPDX-License-Identifier: GPL-3.0-or-later
// The baked assets against the game and the engine: every asset name in the game's code is
// in the baker's manifest and on disk (a voice clip's in every language's voice folder), and
// every baked file loads in our own engine without an error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/audio/sound_info.h"
#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/sdl/sdl_fonts.h"
#include "engine/render/font_rasterizer.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_node.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> manifest() {
  std::vector<std::string> names;
  std::ifstream in(fs::path(QUILL_ASSETS) / "manifest.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

bool hasExtension(const std::string& name, std::initializer_list<const char*> exts) {
  std::string ext = fs::path(name).extension().string();
  for (const char* e : exts)
    if (ext == e) return true;
  return false;
}

// Every string literal in the game's sources that names an asset file.
std::set<std::string> namesInGameCode() {
  static const std::regex literal(R"re("([A-Za-z0-9_ ./%-]+\.(png|mp3|json|atlas|plist|ttf))")re");
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(QUILL_SOURCE_DIR) / "game")) {
    if (!hasExtension(e.path().string(), {".h", ".cpp"})) continue;
    std::ifstream in(e.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

TEST(Assets, EveryNameTheGameUsesIsBaked) {
  std::vector<std::string> baked = manifest();
  ASSERT_GT(baked.size(), 200u) << "no manifest in " << QUILL_ASSETS;
  std::set<std::string> bakedSet(baked.begin(), baked.end());
  std::set<std::string> used = namesInGameCode();
  ASSERT_FALSE(used.empty());
  // The voices are baked once per language, voices/<code>/NAME, and played in one of them.
  std::set<std::string> languages, voiceClips;
  for (const std::string& b : baked)
    if (b.rfind("voices/", 0) == 0) {
      const size_t bar = b.find('/', 7);
      languages.insert(b.substr(7, bar - 7));
      if (b.compare(7, bar - 7, "en") == 0) voiceClips.insert(b.substr(bar + 1));
    }
  ASSERT_TRUE(languages.count("en"));
  used.erase("ScreenShot.png");  // written by the game, not read
  for (const std::string& name : used) {
    if (name.find("%d") != std::string::npos) {
      // A numbered family: at least one member is baked.
      std::string pattern = std::regex_replace(name, std::regex(R"([.\\^$|()\[\]{}*+?])"), R"(\$&)");
      pattern = std::regex_replace(pattern, std::regex("%d"), "[0-9]+");
      std::regex family(pattern);
      EXPECT_TRUE(std::any_of(baked.begin(), baked.end(), [&](const auto& b) { return std::regex_match(b, family); }))
          << name;
      continue;
    }
    if (voiceClips.count(name)) {
      for (const std::string& code : languages) {
        const std::string file = "voices/" + code + "/" + name;
        EXPECT_TRUE(bakedSet.count(file) && fs::exists(fs::path(QUILL_ASSETS) / file)) << file;
      }
      continue;
    }
    EXPECT_TRUE(bakedSet.count(name)) << name << " is used by the game but not in the manifest";
    EXPECT_TRUE(fs::exists(fs::path(QUILL_ASSETS) / name)) << name;
  }
  // Every language has the same clips, and the English set is all the game plays.
  for (const std::string& code : languages) {
    std::set<std::string> clips;
    for (const std::string& b : baked)
      if (b.rfind("voices/" + code + "/", 0) == 0) clips.insert(b.substr(8 + code.size()));
    EXPECT_EQ(clips, voiceClips) << code;
  }
  EXPECT_GE(languages.size(), 12u);
}

struct EngineLoad : ::testing::Test {
  eng::RecordingRenderer renderer;
  eng::Director director{renderer};
  std::vector<std::string> errors;
  EngineLoad() {
    director.makeCurrent();
    director.textures().setAssetDir(QUILL_ASSETS);
    director.trace().setSink([this](const std::string& line) {
      auto j = eng::Json::parse(line);
      if (j["ev"] == "error") errors.push_back(j["text"]);
    });
  }
};

TEST_F(EngineLoad, EveryBakedFileLoadsWithoutAnError) {
  auto fonts = eng::createSdlFonts(director.trace(), QUILL_ASSETS);
  auto scene = eng::Scene::create();
  int skeletons = 0, particles = 0;
  for (const std::string& name : manifest()) {
    SCOPED_TRACE(name);
    std::string path = (fs::path(QUILL_ASSETS) / name).string();
    auto bytes = eng::readFileBytes(path);
    ASSERT_TRUE(bytes && !bytes->empty());
    if (hasExtension(name, {".png"})) {
      auto image = eng::decodePng(*bytes);
      ASSERT_TRUE(image);
      EXPECT_FALSE(image->empty());
    } else if (hasExtension(name, {".json"})) {
      std::string atlas = fs::path(name).replace_extension(".atlas").string();
      auto node = eng::SkeletonNode::create(name, atlas, 1);
      EXPECT_TRUE(node->isLoaded());
      EXPECT_FALSE(node->data().animations().empty());
      ++skeletons;
    } else if (hasExtension(name, {".plist"})) {
      auto* p = scene->addChild(eng::ParticleSystem::create(name));
      EXPECT_TRUE(p->isEmitting());
      ++particles;
    } else if (hasExtension(name, {".mp3"})) {
      auto length = eng::soundDuration(*bytes);
      ASSERT_TRUE(length);
      EXPECT_GT(*length, 0.05);
    } else if (hasExtension(name, {".ttf", ".ttc"})) {
      auto text = fonts->render("Quillabee", name, 40);
      ASSERT_TRUE(text);
      EXPECT_GT(text->width, 40);
    }
  }
  EXPECT_EQ(skeletons, 4);
  EXPECT_EQ(particles, 8);  // four effects, each with its 2× twin
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
