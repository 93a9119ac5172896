#include "LineLayouts.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// Around the piece asked for, this many on each side keep their layouts; the
// rest of a long line's pieces only leave their x behind.
constexpr std::size_t KeptAround = 4;
// More lines than any view shows; past it the layouts start again.
constexpr std::size_t MostLinesKept = 1024;

QString DisplayText(const std::u16string& Text) {
    QString Out(reinterpret_cast<const QChar*>(Text.data()), static_cast<qsizetype>(Text.size()));
    for (QChar& C : Out)
        if (C == QChar::LineSeparator || C == QChar::ParagraphSeparator) C = u' ';
    return Out;
}

}  // namespace

void TLineLayouts::SetFont(const QFont& Value) {
    Font = Value;
    Lines.clear();
    MeasureFont();
}

void TLineLayouts::SetTabDistance(double Value) {
    Tab = Value;
    Lines.clear();
}

void TLineLayouts::MeasureFont() {
    const QFontMetricsF Metrics(Font);
    AverageWidth = Metrics.averageCharWidth();
    Space = Metrics.horizontalAdvance(u' ');
    QTextLayout Probe(QStringLiteral("x"), Font);
    Probe.beginLayout();
    QTextLine Row = Probe.createLine();
    Probe.endLayout();
    Height = Row.height();
    Ascent = Row.ascent();
}

double TLineLayouts::XOf(std::int32_t Line, std::int32_t Column) {
    TRecord& Rec = Record(Line);
    Column = std::clamp(Column, 0, Rec.Length);
    const std::size_t Piece = PieceOf(Rec, Column);
    const QTextLayout& Laid = Layout(Rec, Piece);
    return Rec.X[Piece] + Laid.lineAt(0).cursorToX(Column - Rec.Starts[Piece]);
}

