/*
 * Builds the inserted text in two steps: BareMemberReference picks the ending by Kind, and
 * MemberReference puts the object in front.
 */
#include "MemberReference.h"

std::string BareMemberReference(std::string_view Member, int Kind) {
    switch (Kind) {
        case 1:
        case 3:
            return "." + std::string(Member) + "();";
        case 2:
            return "." + std::string(Member) + ";";
        default:
            return {};
    }
}

std::string MemberReference(std::string_view Object, std::string_view Member, int Kind) {
    const std::string Bare = BareMemberReference(Member, Kind);
    // An empty bare text stays empty, so a kind without a text does not insert the object's name
    // alone.
    return Bare.empty() ? Bare : std::string(Object) + Bare;
}
