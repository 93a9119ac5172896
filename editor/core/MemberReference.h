#pragma once

#include <string>
#include <string_view>

// The text inserted for a member of the object catalogue, by kind: methods (1)
// and event handlers (3) as a call, properties (2) as a statement, any other
// kind nothing.

// The full reference: Object.Member(); or Object.Member;
std::string MemberReference(std::string_view Object, std::string_view Member, int Kind);

// The bare reference, starting with the dot: .Member(); or .Member;
std::string BareMemberReference(std::string_view Member, int Kind);
