// SPDX-License-Identifier: GPL-3.0-or-later
// SqueezedView: what the overlay panel asks of the activity it sits in, so that the panel
// (game/menus) needs no activity header. The activity squeezes itself towards its top edge to
// leave the banner's strip free; `Scale_Full` stops that (vertical scale exactly 1.0) until
// `Scale_View` applies the squeeze again, now and every frame.
#pragma once

namespace game {

class SqueezedView {
 public:
  virtual void Scale_Full() = 0;
  virtual void Scale_View() = 0;

 protected:
  ~SqueezedView() = default;
};

}  // namespace game
