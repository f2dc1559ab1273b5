// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/skeleton_node.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/base/file_io.h"
#include "engine/base/safe_read.h"
#include "engine/scene/director.h"

namespace eng {

namespace {

// Turns a skeleton file and its atlas into a scene node that draws each slot as a textured quad.
// Loading happens once: create() reads and parses both texts, then bindAtlas() works out one
// bone-space quad per attachment. After that update() advances the tracks and poses the skeleton,
// and draw() joins quad, bone and node transform for each slot. poseDirty_ connects the two:
// starting an animation or advancing time sets it, and updatePose() applies the tracks and clears
// it. A failed load gives the same kind of node over empty data, with loaded_ left false.
std::optional<std::string> readText(const std::string& file) {
  auto bytes = readFile(joinPath(Director::get().textures().assetDir(), file), FileKind::Data);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Only Normal and Additive depend on premultiplied pixels; Multiply and Screen use one blend for
// both kinds of texture.
BlendFunc blendFor(SlotBlend blend, bool pma) {
  switch (blend) {
    case SlotBlend::Additive: return pma ? BlendFunc::premultipliedAdditive() : BlendFunc::additive();
    case SlotBlend::Multiply: return BlendFunc::multiply();
    case SlotBlend::Screen: return BlendFunc::screen();
    case SlotBlend::Normal: break;
  }
  return pma ? BlendFunc::premultipliedNormal() : BlendFunc::normal();
}

// Clamping comes first so that the rounded result fits a byte. For example 0.5 gives 127.5, which
// rounds to 128, and 1.3 gives 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::unique_ptr<SkeletonNode> SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile,
                                                   double scale) {
  TextureCache& assets = Director::get().textures();
  const std::string label = "skeleton '" + jsonFile + "'";
  // One error per broken file, however many nodes are made from it.
  auto emptyNode = [&](const std::string& file, const std::string& why) {
    assets.reportBroken(file, why);
    // This calls the constructor directly, so loaded_ stays false and later animation calls return
    // false without a second error.
    return std::make_unique<SkeletonNode>(SkeletonData::empty(), label);
  };

  std::optional<std::string> json = readText(jsonFile);
  if (!json) return emptyNode(jsonFile, label + ": cannot read the file");
  std::string why;
  std::shared_ptr<const SkeletonData> data = SkeletonData::parse(*json, scale, &why);
  if (!data) return emptyNode(jsonFile, label + ": " + why);

  std::optional<std::string> atlasText = readText(atlasFile);
  if (!atlasText) return emptyNode(atlasFile, "atlas '" + atlasFile + "': cannot read the file");
  std::optional<Atlas> atlas = Atlas::parse(*atlasText, &why);
  if (!atlas) return emptyNode(atlasFile, "atlas '" + atlasFile + "': " + why);

  // Page images sit beside the atlas, so its folder is passed on: "ui/hero.atlas" gives "ui", and
  // a bare file name gives an empty folder.
  return create(std::move(data), *atlas, std::filesystem::path(atlasFile).parent_path().generic_string(), label);
}

std::unique_ptr<SkeletonNode> SkeletonNode::create(std::shared_ptr<const SkeletonData> data, const Atlas& atlas,
                                                   const std::string& pageDir, std::string label) {
  // Null data is replaced here because the constructor dereferences data_ to build the animation
  // state.
  auto node = std::make_unique<SkeletonNode>(data ? std::move(data) : SkeletonData::empty(), std::move(label));
  node->bindAtlas(atlas, pageDir);
  node->loaded_ = true;
  return node;
}

// The initialisers after data_ use the member, not the parameter, which has been moved from by
// then. This relies on data_ being declared before skeleton_ and state_ in the class.
SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data, std::string label)
    : data_(std::move(data)), label_(std::move(label)), skeleton_(data_), state_(*data_) {
  setSelfUpdating(true);
}

void SkeletonNode::bindAtlas(const Atlas& atlas, const std::string& pageDir) {
  TextureCache& textures = Director::get().textures();
  // pages_ keeps the atlas's page order, so a region's page number indexes both lists. It also
  // shares ownership of the textures, which the raw pointers in quads_ need for as long as the
  // node draws.
  for (const AtlasPage& page : atlas.pages()) pages_.push_back(textures.get(joinPath(pageDir, page.name)));

  // Indexed like the data's attachments. An entry skipped below keeps its null texture, which
  // draw() takes as not drawable.
  quads_.assign(data_->attachments().size(), Quad{});
  std::string missing;
  for (size_t i = 0; i < quads_.size(); ++i) {
    const RegionAttachment& att = data_->attachments()[i];
    const AtlasRegion* region = atlas.findRegion(att.path);
    if (!region) {
      // The quotes are part of the search, so 'arm' is not taken as listed already because
      // 'forearm' is. A path used by several attachments is named once.
      if (missing.find("'" + att.path + "'") == std::string::npos)
        missing += (missing.empty() ? "'" : ", '") + att.path + "'";
      continue;
    }
    // The scale factors below divide by these sizes, so zero must not get past this line.
    if (region->originalWidth <= 0 || region->originalHeight <= 0) continue;  // nothing to show
    const AtlasPage& page = atlas.pages()[static_cast<size_t>(region->page)];
    const Texture* texture = pages_[static_cast<size_t>(region->page)].get();
    Quad& q = quads_[i];
    q.texture = texture;
    q.pma = page.pma;

    // The packed rectangle inside the original image, centred on the attachment's position.
    const double kx = att.width / region->originalWidth * att.scaleX;
    const double ky = att.height / region->originalHeight * att.scaleY;
    // Offsets and sizes are in pixels of the untrimmed image, and kx, ky turn them into attachment
    // units. With width 100, scaleX 1, an original width of 200, offset 20 and packed width 120,
    // kx is 0.5, left is -50 + 10 = -40 and right is -40 + 60 = 20.
    const double left = -att.width / 2 * att.scaleX + region->offsetX * kx;
    const double bottom = -att.height / 2 * att.scaleY + region->offsetY * ky;
    const double right = left + region->width * kx;
    const double top = bottom + region->height * ky;
    const double r = att.rotation * std::numbers::pi / 180.0;
    const double co = std::cos(r), si = std::sin(r);
    const double local[4][2] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
    for (int k = 0; k < 4; ++k) {
      // Scale is already in the corners, so rotation comes next and the attachment's position
      // last; another order would move or skew the quad. At 90 degrees the corner (10, 0) becomes
      // (0, 10) before the position is added.
      q.corner[k][0] = co * local[k][0] - si * local[k][1] + att.x;
      q.corner[k][1] = si * local[k][0] + co * local[k][1] + att.y;
    }
    // The page size stated in the atlas wins, as region coordinates are measured against it; the
    // texture's own size serves when the atlas gives none.
    const int pw = page.width > 0 ? page.width : texture->width();
    const int ph = page.height > 0 ? page.height : texture->height();
    auto uvs = region->cornerUVs(pw, ph);
    for (int k = 0; k < 4; ++k) q.uv[k][0] = uvs[static_cast<size_t>(k)].u, q.uv[k][1] = uvs[static_cast<size_t>(k)].v;
  }
  if (!missing.empty())
    Director::get().textures().reportBroken(label_, label_ + ": the atlas has no region " + missing);
}

// --- animation tracks ------------------------------------------------------------------------

void SkeletonNode::reportUnknownAnimation(const std::string& name) {
  // insert() reports true only for a name not seen before, so a call repeated every frame logs one
  // line.
  if (reported_.insert(name).second) Director::get().trace().error(label_ + ": no animation '" + name + "'");
}

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
  if (!loaded_) return false;  // the load has already been reported
  if (!state_.setAnimation(track, name, loop)) {
    // The animation state only says that it refused, so the cause is sorted out here: a negative
    // track, otherwise the name.
    if (track < 0)
      Director::get().trace().error(label_ + ": track " + std::to_string(track) + " does not exist");
    else
      reportUnknownAnimation(name);
    return false;
  }
  // Lets a draw() or findBone() that comes before the next update() show the new animation.
  poseDirty_ = true;
  return true;
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, double delay) {
  if (!loaded_) return false;
  if (!state_.addAnimation(track, name, loop, delay)) {
    if (track < 0)
      Director::get().trace().error(label_ + ": track " + std::to_string(track) + " does not exist");
    else
      reportUnknownAnimation(name);
    return false;
  }
  poseDirty_ = true;
  return true;
}

