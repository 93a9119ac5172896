#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "KeyDescr.h"

class TColorRule;

// Asked for the keys of a dtEventDraw rule on every paint pass. FromPos is the
// text to be scanned (zero-terminated after its last character). The handler
// fills the first ItemsCount records of A with offsets counted from FromPos
// (EndPos inclusive), a colour, and a ZOrder or 0 for the rule's own.
using TDrawEvent = std::function<void(TColorRule& Sender, std::string_view FromPos,
                                      std::span<TKeyDescr> A, int& ItemsCount)>;
