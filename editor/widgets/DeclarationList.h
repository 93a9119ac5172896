#pragma once

#include <QIcon>
#include <QListWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "DeclEntry.h"

// The procedure browser's rows: shows declarations in a list, in order, each
// with its image, and keeps where each one puts the caret.
//
// A rescan after an edit mostly finds the same names, some moved: the rows
// already there are changed in place, and only those between the unchanged
// head and the unchanged tail, so a large script's tens of thousands of rows
// are not built again on every pause in typing. The jump positions stay out
// of the items: every item's data would change whenever text is typed above
// it, and a change of an item's data costs a search of the whole list once
// rows have moved. A row's hint shows its whole name, which a narrow list cuts.
class TDeclarationList {
  public:
    void Show(QListWidget& List, const std::vector<TDeclEntry>& Entries,
              std::span<const QIcon> Images);
    // Rows Row.. Row + Removed - 1 become the entries Added, the rest stay.
    void Replace(QListWidget& List, int Row, int Removed, std::span<const TDeclEntry> Added,
                 std::span<const QIcon> Images);
    // Where the entry in the row puts the caret; none for a row it did not show.
    std::optional<std::int32_t> JumpAt(int Row) const;

  private:
    std::vector<std::int32_t> FJumps;
};
