// POSIX: the charset of a locale's text, for the program, which writes its
// report in the charset of the user's LC_CTYPE locale. Header only.
#pragma once

#include <langinfo.h>
#include <locale.h>

#include <string>

namespace platform {

// The charset (CODESET) of the LC_CTYPE category of the locale named `name`, ""
// naming the one the environment selects; empty when there is no such locale.
inline std::string LocaleCharset(const char* name) {
  locale_t ctype = newlocale(LC_CTYPE_MASK, name, nullptr);
  if (ctype == nullptr) return {};
  std::string charset = nl_langinfo_l(CODESET, ctype);
  freelocale(ctype);
  return charset;
}

}  // namespace platform
