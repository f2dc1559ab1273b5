// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/scene/sprite.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// A folder for one test, removed with its content when the object goes out of scope.
struct TempDir {
  fs::path path;
  TempDir() {
    // The process id separates test programs running side by side, and the object's address
    // separates folders alive at once within one of them.
    path = fs::temp_directory_path() /
           ("quill_files_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

// The six pixels all differ, so swapped rows, columns or channels show up in a comparison. Alpha
// runs from 100 to 102, so losing it or multiplying it into the colours shows as well.
Image checker() {
  Image img(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = uint8_t(x * 80);
      p[1] = uint8_t(y * 200);
      p[2] = 7;
      p[3] = uint8_t(100 + x);
    }
  return img;
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
  TempDir dir;
  Image img = checker();
  ASSERT_TRUE(writePngFile(img, dir.file("a.png")));
  auto bytes = readFileBytes(dir.file("a.png"));
  ASSERT_TRUE(bytes);
  auto size = pngSize(*bytes);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, std::make_pair(3, 2));
  auto back = decodePng(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, img.rgba);
  // The write goes through a temporary file, and after a success none may be left beside the
  // target.
  for (const auto& e : fs::directory_iterator(dir.path)) EXPECT_EQ(e.path().filename(), "a.png");
  // The compression setting may change the size of the file but not a single pixel.
  for (PngCompression c : {PngCompression::Fast, PngCompression::Compact}) {
    auto again = decodePng(encodePng(img, c));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rgba, img.rgba);
  }
}

TEST(Png, BrokenBytesDoNotDecode) {
  auto good = encodePng(checker());
  // An empty input, one too short for the signature, and one cut off shortly after the 33 bytes of
  // signature and header.
  std::vector<std::vector<uint8_t>> bad = {{}, {1, 2, 3}, std::vector<uint8_t>(good.begin(), good.begin() + 40)};
  auto flipped = good;
  // Inverts one byte in the middle. The decoder has to refuse the picture and not return damaged
  // pixels.
  flipped[flipped.size() / 2] ^= 0xff;
  bad.push_back(flipped);
  for (const auto& b : bad) EXPECT_FALSE(decodePng(b).has_value());
}

// Whatever sits at the temporary file's name when the write creates it (planted there by
// another user of a shared folder) is neither followed nor reused: the write fails, the old
// file stays, and a symlink's target is not touched or created.
TEST(AtomicWrite, WhatSitsAtTheTemporaryNameIsNeverFollowed) {
  // Something to put in the way. `at` is the temporary file's path and `victim` a file that must
  // stay as it is.
  struct Plant {
    const char* what;
    std::function<void(const std::string& at, const std::string& victim)> make;
  };
  const Plant plants[] = {
      {"symlink to a file", [](const std::string& at, const std::string& v) { fs::create_symlink(v, at); }},
      {"dangling symlink", [](const std::string& at, const std::string& v) { fs::create_symlink(v + ".missing", at); }},
      {"regular file", [](const std::string& at, const std::string&) { std::ofstream(at) << "x"; }},
      {"folder", [](const std::string& at, const std::string&) { fs::create_directory(at); }},
  };
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.what);
    TempDir dir;
    const std::string victim = dir.file("victim");
    std::ofstream(victim) << "secret";
    std::vector<uint8_t> old = {'o', 'l', 'd'};
    // Gives the target an earlier content, so that the failed write below can be shown to leave it
    // alone.
    ASSERT_TRUE(writeFileAtomic(dir.file("f"), old));

