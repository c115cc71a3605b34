// Between the program's UTF-16 texts and the toolkit's.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vcl {

inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}
inline std::u16string toU16String(const QString& text) { return text.toStdU16String(); }

}  // namespace vcl