std::int32_t TLineLayouts::ColumnAt(std::int32_t Line, double X, bool OnCharacter) {
    TRecord& Rec = Record(Line);
    const std::size_t Piece = PieceAtX(Rec, X);
    const QTextLayout& Laid = Layout(Rec, Piece);
    const int At = Laid.lineAt(0).xToCursor(
        X - Rec.X[Piece],
        OnCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
    return Rec.Starts[Piece] + At;
}

std::int32_t TLineLayouts::NextCursor(std::int32_t Line, std::int32_t Column) {
    TRecord& Rec = Record(Line);
    if (Column >= Rec.Length) return Rec.Length;
    const std::size_t Piece = PieceOf(Rec, std::max(Column, 0));
    const int Local = std::max(Column, 0) - Rec.Starts[Piece];
    return Rec.Starts[Piece] + Layout(Rec, Piece).nextCursorPosition(Local);
}

std::int32_t TLineLayouts::PreviousCursor(std::int32_t Line, std::int32_t Column) {
    TRecord& Rec = Record(Line);
    if (Column <= 0) return 0;
    Column = std::min(Column, Rec.Length);
    // From a piece's start, the step back is the end of the piece before.
    std::size_t Piece = PieceOf(Rec, Column);
    if (Piece > 0 && Rec.Starts[Piece] == Column) --Piece;
    const int Local = Column - Rec.Starts[Piece];
    return Rec.Starts[Piece] + Layout(Rec, Piece).previousCursorPosition(Local);
}

std::optional<double> TLineLayouts::KnownWidth(std::int32_t Line) const {
    const auto Found = Lines.find(Line);
    if (Found == Lines.end() || !Found->second.Complete()) return std::nullopt;
    return Found->second.X.back();
}

void TLineLayouts::ForEachPiece(std::int32_t Line, double Left, double Right,
                                const std::function<void(const TPiece&)>& Visit) {
    TRecord& Rec = Record(Line);
    for (std::size_t Piece = PieceAtX(Rec, Left);; ++Piece) {
        const QTextLayout& Laid = Layout(Rec, Piece);
        Visit({&Laid, Rec.Starts[Piece], Rec.X[Piece]});
        if (Rec.X[Piece + 1] >= Right) break;
        if (Piece + 2 >= Rec.Starts.size() && !Extend(Rec)) break;
    }
}

void TLineLayouts::LineChanged(std::int32_t Line, std::int32_t Column) {
    const auto Found = Lines.find(Line);
    if (Found == Lines.end()) return;
    TRecord& Rec = Found->second;
    // Pieces wholly before Column keep their x; the one holding it and all
    // after are measured again.
    std::size_t Keep = 0;
    while (Keep + 1 < Rec.Starts.size() && Rec.Starts[Keep + 1] < Column) ++Keep;
    Rec.Starts.resize(Keep + 1);
    Rec.X.resize(Keep + 1);
    Rec.Layouts.erase(Rec.Layouts.lower_bound(Keep), Rec.Layouts.end());
    Rec.Length = Store.LineLength(Line);
}

void TLineLayouts::LinesChanged(std::int32_t Line) {
    std::erase_if(Lines, [Line](const auto& Entry) { return Entry.first >= Line; });
}

void TLineLayouts::KeepOnly(std::int32_t First, std::int32_t Last) {
    std::erase_if(Lines, [First, Last](const auto& Entry) {
        return Entry.first < First || Entry.first > Last;
    });
}

TLineLayouts::TRecord& TLineLayouts::Record(std::int32_t Line) {
    // Lookups far from any paint (a loop over a long document's positions)
    // would otherwise keep a layout for every line they touched.
    if (Lines.size() >= MostLinesKept && !Lines.contains(Line)) Lines.clear();
    const auto [Found, Added] = Lines.try_emplace(Line);
    if (Added) Found->second.Length = Store.LineLength(Line);
    Found->second.Start = Store.LineStart(Line);
    return Found->second;
}

std::int32_t TLineLayouts::PieceEnd(const TRecord& Rec, std::int32_t From) const {
    if (Rec.Length <= LongLine) return Rec.Length;
    // Never inside a surrogate pair, nor right after a tab: a layout ending
    // in a tab puts its end at its last tab stop.
    const std::int32_t Start = Rec.Start;
    std::int32_t End = std::min(Rec.Length, From + PieceLength);
    while (End < Rec.Length && (QChar::isHighSurrogate(Store.At(Start + End - 1)) ||
                                Store.At(Start + End - 1) == u'\t'))
        ++End;
    return End;
}

// Measures the next piece of the line; false when the record already reaches
// the line's end.
bool TLineLayouts::Extend(TRecord& Rec) {
    if (Rec.Complete()) return false;
    const std::int32_t From = Rec.Starts.back();
    const std::int32_t To = PieceEnd(Rec, From);
    std::unique_ptr<QTextLayout> Laid = MakeLayout(Rec.Start + From, Rec.Start + To, Rec.X.back());
    const double Width = Laid->lineAt(0).cursorToX(To - From);
    Rec.Layouts[Rec.Starts.size() - 1] = std::move(Laid);
    Rec.Starts.push_back(To);
    Rec.X.push_back(Rec.X.back() + Width);
    return true;
}

// The piece holding Column: a column on a boundary starts the later piece,
// the line's end is in the last one.
std::size_t TLineLayouts::PieceOf(TRecord& Rec, std::int32_t Column) {
    while (Rec.Starts.back() <= Column && Extend(Rec)) {
    }
    std::size_t Piece = Rec.Starts.size() - 2;
    while (Piece > 0 && Rec.Starts[Piece] > Column) --Piece;
    const auto Near = [Piece](std::size_t Index) {
        return Index + KeptAround >= Piece && Index <= Piece + KeptAround;
    };
    std::erase_if(Rec.Layouts, [&](const auto& Entry) { return !Near(Entry.first); });
    return Piece;
}

std::size_t TLineLayouts::PieceAtX(TRecord& Rec, double X) {
    while (Rec.X.back() <= X && Extend(Rec)) {
    }
    if (Rec.Starts.size() == 1) Extend(Rec);  // an empty line is one empty piece
    std::size_t Piece = Rec.Starts.size() - 2;
    while (Piece > 0 && Rec.X[Piece] > X) --Piece;
    const auto Near = [Piece](std::size_t Index) {
        return Index + KeptAround >= Piece && Index <= Piece + KeptAround;
    };
    std::erase_if(Rec.Layouts, [&](const auto& Entry) { return !Near(Entry.first); });
    return Piece;
}

const QTextLayout& TLineLayouts::Layout(TRecord& Rec, std::size_t Piece) {
    std::unique_ptr<QTextLayout>& Laid = Rec.Layouts[Piece];
    if (!Laid)
        Laid = MakeLayout(Rec.Start + Rec.Starts[Piece], Rec.Start + Rec.Starts[Piece + 1],
                          Rec.X[Piece]);
    return *Laid;
}

// The layout of the store's text From..To, a piece that starts at X: its tab
// stops fall where the line's own do.
std::unique_ptr<QTextLayout> TLineLayouts::MakeLayout(std::int32_t From, std::int32_t To,
                                                      double X) {
    const QString Text = DisplayText(Store.Range(From, To - From));
    auto Laid = std::make_unique<QTextLayout>(Text, Font);
    QTextOption Option;
    Option.setWrapMode(QTextOption::NoWrap);
    Option.setTabStopDistance(Tab);
    if (X > 0 && Text.contains(u'\t')) {
        const double Reach =
            Text.size() * QFontMetricsF(Font).maxWidth() + (Text.count(u'\t') + 1) * Tab;
        QList<QTextOption::Tab> Stops;
        for (double Stop = (std::floor(X / Tab) + 1) * Tab - X; Stop <= Reach; Stop += Tab)
            Stops.append(QTextOption::Tab(Stop, QTextOption::LeftTab));
        Option.setTabs(Stops);
    }
    Laid->setTextOption(Option);
    Laid->setCacheEnabled(true);
    Laid->beginLayout();
    QTextLine Row = Laid->createLine();
    Row.setPosition(QPointF(0, 0));
    Laid->endLayout();
    ++Made;
    Characters += To - From;
    return Laid;
}
