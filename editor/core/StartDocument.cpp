/*
 * Spreads the files of the command line over windows: one goes into this document, the others to
 * programs started through Launch. OpenStartFiles handles the first file apart from the rest,
 * while LaunchStartFiles sends them all away. Failures are shown one by one and do not stop the
 * files that follow.
 */
#include "StartDocument.h"

#include <algorithm>
#include <exception>

#include "CodePoint.h"
#include "DocumentSession.h"
#include "EditControl.h"
#include "UiServices.h"

namespace {

void OpenFirst(const TStartFile& File, TDocumentSession& Session, TEditControl& Text) {
    if (File.Exists)
        Session.Open(File.Path);
    else
        Session.StartNamed(File.Path);
    // The caret is placed after the text is loaded, as line and column are clamped to what the
    // control holds; an exception from opening skips this.
    PlaceCaretAt(Text, File.Line, File.Column);
}

// The offset in Line of its Column'th character (1-based), a character
// outside the BMP counting once; the line's end for a column past it.
std::int32_t ColumnOffset(const std::u16string& Line, std::int32_t Column) {
    std::size_t Offset = 0;
    // Columns 0 and 1 both give offset 0. After a first character outside the BMP, which takes two
    // code units, column 2 gives offset 2.
    for (std::int32_t Step = 1; Step < Column && Offset < Line.size(); ++Step)
        Offset += NextUtf16(Line, Offset).Length;
    return static_cast<std::int32_t>(Offset);
}

using TFileIterator = std::vector<TStartFile>::const_iterator;

void LaunchEach(TFileIterator First, TFileIterator Last, TUiServices& Ui,
                const TLaunchEvent& Launch) {
    for (; First != Last; ++First)
        if (!Launch(First->Arguments))
            Ui.ShowError("Cannot start another Quillet for " + First->Path);
}

}  // namespace

void PlaceCaretAt(TEditControl& Text, std::int32_t Line, std::int32_t Column) {
    // A control that reports no lines is treated as having one, which keeps the clamp's upper
    // bound at 0 or more.
    const std::int32_t LastLine = std::max(Text.LineCount(), 1) - 1;
    const std::int32_t LineNumber = std::clamp(Line - 1, 0, LastLine);
    const std::int32_t Start = std::max(Text.LineIndex(LineNumber), 0);
    Text.SetSelStart(Start + ColumnOffset(Text.GetLine(LineNumber), Column));
    Text.SetSelLength(0);  // scrolls the caret into view
    Text.SetFocus();
}

void OpenStartFiles(const std::vector<TStartFile>& Files, TDocumentSession& Session,
                    TEditControl& Text, TUiServices& Ui, const TLaunchEvent& Launch) {
    // Without this check front() and begin() + 1 below would be undefined for an empty list.
    if (Files.empty()) return;
    try {
        OpenFirst(Files.front(), Session, Text);
    } catch (const std::exception& Error) {
        // The exception ends here so that the other files are still launched.
        Ui.ShowError(Error.what());
    }
    LaunchEach(Files.begin() + 1, Files.end(), Ui, Launch);
}

void LaunchStartFiles(const std::vector<TStartFile>& Files, TUiServices& Ui,
                      const TLaunchEvent& Launch) {
    LaunchEach(Files.begin(), Files.end(), Ui, Launch);
}
