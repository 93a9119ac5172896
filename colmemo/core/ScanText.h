#pragma once

#include <string>
#include <string_view>

// The scanner reads one byte per text position: code units up to 0xFF stand
// for themselves, anything above (and a stray zero, which would end the
// scanned text) for one stand-in byte that matches no ASCII key. To the
// scanner it is no word character (only ASCII letters and "@" are), so a
// keyword beside a character above 0xFF counts as a whole word.
constexpr char ScanStandIn = '\x80';

inline char ScanByte(char16_t C) {
    return (C == 0 || C > 0xFF) ? ScanStandIn : static_cast<char>(static_cast<unsigned char>(C));
}

// Out := the scan bytes of Text; Out's storage is reused.
inline void ToScanBytes(std::u16string_view Text, std::string& Out) {
    Out.resize(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) Out[i] = ScanByte(Text[i]);
}