    // Plants the obstacle from inside open(), when the random name is known and just before the
    // real call. This is the tightest moment at which another process could get in between.
    struct PlantingOps : FileOps {
      const Plant* plant;
      std::string victim;
      int flags = 0;
      mode_t mode = 0;
      int open(const std::string& path, int f, mode_t m) override {
        // Creating opens are the ones of interest; others pass through unchanged.
        if (f & O_CREAT) {
          plant->make(path, victim);
          flags = f;
          mode = m;
        }
        // The real open still runs, so it is the operating system that refuses, not the test.
        return FileOps::open(path, f, m);
      }
    } ops;
    ops.plant = &plant;
    ops.victim = victim;
    std::string why;
    const std::vector<uint8_t> fresh = {'n', 'e', 'w'};
    EXPECT_FALSE(writeFileAtomic(dir.file("f"), fresh.data(), fresh.size(), ops, &why));
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
    // O_EXCL makes the open fail if anything has that name, a dangling symlink included, and
    // O_NOFOLLOW refuses a symlink in the last part of the path.
    EXPECT_EQ((ops.flags & (O_CREAT | O_EXCL | O_NOFOLLOW)), O_CREAT | O_EXCL | O_NOFOLLOW);
    // Readable and writable by the owner alone from the moment it exists, so nobody else can open
    // a half-written save.
    EXPECT_EQ(ops.mode, 0600u);
    EXPECT_EQ(*readFileBytes(dir.file("f")), old);
    auto secret = readFileBytes(victim);
    EXPECT_EQ(std::string(secret->begin(), secret->end()), "secret");
    // Following the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(victim + ".missing"));
  }
  TempDir dir;
  // A missing parent folder is reported as a failure; it is not created on the way.
  EXPECT_FALSE(writeFileAtomic(dir.file("missing/dir/f"), std::vector<uint8_t>{'x'}));
}

// Each write picks a name of its own in the target's folder, which nobody can guess ahead.
TEST(AtomicWrite, EachWriteHasAFreshTemporaryNameBesideTheTarget) {
  TempDir dir;
  // Notes the path of each file being created and otherwise behaves like the real operations.
  struct RecordingOps : FileOps {
    std::vector<std::string> created;
    int open(const std::string& path, int f, mode_t m) override {
      if (f & O_CREAT) created.push_back(path);
      return FileOps::open(path, f, m);
    }
  } ops;
  const std::vector<uint8_t> bytes = {'a'};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(writeFileAtomic(dir.file("f"), bytes.data(), bytes.size(), ops));
  ASSERT_EQ(ops.created.size(), 3u);
  for (const std::string& p : ops.created) {
    // rfind with position 0 matches at the very start or not at all, which makes it a prefix test.
    EXPECT_EQ(p.rfind(temporaryPrefixFor(dir.file("f")), 0), 0u) << p;
    // The temporary file has to share the target's folder because a rename is atomic only within
    // one file system.
    EXPECT_EQ(fs::path(p).parent_path(), dir.path);
  }
  EXPECT_NE(ops.created[0], ops.created[1]);
  EXPECT_NE(ops.created[1], ops.created[2]);
}

// The temporary files of saves whose process is gone are removed; those of a process that
// still runs (its save may be under way) and every other name are kept.
TEST(AtomicWrite, StaleTemporariesOfDeadProcessesAreRemoved) {
  // Gets the id of a process that is certainly gone: the child exits at once and is then waited
  // for.
  pid_t dead = fork();
  ASSERT_GE(dead, 0);
  // _exit skips the exit handlers and buffered output that the child inherited from the test
  // program.
  if (dead == 0) _exit(0);
  // Until it is waited for, an ended child stays in the process table and its id would still look
  // alive.
  waitpid(dead, nullptr, 0);
  // The parent of the test program serves as a running process other than this one.
  const std::string d = std::to_string(dead), alive = std::to_string(::getppid()), me = std::to_string(::getpid());
  struct Name {
    std::string name;
    bool removed;
  };
  // Two names belong to the dead process and have a known form. Each of the others differs in one
  // respect: a live owner, a malformed suffix or id, another target, or the target itself.
  const Name names[] = {
      {"f.tmp." + d, true},                        // an older build's name
      {"f.tmp." + d + ".0123456789abcdef", true},  // this build's
      {"f.tmp." + alive + ".0123456789abcdef", false},
      {"f.tmp." + me + ".0123456789abcdef", false},
      {"f.tmp." + d + ".not-hex", false},
      {"f.tmp.x" + d, false},
      {"g.tmp." + d, false},  // another file's
      {"f", false},
  };
  TempDir dir;
  for (const Name& n : names) std::ofstream(dir.file(n.name)) << "x";
  EXPECT_EQ(removeStaleTemporaries(dir.file("f")), 2);
  for (const Name& n : names) EXPECT_EQ(fs::exists(dir.file(n.name)), !n.removed) << n.name;
}

