/*
 * Collects into a 256-bit set the bytes of the enabled begin/end rules' keys, then answers from it
 * whether a typed character can touch such a key.
 */
#include "SpanningKeys.h"

#include "DrawRules.h"
#include "ScanText.h"

TSpanningKeys::TSpanningKeys(const TDrawRules& Rules) {
    // The keys as the scanner reads them: compiled, on a copy.
    TDrawRules Compiled;
    // CompileRules changes the rules it runs on, and Rules is const.
    Compiled.Assign(&Rules);
    Compiled.CompileRules();
    for (int i = 0; i < Compiled.Count(); ++i) {
        const TColorRule& Rule = Compiled[i];
        if (!Rule.Enabled() || Rule.KeyDrawingType() != dtBeginEnd) continue;
        for (const TKeyTableEntry& Entry : Rule.KeyTable())
            for (const std::string* Key : {&Entry.BeginKey, &Entry.EndKey})
                for (const char C : *Key) Characters.set(static_cast<unsigned char>(C));
    }
}

bool TSpanningKeys::Holds(char16_t C) const {
    return Characters.test(static_cast<unsigned char>(ScanByte(C)));
}

bool TSpanningKeys::KeepsToItsLine(char16_t Typed, char16_t Before, char16_t After) const {
    if (Typed == u'\r' || Typed == u'\n') return false;
    // With a key "(*", an x typed between its two characters splits it, so the neighbours count
    // too.
    return !Holds(Typed) && (Before == 0 || !Holds(Before)) && (After == 0 || !Holds(After));
}
