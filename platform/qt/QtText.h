#pragma once

#include <QString>
#include <string>
#include <string_view>

// Text crossing between the cores and Qt. The cores keep UTF-8 in std::string
// (messages, settings, paths, menu captions) and UTF-16 in std::u16string (the
// document's text); a QString is UTF-16.

inline QString ToQString(std::string_view Utf8) {
    return QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
}

// The code units as they stand: QString::fromUtf16 (and fromStdU16String)
// would take a leading U+FEFF or U+FFFE for a byte-order mark, dropping the
// first and byte-swapping the whole text after the second.
inline QString ToQString(std::u16string_view Utf16) {
    return QString(reinterpret_cast<const QChar*>(Utf16.data()),
                   static_cast<qsizetype>(Utf16.size()));
}

inline std::string ToUtf8(const QString& Text) { return Text.toStdString(); }

inline std::u16string ToU16(const QString& Text) { return Text.toStdU16String(); }
