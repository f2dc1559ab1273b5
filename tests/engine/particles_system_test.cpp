// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include "engine/base/file_io.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/plist.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

// Runs particle systems through a Director on a recording renderer and compares them with results
// worked out by hand. The fixture writes emitter files into a directory of its own, loads them as
// children of the running scene, advances whole frames, and then reads the live particles, the
// draw calls, the kept pictures or the JSON trace. A file has to be written, and the frame size
// set, before load. Errors are counted from trace lines whose ev is error. The constant is the
// time of one frame, so 60 frames make one second.
constexpr double kDt = 1.0 / 60.0;

// A renderer that also keeps the pixels of every texture it makes, a picture decoded late
// once its pixels are made.
struct PictureKeepingRenderer : RecordingRenderer {
  std::map<const Texture*, std::shared_ptr<Image>> pictures;
  std::shared_ptr<Texture> createTexture(const Image& image) override {
    auto t = RecordingRenderer::createTexture(image);
    pictures[t.get()] = std::make_shared<Image>(image);
    return t;
  }
  // The picture does not exist yet when this returns, so the map gets an empty Image shared with
  // the wrapped source. When the pixels are made, the wrapper copies them into that Image and
  // passes the result on unchanged.
  std::shared_ptr<Texture> createTexture(int width, int height, PixelSource source) override {
    auto kept = std::make_shared<Image>();
    auto t = RecordingRenderer::createTexture(width, height, [kept, source = std::move(source)] {
      SourcedPixels made = source();
      *kept = made.image;
      return made;
    });
    pictures[t.get()] = kept;
    return t;
  }
  const Image& pictureOf(const std::shared_ptr<Texture>& texture) {
    // Forces a late picture to be made first; without this the kept Image could still be empty.
    texture->makePixels();
    return *pictures.at(texture.get());
  }
};

// The director is built on the renderer, so renderer is declared first: it must exist before the
// director and is destroyed after it.
struct Particles : ::testing::Test {
  PictureKeepingRenderer renderer;
  Director director{renderer};
  Scene* scene = nullptr;
  std::vector<Json> trace;
  std::string dir;

