#include "compare/conversions.h"

#include <cstdlib>
#include <stdexcept>

#include "support/locales.h"

namespace {

struct CommaGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// Three digits, then twos.
struct IndianCommaGrouping : CommaGrouping {
  std::string do_grouping() const override { return "\3\2"; }
};

icu::Locale IcuLocaleOf(PeerLocale locale) {
  return locale == PeerLocale::kEnIn ? icu::Locale("en", "IN") : icu::Locale::getUS();
}

}  // namespace

std::u16string WidenAscii(std::string_view text) {
  return {text.begin(), text.end()};
}

std::locale CommaGroupingLocale(PeerLocale locale) {
  if (locale == PeerLocale::kEnIn) return {std::locale::classic(), new IndianCommaGrouping};
  return {std::locale::classic(), new CommaGrouping};
}

// UNUM_GROUPING_ON_ALIGNED: the locale's group sizes (3 then 2 for en-IN),
// from the first digit that can take a separator.
icu::number::LocalizedNumberFormatter IcuGroupingFormatter(PeerLocale locale) {
  return icu::number::NumberFormatter::withLocale(IcuLocaleOf(locale))
      .grouping(UNUM_GROUPING_ON_ALIGNED);
}

std::unique_ptr<icu::NumberFormat> IcuNumberFormat(PeerLocale locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createInstance(IcuLocaleOf(locale), status));
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("cannot make ICU's NumberFormat for ") +
                             IcuLocaleOf(locale).getName());
  }
  return format;
}

GeneratedCLocale::GeneratedCLocale(PeerLocale locale) {
  const char* name = locale == PeerLocale::kEnIn ? "en_IN.UTF-8" : "comma.UTF-8";
  // The generated locales live outside the system's locale folder: point
  // LOCPATH there while loading, then put back what the user had.
  const char* user_locpath = std::getenv("LOCPATH");
  const std::string saved = user_locpath != nullptr ? user_locpath : "";
  setenv("LOCPATH", GeneratedLocaleDir().c_str(), 1);
  locale_ = newlocale(LC_NUMERIC_MASK, name, nullptr);
  if (user_locpath != nullptr) {
    setenv("LOCPATH", saved.c_str(), 1);
  } else {
    unsetenv("LOCPATH");
  }
  if (locale_ == nullptr) throw std::runtime_error(std::string("cannot load the locale ") + name);
}

GeneratedCLocale::~GeneratedCLocale() {
  freelocale(locale_);
}
