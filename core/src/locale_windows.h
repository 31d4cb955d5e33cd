// Windows: separator settings as GetLocaleInfoEx gives them.
#pragma once

namespace grouped_int::detail {

// Setting `type` (LOCALE_STHOUSAND, LOCALE_SDECIMAL) of the locale named
// `locale`; LOCALE_NAME_USER_DEFAULT names the user's default locale with the
// user's own customisations. Exactly one UTF-16 code unit gives that unit, an
// empty setting code 0; a longer one, or a failed read, gives `fallback`.
char16_t ReadLocaleSeparator(const wchar_t* locale, unsigned long type, char16_t fallback);

}  // namespace grouped_int::detail