TEST(AtomicWrite, TwoProcessesSavingTheSameFileNeverMixTheirBytes) {
  TempDir dir;
  const std::string path = dir.file("store.json");
  // Each process writes its own letter, 256 KiB of it, so a mixture is easy to recognise and a
  // write done in place would often be caught half finished.
  const std::vector<uint8_t> mine[2] = {std::vector<uint8_t>(256 * 1024, 'a'), std::vector<uint8_t>(256 * 1024, 'b')};
  // The file exists before the children start, so the very first read finds a whole save.
  ASSERT_TRUE(writeFileAtomic(path, mine[0]));
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      for (int i = 0; i < 150; ++i) writeFileAtomic(path, mine[c]);
      ::_exit(0);
    }
  }
  // Whenever it is read, the file is the whole of one save or of the other.
  int reads = 0, torn = 0;
  // Reads at least once, then again for as long as a child is still saving.
  for (int running = 2; running > 0;) {
    if (auto bytes = readFileBytes(path)) {
      ++reads;
      // A read that matches neither save is a mixture or a fragment.
      if (*bytes != mine[0] && *bytes != mine[1]) ++torn;
    }
    running = 0;
    // With WNOHANG, waitpid gives 0 while the child runs, its id when it has just ended and -1
    // once it has been collected, so counting zeros counts the children still at work.
    for (pid_t child : children) running += ::waitpid(child, nullptr, WNOHANG) == 0;
  }
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
  for (const auto& entry : fs::directory_iterator(dir.path)) EXPECT_EQ(entry.path().filename(), "store.json");
}

using Textures = EngineFixture;

