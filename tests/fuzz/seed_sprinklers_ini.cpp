// Writes the sprinkler list harness's seeds with the list writer: empty
// lists, and lists of profile and grid sources with selected lines.
#include <string>

#include "common/layout_state.h"
#include "layout/sprinkler_list.h"
#include "reader_fuzz_support.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace olpra;
    const std::string Folder = argv[1];
    Layout_State Lay;
    bool Ok =
        fuzz::Write_Seed(Folder, "empty.ini", Format_Sprinkler_List(Sprinkler_List_From(Lay)));
    Lay.Spr_Lists[Full_Circle] = {{"spray.prf", 1}, {"spray.prf", 2}, {"head.dta", 0}};
    Lay.Spr_List_Texts[Full_Circle] = {"SPRAY M1 #4 30 psi", "SPRAY M1 #5 30 psi", "GRIDHEAD"};
    Lay.Spr_Types[Full_Circle].Sel_Index = 1;
    Lay.Spr_Lists[Half_Strip] = {{"strip.dtm", 0}};
    Lay.Spr_List_Texts[Half_Strip] = {"STRIP, \"quoted\""};
    Lay.Spr_Types[Half_Strip].Sel_Index = 0;
    Ok &= fuzz::Write_Seed(Folder, "lists.ini", Format_Sprinkler_List(Sprinkler_List_From(Lay)));
    return Ok ? 0 : 1;
}
