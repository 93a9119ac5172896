/*
 * Tests the list of declarations in three stages. Whole texts are outlined first, one declaration
 * form at a time. The edit fixture then keeps one outline up to date through changes and holds it
 * against an outline made from scratch. The last fixture adds a line index whose lexing hands
 * finished lines to the outline, to save it from reading them. In both edit fixtures the text
 * changes first, the change is reported next, and a refresh then brings the list up to date.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "JsLineIndex.h"
#include "JsOutline.h"
#include "JsOutlineLine.h"

namespace {

// The outline as "kind:name" words: v a variable, f a function, c a class.
std::string Listed(const std::vector<TJsDecl>& Decls) {
    // Names are narrowed to one char per code unit, which keeps them readable because the scripts
    // here use ASCII names.
    std::string Out;
    for (const TJsDecl& Decl : Decls) {
        if (!Out.empty()) Out += ' ';
        Out += Decl.Kind == TJsDeclKind::Variable   ? "v:"
               : Decl.Kind == TJsDeclKind::Function ? "f:"
                                                    : "c:";
        for (char16_t C : Decl.Name) Out += static_cast<char>(C);
    }
    return Out;
}

struct TOutlineCase {
    const char* Name;
    std::u16string Text;
    std::string Listed;
    // The test framework finds this function through the type and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const TOutlineCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class OutlineFormTest : public testing::TestWithParam<TOutlineCase> {};

TEST_P(OutlineFormTest, ListsWhatTheScriptDeclares) {
    EXPECT_EQ(Listed(OutlineJsText(GetParam().Text)), GetParam().Listed);
}

// Several cases pin down where a list of variables ends or what kind a name gets. A comma inside
// brackets does not part the list, and after the semicolon d and e are mere expressions. A
// variable bound to a function or an arrow is listed as a function, but o = (1 + 2) stays a
// variable, so the parenthesis alone does not decide. A class expression leaves its variable a
// variable and still lists the methods. Loop variables and destructured names are not listed.
INSTANTIATE_TEST_SUITE_P(
    Forms, OutlineFormTest,
    testing::Values(
        TOutlineCase{"Function", u"function f(a) { return a; }", "f:f"},
        TOutlineCase{"AsyncAndGenerator",
                     u"async function a() {}\nfunction* g() {}\nasync function *h() {}",
                     "f:a f:g f:h"},
        TOutlineCase{"NameOnTheNextLine", u"function\n  late() {}", "f:late"},
        TOutlineCase{"AnonymousFunctionListsNothing", u"call(function () {});", ""},
        TOutlineCase{"Variables", u"var a = 1, b = [1, 2], c;\nlet d;\nconst e = f(1, 2), g = 3;",
                     "v:a v:b v:c v:d v:e v:g"},
        TOutlineCase{"ListAcrossLines", u"var a = 1,\n    b = {x: 1,\n y: 2},\n    c;\nd, e;",
                     "v:a v:b v:c"},
        TOutlineCase{"ListEndsWithoutSemicolon", u"var a = 1\nfoo(b, c)", "v:a"},
        TOutlineCase{"BoundFunctions",
                     u"const f = (a) => a;\nvar g = function h() {};\nlet k = async x => x;\n"
                     u"const m = x => x, n = async function () {}, o = (1 + 2);",
                     "f:f f:g f:k f:m f:n v:o"},
        TOutlineCase{"FunctionBodyKeepsTheList",
                     u"var f = function () {\n  var inner;\n}, after = 2;", "f:f v:inner v:after"},
        TOutlineCase{"Class",
                     u"class A extends B {\n  constructor(x) { super(x); }\n  static make() {}\n"
                     u"  get size() { return 1; }\n  set size(v) {}\n  async load() {}\n"
                     u"  *items() {}\n  #secret() {}\n  field = 1;\n  handler = (e) => e;\n}",
                     "c:A f:constructor f:make f:size f:size f:load f:items f:#secret f:handler"},
        TOutlineCase{"ClassExpression", u"const K = class {\n  run() { go(); }\n};", "v:K f:run"},
        TOutlineCase{"CallsInMethodsAreNotMembers",
                     u"class A {\n  m() { if (x) { y(); } z(1); }\n}", "c:A f:m"},
        TOutlineCase{"ObjectMembers",
                     u"var o = {\n  name: function () {},\n  short(a) { return a; },\n  value: 1,\n"
                     u"  call: run(2),\n  arrow: (a) => a,\n  async later() {},\n  get x() {}\n};",
                     "v:o f:name f:short f:arrow f:later f:x"},
        TOutlineCase{"KeywordsAsMemberNames",
                     u"x = { class: function () { go(); }, var: 1, b: 2, let() {} };",
                     "f:class f:let"},
        TOutlineCase{"QuotedMemberNames",
                     u"o = { 'a b': function () {}, \"c\"() {}, 'd': 1, e: 'f' };", "f:a b f:c"},
        TOutlineCase{"ObjectInACall", u"define({ init: function () {} });", "f:init"},
        TOutlineCase{
            "NoiseOfTheTextualScan",
            u"for (var i = 0; i < n && ok; i++) {}\nfor (let x of y) {}\n"
            u"s = \"function inString() {}\";\n// function inComment() {}\n"
            u"/* var inBlock = 1; */\nt = `var inTemplate ${value} function f() {}`;\n"
            u"r = /function inRegex/;\nmyfunction(); variable = 5; a.function(); b.var = 1;",
            ""},
        TOutlineCase{"CodeInsideASubstitution", u"t = `a ${(function inner() {})()} b`;",
                     "f:inner"},
        TOutlineCase{"Destructuring", u"const {a, b} = o, [c] = p, d = 1;", "v:d"},
        TOutlineCase{"Exports",
                     u"export function e() {}\nexport default class D {}\nexport const k = 1;",
                     "f:e c:D v:k"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(OutlineTest, NamesStartWhereTheirLineAndColumnSay) {
    const std::vector<TJsDecl> Decls = OutlineJsText(u"x;\r\n  function far() {}\n\tvar  y;");
    ASSERT_EQ(Decls.size(), 2u);
    EXPECT_EQ(Decls[0], (TJsDecl{u"far", TJsDeclKind::Function, 1, 11}));
    EXPECT_EQ(Decls[1], (TJsDecl{u"y", TJsDeclKind::Variable, 2, 6}));
}

// The nesting must return exactly to the outer level after 200 closings, or the class and its
// method would not be recognised.
TEST(OutlineTest, DeepNestingIsCountedNotKept) {
    std::u16string Text(200, u'(');
    Text += u"function deep() {}";
    Text += std::u16string(200, u')');
    Text += u"\nclass C { m() {} }";
    EXPECT_EQ(Listed(OutlineJsText(Text)), "f:deep c:C f:m");
}

// A script as lines, edited through its text as a whole, outlined both as it
// is edited and from scratch.
class OutlineEditTest : public testing::Test {
  protected:
    std::u16string Text;
    TJsOutline Outline{[this](std::int32_t Line, std::u16string& Out) { Out = LineAt(Line); }};
    std::vector<TJsDecl> Mirror;

    // Line must be below Lines(): past the last break, npos + 1 wraps to 0 and the search starts
    // again at the top. On the last line the length is huge and substr cuts it at the end of the
    // text.
    std::u16string LineAt(std::int32_t Line) const {
        std::size_t Begin = 0;
        for (std::int32_t I = 0; I < Line; ++I) Begin = Text.find(u'\n', Begin) + 1;
        return Text.substr(Begin, Text.find(u'\n', Begin) - Begin);
    }
    // Counts the breaks before Pos, so the position right after a break already belongs to the
    // next line.
    std::int32_t LineOf(std::size_t Pos) const {
        return static_cast<std::int32_t>(
            std::count(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(Pos), u'\n'));
    }
    std::int32_t Lines() const { return LineOf(Text.size()) + 1; }

    // Mirror is not cleared, so on a second load the refresh must also report the removal of all
    // the old rows.
    void Load(std::u16string Script) {
        Text = std::move(Script);
        Outline.Reset(Lines());
        Refresh();
    }
    void Edit(std::size_t Pos, std::size_t Removed, std::u16string_view Added) {
        Text.replace(Pos, Removed, Added);
        Outline.Changed(LineOf(Pos), LineOf(Pos + Added.size()), Lines());
    }
    // The refresh, with its rows applied to a copy of the list as a view would.
    void Refresh() {
        const TJsOutline::TRows Rows = Outline.Refresh();
        // First and Removed refer to the list before the refresh, which Mirror still holds. The
        // range is checked before iterators are made from it.
        ASSERT_LE(Rows.First + Rows.Removed, Mirror.size());
        const auto At = Mirror.begin() + static_cast<std::ptrdiff_t>(Rows.First);
        Mirror.erase(At, At + static_cast<std::ptrdiff_t>(Rows.Removed));
        // Decls() already holds the new list here, and the added rows stand in it from the same
        // First.
        const auto New = Outline.Decls().begin() + static_cast<std::ptrdiff_t>(Rows.First);
        Mirror.insert(Mirror.begin() + static_cast<std::ptrdiff_t>(Rows.First), New,
                      New + static_cast<std::ptrdiff_t>(Rows.Added));
    }
    void ExpectAsFromScratch(const std::string& Step) {
        // The outline's own list is compared in full, with lines and columns, the mirrored one by
        // kind and name.
        const std::vector<TJsDecl> Fresh = OutlineJsText(Text);
        ASSERT_EQ(Outline.Decls(), Fresh) << Step;
        // Rows outside the refresh keep their names; only their lines move.
        ASSERT_EQ(Listed(Mirror), Listed(Fresh)) << Step;
    }
};

// The script ends with a break, so both edits fall on an empty last line. Each refresh may read
// that one line, although 1000 lines stand before it.
TEST_F(OutlineEditTest, AKeystrokeReadsOnlyItsLine) {
    std::u16string Script;
    for (int I = 0; I < 1000; ++I)
        Script += u"function f" + std::u16string(1, char16_t(u'a' + I % 26)) + u"() {}\n";
    Load(Script);
    const std::int64_t Before = Outline.LinesRead();
    Edit(Text.size(), 0, u"v");
    Refresh();
    EXPECT_EQ(Outline.LinesRead() - Before, 1);
    Edit(Text.size() - 1, 1, u"var x");
    Refresh();
    EXPECT_EQ(Outline.LinesRead() - Before, 2);
    EXPECT_EQ(Outline.Decls().back().Name, u"x");
    ExpectAsFromScratch("typed at the end");
}

TEST_F(OutlineEditTest, OpeningACommentReadsOnUntilItCloses) {
    Load(u"var a;\nvar b;\nvar c;\nvar d;\nvar e;");
    const std::int64_t Before = Outline.LinesRead();
    // Position 7 is the start of the second line, as "var a;" and its break take seven units. The
    // comment swallows the four lines from there to the end, and all four are read.
    Edit(7, 0, u"/*");
    Refresh();
    EXPECT_EQ(Listed(Outline.Decls()), "v:a");
    // Closing the comment before d brings back d and e, which takes two more reads; b and c stay
    // inside it.
    Edit(Text.find(u"var d"), 0, u"*/");
    Refresh();
    EXPECT_EQ(Listed(Outline.Decls()), "v:a v:d v:e");
    // The second edit read from its line to the end: nothing after it had
    // started as it does now.
    EXPECT_EQ(Outline.LinesRead() - Before, 4 + 2);
    ExpectAsFromScratch("comment");
}

// The edits move one another's lines: the new first line pushes the earlier ones down, and
// removing the line of c pulls d up. The outline has to carry its pending lines along until the
// refresh.
TEST_F(OutlineEditTest, ManyEditsBeforeARefreshAreAllRead) {
    Load(u"var a;\nvar b;\nvar c;\nvar d;");
    Edit(Text.find(u"b;"), 1, u"bb");
    Edit(Text.find(u"var d"), 0, u"function x() {}\n");
    Edit(0, 0, u"let first;\n");
    Edit(Text.find(u"var c;\n"), 7, u"");
    Refresh();
    EXPECT_EQ(Listed(Outline.Decls()), "v:first v:a v:bb f:x v:d");
    ExpectAsFromScratch("four edits");
}

// Random edits of a script of every declaration form, with the quotes,
// comment marks and brackets that change how the lines after them read.
TEST_F(OutlineEditTest, RandomEditsListAsFromScratch) {
    const std::u16string Script =
        u"var a = 1,\n  b = function () {\n  let c;\n};\nclass K {\n  m() {}\n  get n() {}\n}\n"
        u"const o = { p: function () {}, q() {} };\n/* var d; */\nfunction e() { return `x${y}`; "
        u"}\n";
    // Most pieces are incomplete on their own, so the text is usually not valid script. The two
    // outlines still have to agree on it.
    const std::vector<std::u16string_view> Pieces = {
        u"\n",    u"{", u"}", u"/*",        u"*/",          u"\"", u"`",      u"(", u")",
        u"var z", u",", u";", u"class Q {", u"function w(", u"//", u"r() {}", u"=", u"x => 1"};
    // The seed is fixed and the standard defines this generator's sequence, so a failing step can
    // be repeated.
    std::mt19937 Random(20);
    Load(Script);
    for (int Step = 0; Step < 400; ++Step) {
        // Pos may equal the text's size, which appends. Removed is at most 3 and is cut so that it
        // does not reach past the end.
        const std::size_t Pos = Random() % (Text.size() + 1);
        const std::size_t Removed = std::min<std::size_t>(Random() % 4, Text.size() - Pos);
        Edit(Pos, Removed,
             Random() % 3 == 0 ? std::u16string_view() : Pieces[Random() % Pieces.size()]);
        if (Random() % 3 == 0) continue;  // several edits before a refresh
        Refresh();
        ExpectAsFromScratch("step " + std::to_string(Step));
        // Starting over bounds the cost of outlining from scratch at each step, and also exercises
        // a reset over a filled list.
        if (Text.size() > 2000) Load(Script);
    }
}

}  // namespace

