#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ColorRule.h"
#include "DrawRules.h"
#include "FakeRuleHost.h"
#include "KeyDescrList.h"
#include "KeyScanner.h"

// A key as the tests compare it.
struct Key {
    int Start;
    int End;
    TColor Color;
    int ZOrder;
    bool IsKeyword;
    bool operator==(const Key&) const = default;
    friend void PrintTo(const Key& K, std::ostream* Out) {
        *Out << "{" << K.Start << ".." << K.End << " color " << std::hex << K.Color << std::dec
             << " z" << K.ZOrder << (K.IsKeyword ? " keyword" : "") << "}";
    }
};

// Runs the scanner of one rule over a whole text, the way a paint pass does.
class ScanFixture : public testing::Test {
  protected:
    TFakeRuleHost Owner;
    TDrawRules Rules{&Owner};
    TKeyDescrList List{100};

    TColorRule& AddKeywordRule(const TStrings& Keywords, bool KeyCase = true,
                               bool PartWord = false) {
        TColorRule& Rule = Rules.Add();
        Rule.SetKeyDrawingType(dtKeyShow);
        Rule.SetKeyCase(KeyCase);
        Rule.SetPartWord(PartWord);
        Rule.SetDefKeyColor(clBlue);
        Rule.SetKeywords(Keywords);
        return Rule;
    }

    TColorRule& AddPairRule(TKeyDrawingType Kind, const TStrings& Lines, std::uint8_t ZOrder = 1) {
        TColorRule& Rule = Rules.Add();
        Rule.SetKeyDrawingType(Kind);
        Rule.SetZOrder(ZOrder);
        Rule.SetDefKeyColor(clGreen);
        if (Kind == dtBeginLineEnd)
            Rule.SetKeyLineEndLst(Lines);
        else
            Rule.SetKeyBegEndLst(Lines);
        return Rule;
    }

    // The keys written by one call, in slot order; Result is the returned slot.
    std::vector<Key> Scan(TColorRule& Rule, const std::string& Text, int Index = 0,
                          int TextPos = 0) {
        Buffer = Text;  // std::string keeps the terminating zero after the text
        Result = ScanKeys(Rule, Index, Buffer.c_str(), TextPos, Buffer.c_str(),
                          static_cast<std::int32_t>(Buffer.size()), List);
        std::vector<Key> Keys;
        for (int i = Index; i < Result; ++i) {
            const TKeyDescr& D = List[i];
            Keys.push_back({D.StartPos, D.EndPos, D.Color, D.ZOrder, D.IsKeyword});
        }
        return Keys;
    }

    // Positions of the keys only, for the boundary tables.
    std::vector<int> Starts(TColorRule& Rule, const std::string& Text) {
        std::vector<int> Result;
        for (const Key& K : Scan(Rule, Text)) Result.push_back(K.Start);
        return Result;
    }

    std::string Buffer;
    int Result = 0;
};
