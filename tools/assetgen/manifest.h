// SPDX-License-Identifier: GPL-3.0-or-later
// The manifest: every asset file the game loads, by the name the game uses, with how the baker
// makes it. It is the only list of asset names in the project; the baker writes it out as
// manifest.txt so that tests can check the game's names against it.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct Language;

enum class Kind { Picture, Skeleton, Particle, Sound, Font, Catalogue };

// Draws one picture on a cleared, transparent w x h surface. `index` is the %d value of a
// numbered family (1-based) and 0 for a single picture.
using Painter = void (*)(cairo_t* cr, int w, int h, int index);

// Fills mono 44.1 kHz samples (-1..1) for a synthesised sound; `index` as for pictures.
using Synth = std::vector<float> (*)(int index);

// Writes the skeleton files <name>.json, <name>.atlas and the atlas page <name>.png, with the
// page's 2× twin <name>@2x.png (same layout at twice the pixels; the atlas serves both).
using Rig = void (*)(const std::string& outDir, const std::string& name);

// Returns the XML property list of a particle emitter whose embedded texture has `scale` pixels
// a point (the 2× file names its texture with the 2× suffix, so the two never share a name).
using Emitter = std::string (*)(int scale);

struct Row {
  Kind kind;
  const char* pattern;  // file name; a "%d" is expanded over first..last
  int first = 0, last = 0;
  int w = 0, h = 0;                    // pictures: size in points (= pixels of the 1× set)
  Painter paint = nullptr;             // pictures
  Synth synth = nullptr;               // synthesised sounds and music
  const Language* language = nullptr;  // spoken sounds (the language and its clip) and catalogues
  int clip = 0;
  double seconds = 0;               // music: exact length the player shows (0 = free)
  Rig rig = nullptr;                // skeletons (pattern is the JSON name)
  Emitter emit = nullptr;           // particles
  const char* file = nullptr;       // fonts: the file copied, from the Debian package
  const char* package = nullptr;    // fonts: that package (its copyright file goes beside the font)
  const char* subsetFor = nullptr;  // fonts: keep only the glyphs of this language's catalogue
  int fontNumber = 0;               // fonts: the face taken from a collection (.ttc)
  const char* why = "";             // why this size or content, where the game's touches depend on it
};

const std::vector<Row>& rows();

// One file to make: a row expanded for one index.
struct Asset {
  const Row* row;
  std::string name;  // file name, e.g. "food_image_3.png"
  int index;         // %d value, 0 for single files
};
std::vector<Asset> expand();

// Every file the baker writes for an asset: pictures and particle files with their 2× twins,
// a skeleton also its atlas and both pages.
std::vector<std::string> outputsOf(const Asset& a);

std::string format(const char* pattern, int index);

}  // namespace assetgen
