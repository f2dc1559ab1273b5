// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen_check ASSETS_DIR: proves that a bake is complete and well formed.
//
// Every manifest file exists and is not empty; manifest.txt lists exactly them; pictures decode at
// their manifest size and their 2× twins at exactly twice it (as do the atlas pages, and the
// particle files' embedded textures); skeletons parse, name every animation and slot the game uses, keep to the
// subset the engine reads, reference only atlas regions that exist on a page that exists, and put
// the characters' mouths where the scenes' targets are; particle files are well-formed property
// lists with a decodable embedded texture; sounds are MP3s of a sensible length (the phone's songs
// to within 0.05 s; every language's voices, voices/<code>/, under the same names); each font is a
// TrueType or OpenType file with its licence beside it; each language's words on screen, locale/<code>.mo,
// are a message catalogue.

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/image.h"
#include "engine/base/pixel_density.h"
#include "manifest.h"
#include "sounds.h"
#include "util.h"

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace assetgen;

namespace {

// Checks a baked asset folder against the manifest and against what the game needs of its
// skeletons, counting results in these two counters and printing the failures. main builds the
// sorted list of expected names, checks presence and manifest.txt, then walks the manifest again
// to test contents by kind. Skeletons are skipped in that walk and checked afterwards from the
// table in needs(). The small readers turn a file into plain values and signal trouble through
// false, empty or zero results, which a following expect counts as a failure. A failed expectation
// does not stop the run, and the exit code depends on the failure count.
int failures = 0, checks = 0;

// Records the outcome and returns either way, so code that depends on the condition must test it
// again itself. The text states what should hold, and is printed after FAIL when it does not.
void expect(bool ok, const std::string& what) {
  ++checks;
  if (!ok) {
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
  }
}

// A rectangle in pixels of the 1x page, measured from the top-left corner.
struct AtlasRegion {
  int x, y, w, h;
};
struct Atlas {
  // File name of the page, relative to the folder of the atlas; empty when the atlas could not be
  // read.
  std::string page;
  int w = 0, h = 0;
  std::map<std::string, AtlasRegion> regions;
};

// Reads a one-page atlas. A line without a colon is a name, first the page's and then a region's;
// a line with one is a property of the latest name. A second page's name would be taken for a
// region.
Atlas readAtlas(const std::string& path) {
  Atlas a;
  std::ifstream f(path);
  std::string line, current;
  while (std::getline(f, line)) {
    if (line.empty()) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) {
      if (a.page.empty())
        a.page = line;
      else
        current = line, a.regions[current] = {};
      continue;
    }
    // For "bounds: 2, 4, 60, 80" the key is "bounds" and the values are 2, 4, 60 and 80; atoi
    // skips the blank before each number.
    std::string key = line.substr(0, colon);
    std::vector<int> v;
    std::stringstream ss(line.substr(colon + 1));
    std::string item;
    while (std::getline(ss, item, ',')) v.push_back(std::atoi(item.c_str()));
    // Until a region has been named, current is empty and "size" belongs to the page. A region
    // that gets no bounds keeps its zeros and later fails the check that it lies on the page.
    if (current.empty() && key == "size" && v.size() == 2) a.w = v[0], a.h = v[1];
    if (!current.empty() && key == "bounds" && v.size() == 4) a.regions[current] = {v[0], v[1], v[2], v[3]};
  }
  return a;
}

// Decodes the whole picture rather than its header, so a truncated file fails too. On failure w
// and h are left unchanged, which is why callers start them at 0.
bool pngSize(const std::string& path, int& w, int& h) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
  }
  // Cairo returns a surface object even on failure, so it is released on both paths.
  cairo_surface_destroy(s);
  return ok;
}

std::string unbase64(const std::string& in) {
  std::string out;
  // bits is the number of waiting bits minus 8, so a byte is ready once it reaches 0. For "TWFu",
  // T brings it to -2 and W to 4; 19 * 64 + 22 = 1238, shifted right by 4, is 77, the letter M.
  int val = 0, bits = -8;
  for (char c : in) {
    const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* p = std::strchr(k, c);
    // Line breaks and "=" padding are skipped. The zero test is needed because strchr also finds
    // the terminator of the alphabet string.
    if (!p || c == 0) continue;
    val = (val << 6) + int(p - k);
    bits += 6;
    if (bits >= 0) {
      out.push_back(char((val >> bits) & 0xff));
      bits -= 8;
    }
  }
  return out;
}

