/*
 * Forwards each call to the editor, its find bar or its procedure browser and holds no state of
 * its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FindBar.h"
#include "JSEditor.h"
#include "ProcedureBrowser.h"

// The window's document fields as the tests read and set them.
struct TJSEditorProbe {
    static const std::string& FileName(const TJSEditor& Editor) { return Editor.FileName(); }
    static bool HasName(const TJSEditor& Editor) { return Editor.HasName(); }
    static std::int32_t FindPos(const TJSEditor& Editor) { return Editor.FindPos(); }
    static void SetFindPos(TJSEditor& Editor, std::int32_t Pos) {
        Editor.FindBar().SetFindPos(Pos);
    }
    // Empty when the row has no jump, as for row 0 of a list just emptied.
    static std::optional<std::int32_t> ProcedureJump(const TJSEditor& Editor, int Row) {
        return Editor.ProcedureBrowser().JumpAt(Row);
    }
};
