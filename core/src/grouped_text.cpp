/*
 * Turns a refused separator or minimum digit count into std::invalid_argument; neither function
 * tests its argument, so callers decide on rejection first.
 */
#include "grouped_int/grouped_text.h"

#include <stdexcept>
#include <string>

#include "support/printable.h"

namespace grouped_int {

// `why` is spliced in after the byte count, so it must read as a predicate; the count is of the
// raw bytes, not of the printable form.
void detail::RejectUtf8Separator(std::string_view utf8, const char* why) {
  throw std::invalid_argument("grouped_int::Utf8Separator: \"" + Printable(utf8) + "\" (" +
                              std::to_string(utf8.size()) + " bytes) " + why +
                              "; a thousands separator is 0 to 4 bytes of UTF-8");
}

// With a first group of 3 and a minimum of 2, 1234 stays whole, while 12345 has the 3 + 2 digits
// needed.
void detail::RejectGrouping(int minimum_grouping_digits) {
  throw std::invalid_argument("grouped_int::Grouping: minimum_grouping_digits " +
                              std::to_string(minimum_grouping_digits) +
                              " is below 1; 1 groups every number long enough, 2 leaves "
                              "out numbers of one digit more than the first group");
}

}  // namespace grouped_int
