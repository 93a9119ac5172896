/*
 * Copies a line's leading blanks without converting tabs; a line of nothing but blanks comes back
 * whole.
 */
#include "LineIndent.h"

std::u16string LeadingIndent(std::u16string_view Line) {
    const std::size_t End = Line.find_first_not_of(u"\t ");
    return std::u16string(Line.substr(0, End));
}
