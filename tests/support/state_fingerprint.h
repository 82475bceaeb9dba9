// A fingerprint of the program-wide state, group by group and field by
// field, so that a test can say which groups a command changed and name the
// fields that differ.
//
// Every field is written as a short text: numbers exactly (floats to nine
// significant digits, enough to tell any two apart), short texts quoted,
// long texts, arrays and grids as their size and a hash of their contents.
// Callbacks (std::function members) are not state and are left out.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/evaluation_in_force.h"
#include "common/state.h"

namespace olpra::test {

// The groups of Program_State.  Some members get a group of their own
// because their owners differ from the rest of their struct: the unit system
// the user chose (only the unit commands change it, while the unit set in
// force follows the data shown), the count of open child windows (every
// command that opens or closes a window changes it), the handshake value of
// the modal dialogs, and the profile chart's axis values, which live among
// the settings but are written by every draw of a chart with automatic axes,
// and the mirror flags of the grid exports, which each export sets for what
// it writes.
enum class State_Group {
    Settings,      // the user's settings; not the chart's axis values
    Chart_Axes,    // Settings.X_Max to Y_Minor
    Shell,         // folders, file names, tables; not the two below
    Windows,       // Shell.Open_Child_Count
    Dialog_Return, // Shell.Dialog_Return
    Units,         // Cur_Units and Value_Round: the unit set in force
    Unit_System,   // Units.Unit_System: the user's choice
    // Filled by Test_Record_Print: one field per record field, in Test_Field order, plus the bytes
    // that separate the fields.
    Cur_Test,
    Profile,
    Spacing,
    Grid,
    Export_Mirror, // Grid.Mirror_Rows and Mirror_Cols
    Stats,
    Hist,
    Reports,
    Chart,
    Compare,
    Layout,
};
// Counts the groups from the last enumerator, Layout, which is 17, giving 18. This holds only
// while the enumerators run from zero without gaps and Layout stays last, so a new group added
// after Layout must also change this line.
inline constexpr int State_Group_Count = static_cast<int>(State_Group::Layout) + 1;

// Looks the name up by enumerator value, so Names must list the groups in exactly the enum's
// order. The static_assert below catches a missing or extra name but not two names swapped.
inline const char* Group_Name(State_Group G) {
    static constexpr const char* Names[] = {
        "Settings",    "Chart_Axes", "Shell",   "Windows", "Dialog_Return", "Units",
        "Unit_System", "Cur_Test",   "Profile", "Spacing", "Grid",          "Export_Mirror",
        "Stats",       "Hist",       "Reports", "Chart",   "Compare",       "Layout"};
    static_assert(std::size(Names) == State_Group_Count, "a name for every group");
    return Names[static_cast<std::size_t>(G)];
}

// A set of groups.
class Group_Set {
public:
    Group_Set() = default;
    // Adding the same group twice sets the same bit, so duplicates in the list are harmless.
    Group_Set(std::initializer_list<State_Group> Groups) {
        for (State_Group G : Groups) {
            Add(G);
        }
    }
    // Returns the set itself so that calls can be chained, as Set.Add(A).Add(B).
    Group_Set& Add(State_Group G) {
        Bits_ |= Bit(G);
        return *this;
    }
    // Union of the two sets; neither operand changes.
    Group_Set operator|(const Group_Set& Other) const {
        Group_Set S;
        S.Bits_ = Bits_ | Other.Bits_;
        return S;
    }
    bool Has(State_Group G) const { return (Bits_ & Bit(G)) != 0; }
    bool Empty() const { return Bits_ == 0; }
    // Lists the groups in enum order, whatever order they were added in, joined by ", ". For
    // example, a set built as {Grid, Units} gives "Units, Grid", and an empty set gives "none".
    std::string Names() const {
        std::string Out;
        for (int I = 0; I < State_Group_Count; ++I) {
            if (Has(static_cast<State_Group>(I))) {
                Out += Out.empty() ? "" : ", ";
                Out += Group_Name(static_cast<State_Group>(I));
            }
        }
        return Out.empty() ? std::string("none") : Out;
    }

private:
    // One bit per group in a 32-bit word, so the enumerator's value must stay below 32; the 18
    // groups use bits 0 to 17.
    static std::uint32_t Bit(State_Group G) { return 1u << static_cast<unsigned>(G); }
    std::uint32_t Bits_ = 0;
};

namespace fingerprint_detail {

// FNV-1a over bytes.
inline std::uint64_t Hash(std::string_view Bytes, std::uint64_t H = 1469598103934665603ull) {
    // Each byte is XORed in and then multiplied. Because the running hash can be passed back in as
    // H, a text can be hashed in pieces and give the same result as hashing it whole.
    for (unsigned char C : Bytes) {
        H = (H ^ C) * 1099511628211ull;
    }
    return H;
}

// Always 16 lower-case hex digits, zero-padded; the 20-byte buffer holds those and the terminating
// null.
inline std::string Hex(std::uint64_t V) {
    char Buffer[20];
    std::snprintf(Buffer, sizeof Buffer, "%016llx", static_cast<unsigned long long>(V));
    return Buffer;
}

// The exact bool overload wins over the integral template, so bools print as true or false rather
// than 1 or 0.
inline std::string Text_Of(bool V) {
    return V ? "true" : "false";
}
// Every other integral type prints in decimal, char types included, so a char field shows its
// numeric code and not the character.
template <typename T>
requires std::is_integral_v<T> std::string Text_Of(T V) {
    return std::to_string(V);
}
inline std::string Text_Of(float V) {
    std::ostringstream Out;
    Out.precision(9);
    Out << V;
    return Out.str();
}
// Doubles get 17 significant digits so that two different doubles always print differently, as the
// nine digits do for floats.
inline std::string Text_Of(double V) {
    std::ostringstream Out;
    Out.precision(17);
    Out << V;
    return Out.str();
}
// Texts over 48 bytes print as their length and hash. Shorter ones are quoted, and every control
// byte, non-ASCII byte, quote or backslash becomes \xNN, so the closing quote is never ambiguous.
// For example, the text a"b prints as "a\x22b".
inline std::string Text_Of(const std::string& V) {
    if (V.size() > 48) {
        return "text of " + std::to_string(V.size()) + " #" + Hex(Hash(V));
    }
    std::string Out = "\"";
    for (unsigned char C : V) {
        if (C < 32 || C >= 127 || C == '"' || C == '\\') {
            // Holds \x, two hex digits and the null, five bytes in all.
            char Buffer[8];
            std::snprintf(Buffer, sizeof Buffer, "\\x%02x", C);
            Out += Buffer;
        } else {
            Out += static_cast<char>(C);
        }
    }
    return Out + "\"";
}

// A struct written as its fields, "{a=1 b=2}".
class Fields_Text {
public:
    // Defined further down, after every Text_Of overload. The unqualified Text_Of call inside it
    // must see all of them by ordinary lookup, because argument-dependent lookup does not search
    // this namespace for the program's own types or for built-in ones.
    template <typename T> Fields_Text& operator()(const char* Name, const T& V);
    // A Fields_Text with no fields gives "{}".
    std::string Done() const { return "{" + Out_ + "}"; }

private:
    std::string Out_;
};

// Packs a whole unit set into a single field text, using shorter names than Unit_Fields, which
// gives each member its own field.
inline std::string Text_Of(const Unit_Set& U) {
    return Fields_Text()("Cap1", U.Spc_Choice_Cap1)("Cap2", U.Spc_Choice_Cap2)(
               "Choice1", U.Spc_Choice1)("Choice2", U.Spc_Choice2)("Flow", U.Flow_Factor)(
               "Riser", U.Riser_Factor)("Press", U.Press_Factor)("Depth", U.Depth_Factor)(
               "Dist", U.Dist_Factor)("Mark", U.Dist_Mark)("Format", U.Depth_Format)(
               "Round", U.Depth_Round)("Rate", U.Rate_Unit)("Depth_Unit", U.Depth_Unit)(
               "Press_Unit", U.Press_Unit)("Riser_Unit", U.Riser_Unit)("Flow_Unit", U.Flow_Unit)(
               "Dist_Unit", U.Dist_Unit)("Layout", U.Layout_Factor)
        .Done();
}
inline std::string Text_Of(const Spacing_Inputs& S) {
    return Fields_Text()("Spc_Type", S.Spc_Type)("Head_Spc", S.Head_Spc)("Lat_Spc", S.Lat_Spc)(
               "Offset_Dist", S.Offset_Dist)("Pattern_Width", S.Pattern_Width)(
               "Data_Source", S.Data_Source)("Repeat_Offset", S.Repeat_Offset)
        .Done();
}
inline std::string Text_Of(const Pattern_Basis& B) {
    return Fields_Text()("Spacing", B.Spacing)("Manual_Step", B.Manual_Step)("Repeat_Offset",
                                                                             B.Repeat_Offset)(
               "Assumed_Arc", B.Assumed_Arc)("Data_Print", B.Data_Print)("Grid_Print", B.Grid_Print)
        .Done();
}
inline std::string Text_Of(const Compare_Entry& E) {
    return Fields_Text()("Description", E.Description)("Spacing_Text", E.Spacing_Text)("SC", E.SC)(
               "SC_Window_Text", E.SC_Window_Text)("System_Type", E.System_Type)
        .Done();
}
// A test record by its bytes.
inline std::string Text_Of(const Test_Info_Rec& R) {
    // The whole record as one text; a record longer than 48 bytes therefore shows only its length
    // and hash, while Test_Record_Print names the individual fields.
    return Text_Of(std::string(R.Bytes.data(), R.Bytes.size()));
}
inline std::string Text_Of(const Spr_Type& T) {
    return Fields_Text()("Shape1", T.Shape1)("Shape2", T.Shape2)("Shape3", T.Shape3)(
               "Shape4", T.Shape4)("Rotation", T.Rotation)("Radius", T.Radius)(
               "Sel_Index", T.Sel_Index)("Description", T.Description)("Selected_Test",
                                                                       T.Selected_Test)
        .Done();
}
inline std::string Text_Of(const Spr_List_Entry& E) {
    return Fields_Text()("File_Name", E.File_Name)("Record_No", E.Record_No).Done();
}
inline std::string Text_Of(const Layout_Sprinkler& H) {
    return Fields_Text()("X", H.X)("Y", H.Y)("Type_Index", H.Type_Index)("Rotation", H.Rotation)(
               "Shape1", H.Shape1)("Shape2", H.Shape2)("Shape3", H.Shape3)("Shape4", H.Shape4)(
               "Profile_File", H.Profile_File)("Record_No", H.Record_No)("Radius", H.Radius)(
               "Run_Time_Pct", H.Run_Time_Pct)("Description", H.Description)("Placed_Test",
                                                                             H.Placed_Test)
        .Done();
}
inline std::string Text_Of(const Spr_Report_Rec& R) {
    return Fields_Text()("Sprinkler_Name", R.Sprinkler_Name)("Sprinkler_Model", R.Sprinkler_Model)(
               "Nozzle_Size", R.Nozzle_Size)("Pressure", R.Pressure)("Arc", R.Arc)(
               "Profile_No", R.Profile_No)("Tested_Flag", R.Tested_Flag)
        .Done();
}
inline std::string Text_Of(const Draw_Point& P) {
    return Fields_Text()("X", P.X)("Y", P.Y)("Join", P.Join).Done();
}
inline std::string Text_Of(const Poly_Pair& P) {
    return Fields_Text()("First", P.First)("Second", P.Second).Done();
}
inline std::string Text_Of(const Layout_Results& R) {
    return Fields_Text()("Stat_Mean", R.Stat_Mean)("Stat_Min", R.Stat_Min)("Stat_Max", R.Stat_Max)(
               "Stat_DU", R.Stat_DU)("Stat_CU", R.Stat_CU)("Stat_SC", R.Stat_SC)(
               "Win_Rows", R.Win_Rows)("Win_Cols", R.Win_Cols)("Dry_Col", R.Dry_Col)(
               "Dry_Row", R.Dry_Row)("Wet_Col", R.Wet_Col)("Wet_Row", R.Wet_Row)(
               "SC_Typed_Area", R.SC_Typed_Area)("Lay_SC_Area", R.Lay_SC_Area)
        .Done();
}
// An empty optional prints "none"; a present one prints as its value would.
template <typename T> std::string Text_Of(const std::optional<T>& V) {
    return V ? Text_Of(*V) : std::string("none");
}
// The inclusive row and column bounds are written out and the element texts are hashed. Two grids
// holding the same values at different bounds therefore still differ; for example, rows 1 to 2 and
// columns 0 to 3 give "(1..2, 0..3) #" followed by the hash.
template <typename T> std::string Text_Of(const Array2D<T>& A) {
    if (A.Empty()) {
        return "empty";
    }
    std::string Values;
    for (int R = A.Row_Lo(); R <= A.Row_Hi(); ++R) {
        for (int C = A.Col_Lo(); C <= A.Col_Hi(); ++C) {
            Values += Text_Of(A(R, C));
            Values += ' ';
        }
    }
    return "(" + std::to_string(A.Row_Lo()) + ".." + std::to_string(A.Row_Hi()) + ", " +
           std::to_string(A.Col_Lo()) + ".." + std::to_string(A.Col_Hi()) + ") #" +
           Hex(Hash(Values));
}
// A sequence: its elements when the text is short, else its size and hash.
template <typename Range> std::string Sequence_Text(const Range& Items) {
    std::string All;
    std::size_t Count = 0;
    for (const auto& Item : Items) {
        All += (Count == 0 ? "" : ", ") + Text_Of(Item);
        ++Count;
    }
    if (All.size() <= 120) {
        return "[" + All + "]";
    }
    return "[" + std::to_string(Count) + " items #" + Hex(Hash(All)) + "]";
}
template <typename T> std::string Text_Of(const std::vector<T>& V) {
    return Sequence_Text(V);
}
template <typename T, std::size_t N> std::string Text_Of(const std::array<T, N>& V) {
    return Sequence_Text(V);
}

// Each field is written as Name=Text, separated from the one before by one space, and the object
// is returned so that calls chain.
template <typename T> Fields_Text& Fields_Text::operator()(const char* Name, const T& V) {
    Out_ += Out_.empty() ? "" : " ";
    Out_ += Name;
    Out_ += "=";
    Out_ += Text_Of(V);
    return *this;
}

} // namespace fingerprint_detail

// One group: its fields by name, each as text.
struct Group_Print {
    // Kept in the order the fields were added. Changed_Groups and Describe_Changes compare two
    // prints position by position, so every print of a group must add its fields in the same
    // order.
    std::vector<std::pair<std::string, std::string>> Fields;

