/*
 * Builds and frees the shared table whose entry i holds i as four zero-padded UTF-16 digits, which
 * must be filled before the first conversion and again after a release.
 */
#include "grouped_int/cislice_table.h"

#include <cstdio>
#include <cstdlib>

namespace grouped_int {

std::vector<Cislice> CisliceTable;

void FillCisliceTable() {
  CisliceTable.resize(kCisliceCount);
  for (int i = 0; i < kCisliceCount; ++i) {
    char16_t* digit = CisliceTable[i].digit;
    // The last digit comes first: entry 42 becomes 0042.
    digit[3] = static_cast<char16_t>(u'0' + i % 10);
    digit[2] = static_cast<char16_t>(u'0' + i / 10 % 10);
    digit[1] = static_cast<char16_t>(u'0' + i / 100 % 10);
    digit[0] = static_cast<char16_t>(u'0' + i / 1000 % 10);
  }
}

void ReleaseCisliceTable() {
  CisliceTable.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  CisliceTable.shrink_to_fit();
}

void detail::ResizeAndConvert(int32_t value, std::u16string& text, size_t length) {
  text.resize(length);
  IntToGrouped(value, text);
}

void detail::TableNotFilled() {
  std::fputs(
      "grouped_int: IntToGrouped needs the digit table: call grouped_int::FillCisliceTable() "
      "before the first conversion (and convert nothing after ReleaseCisliceTable())\n",
      stderr);
  std::abort();
}

}  // namespace grouped_int
