/*
 * Checks the text that stands for a member, with its object's name in front or with only the dot,
 * as chosen by a kind number.
 */
#include "MemberReference.h"

#include <gtest/gtest.h>

namespace {

struct TReferenceCase {
    int Kind;
    const char* Full;
    const char* Bare;
};

class MemberReferences : public testing::TestWithParam<TReferenceCase> {};

TEST_P(MemberReferences, FollowTheKind) {
    EXPECT_EQ(MemberReference("o", "m", GetParam().Kind), GetParam().Full);
    EXPECT_EQ(BareMemberReference("m", GetParam().Kind), GetParam().Bare);
}

// Kinds 1 and 3 give the same call with parentheses and kind 2 a plain name. Another number,
// negative ones included, gives empty text in both forms.
INSTANTIATE_TEST_SUITE_P(Kinds, MemberReferences,
                         testing::Values(TReferenceCase{1, "o.m();", ".m();"},
                                         TReferenceCase{2, "o.m;", ".m;"},
                                         TReferenceCase{3, "o.m();", ".m();"},
                                         TReferenceCase{0, "", ""}, TReferenceCase{7, "", ""},
                                         TReferenceCase{-1, "", ""}));

}  // namespace
