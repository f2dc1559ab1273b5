// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers of the baker: files, PNG bytes, gzip + base64, running programs.
#pragma once

#include <cairo.h>

#include "engine/base/image.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

struct BakeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// A transparent ARGB surface of w x h with a context on it; both released by the destructor.
struct Surface {
  cairo_surface_t* s;
  cairo_t* cr;
  Surface(int w, int h);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
};

std::string pngBytes(cairo_surface_t* s);
// A picture as written to the asset folder, at whatever scale it was painted: its fully
// transparent margins cut off, and the size it was painted at with the kept pixels' place in
// it carried in the PNG (eng::PictureFrame, docs/formats.md), so that layout and touch boxes
// stay those of the whole picture while only the pixels are drawn.
std::string pictureBytes(cairo_surface_t* s);
struct TrimmedPicture {
  eng::Image pixels;
  eng::PictureFrame frame;
};
// The smallest box of `image` holding every pixel not fully transparent and a transparent pixel
// around them where the image has one (a single transparent pixel for a picture with nothing
// to show), and where it sits in the image.
TrimmedPicture trimMargins(const eng::Image& image);
void savePng(cairo_surface_t* s, const std::string& path);

std::string gzipBytes(const std::string& in);
std::string base64(const std::string& in);

// The programs the baker runs see a fixed environment of their own, not the baker's: a home and a
// temporary folder inside `scratchDir` (which must exist), a fixed locale and time zone, one
// thread, and no sound server, so what they write depends only on their arguments and inputs.
// (The speech synthesiser opens the sound system even when it writes a file; the first time a
// home has no sound-server state, the sound library seeds the C library's random numbers from
// the system's entropy, and the synthesiser's noise, and so its samples, differ on that run.)
// The home holds a start-up file for festival that loads no voice of the machine's choosing.
// Call once before the first run(); only PATH is taken from the baker's own environment.
void pinToolEnvironment(const std::string& scratchDir);

// Runs a program with arguments (no shell) in the pinned environment; returns its exit status.
// Standard output is captured into *out when given, else discarded; standard error is kept in
// *err when given.
int run(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr);
bool onPath(const std::string& program);

}  // namespace assetgen
