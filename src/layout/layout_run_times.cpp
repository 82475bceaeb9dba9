#include "layout/layout_run_times.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "layout/data_folder.h"
#include "layout/layout_model.h"

namespace olpra {

namespace {

std::string Trim_Right(std::string_view Text) {
    return std::string(Trim_Trailing_Blanks(Text));
}

} // namespace

bool Read_Head_Source(const std::string& Folder, const std::string& File_Name,
                      std::int16_t Record_No, Test_Info_Rec& Rec) {
    const std::string Name = Trim_Right(File_Name);
    const auto Path = Find_Data_File(Folder, Name);
    // Is_Profile_Name decides whether a profile record or the grid file's record is read;
    // Record_No is passed on as given.
    return Path && Read_Data_Record(*Path, Is_Profile_Name(Name), Record_No, Rec);
}

Spr_Report_Rec Report_Row(const Layout_Sprinkler& Head, const Test_Info_Rec& Rec) {
    Spr_Report_Rec Row;
    Row.Sprinkler_Name = std::string(Rec.Get(Test_Field::Sprinkler_Name));
    Row.Sprinkler_Model = std::string(Rec.Get(Test_Field::Sprinkler_Model));
    Row.Nozzle_Size = std::string(Rec.Get(Test_Field::Nozzle_Size));
    Row.Pressure = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Base_Pressure)));
    // Strips take their arc from the record's Degree_Of_Arc, whereas other types take it from the
    // placed head through Placed_Arc.
    if (Head.Type_Index == Half_Strip || Head.Type_Index == Full_Strip) {
        Row.Arc = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc)));
    } else {
        Row.Arc = static_cast<float>(Placed_Arc(Head));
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
    // The assign clears every row first, so a head whose source cannot be read keeps a default row
    // even if an earlier build had filled it.
    Lay.Head_Info.assign(static_cast<std::size_t>(Count) + 1, Spr_Report_Rec{});
    std::vector<std::string> Lines;
    for (int I = 1; I <= Count; ++I) {
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(I)];
        Test_Info_Rec Rec;
        if (!Read_Head_Source(Folder, Head.Profile_File, Head.Record_No, Rec)) {
            const std::string Name = Trim_Right(Head.Profile_File);
            // The search also covers names the caller passed in, so a name already in Unreadable
            // on entry is not added again.
            if (std::find(Unreadable.begin(), Unreadable.end(), Name) == Unreadable.end()) {
                Unreadable.push_back(Name);
            }
            // An empty line keeps the lines aligned with the head numbers.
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
