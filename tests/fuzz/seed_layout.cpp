// Writes the layout harness's seeds with the layout writer: a drawn area with
// heads of every kind naming the harness's profile and grid files.
#include <cstdint>
#include <string>

#include "common/layout_state.h"
#include "layout/layout_file.h"
#include "reader_fuzz_support.h"

namespace {

olpra::Layout_Sprinkler Head(float X, float Y, std::int16_t Type, const char* File, float Start,
                             float End) {
    olpra::Layout_Sprinkler H;
    H.X = X;
    H.Y = Y;
    H.Type_Index = Type;
    H.Shape1 = Start;
    H.Shape2 = End;
    H.Profile_File = File;
    H.Record_No = 1;
    H.Radius = 6;
    H.Description = "seed";
    return H;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace olpra;
    const std::string Folder = argv[1];
    Layout_State Lay;
    Lay.Lay_Width = 24;
    Lay.Lay_Height = 16;
    Lay.Set_Point_Size = 10;
    Lay.Divisions = 0.5f;
    Lay.Unit_Length = 1;
    Lay.Draw_Pts.push_back({1, 1, 0});
    Lay.Draw_Pts.push_back({20, 1, -1});
    // One bordered square: the header, then its corners, the first repeated.
    Lay.Poly_Info = {{4, Tool_Bordered_Polygon}, {2, 2}, {22, 2}, {22, 14}, {2, 14}, {2, 2}};
    Lay.Num_Poly = 1;
    Lay.Lay_Heads.push_back(Head(4, 4, Full_Circle, "spray.prf", 0, Lay_Two_Pi));
    Lay.Lay_Heads.push_back(Head(12, 8, Full_Circle, "head.dta", 0, Lay_Two_Pi));
    Lay.Lay_Heads.push_back(Head(20, 12, Quarter_Circle, "between.dtm", 0, Lay_Pi / 2));
    Lay.Lay_Heads.push_back(Head(8, 12, Variable_Arc, "spray.prf", 0, Lay_Pi));
    Lay.Place_Phase = true;
    bool Ok = fuzz::Write_Seed(Folder, "heads.lyt", Format_Layout_File(Layout_File_From(Lay)));
    Lay.Lay_Heads.resize(1);
    Lay.Num_Poly = 0;
    Lay.Poly_Info.resize(1);
    Ok &= fuzz::Write_Seed(Folder, "empty.lyt", Format_Layout_File(Layout_File_From(Lay)));
    return Ok ? 0 : 1;
}