namespace {

// The same, with a lexer's index of the same text outlining the lines it
// lexes on the way, as the editor's idle lexing does.
class OutlineTakenFromLexingTest : public OutlineEditTest {
  protected:
    OutlineTakenFromLexingTest() {
        // Each line the index lexes is passed on with its classes and the states at its start and
        // end. The outline can thus take the line without reading or lexing it.
        Index.SetOnLexed(
            [this](std::int32_t Line, std::u16string_view LineText,
                   const std::vector<TJsClass>& Classes, const TJsLineState& Start,
                   const TJsLineState& End) { Outline.Take(Line, LineText, Classes, Start, End); });
    }
    // Unlike Load, this does not refresh, so the lexing can hand over lines before the outline
    // reads any itself.
    void LoadUnread(std::u16string Script) {
        Text = std::move(Script);
        Outline.Reset(Lines());
        Index.Reset(Lines());
    }
    // The base call replaces the text and tells the outline; the index is told the same lines
    // afterwards. Both have to know of the edit before anything is lexed again, as a line handed
    // over carries its number in the new text.
    void EditBoth(std::size_t Pos, std::size_t Removed, std::u16string_view Added) {
        Edit(Pos, Removed, Added);
        Index.Changed(LineOf(Pos), LineOf(Pos + Added.size()), Lines());
    }

