#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptPaint.h"

// The golden scripts and their references, kept in this folder.
extern const std::filesystem::path Inputs;
extern const std::filesystem::path References;

// Whether the references are being written anew (QUILLET_GOLDEN_UPDATE=1).
bool Updating();
bool Hidden(const std::filesystem::path& File);
// The scripts' names without .js, sorted.
std::vector<std::string> InputNames();
std::filesystem::path ReferenceOf(const std::string& Name);
std::string ReadBytes(const std::filesystem::path& File);
void WriteBytes(const std::filesystem::path& File, const std::string& Bytes);
// The name as a test's name: letters and digits only.
std::string TestName(std::string Name);

// The script read as the editor reads a file, coloured by Paint, and written
// as UTF-8 with the file's own kind of line break; every fault Paint found
// fails the test.
std::string TaggedScript(const std::string& Bytes,
                         const std::function<TScriptPaint(std::u16string_view)>& Paint);
