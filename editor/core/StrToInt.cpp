/*
 * Turns text into a 32-bit integer. ParseInt strips spaces and sign and picks base and limit, and
 * ParseDigits accumulates the digits in 64 bits. Failure travels up as an empty optional until
 * StrToInt turns it into EConvertError, which StrToIntDef catches to answer its default.
 */
#include "StrToInt.h"

#include <optional>
#include <string>

#include "ConvertError.h"

namespace {

std::optional<unsigned> DigitValue(char C, unsigned Base) {
    unsigned Value = 0;
    if (C >= '0' && C <= '9')
        Value = static_cast<unsigned>(C - '0');
    else if (C >= 'a' && C <= 'f')
        Value = static_cast<unsigned>(C - 'a' + 10);
    else if (C >= 'A' && C <= 'F')
        Value = static_cast<unsigned>(C - 'A' + 10);
    else
        return std::nullopt;
    if (Value >= Base) return std::nullopt;
    return Value;
}

// The digits of Digits in Base, or nothing when there are none, one is not a
// digit, or the value passes Limit.
std::optional<std::uint64_t> ParseDigits(std::string_view Digits, unsigned Base,
                                         std::uint64_t Limit) {
    if (Digits.empty()) return std::nullopt;
    std::uint64_t Value = 0;
    for (const char C : Digits) {
        const auto Digit = DigitValue(C, Base);
        if (!Digit) return std::nullopt;
        Value = Value * Base + *Digit;
        // Tested after each digit, so Value is at most 0xFFFFFFFF before the next multiplication
        // and 64 bits cannot overflow, however long the text.
        if (Value > Limit) return std::nullopt;
    }
    return Value;
}

std::optional<std::int32_t> ParseInt(std::string_view Text) {
    while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
    // Tested before the sign, so "-$10" fails: the "$" is then no decimal digit.
    if (Text.starts_with('$')) {
        const auto Value = ParseDigits(Text.substr(1), 16, 0xFFFFFFFFu);
        if (!Value) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*Value));
    }
    const bool Negative = Text.starts_with('-');
    if (Negative || Text.starts_with('+')) Text.remove_prefix(1);
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
    const auto Value = ParseDigits(Text, 10, Negative ? 2147483648u : 2147483647u);
    if (!Value) return std::nullopt;
    // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
    return static_cast<std::int32_t>(Negative ? -static_cast<std::int64_t>(*Value)
                                              : static_cast<std::int64_t>(*Value));
}

}  // namespace

std::int32_t StrToInt(std::string_view Text) {
    if (const auto Value = ParseInt(Text)) return *Value;
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
}

std::int32_t StrToIntDef(std::string_view Text, std::int32_t Default) {
    try {
        return StrToInt(Text);
    } catch (const EConvertError&) {
        return Default;
    }
}
