// Small helpers of the baker: files, PNG bytes, gzip + base64, running programs.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

struct BakeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// A transparent ARGB surface of w x h with a context on it; both released by the destructor.
struct Surface {
  cairo_surface_t* s;
  cairo_t* cr;
  Surface(int w, int h);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
};

std::string pngBytes(cairo_surface_t* s);
void savePng(cairo_surface_t* s, const std::string& path);

std::string gzipBytes(const std::string& in);
std::string base64(const std::string& in);

// Runs a program with arguments (no shell); returns its exit status. Standard output is captured
// into *out when given, else discarded; standard error is kept in *err when given.
int run(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr);
bool onPath(const std::string& program);

}  // namespace assetgen
