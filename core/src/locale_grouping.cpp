// The parts of LocaleGrouping that every platform shares: the encodings of a
// grouping, the separator of a std::locale.
#include "grouped_int/locale_grouping.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "locale_rules.h"
#include "support/printable.h"

namespace grouped_int {

namespace {

[[noreturn]] void FailSeparator(std::string_view where, const std::string& why) {
  throw std::runtime_error("grouped_int: the thousands separator of " + std::string(where) + " " +
                           why);
}

}  // namespace

std::string detail::GroupingFromC(std::string_view c_grouping) {
  std::string sizes;
  for (const char size : c_grouping) {
    if (size == 0) break;  // the size before repeats, as the last one does in numpunct's
    sizes += size;
    if (EndsGrouping(size)) break;
  }
  return sizes;
}

std::string detail::GroupingFromWindows(std::string_view setting) {
  std::string sizes;
  bool repeats = false;
  for (size_t at = 0; at <= setting.size();) {
    const size_t end = std::min(setting.find(';', at), setting.size());
    int size = 0;
    for (size_t i = at; i < end; ++i) {
      if (setting[i] < '0' || setting[i] > '9' || size > 100) return {};
      size = size * 10 + (setting[i] - '0');
    }
    if (size == 0) {
      repeats = !sizes.empty();
      break;
    }
    sizes += static_cast<char>(size < CHAR_MAX ? size : CHAR_MAX - 1);
    at = end + 1;
  }
  // Without a trailing 0 the last size applies once: "3" groups the last
  // three digits only.
  if (!sizes.empty() && !repeats) sizes += static_cast<char>(CHAR_MAX);
  return sizes;
}

Utf8Separator detail::SeparatorOfCodePoint(char32_t code, std::string_view where) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    FailSeparator(where, "is not a Unicode code point (" + std::to_string(code) + ")");
  }
  std::string utf8;
  if (code < 0x80) {
    utf8 += static_cast<char>(code);
  } else if (code < 0x800) {
    utf8 += static_cast<char>(0xC0 | code >> 6);
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    utf8 += static_cast<char>(0xE0 | code >> 12);
    utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    utf8 += static_cast<char>(0xF0 | code >> 18);
    utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  }
  return Utf8Separator(utf8);
}

void detail::RejectLocaleName(std::string_view name) {
  throw std::runtime_error("grouped_int::ReadLocaleGrouping: there is no locale \"" +
                           Printable(name) + "\"");
}

char16_t LocaleGrouping::utf16_separator() const {
  const std::string_view bytes = separator.view();
  if (bytes.empty()) return 0;
  // Valid UTF-8, as a Utf8Separator is: the lead byte gives the length of the
  // first code point.
  const auto byte = [bytes](size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
  };
  const size_t length = byte(0) < 0x80 ? 1 : byte(0) < 0xE0 ? 2 : byte(0) < 0xF0 ? 3 : 4;
  const auto fail = [bytes](const char* why) {
    throw std::range_error("grouped_int: the thousands separator \"" + Printable(bytes) + "\" " +
                           why + "; the UTF-16 calls take a separator of one code unit");
  };
  if (length != bytes.size()) fail("is more than one code point");
  if (length == 4) fail("is above U+FFFF, two UTF-16 code units");
  const char32_t code = length == 1 ? byte(0)
                        : length == 2
                            ? (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F)
                            : (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
  return static_cast<char16_t>(code);
}

LocaleGrouping LocaleGroupingOf(const std::locale& locale) {
  const auto& numpunct = std::use_facet<std::numpunct<wchar_t>>(locale);
  // wchar_t is a UTF-32 code point on POSIX systems and a UTF-16 unit on
  // Windows, where a lone surrogate fails here.
  const auto code = static_cast<char32_t>(numpunct.thousands_sep());
  return {detail::SeparatorOfCodePoint(code, "the locale \"" + Printable(locale.name()) + "\""),
          Grouping(numpunct.grouping())};
}

}  // namespace grouped_int
