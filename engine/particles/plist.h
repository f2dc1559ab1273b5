// SPDX-License-Identifier: GPL-3.0-or-later
// Plist: a reader for XML property lists (the subset tools write for particle emitters).
//
// Contract:
// - Accepts `<?xml …?>`, an optional DOCTYPE, then `<plist>` holding exactly one value: dict,
//   array, string, integer, real, true, false, data (base64, whitespace allowed) or date
//   (ISO 8601 UTC, kept as its text). Empty forms (`<string/>`, `<dict/>`, `<array/>`) are
//   accepted, entities and character references decoded, comments skipped.
// - A dict holds alternating `<key>` and value elements; a missing value or a repeated key
//   makes the whole file malformed.
// - Never throws: a file that is not a readable XML plist (binary plists included) gives no
//   value and a one-line reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PlistEntry;

struct PlistValue {
  enum class Type { String, Integer, Real, Bool, Data, Date, Array, Dict };
  Type type = Type::String;
  std::string text;           // String, Date
  int64_t integer = 0;        // Integer
  double real = 0;            // Real
  bool boolean = false;       // Bool
  std::vector<uint8_t> data;  // Data, decoded
  std::vector<PlistValue> array;
  std::vector<PlistEntry> dict;  // in file order

  // The dict entry named `key` (exact match), or null.
  const PlistValue* find(std::string_view key) const;
  // The same, ignoring ASCII case (tools disagree on the spelling of some keys).
  const PlistValue* findIgnoringCase(std::string_view key) const;
  // A number read from a real, an integer, a boolean (0/1) or a string holding a number.
  std::optional<double> asNumber() const;
  // A boolean read from true/false or from a number (non-zero = true).
  std::optional<bool> asBool() const;
};

struct PlistEntry {
  std::string key;
  PlistValue value;
};

struct PlistResult {
  std::optional<PlistValue> value;
  std::string error;  // why there is no value
};

PlistResult parsePlist(const std::vector<uint8_t>& bytes);

// Base64 (standard alphabet, '=' padding, whitespace ignored); nullopt on any other character.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);
std::string encodeBase64(const std::vector<uint8_t>& bytes);

}  // namespace eng
