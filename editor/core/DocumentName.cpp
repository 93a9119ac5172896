/*
 * Cuts a path down to its last component for display, with a fixed name for an empty path.
 */
#include "DocumentName.h"

#include <filesystem>

std::string DocumentName(const std::string& FileName) {
    return FileName.empty() ? std::string("Untitled")
                            : std::filesystem::path(FileName).filename().string();
}
