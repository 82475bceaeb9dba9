/*
 * Tests the two settings stores: the INI-file store and the in-memory store. The INI store must
 * give back every saved text exactly and keep the case of keys. It must tell an empty value from a
 * missing one, read files edited by hand, and leave a read-only file untouched while the run keeps
 * its values in memory. The memory store keeps its entries, a log of every write and a count of
 * syncs. Each INI test works in its own temporary directory and reopens the file with a fresh
 * store, so the checks see only what reached the file.
 */
#include "platform/settings_store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace olpra::platform {
namespace {

// Texts that must come back exactly as written: leading and trailing
// blanks, the characters INI files treat specially, and non-ASCII.
const std::vector<std::pair<QString, QString>>& Tricky_Texts() {
    // Each key stands for a pitfall: leading or trailing blanks, blanks only, comma, semicolon and
    // equals sign, quotes, an at-sign form, backslashes, a tab, non-ASCII letters, and a key that
    // begins with a digit. The list is static, so writer and reader loop over the same pairs in
    // the same order.
    static const std::vector<std::pair<QString, QString>> Texts = {
        {"UNITS", "1"},
        {"DEFAULTSC", " 5"},
        {"PERCENT", " False"},
        {"TYPE", "True"},
        {"XCUSTOM", "-1"},
        {"XMAX", " .5"},
        {"TRAILING", "x "},
        {"BLANKS", "   "},
        {"INNER", "  two  blanks  "},
        {"COMMA", "Arial, Bold"},
        {"SEMICOLON", "a;b=c"},
        {"QUOTES", "\"quoted\""},
        {"AT", "@Variant(x)"},
        {"BACKSLASH", "C:\\OLPRA\\"},
        {"PATH", "/srv/user/Data Files/"},
        {"URL", "https://olpra-data.invalid/qov/good/"},
        {"NONASCII", QString::fromUtf8("/srv/m\xc3\xbcller/D\xc3\xa9j\xc3\xa0/")},
        {"TAB", "a\tb"},
        {"3D", " 2"},
    };
    return Texts;
}

TEST(SettingsStoreIni, TextsRoundTripExactlyThroughTheFile) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath("olpra.ini");
    {
        Ini_Settings_Store Store(File);
        for (const auto& [Key, Value] : Tricky_Texts()) {
            Store.Save_Setting("Test", Key, Value);
        }
        // Synced before the store goes, so the file exists by the time the next assertion checks
        // for it.
        Store.Sync();
    }
    ASSERT_TRUE(QFile::exists(File));
    // A new store has only the file to read from, so every value must have survived the text
    // format.
    const Ini_Settings_Store Reopened(File);
    for (const auto& [Key, Value] : Tricky_Texts()) {
        EXPECT_EQ(Reopened.Get_Setting("Test", Key, "default"), Value) << Key.toStdString();
    }
}

TEST(SettingsStoreIni, EmptyTextIsNotTheDefault) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath("olpra.ini");
    {
        Ini_Settings_Store Store(File);
        // Saved without Sync; the empty text still has to be in the file once this store is gone.
        Store.Save_Setting("Dir", "INITIALDIR", "");
    }
    const Ini_Settings_Store Reopened(File);
    // An empty saved text comes back empty, not as the default; only a key or section never saved
    // gives the default.
    const QString Value = Reopened.Get_Setting("Dir", "INITIALDIR", "default");
    EXPECT_TRUE(Value.isEmpty());
    EXPECT_EQ(Reopened.Get_Setting("Dir", "EXCELPATH", "default"), "default");
    EXPECT_EQ(Reopened.Get_Setting("Other", "INITIALDIR", "default"), "default");
}

