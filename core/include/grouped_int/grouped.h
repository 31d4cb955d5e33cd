// A value paired with its separator and grouping, for the formatting adapters:
// <grouped_int/fmt.h> (fmt), <grouped_int/ostream.h> (streams) and
// <grouped_int/std_format.h> (std::format). Each formats it as its library
// formats an integer: right-aligned, with fill, alignment, sign and zero
// padding, and a width counted in columns, not bytes (docs/adapters.md). The
// text comes from the buffer call into a buffer on the stack; without options it
// is copied out as it is, with no padding work.
//
//   const grouped_int::Utf8Separator comma(",");
//   fmt::format("{:12}", grouped_int::Grouped(-1234567, comma));  // "  -1,234,567"
//   std::cout << grouped_int::Grouped(uint64_t{1} << 40, comma);  // 1,099,511,627,776
//   std::cout << grouped_int::Grouped(1234567, comma, grouped_int::Grouping("\3\2"));  // 12,34,567
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "grouped_int/grouped_text.h"

namespace grouped_int {

// What Grouped returns. Holds copies of the separator (8 bytes) and of the
// grouping when one is given, so that it may outlive those it was made from;
// without one, threes, and nothing to copy.
template <GroupedInteger Int>
struct GroupedValue {
  Int value;
  Utf8Separator separator;
  std::optional<Grouping> grouping{};
};

// `value` to be formatted with `separator` between its groups of three digits.
template <GroupedInteger Int>
constexpr GroupedValue<Int> Grouped(Int value, const Utf8Separator& separator) {
  return {value, separator};
}

// `value` to be formatted with its digits grouped as `grouping` says.
template <GroupedInteger Int>
constexpr GroupedValue<Int> Grouped(Int value, const Utf8Separator& separator,
                                    const Grouping& grouping) {
  return {value, separator, grouping};
}

// Room for a sign and the grouped text of any Int with any separator (4 bytes)
// in any grouping.
template <GroupedInteger Int>
using GroupedChars = std::array<char, 1 + MaxGroupedLength<Int>(Grouping("\1"), 4)>;

// Writes the grouped text of `grouped` into `chars` and returns it. `plus`, when
// not '\0', goes in front of a value that is not negative: '+' or ' '.
template <GroupedInteger Int>
GROUPED_INT_INLINE std::string_view WriteGrouped(const GroupedValue<Int>& grouped,
                                                 GroupedChars<Int>& chars, char plus = '\0') {
  // The text starts after the sign's room, and the rest takes every value with
  // every separator: the call cannot fail.
  char* start = chars.data() + 1;
  char* const last = chars.data() + chars.size();
  char* const end =
      grouped.grouping
          ? IntToGrouped(grouped.value, start, last, grouped.separator, *grouped.grouping).ptr
          : IntToGrouped(grouped.value, start, last, grouped.separator).ptr;
  if (plus != '\0' && *start != '-') *--start = plus;
  return {start, static_cast<size_t>(end - start)};
}

namespace detail {

// Where padding goes: before the text, after it, half on each side (the odd one
// after), or between the sign and the digits (zero padding, std::internal).
enum class Align : unsigned char { kRight, kLeft, kCenter, kAfterSign };

// The options a Grouped value takes from fmt and std::format, an integer's in
// decimal: [[fill]align][sign]["0"][width]["d"]. The width is a number or an
// argument: "{}", "{1}" or, with fmt, "{name}".
struct FormatOptions {
  std::array<char, 4> fill{' '};  // one code point of UTF-8
  unsigned char fill_size = 1;
  Align align = Align::kRight;
  char plus = '\0';  // in front of a value that is not negative: '+', ' ' or none
  int width = 0;
  int width_argument = -1;      // the argument that gives the width, or -1
  std::string_view width_name;  // or the name of that argument

