#include "platform/settings_store.h"

#include <QFile>
#include <QMetaType>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <filesystem>

#include "common/read_only.h"

namespace olpra::platform {

namespace {

// The QSettings path of a key: the section is the INI group.
QString Path_Of(const QString& Section, const QString& Key) {
    return Section + QLatin1Char('/') + Key;
}

} // namespace

Ini_Settings_Store::Ini_Settings_Store()
    : Settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("OLPRA"), QStringLiteral("OLPRA"))) {}

Ini_Settings_Store::Ini_Settings_Store(const QString& File_Path)
    : Settings_(std::make_unique<QSettings>(File_Path, QSettings::IniFormat)) {}

Ini_Settings_Store::~Ini_Settings_Store() {
    // QSettings writes back what it holds on destruction.
    Sync();
}

bool Ini_Settings_Store::File_Read_Only() const {
    return !Read_Only_Refusal(
                std::filesystem::path(QFile::encodeName(Settings_->fileName()).toStdString()))
                .empty();
}

QString Ini_Settings_Store::Get_Setting(const QString& Section, const QString& Key,
                                        const QString& Default) const {
    const QString Path = Path_Of(Section, Key);
    if (const auto Held = Held_.find(Path); Held != Held_.end()) {
        return Held->second;
    }
    if (!Settings_->contains(Path)) {
        return Default;
    }
    const QVariant Value = Settings_->value(Path);
    // Values are written as texts, which QSettings quotes where needed; an
    // unquoted text with commas, as another program may have written it,
    // reads as a list, whose parts are joined back.
    if (Value.typeId() == QMetaType::QStringList) {
        return Value.toStringList().join(QLatin1Char(','));
    }
    return Value.toString();
}

void Ini_Settings_Store::Save_Setting(const QString& Section, const QString& Key,
                                      const QString& Value) {
    const QString Path = Path_Of(Section, Key);
    if (File_Read_Only()) {
        // Not handed to QSettings, which would write it over the file.
        Held_[Path] = Value;
        return;
    }
    Held_.erase(Path);
    Settings_->setValue(Path, Value);
}

void Ini_Settings_Store::Sync() {
    if (File_Read_Only()) {
        return;
    }
    for (const auto& [Path, Value] : Held_) {
        Settings_->setValue(Path, Value);
    }
    Held_.clear();
    Settings_->sync();
}

QString Ini_Settings_Store::File_Name() const {
    return Settings_->fileName();
}

QString Memory_Settings_Store::Get_Setting(const QString& Section, const QString& Key,
                                           const QString& Default) const {
    const auto Found = Values_.find({Section, Key});
    return Found == Values_.end() ? Default : Found->second;
}

void Memory_Settings_Store::Save_Setting(const QString& Section, const QString& Key,
                                         const QString& Value) {
    Values_[{Section, Key}] = Value;
    Writes_.push_back({Section, Key, Value});
}

bool Memory_Settings_Store::Contains(const QString& Section, const QString& Key) const {
    return Values_.count({Section, Key}) != 0;
}

void Memory_Settings_Store::Clear() {
    Values_.clear();
    Writes_.clear();
    Sync_Count_ = 0;
}

} // namespace olpra::platform
