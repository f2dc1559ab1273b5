// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen: bakes every asset of the game into one folder.
//
//   assetgen OUT_DIR [--only TEXT] [--voices FILE,...] [--jobs N] [--previews DIR]
//
// --only bakes the assets whose names contain TEXT; --voices bakes of the voice clips only those
// listed (voices/<code>/<clip>); with either, no manifest or contact sheet is written.
// Pictures are drawn with cairo, at 1× and 2× (see engine/base/pixel_density.h), skeletons and
// particle files are written by code, sounds are
// synthesised and encoded with lame, the voices copied from their recordings in voices/. The same sources give the same bytes on every run.
// Also writes manifest.txt (every file, sorted), picture_sizes.txt (each picture's size) and
// contact-sheet.png (every picture with its name).

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "engine/base/pixel_density.h"
#include "manifest.h"
#include "preview.h"
#include "sounds.h"
#include "util.h"
#include "voices.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The painters draw in design points; at `scale` the surface has that many pixels a point.
void writePicture(const Asset& a, const std::string& out, int scale) {
  Surface s(a.row->w * scale, a.row->h * scale);
  cairo_scale(s.cr, scale, scale);
  a.row->paint(s.cr, a.row->w, a.row->h, a.index);
  if (cairo_status(s.cr) != CAIRO_STATUS_SUCCESS)
    throw BakeError(a.name + ": cairo error " + cairo_status_to_string(cairo_status(s.cr)));
  writeFile(out + "/" + eng::scaledFileName(a.name, scale), pictureBytes(s.s));
}

void makePicture(const Asset& a, const std::string& out) {
  for (int scale : eng::kPictureScales) writePicture(a, out, scale);
}

// A font copied from its Debian package, with the package's copyright file beside it; or only
// the glyphs of a language's catalogue (every character of the .po file) and of printable ASCII.
void makeFont(const Asset& a, const std::string& out) {
  const Row& r = *a.row;
  if (!fs::exists(r.file))
    throw BakeError(std::string("font missing: ") + r.file + " (install " + r.package + ": scripts/setup)");
  if (r.subsetFor) {
    std::string err;
    const std::string po = std::string(QUILL_PO_DIR) + "/" + r.subsetFor + ".po";
    if (run({"pyftsubset", r.file, "--font-number=" + std::to_string(r.fontNumber), "--text-file=" + po, "--unicodes=U+0020-007E",
             "--output-file=" + out + "/" + a.name},
            nullptr, &err) != 0)
      throw BakeError("pyftsubset " + std::string(r.file) + ": " + err);
  } else {
    writeFile(out + "/" + a.name, readFile(r.file));
  }
  const std::string licence = a.name + " is " + r.file + " from the Debian package " + r.package +
                              ",\ncopied under the file name the game loads. Its copyright and licence follow.\n\n";
  writeFile(out + "/" + outputsOf(a)[1], licence + readFile(std::string("/usr/share/doc/") + r.package + "/copyright"));
}

// A language's words on screen: its message catalogue compiled from the source tree's po/.
void makeCatalogue(const Asset& a, const std::string& out) {
  std::string err;
  const std::string po = std::string(QUILL_PO_DIR) + "/" + a.row->language->code + ".po";
  if (run({"msgfmt", "--check-format", "-o", out + "/" + a.name, po}, nullptr, &err) != 0)
    throw BakeError("msgfmt " + po + ": " + err);
}

void makeOne(const Asset& a, const std::string& out, const std::string& tmp) {
  switch (a.row->kind) {
    case Kind::Picture: makePicture(a, out); break;
    case Kind::Skeleton: a.row->rig(out, a.name.substr(0, a.name.size() - 5)); break;
    case Kind::Particle:
      for (int scale : eng::kPictureScales)
        writeFile(out + "/" + eng::scaledFileName(a.name, scale), a.row->emit(scale));
      break;
    case Kind::Sound: makeSound(a, out, tmp); break;
    case Kind::Font: makeFont(a, out); break;
    case Kind::Catalogue: makeCatalogue(a, out); break;
  }
}

