#include "compare/conversions.h"

#include <cstdlib>
#include <stdexcept>

#include "support/locales.h"

namespace {

struct CommaGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

}  // namespace

std::u16string WidenAscii(std::string_view text) {
  return {text.begin(), text.end()};
}

std::locale CommaGroupingLocale() {
  return {std::locale::classic(), new CommaGrouping};
}

icu::number::LocalizedNumberFormatter UsGroupingFormatter() {
  return icu::number::NumberFormatter::withLocale(icu::Locale::getUS())
      .grouping(UNUM_GROUPING_ON_ALIGNED);
}

std::unique_ptr<icu::NumberFormat> UsNumberFormat() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createInstance(icu::Locale::getUS(), status));
  if (U_FAILURE(status)) throw std::runtime_error("cannot make ICU's NumberFormat for en_US");
  return format;
}

CommaThreadLocale::CommaThreadLocale() {
  // The test locales live outside the system's locale folder: point LOCPATH
  // there while loading, then put back what the user had.
  const char* user_locpath = std::getenv("LOCPATH");
  const std::string saved = user_locpath != nullptr ? user_locpath : "";
  setenv("LOCPATH", GeneratedLocaleDir().c_str(), 1);
  comma_locale_ = newlocale(LC_NUMERIC_MASK, "comma.UTF-8", nullptr);
  if (user_locpath != nullptr) {
    setenv("LOCPATH", saved.c_str(), 1);
  } else {
    unsetenv("LOCPATH");
  }
  if (comma_locale_ == nullptr) throw std::runtime_error("cannot load the comma.UTF-8 locale");
  previous_locale_ = uselocale(comma_locale_);
}

CommaThreadLocale::~CommaThreadLocale() {
  uselocale(previous_locale_);
  freelocale(comma_locale_);
}
