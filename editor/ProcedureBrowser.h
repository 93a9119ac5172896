#pragma once

#include <QIcon>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "DeclarationList.h"

class QTimer;
class QWidget;
class TEditControl;
class TJsOutline;
class TListView;
class TUiServices;

// The procedure browser: the script's declarations in a list (Jprocs), as the
// language outline reads them or, with the classic colour rules, every "var"
// and "function" of the text; brought up to date about a second after the
// last change (Timer1), and the jump to one of them.
class TProcedureBrowser {
  public:
    // The list fills Panel; the refresh timer is a child of Owner.
    TProcedureBrowser(QWidget& Panel, QObject& Owner, TEditControl& Text, TUiServices& Ui,
                      const std::vector<QIcon>& Images);

    TListView* List() const { return Jprocs; }
    std::uint8_t RefreshTicks() const { return Ticks; }
    // Where the entry in Row jumps to, none when there is no such entry.
    std::optional<std::int32_t> JumpAt(int Row) const;

    // The list from Outline from now on, or from the textual scan when null.
    void UseOutline(TJsOutline* Outline);
    // The list rescanned now.
    void RefreshProcedureList();

    // The text's change notice: the rescan waits until the text is quiet.
    void ColorMemoChange();
    void Timer1Timer();
    void JprocsDblClick();

  private:
    void ShowOutline();

    TEditControl& Text;
    TJsOutline* Outline = nullptr;
    // Whether the list shows the outline as its last refresh left it.
    bool OutlineShown = false;
    // The line and column of each row shown from the outline, as of the last
    // refresh: the outline itself moves on with every edit before that.
    std::vector<std::pair<std::int32_t, std::int32_t>> ShownAt;
    const std::vector<QIcon>& Images;
    TListView* Jprocs = nullptr;
    QTimer* Timer1 = nullptr;
    TDeclarationList ProcedureRows;
    std::uint8_t Ticks = 0;
};
