#pragma once

#include "ColorMemoOn.h"
#include "OwnMemo.h"

// The highlighting memo on Quillet's own text control.
class TOwnColorMemo : public TColorMemoOn<TOwnMemo> {
    Q_OBJECT

  public:
    explicit TOwnColorMemo(QWidget* Owner = nullptr) : TColorMemoOn<TOwnMemo>(Owner) {}
};
