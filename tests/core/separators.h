// Thousands separators of every UTF-8 width, 0 to 4 bytes, for the tests of
// the any-integer calls.
#pragma once

#include <string_view>
#include <vector>

inline const std::vector<std::string_view> kSeparators = {
    "",  ",",      "\u00A0", "\u202F", "\U0001F600",  // width 0 to 4
    "'", "\u2009", ". ",
};
