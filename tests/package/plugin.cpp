// A plugin, a module that a program loads at run time, with the library linked
// into it: it builds only if the library is position-independent code.
#include <cstddef>
#include <cstdint>
#include <string>

#include <grouped_int/grouped_int.h>

extern "C" size_t GroupedLength(int64_t value) {
  std::string text;
  grouped_int::IntToGrouped(value, text, grouped_int::Utf8Separator(","));
  return text.size();
}
