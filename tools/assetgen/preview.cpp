// SPDX-License-Identifier: GPL-3.0-or-later
// Preview pictures for the art review: each scene's background with its characters in the setup
// pose at the scene's positions, key props, and the touch targets outlined, so one look shows
// whether a mouth, head or belly lands on its target. Written by `assetgen OUT --previews DIR`.
#include "preview.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "canvas.h"
#include "util.h"

namespace assetgen {

using json = nlohmann::json;
using namespace art;

namespace {

// Composes five 768 by 1024 check pictures from asset files on disk and saves them as PNGs. Scene
// positions are given with y growing upwards from the bottom edge, and the drawing helpers
// subtract them from this height to get cairo's downward y, so it must match the height of the
// surfaces. writePreviews lists each scene from back to front, because later calls cover earlier
// ones. Single images go through sprite, while jointed characters go through drawSkeleton, which
// reads a JSON file, an atlas and its page image on every call.
constexpr double kH = 1024;

// A rectangle inside the atlas page, in pixels from its top left corner, with the fields in the
// order in which the atlas lists them.
struct Region {
  int x, y, w, h;
};

// Draws a character in its setup pose with the skeleton's origin at (px, py). Bone and attachment
// offsets are only added up and scaled; rotation and bone scale are not read. Slots are drawn in
// file order, so that order decides what lies in front.
void drawSkeleton(cairo_t* cr, const std::string& assets, const std::string& name, double px, double py, double scale,
                  const std::map<std::string, double>& slotAlpha) {
  json j = json::parse(readFile(assets + "/" + name + ".json"));
  std::ifstream af(assets + "/" + name + ".atlas");
  std::string line, page, cur;
  std::map<std::string, Region> regions;
  while (std::getline(af, line)) {
    if (line.empty()) continue;
    auto c = line.find(':');
    // A line without a colon is a name: the first names the page image, later ones name regions.
    // For example "a.png", "size: 64,64", "arm", "bounds: 2,4,30,40" stores {2, 4, 30, 40} under
    // arm, and the size line is skipped because no region has begun. A second page would be taken
    // for a region, so one page is expected.
    if (c == std::string::npos) {
      if (page.empty())
        page = line;
      else
        cur = line;
    } else if (!cur.empty() && line.compare(0, 6, "bounds") == 0) {
      Region r{};
      std::sscanf(line.c_str() + c + 1, "%d, %d, %d, %d", &r.x, &r.y, &r.w, &r.h);
      regions[cur] = r;
    }
  }
  cairo_surface_t* img = cairo_image_surface_create_from_png((assets + "/" + page).c_str());
  std::map<std::string, std::pair<double, double>> world;
  for (auto& b : j["bones"]) {
    double x = b.value("x", 0.0), y = b.value("y", 0.0);
    if (b.contains("parent")) {
      // The parent's position must already be in the map, so bones have to be listed parents
      // first. An unknown parent would be created here at (0, 0) and the child would lose its
      // offset.
      auto& p = world[b["parent"]];
      x += p.first;
      y += p.second;
    }
    world[b["name"]] = {x, y};
  }
  // Only the first skin is looked at. Each slot with an attachment must have an entry there, since
  // reading values from a missing one makes the JSON library throw.
  auto& skin = j["skins"][0]["attachments"];
  for (auto& s : j["slots"]) {
    if (!s.contains("attachment")) continue;
    std::string key = s["attachment"];
    auto& a = skin[s["name"].get<std::string>()][key];
    std::string path = a.value("path", key);
    // An unknown path yields an all-zero region, whose clip is empty, so nothing is drawn for that
    // slot.
    Region r = regions[path];
    auto b = world[s["bone"]];
    double cx = px + scale * (b.first + a.value("x", 0.0)), cy = py + scale * (b.second + a.value("y", 0.0));
    double w = a["width"].get<double>() * scale, h = a["height"].get<double>() * scale;
    // Slots not named in the map are fully opaque, so callers list just the exceptions, and zero
    // or less skips the slot altogether.
    auto al = slotAlpha.find(s["name"]);
    double alpha = al == slotAlpha.end() ? 1.0 : al->second;
    if (alpha <= 0) continue;
    cairo_save(cr);
    // Turns a centre measured from the bottom into a top left corner measured from the top. With
    // cy = 100 and h = 40 the image runs from 904 to 944, whose middle is 1024 - 100.
    cairo_translate(cr, cx - w / 2, kH - cy - h / 2);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_clip(cr);
    // The page is shifted so that the region's corner lands on the origin, and the clip keeps
    // neighbouring regions out. Pixels are drawn at the region's own size, so it must equal the
    // attachment's size for the centring to hold.
    cairo_set_source_surface(cr, img, -r.x, -r.y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
  cairo_surface_destroy(img);
}

// x and y give the centre of the image, and scaling keeps that centre in place. A 768 by 1024
// background therefore goes to (384, 512) to fill the canvas from its top left corner.
void sprite(cairo_t* cr, const std::string& assets, const std::string& file, double x, double y, double scale = 1,
            double alpha = 1) {
  cairo_surface_t* img = cairo_image_surface_create_from_png((assets + "/" + file).c_str());
  double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  cairo_save(cr);
  cairo_translate(cr, x - w * scale / 2, kH - y - h * scale / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

// Here x and y are the lower left corner and not the centre as in sprite. A box at y = 646 with
// height 20 covers canvas rows 358 to 378.
void target(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, kH - y - h, w, h);
  line(cr, rgb(0xff0000, 0.9), 2);
}
void dot(cairo_t* cr, double x, double y) {
  circle(cr, x, kH - y, 5);
  setColor(cr, rgb(0x0000ff, 0.9));
  cairo_fill(cr);
}

// Gives alpha 0 to 21 slots: the milk stain, ten pacifiers and ten toys. The keys must match the
// skeleton's slot names exactly, because a name that matches nothing has no effect.
std::map<std::string, double> hiddenDress() {
  std::map<std::string, double> m{{"milk_mouth_dirt", 0}};
  for (int k = 1; k <= 10; ++k) {
    m["Dress/pacifier/" + std::to_string(k)] = 0;
    m["Dress/Toy/" + std::to_string(k)] = 0;
  }
  return m;
}

}  // namespace

// The images, skeletons and atlases must already have been written to assets, since everything
// here is read back from there.
void writePreviews(const std::string& assets, const std::string& dir) {
  {
    Surface s(768, 1024);
    sprite(s.cr, assets, "MS_BG.png", 384, 512);
    sprite(s.cr, assets, "MS_title_1.png", 384, 840);
    // A negative y puts the skeleton's origin below the bottom edge, so the lower part of the
    // character is cut off by the canvas.
    drawSkeleton(s.cr, assets, "Doctor", 384, -400, 1, {});
    drawSkeleton(s.cr, assets, "Nurse", 100, -100, 1, {});
    drawSkeleton(s.cr, assets, "Mom", 358, -250, 1, {});
    sprite(s.cr, assets, "Play_main_screen.png", 366, 192);
    sprite(s.cr, assets, "Main_Sound_on.png", 700, 68);
    sprite(s.cr, assets, "Main_Rate.png", 205, 68);
    sprite(s.cr, assets, "MS_moreApp.png", 68, 68);
    savePng(s.s, dir + "/preview-title.png");
  }
  // Feeding and checkup share their background, character pose and panel, so both are built by one
  // loop and differ only in the props and target boxes laid on top.
  for (bool checkup : {false, true}) {
    Surface s(768, 1024);
    sprite(s.cr, assets, "FV_BG.png", 384, 512);
    drawSkeleton(s.cr, assets, "Mom", 384, -90, 1, {});
    sprite(s.cr, assets, "bath_view_panel.png", 384, 83);
    if (checkup) {
      sprite(s.cr, assets, "oxygenTank.png", 26, 331);
      sprite(s.cr, assets, "Tissue_Box.png", 719, 261);
      // Props in use are drawn see-through so that the face or body part beneath them can still be
      // judged.
      sprite(s.cr, assets, "cream_use.png", 389, 345, 1, 0.6);
      const char* tools[] = {"checkup_panel_tool_1.png", "checkup_panel_tool_2.png", "checkup_panel_tool_3.png",
                             "checkup_panel_tool_4.png", "checkup_panel_tool_5.png", "checkup_panel_tool_6.png"};
      const double homes[][2] = {{57, 91}, {192, 61}, {369, 66}, {552, 68}, {699, 69}, {10, 312}};
      // File names and positions are paired by index, so both arrays and the count of 6 have to
      // change together.
      for (int i = 0; i < 6; ++i) sprite(s.cr, assets, tools[i], homes[i][0], homes[i][1]);
      sprite(s.cr, assets, "no2_mask_up.png", 84, 360, 1, 0.8);
      const double drops[][2] = {{397, 763}, {337, 687}, {363, 654}, {433, 664}, {426, 785}, {348, 776}, {377, 788}};
      for (auto& d : drops) sprite(s.cr, assets, "drop.png", d[0], d[1]);
      target(s.cr, 386, 646, 20, 20);
      target(s.cr, 380, 386, 20, 20);
      target(s.cr, 381, 347, 20, 20);
      target(s.cr, 390, 664, 20, 20);
      sprite(s.cr, assets, "use_bloodPressureScreen.png", 297, 323, 1, 0.5);
    } else {
      sprite(s.cr, assets, "phone_jiejing.png", 655, 93);
      sprite(s.cr, assets, "panel_glassEmpty.png", 125, 120);
      sprite(s.cr, assets, "Food_Bowl.png", 384, 97);
      // The three glass layers share one position and scale so that they line up, and the last one
      // drawn lies in front.
      sprite(s.cr, assets, "glassBigEmpty.png", 443, 554, 0.7);
      sprite(s.cr, assets, "glass_straw.png", 443, 554, 0.7);
      sprite(s.cr, assets, "glass_up.png", 443, 554, 0.7);
      sprite(s.cr, assets, "side_panel.png", 96, 533);
      // The food pictures form a column with a step of 130, running from y = 827 for the first
      // down to 307 for the fifth.
      for (int i = 1; i <= 5; ++i)
        sprite(s.cr, assets, "food_image_" + std::to_string(i) + ".png", 63,
               827 - (i - 1) * 130 - (i > 2 ? 10 * 0 : 0));
      sprite(s.cr, assets, "main_phone.png", 620, 588, 1, 0.85);
      sprite(s.cr, assets, "icon_songs_1.png", 620, 588);
      sprite(s.cr, assets, "song_prev.png", 545, 448);
      sprite(s.cr, assets, "song_play.png", 623, 448);
      sprite(s.cr, assets, "song_next.png", 702, 448);
      sprite(s.cr, assets, "song_progress.png", 616, 482);
      target(s.cr, 393, 649, 30, 30);
      target(s.cr, 378, 364, 20, 20);
    }
    savePng(s.s, dir + (checkup ? "/preview-checkup.png" : "/preview-feeding.png"));
  }
  {
    Surface s(768, 1024);
    sprite(s.cr, assets, "bath_view_background.png", 384, 512);
    sprite(s.cr, assets, "Bath_main_tub.png", 384, 215);
    sprite(s.cr, assets, "back_water_1.png", 414, 228);
    // The baby goes in after the tub and the rear water but before the front water and the tub's
    // front, which makes it appear to sit inside.
    drawSkeleton(s.cr, assets, "baby", 401, 180, 0.8, hiddenDress());
    const double dirt[][2] = {{390, 325}, {328, 526}, {424, 421}, {482, 547}, {341, 344}, {387, 516}};
    for (int i = 0; i < 6; ++i) sprite(s.cr, assets, "dirt_" + std::to_string(i + 1) + ".png", dirt[i][0], dirt[i][1]);
    sprite(s.cr, assets, "front_water_1.png", 382, 315);
    sprite(s.cr, assets, "Bath_up_part.png", 385, 217);
    sprite(s.cr, assets, "bath_view_panel.png", 384, 83);
    const double bub[][2] = {{285, 562}, {345, 646}, {416, 656}, {503, 602}, {512, 565}, {392, 656}, {403, 664}};
    for (auto& b : bub) sprite(s.cr, assets, "shampoo_bubble.png", b[0], b[1]);
    const double soap[][2] = {{480, 433}, {280, 492}, {360, 588}, {517, 485}, {292, 376}, {426, 301}, {353, 325}};
    for (auto& b : soap) sprite(s.cr, assets, "soap_bubble.png", b[0], b[1], 0.65);
    sprite(s.cr, assets, "panel_shampoo.png", 96, 125);
    sprite(s.cr, assets, "panel_soap.png", 260, 73);
    sprite(s.cr, assets, "panel_towel.png", 477, 70);
    sprite(s.cr, assets, "panel_shower_stick.png", 392, 1022);
    sprite(s.cr, assets, "panel_toy.png", 678, 98);
    sprite(s.cr, assets, "use_toy_1.png", 208, 315);
    dot(s.cr, 398.98, 537.96);
    dot(s.cr, 393, 635);
    savePng(s.s, dir + "/preview-bath.png");
  }
  {
    Surface s(768, 1024);
    sprite(s.cr, assets, "slepping_BG.png", 384, 512);
    sprite(s.cr, assets, "sleeping_bed.png", 384, 497);
    // Starts with all the extras hidden, then overwrites two entries with 1 so that exactly one
    // pacifier and one toy show.
    auto dress = hiddenDress();
    dress["Dress/pacifier/3"] = 1;
    dress["Dress/Toy/2"] = 1;
    drawSkeleton(s.cr, assets, "baby", 379, 218, 1, dress);
    // The blanket has to follow the baby so that it covers it.
    sprite(s.cr, assets, "blanketClosed.png", 384, 346);
    sprite(s.cr, assets, "bath_view_panel.png", 384, 83);
    sprite(s.cr, assets, "Lamp_table.png", 384, 270);
    const char* tools[] = {"sleping_view_panel_milk_bottle.png", "sleping_view_Tissue_Box.png",
                           "sleping_view_panel_Pacifier.png", "sleping_view_panel_toy.png",
                           "sleping_view_lamp_off.png"};
    const double homes[][2] = {{158, 65}, {697, 271}, {374, 70}, {583, 65}, {54, 248}};
    for (int i = 0; i < 5; ++i) sprite(s.cr, assets, tools[i], homes[i][0], homes[i][1]);
    sprite(s.cr, assets, "milk_bottle_4.png", 368, 458, 1, 0.6);
    sprite(s.cr, assets, "milk_mouth_dirt.png", 356, 521, 1, 0.5);
    // The box covers x from 368 to 418 and y from 517 to 567, counted from the bottom, and is
    // drawn last so that nothing hides it.
    target(s.cr, 368, 517, 50, 50);
    savePng(s.s, dir + "/preview-bedtime.png");
  }
}

}  // namespace assetgen
