// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/skeleton/atlas.h"

#include <charconv>
#include <cmath>

namespace eng {

namespace {

// Parses the text description of a texture atlas into pages and regions, and computes where a
// region's corners lie in its page. Parsing goes line by line: the first line after a blank names
// a page, a line without a colon starts a region, and a line with one sets a field of whichever is
// open. A region is held as a draft and joins the atlas only once a later line, or the end of the
// text, closes it. The first error abandons the whole parse.
std::string_view trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// Keeps empty pieces so that the count check in parseInts sees them: "1,,2" gives three values,
// and an empty string gives one empty value, which parseInt then rejects.
std::vector<std::string_view> splitValues(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t comma = s.find(',', start);
    out.push_back(trim(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

bool parseInt(std::string_view s, int& out) {
  // Packers write integers; a few write "12.0", which is still a whole number.
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // The end check rejects trailing text such as "12px" and the floor test rejects 12.5. The 1e9
  // bound keeps the cast below within a 32-bit int.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d) || std::fabs(d) > 1e9 || d != std::floor(d))
    return false;
  out = static_cast<int>(d);
  return true;
}

// Reads exactly `n` integers into `out`.
bool parseInts(const std::vector<std::string_view>& values, size_t n, int* out) {
  // A failure part way leaves earlier elements of `out` already written, so callers copy from it
  // only on success.
  if (values.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!parseInt(values[i], out[i])) return false;
  return true;
}

// The flags tell a field that was absent from one given as 0, which the region's numbers alone
// can't show.
struct RegionDraft {
  AtlasRegion region;
  bool hasPosition = false, hasSize = false, hasOriginal = false;
};

}  // namespace

std::array<AtlasRegion::UV, 4> AtlasRegion::cornerUVs(int pageWidth, int pageHeight) const {
  // A page with no size field may have size 0; dividing by 1 instead keeps the coordinates finite.
  const float pw = pageWidth > 0 ? static_cast<float>(pageWidth) : 1.f;
  const float ph = pageHeight > 0 ? static_cast<float>(pageHeight) : 1.f;
  // Width and height are those of the upright image, so a quarter turn swaps them on the page: a
  // 30 by 10 region at 90 degrees covers 10 by 30 there.
  const bool turned = degrees == 90 || degrees == 270;
  const float u = x / pw, v = y / ph;
  const float u2 = (x + (turned ? height : width)) / pw;
  const float v2 = (y + (turned ? width : height)) / ph;
  // The packed rectangle's corners in the page, in the order bottom-left, top-left, top-right,
  // bottom-right; a region stored turned k quarter turns counter-clockwise has its image corner
  // i at page corner (i - k) mod 4.
  const std::array<UV, 4> packed = {UV{u, v2}, UV{u, v}, UV{u2, v}, UV{u2, v2}};
  const int k = (degrees / 90) % 4;
  std::array<UV, 4> out;
  // Adding 4 keeps the index from going negative. At 90 degrees k is 1, so image corner 0 takes
  // packed[3] and corner 1 takes packed[0].
  for (int i = 0; i < 4; ++i) out[i] = packed[(i + 4 - k) % 4];
  return out;
}

std::optional<Atlas> Atlas::parse(std::string_view text, std::string* error) {
  Atlas atlas;
  std::optional<RegionDraft> draft;
  bool pageOpen = false;
  int lineNo = 0;
  std::string problem;

  // Returns false so that a handler can report and leave in one statement. The line number is the
  // one being read, which for an incomplete region is the line that closed it.
  auto fail = [&](const std::string& why) {
    problem = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  // Having no draft counts as success, so this can be called wherever a region might end.
  auto finishRegion = [&]() {
    if (!draft) return true;
    RegionDraft& d = *draft;
    if (!d.hasPosition || !d.hasSize) return fail("region '" + d.region.name + "' has no position and size");
    if (d.region.width < 0 || d.region.height < 0) return fail("region '" + d.region.name + "' has a negative size");
    // Without an original size the picture counts as untrimmed, and the packed size stands in for
    // it.
    if (!d.hasOriginal) {
      d.region.originalWidth = d.region.width;
      d.region.originalHeight = d.region.height;
    }
    atlas.regions_.push_back(std::move(d.region));
    draft.reset();
    return true;
  };
  auto pageField = [&](std::string_view key, const std::vector<std::string_view>& values) {
    AtlasPage& page = atlas.pages_.back();
    if (key == "size") {
      int wh[2];
      if (!parseInts(values, 2, wh) || wh[0] < 0 || wh[1] < 0) return fail("bad page size");
      page.width = wh[0];
      page.height = wh[1];
    } else if (key == "pma") {
      if (values.size() != 1 || (values[0] != "true" && values[0] != "false")) return fail("bad pma value");
      page.pma = values[0] == "true";
    }
    // format, filter and repeat do not change how a skeleton is drawn here.
    return true;
  };
  auto regionField = [&](std::string_view key, const std::vector<std::string_view>& values) {
    RegionDraft& d = *draft;
    AtlasRegion& r = d.region;
    int n[4];
    if (key == "xy") {
      if (!parseInts(values, 2, n)) return fail("bad xy value");
      r.x = n[0], r.y = n[1], d.hasPosition = true;
    } else if (key == "size") {
      if (!parseInts(values, 2, n)) return fail("bad size value");
      r.width = n[0], r.height = n[1], d.hasSize = true;
    } else if (key == "bounds") {
      if (!parseInts(values, 4, n)) return fail("bad bounds value");
      r.x = n[0], r.y = n[1], r.width = n[2], r.height = n[3];
      d.hasPosition = d.hasSize = true;
    } else if (key == "offset") {
      if (!parseInts(values, 2, n)) return fail("bad offset value");
      r.offsetX = n[0], r.offsetY = n[1];
    } else if (key == "orig") {
      if (!parseInts(values, 2, n)) return fail("bad orig value");
      r.originalWidth = n[0], r.originalHeight = n[1], d.hasOriginal = true;
    } else if (key == "offsets") {
      if (!parseInts(values, 4, n)) return fail("bad offsets value");
      r.offsetX = n[0], r.offsetY = n[1], r.originalWidth = n[2], r.originalHeight = n[3];
      d.hasOriginal = true;
    } else if (key == "rotate") {
      if (values.size() != 1) return fail("bad rotate value");
      if (values[0] == "true") {
        r.degrees = 90;
      } else if (values[0] == "false") {
        r.degrees = 0;
      } else if (!parseInt(values[0], n[0]) || n[0] % 90 != 0) {
        return fail("bad rotate value (true, false or a multiple of 90 degrees)");
      } else {
        // Brings negative and large angles into 0 to 270: -90 becomes 270 and 450 becomes 90.
        r.degrees = ((n[0] % 360) + 360) % 360;
      }
    } else if (key == "index") {
      if (!parseInts(values, 1, n)) return fail("bad index value");
      r.index = n[0];
    }
    return true;
  };

  size_t pos = 0;
  // Going up to and including text.size() gives text that ends in a newline one last empty line; a
  // final line without one sets pos past the end and stops the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // An atlas is text: a control character means the file is something else (or damaged),
    // and reading its bytes as names would only make up pages and regions.
    for (char ch : raw)
      if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\r') || ch == 0x7f) {
        fail("not text (control character " + std::to_string(static_cast<unsigned char>(ch)) + ")");
        if (error) *error = problem;
        return std::nullopt;
      }
    std::string_view line = trim(raw);

    if (line.empty()) {
      // Closing the region also clears the draft, so the next page's fields reach pageField and
      // not the old region.
      if (pageOpen && !finishRegion()) break;
      pageOpen = false;
      continue;
    }
    if (!pageOpen) {
      atlas.pages_.push_back(AtlasPage{std::string(line)});
      pageOpen = true;
      continue;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      if (!finishRegion()) break;
      draft.emplace();
      draft->region.name = std::string(line);
      draft->region.page = static_cast<int>(atlas.pages_.size()) - 1;
      continue;
    }
    std::string_view key = trim(line.substr(0, colon));
    std::vector<std::string_view> values = splitValues(trim(line.substr(colon + 1)));
    if (!(draft ? regionField(key, values) : pageField(key, values))) break;
  }
  // Closes a region that no blank line followed. After an earlier error it is skipped, since a
  // second failure would overwrite the first message.
  if (problem.empty()) finishRegion();
  if (problem.empty() && atlas.pages_.empty()) problem = "no pages";
  if (!problem.empty()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return atlas;
}

// With duplicate names the first in file order wins. The pointer refers into this atlas's own
// list, so it must not outlive the atlas.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  for (const AtlasRegion& r : regions_)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace eng
