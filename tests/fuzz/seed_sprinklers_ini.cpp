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

    // A data folder for the search: a profile and a grid file it lists,
    // beside names it must leave out (other kinds of file, the list file
    // itself, names the list file cannot hold).  Each file: its name, then
    // name, model, nozzle, pressure, record number and arc of its record.
    const std::string Nul(1, '\0');
    const std::string Between = Nul + "--" + Nul;
    const auto File = [&Nul](const std::string& Name) {
        return Name + Nul + "ROTOR" + Nul + "R5" + Nul + "#8" + Nul + "45" + Nul + "1" + Nul +
               "360";
    };
    std::string Search = "#folder\n" + File("open.prf");
    for (const char* Name : {"head.dta", "notes.txt", "open.prf.bak", Sprinkler_List_Name,
                             "quo\"te.prf", "ctl\x01.prf", "back\\slash.prf", "\xE5\x90\x8D.prf"}) {
        Search += Between + File(Name);
    }
    // Padded after the last record's fields (which the harness ignores) to
    // a length that makes it search for full circles.
    Search += Nul;
    while (Type_Arcs[Search.size() % Spr_Type_Count] != 360) {
        Search += 'x';
    }
    Ok &= fuzz::Write_Seed(Folder, "searched_names_left_out", Search);
    return Ok ? 0 : 1;
}
