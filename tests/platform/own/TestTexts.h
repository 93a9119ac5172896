#pragma once

#include <QString>
#include <string>

// Count lines "line 0" to "line Count-1", CR LF between them.
inline std::u16string ManyLines(int Count) {
    std::u16string Text;
    for (int I = 0; I < Count; ++I) {
        if (I > 0) Text += u"\r\n";
        Text += u"line " + QString::number(I).toStdU16String();
    }
    return Text;
}