  Particles() {
    director.makeCurrent();
    director.trace().setSink([this](const std::string& line) { trace.push_back(Json::parse(line)); });
    dir = (std::filesystem::temp_directory_path() /
           ("quill_particles_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
              .string();
    // Clears what an interrupted run may have left under the same test name, so a file expected to
    // be missing is missing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    director.textures().setAssetDir(dir);
    auto s = Scene::create();
    scene = s.get();
    director.runWithScene(std::move(s));
  }
  ~Particles() override { std::filesystem::remove_all(dir); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) director.step();
  }
  int errors() const {
    int n = 0;
    for (const auto& l : trace) n += l["ev"] == "error";
    return n;
  }
  void writeFile(const std::string& name, const std::string& text) { std::ofstream(dir + "/" + name) << text; }
  // An emitter file from key → value element pairs.
  void writeEmitter(const std::string& name, const std::map<std::string, std::string>& keys) {
    // Values arrive as complete elements, so a test can choose the element type as well as the
    // value. The map writes keys in sorted order, whatever order they were set in.
    std::string body;
    for (const auto& [k, v] : keys) body += "<key>" + k + "</key>" + v + "\n";
    writeFile(name, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>");
  }
  ParticleSystem* load(const std::string& name) { return scene->addChild(ParticleSystem::create(name)); }
};

std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }

// Gives the small emitter the tests build on: opaque, size 10 from start to finish, and no speed,
// so particles stay where they are born unless a test adds motion. A duration of -1 means emission
// without an end, and the rate follows from maxParticles / life.
std::map<std::string, std::string> basicEmitter(double maxParticles, double life, double duration) {
  return {{"emitterType", real(0)},     {"maxParticles", real(maxParticles)}, {"particleLifespan", real(life)},
          {"duration", real(duration)}, {"startParticleSize", real(10)},      {"finishParticleSize", real(10)},
          {"startColorAlpha", real(1)}, {"finishColorAlpha", real(1)}};
}

TEST_F(Particles, EmitsTheRatePerSecond) {
  struct Case {
    double maxParticles, life;
    int afterOneSecond;
  };
  // Rate = maxParticles / life; with life > 1 s nothing has died yet.
  const Case cases[] = {{100, 2, 50}, {90, 1.5, 60}, {10, 4, 2}, {120, 1.2, 100}};
  // Only whole particles count: 10 / 4 gives 2.5 in one second, so the third row expects 2.
  for (const Case& c : cases) {
    writeEmitter("e.plist", basicEmitter(c.maxParticles, c.life, -1));
    ParticleSystem* ps = load("e.plist");
    frames(60);
    EXPECT_EQ(ps->particleCount(), c.afterOneSecond) << c.maxParticles << "/" << c.life;
    EXPECT_TRUE(ps->isEmitting());
    ps->removeFromParent();
  }
  EXPECT_EQ(errors(), 0);
}

TEST_F(Particles, AliveNeverExceedsMaxParticles) {
  writeEmitter("e.plist", basicEmitter(30, 0.5, -1));  // 60 per second, 30 at most
  ParticleSystem* ps = load("e.plist");
  for (int i = 0; i < 120; ++i) {
    frames(1);
    ASSERT_LE(ps->particleCount(), 30);
  }
  EXPECT_GE(ps->particleCount(), 29);  // steady state: births replace deaths
}

TEST_F(Particles, FiniteDurationStopsAndEmptiesAfterTheLongestLifeThenRestartFiresAgain) {
  // The variance added below spreads each life over 1.5 to 2.5 s, but the rate still comes from
  // the base life: 100 / 2 = 50, hence 25 particles in half a second.
  auto keys = basicEmitter(100, 2, 0.5);  // 50 per second for 0.5 s
  keys["particleLifespanVariance"] = real(0.5);
  writeEmitter("burst.plist", keys);
  ParticleSystem* ps = load("burst.plist");
  frames(30);
  EXPECT_EQ(ps->particleCount(), 25);
  EXPECT_FALSE(ps->isEmitting());
  frames(30);
  EXPECT_EQ(ps->particleCount(), 25);  // no new ones, none has died (life >= 1.5 s)
  frames(2 * 60);                      // the longest life (2.5 s) has passed since the last birth
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isFinished());

  ps->reset();
  EXPECT_TRUE(ps->isEmitting());
  frames(30);
  EXPECT_EQ(ps->particleCount(), 25);
  EXPECT_FALSE(ps->isEmitting());
}

TEST_F(Particles, StopLetsLiveParticlesFinishAndResetKeepsThem) {
  writeEmitter("e.plist", basicEmitter(100, 1, -1));  // 100 per second, life 1 s
  ParticleSystem* ps = load("e.plist");
  ps->stop();
  frames(10);
  EXPECT_EQ(ps->particleCount(), 0);  // stopped at once: nothing was ever born

  ps->reset();
  frames(30);
  EXPECT_EQ(ps->particleCount(), 50);
  ps->stop();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 50);  // none born, none dead yet
  EXPECT_FALSE(ps->isEmitting());
  // This reaches frame 89 since the reset. Particles born at frame 30 live 60 frames, so the last
  // go at about frame 90, between this check and the next.
  frames(58);
  EXPECT_GT(ps->particleCount(), 0);  // the last ones were born at frame 30 of 91
  frames(2);
  EXPECT_EQ(ps->particleCount(), 0);  // and have now lived their second
  ps->reset();
  frames(1);
  EXPECT_EQ(ps->particleCount(), 1);  // 100 per second: one in the first frame, 2/3 saved up
}

