#include "layout/layout_run_times.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "common/numbers.h"
#include "grids/grid_file.h"
#include "profiles/profile_file.h"

namespace olpra {

namespace {

namespace fs = std::filesystem;

std::string Upper(std::string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return Text;
}

std::string Trim_Right(std::string_view Text) {
    const std::size_t End = Text.find_last_not_of(' ');
    return End == std::string_view::npos ? std::string{} : std::string(Text.substr(0, End + 1));
}

bool Plain_Name(const std::string& Name) {
    if (Name.empty() || Name == "." || Name == "..") {
        return false;
    }
    return std::none_of(Name.begin(), Name.end(), [](char C) {
        return C == '/' || C == '\\' || static_cast<unsigned char>(C) < 32 || C == 127;
    });
}

// The folder's entry named Name in any letter case; empty when none.
fs::path Find_Entry(const std::string& Folder, const std::string& Name) {
    std::error_code Error;
    const fs::path Exact = fs::path(Folder) / Name;
    if (fs::is_regular_file(Exact, Error)) {
        return Exact;
    }
    const std::string Wanted = Upper(Name);
    for (fs::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error)) {
        if (Upper(It->path().filename().string()) == Wanted &&
            fs::is_regular_file(It->path(), Error)) {
            return It->path();
        }
    }
    return {};
}

bool Ends_With_Prf(const std::string& Name) {
    return Name.size() >= 4 && Upper(Name.substr(Name.size() - 4)) == ".PRF";
}

} // namespace

bool Read_Head_Source(const std::string& Folder, const std::string& File_Name,
                      std::int16_t Record_No, Test_Info_Rec& Rec) {
    const std::string Name = Trim_Right(File_Name);
    if (!Plain_Name(Name)) {
        return false;
    }
    const fs::path Path = Find_Entry(Folder, Name);
    std::string Bytes;
    if (Path.empty() || !Read_File_Content(Path, Bytes)) {
        return false;
    }
    if (Ends_With_Prf(Name)) {
        if (Record_No < 1) {
            return false;
        }
        // The file holds its length over 500 records, halves to even.
        const double Records = Round_Half_Even(static_cast<double>(Bytes.size()) / Test_Rec_Len);
        if (Record_No > Records) {
            return false;
        }
        const std::size_t Start = static_cast<std::size_t>(Record_No - 1) * Test_Rec_Len;
        // A record the end of the file cuts short is completed with blanks.
        Rec.Set_Raw(std::string_view(Bytes).substr(Start, Test_Rec_Len));
        return true;
    }
    auto Parsed = Parse_Grid_File(Bytes);
    if (const auto* Image = std::get_if<Grid_File_Image>(&Parsed)) {
        Rec = Image->Info;
        return true;
    }
    return false;
}

Spr_Report_Rec Report_Row(const Layout_Sprinkler& Head, const Test_Info_Rec& Rec) {
    Spr_Report_Rec Row;
    Row.Sprinkler_Name = std::string(Rec.Get(Test_Field::Sprinkler_Name));
    Row.Sprinkler_Model = std::string(Rec.Get(Test_Field::Sprinkler_Model));
    Row.Nozzle_Size = std::string(Rec.Get(Test_Field::Nozzle_Size));
    Row.Pressure = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Base_Pressure)));
    if (Head.Type_Index == Half_Strip || Head.Type_Index == Full_Strip) {
        Row.Arc = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc)));
    } else {
        Row.Arc = static_cast<float>(Round_Half_Even(
            std::fabs(static_cast<double>(Head.Shape2 - Head.Shape1)) * 180.0 / Lay_Pi));
    }
    return Row;
}

std::string Run_Time_Line(const Spr_Report_Rec& Row) {
    return Trim_Right(Row.Sprinkler_Name) + " " + Row.Sprinkler_Model + "\t" + Row.Nozzle_Size +
           "\t" + Format_Pattern(Row.Pressure, "##0.0") + "\t" + Format_Pattern(Row.Arc, "###");
}

std::vector<std::string> Build_Run_Time_List(Layout_State& Lay, const std::string& Folder,
                                             std::vector<std::string>& Unreadable) {
    const int Count = Lay.Lay_Head_Count();
    Lay.Head_Info.assign(static_cast<std::size_t>(Count) + 1, Spr_Report_Rec{});
    std::vector<std::string> Lines;
    for (int I = 1; I <= Count; ++I) {
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(I)];
        Test_Info_Rec Rec;
        if (!Read_Head_Source(Folder, Head.Profile_File, Head.Record_No, Rec)) {
            const std::string Name = Trim_Right(Head.Profile_File);
            if (std::find(Unreadable.begin(), Unreadable.end(), Name) == Unreadable.end()) {
                Unreadable.push_back(Name);
            }
            Lines.emplace_back();
            continue;
        }
        Spr_Report_Rec& Row = Lay.Head_Info[static_cast<std::size_t>(I)];
        Row = Report_Row(Head, Rec);
        Lines.push_back(Run_Time_Line(Row));
    }
    return Lines;
}

} // namespace olpra
