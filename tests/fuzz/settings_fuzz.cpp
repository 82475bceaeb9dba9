// The settings' text forms from raw bytes: the stored texts of the 25 keys,
// one a line in the order below (a line holding only the byte 1 leaves its key
// out), read as the program reads its settings at start-up; what it then saves
// must read back as the same settings.
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "common/settings_state.h"
#include "platform/settings_store.h"
#include "reader_fuzz_support.h"
#include "support/settings_keys.h"

namespace {

using namespace olpra;
using fuzz::Check;

// Equal, or the same number after its text form's seven digits.
bool Same_Figure(float A, float B) {
    return A == B || std::fabs(A - B) <= 1e-6f * std::fmax(std::fabs(A), std::fabs(B));
}

bool Same_Settings(const User_Settings& A, const User_Settings& B) {
    return A.Unit_System == B.Unit_System && A.SC_Window_Pct == B.SC_Window_Pct &&
           A.X_Custom == B.X_Custom && A.Y_Custom == B.Y_Custom && Same_Figure(A.X_Max, B.X_Max) &&
           Same_Figure(A.Y_Max, B.Y_Max) && Same_Figure(A.X_Major, B.X_Major) &&
           Same_Figure(A.Y_Major, B.Y_Major) && Same_Figure(A.X_Minor, B.X_Minor) &&
           Same_Figure(A.Y_Minor, B.Y_Minor) && A.Init_Drive == B.Init_Drive &&
           A.Init_Dir == B.Init_Dir && A.Excel_Path == B.Excel_Path &&
           A.Dens_Color == B.Dens_Color && A.Start_Top == B.Start_Top &&
           A.Start_Left == B.Start_Left && A.Start_Bottom == B.Start_Bottom &&
           A.Start_Right == B.Start_Right && A.Start_Place == B.Start_Place &&
           A.Data_URL == B.Data_URL && A.Title_Font == B.Title_Font && A.Body_Font == B.Body_Font &&
           A.Hist_Pct == B.Hist_Pct && A.Dens_Multi == B.Dens_Multi && A.Distort_3D == B.Distort_3D;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    platform::Memory_Settings_Store Store;
    std::size_t Pos = 0;
    for (const test::Settings_Key& K : test::Settings_Keys) {
        if (Pos > Bytes.size()) {
            break;
        }
        const std::size_t End = std::min(Bytes.find('\n', Pos), Bytes.size());
        const std::string_view Text = Bytes.substr(Pos, End - Pos);
        Pos = End + 1;
        if (Text != "\x01") {
            Store.Save_Setting(QString::fromLatin1(K.Section), QString::fromLatin1(K.Key),
                               QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
        }
    }
    const Program_Folder_Info Program{"/opt/olpra", "/"};
    User_Settings Read;
    Read_Settings(Read, Store, Program);
    Check(Read.Unit_System == 1 || Read.Unit_System == 2);
    Check(Read.SC_Window_Pct >= 0 && Read.SC_Window_Pct <= 10);
    Check(Read.Start_Place >= 0 && Read.Start_Place <= 2);
    Check(Read.Distort_3D >= 0);
    Check(Read.Init_Dir.ends_with('/'));
    for (float V :
         {Read.X_Max, Read.Y_Max, Read.X_Major, Read.Y_Major, Read.X_Minor, Read.Y_Minor}) {
        Check(std::isfinite(V));
    }

    platform::Memory_Settings_Store Saved;
    Save_Settings(Read, Read.Unit_System == 1, Saved);
    User_Settings Again;
    Read_Settings(Again, Saved, Program);
    Check(Same_Settings(Read, Again));
    return 0;
}
