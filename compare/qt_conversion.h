// Qt's grouped numbers: QLocale::toString for en_US or en_IN, and toLongLong
// and toInt reading them back, built when Qt 6 Core is found (see
// CMakeLists.txt).
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

#include "compare/conversions.h"
#include "compare/parse_conversions.h"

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

// One QLocale for en_US, made once, reading views of the texts in one buffer:
// the QString overload makes the same view and calls this one. toInt for
// int32_t, which checks the range, as the writing row calls toString(int).
template <typename Int>
struct QtLocaleReader {
  using Value = Int;
  using Column = TextColumn<char16_t>;
  QLocale locale{QLocale::English, QLocale::UnitedStates};

  static void Add(Column& column, Int value) { AddGroupedUtf16(column, value); }
  bool Read(std::u16string_view text, Int& value) const {
    const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
    bool ok = false;
    if constexpr (sizeof(Int) == 8) {
      value = locale.toLongLong(view, &ok);
    } else {
      value = locale.toInt(view, &ok);
    }
    return ok;
  }
};
