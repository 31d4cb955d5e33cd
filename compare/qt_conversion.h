// Qt's grouped numbers: QLocale::toString for en_US or en_IN, built when Qt 6
// Core is found (see CMakeLists.txt).
#pragma once

#include <QLocale>
#include <QString>

#include <string>

#include "compare/conversions.h"

// One QLocale for kLocale, made once; each call returns a new QString, Qt's
// only interface for a localised number, which the conversion keeps as its output.
template <typename Int, PeerLocale kLocale = PeerLocale::kEnUs>
struct QtLocaleConversion {
  QLocale locale{QLocale::English,
                 kLocale == PeerLocale::kEnIn ? QLocale::India : QLocale::UnitedStates};
  QString output;

  void Convert(Int value) {
    if constexpr (sizeof(Int) == 8) {
      output = locale.toString(static_cast<qlonglong>(value));
    } else {
      output = locale.toString(static_cast<int>(value));
    }
  }
  std::u16string Text() const {
    return {reinterpret_cast<const char16_t*>(output.utf16()), static_cast<size_t>(output.size())};
  }
};
