// The sprinkler list file "sprinklers.ini": the six selection lists with
// their selected lines and the three placement options, as Windows-1252
// text with CR LF line ends.
//
//   List_Max
//   for each type 0 to 5: "count,selected" and, per line, the display text
//   (the whole line, unquoted), the file name (quoted) and the record number
//   Outside_Place,Auto_Rotate,Rot_Degree    (flags -1 or 0)
//
// The codec is plain: Parse_Sprinkler_List checks the whole file and gives
// its image, which Commit_Sprinkler_List puts into the layout state; a
// damaged file changes nothing.  The line reading and the checks of names
// are shared with the layout file's codec.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/layout_state.h"
#include "profiles/profile_file.h"

namespace olpra {

inline constexpr const char* Sprinkler_List_Name = "sprinklers.ini";

struct Sprinkler_List_Image {
    std::int16_t List_Max = 0;
    std::array<std::vector<std::string>, Spr_Type_Count> Texts{};
    std::array<std::vector<Spr_List_Entry>, Spr_Type_Count> Entries{};
    // The stored selected line of each list; -1 for none (also for a stored
    // index outside the list).
    std::array<int, Spr_Type_Count> Selected{-1, -1, -1, -1, -1, -1};
    bool Outside_Place = false;
    bool Auto_Rotate = true;
    std::int16_t Rot_Degree = 0;
};

// The lists of Lay as the file stores them: texts and sources, each type's
// Sel_Index as its selected line, the three options.  List_Max is raised to
// hold the longest list.
Sprinkler_List_Image Sprinkler_List_From(const Layout_State& Lay);

std::string Format_Sprinkler_List(const Sprinkler_List_Image& Image);

struct List_Parse_Failure {
    std::string Reason;
};
// Reads the bytes of a list file (CR LF or LF line ends).  Refused: a
// missing line, List_Max outside 0..32766, a count outside 0..List_Max + 1,
// a number that is not whole where a whole number is due, a file name that
// is not a plain base name.
std::variant<Sprinkler_List_Image, List_Parse_Failure>
Parse_Sprinkler_List(const std::string& Bytes);

// Writes the lists of Lay to Folder's list file through Replace.  Nothing on
// success; else the message, and the old file is kept: a list line whose
// data file name the file cannot hold (Is_Storable_Data_Name) is refused,
// since the reader would refuse the whole file, and so is a file that may
// not be written.
std::optional<std::string> Write_Sprinkler_List(const std::string& Folder, const Layout_State& Lay,
                                                const Profile_Replacer& Replace);

// Puts the lists into Lay: texts, sources and List_Max, every Sel_Index -1
// (the caller then selects the stored lines, which loads them),
// Outside_Place, and Auto_Rotate and Rot_Degree only with All_Options.
void Commit_Sprinkler_List(const Sprinkler_List_Image& Image, Layout_State& Lay, bool All_Options);

// Empties the six lists and leaves every type without selection.
void Empty_Sprinkler_Lists(Layout_State& Lay);

// ---- Shared by the layout file's codec ---------------------------------------

// The lines of a text file, without their line ends; a last line without an
// end counts.  Next() gives no value past the end.
class Text_Lines {
public:
    explicit Text_Lines(const std::string& Bytes);
    std::optional<std::string_view> Next();
    bool At_End() const { return Pos_ >= Bytes_.size(); }

private:
    const std::string& Bytes_;
    std::size_t Pos_ = 0;
};

// The comma-separated items of a number line, blanks around each removed.
std::vector<std::string_view> Split_Items(std::string_view Line);
// A number item as a whole number within [Low, High].
std::optional<std::int32_t> Whole_Item(std::string_view Item, std::int32_t Low, std::int32_t High);
// A number item as a finite 32-bit float, read exactly as written.
std::optional<float> Float_Item(std::string_view Item);
// A line holding one quoted text item; the text between the first and the
// last double quote.
std::optional<std::string> Quoted_Item(std::string_view Line);
// The shortest text that reads back as the same 32-bit float.
std::string Float_Item_Text(float Value);

// Whether Name can only name an entry of a folder: not empty, no "/" or
// "\", not "." or "..", no control characters, no double quote.
bool Is_Plain_Base_Name(std::string_view Name);

// Whether a data file name (UTF-8, as the system gives it) can be written
// into the list and layout files and read back as the same name: a plain
// base name that code page 1252 holds.
bool Is_Storable_Data_Name(std::string_view Name);

// A name as a message can show it: control characters become "?".
std::string Shown_Name(std::string_view Name);

} // namespace olpra
