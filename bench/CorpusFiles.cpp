/*
 * Writes each generated script to a file named by size and seed, such as 10240-1.js, or
 * 10240-1-min.js when minified, and returns the existing file on later calls.
 */
#include "CorpusFiles.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

std::string TCorpusFiles::Path(const TCorpusOptions& Options) {
    const QString Name = QStringLiteral("%1-%2%3.js")
                             .arg(Options.Bytes)
                             .arg(Options.Seed)
                             .arg(Options.Minified ? "-min" : "");
    const QString FilePath = FFolder.filePath(Name);
    if (!QFileInfo::exists(FilePath)) {
        const std::u16string Text = MakeCorpus(Options);
        QString Lf = QString::fromStdU16String(Text);
        // The file is thus one byte smaller than the text for each line break.
        Lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QFile File(FilePath);
        if (!File.open(QIODevice::WriteOnly) || File.write(Lf.toUtf8()) < 0)
            throw std::runtime_error("Cannot create file " + FilePath.toStdString());
    }
    return FilePath.toStdString();
}
