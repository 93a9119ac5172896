#pragma once

#include <bitset>
#include <cstdint>

class TDrawRules;

// The characters of the rules' keys that may reach over a line break: the
// begin and end keys of begin/end pairs (a block comment). Keywords and
// line-end keys stay on their line, so such a pair is all that carries colour
// from one line to the next; a character typed that is none of those
// characters, between two that are none of them either, so changes the
// colours of its own line alone.
class TSpanningKeys {
  public:
    explicit TSpanningKeys(const TDrawRules& Rules);

    // Whether typing Typed between Before and After (0 where the line
    // starts or ends) leaves every other line's colours as they were.
    bool KeepsToItsLine(char16_t Typed, char16_t Before, char16_t After) const;

  private:
    bool Holds(char16_t C) const;

    std::bitset<256> Characters;
};
