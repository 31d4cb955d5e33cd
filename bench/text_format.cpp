/*
 * Expands a pattern in one left-to-right pass, appending literal characters and converted
 * arguments to one UTF-16 string. Each placeholder except "%%" takes the next argument, whose
 * stored type must match exactly; both 32-bit integer kinds are stored as int64_t, so %d serves
 * either. A mismatch throws std::invalid_argument, which a handler for RunError does not catch.
 */
#include "bench/text_format.h"

#include <charconv>
#include <stdexcept>

#include "grouped_int/format_settings.h"

namespace {

void AppendAscii(std::u16string& out, std::string_view ascii) {
  out.append(ascii.begin(), ascii.end());
}

void AppendDecimal(std::u16string& out, int64_t number) {
  // The longest int64_t takes 20 characters, sign included.
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  AppendAscii(out, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

void AppendFixed(std::u16string& out, double number) {
  // The largest double has 309 digits before the point; sign, point and two decimals bring it to
  // 313 characters.
  char digits[512];
  auto result = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed, 2);
  for (const char* c = digits; c != result.ptr; ++c) {
    // std::to_chars writes "." in every locale, so 23.0 arrives as "23.00" and leaves as "23,00"
    // with a decimal comma, or "2300" with code 0.
    if (*c != '.') {
      out.push_back(static_cast<char16_t>(*c));
    } else if (const char16_t separator = grouped_int::FormatSettings.DecimalSeparator;
               separator != 0) {
      out.push_back(separator);
    }
  }
}

template <typename T>
const T& ArgumentAs(const FormatArg& arg) {
  if (const T* value = std::get_if<T>(&arg.value)) return *value;
  throw std::invalid_argument("format argument does not match its placeholder");
}

}  // namespace

std::u16string FormatText(std::u16string_view pattern, std::initializer_list<FormatArg> args) {
  std::u16string out;
  const FormatArg* next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'%') {
      out.push_back(pattern[i]);
      continue;
    }
    if (++i == pattern.size()) throw std::invalid_argument("format ends in '%'");
    const char16_t conversion = pattern[i];
    if (conversion == u'%') {
      out.push_back(u'%');
      continue;
    }
    // Checked before `next` is read, since it may already be at the end.
    if (next == args.end()) throw std::invalid_argument("too few format arguments");
    const FormatArg& arg = *next++;
    switch (conversion) {
      case u's':
        out.append(ArgumentAs<std::u16string_view>(arg));
        break;
      case u'd':
        AppendDecimal(out, ArgumentAs<int64_t>(arg));
        break;
      case u'f':
        AppendFixed(out, ArgumentAs<double>(arg));
        break;
      default:
        throw std::invalid_argument("unknown format conversion");
    }
  }
  if (next != args.end()) throw std::invalid_argument("too many format arguments");
  return out;
}