std::string gunzip(const std::string& in) {
  z_stream z{};
  // 15 is the largest window and adding 16 makes zlib expect a gzip wrapper; data with a bare zlib
  // header is refused.
  inflateInit2(&z, 15 + 16);
  std::string out;
  char buf[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = uInt(in.size());
  int rc;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    // Input that ends early brings a code other than Z_OK once no progress is possible, so the
    // loop ends on truncated data as well.
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
  } while (rc == Z_OK);
  inflateEnd(&z);
  // Partial output is discarded: a caller gets the complete data or an empty string.
  return rc == Z_STREAM_END ? out : std::string();
}

// What the game needs of each skeleton.
struct SkeletonNeeds {
  // Also the file stem: checkSkeleton opens name.json and name.atlas.
  const char* name;
  std::vector<std::string> animations;
  std::vector<std::string> slots;
  double mouthX, mouthY;  // where the mouth slot's picture must be centred (setup pose), +-12
};

// Names are compared exactly, so the spellings here have to match the skeleton files, "Idel"
// included. A NAN mouth position means that skeleton's mouth is not checked.
std::vector<SkeletonNeeds> needs() {
  std::vector<std::string> babySlots = {"milk_mouth_dirt"};
  // Adds ten pacifier and ten toy slots, which with the milk slot makes 21 for the baby.
  for (int k = 1; k <= 10; ++k) {
    babySlots.push_back("Dress/pacifier/" + std::to_string(k));
    babySlots.push_back("Dress/Toy/" + std::to_string(k));
  }
  return {
      {"Mom",
       {"Idel", "Idel_EB", "Down", "Left", "Right", "Happy", "Happy_EB", "Oh", "Pain", "Eye_Close", "Sad", "Eat"},
       {"mouth"},
       12,
       752},
      {"baby",
       {"Idle", "Idle_EB", "Idle_Left", "Idle_Right", "Down", "Tap_1", "Tap_2", "Eat", "Sleep"},
       babySlots,
       -20,
       302},
      {"Doctor", {"Idel"}, {}, NAN, NAN},
      {"Nurse", {"Animation_1", "Animation_2"}, {}, NAN, NAN},
  };
}

