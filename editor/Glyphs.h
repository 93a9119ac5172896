#pragma once

#include <QPixmap>

#include "ColorScheme.h"

// The toolbar buttons' pictures, drawn here rather than shipped.
enum class TGlyph { NewFile, Open, Dropdown, Save, SaveAs, Html, ExportHtml, Find, About, Website };

// The picture's size: 20 × 20 for most, a 7 × 14 arrow, 17 × 17 and 16 × 16.
QSize GlyphSize(TGlyph Glyph);
// The picture, or its greyed form for a disabled button, for a toolbar of
// Scheme's ground: on a dark one the strokes that stand on the ground itself
// are light.
QPixmap DrawGlyph(TGlyph Glyph, bool Enabled = true, TColorScheme Scheme = TColorScheme::Light);

// The six 16 × 16 pictures of the object and procedure lists: 0 an object (a
// grey box), 1 to 3 member kinds (text lines with a blue arrow, a red dot, a red
// "!"), 4 a "var" page, 5 a "function" page. On a dark list the text lines
// are light.
constexpr int ListImageCount = 6;
QPixmap DrawListImage(int Index, TColorScheme Scheme = TColorScheme::Light);
