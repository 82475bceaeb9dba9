// The user settings: Read_Settings fills the 25 variables of
// User_Settings from 25 keys in 9 sections of the per-user settings store;
// Save_Settings writes the same 25 keys back, all at once.
#pragma once

#include <string>

#include "common/settings_state.h"
#include "platform/settings_store.h"

namespace olpra {

// The built-in data address, default of FTPHOST: the test-data folder of the
// data provider's server, ending with the slash.  The host is a placeholder
// that names nobody's server; the user sets the real address under
// Defaults > URL for Data...
inline constexpr const char* Default_Data_URL = "https://olpra-data.invalid/qov/good/";

// Where the program lives.  This program has no drive letters: the "drive"
// is the root of the mounted volume that holds the program folder ("/"
// usually).
struct Program_Folder_Info {
    std::string Program_Folder; // without a closing "/" (except the root itself)
    std::string Program_Drive;  // the volume's root path
};

// The program's folder (QCoreApplication::applicationDirPath()) and the root
// of its volume (QStorageInfo).  Needs the application object.
Program_Folder_Info Current_Program_Folder();

// Fills the 25 settings of S from Store, key by key in a fixed order.
// Numbers are the leading number of the stored text, rounded halves to even
// into the integer types; a value out of its range reads as the key's
// default.  INITIALDRIVE, INITIALDIR and EXCELPATH stored empty read from
// Program; INITIALDIR always ends with "/" after reading.
void Read_Settings(User_Settings& S, const platform::Settings_Store& Store,
                   const Program_Folder_Info& Program);

// Writes the 25 keys in the same order, each in its text form: UNITS "1"
// when Perm_English (the Defaults > Units > English tick) else "2"; other
// numbers as decimal text with a leading blank when not negative (" 5",
// "-1", " .5"); Booleans "True" / " False"; texts as they are.  Ends with
// Store.Sync().
void Save_Settings(const User_Settings& S, bool Perm_English, platform::Settings_Store& Store);

} // namespace olpra
