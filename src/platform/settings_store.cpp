#include "platform/settings_store.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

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

Ini_Settings_Store::~Ini_Settings_Store() = default; // QSettings writes back on destruction.

QString Ini_Settings_Store::Get_Setting(const QString& Section, const QString& Key,
                                        const QString& Default) const {
    const QString Path = Path_Of(Section, Key);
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
    Settings_->setValue(Path_Of(Section, Key), Value);
}

void Ini_Settings_Store::Sync() {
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
