#pragma once

#include <string>
#include <string_view>

// The first lines (at most Limit) where Actual differs from Expected, each
// with its number from 1 and both versions, a CR shown as "\r"; empty when
// the texts are equal.
std::string DescribeLineDifferences(std::string_view Expected, std::string_view Actual,
                                    int Limit = 3);
