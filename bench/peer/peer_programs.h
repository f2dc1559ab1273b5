// SPDX-License-Identifier: GPL-3.0-or-later
// The other 2D libraries the engine is measured against, each as a program of its own: LÖVE's
// are Lua programs (bench/peer/love/ROLE) run by the `love` binary on the offscreen video
// driver; SFML's are C++ (bench/peer/sfml_ROLE.cpp), built when SFML is found at configure
// time, and make their GL context on a virtual X display. Both end up on the same GL driver
// as the engine (llvmpipe here); each reports its renderer string.
#pragma once

#include <string>
#include <vector>

#include "bench/peer/peer_process.h"

namespace bench {

// How to run one library's program, or why it cannot run here.
struct PeerProgram {
  std::string name;   // "love", "sfml": the prefix of its counters
  std::string title;  // how the summary names it
  std::vector<std::string> command, env;
  std::string missing;  // "" when it can be run
};

// The programs of `role`: "sprites" (the sprite scene driven as scene_peers.h describes, given
// the scene's folder as `argument`) or "startup" (a hello-world that draws the picture
// `argument` as quill_peer_startup does). `x` is the display handed to the peers that need one.
std::vector<PeerProgram> peerPrograms(const std::string& role, const std::string& argument, const XServer& x);

}  // namespace bench
