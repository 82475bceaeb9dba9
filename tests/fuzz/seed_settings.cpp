// Writes the settings harness's seeds: the texts the settings save writes for
// the defaults and for changed settings, one key a line in the harness's
// order.
#include <QString>

#include <string>

#include "app/settings.h"
#include "platform/settings_store.h"
#include "reader_fuzz_support.h"
#include "support/settings_keys.h"

namespace {

// Saves S into a fresh in-memory store, then reads each key back in the order of Settings_Keys
// with an empty default, and ends every text with a newline. The seed is therefore laid out line
// for line as the settings harness parses its input.
std::string Saved_Lines(const olpra::User_Settings& S, bool Perm_English) {
    olpra::platform::Memory_Settings_Store Store;
    olpra::Save_Settings(S, Perm_English, Store);
    std::string Lines;
    for (const olpra::test::Settings_Key& K : olpra::test::Settings_Keys) {
        Lines += Store.Get_Setting(QString::fromLatin1(K.Section), QString::fromLatin1(K.Key), {})
                     .toStdString();
        Lines += '\n';
    }
    return Lines;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace olpra;
    const std::string Folder = argv[1];
    User_Settings S;
    S.Init_Drive = "/";
    S.Init_Dir = "survey data/";
    S.Excel_Path = "/usr/bin";
    S.Data_URL = "https://olpra-data.invalid/qov/good/";
    // The defaults seed is saved with Perm_English true. The changed seed below passes false, so
    // the two seeds also differ in that flag.
    bool Ok = fuzz::Write_Seed(Folder, "defaults", Saved_Lines(S, true));
    // Each field set from here moves off the defaults. The values include a negative position, a
    // small fraction and a false flag, so the second seed covers signs, fractions and booleans in
    // the saved texts.
    S.Unit_System = 2;
    S.SC_Window_Pct = 10;
    S.X_Custom = -1;
    S.X_Max = 42.5f;
    S.Y_Max = 0.125f;
    S.X_Major = 1e-5f;
    S.Start_Top = -120;
    S.Start_Right = 14400;
    S.Start_Place = 2;
    S.Title_Font = "Serif Bold";
    S.Hist_Pct = false;
    S.Distort_3D = 7;
    Ok &= fuzz::Write_Seed(Folder, "changed", Saved_Lines(S, false));
    // Exit 2 means a wrong argument count. Exit 1 means at least one seed could not be written,
    // since Ok is and-ed over both writes.
    return Ok ? 0 : 1;
}
