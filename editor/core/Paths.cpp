/*
 * Splits, joins and compares paths as plain text; ExeFolder alone asks the system.
 */
#include "Paths.h"

#include <filesystem>
#include <system_error>

std::string FileFolder(std::string_view Path) {
    const std::size_t Slash = Path.rfind('/');
    if (Slash == std::string_view::npos) return {};
    // Cutting before the slash would leave an empty text here, which stands for a bare name.
    if (Slash == 0) return "/";
    return std::string(Path.substr(0, Slash));
}

std::string JoinPath(std::string_view Folder, std::string_view Name) {
    if (Folder.empty()) return std::string(Name);
    std::string Path(Folder);
    // The root already ends in "/", so "/" and "a" give "/a".
    if (Path.back() != '/') Path += '/';
    Path += Name;
    return Path;
}

bool SamePath(std::string_view A, std::string_view B) { return A == B; }

std::string ExeFolder() {
    std::error_code Error;
    const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
    return Error ? std::string{} : FileFolder(Exe.string());
}
