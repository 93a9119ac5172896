#pragma once

#include <string>
#include <vector>

// A list of text lines, as the rules keep their keyword and key lists.
using TStrings = std::vector<std::string>;