TEST_F(Particles, GravityModeMatchesAHandComputation) {
  // One particle a frame (600 / 10 s); follow the first one born.
  auto keys = basicEmitter(600, 10, -1);
  keys["angle"] = real(30);
  keys["speed"] = real(120);
  keys["gravityx"] = real(6);
  keys["gravityy"] = real(-60);
  writeEmitter("g.plist", keys);
  ParticleSystem* ps = load("g.plist");
  // A particle does not move in the frame it is born, so the k frames that follow are exactly k
  // steps of motion.
  frames(1);  // born at the origin
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_EQ(ps->particles()[0].pos, Vec2(0, 0));
  const int k = 90;
  frames(k);
  // v_j = v0 + a·j·dt, p_k = Σ v_j·dt = v0·k·dt + a·dt²·k(k+1)/2.
  double a = 30 * std::numbers::pi / 180;
  Vec2 v0{120 * std::cos(a), 120 * std::sin(a)}, g{6, -60};
  // The k + 1 reflects that velocity is updated before position in each step. With k = 90 the
  // factors are 1.5 s and 4095 / 3600 = 1.1375, which puts the particle near (162.71, 21.75).
  Vec2 expected = v0 * (k * kDt) + g * (kDt * kDt * k * (k + 1) / 2);
  Vec2 pos = ps->particles()[0].pos;
  EXPECT_NEAR(pos.x, expected.x, 1e-6);
  EXPECT_NEAR(pos.y, expected.y, 1e-6);
}

TEST_F(Particles, RadialAccelerationPushesAwayFromTheSpawnPointAndTangentialTurnsCounterClockwise) {
  auto keys = basicEmitter(600, 10, -1);
  keys["speed"] = real(100);  // launched along +x
  keys["radialAcceleration"] = real(50);
  writeEmitter("r.plist", keys);
  ParticleSystem* ps = load("r.plist");
  frames(1);
  const int k = 60;
  frames(k);
  // At birth the particle sits on the spawn point (no direction yet); from then on it is
  // pushed along +x: v_j = v0 + 50·(j−1)·dt.
  double expected = 100 * k * kDt + 50 * kDt * kDt * (k - 1) * k / 2;
  // With k = 60 this is 100 + 50 · 1770 / 3600, about 124.58. The sum runs only to k - 1 because
  // the first step has no radial push.
  EXPECT_NEAR(ps->particles()[0].pos.x, expected, 1e-6);
  EXPECT_NEAR(ps->particles()[0].pos.y, 0, 1e-9);
  ps->removeFromParent();

  keys.erase("radialAcceleration");
  keys["tangentialAcceleration"] = real(200);
  writeEmitter("t.plist", keys);
  ps = load("t.plist");
  frames(31);
  EXPECT_GT(ps->particles()[0].pos.y, 1.0);  // moving right, turned towards +y
}

TEST_F(Particles, RadiusModeMatchesAHandComputation) {
  auto keys = basicEmitter(600, 2, -1);
  keys["emitterType"] = real(1);
  keys["maxRadius"] = real(100);
  keys["minRadius"] = real(20);  // dr = (20 − 100) / 2 s = −40 per second
  keys["rotatePerSecond"] = real(90);
  writeEmitter("radius.plist", keys);  // no minRadiusVariance: old files lack it
  ParticleSystem* ps = load("radius.plist");
  frames(1);
  // The position is the centre minus radius times (cos, sin), so angle 0 at radius 100 starts at x
  // = -100, and 90° at radius 60 later gives y = -60.
  Vec2 born = ps->particles()[0].pos;
  EXPECT_NEAR(born.x, -100, 1e-9);
  EXPECT_NEAR(born.y, 0, 1e-9);
  frames(60);  // a quarter turn, radius 60
  Vec2 pos = ps->particles()[0].pos;
  EXPECT_NEAR(pos.x, 0, 1e-6);
  EXPECT_NEAR(pos.y, -60, 1e-6);
  EXPECT_EQ(errors(), 0);
}

