#pragma once

#include <optional>
#include <vector>

#include "StartRequest.h"

// "quillet [OPTIONS] [FILE[:LINE[:COLUMN]]]... | +LINE FILE", read before the
// application starts, so that --help, --version and a wrong command line need
// no display. Fills Files and returns nothing when the editor should start;
// else the exit status, once the help, the version or the error is written.
std::optional<int> ReadCommandLine(int argc, char* argv[], std::vector<TStartFile>& Files);