    TJsLineIndex Index{[this](std::int32_t Line, std::u16string& Out) { Out = LineAt(Line); }};
};

TEST_F(OutlineTakenFromLexingTest, ATextLexedFromTheTopIsNotReadAgain) {
    std::u16string Script;
    // Each round has lines that begin inside a template and inside a comment, so the lines handed
    // over don't all start from a neutral state.
    for (int I = 0; I < 300; ++I)
        Script += u"function f" + std::u16string(1, char16_t(u'a' + I % 26)) +
                  u"() {\n  var x = `a\n${b}`; /* c\n */ }\n";
    LoadUnread(Script);
    // The loop relies on a call without any time still lexing something; otherwise it would not
    // end.
    while (!Index.Extend(std::chrono::steady_clock::duration::zero())) {
    }
    Refresh();
    // Only the last line is read: no state after it is needed, so the index
    // never lexes it.
    EXPECT_EQ(Outline.LinesRead(), 1);
    ExpectAsFromScratch("lexed");
    // After an edit the outline reads its line itself.
    EditBoth(Text.find(u"var x"), 0, u"let y; ");
    // One call without time need not finish the text, and the outline still has to read just the
    // edited line.
    Index.Extend(std::chrono::steady_clock::duration::zero());
    Refresh();
    EXPECT_EQ(Outline.LinesRead(), 2);
    ExpectAsFromScratch("edited");
}

// Edits, lexing of part of the text and refreshes in random order; most
// edits in the script's long tail without declarations, where lexed lines
// are taken.
TEST_F(OutlineTakenFromLexingTest, RandomEditsAndLexingListAsFromScratch) {
    std::u16string Script;
    for (int I = 0; I < 10; ++I)
        Script +=
            u"var a = 1,\n  b = function () {\n  let c;\n};\nclass K {\n  m() {}\n}\n"
            u"/* var d; */\nfunction e() { return `x${y}`; }\n";
    // These 120 lines declare nothing, but each pair opens a bracket on one line and closes it on
    // the next.
    for (int I = 0; I < 60; ++I) Script += u"x = [1,\n 2]; // note\n";
    const std::vector<std::u16string_view> Pieces = {u"\n", u"{", u"}",     u"/*", u"*/", u"\"",
                                                     u"`",  u"(", u"var z", u",",  u";",  u"}\n{"};
    std::mt19937 Random(21);
    LoadUnread(Script);
    for (int Step = 0; Step < 600; ++Step) {
        // Of the five actions, 0 lexes a little, 1 lexes as far as a random line, 2 and 3 edit,
        // and 4 refreshes and compares. Edits and partial lexing can therefore pile up in
        // different orders before a comparison.
        const unsigned Action = Random() % 5;
        if (Action == 0) {
            Index.Extend(std::chrono::steady_clock::duration::zero());
        } else if (Action == 1) {
            Index.StateAt(static_cast<std::int32_t>(Random() % static_cast<unsigned>(Lines())));
        } else if (Action <= 3) {
            // About three edits in four fall in the last third of the text; the others may fall
            // anywhere.
            const std::size_t Tail = Random() % 4 == 0 ? 0 : Text.size() * 2 / 3;
            const std::size_t Pos = Tail + Random() % (Text.size() - Tail + 1);
            const std::size_t Removed = std::min<std::size_t>(Random() % 4, Text.size() - Pos);
            EditBoth(Pos, Removed, Pieces[Random() % Pieces.size()]);
        } else {
            Refresh();
            ExpectAsFromScratch("step " + std::to_string(Step));
        }
        // The reload leaves the refresh to a later step, so the outline may get lines of the new
        // text from the index first, while Mirror still holds the old rows.
        if (Text.size() > 6000) LoadUnread(Script);
    }
}

}  // namespace
