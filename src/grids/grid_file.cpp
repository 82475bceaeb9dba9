#include "grids/grid_file.h"

namespace olpra {

const std::vector<Test_Field>& Grid_File_Fields() {
    static const std::vector<Test_Field> Fields;
    return Fields;
}

bool Metric_Grid_Code(const std::string&) { return false; }

std::variant<Grid_File_Image, Grid_Parse_Failure> Parse_Grid_File(const std::string&) {
    return Grid_Parse_Failure{"not a grid file"};
}

void Commit_Grid_File(const Grid_File_Image&, Program_State&, bool) {}

std::optional<std::string> Load_Grid_File(const std::string& Path, Program_State&, bool) {
    return Path + " is not a Grid file";
}

std::string Format_Grid_File(const Grid_File_Image&) { return {}; }

Grid_File_Image Grid_Image_From_State(const Program_State&) { return {}; }

std::optional<std::string> Write_Grid_File(const std::string&, const Grid_File_Image&,
                                           const Profile_Replacer&) {
    return std::string("not written");
}

} // namespace olpra
