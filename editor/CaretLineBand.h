#pragma once

#include <QColor>
#include <QObject>
#include <cstdint>

class QPalette;
class TColorMemoBase;

// A faint band across the text area under the caret's line, from the
// palette (a touch of the highlight colour over the background), so that it
// suits a light and a dark palette alike and follows a change of palette.
// The memo paints it beneath the text, the selection and the colours; when
// the caret moves to another line, the two rows are repainted, nothing more.
class TCaretLineBand : public QObject {
  public:
    explicit TCaretLineBand(TColorMemoBase& Memo);

    bool Shown() const { return On; }
    void SetShown(bool Shown);

    // The band's colour in Palette.
    static QColor ColorIn(const QPalette& Palette);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void FollowCaret();
    void Apply();
    void RepaintRowsOf(std::int32_t Left, std::int32_t Entered);

    TColorMemoBase& Memo;
    bool On = true;
    // The caret's line when the band was last moved; -1 for none.
    std::int32_t At = -1;
};