// Works from the outside in: the JSON, the atlas and its pages, then bones, slots, attachments and
// animations, and last the mouth. Later stages use the maps filled by earlier ones, so the order
// matters.
void checkSkeleton(const std::string& dir, const SkeletonNeeds& n) {
  const std::string base = dir + "/" + n.name;
  json j;
  try {
    j = json::parse(readFile(base + ".json"));
  } catch (const std::exception& e) {
    expect(false, std::string(n.name) + ".json parses: " + e.what());
    return;
  }
  // rfind with position 0 can match just at the start, which makes this a prefix test.
  expect(j["skeleton"]["spine"].get<std::string>().rfind("4.", 0) == 0, std::string(n.name) + ": 4.x spelling");
  Atlas atlas = readAtlas(base + ".atlas");
  int pw = 0, ph = 0;
  expect(pngSize(dir + "/" + atlas.page, pw, ph), std::string(n.name) + ": atlas page " + atlas.page + " decodes");
  expect(pw == atlas.w && ph == atlas.h, std::string(n.name) + ": atlas size matches its page");
  for (int scale : eng::kPictureScales) {
    const std::string twin = eng::scaledFileName(atlas.page, scale);
    int tw = 0, th = 0;
    expect(pngSize(dir + "/" + twin, tw, th) && tw == pw * scale && th == ph * scale,
           std::string(n.name) + ": page " + twin + " is the page at " + std::to_string(scale) + "x");
  }
  for (auto& [name, r] : atlas.regions)
    expect(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= pw && r.y + r.h <= ph,
           std::string(n.name) + ": region " + name + " lies on the page");

  // Bones: parents first; world positions of the setup pose (no rotation or scale in setup).
  std::map<std::string, std::pair<double, double>> world;
  for (auto& b : j["bones"]) {
    std::string name = b["name"];
    double x = b.value("x", 0.0), y = b.value("y", 0.0);
    // World positions below are plain sums of offsets, which holds only while setup bones carry no
    // rotation, scale or changed inheritance.
    expect(!b.contains("rotation") && !b.contains("scaleX") && !b.contains("transform") && !b.contains("inherit"),
           std::string(n.name) + ": bone " + name + " keeps the plain setup (inherit normal)");
    if (b.contains("parent")) {
      auto p = world.find(b["parent"]);
      expect(p != world.end(), std::string(n.name) + ": bone " + name + " comes after its parent");
      // One pass is enough because a parent precedes its children: a parent at (0, 700) and a
      // child offset of (12, 52) give (12, 752). With the parent missing, the bone keeps its own
      // offset so the remaining checks can go on.
      if (p != world.end()) x += p->second.first, y += p->second.second;
    }
    world[name] = {x, y};
  }
  std::set<std::string> slots;
  std::map<std::string, std::string> slotBone;
  for (auto& s : j["slots"]) {
    slots.insert(s["name"]);
    slotBone[s["name"]] = s["bone"];
    expect(world.count(s["bone"]), std::string(n.name) + ": slot " + s["name"].get<std::string>() + " has a bone");
  }
  for (auto& s : n.slots) expect(slots.count(s), std::string(n.name) + ": slot " + s);
  // Attachments are looked up in the first skin alone.
  auto& skin = j["skins"][0];
  expect(skin["name"] == "default", std::string(n.name) + ": default skin");
  for (auto& [slot, atts] : skin["attachments"].items()) {
    for (auto& [key, a] : atts.items()) {
      // An attachment without a path uses its own key as the region name.
      std::string path = a.value("path", key);
      expect(!a.contains("type") || a["type"] == "region", std::string(n.name) + ": " + key + " is a region");
      auto r = atlas.regions.find(path);
      expect(r != atlas.regions.end(), std::string(n.name) + ": region " + path + " exists in the atlas");
      // The failed expectation above does not return, so the iterator has to be tested before it
      // is dereferenced.
      if (r != atlas.regions.end())
        expect(r->second.w == a["width"].get<int>() && r->second.h == a["height"].get<int>(),
               std::string(n.name) + ": " + path + " has its region's size");
    }
  }
  for (auto& a : n.animations) expect(j["animations"].contains(a), std::string(n.name) + ": animation " + a);
  for (auto& [name, anim] : j["animations"].items()) {
    // Two keys on one timeline count as movement, since a single key just holds a pose. The key
    // values themselves are not compared.
    bool moves = false;
    if (anim.contains("bones"))
      for (auto& [bone, tls] : anim["bones"].items()) {
        expect(world.count(bone), std::string(n.name) + "/" + name + ": keys an existing bone " + bone);
        for (auto& [tl, keys] : tls.items()) {
          expect(tl == "rotate" || tl == "translate" || tl == "scale",
                 std::string(n.name) + "/" + name + ": timeline " + tl);
          if (keys.size() >= 2) moves = true;
        }
      }
    if (anim.contains("slots"))
      for (auto& [slot, tls] : anim["slots"].items()) {
        // On these slots an animation may switch the attachment but not key the colour; other
        // slots may use rgba and alpha too.
        bool dressed = slot.rfind("Dress/", 0) == 0 || slot == "milk_mouth_dirt";
        for (auto& [tl, keys] : tls.items()) {
          expect(tl == "attachment" || tl == "rgba" || tl == "alpha",
                 std::string(n.name) + "/" + name + ": slot timeline " + tl);
          expect(!dressed || tl == "attachment",
                 std::string(n.name) + "/" + name + ": never keys the colour of " + slot);
          if (keys.size() >= 2) moves = true;
        }
      }
    expect(moves, std::string(n.name) + "/" + name + ": really moves");
  }
  // Without this test NAN would fail the comparison below, because comparisons with it are false.
  if (!std::isnan(n.mouthX)) {
    const std::string slot = n.name == std::string("baby") ? "milk_mouth_dirt" : "mouth";
    auto& atts = skin["attachments"][slot];
    std::string key = n.name == std::string("baby") ? "milk_mouth_dirt" : "mouth_smile";
    auto b = world[slotBone[slot]];
    // Bone position plus attachment offset gives the picture's centre. For Mom, wanted at 12, 752,
    // x may lie from 0 to 24 and y from 740 to 764.
    double x = b.first + atts[key].value("x", 0.0), y = b.second + atts[key].value("y", 0.0);
    char msg[160];
    std::snprintf(msg, sizeof msg, "%s: mouth at %.0f, %.0f (want %.0f, %.0f)", n.name, x, y, n.mouthX, n.mouthY);
    expect(std::abs(x - n.mouthX) <= 12 && std::abs(y - n.mouthY) <= 12, msg);
  }
}

