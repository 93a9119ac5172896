#pragma once

#include <cstdint>

// Where a colour rule's keys come from.
enum TKeyDrawingType : std::uint8_t {
    dtKeyShow = 0,       // Keywords: words of the text equal to a keyword
    dtEventDraw = 1,     // the memo's OnDraw event, asked on every paint pass
    dtBeginEnd = 2,      // KeyBegEndLst: from a begin key through the next end key
    dtBeginLineEnd = 3,  // KeyLineEndLst: from the key to the end of its line
};