TEST(SettingsStoreIni, AReadOnlyFileIsKeptAndTheRunKeepsItsSettings) {
    // No write bit: the file is kept whoever runs the program, the
    // superuser too.
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath("olpra.ini");
    // The file's whole content before the run, compared byte for byte afterwards.
    const QByteArray Old = "[Units]\nUNITS=1\n";
    {
        QFile Out(File);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(Old);
    }
    const std::filesystem::path Native(QFile::encodeName(File).toStdString());
    // Read for everyone, write for no one.
    std::filesystem::permissions(Native, std::filesystem::perms(0444));
    {
        Ini_Settings_Store Store(File);
        Store.Save_Setting("Units", "UNITS", "2");
        Store.Save_Setting("Dir", "INITIALDIR", "/srv/data/");
        // Syncing against a read-only file must not throw or replace it, and the values saved stay
        // readable from this store for the rest of the run.
        Store.Sync();
        EXPECT_EQ(Store.Get_Setting("Units", "UNITS", "default"), "2");
        EXPECT_EQ(Store.Get_Setting("Dir", "INITIALDIR", "default"), "/srv/data/");
    }
    QFile In(File);
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    EXPECT_EQ(In.readAll(), Old);
    EXPECT_EQ(std::filesystem::status(Native).permissions(), std::filesystem::perms(0444));
    // Exactly one file is left in the directory: nothing was written beside the read-only file,
    // hidden files included.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"olpra.ini"});

    // Made writable again, the file takes what the run saved.
    std::filesystem::permissions(Native, std::filesystem::perms(0644));
    {
        Ini_Settings_Store Store(File);
        Store.Save_Setting("Units", "UNITS", "3");
        // The file is made read-only between the two saves and writable again before the store
        // goes; both values must still end up in the file afterwards.
        std::filesystem::permissions(Native, std::filesystem::perms(0444));
        Store.Save_Setting("Dir", "INITIALDIR", "/srv/other/");
        std::filesystem::permissions(Native, std::filesystem::perms(0644));
    }
    const Ini_Settings_Store Reopened(File);
    EXPECT_EQ(Reopened.Get_Setting("Units", "UNITS", "default"), "3");
    EXPECT_EQ(Reopened.Get_Setting("Dir", "INITIALDIR", "default"), "/srv/other/");
}

TEST(SettingsStoreIni, MissingFileGivesTheDefaults) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // A path to a file that does not exist yields each default passed in.
    const Ini_Settings_Store Store(Dir.filePath("none.ini"));
    EXPECT_EQ(Store.Get_Setting("Units", "UNITS", "1"), "1");
    EXPECT_EQ(Store.Get_Setting("PrintFont", "MAIN", "Times New Roman"), "Times New Roman");
}

TEST(SettingsStoreIni, SectionsAreGroupsAndKeysKeepTheirCase) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath("olpra.ini");
    {
        Ini_Settings_Store Store(File);
        Store.Save_Setting("Units", "UNITS", "2");
        Store.Save_Setting("Densogram", "3D", " 4");
        Store.Save_Setting("Histogram", "PERCENT", " False");
        Store.Sync();
    }
    QFile Raw(File);
    ASSERT_TRUE(Raw.open(QIODevice::ReadOnly | QIODevice::Text));
    // Reads the raw text to check the layout on disk, not just the round trip.
    const QString Text = QString::fromUtf8(Raw.readAll());
    EXPECT_TRUE(Text.contains("[Units]")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("UNITS=2")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("[Densogram]")) << Text.toStdString();
    // Only the key is matched; how the leading blank of " 4" is written is left to the store, and
    // the read-back below checks it.
    EXPECT_TRUE(Text.contains("3D=")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("[Histogram]")) << Text.toStdString();

    const Ini_Settings_Store Reopened(File);
    // Keys are matched with their case: "units" does not find "UNITS".
    EXPECT_EQ(Reopened.Get_Setting("Units", "units", "none"), "none"); // keys are as given
    EXPECT_EQ(Reopened.Get_Setting("Densogram", "3D", "none"), " 4");
}

