#pragma once

#include <string_view>
#include <vector>

#include "DeclEntry.h"

// Every occurrence of "var" and "function" in Text, in text order, each with
// the name that follows it. Purely textual: comments, strings and word
// boundaries play no part, and overlapping or embedded occurrences count
// ("varvar" gives two entries, "myfunction" one). Linear in the text and the
// captions produced.
std::vector<TDeclEntry> ScanDeclarations(std::u16string_view Text);
