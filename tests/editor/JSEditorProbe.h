#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "JSEditor.h"

// The window's own fields, for the tests' eyes only.
struct TJSEditorProbe {
    static const std::string& FileName(const TJSEditor& Editor) { return Editor.FileName; }
    static bool HasName(const TJSEditor& Editor) { return Editor.HasName; }
    static std::int32_t FindPos(const TJSEditor& Editor) { return Editor.FindPos; }
    static void SetFindPos(TJSEditor& Editor, std::int32_t Pos) { Editor.FindPos = Pos; }
    static std::optional<std::int32_t> ProcedureJump(const TJSEditor& Editor, int Row) {
        return Editor.ProcedureRows.JumpAt(Row);
    }
};
