#pragma once

#include "ColorMemoOn.h"
#include "Memo.h"

// The highlighting memo on the Qt text control.
class TColorMemo : public TColorMemoOn<TMemo> {
    Q_OBJECT

  public:
    explicit TColorMemo(QWidget* Owner = nullptr) : TColorMemoOn<TMemo>(Owner) {}
};
