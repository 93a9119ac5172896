#pragma once

#include <string>

// The name a document goes by on screen: its file's name without the folder,
// "Untitled" for a new one (FileName empty).
std::string DocumentName(const std::string& FileName);
