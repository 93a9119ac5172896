/*
 * Finds, reads and writes the golden files and turns a script into the tagged text that the tests
 * compare. TaggedScript does the main work: it decodes the bytes, has the caller's Paint colour
 * the text, and encodes the tagged result.
 */
#include "GoldenFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TaggedText.h"
#include "TextCodec.h"

namespace fs = std::filesystem;

const fs::path Inputs = fs::path(QUILLET_GOLDEN_DIR) / "input";
const fs::path References = fs::path(QUILLET_GOLDEN_DIR) / "reference";

bool Updating() {
    const char* Value = std::getenv("QUILLET_GOLDEN_UPDATE");
    return Value != nullptr && std::string(Value) == "1";
}

bool Hidden(const fs::path& File) { return File.filename().string().starts_with("."); }

std::vector<std::string> InputNames() {
    std::vector<std::string> Names;
    // With an error code a missing folder gives no names instead of an exception.
    std::error_code Error;
    for (const auto& Entry : fs::directory_iterator(Inputs, Error))
        if (Entry.path().extension() == ".js") Names.push_back(Entry.path().stem().string());
    // Directory order is unspecified.
    std::sort(Names.begin(), Names.end());
    return Names;
}

fs::path ReferenceOf(const std::string& Name) { return References / (Name + ".ref"); }

std::string ReadBytes(const fs::path& File) {
    // Binary, so line breaks reach the comparison unchanged.
    std::ifstream In(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& File, const std::string& Bytes) {
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out << Bytes;
    // Flushing first brings out write errors still hidden by the buffer.
    if (!Out.flush()) ADD_FAILURE() << "cannot write " << File;
}

std::string TestName(std::string Name) {
    for (char& C : Name)
        if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
    return Name;
}

std::string TaggedScript(const std::string& Bytes,
                         const std::function<TScriptPaint(std::u16string_view)>& Paint) {
    const TDecodedText Script = DecodeText(Bytes);
    const TScriptPaint Painted = Paint(Script.Text);
    for (const std::string& Fault : Painted.Faults) ADD_FAILURE() << Fault;
    // Only the encoding is replaced; the rest of the script's format is kept.
    TTextFormat Format = Script.Format;
    Format.Encoding = TTextEncoding::Utf8;
    return EncodeText(TagColours(Script.Text, Painted.Colours), Format).Bytes;
}
