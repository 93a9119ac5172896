#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view ObjectsFileName = "Jobjs.dat";

// Where the object catalogue of a program in ProgramFolder is: beside the
// program, else, for a program installed as P/bin/quillet, in P/share/quillet.
// When neither exists, the path beside the program: reading it finds nothing.
std::string ObjectsFilePath(std::string_view ProgramFolder);
