// The sprinkler list file (sprinklers.ini) from raw bytes: the list reader,
// and for a file it accepts the lists put into a layout as the designer
// loads them.
//
// An input that begins with Folder_Mark describes a data folder instead:
// files, each a name and the fields of its one test record, which the
// harness writes as profile or grid files.  The sprinkler search of the
// layout designer then lists the folder for a type, every line found is
// picked (the search's select-all), and the list the program built that way
// is saved by the program's list writer into the folder and read back: a
// list the program saves must always read back as the same list.  The
// search lists data files only, by names the list can hold: neither a file
// of another kind nor the list file it has just written, nor a name the
// list file could not hold.
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/cp1252.h"
#include "common/layout_state.h"
#include "common/state.h"
#include "grids/grid_file.h"
#include "layout/sprinkler_list.h"
#include "layout/srch_frm.h"
#include "profiles/profile_file.h"
#include "reader_fuzz_support.h"

using namespace olpra;
using fuzz::Check;

namespace {

constexpr std::string_view Folder_Mark = "#folder\n";
// Between two files of the folder.  A file's name ends at its first NUL (no
// file name holds one), each record field at the next.
constexpr std::string_view File_Separator = std::string_view("\0--\0", 4);

// The record fields an input sets, in order; the rest keep the sample's.
constexpr Test_Field Fuzzed_Fields[] = {
    Test_Field::Sprinkler_Name, Test_Field::Sprinkler_Model, Test_Field::Nozzle_Size,
    Test_Field::Base_Pressure,  Test_Field::Record_Number,   Test_Field::Degree_Of_Arc,
    Test_Field::Units_Code,
};

std::vector<std::string_view> Split(std::string_view Text, std::string_view Separator) {
    std::vector<std::string_view> Parts;
    while (true) {
        const std::size_t End = Text.find(Separator);
        Parts.push_back(Text.substr(0, End));
        if (End == std::string_view::npos) {
            return Parts;
        }
        Text = Text.substr(End + Separator.size());
    }
}

// The data folder, made once and emptied for every input.
const std::string& Data_Folder() {
    static QTemporaryDir Dir;
    static const std::string Folder = [] {
        Check(Dir.isValid());
        return Dir.path().toStdString();
    }();
    return Folder;
}

void Empty_Folder(const std::string& Folder) {
    std::error_code Ec;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder, Ec)) {
        std::filesystem::remove_all(Entry.path(), Ec);
    }
}

bool Ends_With_Upper(std::string_view Name, std::string_view Ending) {
    if (Name.size() < Ending.size()) {
        return false;
    }
    for (std::size_t I = 0; I < Ending.size(); ++I) {
        const char C = Name[Name.size() - Ending.size() + I];
        if ((C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C) != Ending[I]) {
            return false;
        }
    }
    return true;
}

void Write_Plain(const std::string& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out << Bytes;
}

// Writes one file of the folder: a grid file for a name ending in ".DT?"
// (any case), else a profile file of one record.  Names the file system
// cannot hold are left out.
void Write_Data_File(const std::string& Folder, std::string_view Chunk) {
    const std::vector<std::string_view> Parts = Split(Chunk, std::string_view("\0", 1));
    const std::string Name(Parts[0]);
    if (Name.empty() || Name == "." || Name == ".." || Name.find('/') != std::string::npos ||
        Name.size() > 200) {
        return;
    }
    const std::string Path = Folder + "/" + Name;
    const bool Grid = Name.size() >= 4 && Ends_With_Upper(Name.substr(0, Name.size() - 1), ".DT");
    Test_Info_Rec Rec;
    Grid_File_Image Image;
    if (Grid) {
        Image = fuzz::Sample_Grid(5, 5, Name.size() % 2 == 0 ? "2" : "0");
        Rec = Image.Info;
    } else {
        Rec = fuzz::Sample_Profile_Record();
    }
    for (std::size_t I = 1; I < Parts.size() && I <= std::size(Fuzzed_Fields); ++I) {
        Rec.Set(Fuzzed_Fields[I - 1], std::string(Parts[I]));
    }
    // Written plainly: the program's replacement through a synced temporary
    // file would make every input take a large part of a second.
    if (Grid) {
        Image.Info = Rec;
        Write_Plain(Path, Format_Grid_File(Image));
    } else {
        Write_Plain(Path, std::string(Rec.Raw()));
    }
}