// A particle file whose embedded texture is drawn at `scale` pixels a point (the 2× twin names a
// texture of its own). Returns the texture's size in pixels (0 × 0 when it does not read).
std::pair<uint32_t, uint32_t> checkParticle(const std::string& path, int scale) {
  pugi::xml_document doc;
  auto res = doc.load_file(path.c_str());
  expect(bool(res), path + " is well-formed XML");
  auto dict = doc.child("plist").child("dict");
  expect(bool(dict), path + " holds a plist dict");
  std::map<std::string, std::string> values;
  // A plist dict stores a key element followed by its value element, so the next sibling of a key
  // holds its value.
  for (auto k = dict.child("key"); k; k = k.next_sibling("key")) values[k.text().get()] = k.next_sibling().text().get();
  for (const char* k : {"maxParticles", "duration", "particleLifespan", "angle", "speed", "startParticleSize",
                        "finishParticleSize", "startColorAlpha", "blendFuncSource", "blendFuncDestination",
                        "textureFileName", "textureImageData", "emitterType"})
    expect(values.count(k), path + " has " + k);
  const std::string& texture = values["textureFileName"];
  // The 1x file must name a texture without "@"; the twin's must contain, say, "@2x.", where the
  // dot ties the suffix to the extension.
  expect(scale == 1 ? texture.find('@') == std::string::npos
                    : texture.find("@" + std::to_string(scale) + "x.") != std::string::npos,
         path + ": texture name " + texture + " carries its scale");
  std::string png = gunzip(unbase64(values["textureImageData"]));
  expect(png.size() > 24 && png.compare(1, 3, "PNG") == 0, path + ": embedded texture is a gzip'd PNG");
  // The reads below reach byte 23, so shorter data has to leave here.
  if (png.size() <= 24) return {0, 0};
  auto be32 = [&](size_t at) {
    // PNG stores integers with the high byte first. The uint8_t casts keep bytes above 127 from
    // being sign-extended.
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
  };
  // The 8-byte signature and the first chunk's length and type take 16 bytes; width and height
  // follow.
  return {be32(16), be32(20)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen_check ASSETS_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::string scratch = (fs::temp_directory_path() / "assetgen_check-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so scratch holds the created folder from
  // here on.
  if (!mkdtemp(scratch.data())) {
    std::perror("assetgen_check: mkdtemp");
    return 1;
  }
  pinToolEnvironment(scratch);
  std::vector<std::string> expected;
  for (const auto& a : expand())
    for (auto& f : outputsOf(a)) expected.push_back(f);
  // Sorting puts duplicates side by side for adjacent_find and gives the order that manifest.txt
  // is compared with.
  std::sort(expected.begin(), expected.end());
  expect(std::adjacent_find(expected.begin(), expected.end()) == expected.end(), "no asset name is listed twice");

  for (auto& f : expected) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing, so the loop goes
    // on to the next name.
    auto size = fs::file_size(dir + "/" + f, ec);
    expect(!ec && size > 0, f + " exists and is not empty");
  }
  {
    std::ifstream m(dir + "/manifest.txt");
    std::vector<std::string> listed;
    for (std::string l; std::getline(m, l);) listed.push_back(l);
    // Order counts as well as content. A manifest.txt that cannot be opened reads as an empty
    // list.
    expect(listed == expected, "manifest.txt lists exactly the baked files, sorted");
  }
  for (const auto& a : expand()) {
    const std::string path = dir + "/" + a.name;
    switch (a.row->kind) {
      case Kind::Picture:
        // Every set at exactly its scale times the design size, so each draws at that size. A
        // picture with transparent margins is baked without them; its frame keeps the size it
        // was painted at, so every box and touch area built on it stays.
        for (int scale : eng::kPictureScales) {
          const std::string name = eng::scaledFileName(a.name, scale);
          const int ew = a.row->w * scale, eh = a.row->h * scale;
          int w = 0, h = 0;
          bool ok = pngSize(dir + "/" + name, w, h);
          const std::string png = readFile(dir + "/" + name);
          const std::optional<eng::PictureFrame> frame = eng::pngFrame(std::vector<uint8_t>(png.begin(), png.end()));
          // A trimmed picture is judged by its frame: at design size 120x80 and scale 2, a 200x160
          // picture with a 240x160 frame passes. Without a frame the picture itself must be
          // 240x160.
          const int fw = frame ? frame->width : w, fh = frame ? frame->height : h;
          expect(ok && fw == ew && fh == eh,
                 name + " decodes with the size it was painted at, " + std::to_string(ew) + "x" + std::to_string(eh));
          expect(!frame || w < fw || h < fh, name + " carries a frame only when it was trimmed");
        }
        break;
      case Kind::Particle: {
        const auto base = checkParticle(path, 1);
        for (int scale : eng::kPictureScales) {
          if (scale == 1) continue;
          const auto twin = checkParticle(dir + "/" + eng::scaledFileName(a.name, scale), scale);
          // Requiring a nonzero base keeps two unreadable textures, 0x0 each, from passing as a
          // matching pair.
          expect(base.first > 0 && twin.first == base.first * scale && twin.second == base.second * scale,
                 a.name + ": the " + std::to_string(scale) + "x texture is the 1x one at that scale");
        }
        break;
      }
      case Kind::Sound: {
        std::string head = readFile(path).substr(0, 3);
        // An MP3 starts with an ID3 tag or with a frame header, whose first eleven bits are set:
        // 0xff and the top three bits of the next byte.
        expect(head == "ID3" || (uint8_t(head[0]) == 0xff && (uint8_t(head[1]) & 0xe0) == 0xe0), a.name + " is an MP3");
        double secs = soxiSeconds(path);
        expect(secs > 0.1 && secs < 40, a.name + " has a sensible length");
        if (a.row->pattern == std::string("Music_%d.mp3")) {
          // Indexed by a.index - 1, so songs count from 1 to 4; a fifth would need its length
          // added here.
          static constexpr double kShown[4] = {14.4, 15.31, 8.47, 15.24};
          char msg[96];
          std::snprintf(msg, sizeof msg, "%s lasts %.3f s, the player shows %.2f", a.name.c_str(), secs,
                        kShown[a.index - 1]);
          expect(std::abs(secs - kShown[a.index - 1]) <= 0.05, msg);
        }
        break;
      }
      case Kind::Font: {
        // The first signature below starts with a zero byte, so it is built with an explicit
        // length; as a plain C string it would be empty.
        std::string f = readFile(path);
        // A font (TrueType or OpenType with PostScript outlines), or a collection of fonts.
        expect(f.size() > 1000 && (f.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || f.compare(0, 4, "OTTO") == 0 ||
                                   f.compare(0, 4, "ttcf") == 0),
               a.name + " is a TrueType or OpenType font");
        // The second output of a font entry is its licence text. Leaving off the first letter
        // matches both "License" and "license".
        expect(readFile(dir + "/" + outputsOf(a)[1]).find("icense") != std::string::npos,
               a.name + ": its licence beside it");
        break;
      }
      case Kind::Catalogue: {
        // A message catalogue (either byte order) with the header and at least one word.
        const std::string mo = readFile(path);
        uint32_t magic = 0, count = 0;
        // A file too short for these fields leaves magic at 0 and fails below.
        if (mo.size() >= 12) {
          std::memcpy(&magic, mo.data(), 4);
          std::memcpy(&count, mo.data() + 8, 4);
        }
        // The magic number reading backwards means the file has the other byte order, so the count
        // needs swapping too. The header is itself an entry, hence at least 2.
        if (magic == 0xde120495) count = __builtin_bswap32(count);
        expect((magic == 0x950412de || magic == 0xde120495) && count >= 2, a.name + " is a message catalogue");
        break;
      }
      case Kind::Skeleton: break;
    }
  }
  // Driven by needs(), not by the manifest: a skeleton added to the manifest alone gets no more
  // than the presence checks above.
  for (auto& n : needs()) checkSkeleton(dir, n);
  fs::remove_all(scratch);
  std::printf("assetgen_check: %d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