    // Appends a field; the value is turned into text at once, so the print keeps no reference to
    // the state.
    template <typename T> Group_Print& Field(const std::string& Name, const T& V) {
        Fields.emplace_back(Name, fingerprint_detail::Text_Of(V));
        return *this;
    }
    // A unit set field by field, each named Name.Field.
    Group_Print& Unit_Fields(const std::string& Name, const Unit_Set& U) {
        // Names each field as Name plus the member's name, so Cur_Units and Result_Units can share
        // the same member names without clashing.
        return Field(Name + ".Spc_Choice_Cap1", U.Spc_Choice_Cap1)
            .Field(Name + ".Spc_Choice_Cap2", U.Spc_Choice_Cap2)
            .Field(Name + ".Spc_Choice1", U.Spc_Choice1)
            .Field(Name + ".Spc_Choice2", U.Spc_Choice2)
            .Field(Name + ".Flow_Factor", U.Flow_Factor)
            .Field(Name + ".Riser_Factor", U.Riser_Factor)
            .Field(Name + ".Press_Factor", U.Press_Factor)
            .Field(Name + ".Depth_Factor", U.Depth_Factor)
            .Field(Name + ".Dist_Factor", U.Dist_Factor)
            .Field(Name + ".Dist_Mark", U.Dist_Mark)
            .Field(Name + ".Depth_Format", U.Depth_Format)
            .Field(Name + ".Depth_Round", U.Depth_Round)
            .Field(Name + ".Rate_Unit", U.Rate_Unit)
            .Field(Name + ".Depth_Unit", U.Depth_Unit)
            .Field(Name + ".Press_Unit", U.Press_Unit)
            .Field(Name + ".Riser_Unit", U.Riser_Unit)
            .Field(Name + ".Flow_Unit", U.Flow_Unit)
            .Field(Name + ".Dist_Unit", U.Dist_Unit)
            .Field(Name + ".Layout_Factor", U.Layout_Factor);
    }
};

// One print per group, indexed by the group's enumerator value.
struct State_Fingerprint {
    std::array<Group_Print, State_Group_Count> Groups;
    const Group_Print& operator[](State_Group G) const {
        return Groups[static_cast<std::size_t>(G)];
    }
};

inline Group_Print Test_Record_Print(const Test_Info_Rec& R) {
    static constexpr std::array<const char*, Test_Field_Count> Names{
        "Testing_Facility", "Test_Date",     "Test_Time",    "Sprinkler_Name",    "Sprinkler_Model",
        "Nozzle_Size",      "Base_Pressure", "Riser_Height", "Flow_Rate",         "Catch_Spacing",
        "Leg_Length",       "Degree_Of_Arc", "Mins_Per_Rev", "Set_Screw_Setting", "Record_Number",
        "Test_Duration",    "Comment",       "Units_Code",   "Num_Catchments",    "Catch_Data"};
    Group_Print P;
    std::string Separators;
    for (std::size_t I = 0; I < Test_Field_Count; ++I) {
        const auto Field = static_cast<Test_Field>(I);
        // Copied into a std::string so that the print holds its own text rather than a view into
        // the record.
        P.Field(Names[I], std::string(R.Get(Field)));
        const Test_Field_Place Place = Field_Place(Field);
        // Collects the byte just past each field's width. A write that runs past the end of a
        // field changes the "(separators)" text even when every field still reads the same. Each
        // field therefore needs a byte after it inside Bytes, the last field included.
        Separators += R.Bytes[Place.Offset + Place.Width];
    }
    P.Field("(separators)", Separators);
    return P;
}

// The fingerprint of every group of State.
inline State_Fingerprint Fingerprint(const Program_State& State) {
    State_Fingerprint F;
    auto Group = [&F](State_Group G) -> Group_Print& {
        return F.Groups[static_cast<std::size_t>(G)];
    };

    // The user's settings without their chart axis values, which go to Chart_Axes below, so that
    // an automatic-axis redraw does not show up as a change of settings.
    const User_Settings& S = State.Settings;
    Group(State_Group::Settings)
        .Field("Unit_System", S.Unit_System)
        .Field("SC_Window_Pct", S.SC_Window_Pct)
        .Field("X_Custom", S.X_Custom)
        .Field("Y_Custom", S.Y_Custom)
        .Field("Init_Drive", S.Init_Drive)
        .Field("Init_Dir", S.Init_Dir)
        .Field("Excel_Path", S.Excel_Path)
        .Field("Dens_Color", S.Dens_Color)
        .Field("Start_Top", S.Start_Top)
        .Field("Start_Left", S.Start_Left)
        .Field("Start_Bottom", S.Start_Bottom)
        .Field("Start_Right", S.Start_Right)
        .Field("Start_Place", S.Start_Place)
        .Field("Data_URL", S.Data_URL)
        .Field("Title_Font", S.Title_Font)
        .Field("Body_Font", S.Body_Font)
        .Field("Hist_Pct", S.Hist_Pct)
        .Field("Dens_Multi", S.Dens_Multi)
        .Field("Distort_3D", S.Distort_3D);
    Group(State_Group::Chart_Axes)
        .Field("X_Max", S.X_Max)
        .Field("Y_Max", S.Y_Max)
        .Field("X_Major", S.X_Major)
        .Field("Y_Major", S.Y_Major)
        .Field("X_Minor", S.X_Minor)
        .Field("Y_Minor", S.Y_Minor);

    // Open_Child_Count and Dialog_Return come from this same struct but go into groups of their
    // own.
    const Shell_State& Sh = State.Shell;
    Group(State_Group::Shell)
        .Field("Cur_Dir", Sh.Cur_Dir)
        .Field("Startup_File", Sh.Startup_File)
        .Field("Cur_File_Name", Sh.Cur_File_Name)
        .Field("Avg_Char_Width", Sh.Avg_Char_Width)
        .Field("Dlg_Base_X", Sh.Dlg_Base_X)
        .Field("Always_Append", Sh.Always_Append)
        .Field("Prev_Entries", Sh.Prev_Entries)
        .Field("Sheet_Count", Sh.Sheet_Count)
        .Field("User_Created_Tag", Sh.User_Created_Tag)
        .Field("Dens_Palette", Sh.Dens_Palette);
    Group(State_Group::Windows).Field("Open_Child_Count", Sh.Open_Child_Count);
    Group(State_Group::Dialog_Return).Field("Dialog_Return", Sh.Dialog_Return);

    // The unit set in force is written member by member, so that a change names the exact factor
    // or unit that changed.
    Group(State_Group::Units)
        .Unit_Fields("Cur_Units", State.Units.Cur_Units)
        .Field("Value_Round", State.Units.Value_Round);
    // Units.Unit_System is fingerprinted apart from Settings.Unit_System, which the Settings group
    // holds.
    Group(State_Group::Unit_System).Field("Unit_System", State.Units.Unit_System);

    // Assigned whole, because Test_Record_Print builds the complete print of the record.
    Group(State_Group::Cur_Test) = Test_Record_Print(State.Cur_Test);

    const Radial_Profile& P = State.Profile;
    Group(State_Group::Profile)
        .Field("Catch_Vals", P.Catch_Vals)
        .Field("Num_Catch", P.Num_Catch)
        .Field("Catch_Spc", P.Catch_Spc)
        .Field("Leg_Extent", P.Leg_Extent)
        .Field("Test_Minutes", P.Test_Minutes)
        .Field("Value_Divisor", P.Value_Divisor)
        .Field("Radius_Throw", P.Radius_Throw);

    const Spacing_Inputs& Sp = State.Spacing;
    Group(State_Group::Spacing)
        .Field("Spc_Type", Sp.Spc_Type)
        .Field("Head_Spc", Sp.Head_Spc)
        .Field("Lat_Spc", Sp.Lat_Spc)
        .Field("Offset_Dist", Sp.Offset_Dist)
        .Field("Pattern_Width", Sp.Pattern_Width)
        .Field("Data_Source", Sp.Data_Source)
        .Field("Repeat_Offset", Sp.Repeat_Offset);

    const Grid_State& G = State.Grid;
    Group(State_Group::Grid)
        .Field("Cur_Grid", G.Cur_Grid)
        .Field("Grid_Rows", G.Grid_Rows)
        .Field("Grid_Cols", G.Grid_Cols)
        .Field("Head_Row", G.Head_Row)
        .Field("Head_Col", G.Head_Col)
        .Field("Grid_Refine", G.Grid_Refine)
        .Field("Built_From", G.Built_From)
        .Field("Row_Catch_Spc", G.Row_Catch_Spc)
        .Field("Col_Catch_Spc", G.Col_Catch_Spc)
        .Field("Grid_Type_Code", G.Grid_Type_Code)
        .Field("Audit_Record", G.Audit_Record)
        .Field("Grid_Entry_Mode", G.Grid_Entry_Mode);

    // These fields come from the grid state but are kept out of the Grid group, so that an export
    // that sets them does not count as a change to the grid.
    Group(State_Group::Export_Mirror)
        .Field("Mirror_Rows", G.Mirror_Rows)
        .Field("Mirror_Cols", G.Mirror_Cols);

    const Stat_Results& St = State.Stats;
    Group(State_Group::Stats)
        .Field("Stat_Mean", St.Stat_Mean)
        .Field("Stat_Min", St.Stat_Min)
        .Field("Stat_Max", St.Stat_Max)
        .Field("Stat_DU", St.Stat_DU)
        .Field("Stat_CU", St.Stat_CU)
        .Field("Stat_SC", St.Stat_SC)
        .Field("Win_Rows", St.Win_Rows)
        .Field("Win_Cols", St.Win_Cols)
        .Field("Win_Cells", St.Win_Cells)
        .Field("SC_Win_Rows", St.SC_Win_Rows)
        .Field("SC_Win_Cols", St.SC_Win_Cols)
        .Field("Dry_Row", St.Dry_Row)
        .Field("Dry_Col", St.Dry_Col)
        .Field("Dry_Mean", St.Dry_Mean)
        .Field("Wet_Row", St.Wet_Row)
        .Field("Wet_Col", St.Wet_Col)
        .Field("Wet_Mean", St.Wet_Mean);

    Group(State_Group::Hist)
        .Field("Hist_Classes", State.Hist.Hist_Classes)
        .Field("Hist_Max", State.Hist.Hist_Max)
        .Field("Hist_Top", State.Hist.Hist_Top)
        .Field("Hist_Cells", State.Hist.Hist_Cells);

    const Report_State& R = State.Reports;
    Group(State_Group::Reports)
        .Field("Org_Name", R.Org_Name)
        .Field("Report_Sub_Head", R.Report_Sub_Head)
        .Field("Print_Err", R.Print_Err)
        .Field("Assumed_Arc", R.Assumed_Arc)
        .Field("Data_Max", R.Data_Max)
        .Field("Dens_Scale", R.Dens_Scale)
        .Field("Dens_Cell_Size", R.Dens_Cell_Size)
        .Field("Slide_Table(0)", R.Slide_Table[0])
        .Field("Slide_Table(1)", R.Slide_Table[1])
        .Field("Slide_Table(2)", R.Slide_Table[2])
        .Field("Slide_Table(3)", R.Slide_Table[3]);

    const Chart_State& C = State.Chart;
    Group(State_Group::Chart)
        .Field("Plot_Left", C.Plot_Left)
        .Field("Plot_Top", C.Plot_Top)
        .Field("Plot_Right", C.Plot_Right)
        .Field("Plot_Bottom", C.Plot_Bottom)
        .Field("Edit_X_Axis", C.Edit_X_Axis)
        .Field("Edit_Y_Axis", C.Edit_Y_Axis);

    Group(State_Group::Compare)
        .Field("Compare_List", State.Compare.Compare_List)
        .Field("Compare_Count", State.Compare.Compare_Count);

    // Groups keep their fields in the order given here; adding a field changes every later
    // position, which is harmless as long as both fingerprints being compared come from the same
    // code.
    const Layout_State& L = State.Layout;
    Group(State_Group::Layout)
        .Field("Spr_Types", L.Spr_Types)
        .Field("Spr_Lists(0)", L.Spr_Lists[0])
        .Field("Spr_Lists(1)", L.Spr_Lists[1])
        .Field("Spr_Lists(2)", L.Spr_Lists[2])
        .Field("Spr_Lists(3)", L.Spr_Lists[3])
        .Field("Spr_Lists(4)", L.Spr_Lists[4])
        .Field("Spr_Lists(5)", L.Spr_Lists[5])
        .Field("Spr_List_Texts(0)", L.Spr_List_Texts[0])
        .Field("Spr_List_Texts(1)", L.Spr_List_Texts[1])
        .Field("Spr_List_Texts(2)", L.Spr_List_Texts[2])
        .Field("Spr_List_Texts(3)", L.Spr_List_Texts[3])
        .Field("Spr_List_Texts(4)", L.Spr_List_Texts[4])
        .Field("Spr_List_Texts(5)", L.Spr_List_Texts[5])
        .Field("List_Max", L.List_Max)
        .Field("Lay_Width", L.Lay_Width)
        .Field("Lay_Height", L.Lay_Height)
        .Field("Unit_Length", L.Unit_Length)
        .Field("Point_Size", L.Point_Size)
        .Field("Set_Point_Size", L.Set_Point_Size)
        .Field("Border_Units", L.Border_Units)
        .Field("Divisions", L.Divisions)
        .Field("Draw_Pts", L.Draw_Pts)
        .Field("Poly_Info", L.Poly_Info)
        .Field("Num_Poly", L.Num_Poly)
        .Field("Cell_Map", L.Cell_Map)
        .Field("Lay_Heads", L.Lay_Heads)
        .Field("Head_Info", L.Head_Info)
        .Field("Num_Profiles", L.Num_Profiles)
        .Field("Picked_Head", L.Picked_Head)
        .Field("Layout_Open", L.Layout_Open)
        .Field("Place_Phase", L.Place_Phase)
        .Field("Dens_View", L.Dens_View)
        .Field("Lay_Saved", L.Lay_Saved)
        .Field("Lay_Cancel", L.Lay_Cancel)
        .Field("Grid_Resize", L.Grid_Resize)
        .Field("Lay_Refined", L.Lay_Refined)
        .Field("Layout_File", L.Layout_File)
        .Field("Outside_Place", L.Outside_Place)
        .Field("Auto_Rotate", L.Auto_Rotate)
        .Field("Rot_Degree", L.Rot_Degree)
        .Field("Cur_Spr_Type", L.Cur_Spr_Type)
        .Field("Cur_Type_Arc", L.Cur_Type_Arc)
        .Field("Fill_Dist_Across", L.Fill_Dist_Across)
        .Field("Fill_Dist_Down", L.Fill_Dist_Down)
        .Field("Offset_Dist", L.Offset_Dist)
        .Field("Fill_Count", L.Fill_Count)
        .Field("Last_Step_Fill", L.Last_Step_Fill)
        .Field("Last_Place_X", L.Last_Place_X)
        .Field("Last_Place_Y", L.Last_Place_Y)
        .Field("Srch_Type", L.Srch_Type)
        .Field("Srch_Arc", L.Srch_Arc)
        .Field("Srch_Grids", L.Srch_Grids)
        .Field("Srch_Profiles", L.Srch_Profiles)
        .Field("Srch_All_Arcs", L.Srch_All_Arcs)
        .Field("Results", L.Results)
        .Unit_Fields("Result_Units", L.Result_Units)
        .Field("Identify_Heads", L.Identify_Heads);
    return F;
}

// The fingerprint of a window's evaluation: the state as it is while that
// evaluation is in force, every group outside it as a fresh state has it.
// Two of them differ only where the evaluations do.
inline State_Fingerprint Fingerprint(const Kept_Evaluation& Evaluation) {
    // A default-constructed state supplies every group that lies outside the evaluation.
    Program_State State;
    // The copy leaves the caller's Evaluation untouched, whatever Exchange_Evaluation does with
    // its second argument.
    Kept_Evaluation Put_In = Evaluation;
    Exchange_Evaluation(State, Put_In);
    return Fingerprint(State);
}

// The fingerprint of what State holds for the whole program, whatever
// evaluation is in force: every part of an evaluation as a fresh state has
// it.
inline State_Fingerprint Program_Wide_Fingerprint(const Program_State& State) {
    // The fingerprint works on a copy, so State and its evaluation in force are left as they were.
    Program_State Copy = State;
    // A default-constructed evaluation is what gets put in, so every evaluation field reads as in
    // a fresh state.
    Kept_Evaluation None;
    Exchange_Evaluation(Copy, None);
    return Fingerprint(Copy);
}

// The groups in which Before and After differ.
inline Group_Set Changed_Groups(const State_Fingerprint& Before, const State_Fingerprint& After) {
    Group_Set Changed;
    for (int I = 0; I < State_Group_Count; ++I) {
        const auto G = static_cast<State_Group>(I);
        // Compares the names and texts of a group's fields as whole vectors, so a difference in
        // any field, or in the fields' order, marks the group as changed.
        if (Before[G].Fields != After[G].Fields) {
            Changed.Add(G);
        }
    }
    return Changed;
}

// One line per changed field of the groups in Only: "Group.Field: before ->
// after".
inline std::string Describe_Changes(const State_Fingerprint& Before, const State_Fingerprint& After,
                                    const Group_Set& Only) {
    std::string Out;
    for (int I = 0; I < State_Group_Count; ++I) {
        const auto G = static_cast<State_Group>(I);
        if (!Only.Has(G)) {
            continue;
        }
        const auto& A = Before[G].Fields;
        const auto& B = After[G].Fields;
        // Pairs fields by position and stops at the shorter list. This is exact for two
        // fingerprints built by Fingerprint, which always list a group's fields in the same order.
        for (std::size_t K = 0; K < A.size() && K < B.size(); ++K) {
            if (A[K].second != B[K].second) {
                // Each line is indented by two spaces. The result is empty when no group in Only
                // has a differing field.
                Out += std::string("  ") + Group_Name(G) + "." + A[K].first + ": " + A[K].second +
                       "  ->  " + B[K].second + "\n";
            }
        }
    }
    return Out;
}

} // namespace olpra::test
