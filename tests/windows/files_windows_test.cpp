// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows forms of the file code (engine/base/*_windows.cpp), where they differ from the
// POSIX ones: binary writes, replacing an existing file, UTF-8 names through the wide calls,
// exclusive creation, links on the way refused, stale temporaries told by process, and which
// file a name holds told by its file index.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/own_file.h"
#include "engine/base/safe_read.h"
#include "engine/base/wide_path.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class WindowsFiles : public ::testing::Test {
 protected:
  // A fresh folder of its own under the user's temporary folder.
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    for (int i = 0; dir_.empty(); ++i) {
      const std::wstring name = std::wstring(temp) + L"quill_windows_files_" + std::to_wstring(GetCurrentProcessId()) +
                                L"_" + std::to_wstring(i);
      if (CreateDirectoryW(name.c_str(), nullptr)) dir_ = eng::sys::narrow(name);
    }
  }
  void TearDown() override { fs::remove_all(fs::path(eng::sys::widen(dir_))); }
  std::string path(const std::string& name) const { return dir_ + "\\" + name; }
  bool exists(const std::string& name) const {
    return GetFileAttributesW(eng::sys::widen(path(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  Bytes read(const std::string& name) const { return eng::readFile(path(name), eng::FileKind::Data).value_or(Bytes{}); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(eng::sys::widen(dir_))))
      out.push_back(eng::sys::narrow(e.path().filename().wstring()));
    return out;
  }

  std::string dir_;
};

TEST_F(WindowsFiles, CrashSafeWritesAreBinaryReplaceTheOldFileAndLeaveNoTemporary) {
  // Text mode would write "\r\n" for "\n" and stop reading at the ^Z.
  const Bytes first = {'o', 'n', 'e', '\n'}, second = {'t', 'w', 'o', '\r', '\n', 0x1a, '\n', 0};
  for (const std::string name : {"plain.json", "Jos\xc3\xa9 \xc3\x9c\xd0\xb4\xe6\x97\xa5.json"}) {
    ASSERT_TRUE(eng::writeFileAtomic(path(name), first)) << name;
    std::string why;
    ASSERT_TRUE(eng::writeFileAtomic(path(name), second.data(), second.size(), eng::FileOps::system(), &why)) << why;
    EXPECT_EQ(read(name), second) << name;
  }
  // The UTF-8 name is the file's own name, as Explorer shows it.
  EXPECT_TRUE(GetFileAttributesW((eng::sys::widen(dir_) + L"\\Jos\u00e9 \u00dc\u0434\u65e5.json").c_str()) !=
              INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(names().size(), 2u);
}

TEST_F(WindowsFiles, AnExclusiveCreateNeverOverwrites) {
  ASSERT_TRUE(eng::createFileExclusive(path("shot.png"), Bytes{1, 2, 3}));
  errno = 0;
  EXPECT_FALSE(eng::createFileExclusive(path("shot.png"), Bytes{9}));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(read("shot.png"), (Bytes{1, 2, 3}));
}

TEST_F(WindowsFiles, StaleTemporariesOfEndedProcessesGoThoseOfRunningOnesStay) {
  const std::string mine = "save.json.tmp." + std::to_string(GetCurrentProcessId()) + ".00ff";
  const std::string ended = "save.json.tmp.999999999.00ff";  // no process has that id
  const std::string other = "other.json.tmp.999999999.00ff";
  for (const std::string& name : {mine, ended, other}) ASSERT_TRUE(eng::createFileExclusive(path(name), Bytes{1}));
  EXPECT_EQ(eng::removeStaleTemporaries(path("save.json")), 1);
  EXPECT_TRUE(exists(mine));
  EXPECT_FALSE(exists(ended));
  EXPECT_TRUE(exists(other));
  EXPECT_EQ(eng::removeStaleTemporariesIn(dir_), 1);
  EXPECT_FALSE(exists(other));
}

TEST_F(WindowsFiles, ReadBackOnlyTheVeryFileWrittenNotOneRenamedOverIt) {
  eng::OwnFiles own;
  ASSERT_TRUE(own.write(dir_, "shot.png", Bytes{1, 2}));
  EXPECT_EQ(own.read(dir_, "shot.png", eng::FileKind::Picture).value_or(Bytes{}), (Bytes{1, 2}));
  ASSERT_TRUE(eng::writeFileAtomic(path("shot.png"), Bytes{6, 6}));  // same name, another file
  std::string why;
  EXPECT_FALSE(own.read(dir_, "shot.png", eng::FileKind::Picture, &why));
  EXPECT_NE(why, "");
}

TEST_F(WindowsFiles, ALinkOnTheWayBelowTheFolderIsNotFollowed) {
  ASSERT_TRUE(CreateDirectoryW(eng::sys::widen(path("real")).c_str(), nullptr));
  if (!CreateSymbolicLinkW(eng::sys::widen(path("link")).c_str(), eng::sys::widen(path("real")).c_str(),
                           SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
    GTEST_SKIP() << "this system makes no symbolic links for this user";
  std::string why;
  EXPECT_FALSE(eng::writeFileBelow(dir_, "link/x.json", Bytes{1}, &why));
  EXPECT_NE(why.find("link"), std::string::npos) << why;
  EXPECT_FALSE(eng::readFileBelow(dir_, "link/x.json", eng::FileKind::Data));
  EXPECT_TRUE(eng::writeFileBelow(dir_, "real/x.json", Bytes{1}, &why)) << why;
  EXPECT_EQ(eng::readFileBelow(dir_, "real/x.json", eng::FileKind::Data).value_or(Bytes{}), Bytes{1});
}

TEST_F(WindowsFiles, TheUsersOwnFolderIsTrusted) {
  EXPECT_EQ(eng::untrustedFolderReason(dir_).value_or(""), "");
  EXPECT_TRUE(eng::createPrivateDirectories(path("a\\b\\c")));
  EXPECT_TRUE(fs::is_directory(fs::path(eng::sys::widen(path("a\\b\\c")))));
}

}  // namespace