  constexpr bool width_from_argument() const { return width_argument >= 0 || !width_name.empty(); }
};

// Whether fmt and std::format count `code` as two columns wide: the East Asian
// wide and fullwidth characters and the emoji, by fmt's table, which is also
// the one of the C++ standard ([format.string.std]).
constexpr bool IsWide(uint32_t code) {
  return code >= 0x1100 &&
         (code <= 0x115F ||                                        // Hangul Jamo leading consonants
          code == 0x2329 || code == 0x232A ||                      // angle brackets
          (code >= 0x2E80 && code <= 0xA4CF && code != 0x303F) ||  // CJK to Yi
          (code >= 0xAC00 && code <= 0xD7A3) ||                    // Hangul syllables
          (code >= 0xF900 && code <= 0xFAFF) ||                    // CJK compatibility ideographs
          (code >= 0xFE10 && code <= 0xFE19) ||                    // vertical forms
          (code >= 0xFE30 && code <= 0xFE6F) ||                    // CJK compatibility forms
          (code >= 0xFF00 && code <= 0xFF60) ||                    // fullwidth forms
          (code >= 0xFFE0 && code <= 0xFFE6) ||                    // fullwidth signs
          (code >= 0x1F300 && code <= 0x1F64F) ||                  // pictographs and emoticons
          (code >= 0x1F900 && code <= 0x1F9FF) ||                  // supplemental pictographs
          (code >= 0x20000 && code <= 0x2FFFD) || (code >= 0x30000 && code <= 0x3FFFD));
}

// The columns that `text`, valid UTF-8, fills where fmt and std::format pad it:
// one for each code point, two for a wide one. A narrow no-break space U+202F
// (3 bytes) counts one, as a digit does.
constexpr size_t Columns(std::string_view text) {
  size_t columns = 0;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
      code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    columns += IsWide(code) ? 2u : 1u;
    at += length;
  }
  return columns;
}

// Writes `text`, grouped text with its sign, widened to `width` columns with
// copies of `fill` (one code point) placed as `align` says; returns the end of
// the output.
template <typename Out>
Out WritePadded(std::string_view text, size_t width, Align align, std::string_view fill, Out out) {
  const size_t columns = Columns(text);
  const size_t room = width > columns ? width - columns : 0;
  const size_t before = align == Align::kRight ? room : align == Align::kCenter ? room / 2 : 0;
  const size_t after_sign = align == Align::kAfterSign ? room : 0;
  const size_t after = room - before - after_sign;
  const auto pad = [fill](Out to, size_t count) {
    for (; count != 0; --count) to = std::copy(fill.begin(), fill.end(), to);
    return to;
  };
  const std::string_view sign = text.substr(0, text[0] == '-' || text[0] == '+' || text[0] == ' ');
  const std::string_view digits = text.substr(sign.size());
  out = pad(out, before);
  out = std::copy(sign.begin(), sign.end(), out);
  out = pad(out, after_sign);
  out = std::copy(digits.begin(), digits.end(), out);
  return pad(out, after);
}

// Reads the decimal number at `it`, which starts with a digit, and leaves `it`
// after it; throws Error when it exceeds int.
template <typename Error, typename Iterator>
constexpr int ParseNumber(Iterator& it, Iterator end, const char* too_big) {
  int number = 0;
  do {
    const int digit = *it - '0';
    if (number > (std::numeric_limits<int>::max() - digit) / 10) throw Error(too_big);
    number = number * 10 + digit;
  } while (++it != end && *it >= '0' && *it <= '9');
  return number;
}

// Reads the format's options for a Grouped value from `context`, fmt's or
// std::format's parse context, into `options`, and returns where they end: at
// the closing '}'. Throws Error at what has no meaning for grouped decimal
// text, which in a constant expression (the libraries' checks of a literal
// format) stops the compilation. A sign option is refused unless
// `sign_allowed`: fmt takes none for an unsigned integer.
template <typename Error, typename ParseContext>
constexpr auto ParseGivenFormatOptions(ParseContext& context, FormatOptions& options,
                                       bool sign_allowed) -> decltype(context.begin()) {
  auto it = context.begin();
  const auto end = context.end();
  const auto next_is = [&it, end](char c) { return it != end && *it == c; };
  const auto align_of = [](char c) {
    return c == '<' ? Align::kLeft : c == '^' ? Align::kCenter : Align::kRight;
  };
  const auto is_align = [](char c) { return c == '<' || c == '^' || c == '>'; };

  const auto lead = static_cast<unsigned char>(*it);
  const int fill_size = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  bool aligned = false;
  if (end - it > fill_size && is_align(it[fill_size])) {
    if (*it == '{' || *it == '}') throw Error("'{' and '}' cannot be a fill");
    std::copy_n(it, fill_size, options.fill.begin());
    options.fill_size = static_cast<unsigned char>(fill_size);
    it += fill_size;
  }
  if (it != end && is_align(*it)) {
    options.align = align_of(*it++);
    aligned = true;
  }

  if (next_is('+') || next_is('-') || next_is(' ')) {
    if (!sign_allowed) throw Error("a sign option needs a signed integer");
    const char sign = *it++;
    options.plus = sign == '-' ? '\0' : sign;
  }
  if (next_is('#')) throw Error("'#' has no meaning for grouped decimal text");
  // Zeros after the sign, as for an integer; an alignment overrides them.
  if (next_is('0')) {
    ++it;
    if (!aligned) {
      options.align = Align::kAfterSign;
      options.fill = {'0'};
      options.fill_size = 1;
    }
  }

  if (it != end && *it >= '1' && *it <= '9') {
    options.width = ParseNumber<Error>(it, end, "the width is too big");
  } else if (next_is('{')) {
    using ArgumentId = decltype(context.next_arg_id());
    ++it;
    if (next_is('}')) {
      options.width_argument = static_cast<int>(context.next_arg_id());
    } else if (it != end && *it >= '0' && *it <= '9') {
      options.width_argument = ParseNumber<Error>(it, end, "the width's argument id is too big");
      context.check_arg_id(static_cast<ArgumentId>(options.width_argument));
    } else if constexpr (requires { context.check_arg_id(std::string_view()); }) {
      // fmt's named argument: a letter or '_', then letters, digits and '_'.
      const auto name_begin = it;
      const auto is_name = [](char c, bool first) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (!first && c >= '0' && c <= '9');
      };
      while (it != end && is_name(*it, it == name_begin)) ++it;
      options.width_name = {name_begin, static_cast<size_t>(it - name_begin)};
      context.check_arg_id(options.width_name);
    }
    if (!next_is('}') || (options.width_argument < 0 && options.width_name.empty())) {
      throw Error("the width's argument is not \"{}\", \"{n}\" or a name");
    }
    ++it;
    // That the argument is an integer, where the libraries can tell while
    // checking a literal format: fmt's compile-time context, which alone knows
    // the arguments' types. Not through the run-time context: fmt 9 forwards
    // there only behind std::is_constant_evaluated(), which clang 14 in C++23
    // miscompiles, so that the check reads types that are not there and refuses
    // a good width. At run time the width's argument is checked when it is read.
    if constexpr (requires {
                    context.num_args();
                    context.check_dynamic_spec(0);
                  }) {
      if (options.width_argument >= 0) context.check_dynamic_spec(options.width_argument);
    }
  }

