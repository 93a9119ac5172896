// Writes a generated benchmark script to a file, cut after its last whole
// function so that it parses: the lexer's oracle test runs over it.
//
//   jslex_corpus FILE BYTES SEED [minified]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "Corpus.h"

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "minified") == 0)) {
        std::fprintf(stderr, "Usage: %s FILE BYTES SEED [minified]\n", argv[0]);
        return 2;
    }
    const TCorpusOptions Options{
        .Bytes = std::strtoul(argv[2], nullptr, 10),
        .Seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)),
        .Minified = argc == 5};
    const std::u16string Text = MakeCorpus(Options);
    const std::u16string_view FunctionEnd = Options.Minified ? u"} " : u"\r\n}\r\n";
    const std::size_t Cut = Text.rfind(FunctionEnd);
    std::string Bytes;
    for (std::size_t I = 0; Cut != std::u16string::npos && I < Cut + FunctionEnd.size(); ++I)
        Bytes += static_cast<char>(Text[I]);  // the generator writes ASCII only
    std::ofstream File(argv[1], std::ios::binary);
    File << Bytes;
    return File ? 0 : 1;
}
