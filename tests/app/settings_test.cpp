/*
 * Tests how Read_Settings and Save_Settings move User_Settings to and from a section/key text
 * store, pinning the text each field is written as and how each one is read back. Most cases use
 * Memory_Settings_Store, which also records the order of writes and the number of syncs, and one
 * round trip goes through Ini_Settings_Store on a temporary file. The helpers build a fully
 * changed settings value, compare every field, read a store holding a single key, and fetch one
 * written key. Reads use a fixed Program_Folder_Info so the folder fallbacks have known values,
 * except the last test, which uses Current_Program_Folder.
 */
#include "app/settings.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "support/settings_keys.h"

namespace olpra {
namespace {

using platform::Memory_Settings_Store;

// The first field is the program folder and the second its drive; with an empty store, Init_Dir
// becomes the folder plus "/", Excel_Path the folder itself and Init_Drive the drive.
const Program_Folder_Info Program{"/opt/OLPRA/bin", "/opt"};

// Section/Key pairs in the order Save_Settings must write them; the order test compares each write
// against this list by index, so Expected_Values there must follow the same order.
const auto& Table_Order = test::Settings_Keys;

// Settings that differ from the defaults in every field.
User_Settings Changed_Settings() {
    // A round trip that loses or swaps a field is caught by Expect_Same, because no field here
    // equals its default; the -1 flags and the negative Start_Left also exercise the written form
    // that has no leading blank.
    User_Settings S;
    // Saving with a true tick still writes UNITS as "1" whatever this field holds, as the order
    // test expects.
    S.Unit_System = 2;
    S.SC_Window_Pct = 7;
    S.X_Custom = -1;
    S.Y_Custom = -1;
    S.X_Max = 120.5F;
    S.Y_Max = 2.5F;
    S.X_Major = 10;
    S.Y_Major = 0.5F;
    S.X_Minor = 0.25F;
    S.Y_Minor = 0.1F;
    S.Init_Drive = "/media/usb";
    S.Init_Dir = "/media/usb/Catch Cans/";
    S.Excel_Path = "/usr/bin";
    S.Dens_Color = -1;
    S.Start_Top = 1200;
    S.Start_Left = -300;
    S.Start_Bottom = 7200;
    S.Start_Right = 9000;
    S.Start_Place = 2;
    S.Data_URL = "https://example.invalid/qov/good/";
    S.Title_Font = "DejaVu Serif";
    S.Body_Font = "DejaVu Sans";
    S.Hist_Pct = false;
    S.Dens_Multi = false;
    S.Distort_3D = 4;
    return S;
}

// Each field gets its own EXPECT_EQ so a failure names it; floats are compared exactly, so the
// values chosen must survive their text form unchanged.
void Expect_Same(const User_Settings& A, const User_Settings& B) {
    EXPECT_EQ(A.Unit_System, B.Unit_System);
    EXPECT_EQ(A.SC_Window_Pct, B.SC_Window_Pct);
    EXPECT_EQ(A.X_Custom, B.X_Custom);
    EXPECT_EQ(A.Y_Custom, B.Y_Custom);
    EXPECT_EQ(A.X_Max, B.X_Max);
    EXPECT_EQ(A.Y_Max, B.Y_Max);
    EXPECT_EQ(A.X_Major, B.X_Major);
    EXPECT_EQ(A.Y_Major, B.Y_Major);
    EXPECT_EQ(A.X_Minor, B.X_Minor);
    EXPECT_EQ(A.Y_Minor, B.Y_Minor);
    EXPECT_EQ(A.Init_Drive, B.Init_Drive);
    EXPECT_EQ(A.Init_Dir, B.Init_Dir);
    EXPECT_EQ(A.Excel_Path, B.Excel_Path);
    EXPECT_EQ(A.Dens_Color, B.Dens_Color);
    EXPECT_EQ(A.Start_Top, B.Start_Top);
    EXPECT_EQ(A.Start_Left, B.Start_Left);
    EXPECT_EQ(A.Start_Bottom, B.Start_Bottom);
    EXPECT_EQ(A.Start_Right, B.Start_Right);
    EXPECT_EQ(A.Start_Place, B.Start_Place);
    EXPECT_EQ(A.Data_URL, B.Data_URL);
    EXPECT_EQ(A.Title_Font, B.Title_Font);
    EXPECT_EQ(A.Body_Font, B.Body_Font);
    EXPECT_EQ(A.Hist_Pct, B.Hist_Pct);
    EXPECT_EQ(A.Dens_Multi, B.Dens_Multi);
    EXPECT_EQ(A.Distort_3D, B.Distort_3D);
}

// Reads a store holding only Section/Key = Value.
User_Settings Read_One(const char* Section, const char* Key, const QString& Value) {
    // The store holds only one key, so every other field must come out at its default; the
    // Changed_Settings start would reveal any field that Read_Settings leaves untouched.
    Memory_Settings_Store Store;
    Store.Save_Setting(Section, Key, Value);
    User_Settings S = Changed_Settings(); // everything is overwritten
    Read_Settings(S, Store, Program);
    return S;
}

// The EXPECT_TRUE names the key if Save_Settings skipped it, and the "<missing>" fallback keeps
// the caller's comparison failing instead of matching an expected empty value.
std::string Written(const Memory_Settings_Store& Store, const char* Section, const char* Key) {
    EXPECT_TRUE(Store.Contains(Section, Key)) << Section << "/" << Key;
    return Store.Get_Setting(Section, Key, "<missing>").toStdString();
}

// Starting from Changed_Settings proves each default is assigned rather than kept from memory; the
// folder fields come from Program: Init_Dir is "/opt/OLPRA/bin" plus a closing slash, Excel_Path
// the folder itself, and Init_Drive the drive "/opt".
TEST(SettingsRead, EmptyStoreGivesTheDefaults) {
    const Memory_Settings_Store Store;
    User_Settings S = Changed_Settings();
    Read_Settings(S, Store, Program);
    EXPECT_EQ(S.Unit_System, 1);
    EXPECT_EQ(S.X_Custom, 0);
    EXPECT_EQ(S.Y_Custom, 0);
    EXPECT_EQ(S.X_Max, 0.0F);
    EXPECT_EQ(S.Y_Max, 0.0F);
    EXPECT_EQ(S.X_Major, 0.0F);
    EXPECT_EQ(S.Y_Major, 0.0F);
    EXPECT_EQ(S.X_Minor, 0.0F);
    EXPECT_EQ(S.Y_Minor, 0.0F);
    EXPECT_EQ(S.Init_Drive, "/opt");
    EXPECT_EQ(S.Init_Dir, "/opt/OLPRA/bin/");
    EXPECT_EQ(S.SC_Window_Pct, 5);
    EXPECT_EQ(S.Excel_Path, "/opt/OLPRA/bin");
    EXPECT_EQ(S.Dens_Color, 0);
    EXPECT_EQ(S.Start_Top, 0);
    EXPECT_EQ(S.Start_Left, 0);
    EXPECT_EQ(S.Start_Bottom, 0);
    EXPECT_EQ(S.Start_Right, 0);
    EXPECT_EQ(S.Start_Place, 0);
    EXPECT_EQ(S.Data_URL, Default_Data_URL);
    EXPECT_EQ(S.Title_Font, "Times New Roman");
    EXPECT_EQ(S.Body_Font, "Arial");
    EXPECT_TRUE(S.Hist_Pct);
    EXPECT_TRUE(S.Dens_Multi);
    EXPECT_EQ(S.Distort_3D, 2);
}

// Only the scheme and trailing path of the built-in address are checked; a stored FTPHOST, even an
// empty one, replaces the default, unlike INITIALDIR, INITIALDRIVE and EXCELPATH, whose empty
// values fall back to the program folder.
TEST(SettingsRead, BuiltInDataAddress) {
    const std::string URL = Default_Data_URL;
    EXPECT_TRUE(URL.starts_with("https://"));
    EXPECT_TRUE(URL.ends_with("/qov/good/"));
    // Present but empty stays empty.
    EXPECT_EQ(Read_One("FTPHost", "FTPHOST", "").Data_URL, "");
    EXPECT_EQ(Read_One("FTPHost", "FTPHOST", "http://host/x/").Data_URL, "http://host/x/");
}

// Save_Settings must write exactly the table's keys, in order, then sync once. Non-negative
// numbers carry a leading blank where negatives carry the minus, floats drop the leading zero ("
// .5"), false flags are " False", and UNITS is "1" from the true tick although the settings say 2.
TEST(SettingsSave, WritesTheTableOrderAndTextForms) {
    Memory_Settings_Store Store;
    Save_Settings(Changed_Settings(), true, Store);
    const std::vector<std::string> Expected_Values = {
        "1",
        "-1",
        "-1",
        " 120.5",
        " 2.5",
        " 10",
        " .5",
        " .25",
        " .1",
        "/media/usb",
        "/media/usb/Catch Cans/",
        " 7",
        "/usr/bin",
        "-1",
        " 1200",
        "-300",
        " 7200",
        " 9000",
        " 2",
        "https://example.invalid/qov/good/",
        "DejaVu Serif",
        "DejaVu Sans",
        " False",
        " False",
        " 4",
    };
    // ASSERT stops the test before the loop indexes Writes() by the table size.
    ASSERT_EQ(Store.Writes().size(), std::size(Table_Order));
    for (std::size_t I = 0; I < std::size(Table_Order); ++I) {
        EXPECT_EQ(Store.Writes()[I].Section, Table_Order[I].Section) << I;
        EXPECT_EQ(Store.Writes()[I].Key, Table_Order[I].Key) << I;
        EXPECT_EQ(Store.Writes()[I].Value.toStdString(), Expected_Values[I]) << Table_Order[I].Key;
    }
    // A Sync_Count of 1 means the whole save is flushed with a single sync, not once per key.
    EXPECT_EQ(Store.Size(), 25U);
    EXPECT_EQ(Store.Sync_Count(), 1);
}

// UNITS is "1" from the true tick, numbers get the leading blank, true flags are "True" with none,
// and INITIALDIR is written empty because the constructed Init_Dir is empty; the program folder
// only enters on read.
TEST(SettingsSave, DefaultsAreWrittenWithLeadingBlanks) {
    Memory_Settings_Store Store;
    const User_Settings S; // as constructed
    Save_Settings(S, true, Store);
    EXPECT_EQ(Written(Store, "Units", "UNITS"), "1");
    EXPECT_EQ(Written(Store, "Scale", "XCUSTOM"), " 0");
    EXPECT_EQ(Written(Store, "Scale", "XMAX"), " 0");
    EXPECT_EQ(Written(Store, "Units", "DEFAULTSC"), " 5");
    EXPECT_EQ(Written(Store, "StartPos", "STARTTOP"), " 0");
    EXPECT_EQ(Written(Store, "Histogram", "PERCENT"), "True");
    EXPECT_EQ(Written(Store, "Densogram", "TYPE"), "True");
    EXPECT_EQ(Written(Store, "Densogram", "3D"), " 2");
    EXPECT_EQ(Written(Store, "PrintFont", "MAIN"), "Times New Roman");
    EXPECT_EQ(Written(Store, "Dir", "INITIALDIR"), "");
}

// Leading zeros are dropped (0.5 → " .5", -0.25 → "-.25"), whole values have no decimal point,
// negative zero is written " 0", and large values switch to seven significant digits with an
// exponent: 12345678 → " 1.234568E+07".
TEST(SettingsSave, FloatTextForms) {
    User_Settings S;
    S.X_Max = 0.5F;
    S.Y_Max = -0.25F;
    S.X_Major = 2.5F;
    S.Y_Major = 100;
    S.X_Minor = -0.0F;
    S.Y_Minor = 12345678;
    Memory_Settings_Store Store;
    Save_Settings(S, true, Store);
    EXPECT_EQ(Written(Store, "Scale", "XMAX"), " .5");
    EXPECT_EQ(Written(Store, "Scale", "YMAX"), "-.25");
    EXPECT_EQ(Written(Store, "Scale", "XMAJORTIC"), " 2.5");
    EXPECT_EQ(Written(Store, "Scale", "YMAJORTIC"), " 100");
    EXPECT_EQ(Written(Store, "Scale", "XMINORTIC"), " 0");
    EXPECT_EQ(Written(Store, "Scale", "YMINORTIC"), " 1.234568E+07");
}

// The second argument, not Unit_System, decides UNITS: true writes "1" and false writes "2", and
// reading that back sets Unit_System to 2. The same store is reused, so the second save replaces
// the first value for the key.
TEST(SettingsSave, UnitsComesFromTheTickNotTheRunningSystem) {
    User_Settings S;
    S.Unit_System = 2; // Units > Metric for the running program only
    Memory_Settings_Store Store;
    Save_Settings(S, true, Store);
    EXPECT_EQ(Written(Store, "Units", "UNITS"), "1");

    S.Unit_System = 1;
    Save_Settings(S, false, Store);
    EXPECT_EQ(Written(Store, "Units", "UNITS"), "2");

    User_Settings Back;
    Read_Settings(Back, Store, Program);
    EXPECT_EQ(Back.Unit_System, 2);
}

// STARTRIGHT and STARTBOTTOM are saved and read as given, with no arithmetic against STARTLEFT or
// STARTTOP: 9000 with a left of 3000 still reads back 9000.
TEST(SettingsSave, StartRightHoldsTheWidth) {
    User_Settings S;
    S.Start_Left = 3000;
    S.Start_Right = 9000; // the width, whatever the left edge
    S.Start_Top = 500;
    S.Start_Bottom = 6000; // the height
    Memory_Settings_Store Store;
    Save_Settings(S, true, Store);
    EXPECT_EQ(Written(Store, "StartPos", "STARTRIGHT"), " 9000");
    EXPECT_EQ(Written(Store, "StartPos", "STARTBOTTOM"), " 6000");
    User_Settings Back;
    Read_Settings(Back, Store, Program);
    EXPECT_EQ(Back.Start_Right, 9000);
    EXPECT_EQ(Back.Start_Bottom, 6000);
}

// Passing Unit_System == 1 as the tick makes UNITS match the in-memory system (false here, so "2"
// is written), so every field, Unit_System included, must come back equal.
TEST(SettingsRoundTrip, EveryKeyThroughMemoryStore) {
    const User_Settings Original = Changed_Settings();
    Memory_Settings_Store Store;
    Save_Settings(Original, Original.Unit_System == 1, Store);
    User_Settings Back;
    Read_Settings(Back, Store, Program);
    Expect_Same(Back, Original);
}

// The first store sits in its own block so it is destroyed before a second store opens the same
// file. Init_Dir holds UTF-8 text and a comma and Title_Font a leading blank, which the file must
// keep intact; the direct Get_Setting checks show the leading blanks of " False", " 7" and " .5"
// survive too.
TEST(SettingsRoundTrip, EveryKeyThroughIniFile) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath("olpra.ini");
    User_Settings Original = Changed_Settings();
    Original.Init_Dir = "/srv/m\xc3\xbcller/Catch, Cans/"; // UTF-8, with a comma
    Original.Title_Font = " Leading Blank";
    {
        platform::Ini_Settings_Store Store(File);
        Save_Settings(Original, false, Store);
    }
    const platform::Ini_Settings_Store Store(File);
    EXPECT_EQ(Store.Get_Setting("Histogram", "PERCENT", ""), " False");
    EXPECT_EQ(Store.Get_Setting("Units", "DEFAULTSC", ""), " 7");
    EXPECT_EQ(Store.Get_Setting("Scale", "YMAJORTIC", ""), " .5");
    User_Settings Back;
    Read_Settings(Back, Store, Program);
    Expect_Same(Back, Original);
}

TEST(SettingsRoundTrip, DefaultsThroughSaveAndRead) {
    // What a first start reads, saved and read again, is unchanged.
    const Memory_Settings_Store Empty;
    // First starts default-constructed and gets its folder fields from Program; Back starts from
    // Changed_Settings, so only what the save wrote can make the two equal.
    User_Settings First;
    Read_Settings(First, Empty, Program);
    Memory_Settings_Store Store;
    Save_Settings(First, true, Store);
    User_Settings Back = Changed_Settings();
    Read_Settings(Back, Store, Program);
    Expect_Same(Back, First);
}

// Flags are read as signed numbers, so "-1" stays -1; floats accept the forms Save_Settings
// writes, and " 1.234568E+07" reads as 12345680 because the seven digits written lose the last
// digit of 12345678.
TEST(SettingsRoundTrip, FlagsAndFloatsInTheirTextForms) {
    EXPECT_EQ(Read_One("Scale", "XCUSTOM", "-1").X_Custom, -1);
    EXPECT_EQ(Read_One("Scale", "XCUSTOM", " 0").X_Custom, 0);
    EXPECT_EQ(Read_One("Scale", "YCUSTOM", "-1").Y_Custom, -1);
    EXPECT_EQ(Read_One("Color", "DENSCOLOR", "-1").Dens_Color, -1);
    EXPECT_EQ(Read_One("Scale", "XMAX", " 2.5").X_Max, 2.5F);
    EXPECT_EQ(Read_One("Scale", "YMINORTIC", " .5").Y_Minor, 0.5F);
    EXPECT_EQ(Read_One("Scale", "YMAX", "-.25").Y_Max, -0.25F);
    EXPECT_EQ(Read_One("Scale", "XMAJORTIC", " 1.234568E+07").X_Major, 12345680.0F);
}

// A "/" is appended to INITIALDIR only when it lacks one, and case is kept; an empty value is
// replaced by the program folder plus "/", and "/" itself stays "/".
TEST(SettingsRead, InitialDirGetsItsClosingSlash) {
    EXPECT_EQ(Read_One("Dir", "INITIALDIR", "/srv/user/data").Init_Dir, "/srv/user/data/");
    EXPECT_EQ(Read_One("Dir", "INITIALDIR", "/srv/user/data/").Init_Dir, "/srv/user/data/");
    EXPECT_EQ(Read_One("Dir", "INITIALDIR", "").Init_Dir, "/opt/OLPRA/bin/");
    EXPECT_EQ(Read_One("Dir", "INITIALDIR", "/").Init_Dir, "/");
    EXPECT_EQ(Read_One("Dir", "INITIALDIR", "/Home/User/Data").Init_Dir, "/Home/User/Data/");
    // A program folder that already ends with "/" gets none more.
    Memory_Settings_Store Empty;
    // With program folder "/", the empty store gives "/" for Init_Dir with no doubled slash, and
    // "/" for Excel_Path and Init_Drive as well.
    User_Settings S;
    Read_Settings(S, Empty, Program_Folder_Info{"/", "/"});
    EXPECT_EQ(S.Init_Dir, "/");
    EXPECT_EQ(S.Excel_Path, "/");
    EXPECT_EQ(S.Init_Drive, "/");
}

// An empty INITIALDRIVE falls back to the program drive and an empty EXCELPATH to the program
// folder; non-empty values are kept exactly, and no slash is added to EXCELPATH.
TEST(SettingsRead, DriveAndSpreadsheetFolderFromTheProgramWhenEmpty) {
    EXPECT_EQ(Read_One("Dir", "INITIALDRIVE", "").Init_Drive, "/opt");
    EXPECT_EQ(Read_One("Dir", "INITIALDRIVE", "/media/Stick").Init_Drive, "/media/Stick");
    EXPECT_EQ(Read_One("Dir", "EXCELPATH", "").Excel_Path, "/opt/OLPRA/bin");
    EXPECT_EQ(Read_One("Dir", "EXCELPATH", "/usr/Bin").Excel_Path, "/usr/Bin"); // nothing appended
}

// A flag reads false only for the exact text " False", the form Save_Settings writes; "False", "
// false", " False " with a trailing blank, "0", an empty value and an absent key all read true.
// Each flag is read from its own key, so setting one leaves the other at its default.
TEST(SettingsRead, BooleansAreOnUnlessExactlyBlankFalse) {
    EXPECT_FALSE(Read_One("Histogram", "PERCENT", " False").Hist_Pct);
    EXPECT_TRUE(Read_One("Histogram", "PERCENT", "True").Hist_Pct);
    EXPECT_TRUE(Read_One("Densogram", "TYPE", "x").Hist_Pct); // PERCENT missing
    EXPECT_TRUE(Read_One("Histogram", "PERCENT", "False").Hist_Pct);
    EXPECT_TRUE(Read_One("Histogram", "PERCENT", " false").Hist_Pct);
    EXPECT_TRUE(Read_One("Histogram", "PERCENT", " False ").Hist_Pct);
    EXPECT_TRUE(Read_One("Histogram", "PERCENT", "0").Hist_Pct);
    EXPECT_TRUE(Read_One("Histogram", "PERCENT", "").Hist_Pct);
    EXPECT_FALSE(Read_One("Densogram", "TYPE", " False").Dens_Multi);
    EXPECT_TRUE(Read_One("Densogram", "TYPE", "True").Dens_Multi);
    EXPECT_TRUE(Read_One("Histogram", "PERCENT", " False").Dens_Multi); // TYPE missing

    // Saved and read back.
    for (const bool On : {false, true}) {
        User_Settings S;
        S.Hist_Pct = On;
        S.Dens_Multi = !On;
        Memory_Settings_Store Store;
        Save_Settings(S, true, Store);
        EXPECT_EQ(Written(Store, "Histogram", "PERCENT"), On ? "True" : " False");
        User_Settings Back;
        Read_Settings(Back, Store, Program);
        EXPECT_EQ(Back.Hist_Pct, On);
        EXPECT_EQ(Back.Dens_Multi, !On);
    }
}

// Integer fields take the leading number, exponent included, and round halves to even: 2.5 → 2,
// 3.5 → 4, -2.5 → -2, " 1440twips" → 1440, "1E3" → 1000; text with no leading number reads 0. For
// UNITS, both "1.5" and "2.5" round to 2, and DEFAULTSC " 10.5" rounds to 10, which is in range.
TEST(SettingsRead, NumbersAreTheLeadingNumberRoundedHalfToEven) {
    EXPECT_EQ(Read_One("StartPos", "STARTTOP", " 2.5").Start_Top, 2);
    EXPECT_EQ(Read_One("StartPos", "STARTTOP", " 3.5").Start_Top, 4);
    EXPECT_EQ(Read_One("StartPos", "STARTTOP", "-2.5").Start_Top, -2);
    EXPECT_EQ(Read_One("StartPos", "STARTLEFT", " 1440twips").Start_Left, 1440);
    EXPECT_EQ(Read_One("StartPos", "STARTLEFT", "abc").Start_Left, 0);
    EXPECT_EQ(Read_One("StartPos", "STARTLEFT", "").Start_Left, 0);
    EXPECT_EQ(Read_One("StartPos", "STARTLEFT", "1E3").Start_Left, 1000);
    EXPECT_EQ(Read_One("Densogram", "3D", " 4.5").Distort_3D, 4);
    EXPECT_EQ(Read_One("Densogram", "3D", " 5.5").Distort_3D, 6);
    EXPECT_EQ(Read_One("Units", "UNITS", "1.5").Unit_System, 2);
    EXPECT_EQ(Read_One("Units", "UNITS", "2.5").Unit_System, 2);
    EXPECT_EQ(Read_One("Units", "UNITS", " 2").Unit_System, 2);
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", " 9.5").SC_Window_Pct, 10);
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", " 10.5").SC_Window_Pct, 10);
}

// Range checks apply after rounding, and a value outside its range gives the field's default
// rather than being clamped: UNITS falls back to 1 (65538 does not wrap to 2), DEFAULTSC to 5 ("
// 10.6" rounds to 11), STARTPLACE to 0, and 3D to 2 when negative or as large as 40000.
TEST(SettingsRead, OutOfRangeValuesReadAsTheirDefaults) {
    // UNITS: 1 or 2.
    EXPECT_EQ(Read_One("Units", "UNITS", "0").Unit_System, 1);
    EXPECT_EQ(Read_One("Units", "UNITS", "3").Unit_System, 1);
    EXPECT_EQ(Read_One("Units", "UNITS", "-1").Unit_System, 1);
    EXPECT_EQ(Read_One("Units", "UNITS", "").Unit_System, 1);
    EXPECT_EQ(Read_One("Units", "UNITS", "Metric").Unit_System, 1);
    EXPECT_EQ(Read_One("Units", "UNITS", "65538").Unit_System, 1);
    // DEFAULTSC: 0 to 10, 0 kept.
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", " 0").SC_Window_Pct, 0);
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", " 1").SC_Window_Pct, 1);
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", " 10").SC_Window_Pct, 10);
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", " 11").SC_Window_Pct, 5);
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", "-1").SC_Window_Pct, 5);
    EXPECT_EQ(Read_One("Units", "DEFAULTSC", " 10.6").SC_Window_Pct, 5);
    // STARTPLACE: 0 to 2.
    EXPECT_EQ(Read_One("StartPos", "STARTPLACE", " 2").Start_Place, 2);
    EXPECT_EQ(Read_One("StartPos", "STARTPLACE", " 1").Start_Place, 1);
    EXPECT_EQ(Read_One("StartPos", "STARTPLACE", " 3").Start_Place, 0);
    EXPECT_EQ(Read_One("StartPos", "STARTPLACE", "-1").Start_Place, 0);
    // 3D: not below 0.
    EXPECT_EQ(Read_One("Densogram", "3D", "-1").Distort_3D, 2);
    EXPECT_EQ(Read_One("Densogram", "3D", " 0").Distort_3D, 0);
    EXPECT_EQ(Read_One("Densogram", "3D", " 30000").Distort_3D, 30000);
    EXPECT_EQ(Read_One("Densogram", "3D", " 40000").Distort_3D, 2);
    // Flags keep any 16-bit value, but not more.
    EXPECT_EQ(Read_One("Scale", "XCUSTOM", " 5").X_Custom, 5);
    EXPECT_EQ(Read_One("Scale", "XCUSTOM", " 32767").X_Custom, 32767);
    EXPECT_EQ(Read_One("Scale", "XCUSTOM", "-32768").X_Custom, -32768);
    EXPECT_EQ(Read_One("Scale", "XCUSTOM", " 32768").X_Custom, 0);
    EXPECT_EQ(Read_One("Scale", "YCUSTOM", "-32769").Y_Custom, 0);
    EXPECT_EQ(Read_One("Scale", "YCUSTOM", " 32767.5").Y_Custom, 0);      // rounds to 32768
    EXPECT_EQ(Read_One("Scale", "YCUSTOM", "-32768.5").Y_Custom, -32768); // rounds to even
    EXPECT_EQ(Read_One("Color", "DENSCOLOR", " 99999").Dens_Color, 0);
    // 32-bit integers.
    EXPECT_EQ(Read_One("StartPos", "STARTTOP", " 2147483647").Start_Top, 2147483647);
    EXPECT_EQ(Read_One("StartPos", "STARTTOP", "-2147483648").Start_Top, -2147483647 - 1);
    EXPECT_EQ(Read_One("StartPos", "STARTTOP", " 2147483648").Start_Top, 0);
    EXPECT_EQ(Read_One("StartPos", "STARTRIGHT", " 1E12").Start_Right, 0);
    EXPECT_EQ(Read_One("StartPos", "STARTBOTTOM", "-3000000000").Start_Bottom, 0);
    EXPECT_EQ(Read_One("StartPos", "STARTLEFT", " 70000").Start_Left, 70000);
    // Floats beyond a float's range read as 0.
    EXPECT_EQ(Read_One("Scale", "XMAX", " 1E+39").X_Max, 0.0F);
    EXPECT_EQ(Read_One("Scale", "XMAX", "-1E+39").X_Max, 0.0F);
    EXPECT_EQ(Read_One("Scale", "XMAX", " 1E+38").X_Max, 1E+38F);
}

// Each read replaces the in-memory values, so changes that were never saved are lost: Hist_Pct
// returns to the stored " False" and Distort_3D to 4.
TEST(SettingsRead, ReadingAgainReplacesTheValuesInMemory) {
    Memory_Settings_Store Store;
    Save_Settings(Changed_Settings(), false, Store);
    User_Settings S;
    Read_Settings(S, Store, Program);
    S.Hist_Pct = true; // changed by a command that does not save
    S.Distort_3D = 9;
    Read_Settings(S, Store, Program);
    EXPECT_FALSE(S.Hist_Pct);
    EXPECT_EQ(S.Distort_3D, 4);
}

// Checks against the running test binary: the folder is QCoreApplication::applicationDirPath and
// the drive is a non-empty absolute prefix of it; an empty store then follows the same folder
// fallbacks.
TEST(SettingsProgramFolder, IsTheApplicationFolderAndItsVolume) {
    const Program_Folder_Info Info = Current_Program_Folder();
    EXPECT_EQ(Info.Program_Folder, QCoreApplication::applicationDirPath().toStdString());
    ASSERT_FALSE(Info.Program_Drive.empty());
    EXPECT_TRUE(Info.Program_Drive.starts_with('/'));
    EXPECT_TRUE(Info.Program_Folder.starts_with(Info.Program_Drive)) << Info.Program_Drive;

    // An empty store then reads the program's folder.
    const Memory_Settings_Store Empty;
    User_Settings S;
    Read_Settings(S, Empty, Info);
    EXPECT_EQ(S.Init_Dir, Info.Program_Folder + "/");
    EXPECT_EQ(S.Excel_Path, Info.Program_Folder);
    EXPECT_EQ(S.Init_Drive, Info.Program_Drive);
}

} // namespace
} // namespace olpra
