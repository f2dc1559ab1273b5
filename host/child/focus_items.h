// SPDX-License-Identifier: GPL-3.0-or-later
// FocusItems: what a child who plays with a keyboard or switches can press on the screen now,
// found by the host in the running scene without the screens knowing (host/child/switch_access.h).
//
// Contract:
// - A small table names, screen by screen, the nodes a child touches (menu buttons, page
//   arrows, activity icons, tools, list tiles, songs, fruits, the overlay panel's buttons); its
//   order is the focus order, and an array member's elements follow one another by index.
// - An item is a named node of the running scene that shows (it and every parent visible, at
//   an opacity and a scale above 0) and whose box, in world (design) points, is at least
//   kSmallest points each way and lies at least partly on the screen (a list's tile: the
//   part of it the list's window shows). Of items with the same
//   box (the overlay panel's closed stack) only the one drawn on top is kept.
// - A tool is picked up and carried; anything else is tapped. Of some arrays, any element goes
//   where the hand shows one go (`kin`).
// - rubArea() names the patch a rubbing tool has to go over (the shampoo over the head, a
//   towel over the drops), in world points: the table's patch in the activity layer's space,
//   carried through the layer's squeeze.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/rect.h"

namespace eng {
class Director;
class Node;
}  // namespace eng

namespace host {

struct FocusItem {
  std::string name;
  eng::Rect box;  // world points
  bool tool = false;
  uint8_t opacity = 255;
  // For the elements of an array whose every element goes where the hand shows one go (the
  // food, the fruits): the array's name; else empty.
  std::string kin;
  eng::Vec2 centre() const { return {box.midX(), box.midY()}; }
};

inline constexpr double kSmallest = 16;

std::vector<FocusItem> focusItems(eng::Director& director);
// The item whose box holds `p`, else the nearest one within 60 points; -1 for none.
int itemAt(const std::vector<FocusItem>& items, eng::Vec2 p);
// The patch the tool `name` of the running scene is rubbed over, if it is a rubbing tool.
std::optional<eng::Rect> rubArea(eng::Director& director, const std::string& name);
// The named node `name` under `root` (a depth-first search), or nullptr.
eng::Node* findNamed(eng::Node& root, const std::string& name);

}  // namespace host
