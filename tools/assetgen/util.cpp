// SPDX-License-Identifier: GPL-3.0-or-later
#include "util.h"

#include "engine/base/image.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {
std::vector<std::string>& toolEnvironment() {
  static std::vector<std::string> env;
  return env;
}
}  // namespace

void pinToolEnvironment(const std::string& scratchDir) {
  const char* path = std::getenv("PATH");
  const std::string home = scratchDir + "/home";
  mkdir(home.c_str(), 0700);
  toolEnvironment() = {
      "PATH=" + std::string(path && *path ? path : "/usr/local/bin:/usr/bin:/bin"),
      "HOME=" + home,
      "TMPDIR=" + scratchDir,
      "LANG=C.UTF-8",
      "LC_ALL=C.UTF-8",
      "TZ=UTC",
      "OMP_NUM_THREADS=1",
      // A server address that is never there: the sound library gives up at once, touching no
      // state and no random numbers.
      "PULSE_SERVER=unix:" + scratchDir + "/no-sound-server",
  };
  // festival loads a default voice at start, the first its own list finds installed, which then
  // depends on what else the machine has (one such voice fails to load and stops the program).
  // Its start-up file in the pinned home names a voice that loads nothing; each run then loads
  // the one it asks for.
  writeFile(home + "/.festivalrc", "(define (voice_none) t)\n(set! voice_default 'voice_none)\n");
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw BakeError("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw BakeError("cannot read " + path);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

Surface::Surface(int w, int h) {
  s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
}
Surface::~Surface() {
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

namespace {

// The surface's pixels as straight (not premultiplied) RGBA, rounded as cairo's own PNG
// writer rounds them.
eng::Image straightPixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
  const unsigned char* data = cairo_image_surface_get_data(s);
  if (!data || w <= 0 || h <= 0) throw BakeError("cannot encode an empty picture");
  eng::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t px;
      std::memcpy(&px, data + static_cast<size_t>(y) * stride + x * 4, 4);
      const uint32_t a = opaque ? 255 : px >> 24;
      uint8_t* out = image.at(x, y);
      if (a == 0) continue;  // stays 0, 0, 0, 0
      const uint32_t rgb[3] = {(px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff};
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((rgb[c] * 255 + a / 2) / a);
      out[3] = static_cast<uint8_t>(a);
    }
  return image;
}

// Encoded compact: smaller files that decode quicker.
std::string compactPng(const eng::Image& image) {
  std::vector<uint8_t> bytes = eng::encodePng(image, eng::PngCompression::Compact);
  if (bytes.empty()) throw BakeError("cannot encode a PNG");
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string pngBytes(cairo_surface_t* s) { return compactPng(straightPixels(s)); }

TrimmedPicture trimMargins(const eng::Image& image) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y)[3] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    x0 = y0 = x1 = y1 = 0;  // nothing to show: one transparent pixel keeps the picture's size
  } else {
    // One transparent pixel is kept around the rest: filtered, the edge still fades out as it
    // did in the whole picture instead of ending hard at the cut.
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(image.width - 1, x1 + 1), y1 = std::min(image.height - 1, y1 + 1);
  }
  TrimmedPicture out;
  out.frame = {image.width, image.height, x0, image.height - 1 - y1};
  out.pixels = eng::Image(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < out.pixels.height; ++y)
    std::memcpy(out.pixels.at(0, y), image.at(x0, y0 + y), static_cast<size_t>(out.pixels.width) * 4);
  return out;
}

std::string pictureBytes(cairo_surface_t* s) {
  const TrimmedPicture t = trimMargins(straightPixels(s));
  const std::string png = compactPng(t.pixels);
  if (t.pixels.width == t.frame.width && t.pixels.height == t.frame.height) return png;
  std::vector<uint8_t> framed = eng::withPngFrame(std::vector<uint8_t>(png.begin(), png.end()), t.frame);
  return std::string(framed.begin(), framed.end());
}

void savePng(cairo_surface_t* s, const std::string& path) { writeFile(path, pngBytes(s)); }

std::string gzipBytes(const std::string& in) {
  z_stream z{};
  // windowBits 15 + 16 writes a gzip wrapper; zlib puts no time stamp in it (mtime 0).
  if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw BakeError("zlib init");
  std::string out(deflateBound(&z, in.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw BakeError("zlib deflate");
  out.resize(z.total_out);
  return out;
}

std::string base64(const std::string& in) {
  static constexpr char k[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8) | uint8_t(in[i + 2]);
    out += k[v >> 18];
    out += k[(v >> 12) & 63];
    out += k[(v >> 6) & 63];
    out += k[v & 63];
  }
  if (i + 1 == in.size()) {
    uint32_t v = uint8_t(in[i]) << 16;
    out += k[v >> 18];
    out += k[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    uint32_t v = (uint8_t(in[i]) << 16) | (uint8_t(in[i + 1]) << 8);
    out += k[v >> 18];
    out += k[(v >> 12) & 63];
    out += k[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

int run(const std::vector<std::string>& args, std::string* out, std::string* err) {
  if (toolEnvironment().empty()) throw BakeError("run " + args[0] + ": the tools' environment is not pinned");
  // Close-on-exec, so a program started by another thread at the same moment does not inherit
  // these pipes and hold them open after this program exits.
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw BakeError("pipe failed");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&fa, outPipe[0]);
  posix_spawn_file_actions_addclose(&fa, errPipe[0]);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : toolEnvironment()) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(outPipe[1]);
  close(errPipe[1]);
  if (rc != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    throw BakeError("cannot start " + args[0] + ": " + std::strerror(rc));
  }
  // Read both pipes until closed (poll-free: stderr output of these tools is small, read it last
  // only after stdout closes would risk a stall, so alternate with non-blocking reads).
  fcntl(outPipe[0], F_SETFL, O_NONBLOCK);
  fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
  std::string o, e;
  bool outOpen = true, errOpen = true;
  char buf[65536];
  while (outOpen || errOpen) {
    bool any = false;
    if (outOpen) {
      ssize_t n = read(outPipe[0], buf, sizeof buf);
      if (n > 0) {
        o.append(buf, n);
        any = true;
      } else if (n == 0) {
        outOpen = false;
      }
    }
    if (errOpen) {
      ssize_t n = read(errPipe[0], buf, sizeof buf);
      if (n > 0) {
        e.append(buf, n);
        any = true;
      } else if (n == 0) {
        errOpen = false;
      }
    }
    if (!any && (outOpen || errOpen)) usleep(500);
  }
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out) *out = std::move(o);
  if (err) *err = std::move(e);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::stringstream ss(path);
  std::string dir;
  while (std::getline(ss, dir, ':')) {
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace assetgen
