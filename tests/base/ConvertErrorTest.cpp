#include <gtest/gtest.h>

#include <string>

#include "ConvertError.h"
#include "Persistent.h"
#include "StrToInt.h"

namespace {

// The rules' assignment and the editor's integer conversion throw the one
// conversion error: a handler that catches it catches both.
TEST(ConvertErrors, AssignmentAndConversionShareOneType) {
    struct TNothing : TPersistent {
        std::string ClassName() const override { return "TNothing"; }
    } Target;
    EXPECT_THROW(Target.Assign(nullptr), EConvertError);
    EXPECT_THROW(StrToInt("x"), EConvertError);
}

}  // namespace
