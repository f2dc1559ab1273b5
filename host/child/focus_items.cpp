// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/focus_items.h"

#include <cmath>
#include <cstdlib>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/list_view.h"

namespace host {

namespace {

struct Entry {
  const char* name;  // a node's name, or an array member's with "[" at its end
  bool tool;
  bool kin = false;  // any element goes where the hand shows one go
};

// Screen by screen, in focus order. Names are the game's members (docs/harness.md).
constexpr Entry kItems[] = {
    // the title screen
    {"play_button", false},
    {"sound_button", false},
    {"more_button", false},
    {"rate_button", false},
    // the selection screen
    {"activity_icons[", false},
    {"next_arrow", false},
    {"prev_arrow", false},
    {"home_button", false},
    // the lists, first while they are open: the bath's toys, the bedtime pacifiers and toys,
    // the feeding's food
    {"toy_buttons[", false},
    {"pacifier_buttons[", false},
    {"food_items[", true, true},
    {"arrow_up", false},
    {"arrow_down", false},
    // the activities' tools, the bedtime milk station's
    {"tools[", true},
    {"spoon", true},
    {"jug", true},
    {"bottle_cap", true},
    // the feeding's glass of juice, and its phone
    {"juice_glass", true},
    {"song_prev", false},
    {"song_play", false},
    {"song_next", false},
    // the juice
    {"fruits[", true, true},
    {"milk_bottle", true},
    {"blender_button", false},
    {"blender_glass", true},
    {"whipper", true},
    // the overlay panel of every activity
    {"settings_item", false},
    {"level_item", false},
    {"sound_item", false},
    {"share_item", false},
    {"grownups_item", false},
};

// The rubbing tools: the patch each is rubbed over, in the activity layer's points.
struct Rub {
  const char* layer;
  const char* tool;
  eng::Rect patch;
};
constexpr Rub kRubs[] = {
    {"bath_view", "tools[0]", {280, 510, 240, 115}},    // shampoo over the head
    {"bath_view", "tools[1]", {275, 250, 250, 300}},    // soap over the face and chest
    {"bath_view", "tools[2]", {290, 265, 235, 275}},    // the towel over the drops
    {"checkup_view", "tools[2]", {360, 290, 80, 20}},   // cream on the belly
    {"checkup_view", "tools[6]", {340, 600, 80, 110}},  // the towel over the sweat drops
    {"sleeping_baby", "tools[1]", {330, 485, 40, 20}},  // the tissue over the milk mark
};

constexpr double kScreenW = 768, kScreenH = 1024, kNear = 60;

bool shows(const eng::Node* n) {
  for (; n; n = n->parent())
    if (!n->isVisible() || n->opacity() == 0 || n->scaleX() == 0 || n->scaleY() == 0) return false;
  return true;
}

// A list's tile scrolled out of its window is not seen: the part of `box` inside every list
// round it.
eng::Rect seenPart(const eng::Node* n, eng::Rect box) {
  for (const eng::Node* p = n->parent(); p; p = p->parent())
    if (dynamic_cast<const eng::ListView*>(p)) {
      const eng::Size s = p->contentSize();
      box = box.intersection(p->nodeToWorldTransform().applyRect(eng::Rect(0, 0, s.width, s.height)));
    }
  return box;
}

// The table's entry for a node's name, as its index; -1 for none.
int entryOf(const std::string& name) {
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const std::string_view e = kItems[i].name;
    if (e.back() == '[' ? name.starts_with(e) : name == e) return static_cast<int>(i);
  }
  return -1;
}

// An array element's index, for the order within its entry.
long indexOf(const std::string& name) {
  const size_t open = name.find('[');
  return open == std::string::npos ? 0 : std::strtol(name.c_str() + open + 1, nullptr, 10);
}

}  // namespace

eng::Node* findNamed(eng::Node& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (eng::Node* c : root.children())
    if (eng::Node* found = findNamed(*c, name)) return found;
  return nullptr;
}

std::vector<FocusItem> focusItems(eng::Director& director) {
  struct Found {
    FocusItem item;
    int entry;
    long index;
  };
  std::vector<Found> found;  // in drawing order
  eng::Scene* scene = director.runningScene();
  if (!scene) return {};
  const eng::Rect screen(0, 0, kScreenW, kScreenH);
  std::vector<eng::Node*> stack{scene};
  while (!stack.empty()) {
    eng::Node* n = stack.back();
    stack.pop_back();
    if (!n->isVisible()) continue;
    const std::vector<eng::Node*> children = n->children();
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
    const int entry = n->name().empty() ? -1 : entryOf(n->name());
    if (entry < 0 || !shows(n)) continue;
    const eng::Size size = n->contentSize();
    const eng::Rect box = seenPart(n, n->nodeToWorldTransform().applyRect(eng::Rect(0, 0, size.width, size.height)));
    if (box.size.width < kSmallest || box.size.height < kSmallest || !box.intersectsRect(screen)) continue;
    // The one drawn on top of a stack of the same box is the one a touch finds.
    std::erase_if(found, [&](const Found& f) { return f.item.box == box; });
    found.push_back({{n->name(), box, kItems[entry].tool, n->opacity(), kItems[entry].kin ? kItems[entry].name : ""},
                     entry,
                     indexOf(n->name())});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.entry != b.entry ? a.entry < b.entry : a.index < b.index;
  });
  std::vector<FocusItem> out;
  for (Found& f : found) out.push_back(std::move(f.item));
  return out;
}

int itemAt(const std::vector<FocusItem>& items, eng::Vec2 p) {
  int best = -1;
  double nearest = kNear;
  for (size_t i = 0; i < items.size(); ++i) {
    const eng::Rect& b = items[i].box;
    const double dx = std::max(0.0, std::abs(p.x - b.midX()) - b.size.width / 2);
    const double dy = std::max(0.0, std::abs(p.y - b.midY()) - b.size.height / 2);
    const double d = std::hypot(dx, dy);
    if (d < nearest || (d == 0 && best < 0)) nearest = d, best = static_cast<int>(i);
    if (d == 0) return static_cast<int>(i);
  }
  return best;
}

std::optional<eng::Rect> rubArea(eng::Director& director, const std::string& name) {
  eng::Scene* scene = director.runningScene();
  if (!scene) return std::nullopt;
  for (const Rub& r : kRubs) {
    if (name != r.tool) continue;
    if (const eng::Node* layer = scene->childByName(r.layer)) return layer->nodeToWorldTransform().applyRect(r.patch);
  }
  return std::nullopt;
}

}  // namespace host
