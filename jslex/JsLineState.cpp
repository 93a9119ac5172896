/*
 * Copies and compares lexer states by value, so that two of them can be found equal whichever heap
 * block holds their outer brackets.
 */
#include "JsLineState.h"

#include "JsScanner.h"

TJsLineState TJsLineState::FileStart() { return TJsScanner::FileStartState(); }

TJsLineState::TJsLineState(const TJsLineState& Other)
    : FPacked(Other.FPacked),
      FOuter(Other.FOuter ? std::make_unique<std::vector<std::uint8_t>>(*Other.FOuter) : nullptr) {}

TJsLineState& TJsLineState::operator=(const TJsLineState& Other) {
    if (this != &Other) *this = TJsLineState(Other);
    return *this;
}

bool operator==(const TJsLineState& A, const TJsLineState& B) {
    if (A.FPacked != B.FPacked) return false;
    // A null FOuter and an empty vector both stand for no outer brackets, so they compare equal.
    const bool AEmpty = !A.FOuter || A.FOuter->empty();
    const bool BEmpty = !B.FOuter || B.FOuter->empty();
    if (AEmpty || BEmpty) return AEmpty == BEmpty;
    return *A.FOuter == *B.FOuter;
}

static_assert(sizeof(TJsLineState) <= 16, "one state per line of a large script");
