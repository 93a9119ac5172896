// Writes the documents the benchmarks open into a folder, named by their
// size label (10KB.js … 50MB.js, 1MB-minified.js), and prints their paths:
// the same files, for measuring the real window with them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <string>

#include "CorpusFiles.h"
#include "DocumentSize.h"

namespace {

bool CopyTo(const QDir& Folder, const std::string& From, const QString& Name) {
    const QString To = Folder.filePath(Name);
    QFile::remove(To);
    if (!QFile::copy(QString::fromStdString(From), To)) {
        std::fprintf(stderr, "Cannot create file %s\n", qPrintable(To));
        return false;
    }
    std::printf("%s\n", qPrintable(To));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir Folder(QString::fromLocal8Bit(argv[1]));
    if (!Folder.mkpath(".")) {
        std::fprintf(stderr, "Cannot create folder %s\n", argv[1]);
        return 1;
    }
    TCorpusFiles Files;
    for (const TDocumentSize& Size : DocumentSizes)
        if (!CopyTo(Folder, Files.Path({.Bytes = Size.Bytes}),
                    QStringLiteral("%1.js").arg(Size.Label)))
            return 1;
    return CopyTo(Folder, Files.Path({.Bytes = MinifiedSize.Bytes, .Minified = true}),
                  QStringLiteral("%1-minified.js").arg(MinifiedSize.Label))
               ? 0
               : 1;
}
