// Prints one class letter per UTF-16 unit of a script file, one line of
// letters per line, as the lexer classes the text the editor decodes from the
// file: the same letters as acorn_classes.js, for comparing the two.
//
//   jslex_classes FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "JsLexer.h"
#include "TextCodec.h"

namespace {

char Letter(TJsClass Class) { return ".KWSCB"[static_cast<int>(Class)]; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::ifstream File(argv[1], std::ios::binary);
    if (!File) {
        std::fprintf(stderr, "Cannot open file %s\n", argv[1]);
        return 1;
    }
    const std::string Bytes((std::istreambuf_iterator<char>(File)),
                            std::istreambuf_iterator<char>());
    const std::u16string Text = DecodeText(Bytes).Text;
    const std::vector<TJsClass> Classes = ClassifyJsText(Text);
    std::string Out;
    Out.reserve(Text.size() + 1);
    // The decoded text breaks every line with CR LF.
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') {
            Out += '\n';
            ++I;
        } else {
            Out += Letter(Classes[I]);
        }
    }
    Out += '\n';
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    return 0;
}