void SkeletonNode::clearTrack(int track) { state_.clearTrack(track); }

void SkeletonNode::clearTracks() { state_.clearTracks(); }

std::string SkeletonNode::currentAnimation(int track) const {
  const TrackEntry* e = state_.current(track);
  return e ? e->animation->name : std::string();
}

std::string SkeletonNode::queuedAnimation(int track) const {
  const TrackEntry* e = state_.queued(track);
  return e ? e->animation->name : std::string();
}

// --- pose --------------------------------------------------------------------------------------

Slot* SkeletonNode::findSlot(const std::string& name) { return skeleton_.findSlot(name); }

Bone* SkeletonNode::findBone(const std::string& name) {
  // A bone's world transform is derived from the tracks, so pending changes are applied before the
  // caller can read it.
  updatePose();
  return skeleton_.findBone(name);
}

bool SkeletonNode::setSlotAlpha(const std::string& name, float alpha) {
  Slot* slot = findSlot(name);
  if (!slot) {
    // An empty node has no slots to find and its load error is already logged, so it stays quiet.
    if (loaded_) Director::get().trace().error(label_ + ": no slot '" + name + "'");
    return false;
  }
  // A NaN or infinite alpha leaves the old value in place, since clamping would let NaN through
  // into the vertex colours. Finite values are limited, so 1.7 becomes 1.
  slot->color.a = std::isfinite(alpha) ? std::clamp(alpha, 0.f, 1.f) : slot->color.a;
  return true;
}