void Save_Searched_List(std::string_view Description, std::size_t Size) {
    fuzz::Script().Clear_Log();
    const std::string& Folder = Data_Folder();
    Empty_Folder(Folder);
    for (const std::string_view Chunk : Split(Description, File_Separator)) {
        Write_Data_File(Folder, Chunk);
    }

    const int T = static_cast<int>(Size % Spr_Type_Count);
    Search_Request Request;
    Request.Folder = Folder;
    Request.Type_Arc = Type_Arcs[static_cast<std::size_t>(T)];
    Request.All_Part_Circles = (Size / Spr_Type_Count) % 2 == 1;
    Program_State State;
    const Search_Found Found = Search_Data_Folder(State, Request);
    Check(Found.Entries.size() == Found.Grid_Lines.size() + Found.Profile_Lines.size());

    // Every line picked, as the search window hands them to the layout.
    std::vector<std::string> Picked;
    for (const std::string& Line : Found.Grid_Lines) {
        Picked.push_back(Selection_Line(Line));
    }
    for (const std::string& Line : Found.Profile_Lines) {
        Picked.push_back(Selection_Line(Line));
    }
    for (const Spr_List_Entry& E : Found.Entries) {
        Check(Is_Storable_Data_Name(E.File_Name));
        Check(Ends_With_Upper(E.File_Name, ".PRF") ||
              (E.File_Name.size() >= 4 &&
               Ends_With_Upper(std::string_view(E.File_Name).substr(0, E.File_Name.size() - 1),
                               ".DT")));
    }
    Layout_State Lay;
    Apply_Search_Picks(Lay, T, Picked, Found.Entries);
    if (!Picked.empty()) {
        Lay.Spr_Types[static_cast<std::size_t>(T)].Sel_Index = 0;
    }

    // Saved by the program's writer into the folder (written plainly, for
    // speed, as the data files are), then read back as the layout designer
    // reads its list.
    const Profile_Replacer Plain = [](const std::filesystem::path& Path, const std::string& Bytes,
                                      std::string&) {
        Write_Plain(Path.string(), Bytes);
        return true;
    };
    Check(!Write_Sprinkler_List(Folder, Lay, Plain).has_value());
    std::string Written;
    Check(Read_File_Content(std::filesystem::path(Folder) / Sprinkler_List_Name, Written));
    Check(Written == Format_Sprinkler_List(Sprinkler_List_From(Lay)));
    // The list file now in the folder is no data file: searched again, the
    // folder gives what it gave before.
    Check(Search_Data_Folder(State, Request).Entries == Found.Entries);
    const auto Read = Parse_Sprinkler_List(Written);
    Check(std::holds_alternative<Sprinkler_List_Image>(Read));
    const Sprinkler_List_Image& Image = std::get<Sprinkler_List_Image>(Read);
    Check(Image.Entries[static_cast<std::size_t>(T)] == Found.Entries);
    Check(Image.Texts[static_cast<std::size_t>(T)].size() == Picked.size());
    Check(Image.Selected[static_cast<std::size_t>(T)] == (Picked.empty() ? -1 : 0));
    Layout_State Again;
    Commit_Sprinkler_List(Image, Again, true);
    Again.Spr_Types = Lay.Spr_Types;
    Check(Format_Sprinkler_List(Sprinkler_List_From(Again)) == Written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    if (std::string_view(Bytes).substr(0, Folder_Mark.size()) == Folder_Mark) {
        Save_Searched_List(std::string_view(Bytes).substr(Folder_Mark.size()), Size);
        return 0;
    }
    const auto Parsed = Parse_Sprinkler_List(Bytes);
    if (const auto* Failure = std::get_if<List_Parse_Failure>(&Parsed)) {
        Check(!Failure->Reason.empty());
        return 0;
    }
    const Sprinkler_List_Image& Image = std::get<Sprinkler_List_Image>(Parsed);
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto Count = Image.Texts[static_cast<std::size_t>(T)].size();
        Check(Count == Image.Entries[static_cast<std::size_t>(T)].size());
        Check(Count <= static_cast<std::size_t>(Image.List_Max) + 1);
        const int Selected = Image.Selected[static_cast<std::size_t>(T)];
        Check(Selected >= -1 && Selected < static_cast<int>(Count));
        for (const Spr_List_Entry& E : Image.Entries[static_cast<std::size_t>(T)]) {
            Check(Is_Plain_Base_Name(E.File_Name));
        }
    }

    // What the writer makes of accepted lists reads back as the same.
    const std::string Written = Format_Sprinkler_List(Image);
    const auto Again = Parse_Sprinkler_List(Written);
    Check(std::holds_alternative<Sprinkler_List_Image>(Again));
    Check(Format_Sprinkler_List(std::get<Sprinkler_List_Image>(Again)) == Written);

    Layout_State Lay;
    Commit_Sprinkler_List(Image, Lay, Size % 2 == 0);
    Check(Format_Sprinkler_List(Sprinkler_List_From(Lay)).size() > 0);
    return 0;
}
