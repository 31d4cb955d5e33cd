/*
 * Sorts each mismatch into one of two lists, in the order of the values; a text that matches
 * leaves no entry.
 */
#include "compare/output_check.h"

OutputCheck CheckOutputs(const std::function<std::u16string(int64_t)>& convert,
                         std::u16string (*expected)(int64_t), const KnownFault* known_fault,
                         const std::vector<int64_t>& values) {
  OutputCheck check;
  for (const int64_t value : values) {
    std::u16string text = convert(value);
    if (text == expected(value)) continue;
    // Without a known fault, every mismatch counts as wrong.
    const bool as_known = known_fault != nullptr && known_fault->covers(value);
    (as_known ? check.as_known : check.wrong).push_back({value, std::move(text)});
  }
  return check;
}
