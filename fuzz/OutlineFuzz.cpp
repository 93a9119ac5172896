// The outline of a script edited in random steps: after every refresh the
// declarations are those of the text outlined from scratch, and the rows the
// refresh reported, applied to the list as it was, give the new list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "JsOutline.h"
#include "JsOutlineLine.h"

namespace {

// The text with its line breaks as LF alone, so that a line is what lies between two.
std::u16string Script(std::string_view Bytes) {
    std::u16string Text = UnitsOfBytes(Bytes);
    std::replace(Text.begin(), Text.end(), u'\r', u'\n');
    return Text;
}

class TEditedScript {
  public:
    std::u16string Text;
    std::vector<std::size_t> Starts;  // where each line starts

    void Index() {
        Starts.assign(1, 0);
        for (std::size_t I = 0; I < Text.size(); ++I)
            if (Text[I] == u'\n') Starts.push_back(I + 1);
    }
    std::int32_t LineOf(std::size_t Pos) const {
        return static_cast<std::int32_t>(std::upper_bound(Starts.begin(), Starts.end(), Pos) -
                                         Starts.begin() - 1);
    }
    std::int32_t Lines() const { return static_cast<std::int32_t>(Starts.size()); }
    void Read(std::int32_t Line, std::u16string& Out) const {
        const std::size_t Begin = Starts[static_cast<std::size_t>(Line)];
        const std::size_t End = static_cast<std::size_t>(Line) + 1 < Starts.size()
                                    ? Starts[static_cast<std::size_t>(Line) + 1] - 1
                                    : Text.size();
        Out.assign(Text, Begin, End - Begin);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    TEditedScript Edited;
    Edited.Text = Script(Input.ConsumeRandomLengthString(512));
    Edited.Index();
    TJsOutline Outline(
        [&Edited](std::int32_t Line, std::u16string& Out) { Edited.Read(Line, Out); });
    Outline.Reset(Edited.Lines());
    std::vector<TJsDecl> Shown;
    for (int Step = 0; Step < 64 && Input.remaining_bytes() > 0; ++Step) {
        if (Step > 0) {
            const std::size_t Pos =
                Input.ConsumeIntegralInRange<std::size_t>(0, Edited.Text.size());
            const std::size_t Removed =
                Input.ConsumeIntegralInRange<std::size_t>(0, Edited.Text.size() - Pos);
            const std::u16string Added = Script(Input.ConsumeRandomLengthString(32));
            Edited.Text.replace(Pos, Removed, Added);
            Edited.Index();
            Outline.Changed(Edited.LineOf(Pos), Edited.LineOf(Pos + Added.size()), Edited.Lines());
            if (Input.ConsumeBool()) continue;  // another edit before the refresh
        }
        const TJsOutline::TRows Rows = Outline.Refresh();
        FUZZ_CHECK(Rows.First + Rows.Removed <= Shown.size());
        FUZZ_CHECK(Rows.First + Rows.Added <= Outline.Decls().size());
        const auto At = Shown.begin() + static_cast<std::ptrdiff_t>(Rows.First);
        Shown.erase(At, At + static_cast<std::ptrdiff_t>(Rows.Removed));
        const auto New = Outline.Decls().begin() + static_cast<std::ptrdiff_t>(Rows.First);
        Shown.insert(Shown.begin() + static_cast<std::ptrdiff_t>(Rows.First), New,
                     New + static_cast<std::ptrdiff_t>(Rows.Added));
        const std::vector<TJsDecl> Fresh = OutlineJsText(Edited.Text);
        FUZZ_CHECK(Outline.Decls() == Fresh);
        FUZZ_CHECK(Shown.size() == Fresh.size());
        for (std::size_t I = 0; I < Fresh.size(); ++I)
            FUZZ_CHECK(Shown[I].Name == Fresh[I].Name && Shown[I].Kind == Fresh[I].Kind);
    }
    return 0;
}
