#include "compare/output_check.h"

OutputCheck CheckOutputs(const std::function<std::u16string(int32_t)>& convert,
                         std::u16string (*expected)(int32_t), const KnownFault* known_fault,
                         const std::vector<int32_t>& values) {
  OutputCheck check;
  for (int32_t value : values) {
    std::u16string text = convert(value);
    if (text == expected(value)) continue;
    const bool as_known = known_fault != nullptr && known_fault->covers(value);
    (as_known ? check.as_known : check.wrong).push_back({value, std::move(text)});
  }
  return check;
}