// Slow jobs first so the pool ends together: music, then other sounds and skeletons, then the
// biggest pictures.
double cost(const Asset& a) {
  switch (a.row->kind) {
    case Kind::Sound:
      if (a.row->language) return 1e5;  // a recording copied and checked
      return a.row->pattern[0] == 'M' || a.row->pattern[0] == 'B' ? 1e8 : 3e6;
    case Kind::Skeleton: return 2e7;
    case Kind::Picture: return double(a.row->w) * a.row->h * 5;  // the 1× and the 2× set
    default: return 1;
  }
}

void writeContactSheet(const std::vector<Asset>& assets, const std::string& out) {
  std::vector<const Asset*> pics;
  for (const auto& a : assets)
    if (a.row->kind == Kind::Picture) pics.push_back(&a);
  const int cell = 150, label = 26, cols = 12;
  const int rows = int(pics.size() + cols - 1) / cols;
  constexpr int kVoiceLine = 34;
  Surface sheet(cols * cell, rows * (cell + label) + 50 + int(languages().size()) * kVoiceLine);
  cairo_t* cr = sheet.cr;
  art::setColor(cr, art::rgb(0xf4efe6));
  cairo_paint(cr);
  for (size_t i = 0; i < pics.size(); ++i) {
    int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
    // Checkerboard so transparent pictures show their shape.
    for (int y = 0; y < cell - 8; y += 10)
      for (int x = 0; x < cell - 8; x += 10) {
        art::setColor(cr, ((x + y) / 10) % 2 ? art::rgb(0xe2dcd2) : art::rgb(0xfbf8f3));
        cairo_rectangle(cr, cx + 4 + x, cy + 4 + y, std::min(10, cell - 8 - x), std::min(10, cell - 8 - y));
        cairo_fill(cr);
      }
    cairo_surface_t* img = cairo_image_surface_create_from_png((out + "/" + pics[i]->name).c_str());
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      // A trimmed picture is shown in the frame it was painted in.
      const std::string png = readFile(out + "/" + pics[i]->name);
      const std::optional<eng::PictureFrame> frame = eng::pngFrame(std::vector<uint8_t>(png.begin(), png.end()));
      const double pw = cairo_image_surface_get_width(img), ph = cairo_image_surface_get_height(img);
      const double w = frame ? frame->width : pw, h = frame ? frame->height : ph;
      const double left = frame ? frame->offsetX : 0, top = frame ? h - frame->offsetY - ph : 0;
      double k = std::min((cell - 10) / w, (cell - 10) / h);
      cairo_save(cr);
      cairo_translate(cr, cx + cell / 2.0 - w * k / 2, cy + cell / 2.0 - h * k / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, img, left, top);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(img);
    std::string name = pics[i]->name;
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", pics[i]->row->w, pics[i]->row->h);
    double fs = name.size() > 24 ? 8.5 : 10;
    art::toyText(cr, name, fs, cx + 4, cy + cell + 9, art::rgb(0x3a2a22));
    art::toyText(cr, size, 8.5, cx + 4, cy + cell + 21, art::rgb(0x8a7a6a));
  }
  // Below the pictures, the voices: a line per language, its speaker and each clip's words.
  const int voicesTop = rows * (cell + label) + 30;
  art::toyText(
      cr, "Voices (voices/<code>/): " + std::string(kVoiceClipNames[0]) + " ... " + kVoiceClipNames[kVoiceClips - 1],
      16, 8, voicesTop - 8, art::rgb(0x3a2a22));
  for (size_t i = 0; i < languages().size(); ++i) {
    const Language& l = languages()[i];
    const double y = voicesTop + 24 + i * kVoiceLine;
    art::toyText(cr, std::string(l.code) + "  " + l.name, 12, 8, y, art::rgb(0x3a2a22));
    art::toyText(cr,
                 l.recipe.engine + " " + l.recipe.voice + " (" + l.recipe.licence + ")",
                 9, 8, y + 14, art::rgb(0x8a7a6a));
    for (int c = 0; c < kVoiceClips; ++c) {
      cairo_save(cr);
      cairo_select_font_face(cr, l.family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, 13);
      art::setColor(cr, art::rgb(0x3a2a22));
      cairo_move_to(cr, 210 + c * 200, y);
      cairo_show_text(cr, l.recipe.words[c].c_str());
      cairo_restore(cr);
      art::toyText(cr, kVoiceClipNames[c], 8.5, 210 + c * 200, y + 14, art::rgb(0x8a7a6a));
    }
  }
  savePng(sheet.s, out + "/contact-sheet.png");
}

