#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A file named on the command line, with where the caret goes in it.
struct TStartFile {
    // Absolute: a relative name is taken from the caller's working folder.
    std::string Path;
    // 1-based; 0 when the command line gives none.
    std::int32_t Line = 0;
    std::int32_t Column = 0;
    // Whether Path names anything; a file that is not there starts as a new
    // document of that name.
    bool Exists = false;
    // The arguments that give a program of its own this file alone, read the
    // same way.
    std::vector<std::string> Arguments;

    bool operator==(const TStartFile&) const = default;
};

// A command line that names no file the way it should ("+LINE" last).
class TStartUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using TPathExists = std::function<bool(const std::string& Path)>;

// Whether anything is at Path (a dangling link counts: it is there).
bool PathExists(const std::string& Path);

// The files of the command line's positional arguments, in order: FILE,
// FILE:LINE, FILE:LINE:COLUMN (a name that exists as written wins over the
// suffix reading) and "+LINE FILE" (FILE taken as written). Throws
// TStartUsageError for a "+LINE" with no FILE after it.
std::vector<TStartFile> ReadStartFiles(const std::vector<std::string>& Arguments,
                                       const std::string& WorkingFolder,
                                       const TPathExists& Exists = PathExists);
