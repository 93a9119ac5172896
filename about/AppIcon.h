#pragma once

#include <QIcon>
#include <QImage>
#include <array>

// The sizes the picture is drawn at, for windows and for the desktop's icon theme.
inline constexpr std::array<int, 8> AppIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The program's picture: a page of highlighted script lines under a quill.
// Drawn on an image, so it can be made without a display (the build writes
// the desktop's icon files with it).
QImage DrawAppIcon(int Size);

// The picture at every size a window manager, a task bar or the About box
// asks for.
QIcon AppIcon();
