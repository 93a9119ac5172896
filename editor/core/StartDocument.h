#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "StartRequest.h"

class TDocumentSession;
class TEditControl;
class TUiServices;

// Starts a program of its own with Arguments; false when it cannot be started.
using TLaunchEvent = std::function<bool(const std::vector<std::string>& Arguments)>;

// Puts the caret at Line:Column (1-based, each clamped to the text; 0 is the
// first; a character outside the BMP is one column), scrolls it into view
// and gives the text area the keyboard.
void PlaceCaretAt(TEditControl& Text, std::int32_t Line, std::int32_t Column);

// The files of the command line: the first in the document, opened as Open
// opens it (one that is not there starts a new document of that name), the
// caret where the command line says; each further one through Launch. What
// fails is shown through Ui, and the rest go on.
void OpenStartFiles(const std::vector<TStartFile>& Files, TDocumentSession& Session,
                    TEditControl& Text, TUiServices& Ui, const TLaunchEvent& Launch);
// Every file of the command line through Launch, for a window that already
// holds a document (a recovered one).
void LaunchStartFiles(const std::vector<TStartFile>& Files, TUiServices& Ui,
                      const TLaunchEvent& Launch);
