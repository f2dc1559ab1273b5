// SPDX-License-Identifier: GPL-3.0-or-later
// What sits at the name of a file the game reads or writes cannot stall it, exhaust it or send
// it elsewhere: FIFOs, devices and huge files at asset names, links on the way to a write below
// a folder, a picture swapped after the game wrote it, temporaries of writes killed midway.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/audio_engine.h"
#include "engine/base/file_io.h"
#include "engine/base/own_file.h"
#include "engine/base/safe_read.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/null/null_audio.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_fonts.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_node.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "quill-safe-XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? tmpl : "quill-safe";
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `use` in a child process: true when it comes back within a few seconds and says yes.
// The child's memory is bounded, so that a read without end fails at once rather than filling
// the machine.
bool comesBackSaying(const std::function<bool()>& use) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const rlimit memory{rlim_t(6) << 30, rlim_t(6) << 30};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    ::_exit(use() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What another program could leave at an asset's name.
struct Plant {
  const char* what;
  std::function<void(const std::string& at)> make;
};
const Plant kHostilePlants[] = {
    {"a FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a link to /dev/zero", [](const std::string& at) { fs::create_symlink("/dev/zero", at); }},
    {"an 8 GB file",
     [](const std::string& at) {
       std::ofstream(at) << "";
       fs::resize_file(at, uintmax_t(8) << 30);  // sparse: no disk is used
     }},
};

bool namesIn(const std::vector<Json>& errors, const std::string& file) {
  for (const Json& e : errors)
    if (e["text"].get<std::string>().find(file) != std::string::npos) return true;
  return false;
}

using HostileAssets = EngineFixture;

// Each reader of the assets, each planted file: the reader returns at once with one error
// naming the file, instead of waiting for a writer or reading until memory runs out.
TEST_F(HostileAssets, AFifoADeviceOrAHugeFileIsRefusedAtOnceByEveryReader) {
  struct Reader {
    const char* what;
    const char* file;
    std::function<bool(const std::string& dir, HostileAssets& t)> read;
  };
  auto traced = [](std::vector<Json>& errors) {
    auto trace = std::make_unique<Trace>();
    trace->setSink([&errors](const std::string& line) {
      Json j = Json::parse(line);
      if (j["ev"] == "error") errors.push_back(j);
    });
    return trace;
  };
  const Reader readers[] = {
      {"texture cache", "p.png",
       [](const std::string&, HostileAssets& t) {
         t.scene->addChild(Sprite::create("p.png"));
         return namesIn(t.events("error"), "p.png");
       }},
      {"skeleton", "s.json",
       [](const std::string&, HostileAssets& t) {
         SkeletonNode::create("s.json", "s.atlas");
         return namesIn(t.events("error"), "s.json");
       }},
      {"particles", "f.plist",
       [](const std::string&, HostileAssets& t) {
         ParticleSystem::create("f.plist");
         return namesIn(t.events("error"), "f.plist");
       }},
      {"silent sound", "m.mp3",
       [&](const std::string& dir, HostileAssets&) {
         std::vector<Json> errors;
         auto trace = traced(errors);
         auto audio = createNullAudio(*trace, dir);
         audio->playBackgroundMusic("m.mp3");
         return namesIn(errors, "m.mp3");
       }},
      {"window's music", "m.mp3",
       [&](const std::string& dir, HostileAssets&) {
         std::vector<Json> errors;
         auto trace = traced(errors);
         auto audio = createSdlAudio(*trace, dir);
         audio->playBackgroundMusic("m.mp3");
         return namesIn(errors, "m.mp3");
       }},
      {"window's sound", "e.mp3",
       [&](const std::string& dir, HostileAssets&) {
         std::vector<Json> errors;
         auto trace = traced(errors);
         auto audio = createSdlAudio(*trace, dir);
         audio->playEffect("e.mp3");
         return namesIn(errors, "e.mp3");
       }},
      {"font", "f.ttf",
       [&](const std::string& dir, HostileAssets&) {
         std::vector<Json> errors;
         auto trace = traced(errors);
         auto fonts = createSdlFonts(*trace, dir);
         return !fonts->render("x", "f.ttf", 20) && namesIn(errors, "f.ttf");
       }},
  };
  for (const Plant& plant : kHostilePlants) {
    for (const Reader& reader : readers) {
      SCOPED_TRACE(std::string(reader.what) + " reading " + plant.what);
      TempDir dir;
      director.textures().setAssetDir(dir.path.string());
      std::ofstream(dir.file("s.atlas")) << "s.png\nsize: 4,4\n";
      plant.make(dir.file(reader.file));
      EXPECT_TRUE(comesBackSaying([&] { return reader.read(dir.path.string(), *this); }));
    }
  }
}

TEST(SafeRead, CapsTypesAndLinks) {
  TempDir dir;
  std::ofstream(dir.file("ok.txt")) << "fine";
  fs::create_directory(dir.path / "sub");
  fs::create_symlink(dir.path / "sub", dir.path / "linked");
  std::ofstream(dir.file("sub/inner.txt")) << "inner";
  std::string why;
  auto ok = readFile(dir.file("ok.txt"), FileKind::Data, &why);
  ASSERT_TRUE(ok) << why;
  EXPECT_EQ(std::string(ok->begin(), ok->end()), "fine");
  // Exactly at the cap is read; one byte more is refused without being read.
  fs::resize_file(dir.file("ok.txt"), maxBytesOf(FileKind::Data));
  EXPECT_TRUE(readFile(dir.file("ok.txt"), FileKind::Data));
  fs::resize_file(dir.file("ok.txt"), maxBytesOf(FileKind::Data) + 1);
  EXPECT_FALSE(readFile(dir.file("ok.txt"), FileKind::Data, &why));
  EXPECT_NE(why.find("larger than"), std::string::npos) << why;
  EXPECT_FALSE(readFile(dir.path.string(), FileKind::Data, &why));
  EXPECT_EQ(why, "not a regular file");
  // Below a folder, no link on the way and no way out.
  EXPECT_TRUE(readFileBelow(dir.path.string(), "sub/inner.txt", FileKind::Data));
  for (const char* name : {"linked/inner.txt", "../x", "sub/../ok.txt", "sub/", ""}) {
    EXPECT_FALSE(readFileBelow(dir.path.string(), name, FileKind::Data, &why)) << name;
    EXPECT_FALSE(why.empty()) << name;
  }
  // The chosen folder itself may be named through a link.
  EXPECT_TRUE(readFileBelow((dir.path / "linked").string(), "inner.txt", FileKind::Data));
  // A FIFO is refused at once also where a file is handed in by name.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  EXPECT_TRUE(comesBackSaying([&] { return !readRegularFile(dir.file("fifo"), 100).text; }));
}

// A write below a folder follows no link on the way to it: a sub-folder that is a link to
// somewhere else fails the write, and the file there keeps its bytes.
TEST(WriteBelow, ALinkedSubFolderIsNotFollowedAndALinkedFileIsReplacedNotWrittenThrough) {
  TempDir shots, elsewhere;
  std::ofstream(elsewhere.file("authorized_keys")) << "ssh-ed25519 AAAA mine\n";
  fs::create_symlink(elsewhere.path, shots.path / "evil");
  std::string why;
  EXPECT_FALSE(writeFileBelow(shots.path.string(), "evil/authorized_keys", {'P', 'N', 'G'}, &why));
  EXPECT_NE(why.find("link"), std::string::npos) << why;
  EXPECT_EQ(slurp(elsewhere.file("authorized_keys")), "ssh-ed25519 AAAA mine\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path), fs::directory_iterator()), 1);

  fs::create_directory(shots.path / "real");
  ASSERT_TRUE(writeFileBelow(shots.path.string(), "real/a.png", {'a'}, &why)) << why;
  EXPECT_EQ(slurp(shots.file("real/a.png")), "a");
  // A link at the file's own name is replaced by the rename; what it led to stays as it was.
  fs::create_symlink(elsewhere.file("authorized_keys"), shots.path / "b.png");
  ASSERT_TRUE(writeFileBelow(shots.path.string(), "b.png", {'b'}, &why)) << why;
  EXPECT_FALSE(fs::is_symlink(shots.path / "b.png"));
  EXPECT_EQ(slurp(elsewhere.file("authorized_keys")), "ssh-ed25519 AAAA mine\n");
  for (const std::string& name : {std::string("../x.png"), elsewhere.file("x.png"), std::string()})
    EXPECT_FALSE(writeFileBelow(shots.path.string(), name, {'x'})) << name;
  EXPECT_FALSE(fs::exists(shots.path.parent_path() / "x.png"));
  EXPECT_FALSE(fs::exists(elsewhere.file("x.png")));
}

// Runs `act` in a child process as the user nobody; false (with the test skipped) when this
// test does not run as root, which alone can be someone else.
bool asAnotherUser(const std::function<void()>& act) {
  if (::geteuid() != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    act();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OwnFile, OnlyTheFileWrittenIsReadBackAndNothingGoesIntoAFolderOthersMayWriteIn) {
  TempDir data;
  ::chmod(data.path.c_str(), 0700);
  OwnFiles own;
  std::string why;
  ASSERT_TRUE(own.write(data.path.string(), "ScreenShot.png", {'m', 'i', 'n', 'e'}, &why)) << why;
  auto back = own.read(data.path.string(), "ScreenShot.png", FileKind::Picture, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(std::string(back->begin(), back->end()), "mine");

  // Replaced since, by a copy of the same bytes, a link or a FIFO: none of them is read.
  TempDir other;
  std::ofstream(other.file("secret")) << "not the game's";
  const std::vector<Plant> swaps = {
      {"a copy",
       [](const std::string& at) {
         // Made beside it and renamed over it, so that the file written is still there when the
         // copy is made, and the copy cannot be given its inode number again.
         std::ofstream(at + ".copy") << "mine";
         fs::rename(at + ".copy", at);
       }},
      {"a link",
       [&](const std::string& at) {
         fs::remove(at);
         fs::create_symlink(other.file("secret"), at);
       }},
      {"a FIFO",
       [](const std::string& at) {
         fs::remove(at);
         ::mkfifo(at.c_str(), 0600);
       }},
  };
  for (const Plant& swap : swaps) {
    SCOPED_TRACE(swap.what);
    ASSERT_TRUE(own.write(data.path.string(), "ScreenShot.png", {'m', 'i', 'n', 'e'}));
    swap.make(data.file("ScreenShot.png"));
    EXPECT_TRUE(comesBackSaying([&] { return !own.read(data.path.string(), "ScreenShot.png", FileKind::Picture); }));
  }
  EXPECT_FALSE(own.read(data.path.string(), "never-written.png", FileKind::Picture));

  // A folder others may write in gets nothing.
  fs::remove(data.file("ScreenShot.png"));
  ::chmod(data.path.c_str(), 0777);
  EXPECT_FALSE(own.write(data.path.string(), "ScreenShot.png", {'x'}, &why));
  EXPECT_NE(why.find("not safe"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(data.file("ScreenShot.png")));
  ::chmod(data.path.c_str(), 0700);
}

// Another user swaps the picture for a link to a file only root may read, in a data folder
// open to all: sharing it does not read that file.
TEST(OwnFile, AnotherUsersLinkInAnOpenFolderIsNeverReadThrough) {
  TempDir data, root;
  OwnFiles own;
  ::chmod(root.path.c_str(), 0755);
  std::ofstream(root.file("secret")) << "root only";
  ::chmod(root.file("secret").c_str(), 0600);
  ::chmod(data.path.c_str(), 0777);
  EXPECT_FALSE(own.write(data.path.string(), "ScreenShot.png", {'p'}));
  const std::string link = data.file("ScreenShot.png"), target = root.file("secret");
  if (!asAnotherUser([&] { ::_exit(::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 3); }))
    GTEST_SKIP() << "needs root, to plant the link as the user nobody";
  EXPECT_FALSE(own.read(data.path.string(), "ScreenShot.png", FileKind::Picture));
  ::chmod(data.path.c_str(), 0700);
}

// Temporaries of writes killed midway go with the next write of their file, and at start for
// a whole folder of the program's own, whatever file they were for.
TEST(StaleTemporaries, GoWithTheNextWriteAndWithAFolderSweep) {
  const pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string tail = ".tmp." + std::to_string(dead) + ".0123456789abcdef";
  TempDir dir;
  for (const char* name : {"ScreenShot.png", "quillabee.conf", "last-error.txt", "keep.txt"})
    std::ofstream(dir.file(name + tail)) << "x";
  std::ofstream(dir.file("keep.txt.tmp.x")) << "not one";
  ASSERT_TRUE(writeFileAtomic(dir.file("ScreenShot.png"), {'p'}));
  EXPECT_FALSE(fs::exists(dir.file("ScreenShot.png" + tail)));
  EXPECT_TRUE(fs::exists(dir.file("quillabee.conf" + tail))) << "another file's";
  EXPECT_EQ(removeStaleTemporariesIn(dir.path.string()), 3);
  for (const char* name : {"quillabee.conf", "last-error.txt", "keep.txt"})
    EXPECT_FALSE(fs::exists(dir.file(name + tail)));
  EXPECT_TRUE(fs::exists(dir.file("keep.txt.tmp.x")));
}

}  // namespace
}  // namespace eng::test
