/*
 * Builds a complete dark palette by setting role after role for all states, then overriding a few
 * text roles for disabled widgets.
 */
#include "DarkPalette.h"

QPalette DarkPalette() {
    const QColor Text(0xDC, 0xDC, 0xDC);
    const QColor Faint(0x7A, 0x7A, 0x7A);
    QPalette Palette;
    Palette.setColor(QPalette::Window, QColor(0x2D, 0x2D, 0x2D));
    Palette.setColor(QPalette::WindowText, Text);
    Palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    // One step lighter than Base (0x26 against 0x1E), so alternating rows stay distinguishable.
    Palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    Palette.setColor(QPalette::ToolTipBase, QColor(0x2D, 0x2D, 0x2D));
    Palette.setColor(QPalette::ToolTipText, Text);
    Palette.setColor(QPalette::PlaceholderText, QColor(0x8C, 0x8C, 0x8C));
    Palette.setColor(QPalette::Text, Text);
    Palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    Palette.setColor(QPalette::ButtonText, Text);
    Palette.setColor(QPalette::BrightText, QColor(0xFF, 0x60, 0x60));
    // The frames' and bevels' shades, from light to dark.
    Palette.setColor(QPalette::Light, QColor(0x55, 0x55, 0x55));
    // Light and Midlight lie above the button's 0x35, Mid and Dark below it, which keeps both
    // edges of a bevel visible.
    Palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    Palette.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
    Palette.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    Palette.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    Palette.setColor(QPalette::Highlight, QColor(0x2F, 0x5F, 0x9F));
    Palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    Palette.setColor(QPalette::Link, QColor(0x7F, 0xB2, 0xFF));
    Palette.setColor(QPalette::LinkVisited, QColor(0xC3, 0x9B, 0xFF));
    // Has to come last: setColor without a group writes all groups, so an earlier Disabled entry
    // would be overwritten with the normal text colour.
    for (const QPalette::ColorRole Role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        Palette.setColor(QPalette::Disabled, Role, Faint);
    return Palette;
}