  if (next_is('.')) throw Error("a Grouped value is an integer: it takes no precision");
  if (next_is('L'))
    throw Error("'L' has no meaning for a Grouped value: it brings its own separator");
  if (next_is('d')) ++it;
  if (it != end && *it != '}') {
    const char c = *it;
    const bool type = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    throw Error(type ? "a Grouped value takes no type but 'd': it is decimal text"
                     : "a Grouped value's options are [[fill]align][sign][0][width][d]");
  }
  return it;
}

// The same, with the test for no options ("{}", which fmt parses at every
// call) small enough to be inlined.
template <typename Error, typename ParseContext>
constexpr auto ParseFormatOptions(ParseContext& context, FormatOptions& options, bool sign_allowed)
    -> decltype(context.begin()) {
  if (context.begin() == context.end() || *context.begin() == '}') return context.begin();
  return ParseGivenFormatOptions<Error>(context, options, sign_allowed);
}

// The width that a width's argument gives, for fmt's and std::format's visit:
// a non-negative integer up to int's maximum, as for the libraries' integers.
template <typename Error>
struct WidthArgument {
  template <typename T>
  int operator()(T value) const {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
      if (std::cmp_less(value, 0)) throw Error("the width is negative");
      if (std::cmp_greater(value, std::numeric_limits<int>::max())) {
        throw Error("the width is too big");
      }
      return static_cast<int>(value);
    } else {
      throw Error("the width's argument is not an integer");
    }
  }
};

}  // namespace detail
}  // namespace grouped_int
