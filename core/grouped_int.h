// Grouped decimal conversion of 32-bit integers into UTF-16 text:
// 1234567 becomes "1,234,567" with the thousands separator of the default
// format settings. Digits come from a table of ready-made four-digit groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/format_settings.h"

// The four decimal digits of a number 0 to 9999 as UTF-16 digit codes,
// thousands digit first: 7 is {'0','0','0','7'}.
struct alignas(8) Cislice {
  char16_t digit[4];
};

inline constexpr int CisliceCount = 10000;

// Entry i holds the digits of i. Filled once before the first conversion and
// read-only afterwards; empty before the fill and after the release.
extern std::vector<Cislice> CisliceTable;

void FillCisliceTable();
void ReleaseCisliceTable();

// Replaces Text with the decimal digits of Value grouped in threes by
// FormatSettings.ThousandSeparator, with a leading '-' for negative values.
// Needs a filled CisliceTable. Covers the whole int32_t range.
void IntToGrouped(int32_t Value, std::u16string& Text);
