/*
 * Turns command line arguments into files with an absolute path, a position and the arguments that
 * would open them again. ReadStartFiles takes "+LINE FILE" as a pair and leaves any other argument
 * to ReadFileArgument, which may split a ":LINE" or ":LINE:COLUMN" ending off. Whether a file
 * exists is asked through a function passed in, and that answer decides if an ending is split at
 * all.
 */
#include "StartRequest.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr std::int32_t MaxNumber = std::numeric_limits<std::int32_t>::max();

// Digits only, as a number; a number too large for the caret is the largest.
std::optional<std::int32_t> Number(std::string_view Text) {
    if (Text.empty() ||
        !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }))
        return std::nullopt;
    std::int32_t Value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    (void)End;
    // Text is known to be all digits, so the one error left is a number out of range: 99999999999
    // gives 2147483647.
    return Error == std::errc() ? Value : MaxNumber;
}

// Name taken from Folder unless it is absolute; "." steps and doubled
// slashes go, ".." stays (it may cross a link).
std::string Absolute(const std::string& Name, const std::string& Folder) {
    // From /home/u, "./a//b.js" becomes /home/u/a/b.js.
    const std::string Joined = !Name.empty() && Name[0] == '/' ? Name : Folder + "/" + Name;
    std::string Path;
    std::size_t Start = 0;
    // Start may equal the size after a slash at the end; that gives an empty step, which is
    // skipped, and the loop then ends.
    while (Start <= Joined.size()) {
        std::size_t End = Joined.find('/', Start);
        if (End == std::string::npos) End = Joined.size();
        const std::string_view Step(Joined.data() + Start, End - Start);
        if (!Step.empty() && Step != ".") {
            Path += '/';
            Path += Step;
        }
        Start = End + 1;
    }
    // A path without any steps, such as "/" or "/.", is the root.
    return Path.empty() ? "/" : Path;
}

// The text after the last colon of Text as a number, and what comes before.
std::optional<std::pair<std::string, std::int32_t>> NumberSuffix(const std::string& Text) {
    const std::size_t Colon = Text.find_last_of(':');
    // A colon at the start or right after a slash would leave no file name, so it does not count.
    if (Colon == std::string::npos || Colon == 0 || Text[Colon - 1] == '/') return std::nullopt;
    const std::optional<std::int32_t> Value = Number(std::string_view(Text).substr(Colon + 1));
    if (!Value) return std::nullopt;
    return std::pair{Text.substr(0, Colon), *Value};
}

TStartFile ReadFileArgument(const std::string& Argument, const std::string& Folder,
                            const TPathExists& Exists) {
    const std::string Whole = Absolute(Argument, Folder);
    // The whole name is tried first, so an existing file really called "a.js:12" opens as itself.
    // The arguments keep the whole text, ending included, for a program that reads it anew.
    TStartFile File{Whole, 0, 0, Exists(Whole), {Whole}};
    if (File.Exists) return File;
    const auto Last = NumberSuffix(Whole);
    if (!Last) return File;
    // For "a.js:12:5" Last holds 5 and this second split holds 12. For "a.js:12" there is no
    // second split, so the one number is the line and the column stays 0.
    if (const auto First = NumberSuffix(Last->first)) {
        File.Path = First->first;
        File.Line = First->second;
        File.Column = Last->second;
    } else {
        File.Path = Last->first;
        File.Line = Last->second;
    }
    File.Exists = Exists(File.Path);
    return File;
}

}  // namespace

bool PathExists(const std::string& Path) {
    struct stat Status {};
    // lstat does not follow a link, so a link whose target is gone still counts as existing. Any
    // failure, not just a missing file, gives false.
    return ::lstat(Path.c_str(), &Status) == 0;
}

std::vector<TStartFile> ReadStartFiles(const std::vector<std::string>& Arguments,
                                       const std::string& WorkingFolder,
                                       const TPathExists& Exists) {
    std::vector<TStartFile> Files;
    for (std::size_t Index = 0; Index < Arguments.size(); ++Index) {
        const std::string& Argument = Arguments[Index];
        // "+12" is a line number; "+" or "+notes" is not all digits and is read as a file name.
        const std::optional<std::int32_t> Line =
            Argument.starts_with('+') ? Number(std::string_view(Argument).substr(1)) : std::nullopt;
        if (!Line) {
            Files.push_back(ReadFileArgument(Argument, WorkingFolder, Exists));
            continue;
        }
        // This steps on to the file that belongs to the number, so the loop does not read it
        // again. With no file left the exception gives up the whole list.
        if (++Index == Arguments.size())
            throw TStartUsageError("Usage: quillet +LINE FILE (" + Argument + " names no file)");
        const std::string Path = Absolute(Arguments[Index], WorkingFolder);
        // After "+LINE" the name is taken as it is, so in "+3 a.js:7" the ":7" belongs to the
        // name. Both arguments are kept, with the path made absolute.
        Files.push_back({Path, *Line, 0, Exists(Path), {Argument, Path}});
    }
    return Files;
}
