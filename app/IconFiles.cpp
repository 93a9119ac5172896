#include <QDir>
#include <QString>
#include <cstdio>

#include "AppIcon.h"

// Writes the program's icon for the desktop's icon theme, one PNG a size under
// DIR/NxN/apps/quillet.png, from the same drawing the window uses.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QDir Root(QString::fromLocal8Bit(argv[1]));
    for (const int Size : AppIconSizes) {
        const QString Folder = QStringLiteral("%1x%1/apps").arg(Size);
        const QString File = Root.filePath(Folder + QStringLiteral("/quillet.png"));
        if (!Root.mkpath(Folder) || !DrawAppIcon(Size).save(File, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(File));
            return 1;
        }
    }
    return 0;
}
