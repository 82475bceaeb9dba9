// The per-user settings store: named text values grouped in sections, kept
// under the application's own name.  The settings module asks through the
// abstract Settings_Store, so that tests can hand it an in-memory store or an
// INI file of their own.
#pragma once

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QSettings;

namespace olpra::platform {

class Settings_Store {
public:
    virtual ~Settings_Store() = default;

    // The text stored under Section and Key.  A key that is present with an
    // empty text yields the empty text; a missing key yields Default.
    virtual QString Get_Setting(const QString& Section, const QString& Key,
                                const QString& Default) const = 0;
    // Stores Value under Section and Key, exactly as given.
    virtual void Save_Setting(const QString& Section, const QString& Key, const QString& Value) = 0;
    // Writes what was saved through to the permanent storage.
    virtual void Sync() {}
};

// The store over QSettings in INI format: every section an INI group, every
// key as given (upper case), every value a text that reads back exactly as
// it was written, leading and trailing blanks included.  A file that may not
// be written (by the check every writer of the program makes) is left as it
// is: what is saved while it is read-only is kept for this run only, and is
// written should the file become writable again before the store ends.
class Ini_Settings_Store : public Settings_Store {
public:
    // The user's own store under the application's name:
    // QSettings(IniFormat, UserScope, "OLPRA", "OLPRA"), that is
    // ~/.config/OLPRA/OLPRA.ini on Linux.
    Ini_Settings_Store();
    // The store kept in the INI file File_Path (for tests).
    explicit Ini_Settings_Store(const QString& File_Path);
    ~Ini_Settings_Store() override;
    Ini_Settings_Store(const Ini_Settings_Store&) = delete;
    Ini_Settings_Store& operator=(const Ini_Settings_Store&) = delete;

    QString Get_Setting(const QString& Section, const QString& Key,
                        const QString& Default) const override;
    void Save_Setting(const QString& Section, const QString& Key, const QString& Value) override;
    void Sync() override;

    // The file behind the store.
    QString File_Name() const;

private:
    bool File_Read_Only() const;

    std::unique_ptr<QSettings> Settings_;
    // Texts saved while the file was read-only, by their QSettings path.
    std::map<QString, QString> Held_;
};

// A store in memory, for tests.  It also records every Save_Setting call in
// order.
class Memory_Settings_Store : public Settings_Store {
public:
    struct Write {
        QString Section;
        QString Key;
        QString Value;
    };

    QString Get_Setting(const QString& Section, const QString& Key,
                        const QString& Default) const override;
    void Save_Setting(const QString& Section, const QString& Key, const QString& Value) override;
    void Sync() override { ++Sync_Count_; }

    bool Contains(const QString& Section, const QString& Key) const;
    // The number of keys stored.
    std::size_t Size() const { return Values_.size(); }
    // Every Save_Setting call so far, oldest first.
    const std::vector<Write>& Writes() const { return Writes_; }
    int Sync_Count() const { return Sync_Count_; }
    void Clear();

private:
    std::map<std::pair<QString, QString>, QString> Values_;
    std::vector<Write> Writes_;
    int Sync_Count_ = 0;
};

} // namespace olpra::platform
