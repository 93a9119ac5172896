#pragma once

// The highlighting memo: what a user of it includes.
//
//   TColorMemo Memo(Parent);  // on Qt's text control; TOwnColorMemo on Quillet's own
//                             // (NewColorMemo chooses; both are a TColorMemoBase)
//
//   TColorRule& Keywords = Memo.ColorRules().Add();
//   Keywords.SetKeyDrawingType(dtKeyShow);
//   Keywords.SetDefKeyColor(clBlue);
//   Keywords.SetKeywords({"if", "else", "return"});
//
//   TColorRule& Comments = Memo.ColorRules().Add();
//   Comments.SetKeyDrawingType(dtBeginEnd);
//   Comments.SetKeyBegEndLst({"/*;*/"});  // begin key;end key
//
//   // A dtEventDraw rule asks OnDraw for its keys on every paint pass.
//   Memo.SetOnDraw([](TColorRule& Rule, std::string_view FromPos,
//                     std::span<TKeyDescr> A, int& ItemsCount) { ... });
//
//   // Text between HotSpot().BeginChar and EndChar is drawn as a link.
//   Memo.HotSpot().Active = true;
//   Memo.SetOnHotSpotClick([](TColorMemoBase& Sender, const std::u16string& SRC) { ... });
//
//   // An error thrown by any of these handlers, or by a paint pass, comes
//   // here as its message; nothing escapes into Qt's event loop.
//   Memo.SetOnEventError([](const std::string& Message) { ... });
//
// Where the memo settles a case its rules leave open: docs/memo-behaviour.md.
#include "Color.h"
#include "ColorMemo.h"
#include "ColorRule.h"
#include "DrawEvent.h"
#include "DrawRules.h"
#include "HotSpot.h"
#include "KeyDescr.h"
#include "KeyDrawEvent.h"
#include "KeyDrawingType.h"
#include "OwnColorMemo.h"
#include "Strings.h"
#include "TextControlChoice.h"
