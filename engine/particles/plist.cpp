// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/particles/plist.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include <pugixml.hpp>

namespace eng {

namespace {

// Turns the bytes of an XML property list into a tree of PlistValue, and converts base64 both
// ways. parsePlist turns away binary and empty input, lets pugixml build the document, finds the
// single value under the root and hands it to a Reader, which walks the elements recursively. The
// first failure leaves its reason in the Reader and travels up as nullopt, so no partial tree gets
// out. On a finished tree, asNumber puts strings through the same parser that reads <real>
// elements.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The result is a view into the caller's characters, so that text must outlive it. Blank text
// gives an empty view.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Whole text of an element: its character data and CDATA sections, comments left out.
std::string elementText(const pugi::xml_node& node) {
  std::string out;
  // A comment inside an element splits its text into several nodes; joining them makes `ab<!-- x
  // -->cd` read as "abcd".
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  return out;
}

std::optional<int64_t> parseInteger(std::string_view text) {
  std::string s(trimmed(text));
  if (s.empty()) return std::nullopt;
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  // Digits are checked by hand because strtoll stops quietly at the first foreign character and
  // would read "12abc" as 12.
  for (size_t j = i; j < s.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(s[j]))) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
  // reject a good number. 9223372036854775808, one above the largest int64_t, is refused here.
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return static_cast<int64_t>(v);
}

// Decimal with an optional sign, fraction and exponent; no hex, no inf or nan.
std::optional<double> parseReal(std::string_view text) {
  std::string s(trimmed(text));
  if (s.empty()) return std::nullopt;
  // strtod also understands "0x10", "inf" and "nan"; this filter stops them first.
  for (char ch : s)
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.' || ch == 'e' ||
          ch == 'E'))
      return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The end check refuses text that strtod reads only in part, such as "1-2" or "1.5e"; the finite
  // check refuses overflow such as "1e999".
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// YYYY-MM-DDTHH:MM:SSZ
bool isIsoDate(std::string_view s) {
  // Each 'd' stands for one digit and the other characters must match as they are, so
  // 2024-01-02T03:04:05Z passes and a time ending in +01:00 does not.
  static constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:ddZ";
  if (s.size() != pattern.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (pattern[i] == 'd') {
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    } else if (s[i] != pattern[i]) {
      return false;
    }
  }
  return true;
}

// Serves one parse. `error` has meaning only after read has returned nullopt.
class Reader {
 public:
  std::optional<PlistValue> read(const pugi::xml_node& node, int depth) {
    // The outermost value has depth 0, so depth 64 is still read and 65 refused. The limit bounds
    // the recursion, which the file's nesting would otherwise control.
    if (depth > kMaxDepth) return fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    std::string_view name = node.name();
    PlistValue v;
    if (name == "dict") {
      v.type = PlistValue::Type::Dict;
      std::set<std::string> seen;
      pugi::xml_node c = firstElement(node);
      while (c) {
        if (std::string_view(c.name()) != "key")
          return fail("expected <key> in <dict>, found <" + std::string(c.name()) + ">");
        std::string key = elementText(c);
        pugi::xml_node valueNode = nextElement(c);
        if (!valueNode) return fail("key \"" + key + "\" has no value");
        // insert copies the key, which is still needed for the entry below. Keys are compared
        // exactly, so "Angle" and "angle" may stand in the same dict.
        if (!seen.insert(key).second) return fail("key \"" + key + "\" appears twice");
        auto value = read(valueNode, depth + 1);
        // The nested read has already stored its reason; passing nullopt on untouched keeps that
        // innermost message.
        if (!value) return std::nullopt;
        v.dict.push_back({std::move(key), std::move(*value)});
        c = nextElement(valueNode);
      }
    } else if (name == "array") {
      v.type = PlistValue::Type::Array;
      for (pugi::xml_node c = firstElement(node); c; c = nextElement(c)) {
        auto value = read(c, depth + 1);
        if (!value) return std::nullopt;
        v.array.push_back(std::move(*value));
      }
    } else if (name == "string") {
      v.type = PlistValue::Type::String;
      // Strings are kept untrimmed, unlike numbers and dates, since blanks may belong to the
      // value.
      v.text = elementText(node);
    } else if (name == "integer") {
      v.type = PlistValue::Type::Integer;
      auto i = parseInteger(elementText(node));
      if (!i) return fail("bad <integer> \"" + elementText(node) + "\"");
      v.integer = *i;
    } else if (name == "real") {
      v.type = PlistValue::Type::Real;
      auto r = parseReal(elementText(node));
      if (!r) return fail("bad <real> \"" + elementText(node) + "\"");
      v.real = *r;
    } else if (name == "true" || name == "false") {
      v.type = PlistValue::Type::Bool;
      v.boolean = name == "true";
    } else if (name == "data") {
      v.type = PlistValue::Type::Data;
      auto bytes = decodeBase64(elementText(node));
      if (!bytes) return fail("bad base64 in <data>");
      v.data = std::move(*bytes);
    } else if (name == "date") {
      v.type = PlistValue::Type::Date;
      v.text = std::string(trimmed(elementText(node)));
      if (!isIsoDate(v.text)) return fail("bad <date> \"" + v.text + "\"");
    } else {
      return fail("unknown element <" + std::string(name) + ">");
    }
    return v;
  }

