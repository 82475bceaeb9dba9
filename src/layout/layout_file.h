// The layout file (.lyt): the grid settings, the drawing, the placed
// sprinklers and the phase, as Windows-1252 text with CR LF line ends.
// The current format starts with the line "VERSION2" and gives every
// sprinkler thirteen lines; the older one has no version line and twelve
// lines a sprinkler (no description).
//
// Parse_Layout_File checks the whole file and gives its image;
// Commit_Layout_File puts it into the layout state.  A damaged file changes
// nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/layout_state.h"
#include "profiles/profile_file.h"

namespace olpra {

struct Layout_File_Image {
    bool Older_Format = false; // no version line, no descriptions
    std::int32_t Lay_Width = 0;
    std::int32_t Lay_Height = 0;
    std::int16_t Point_Size = 10;
    float Divisions = 1.0f;
    float Unit_Length = 1.0f;
    std::vector<Draw_Point> Draw_Pts = std::vector<Draw_Point>(1); // entry 0 unused
    std::int16_t Num_Poly = 0;
    std::vector<Poly_Pair> Poly_Info = std::vector<Poly_Pair>(1);
    std::vector<Layout_Sprinkler> Lay_Heads = std::vector<Layout_Sprinkler>(1); // entry 0 unused
    bool Place_Phase = false;
};

// The layout of Lay as its file stores it (the point size is the layout's
// own, Set_Point_Size, so that the densogram's small scale is never saved).
Layout_File_Image Layout_File_From(const Layout_State& Lay);

// The bytes of the current format.  Floats are written as the shortest
// text that reads back as the same value.
std::string Format_Layout_File(const Layout_File_Image& Image);

// Writes the layout of Lay to Path through Replace.  Nothing on success;
// else the reason, and the old file is kept: a sprinkler whose data file
// name the file cannot hold (Is_Storable_Data_Name) is refused, since the
// reader would refuse the whole layout, and so is a file that may not be
// written.
std::optional<std::string> Write_Layout_File(const std::string& Path, const Layout_State& Lay,
                                             const Profile_Replacer& Replace);

struct Layout_Parse_Failure {
    std::string Reason;
};
// Reads a layout file of either format (CR LF or LF line ends; "VERSION2"
// in any letter case).  Refused: a missing line, a size outside 1..200, a
// point size outside 6..15, divisions other than 0.1, 0.5 and 1.0, a unit
// length that is not a finite number above 0, a count outside 0..32767, a
// polygon reaching past the last pair, a sprinkler type outside 0..5, a
// number that is not whole where a whole number is due or not finite, a
// data file name that is not a plain base name, a start or end angle of a
// radial sprinkler (types 0..3) beyond two turns either way.
std::variant<Layout_File_Image, Layout_Parse_Failure> Parse_Layout_File(const std::string& Bytes);

// Replaces Lay's grid settings (Point_Size and Set_Point_Size both take the
// file's point size), drawing, sprinklers (report rows emptied to match) and
// phase; no head is picked and the fill counters restart.
void Commit_Layout_File(const Layout_File_Image& Image, Layout_State& Lay);

} // namespace olpra
