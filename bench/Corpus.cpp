/*
 * Writes pseudo-random JavaScript function by function until the wanted size is reached, cuts it
 * to that size and widens it to UTF-16. One generator feeds every choice, so adding, removing or
 * moving a single draw changes all the text after it.
 */
#include "Corpus.h"

#include <array>
#include <random>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 12> Names{"alpha", "beta",  "count", "delta",
                                                 "node",  "item",  "total", "index",
                                                 "value", "title", "frame", "link"};

class TCorpusWriter {
  public:
    explicit TCorpusWriter(const TCorpusOptions& Options)
        : Options(Options), Random(Options.Seed), Break(Options.Minified ? " " : "\r\n") {}

    std::u16string Write() {
        while (Text.size() < Options.Bytes) WriteFunction();
        // The last function may be cut anywhere. When the cut falls between CR and LF, the text
        // ends up one unit shorter than Bytes.
        Text.resize(Options.Bytes);
        if (!Text.empty() && Text.back() == '\r') Text.pop_back();  // no half line break
        // The generated text is plain ASCII, so each byte becomes exactly one UTF-16 unit and
        // Bytes also counts units.
        std::u16string Out(Text.begin(), Text.end());
        // The end mark comes on top of Bytes: with a CR LF break it adds 2 + 22 = 24 units.
        if (Options.EndMark) Out.append(Break.begin(), Break.end()).append(CorpusEndMark);
        return Out;
    }

  private:
    // mt19937 gives the same numbers with every standard library, while a standard distribution
    // may map them differently; the plain remainder avoids that.
    std::string_view Name() { return Names[Random() % Names.size()]; }
    int Number(int Limit) { return static_cast<int>(Random() % static_cast<unsigned>(Limit)); }

    void Line(const std::string& Indent, const std::string& Body) {
        if (!Options.Minified) Text += Indent;
        Text += Body;
        Text += Break;
    }

    void WriteFunction() {
        if (Number(4) == 0 && !Options.Minified) {
            Line("", "/* " + std::string(Name()) + " helpers:");
            Line("",
                 "   keeps the " + std::string(Name()) + " and the " + std::string(Name()) + " */");
        }
        const std::string Fn(Name());
        Line("", "function " + Fn + std::to_string(Number(1000)) + "(a, b) {");
        // Between 3 and 10 statements, since Number(8) gives 0 to 7.
        const int Statements = 3 + Number(8);
        for (int i = 0; i < Statements; ++i) WriteStatement();
        Line("\t", "return " + std::string(Name()) + ";");
        Line("", "}");
    }

    void WriteStatement() {
        const std::string Var(Name());
        switch (Number(6)) {
            case 0:
                Line("\t", "var " + Var + " = \"see http://example.org/" + Var + "\";");
                break;
            case 1:
                // A minified script holds no line comment: it would end at the line's end.
                Line("\t", "if (" + Var + " > " + std::to_string(Number(100)) + ") { " + Var +
                               "++; }" + (Options.Minified ? "" : " // bump"));
                break;
            case 2:
                Line("\t",
                     "for (var i = 0; i < " + Var + ".length; i++) { total += " + Var + "[i]; }");
                break;
            case 3:
                Line("\t", "document.title = window.location + \"" + Var + "\";");
                break;
            case 4: {
                std::string Long = "var " + Var + "s = [";
                // The bound is drawn anew at each check, so the list gets 20 to 59 numbers before
                // the closing 0, and taking the draw out of the loop would change the corpus.
                for (int k = 0; k < 20 + Number(40); ++k)
                    Long += std::to_string(Number(10000)) + ", ";
                Line("\t", Long + "0];");
                break;
            }
            default:
                Line("\t\t", Var + " = this." + std::string(Name()) + "(" + Var + ", false);");
                break;
        }
    }

    // Held by reference: the options must outlive the writer, as they do within MakeCorpus.
    const TCorpusOptions& Options;
    std::mt19937 Random;
    std::string Break;
    std::string Text;
};

}  // namespace

std::u16string MakeCorpus(const TCorpusOptions& Options) { return TCorpusWriter(Options).Write(); }
