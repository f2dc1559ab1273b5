// SPDX-License-Identifier: GPL-3.0-or-later
// SkeletonNode: a skeletal animation in the scene graph. It reads a skeleton JSON file and its
// atlas, poses the skeleton from its animation tracks every frame, and draws each slot's region
// attachment as a textured quad, in slot order.
//
// Contract:
// - Files are named relative to the asset folder; the atlas's page images relative to the
//   atlas's own folder. `scale` is the load scale (it multiplies the file's lengths).
// - The node's origin is the skeleton's origin (the root bone's parent): position, scale,
//   rotation and z-order work as for any node; the content size stays 0. The node's opacity and
//   tint multiply every vertex colour.
// - A file that is missing or malformed gives an empty node that works (draws nothing, ignores
//   animation calls) and one `error` line; attachments whose atlas region is missing are
//   reported in one `error` line and not drawn.
// - Animation calls (see AnimationState): setAnimation, addAnimation, clearTrack, clearTracks.
//   An unknown animation name changes nothing and is reported once per name.
// - findSlot(name)->color.a = 0 hides that slot's attachment and 1 shows it; the value lasts
//   while animations play unless one of them keys that slot's colour.
// - Dump fields: `animation` and `queued` (track 0's entry and the one queued after it, or
//   null) and `slots` (slot name → alpha for every slot whose alpha is not 1).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"

namespace eng {

class SkeletonNode : public Node {
 public:
  // Reads `jsonFile` and `atlasFile` (relative to the asset folder); never null.
  static std::unique_ptr<SkeletonNode> create(const std::string& jsonFile, const std::string& atlasFile,
                                              double scale = 1);
  // From data already read; the atlas's pages are looked up in `pageDir` (relative to the
  // asset folder). `label` names the skeleton in error lines.
  static std::unique_ptr<SkeletonNode> create(std::shared_ptr<const SkeletonData> data, const Atlas& atlas,
                                              const std::string& pageDir, std::string label = "skeleton");

  explicit SkeletonNode(std::shared_ptr<const SkeletonData> data, std::string label);

  // False when the files could not be read (the node is then empty).
  bool isLoaded() const { return loaded_; }

  // --- animation tracks (true when the call took effect) ---------------------------------------
  bool setAnimation(int track, const std::string& name, bool loop);
  bool addAnimation(int track, const std::string& name, bool loop, double delay = 0);
  void clearTrack(int track = 0);
  void clearTracks();
  // Name of the entry playing on `track` / queued after it; "" when none.
  std::string currentAnimation(int track = 0) const;
  std::string queuedAnimation(int track = 0) const;

  // --- pose -----------------------------------------------------------------------------------
  // Null when the skeleton has no slot / bone of that name.
  Slot* findSlot(const std::string& name);
  Bone* findBone(const std::string& name);
  // Changes the alpha of slot `name`'s colour; an unknown slot is reported and ignored.
  bool setSlotAlpha(const std::string& name, float alpha);
  // Makes `name` the active skin; an unknown skin is reported and ignored.
  bool setSkin(const std::string& name);
  // Bone world transforms are in skeleton space (see Skeleton); this brings them up to date
  // with the tracks without advancing time.
  void updatePose();
  Skeleton& skeleton() { return skeleton_; }
  const SkeletonData& data() const { return *data_; }

  void update(double dt) override;
  void draw(Renderer& renderer, const Affine& nodeToWorld) override;
  void dumpFields(Json& line) const override;

 private:
  // What drawing one region attachment needs, worked out once at load.
  struct Quad {
    const Texture* texture = nullptr;  // null: not drawable (no region)
    bool pma = false;
    double corner[4][2] = {};          // bone-space corners: bottom-left, top-left, top-right, bottom-right
    float uv[4][2] = {};
  };
  void bindAtlas(const Atlas& atlas, const std::string& pageDir);
  void reportUnknownAnimation(const std::string& name);
  void flush(Renderer& renderer, const Texture* texture, BlendFunc blend);

  std::shared_ptr<const SkeletonData> data_;
  std::string label_;
  Skeleton skeleton_;
  AnimationState state_;
  bool loaded_ = false;
  bool poseDirty_ = false;
  std::vector<std::shared_ptr<Texture>> pages_;
  std::vector<Quad> quads_;  // per attachment of the data
  std::vector<Vertex> batch_;
  std::set<std::string> reported_;
};

}  // namespace eng
