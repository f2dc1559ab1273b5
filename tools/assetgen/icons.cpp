// SPDX-License-Identifier: GPL-3.0-or-later
// icongen: writes the desktop's icon set for the program, the logo's bee on its sky tile.
//
//   icongen OUT_DIR
//
// OUT_DIR/hicolor/NxN/apps/quillabee.png for N = 16 ... 512, and
// OUT_DIR/hicolor/scalable/apps/quillabee.svg, the same drawing as a vector picture.
#include <cairo-svg.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pictures.h"
#include "util.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icongen OUT_DIR\n");
    return 2;
  }
  const fs::path out = fs::path(argv[1]) / "hicolor";
  try {
    for (int n : kSizes) {
      const fs::path dir = out / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
      fs::create_directories(dir);
      assetgen::Surface s(n, n);
      assetgen::paintAppIcon(s.cr, n, n, 0);
      assetgen::savePng(s.s, (dir / "quillabee.png").string());
    }
    const fs::path dir = out / "scalable" / "apps";
    fs::create_directories(dir);
    const std::string svg = (dir / "quillabee.svg").string();
    cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), 128, 128);
    cairo_t* cr = cairo_create(surface);
    assetgen::paintAppIcon(cr, 128, 128, 0);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok || !written) throw std::runtime_error("cannot write " + svg);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "icongen: %s\n", e.what());
    return 1;
  }
  return 0;
}