TEST_F(Particles, VariancesSpreadAroundTheBaseAndASeededReplayRepeats) {
  auto keys = basicEmitter(600, 10, -1);
  keys["startParticleSize"] = real(20);
  keys["startParticleSizeVariance"] = real(5);
  keys["sourcePositionVariancex"] = real(30);
  keys["sourcePositionVariancey"] = real(0);
  writeEmitter("v.plist", keys);
  auto run = [&] {
    // Seeding comes before load so that every random draw of the new system starts from the same
    // state.
    director.random().seed(7);
    ParticleSystem* ps = load("v.plist");
    frames(40);
    std::vector<double> xs;
    double lo = 1e9, hi = -1e9;
    for (const auto& p : ps->particles()) {
      // Speed is 0, so each particle still sits where it was spawned in the ±30 box.
      lo = std::min(lo, p.pos.x);
      hi = std::max(hi, p.pos.x);
      xs.push_back(p.pos.x);
      EXPECT_EQ(p.pos.y, 0);
      // The particle has aged 10 - timeToLive seconds, and this undoes the change of size over
      // that time. One born at 25 that shrinks to 10 loses 1.5 per second: after 0.5 s it is
      // 24.25, and 24.25 + (-1.5)(-0.5) gives 25 again.
      double birthSize = p.size + p.deltaSize * (p.timeToLive - 10);  // back to the size at birth
      EXPECT_GE(birthSize, 15 - 1e-9);
      EXPECT_LE(birthSize, 25 + 1e-9);
    }
    EXPECT_GE(lo, -30);
    EXPECT_LE(hi, 30);
    EXPECT_GT(hi - lo, 20);  // really spread
    ps->removeFromParent();
    return xs;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(Particles, DrawsRotatedSquaresInTheNodesSpaceWithTheFilesBlend) {
  auto keys = basicEmitter(600, 10, -1);
  keys["startParticleSize"] = real(20);
  keys["finishParticleSize"] = real(20);
  keys["rotationStart"] = real(90);
  keys["rotationEnd"] = real(90);
  keys["startColorRed"] = real(1.5);  // clamped
  keys["startColorGreen"] = real(0.5);
  keys["startColorBlue"] = real(0);
  keys["finishColorRed"] = real(1.5);
  keys["finishColorGreen"] = real(0.5);
  keys["blendFuncSource"] = "<integer>770</integer>";
  keys["blendFuncDestination"] = "<integer>1</integer>";
  writeEmitter("d.plist", keys);
  ParticleSystem* ps = load("d.plist");
  ps->setPosition(100, 200);
  ps->setScale(2);
  frames(1);
  ASSERT_EQ(ps->particleCount(), 1);
  director.draw(768, 1024, true);
  const RecordingRenderer::Call* call = nullptr;
  // The file's two blend numbers must read as additive, which is how the system's own draw is
  // picked out of the frame. The last match is kept.
  for (const auto& c : renderer.calls())
    if (c.blend == BlendFunc::additive()) call = &c;
  ASSERT_NE(call, nullptr);
  ASSERT_EQ(call->vertices.size(), 6u);
  // Corners bl, br, tr, bl, tr, tl of a 20-point square scaled by 2, turned 90° clockwise:
  // the picture's bottom-left corner lands at the top-left.
  const Vertex& bl = call->vertices[0];
  // The corner (-10, -10) doubles to (-20, -20), turns to (-20, 20) and moves by (100, 200) to
  // (80, 220), with y pointing up. Its texture coordinates do not turn with it.
  EXPECT_NEAR(bl.x, 80, 1e-4);
  EXPECT_NEAR(bl.y, 220, 1e-4);
  EXPECT_EQ(bl.u, 0);
  EXPECT_EQ(bl.v, 1);
  const Vertex& tr = call->vertices[2];
  EXPECT_NEAR(tr.x, 120, 1e-4);
  EXPECT_NEAR(tr.y, 180, 1e-4);
  // Red 1.5 is clamped to 1 and becomes 255; green 0.5 is 127.5, rounded up to 128.
  EXPECT_EQ(bl.color, (Color4B{255, 128, 0, 255}));
  EXPECT_EQ(call->texture, nullptr);  // no texture named: plain squares
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& in) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer. The buffer below is
  // sized by deflateBound plus 32 spare bytes so that a single call with Z_FINISH can complete,
  // and is then cut to total_out.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&zs, in.size()) + 32);
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

TEST_F(Particles, EmbeddedGzipTextureAndFileTextureGiveTheSamePicture) {
  // Width and height differ, and colour and alpha change from pixel to pixel, so swapped axes or
  // altered alpha would show in the byte comparison.
  Image img(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(x * 50);
      p[1] = static_cast<uint8_t>(y * 100);
      p[2] = 77;
      p[3] = static_cast<uint8_t>(255 - x * 20);
    }
  std::vector<uint8_t> png = encodePng(img);
  ASSERT_TRUE(writeFileAtomic(dir + "/spark.png", png));
  auto keys = basicEmitter(10, 1, -1);
  keys["textureFileName"] = "<string>spark.png</string>";
  writeEmitter("file.plist", keys);
  // No file of this name is written, nor of the two names set below, so those pictures can come
  // only from the embedded data.
  keys["textureFileName"] = "<string>embedded_spark.png</string>";
  std::string b64 = encodeBase64(gzip(png));
  // Breaks the base64 after 17 characters, in the middle of a group of four, so the whitespace
  // inside has to be skipped.
  keys["textureImageData"] = "<string>" + b64.substr(0, 17) + "\n   " + b64.substr(17) + "</string>";
  writeEmitter("gz.plist", keys);
  keys["textureFileName"] = "<string>plain_spark.png</string>";
  keys["textureImageData"] = "<string>" + encodeBase64(png) + "</string>";
  writeEmitter("plain.plist", keys);
  keys["textureFileName"] = "<string>data_spark.png</string>";
  keys["textureImageData"] = "<data>" + encodeBase64(gzip(png)) + "</data>";
  writeEmitter("data.plist", keys);

  ParticleSystem* fromFile = load("file.plist");
  ParticleSystem* fromGzip = load("gz.plist");
  ParticleSystem* fromPlain = load("plain.plist");
  ParticleSystem* fromData = load("data.plist");
  EXPECT_EQ(errors(), 0);
  for (ParticleSystem* ps : {fromFile, fromGzip, fromPlain, fromData}) {
    ASSERT_TRUE(ps->texture());
    const Image& got = renderer.pictureOf(ps->texture());
    EXPECT_EQ(got.width, 5);
    EXPECT_EQ(got.rgba, img.rgba) << ps->file();
  }
  // The embedded picture is cached under its file name, for setTexture and others to find.
  EXPECT_EQ(director.textures().get("embedded_spark.png"), fromGzip->texture());
  // Checked again because a picture may be decoded only when pictureOf asks for it, after the
  // first check.
  EXPECT_EQ(errors(), 0);

  fromFile->setTexture("embedded_spark.png");
  EXPECT_EQ(fromFile->texture(), fromGzip->texture());
}

TEST_F(Particles, ADenseFrameReadsTheTwinFileWithItsSharperTexture) {
  // The twin embeds its texture at twice the pixels; sizes stay those of the file.
  auto keys = basicEmitter(10, 1, -1);
  keys["textureFileName"] = "<string>star.png</string>";
  keys["textureImageData"] = "<string>" + encodeBase64(encodePng(Image(4, 4))) + "</string>";
  writeEmitter("fx.plist", keys);
  keys["textureFileName"] = "<string>star@2x.png</string>";
  keys["textureImageData"] = "<string>" + encodeBase64(encodePng(Image(8, 8))) + "</string>";
  writeEmitter("fx@2x.plist", keys);
  struct Case {
    Size frame;
    const char* texture;
    int pixels;
  };
  for (const Case& c : {Case{{768, 1024}, "star.png", 4}, Case{{1536, 2048}, "star@2x.png", 8}}) {
    // Set before load, because the frame size decides which of the two files the system reads.
    director.setFrameSize(c.frame);
    ParticleSystem* ps = load("fx.plist");
    EXPECT_EQ(ps->file(), "fx.plist");
    EXPECT_EQ(director.textures().nameOf(ps->texture().get()), c.texture);
    EXPECT_EQ(renderer.pictureOf(ps->texture()).width, c.pixels);
    EXPECT_EQ(ps->config().startSize, 10);
  }
  EXPECT_EQ(errors(), 0);
}

TEST_F(Particles, BrokenEmbeddedTextureGivesOneErrorAndAWorkingSystem) {
  auto keys = basicEmitter(60, 2, -1);
  keys["textureFileName"] = "<string>x.png</string>";
  // Starts with the gzip signature and then breaks off, so the base64 decodes and the failure
  // comes in unpacking.
  keys["textureImageData"] = "<string>" + encodeBase64({0x1f, 0x8b, 1, 2, 3, 4}) + "</string>";
  writeEmitter("e.plist", keys);
  ParticleSystem* ps = load("e.plist");
  frames(60);
  EXPECT_EQ(errors(), 1);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_EQ(ps->texture(), director.textures().placeholder());
}

// Every scene that bursts the same broken effect makes a new system from it: still one error.
TEST_F(Particles, ABrokenFileIsReportedOnceHoweverManySystemsAreMadeFromIt) {
  writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
  size_t before = trace.size();
  for (int i = 0; i < 3; ++i) {
    // The two files alternate, so remembering only the last file reported would not be enough to
    // pass.
    load("broken.plist");
    load("gone.plist");
  }
  std::vector<std::string> errors;
  for (size_t i = before; i < trace.size(); ++i)
    if (trace[i]["ev"] == "error") errors.push_back(trace[i]["text"]);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("broken.plist"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("gone.plist"), std::string::npos) << errors[1];
}

TEST_F(Particles, MalformedOrMissingFilesGiveAnEmptyWorkingNodeAndOneError) {
  // Valid on its own, so in the cases that append to it only the added key is at fault.
  const std::string good = "<key>maxParticles</key><real>50</real><key>particleLifespan</key><real>1</real>";
  auto plist = [](const std::string& dict) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + dict + "</dict></plist>";
  };
  struct Case {
    const char* what;
    std::string text;  // "" with write = false: no file at all
    bool write;
  };
  // write tells a missing file from an empty one, both of which have empty text. Cutting at 60
  // characters ends the truncated case inside its first key.
  const Case cases[] = {
      {"missing file", "", false},
      {"empty file", "", true},
      {"binary plist", "bplist00\x01\x02\x03", true},
      {"garbage", "\x89PNG not a plist", true},
      {"truncated", plist(good).substr(0, 60), true},
      {"root is an array", "<plist><array><real>1</real></array></plist>", true},
      {"unknown emitter type", plist(good + "<key>emitterType</key><real>7</real>"), true},
      {"maxParticles not a number", plist("<key>maxParticles</key><string>lots</string>"), true},
      {"negative maxParticles", plist("<key>maxParticles</key><real>-5</real>"), true},
      {"absurd maxParticles", plist("<key>maxParticles</key><real>1e12</real>"), true},
      {"speed is a dict", plist(good + "<key>speed</key><dict/>"), true},
      {"unknown blend factor", plist(good + "<key>blendFuncSource</key><integer>5</integer>"), true},
      {"texture name not a string", plist(good + "<key>textureFileName</key><real>3</real>"), true},
  };
  for (const Case& c : cases) {
    // Each case gets its own file name, since a bad file is reported once and a shared name would
    // hide later errors.
    std::string name = std::string(c.what) + ".plist";
    if (c.write) writeFile(name, c.text);
    size_t before = trace.size();
    ParticleSystem* ps = load(name);
    ps->reset();
    frames(30);
    ps->stop();
    ps->reset();
    frames(30);
    director.draw(768, 1024, true);
    int errorsHere = 0;
    for (size_t i = before; i < trace.size(); ++i) errorsHere += trace[i]["ev"] == "error";
    EXPECT_EQ(errorsHere, 1) << c.what;
    EXPECT_EQ(ps->particleCount(), 0) << c.what;
    EXPECT_FALSE(ps->isEmitting()) << c.what;
    ps->removeFromParent();
  }
}

TEST_F(Particles, DumpShowsEmittingAndLiveCount) {
  writeEmitter("e.plist", basicEmitter(100, 2, 0.2));
  ParticleSystem* ps = load("e.plist");
  ps->setName("burst");
  // Half a second is past the 0.2 s duration, and 50 per second for 0.2 s gives 10, all still
  // within their 2 s life.
  frames(30);
  auto lines = director.dumpNamed({"burst"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["emitting"], false);
  EXPECT_EQ(lines[0]["particles"], 10);
}

}  // namespace
}  // namespace eng::test
