#pragma once

#include <string>
#include <string_view>

class QWidget;
class TColorMemoBase;

// Which text control the highlighting memo paints on: Qt's QPlainTextEdit,
// or Quillet's own over its text store.
enum class TTextControl { Qt, Own };

// The choice a setting names ("qt", or "own"); anything else gives the own.
TTextControl TextControlNamed(std::string_view Name);
std::string TextControlName(TTextControl Control);

// A highlighting memo on the chosen control, owned by Owner.
TColorMemoBase* NewColorMemo(TTextControl Control, QWidget* Owner);
