#include "core/grouped_int.h"

std::vector<Cislice> CisliceTable;

void FillCisliceTable() {
  CisliceTable.resize(CisliceCount);
  for (int i = 0; i < CisliceCount; ++i) {
    char16_t* digit = CisliceTable[i].digit;
    digit[3] = static_cast<char16_t>(u'0' + i % 10);
    digit[2] = static_cast<char16_t>(u'0' + i / 10 % 10);
    digit[1] = static_cast<char16_t>(u'0' + i / 100 % 10);
    digit[0] = static_cast<char16_t>(u'0' + i / 1000 % 10);
  }
}

void ReleaseCisliceTable() {
  CisliceTable.clear();
  CisliceTable.shrink_to_fit();
}

namespace {

// The separator is read at every store, never cached: a change of the
// default settings shows in the next conversion.
inline char16_t Separator() {
  return FormatSettings.ThousandSeparator;
}

// Stores "d0 S d1 d2 d3" (a group below a thousands boundary) in the five
// units before `end`, rightmost first.
inline void PutLowGroup(char16_t* end, const Cislice& group) {
  end[-1] = group.digit[3];
  end[-2] = group.digit[2];
  end[-3] = group.digit[1];
  end[-4] = Separator();
  end[-5] = group.digit[0];
}

// Stores "d0 d1 S d2 d3" (the group from 10^4 to 10^8) in the five units before `end`.
inline void PutMiddleGroup(char16_t* end, const Cislice& group) {
  end[-1] = group.digit[3];
  end[-2] = group.digit[2];
  end[-3] = Separator();
  end[-4] = group.digit[1];
  end[-5] = group.digit[0];
}

// Sets the text to its final length once and returns the end of its own storage.
inline char16_t* Resize(std::u16string& text, size_t length) {
  text.resize(length);
  return text.data() + length;
}

// Writes the grouped digits of `m`, leaving `Sign` units in front for a '-'.
// One straight-line case per magnitude; L, M, H are the low, middle and high
// four-digit groups and Q = m / 10000.
template <size_t Sign>
inline void PutMagnitude(uint32_t m, std::u16string& text) {
  const Cislice* table = CisliceTable.data();
  if (m >= 1000000000) {  // H.2 S H.3 M.0 M.1 S M.2 M.3 L.0 S L.1 L.2 L.3
    char16_t* end = Resize(text, Sign + 13);
    PutLowGroup(end, table[m % 10000]);
    const uint32_t q = m / 10000;
    PutMiddleGroup(end - 5, table[q % 10000]);
    const Cislice& high = table[q / 10000];
    end[-11] = high.digit[3];
    end[-12] = Separator();
    end[-13] = high.digit[2];
  } else if (m >= 100000000) {  // H.3 M.0 M.1 S M.2 M.3 L.0 S L.1 L.2 L.3
    char16_t* end = Resize(text, Sign + 11);
    PutLowGroup(end, table[m % 10000]);
    const uint32_t q = m / 10000;
    PutMiddleGroup(end - 5, table[q % 10000]);
    end[-11] = table[q / 10000].digit[3];
  } else if (m >= 10000000) {  // Q.0 Q.1 S Q.2 Q.3 L.0 S L.1 L.2 L.3
    char16_t* end = Resize(text, Sign + 10);
    PutLowGroup(end, table[m % 10000]);
    PutMiddleGroup(end - 5, table[m / 10000]);
  } else if (m >= 1000000) {  // Q.1 S Q.2 Q.3 L.0 S L.1 L.2 L.3
    char16_t* end = Resize(text, Sign + 9);
    PutLowGroup(end, table[m % 10000]);
    const Cislice& q = table[m / 10000];
    end[-6] = q.digit[3];
    end[-7] = q.digit[2];
    end[-8] = Separator();
    end[-9] = q.digit[1];
  } else if (m >= 100000) {  // Q.2 Q.3 L.0 S L.1 L.2 L.3
    char16_t* end = Resize(text, Sign + 7);
    PutLowGroup(end, table[m % 10000]);
    const Cislice& q = table[m / 10000];
    end[-6] = q.digit[3];
    end[-7] = q.digit[2];
  } else if (m >= 10000) {  // Q.3 L.0 S L.1 L.2 L.3
    char16_t* end = Resize(text, Sign + 6);
    PutLowGroup(end, table[m % 10000]);
    end[-6] = table[m / 10000].digit[3];
  } else if (m >= 1000) {  // m.0 S m.1 m.2 m.3
    PutLowGroup(Resize(text, Sign + 5), table[m]);
  } else if (m >= 100) {  // m.1 m.2 m.3
    char16_t* end = Resize(text, Sign + 3);
    end[-1] = table[m].digit[3];
    end[-2] = table[m].digit[2];
    end[-3] = table[m].digit[1];
  } else if (m >= 10) {  // m.2 m.3
    char16_t* end = Resize(text, Sign + 2);
    end[-1] = table[m].digit[3];
    end[-2] = table[m].digit[2];
  } else {
    Resize(text, Sign + 1)[-1] = static_cast<char16_t>(u'0' + m);
  }
}

}  // namespace

void IntToGrouped(int32_t Value, std::u16string& Text) {
  if (Value < 0) {
    // Negated in unsigned arithmetic, so that INT32_MIN has its true magnitude.
    PutMagnitude<1>(0u - static_cast<uint32_t>(Value), Text);
    Text[0] = u'-';
  } else {
    PutMagnitude<0>(static_cast<uint32_t>(Value), Text);
  }
}