  std::string error;

 private:
  static constexpr int kMaxDepth = 64;

  static pugi::xml_node firstElement(const pugi::xml_node& n) {
    pugi::xml_node c = n.first_child();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
  }
  static pugi::xml_node nextElement(const pugi::xml_node& n) {
    pugi::xml_node c = n.next_sibling();
    while (c && c.type() != pugi::node_element) c = c.next_sibling();
    return c;
  }
  // Returns the same type as read, so a branch can record its reason and leave in one statement.
  std::optional<PlistValue> fail(std::string why) {
    error = std::move(why);
    return std::nullopt;
  }
};

}  // namespace

// Scans in file order. The pointer leads into this value's own dict and is lost when that dict
// changes or is destroyed.
const PlistValue* PlistValue::find(std::string_view key) const {
  for (const PlistEntry& e : dict)
    if (e.key == key) return &e.value;
  return nullptr;
}

const PlistValue* PlistValue::findIgnoringCase(std::string_view key) const {
  // An exact match wins even when a differently spelled key comes earlier in the file; failing
  // that, the first match in file order is taken.
  if (const PlistValue* exact = find(key)) return exact;
  for (const PlistEntry& e : dict)
    if (equalsIgnoringCase(e.key, key)) return &e.value;
  return nullptr;
}

std::optional<double> PlistValue::asNumber() const {
  switch (type) {
    case Type::Real: return real;
    case Type::Integer: return static_cast<double>(integer);
    case Type::Bool: return boolean ? 1.0 : 0.0;
    // " 12.5 " gives 12.5, while "abc" gives nullopt.
    case Type::String: return parseReal(text);
    default: return std::nullopt;
  }
}

std::optional<bool> PlistValue::asBool() const {
  if (type == Type::Bool) return boolean;
  // A string counts only if it holds a number: "0" is false, "2" is true, and "true" gives
  // nullopt.
  auto n = asNumber();
  if (!n) return std::nullopt;
  return *n != 0;
}

PlistResult parsePlist(const std::vector<uint8_t>& bytes) {
  static constexpr char kBinaryMagic[] = "bplist00";
  // The size is tested first so memcmp cannot read past a short buffer. Comparing 8 bytes leaves
  // out the literal's terminating zero.
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kBinaryMagic, 8) == 0)
    return {std::nullopt, "binary property lists are not supported (convert it to XML)"};
  if (bytes.empty()) return {std::nullopt, "empty file"};

  pugi::xml_document doc;
  // The extra flag keeps blank text when it is an element's only child, so `<string> </string>`
  // stays one space, while indentation between elements is still dropped.
  pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(),
                                                  pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!parsed)
    return {std::nullopt,
            std::string("not well-formed XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset)};

  pugi::xml_node root = doc.document_element();
  if (!root || std::string_view(root.name()) != "plist") return {std::nullopt, "the root element is not <plist>"};
  pugi::xml_node value;
  for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (value) return {std::nullopt, "<plist> holds more than one value"};
    value = c;
  }
  if (!value) return {std::nullopt, "<plist> holds no value"};

  Reader reader;
  auto v = reader.read(value, 0);
  if (!v) return {std::nullopt, reader.error};
  return {std::move(v), ""};
}

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  auto sextet = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::vector<uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  // acc collects six bits per character and `bits` counts those not yet written. "TWE=" brings 19,
  // 22 and 4: after W there are 12 bits, giving byte 77 and leaving 4; after E there are 10,
  // giving 97 and leaving 2. Bits already written shift out of the unsigned acc harmlessly.
  uint32_t acc = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int s = sextet(c);
    if (s < 0 || padding) return std::nullopt;  // a stray character, or data after the padding
    acc = (acc << 6) | static_cast<uint32_t>(s);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xff));
    }
  }
  // Complete groups of four leave 0 bits over, three characters leave 2 and two leave 4; only a
  // single extra character leaves 6. The '=' signs are not counted, so "TWE" decodes like "TWE=".
  if (bits >= 6) return std::nullopt;  // a lone sextet cannot carry a byte
  return out;
}

std::string encodeBase64(const std::vector<uint8_t>& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes form one 24-bit number, cut into four sextets. Missing bytes count as zero and
    // their characters become '=': 77, 97 gives "TWE=".
    uint32_t n = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

}  // namespace eng