TEST(SettingsStoreIni, SameKeyInTwoSectionsAndOverwriting) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath("olpra.ini");
    {
        Ini_Settings_Store Store(File);
        Store.Save_Setting("A", "KEY", "first");
        Store.Save_Setting("B", "KEY", "second");
        Store.Save_Setting("A", "KEY", " third");
        // The third save replaces the first in section A and is visible at once from the same
        // store.
        EXPECT_EQ(Store.Get_Setting("A", "KEY", ""), " third"); // before Sync too
    }
    const Ini_Settings_Store Reopened(File);
    EXPECT_EQ(Reopened.Get_Setting("A", "KEY", ""), " third");
    // The same key in another section is a separate value, untouched by the overwrite.
    EXPECT_EQ(Reopened.Get_Setting("B", "KEY", ""), "second");
}

TEST(SettingsStoreIni, HandWrittenFileIsRead) {
    // A file edited by hand: unquoted values, commas included.
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath("olpra.ini");
    {
        QFile Raw(File);
        ASSERT_TRUE(Raw.open(QIODevice::WriteOnly | QIODevice::Text));
        // MAIN is unquoted and holds a comma; SUB is quoted and starts with a blank.
        Raw.write("[PrintFont]\nMAIN=Arial, Bold\nSUB=\" Courier\"\n[Units]\nDEFAULTSC=7\n");
    }
    const Ini_Settings_Store Store(File);
    // The unquoted value comes back as "Arial,Bold", without the blank after the comma.
    EXPECT_EQ(Store.Get_Setting("PrintFont", "MAIN", ""), "Arial,Bold");
    // The quotes keep the leading blank and are not part of the value.
    EXPECT_EQ(Store.Get_Setting("PrintFont", "SUB", ""), " Courier");
    EXPECT_EQ(Store.Get_Setting("Units", "DEFAULTSC", ""), "7");
}

TEST(SettingsStoreIni, DefaultStoreIsTheUsersOlpraFile) {
    // Only looks at the name; nothing is written to the user's store.
    const Ini_Settings_Store Store;
    // Only the ending is checked, as the start of the path depends on the user's own settings
    // location.
    EXPECT_TRUE(Store.File_Name().endsWith("/OLPRA/OLPRA.ini")) << Store.File_Name().toStdString();
}

TEST(SettingsStoreMemory, GetSaveAndTheWriteLog) {
    Memory_Settings_Store Store;
    EXPECT_EQ(Store.Get_Setting("Units", "UNITS", "1"), "1");
    EXPECT_FALSE(Store.Contains("Units", "UNITS"));
    Store.Save_Setting("Units", "UNITS", "2");
    Store.Save_Setting("Dir", "INITIALDIR", "");
    // The second save of UNITS replaces its value: Size counts two entries, while the write log
    // keeps all three saves in order.
    Store.Save_Setting("Units", "UNITS", " 5");
    EXPECT_TRUE(Store.Contains("Units", "UNITS"));
    EXPECT_EQ(Store.Get_Setting("Units", "UNITS", "1"), " 5");
    EXPECT_EQ(Store.Get_Setting("Dir", "INITIALDIR", "x"), "");
    // A value is found by section and key together; UNITS exists only in the Units section.
    EXPECT_EQ(Store.Get_Setting("Dir", "UNITS", "x"), "x");
    EXPECT_EQ(Store.Size(), 2U);
    ASSERT_EQ(Store.Writes().size(), 3U);
    EXPECT_EQ(Store.Writes()[1].Section, "Dir");
    EXPECT_EQ(Store.Writes()[1].Key, "INITIALDIR");
    EXPECT_EQ(Store.Writes()[2].Value, " 5");
    Store.Sync();
    // Sync does nothing to the entries here; it is only counted.
    EXPECT_EQ(Store.Sync_Count(), 1);
    // Clear empties the entries and the write log alike.
    Store.Clear();
    EXPECT_EQ(Store.Size(), 0U);
    EXPECT_TRUE(Store.Writes().empty());
}

} // namespace
} // namespace olpra::platform
