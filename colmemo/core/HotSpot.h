#pragma once

#include <string>

#include "Color.h"
#include "Persistent.h"

// Hot-spot settings of the memo: text between BeginChar and EndChar is drawn
// as a link and reacts to the mouse.
class THotSpot : public TPersistent {
  public:
    std::string ClassName() const override { return "THotSpot"; }
    void Assign(const TPersistent* Source) override {
        const auto* Other = dynamic_cast<const THotSpot*>(Source);
        if (!Other) AssignError(Source);
        *this = *Other;
    }

    char BeginChar = '\x1E';  // #0 turns hot spots off
    char EndChar = '\x1F';
    TColor Color = clBlue;
    TColor MarkerColor = clWindow;
    bool Active = false;
    bool Underlined = true;
};
