// SPDX-License-Identifier: GPL-3.0-or-later
// A tiny rig builder: bones, slots, region attachments drawn with cairo, keyed animations; writes
// the skeleton JSON (4.x spelling), the atlas (new spelling) and one packed page.
//
// Character space: origin at the skeleton's root, in points. Bones and attachment offsets are
// given y up (as the skeleton file wants them); parts are drawn with cairo in the same space
// flipped to y down (cairo y = -character y), so "the mouth at +752" is drawn at y = -752.
#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

class Rig {
 public:
  using Draw = std::function<void(cairo_t*)>;

  // A bone at a world position (y up) under its parent; the setup pose has no rotation.
  void bone(const std::string& name, const std::string& parent, double worldX, double worldY);
  // A part: a picture whose box in character space is x0..x1, yTop..yBottom (y down, as drawn).
  void part(const std::string& region, double x0, double yTop, double x1, double yBottom, Draw draw);
  // A slot on a bone; `setup` is the attachment shown in the setup pose ("" = none).
  void slot(const std::string& name, const std::string& bone, const std::string& setup);
  // Attach region `region` to `slot` under the key `key` (defaults to the region's name).
  void attach(const std::string& slot, const std::string& region, const std::string& key = "");
  // A slot on `bone` that shows the one region of its own name.
  void picture(const std::string& name, const std::string& bone) {
    slot(name, bone, name);
    attach(name, name);
  }
  // The two eyes "eyeL"/"eyeR" on their bones, open in the setup pose, with their four looks.
  void eyes() {
    for (const char* side : {"L", "R"}) {
      std::string e = std::string("eye") + side;
      slot(e, e, e + "_open");
      for (const char* look : {"open", "closed", "happy", "squeeze"}) attach(e, e + "_" + look);
    }
  }

  struct Anim {
    nlohmann::ordered_json bones = nlohmann::ordered_json::object();
    nlohmann::ordered_json slots = nlohmann::ordered_json::object();
    // Keys are (time, value...) with smooth (ease in-out) Bezier curves between them.
    void rotate(const std::string& bone, const std::vector<std::pair<double, double>>& keys);
    void translate(const std::string& bone, const std::vector<std::array<double, 3>>& keys);
    void scale(const std::string& bone, const std::vector<std::array<double, 3>>& keys);
    // Attachment swaps ("" hides the slot).
    void attachment(const std::string& slot, const std::vector<std::pair<double, std::string>>& keys);
    void alpha(const std::string& slot, const std::vector<std::pair<double, double>>& keys);
  };
  Anim& anim(const std::string& name);

  // Writes <name>.json, <name>.atlas, <name>.png into outDir.
  void write(const std::string& outDir, const std::string& name) const;

  std::vector<std::string> slotNames() const;

 private:
  struct BoneDef {
    std::string name, parent;
    double wx, wy;
  };
  struct PartDef {
    std::string region;
    double x0, y0, x1, y1;
    Draw draw;
  };
  struct AttachDef {
    std::string key, region;
  };
  struct SlotDef {
    std::string name, bone, setup;
    std::vector<AttachDef> attachments;
  };
  const BoneDef& findBone(const std::string& name) const;
  const PartDef& findPart(const std::string& region) const;
  std::vector<BoneDef> bones_;
  std::vector<PartDef> parts_;
  std::vector<SlotDef> slots_;
  std::vector<std::pair<std::string, Anim>> anims_;
};

}  // namespace assetgen
