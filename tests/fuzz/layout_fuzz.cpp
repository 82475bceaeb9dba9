// Layout files (.lyt) from raw bytes: the layout reader and, for a layout it
// accepts, the coverage fill from a small data folder made once (a profile
// file and two grid files).  A head whose data file is none of them is given
// one by its record number, so that most accepted layouts reach the fill.
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "common/layout_state.h"
#include "layout/layout_file.h"
#include "layout/layout_model.h"
#include "layout_eval/coverage_fill.h"
#include "profiles/profile_file.h"
#include "reader_fuzz_support.h"

namespace {

using namespace olpra;
using fuzz::Check;

const char* const Data_Files[] = {"spray.prf", "head.dta", "between.dtm"};

// The data folder, made once for the whole run.
const std::string& Data_Folder() {
    static QTemporaryDir Dir;
    static const std::string Folder = [] {
        Check(Dir.isValid());
        const std::string Path = Dir.path().toStdString();
        std::string Error;
        const Test_Info_Rec Rec = fuzz::Sample_Profile_Record();
        Check(Replace_File_Content(Path + "/" + Data_Files[0], std::string(Rec.Raw()), Error));
        Check(!Write_Grid_File(Path + "/" + Data_Files[1], fuzz::Sample_Grid(9, 9, "2")));
        Check(!Write_Grid_File(Path + "/" + Data_Files[2], fuzz::Sample_Grid(8, 8, "0")));
        return Path;
    }();
    return Folder;
}

bool Names_Data_File(const std::string& Name) {
    for (const char* File : Data_Files) {
        if (Name == File) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    const auto Parsed = Parse_Layout_File(Bytes);
    if (const auto* Failure = std::get_if<Layout_Parse_Failure>(&Parsed)) {
        Check(!Failure->Reason.empty());
        return 0;
    }
    const Layout_File_Image& Image = std::get<Layout_File_Image>(Parsed);

    // What the writer makes of an accepted layout reads back as the same.
    const std::string Written = Format_Layout_File(Image);
    const auto Again = Parse_Layout_File(Written);
    Check(std::holds_alternative<Layout_File_Image>(Again));
    Check(Format_Layout_File(std::get<Layout_File_Image>(Again)) == Written);

    Layout_State Lay;
    Commit_Layout_File(Image, Lay);
    Check(Lay.Lay_Width >= 1 && Lay.Lay_Width <= 200 && Lay.Lay_Height >= 1 &&
          Lay.Lay_Height <= 200);
    for (std::size_t I = 1; I < Lay.Lay_Heads.size(); ++I) {
        Layout_Sprinkler& Head = Lay.Lay_Heads[I];
        if (!Names_Data_File(Head.Profile_File)) {
            Head.Profile_File = Data_Files[static_cast<std::uint16_t>(Head.Record_No) % 3];
        }
    }
    Sort_Heads_By_File(Lay);
    // Every cell inside the irrigated area.
    Lay.Cell_Map.Redim(-1, Lay.Lay_Width + 1, -1, Lay.Lay_Height + 1, std::int16_t{0});
    Fill_Inputs In;
    In.Data_Folder = Data_Folder();
    In.Unit_System = Size % 2 == 0 ? English_System : Metric_System;
    In.User_Created_Tag = "User";
    const Fill_Outcome Out = Fill_Layout_Grid(Lay, In);
    Check((Out.Failure == Fill_Failure::None) == (Out.Failed_Head == 0));
    Check(Out.Failure == Fill_Failure::None || !Out.Message.empty());
    return 0;
}