TEST_F(Textures, AMissingOrBrokenPictureDrawsThePlaceholderAndIsLoggedOnce) {
  TempDir dir;
  director.textures().setAssetDir(dir.path.string());
  ASSERT_TRUE(writePngFile(checker(), dir.file("ok.png")));
  {
    // This file can be opened but is no picture, which must end the same way as a missing one.
    std::FILE* f = std::fopen(dir.file("broken.png").c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  auto* ok = scene->addChild(Sprite::create("ok.png"));
  auto* missing = scene->addChild(Sprite::create("missing.png"));
  scene->addChild(Sprite::create("missing.png"));
  auto* broken = scene->addChild(Sprite::create("broken.png"));
  EXPECT_EQ(ok->contentSize(), Size(3, 2));
  EXPECT_EQ(missing->texture(), director.textures().placeholder());
  EXPECT_EQ(broken->texture(), director.textures().placeholder());
  auto errors = events("error");
  // Three sprites fail but two files are at fault. The second use of missing.png adds no line.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("missing.png"), std::string::npos);
  EXPECT_NE(errors[1]["text"].get<std::string>().find("broken.png"), std::string::npos);
}

TEST_F(Textures, PicturesHaveTheirSizeAtOnceAndArePaintedAFewAFrameInTheOrderAskedFor) {
  TempDir dir;
  director.textures().setAssetDir(dir.path.string());
  for (const char* name : {"a.png", "b.png", "c.png"}) ASSERT_TRUE(writePngFile(checker(), dir.file(name)));
  auto a = director.textures().get("a.png");
  auto b = director.textures().get("b.png");
  auto c = director.textures().get("c.png");
  EXPECT_EQ(std::make_pair(b->width(), b->height()), std::make_pair(3, 2));
  // Asking for a picture reads its size; the pixels are left for later.
  EXPECT_TRUE(a->lazy() && b->lazy() && c->lazy());
  c.reset();  // let go before its turn: skipped
  // Has to follow the reset: a texture still held by the test would not count as unused.
  director.textures().releaseUnused();
  director.textures().makeSomePixels(1);  // one picture at least, the oldest
  EXPECT_FALSE(a->lazy());
  EXPECT_TRUE(b->lazy());
  director.step();
  EXPECT_FALSE(b->lazy());
  // The dropped picture must leave the queue too, or it would still be counted here.
  EXPECT_EQ(director.textures().waiting(), 0u);
  EXPECT_TRUE(events("error").empty());
}

TEST_F(Textures, APictureWhosePixelsDoNotDecodeBecomesThePlaceholderOfItsSizeWithOneError) {
  TempDir dir;
  director.textures().setAssetDir(dir.path.string());
  auto bytes = encodePng(checker());
  bytes[bytes.size() / 2] ^= 0xff;  // the header reads, the pixels do not
  ASSERT_TRUE(writeFileAtomic(dir.file("bad.png"), bytes));
  auto* sprite = scene->addChild(Sprite::create("bad.png"));
  // The size comes from the header, which is intact, so the layout is right before the damage is
  // noticed.
  EXPECT_EQ(sprite->contentSize(), Size(3, 2));
  EXPECT_TRUE(events("error").empty());  // found out when decoded
  // The step decodes the waiting picture, and this is when the error appears.
  director.step();
  auto errors = events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["text"], "cannot decode image \"bad.png\"");
  EXPECT_FALSE(director.textures().isLoaded("bad.png"));
  // Let go and asked for again (a scene entered anew): the placeholder, and no second error.
  sprite->removeFromParent();
  director.step();
  director.textures().releaseUnused();
  // The failure is remembered by name and outlives the released texture; otherwise the file would
  // be read again and logged a second time.
  EXPECT_EQ(director.textures().get("bad.png"), director.textures().placeholder());
  EXPECT_EQ(events("error").size(), 1u);
}

TEST_F(Textures, ABrokenPictureKeepsItsBakedSizeWhenTheAssetFolderKnowsIt) {
  TempDir dir;
  director.textures().setAssetDir(dir.path.string());
  {
    std::FILE* f = std::fopen(dir.file("picture_sizes.txt").c_str(), "w");
    // One picture a line: the name in quotes, since it may contain spaces, then width and height.
    std::fputs("\"tool bar.png\" 150 400\n\"other.png\" 10 10\n", f);
    std::fclose(f);
  }
  auto* known = scene->addChild(Sprite::create("tool bar.png"));
  auto* unknown = scene->addChild(Sprite::create("unknown.png"));
  EXPECT_EQ(known->contentSize(), Size(150, 400));
  // A name that is not in the list falls back to the placeholder's own 64 by 64.
  EXPECT_EQ(unknown->contentSize(), Size(64, 64));
  // Knowing the size does not silence the error: each missing picture is still logged.
  EXPECT_EQ(events("error").size(), 2u);
}

TEST_F(Textures, ChangingThePictureChangesTheContentSize) {
  TempDir dir;
  director.textures().setAssetDir(dir.path.string());
  ASSERT_TRUE(writePngFile(checker(), dir.file("small.png")));
  ASSERT_TRUE(writePngFile(Image(40, 10), dir.file("wide.png")));
  auto* s = scene->addChild(Sprite::create("small.png"));
  s->setTexture("wide.png");
  // The size follows the new picture; keeping 3 by 2 would squeeze it into the old frame.
  EXPECT_EQ(s->contentSize(), Size(40, 10));
  EXPECT_EQ(s->imageFile(), "wide.png");
}

TEST_F(Textures, ASpriteIsOneQuadTintedAtItsOpacity) {
  TempDir dir;
  director.textures().setAssetDir(dir.path.string());
  ASSERT_TRUE(writePngFile(Image(10, 20), dir.file("s.png")));
  auto* s = scene->addChild(Sprite::create("s.png"));
  s->setPosition(100, 200);
  s->setColor({255, 0, 0});
  s->setOpacity(128);
  director.draw(768, 1024, true);
  ASSERT_EQ(renderer.calls().size(), 1u);
  const auto& v = renderer.calls()[0].vertices;
  // Two triangles of three vertices each, with no shared corners.
  ASSERT_EQ(v.size(), 6u);
  // A 10 by 20 picture centred on (100, 200) spans x from 95 to 105 and y from 190 to 210.
  EXPECT_FLOAT_EQ(v[0].x, 95);  // bottom-left corner, anchor at the centre
  EXPECT_FLOAT_EQ(v[0].y, 190);
  EXPECT_FLOAT_EQ(v[2].x, 105);  // top-right
  EXPECT_FLOAT_EQ(v[2].y, 210);
  // The opacity goes into alpha and the red stays at 255, so the colour is not multiplied by it
  // beforehand.
  EXPECT_EQ(v[0].color, (Color4B{255, 0, 0, 128}));
  // Picture rows count from the top while y grows upwards, so the lower corner takes the end of
  // the picture, v = 1.
  EXPECT_FLOAT_EQ(v[0].v, 1);  // the bottom of the picture
}

}  // namespace
}  // namespace eng::test
