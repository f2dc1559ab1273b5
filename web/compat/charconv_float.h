// SPDX-License-Identifier: GPL-3.0-or-later
// std::from_chars for float and double, for standard libraries that lack them (libc++ before
// LLVM 20, as Debian's emscripten ships). Force-included in every C++ file of the browser
// build, so the engine's number parsing is the same code on every platform.
//
// Same contract as the standard's (chars_format::general): no leading whitespace or '+';
// decimal and exponent forms, "inf", "infinity", "nan"; a "0x" prefix reads as the 0 before
// it; on no number, invalid_argument with the value untouched; on overflow,
// result_out_of_range with the value untouched.
#pragma once

#ifdef __cplusplus
#include <charconv>  // defines _LIBCPP_VERSION under libc++
#endif

#if defined(__cplusplus) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

namespace quill_compat {

template <typename T>
from_chars_result fromCharsFloat(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const bool digits = p != last && (std::isdigit(static_cast<unsigned char>(*p)) ||
                                    (*p == '.' && p + 1 != last && std::isdigit(static_cast<unsigned char>(p[1]))));
  const bool word = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
  if (!digits && !word) return {first, errc::invalid_argument};
  std::string text(first, last);
  // strtod reads hexadecimal after "0x"; the general format stops at the x.
  const size_t zero = static_cast<size_t>(p - first);
  if (digits && text.size() > zero + 1 && text[zero] == '0' && (text[zero + 1] == 'x' || text[zero + 1] == 'X'))
    text.resize(zero + 1);
  char* end = nullptr;
  errno = 0;
  const T v = sizeof(T) == sizeof(float) ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (v > 1 || v < -1)) return {stop, errc::result_out_of_range};
  value = v;
  return {stop, errc()};
}

}  // namespace quill_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return quill_compat::fromCharsFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return quill_compat::fromCharsFloat(first, last, value);
}

}  // namespace std

#endif
