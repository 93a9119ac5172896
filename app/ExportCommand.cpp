/*
 * Writes one file's HTML page to standard output without a window. AsksForHtmlExport recognises
 * the request; RunHtmlExport checks the argument count and returns 0 on success, 1 when loading or
 * writing fails, 2 for wrong usage.
 */
#include "ExportCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "DocumentFile.h"
#include "DocumentName.h"
#include "FileError.h"
#include "HtmlPage.h"

namespace {

constexpr std::string_view ExportOption = "--export-html";

// Writes every byte to Fd, a bounded chunk at a time; throws with the
// system's reason when a write fails.
void WriteAll(int Fd, std::string_view Bytes) {
    constexpr std::size_t Chunk = 1 << 20;
    while (!Bytes.empty()) {
        const ssize_t Count = ::write(Fd, Bytes.data(), std::min(Bytes.size(), Chunk));
        // A signal interrupted the call before any byte was written, so the same bytes are tried
        // again.
        if (Count < 0 && errno == EINTR) continue;
        if (Count < 0)
            throw std::runtime_error("Cannot write to standard output: " + SystemReason(errno));
        // write may take fewer bytes than offered; only those are dropped and the loop sends the
        // rest.
        Bytes.remove_prefix(static_cast<std::size_t>(Count));
    }
}

std::string PageOf(const std::string& Path) {
    TDocumentFile File;
    const std::u16string Text = File.Load(Path);
    return ScriptPage(DocumentName(Path), Text);
}

}  // namespace

bool AsksForHtmlExport(int argc, char* argv[]) { return argc >= 2 && argv[1] == ExportOption; }

int RunHtmlExport(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: quillet %s FILE\n", ExportOption.data());
        return 2;
    }
    try {
        // The whole page is built before the first write, so a file that fails to load leaves
        // standard output empty.
        WriteAll(STDOUT_FILENO, PageOf(argv[2]));
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
}
