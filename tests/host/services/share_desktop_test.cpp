// SPDX-License-Identifier: GPL-3.0-or-later
// Sharing a picture into the pictures folder: fresh names, nothing left behind on failure, only
// the data folder's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/file_io.h"
#include "engine/base/own_file.h"
#include "host/services/share_desktop.h"
#include "tests/host/session_rig.h"

namespace host {
namespace {

using namespace host::test;
using eng::TouchPhase;
namespace fs = std::filesystem;

TEST(SharePicture, NamesNeverOverwriteAndFailuresLeaveNothing) {
  // The picture is written through the same OwnFiles object that sharePicture gets below, so it
  // counts as a file of the data folder.
  fs::path dir = freshDir("share");
  eng::OwnFiles written;
  ASSERT_TRUE(written.write(dir.string(), "ScreenShot.png", {'n', 'e', 'w'}));
  // Local time, so the name is what the parent's clock said.
  ScopedEnv tz("TZ", "UTC");
  // The C library keeps the zone it read earlier, so without tzset the new TZ might not reach the
  // local time conversion.
  tzset();
  // 1714582205 is 60605 seconds into 1 May 2024 UTC, which is 16:50:05. The .7 is dropped, not
  // rounded up to 06.
  EXPECT_EQ(sharedPictureName(1714582205.7), "Quillabee 2024-05-01 16.50.05.png");

  fs::path out = dir / "Pictures" / "deeper";  // made when missing
  fs::create_directories(out);
  // Takes the name the next share would choose. The temporary stream closes at the end of this
  // statement, so "old" is on disk before sharePicture looks.
  std::ofstream(out / "Quillabee 2024-05-01 16.50.05.png") << "old";
  ShareResult r = sharePicture(written, dir.string(), "ScreenShot.png", out.string(), 1714582205);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fs::path(r.path).filename(), "Quillabee 2024-05-01 16.50.05 (2).png");
  EXPECT_EQ(*eng::readFileBytes((out / "Quillabee 2024-05-01 16.50.05.png").string()),
            (std::vector<uint8_t>{'o', 'l', 'd'}));

  EXPECT_FALSE(sharePicture(written, dir.string(), "missing.png", out.string(), 0).ok);
  if (geteuid() != 0) {  // root writes anywhere
    fs::path locked = dir / "locked";
    fs::create_directories(locked);
    // Read and enter, but no write: the folder can be listed, while creating a file in it fails.
    chmod(locked.c_str(), 0500);
    ShareResult denied = sharePicture(written, dir.string(), "ScreenShot.png", locked.string(), 0);
    EXPECT_FALSE(denied.ok);
    EXPECT_FALSE(denied.error.empty());
    EXPECT_TRUE(fs::is_empty(locked));
    // Write permission comes back before the final remove_all, which could not delete anything
    // left inside a folder closed to writing.
    chmod(locked.c_str(), 0700);
  }
  ScopedEnv home("HOME", dir.string());
  EXPECT_EQ(friendlyPath((dir / "Pictures" / "a.png").string()), "~/Pictures/a.png");
  fs::remove_all(dir);
}

TEST(SharePicture, OnlyAFileOfTheDataFolderLeaves) {
  SessionRig rig;
  // Lies beside the data folder, so "../secret.txt" seen from there names a file that does exist.
  std::ofstream(rig.data.parent_path() / "secret.txt") << "not the game's";
  rig.services->callHostMethod(game::kHostActivityClass, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
                               {"../secret.txt"});
  // The right answer opens the gate, so the empty pictures folder below is down to the refused
  // path and not to a gate still closed.
  rig.answerGate();
  EXPECT_TRUE(fs::is_empty(rig.pictures));
  EXPECT_EQ(rig.overlay.toastText(), "Could not save the picture");
  // The rig removes just its data and pictures folders, and this file is in neither.
  fs::remove(rig.data.parent_path() / "secret.txt");
}

// ------------------------------------------------------------------------ record and replay

}  // namespace
}  // namespace host
