#include "support/locales.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

struct TestLocale {
  const char* name;
  const char* charset;
  const char* thousands_sep;  // localedef notation
  const char* decimal_point;
  const char* grouping = "3;3";
  // Or the LC_NUMERIC of this glibc locale, copied in whole.
  const char* numeric_of = nullptr;
};

constexpr TestLocale kLocales[] = {
    {"comma", "UTF-8", "<U002C>", "<U002E>"},
    {"nbsp", "UTF-8", "<U00A0>", "<U002E>"},
    {"nbsp", "ISO-8859-1", "<U00A0>", "<U002E>"},
    {"decimal_comma", "UTF-8", "<U002E>", "<U002C>"},
    {"no_separator", "UTF-8", "", "<U002E>"},
    {"wide_separator", "UTF-8", "<U00010100>", "<U002E>"},
    {"no_decimal", "UTF-8", "<U002C>", ""},
};

// The digit groupings of glibc's locales, each LC_NUMERIC copied into a
// locale that is en_US otherwise (glibc's own sources of some, cmn_TW's for
// one, take minutes to compile for their collation).
constexpr const char* kGlibcNumerics[] = {
    "en_IN",  "bn_BD",  "bn_IN",  "dz_BT",  "mjw_IN", "ml_IN", "or_IN", "ta_IN", "te_IN",  // 3;2
    "cmn_TW", "hak_TW", "lzh_TW", "nan_TW",                                                // 4
    "unm_US",                               // 2;2;2;3
    "pt_PT",  "el_GR",  "sl_SI",  "rw_RW",  // none
    "en_US",  "de_DE",  "fr_FR",  "de_CH",  // threes
};

std::string LocaleSource(const TestLocale& locale) {
  std::string source;
  for (const char* category :
       {"LC_IDENTIFICATION", "LC_CTYPE", "LC_COLLATE", "LC_TIME", "LC_MONETARY", "LC_MESSAGES",
        "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT"}) {
    source += std::string(category) + "\ncopy \"en_US\"\nEND " + category + "\n";
  }
  if (locale.numeric_of != nullptr) {
    return source + "LC_NUMERIC\ncopy \"" + locale.numeric_of + "\"\nEND LC_NUMERIC\n";
  }
  source += std::string("LC_NUMERIC\ndecimal_point \"") + locale.decimal_point +
            "\"\nthousands_sep \"" + locale.thousands_sep + "\"\ngrouping " + locale.grouping +
            "\nEND LC_NUMERIC\n";
  return source;
}

void GenerateOne(const std::filesystem::path& dir, const TestLocale& locale) {
  const std::filesystem::path target = dir / (std::string(locale.name) + "." + locale.charset);
  if (std::filesystem::exists(target / "LC_NUMERIC")) return;
  const std::filesystem::path source = dir / (std::string(locale.name) + ".src");
  std::ofstream(source) << LocaleSource(locale);
  // -c: glibc refuses an empty decimal point unless forced; the locale is still written.
  const std::string command = "localedef -c -i '" + source.string() + "' -f " + locale.charset +
                              " '" + target.string() + "' 2>/dev/null";
  std::system(command.c_str());
  if (!std::filesystem::exists(target / "LC_NUMERIC")) {
    throw std::runtime_error("localedef could not make " + target.string());
  }
}

void Generate(const std::filesystem::path& dir) {
  for (const TestLocale& locale : kLocales) GenerateOne(dir, locale);
  // A locale of LC_NUMERIC alone: its other categories, LC_CTYPE among them, do not load.
  const std::filesystem::path numeric_only = dir / "numeric_only.UTF-8";
  std::filesystem::create_directories(numeric_only);
  std::filesystem::copy_file(dir / "nbsp.UTF-8" / "LC_NUMERIC", numeric_only / "LC_NUMERIC",
                             std::filesystem::copy_options::skip_existing);
  for (const char* numeric : kGlibcNumerics) {
    GenerateOne(dir, {numeric, "UTF-8", "", "", "", numeric});
  }
}

}  // namespace

const std::string& GeneratedLocaleDir() {
  static const std::string dir = [] {
    const std::filesystem::path path = GENERATED_LOCALE_DIR;
    std::filesystem::create_directories(path);
    // Test processes may start in parallel: one generates, the others wait.
    const int lock = open((path / ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    flock(lock, LOCK_EX);
    Generate(path);
    close(lock);
    return path.string();
  }();
  return dir;
}

std::vector<std::string> GlibcNumericLocales() {
  std::vector<std::string> names(std::size(kGlibcNumerics));
  std::transform(std::begin(kGlibcNumerics), std::end(kGlibcNumerics), names.begin(),
                 [](const char* numeric) { return std::string(numeric) + ".UTF-8"; });
  return names;
}
