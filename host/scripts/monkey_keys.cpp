// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/monkey_keys.h"

namespace host {

namespace {

// Presses and moves weigh most: they are what a child at a keyboard or a switch does.
struct KeyWeight {
  AccessKey key;
  int weight;
};
constexpr KeyWeight kKeys[] = {
    {AccessKey::Enter, 20},   {AccessKey::Switch, 20},     {AccessKey::Right, 12},       {AccessKey::Space, 8},
    {AccessKey::Left, 6},     {AccessKey::SwitchMove, 10}, {AccessKey::SwitchPress, 10}, {AccessKey::Tab, 5},
    {AccessKey::ShiftTab, 3}, {AccessKey::Up, 3},          {AccessKey::Down, 3},
};

AccessKey pick(eng::Random& random) {
  int total = 0;
  for (const KeyWeight& k : kKeys) total += k.weight;
  int at = random.intInRange(1, total);
  for (const KeyWeight& k : kKeys) {
    if (at <= k.weight) return k.key;
    at -= k.weight;
  }
  return AccessKey::Enter;
}

}  // namespace

std::vector<Command> monkeyKeyBurst(eng::Random& random) {
  std::vector<Command> out;
  // Mostly one press; a flurry (a child leaning on the switch) one time in six.
  const int presses = random.chance(1.0 / 6) ? random.intInRange(2, 8) : 1;
  for (int i = 0; i < presses; ++i) {
    Command c;
    c.type = Command::Type::Access;
    c.key = pick(random);
    out.push_back(c);
    if (random.chance(0.5)) {
      Command pause;
      pause.type = Command::Type::Frames;
      pause.frames = random.intInRange(1, 6);
      out.push_back(pause);
    }
  }
  Command rest;
  rest.type = Command::Type::Frames;
  rest.frames = random.intInRange(20, 150);  // the ring carries, rubs, or the scan moves on meanwhile
  out.push_back(rest);
  return out;
}

}  // namespace host
