// Writes the grid harness's seeds with the grid writer: a head in a cell, a
// head between cells (English and metric), and a water audit with its layout.
#include <string>

#include "grids/grid_file.h"
#include "grids/water_audit.h"
#include "reader_fuzz_support.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace olpra;
    const std::string Folder = argv[1];
    bool Ok = fuzz::Write_Seed(Folder, "head_in_cell.dta",
                               Format_Grid_File(fuzz::Sample_Grid(9, 9, "2")));
    Ok &= fuzz::Write_Seed(Folder, "head_between.dta",
                           Format_Grid_File(fuzz::Sample_Grid(8, 6, "0")));
    Ok &= fuzz::Write_Seed(Folder, "metric_between.dtm",
                           Format_Grid_File(fuzz::Sample_Grid(4, 4, "9")));
    Ok &= fuzz::Write_Seed(
        Folder, "audit.dta",
        Format_Grid_File(fuzz::Sample_Grid(5, 6, "3", Build_Audit_Record({"12", "10", ""}, 1))));
    return Ok ? 0 : 1;
}
