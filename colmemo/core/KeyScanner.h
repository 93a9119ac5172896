#pragma once

#include <cstdint>

class TColorRule;
class TKeyDescrList;

// Finds every key of Rule in the text from FromPos to the terminating zero at
// Buffer[EndOffset] and writes one descriptor per key into List, from slot
// Index on. Buffer holds the memo's text from whole-text position BufferPos
// on; every StartPos and EndPos written is a whole-text position. Returns the
// slot after the last key written (Index when none).
int ScanKeys(TColorRule& Rule, int Index, const char* Buffer, std::int32_t BufferPos,
             const char* FromPos, std::int32_t EndOffset, TKeyDescrList& List);
