/*
 * Finds the catalogue by testing two places in order, so a file beside the program wins over an
 * installed one.
 */
#include "ObjectsFile.h"

#include <filesystem>
#include <system_error>

#include "Paths.h"

namespace {

bool Exists(const std::string& Path) {
    // With an error code a failed check does not throw; it counts as not there.
    std::error_code Error;
    return std::filesystem::exists(Path, Error);
}

bool IsBinFolder(std::string_view Folder) {
    const std::string Parent = FileFolder(Folder);
    // Without a "/" rfind gives npos, and adding 1 wraps to 0, so the whole name is taken.
    const std::string_view Last = Folder.substr(Folder.rfind('/') + 1);
    return !Parent.empty() && Last == "bin";
}

}  // namespace

std::string ObjectsFilePath(std::string_view ProgramFolder) {
    const std::string Beside = JoinPath(ProgramFolder, ObjectsFileName);
    if (Exists(Beside) || !IsBinFolder(ProgramFolder)) return Beside;
    // From /usr/bin this gives /usr/share/quillet/Jobjs.dat.
    const std::string Installed = JoinPath(
        JoinPath(JoinPath(FileFolder(ProgramFolder), "share"), "quillet"), ObjectsFileName);
    return Exists(Installed) ? Installed : Beside;
}
