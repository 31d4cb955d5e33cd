#include "compare/output_check.h"

std::vector<WrongText> CheckOutputs(const std::function<std::u16string(int32_t)>& convert,
                                    std::u16string (*expected)(int32_t),
                                    const std::vector<int32_t>& values) {
  std::vector<WrongText> wrong;
  for (int32_t value : values) {
    std::u16string text = convert(value);
    if (text != expected(value)) wrong.push_back({value, std::move(text)});
  }
  return wrong;
}