bool SkeletonNode::setSkin(const std::string& name) {
  if (!loaded_) return false;
  if (!skeleton_.setSkin(name)) {
    Director::get().trace().error(label_ + ": no skin '" + name + "'");
    return false;
  }
  return true;
}

void SkeletonNode::updatePose() {
  if (!poseDirty_) return;
  // The tracks must be applied first, because the world transforms are computed from the pose they
  // leave in the skeleton.
  state_.apply(skeleton_);
  skeleton_.updateWorldTransform();
  poseDirty_ = false;
}

void SkeletonNode::update(double dt) {
  state_.update(dt);
  poseDirty_ = true;
  // Posing here rather than waiting for draw() keeps bones read through skeleton() current after
  // each update.
  updatePose();
}

// --- drawing -----------------------------------------------------------------------------------

void SkeletonNode::flush(Renderer& renderer, const Texture* texture, BlendFunc blend) {
  // An empty batch makes no draw call. That covers the first drawable slot, where there is no
  // earlier run to send.
  if (!batch_.empty()) renderer.drawTriangles(texture, batch_.data(), static_cast<int>(batch_.size()), blend);
  batch_.clear();
}

void SkeletonNode::draw(Renderer& renderer, const Affine& m) {
  if (quads_.empty() || opacity() == 0) return;
  updatePose();
  const float nodeAlpha = opacity() / 255.f;
  const Color3B tint = color();
  const float tr = tint.r / 255.f, tg = tint.g / 255.f, tb = tint.b / 255.f;
  const auto& bones = skeleton_.bones();

  const Texture* batchTexture = nullptr;
  BlendFunc batchBlend;
  batch_.clear();
  for (const Slot& slot : skeleton_.slots()) {
    if (slot.attachmentIndex < 0) continue;
    const Quad& q = quads_[static_cast<size_t>(slot.attachmentIndex)];
    if (!q.texture) continue;
    const SkeletonColor& ac = slot.attachment->color;
    const float a = nodeAlpha * slot.color.a * ac.a;
    // Premultiplied textures need the vertex colour scaled by alpha as well. White at alpha 0.5
    // becomes (128, 128, 128, 128) for such a page and (255, 255, 255, 128) for a plain one.
    const float premultiply = q.pma ? a : 1.f;
    const Color4B colour{toByte(tr * slot.color.r * ac.r * premultiply), toByte(tg * slot.color.g * ac.g * premultiply),
                         toByte(tb * slot.color.b * ac.b * premultiply), toByte(a)};
    if (colour.a == 0) continue;  // hidden (the game sets a slot's alpha to 0 to hide it)
    const BlendFunc blend = blendFor(slot.data->blend, q.pma);
    // Slots must be drawn in order, so only neighbours with the same texture and blend share a
    // call. Textures A, A, B, A with one blend take three calls.
    if (q.texture != batchTexture || !(blend == batchBlend)) {
      flush(renderer, batchTexture, batchBlend);
      batchTexture = q.texture;
      batchBlend = blend;
    }
    const Bone& b = bones[static_cast<size_t>(slot.data->bone)];
    Vertex v[4];
    for (int k = 0; k < 4; ++k) {
      const double px = q.corner[k][0], py = q.corner[k][1];
      // The bone's world transform takes the corner into skeleton space, then the node's transform
      // places it in the scene.
      const Vec2 w = m.apply({b.a * px + b.b * py + b.worldX, b.c * px + b.d * py + b.worldY});
      v[k] = Vertex{static_cast<float>(w.x), static_cast<float>(w.y), q.uv[k][0], q.uv[k][1], colour};
    }
    // Corners are bottom-left, top-left, top-right, bottom-right: two triangles.
    batch_.insert(batch_.end(), {v[0], v[3], v[2], v[0], v[2], v[1]});
  }
  // The last run has no following slot to trigger its flush, so it is sent here.
  flush(renderer, batchTexture, batchBlend);
}

void SkeletonNode::dumpFields(Json& line) const {
  const TrackEntry* current = state_.current(0);
  const TrackEntry* queued = state_.queued(0);
  line["animation"] = current ? Json(current->animation->name) : Json(nullptr);
  line["queued"] = queued ? Json(queued->animation->name) : Json(nullptr);
  Json slots = Json::object();
  // Exact comparison with 1 keeps untouched slots out of the dump. The pose is not refreshed here,
  // so the alphas are those of the last one applied.
  for (const Slot& s : skeleton_.slots())
    if (s.color.a != 1.f) slots[s.data->name] = roundForTrace(s.color.a);
  line["slots"] = std::move(slots);
}

}  // namespace eng
