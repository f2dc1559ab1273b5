// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/activities/common/mom_activity.h"

#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_node.h"
#include "game/app/touch_feedback.h"
#include "game/app/screen_scale.h"

namespace game {

// Puts the mother in the scene and keeps her moving: scheduled idle rows and one-shots share track
// 0, so addMom has to run before either plays.
eng::SkeletonNode* MomActivity::addMom(int z) {
  const ScreenScale s = ScreenScale::current();
  const eng::Size win = eng::Director::get().winSize();
  auto node = eng::SkeletonNode::create(kMomJson, kMomAtlas, kMomLoadScale);
  node->setName("mom");
  node->setPosition(win.width / 2, kMomY * s.sy);
  node->setScale(s.sx, s.sy);
  node->setAnimation(0, kMomRest, true);
  mom = addChild(std::move(node), z);
  touch_feedback->addCharacter(mom, kMomKind);
  return mom;
}

void MomActivity::startIdleMom() { scheduleIdle([this] { idel_mom(); }); }

// The draw is 1-based and the table 0-based: 5 reads kMomIdleCycle[4], so "Left" plays once and
// "Happy_EB" loops until something else takes the track.
void MomActivity::idel_mom() {
  const int drawn = eng::Director::get().random().intInRange(1, 9);
  const MomIdleRow& row = kMomIdleCycle[drawn - 1];
  mom->clearTrack(0);
  mom->setAnimation(0, row.once, false);
  mom->addAnimation(0, row.then, true, 0);
}

// Idle is cancelled first, or a pending draw could clear track 0 mid-animation; the new interval
// counts from this call, not from the animation's end.
void MomActivity::playMomOnce(const char* animation) {
  cancelIdle();
  mom->clearTracks();
  mom->setAnimation(0, animation, false);
  mom->addAnimation(0, kMomRest, true, 0);
  startIdleMom();
}

}  // namespace game
