#pragma once

#include <QIcon>
#include <QImage>

// The program's picture: a page of highlighted script lines under a quill.
// Drawn on an image, so it can be made without a display (the build writes
// the desktop's icon files with it).
QImage DrawAppIcon(int Size);

// The picture at every size a window manager, a task bar or the About box
// asks for.
QIcon AppIcon();
