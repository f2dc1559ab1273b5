// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/peer/peer_programs.h"

namespace bench {

// Builds the list of peers for one role, LÖVE first and then SFML. Both entries are returned even
// when they cannot run, the reason in `missing`, so that a caller can report them.
std::vector<PeerProgram> peerPrograms(const std::string& role, const std::string& argument, const XServer& x) {
  std::vector<PeerProgram> peers;
  const std::string love = findProgram("love");
  peers.push_back({"love",
                   "LÖVE",
                   {love, std::string(QUILL_PEER_LOVE_DIR) + "/" + role, argument},
                   {"SDL_VIDEODRIVER=offscreen"},
                   love.empty() ? "love not found on PATH (Debian package love; scripts/setup installs it)" : ""});
  const std::string sfmlPrefix = QUILL_PEER_SFML_PREFIX;
  // A failed build check hides a failed display, as only the first reason is kept.
  std::string sfmlMissing;
  if (sfmlPrefix.empty())
    sfmlMissing =
        "not built: SFML (libsfml-dev) was not found when the build was configured (scripts/setup installs it)";
  else if (x.displayEnv().empty())
    sfmlMissing = x.error();
  // The role is appended with no separator, so the prefix must hold all that precedes it.
  peers.push_back({"sfml", "SFML", {sfmlPrefix + role, argument}, {x.displayEnv()}, sfmlMissing});
  return peers;
}

}  // namespace bench