// picture_sizes.txt: each picture's size as painted ("name" W H; a trimmed one's frame), so the
// engine can keep a broken picture's place and touch area at the size it should have had.
void writePictureSizes(const std::vector<std::string>& files, const std::string& out) {
  std::ostringstream text;
  for (const auto& f : files) {
    if (f.size() < 4 || f.compare(f.size() - 4, 4, ".png") != 0) continue;
    std::string png = readFile(out + "/" + f);
    const std::vector<uint8_t> bytes(png.begin(), png.end());
    std::optional<std::pair<int, int>> size = eng::pngSize(bytes);
    if (!size) throw BakeError(f + ": not a picture");
    if (std::optional<eng::PictureFrame> frame = eng::pngFrame(bytes))
      size = std::make_pair(frame->width, frame->height);
    text << std::quoted(f) << ' ' << size->first << ' ' << size->second << '\n';
  }
  writeFile(out + "/picture_sizes.txt", text.str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, only, previews, voiceFiles;
  unsigned jobs = std::max(2u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--voices" && i + 1 < argc) {
      voiceFiles = "," + std::string(argv[++i]) + ",";
    } else if (a == "--previews" && i + 1 < argc) {
      previews = argv[++i];
    } else if (a == "--jobs" && i + 1 < argc) {
      jobs = std::max(1, std::atoi(argv[++i]));
    } else if (!a.empty() && a[0] != '-') {
      out = a;
    } else {
      std::fprintf(stderr, "usage: assetgen OUT_DIR [--only TEXT] [--voices FILE,...] [--jobs N] [--previews DIR]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: assetgen OUT_DIR [--only TEXT] [--voices FILE,...] [--jobs N] [--previews DIR]\n");
    return 2;
  }
  auto missing = missingSoundTools();
  for (const char* p : {"msgfmt", "pyftsubset"})
    if (!onPath(p)) missing.push_back(p);
  if (!missing.empty()) {
    std::string list;
    for (auto& m : missing) list += " " + m;
    std::fprintf(stderr, "assetgen: missing programs:%s (install them with scripts/setup)\n", list.c_str());
    return 1;
  }
  auto t0 = std::chrono::steady_clock::now();
  fs::create_directories(out);
  const std::string tmp = out + "/.assetgen-tmp";
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  pinToolEnvironment(tmp);

  std::vector<Asset> all;
  try {
    all = expand();  // reads the voices' recipes
  } catch (const BakeError& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  std::vector<Asset> todo;
  for (const auto& a : all)
    if ((only.empty() || a.name.find(only) != std::string::npos) &&
        (voiceFiles.empty() || !a.row->language || a.row->kind != Kind::Sound ||
         voiceFiles.find("," + a.name + ",") != std::string::npos))
      todo.push_back(a);
  std::stable_sort(todo.begin(), todo.end(), [](const Asset& a, const Asset& b) { return cost(a) > cost(b); });
  for (const auto& a : todo) fs::create_directories(fs::path(out + "/" + a.name).parent_path());

  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::vector<std::string> errors;
  auto worker = [&] {
    for (size_t i; (i = next++) < todo.size();) {
      try {
        makeOne(todo[i], out, tmp);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(errMutex);
        errors.push_back(todo[i].name + ": " + e.what());
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < jobs; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  fs::remove_all(tmp);
  if (!errors.empty()) {
    std::sort(errors.begin(), errors.end());
    for (auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    return 1;
  }

  if (only.empty() && voiceFiles.empty()) {
    std::vector<std::string> files;
    for (const auto& a : all)
      for (auto& f : outputsOf(a)) files.push_back(f);
    std::sort(files.begin(), files.end());
    std::string text;
    for (auto& f : files) text += f + "\n";
    writeFile(out + "/manifest.txt", text);
    writePictureSizes(files, out);
    writeContactSheet(all, out);
  }
  if (!previews.empty()) {
    fs::create_directories(previews);
    writePreviews(out, previews);
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("assetgen: %zu assets in %s (%.1f s, %u threads)\n", todo.size(), out.c_str(), secs, jobs);
  return 0;
}
