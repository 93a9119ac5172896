#pragma once

#include <QFont>
#include <QTextLayout>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "TextStore.h"

// The laid-out form of the lines a view shows, made on demand and kept until
// the line scrolls away or changes.
//
// A line is laid out in pieces: a short line is one piece, a long one is cut
// every PieceLength characters (never inside a surrogate pair). Each piece is
// its own QTextLayout drawn at the x where it starts, and the line keeps a
// record of those x, filled from its start as far as anything has asked. A
// caret blink or a repaint on a 1 MB line so lays out no more than the pieces
// that show; finding an x far along the line measures the pieces before it
// once, and an edit keeps every x before the piece it touched.
//
// Why measured pieces rather than the fixed advance of a fixed-pitch font: the
// user may pick any font, a script holds tabs and characters from fallback
// fonts (CJK, emoji) whose advance is not the font's, and a record measured
// once costs about what one whole layout of the line does, after which every
// lookup is a search in it. The price is that shaping does not reach across a
// piece boundary (kerning or a ligature split there), which a code font does
// not use.
//
// Every line is one row of the font's height: no wrapping, and a taller
// fallback glyph does not make its line taller. U+2028 and U+2029 show as a
// space (a layout would break the row there).
class TLineLayouts {
  public:
    // Characters a long line's piece holds; a line up to LongLine characters
    // is laid out whole.
    static constexpr std::int32_t PieceLength = 1024;
    static constexpr std::int32_t LongLine = 4 * PieceLength;

    explicit TLineLayouts(const TTextStore& Store) : Store(Store) {}

    // Both drop every layout.
    void SetFont(const QFont& Value);
    void SetTabDistance(double Value);
    double TabDistance() const { return Tab; }
    double LineHeight() const { return Height; }
    double LineAscent() const { return Ascent; }
    // The font's average character width and a space's advance, measured
    // once per font: asked at every key and every painted line.
    double AverageCharWidth() const { return AverageWidth; }
    double SpaceWidth() const { return Space; }

    // The x of a cursor position of the line, from the line's text origin.
    double XOf(std::int32_t Line, std::int32_t Column);
    // The cursor position nearest to X on the line; OnCharacter: the
    // character X is over instead (past the end: the end).
    std::int32_t ColumnAt(std::int32_t Line, double X, bool OnCharacter = false);
    // The cursor positions after and before Column on the line: a character
    // with its combining marks, or a surrogate pair, is one step; the line's
    // end and start stop them.
    std::int32_t NextCursor(std::int32_t Line, std::int32_t Column);
    std::int32_t PreviousCursor(std::int32_t Line, std::int32_t Column);
    // The width of the whole line when it has been measured to its end.
    std::optional<double> KnownWidth(std::int32_t Line) const;

    // A piece of a line: its layout, the column it starts at and its x.
    struct TPiece {
        const QTextLayout* Layout;
        std::int32_t From;
        double X;
    };
    // The pieces of the line that reach into Left..Right (x from the text
    // origin), in order. Visit looks up no other line: that may let the
    // layouts go.
    void ForEachPiece(std::int32_t Line, double Left, double Right,
                      const std::function<void(const TPiece&)>& Visit);

    // The line's text changed from Column on (its line number did not).
    void LineChanged(std::int32_t Line, std::int32_t Column);
    // The lines from Line on changed or moved.
    void LinesChanged(std::int32_t Line);
    // Only the lines First..Last keep their layouts.
    void KeepOnly(std::int32_t First, std::int32_t Last);
    void DropAll() { Lines.clear(); }

    // For tests: how many layouts were made and how many characters they
    // held, since the start; how many lines are kept.
    std::int64_t LayoutsMade() const { return Made; }
    std::int64_t CharactersLaidOut() const { return Characters; }
    std::size_t LinesKept() const { return Lines.size(); }

  private:
    struct TRecord {
        // Where the line starts in the store, taken again at every lookup
        // (an edit above moves it) and used by all the pieces it measures.
        std::int32_t Start = 0;
        std::int32_t Length = 0;
        // Starts[i] and X[i]: where piece i starts; once the record reaches the
        // line's end the last entry is (Length, width).
        std::vector<std::int32_t> Starts{0};
        std::vector<double> X{0};
        std::map<std::size_t, std::unique_ptr<QTextLayout>> Layouts;
        bool Complete() const { return Starts.back() == Length && Starts.size() > 1; }
    };

    TRecord& Record(std::int32_t Line);
    std::int32_t PieceEnd(const TRecord& Record, std::int32_t From) const;
    bool Extend(TRecord& Record);
    std::size_t PieceOf(TRecord& Record, std::int32_t Column);
    std::size_t PieceAtX(TRecord& Record, double X);
    const QTextLayout& Layout(TRecord& Record, std::size_t Piece);
    std::unique_ptr<QTextLayout> MakeLayout(std::int32_t From, std::int32_t To, double X);
    void MeasureFont();

    const TTextStore& Store;
    QFont Font;
    double Tab = 80;
    double Height = 0;
    double Ascent = 0;
    double AverageWidth = 0;
    double Space = 0;
    std::unordered_map<std::int32_t, TRecord> Lines;
    std::int64_t Made = 0;
    std::int64_t Characters = 0;
};
