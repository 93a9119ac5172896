/*
 * Ties the highlighting code in TColorMemoBase to a concrete text widget at compile time, so one
 * template can serve different controls. Calls run both ways: overrides of the control's events
 * and text notifications pass into the memo base, while PaintControl, ReportError and the handler
 * setters lead from the base's interface back into the control. The template keeps no state of its
 * own.
 */
#pragma once

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <string>

#include "ColorMemoBase.h"

// The highlighting memo joined to a text control: TControl is the widget (a
// QAbstractScrollArea implementing the edit-control contract and the text
// view), the memo paints over it. Each event reaches the control first and
// the memo after, but for a key, which the memo sees first, and a context
// menu, which the memo may take.
template <class TControl>
class TColorMemoOn : public TControl, public TColorMemoBase {
  public:
    // Setup runs once both bases are built, so virtual calls made from it reach the overrides
    // here, but not those of a class derived from this one.
    explicit TColorMemoOn(QWidget* Owner = nullptr) : TControl(Owner) { Setup(); }

    void SetOnKeyDown(TKeyEvent Handler) override { TControl::SetOnKeyDown(std::move(Handler)); }
    void SetOnKeyPress(TKeyPressEvent Handler) override {
        TControl::SetOnKeyPress(std::move(Handler));
    }
    void SetOnEventError(std::function<void(const std::string&)> Handler) override {
        TControl::SetOnEventError(std::move(Handler));
    }

  protected:
    // The control's own painting is reached only by this qualified call. A plain paintEvent would
    // land in the override below and enter Paint again.
    void PaintControl(QPaintEvent& Event) override { TControl::paintEvent(&Event); }
    void ReportError(const std::string& Message) const override {
        TControl::ReportEventError(Message);
    }

    void Change() override {
        TControl::Change();
        Changed();
    }
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override {
        // Key is a reference, so the control acts on whatever value KeyDowning leaves in it.
        KeyDowning(Key, Shift);
        TControl::KeyDown(Key, Shift);
    }
    // Qualified, since a plain TextChanged() would call itself without end.
    void TextChanged() override { TColorMemoBase::TextChanged(); }
    void ContentsChanged(std::int32_t Pos, int Removed, int Added) override {
        TColorMemoBase::ContentsChanged(Pos, Removed, Added);
    }
    void CaretMoved() override { TColorMemoBase::CaretMoved(); }
    void LayoutChanged() override { TColorMemoBase::LayoutChanged(); }

    void paintEvent(QPaintEvent* Event) override { Paint(*Event); }
    void keyReleaseEvent(QKeyEvent* Event) override {
        TControl::keyReleaseEvent(Event);
        KeyReleased(*Event);
    }
    void mousePressEvent(QMouseEvent* Event) override {
        TControl::mousePressEvent(Event);
        MousePressed(*Event);
    }
    void mouseReleaseEvent(QMouseEvent* Event) override {
        TControl::mouseReleaseEvent(Event);
        MouseReleased(*Event);
    }
    void mouseMoveEvent(QMouseEvent* Event) override {
        TControl::mouseMoveEvent(Event);
        MouseMoved(*Event);
    }
    void scrollContentsBy(int Dx, int Dy) override {
        TControl::scrollContentsBy(Dx, Dy);
        Scrolled(Dx, Dy);
    }
    void contextMenuEvent(QContextMenuEvent* Event) override {
        if (!ContextMenu(*Event)) TControl::contextMenuEvent(Event);
    }
    // Runs for each change event, whatever its type, as the event is not passed on.
    void changeEvent(QEvent* Event) override {
        TControl::changeEvent(Event);
        LookChanged();
    }
    void timerEvent(QTimerEvent* Event) override {
        // A timer the memo does not claim must still reach the control.
        if (!Timer(*Event)) TControl::timerEvent(Event);
    }
    void focusInEvent(QFocusEvent* Event) override {
        TControl::focusInEvent(Event);
        FocusIn();
    }
    void focusOutEvent(QFocusEvent* Event) override {
        TControl::focusOutEvent(Event);
        FocusOut();
    }
};
