#include "grouped_int/format_settings.h"

#include "locale_rules.h"

namespace grouped_int {

char16_t detail::SeparatorFromSetting(std::u16string_view setting, char16_t fallback) {
  if (setting.empty()) return 0;
  return setting.size() == 1 ? setting[0] : fallback;
}

// "," and "." from constant initialization, so that code running before the
// locale is read sees the fallback, not code 0.
constinit TFormatSettings FormatSettings{kFallbackThousandSeparator, kFallbackDecimalSeparator};

// The locale is read before the program's globals are initialized, so that a
// global's initializer sees the user's separators and a separator it sets
// stays. An ordinary initializer would not do: a static library is linked
// after the program's own objects, and its initializers run after theirs.
// GCC and Clang run a constructor of priority 101 before every initializer
// without a priority; MSVC runs the "lib" segment before the user's.
#if defined(_MSC_VER)
#pragma init_seg(lib)
namespace {
[[maybe_unused]] const bool kUserSettingsRead = (FormatSettings = ReadUserFormatSettings(), true);
}  // namespace
#else
namespace {
[[gnu::constructor(101)]] void ReadUserSettingsAtStartUp() {
  FormatSettings = ReadUserFormatSettings();
}
}  // namespace
#endif

}  // namespace grouped_int
