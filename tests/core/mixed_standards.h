// The string calls as a C++20 object and a C++23 object of one program see them.
#pragma once

#include <cstdint>
#include <string>

#include "grouped_int/grouped_text.h"

struct StringCalls {
  void (*utf8)(int64_t, std::string&, const grouped_int::Utf8Separator&);
  void (*utf16)(int64_t, std::u16string&, char16_t);
};

// Defined in the C++23 object.
StringCalls StringCallsOfCxx23();
