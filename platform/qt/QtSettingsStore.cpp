#include "QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "QtText.h"

namespace {

QString KeyOf(const std::string& Section, const std::string& Name) {
    return ToQString(Section + "/" + Name);
}

std::string ReasonOf(QSettings::Status Status) {
    return Status == QSettings::FormatError ? "the file is not in settings format"
                                            : "access denied";
}

}  // namespace

TQtSettingsStore::TQtSettingsStore()
    : Settings(QSettings::NativeFormat, QSettings::UserScope, "Tarnwick", "Quillet") {}

void TQtSettingsStore::Open() {
    // What another running program has stored since is read again: the
    // recent-file list is merged with it when saved.
    Settings.sync();
    const QFileInfo File(Settings.fileName());
    if (File.exists()) return;
    // QSettings writes nothing until a value changes; the entry is made now.
    if (!QDir().mkpath(File.absolutePath())) return;
    QFile Empty(File.absoluteFilePath());
    if (Empty.open(QIODevice::WriteOnly)) Empty.close();
}

std::optional<std::string> TQtSettingsStore::ReadString(const std::string& Section,
                                                        const std::string& Name) {
    const QVariant Value = Settings.value(KeyOf(Section, Name));
    if (!Value.isValid()) return std::nullopt;
    if (Value.typeId() != QMetaType::QString)
        throw std::runtime_error("Invalid data type for '" + Name + "'");
    return ToUtf8(Value.toString());
}

void TQtSettingsStore::WriteString(const std::string& Section, const std::string& Name,
                                   const std::string& Value) {
    if (!Settings.isWritable()) throw std::runtime_error("Failed to set data for '" + Name + "'");
    Settings.setValue(KeyOf(Section, Name), ToQString(Value));
}

void TQtSettingsStore::RemoveSection(const std::string& Section) {
    Settings.remove(ToQString(Section));
}

void TQtSettingsStore::Flush() {
    Settings.sync();
    QSettings::Status Status = Settings.status();
    // A format error stays from the first read, even once the write has
    // replaced that file: the file as it now stands tells whether it did.
    if (Status == QSettings::FormatError)
        Status = QSettings(Settings.fileName(), QSettings::NativeFormat).status();
    if (Status != QSettings::NoError)
        throw std::runtime_error("Failed to create key " + FileName() + ": " + ReasonOf(Status));
}

std::string TQtSettingsStore::FileName() const { return ToUtf8(Settings.fileName()); }
