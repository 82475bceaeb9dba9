/*
 * Reads the data file behind a list entry and fills a sprinkler type from it. Read_Source finds
 * the file in the layout folder and reads either a profile record or a grid file. It then converts
 * the radius, and a grid's wetted rectangle, into the layout's unit system. Load_List_Entry calls
 * Read_Source and copies its result into the type. Reading changes State.Cur_Test and
 * Shell.Cur_File_Name (and, for grids, whatever Read_Grid_File fills), and the description is then
 * built from State.Cur_Test, so it must follow the read.
 */
#include "layout/sprinkler_source.h"

#include <string_view>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "engine/units.h"
#include "grids/grid_file.h"
#include "grids/read_grid.h"
#include "layout/data_folder.h"
#include "layout/layout_model.h"
#include "layout/layout_units.h"
#include "layout/sprinkler_list.h"

namespace olpra {

// With English data shown in metric units, 40 psi is shown as 40 × Kpa_Per_Psi. With data of the
// system in use, the factor is 1. The copy keeps the current unit set's other fields.
std::string Source_Pressure_Text(const Test_Info_Rec& Rec, bool English_Data,
                                 const Unit_State& Units) {
    // The one factor between the systems is the metric set's kilopascals
    // per psi: English data shown in metric units are multiplied by it,
    // metric data shown in English units divided by it.
    const float Kpa_Per_Psi = Units_For_Data(Metric_System, false).Press_Factor;
    const bool Metric_Shown = Units.Unit_System == Metric_System;
    Unit_Set Shown = Units.Cur_Units;
    if (English_Data && Metric_Shown) {
        Shown.Press_Factor = Kpa_Per_Psi;
    } else if (!English_Data && !Metric_Shown) {
        Shown.Press_Factor = 1.0f / Kpa_Per_Psi;
    } else {
        Shown.Press_Factor = 1.0f;
    }
    return Pressure_Text(Rec, Shown, "##0.0");
}

std::string Sprinkler_Description(const Test_Info_Rec& Rec, bool English_Data,
                                  const Unit_State& Units) {
    // The unit name is padded or cut to three characters.
    std::string Unit = Units.Cur_Units.Press_Unit;
    Unit.resize(3, ' ');
    return Trim_Field(Rec.Get(Test_Field::Sprinkler_Name)) + " " +
           Trim_Field(Rec.Get(Test_Field::Sprinkler_Model)) + " " +
           Trim_Field(Rec.Get(Test_Field::Nozzle_Size)) + " @ " +
           Source_Pressure_Text(Rec, English_Data, Units) + " " + Unit;
}

std::optional<Source_Failure> Read_Source(Program_State& State, const Spr_List_Entry& Entry,
                                          Source_Data& Data) {
    // Only trailing blanks are trimmed. The name kept in the shell is upper-cased.
    const std::string Name = Trim_Field_Right(Entry.File_Name);
    State.Shell.Cur_File_Name = Upper_Ascii(Name);
    const std::string& Folder = State.Layout.Lay_Dir;
    const auto Path = Find_Data_File(Folder, Name);
    // Data is reset before any early return, so a failure leaves it at its defaults.
    Data = Source_Data{};
    if (Is_Profile_Name(Name)) {
        if (!Path) {
            return Source_Failure{"File not found: " + Utf8_To_Cp1252(Name)};
        }
        Test_Info_Rec Rec;
        if (!Read_Data_Record(*Path, true, Entry.Record_No, Rec)) {
            return Source_Failure{"Record " + std::to_string(Entry.Record_No) + " of " +
                                  Utf8_To_Cp1252(Name) + " cannot be read"};
        }
        State.Cur_Test = Rec;
        Data.Test = Rec;
        Data.English = English_Profile_Code(Rec.Get(Test_Field::Units_Code));
        Data.Radius =
            Radius_In_System(static_cast<float>(Leading_Number(Rec.Get(Test_Field::Leg_Length))),
                             Data.English, State.Units.Unit_System);
        Data.Arc = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Degree_Of_Arc)));
        return std::nullopt;
    }
    Data.Is_Grid = true;
    // A grid name that is not found falls back to Folder + Name, and Read_Grid_File decides
    // whether it can be read.
    const std::string Grid_Path = Path ? Path->string() : Folder + Name;
    if (!Read_Grid_File(Grid_Path, State)) {
        return Source_Failure{Utf8_To_Cp1252(Name) + " is not a Grid file", true};
    }
    // A grid's test record is optional; when it cannot be read, Data.Test stays empty.
    if (Test_Info_Rec Rec; Path && Read_Data_Record(*Path, false, 0, Rec)) {
        Data.Test = Rec;
    }
    const Grid_State& Grid = State.Grid;
    const std::string Code = Trim_Field(Grid.Grid_Type_Code);
    // The grid's type code is stored as a units code with a leading blank, the form profile codes
    // take (" 1").
    State.Cur_Test.Set(Test_Field::Units_Code, " " + Code);
    Data.English = English_Grid_Code(Grid.Grid_Type_Code);
    Data.Arc = static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    const float Spc = State.Profile.Catch_Spc;
    // For example, a full-circle grid of 10 columns and 6 rows with catches 2 apart reaches 10 / 2
    // × 2 = 10 units in its own system before conversion.
    Data.Radius = Radius_In_System(Grid_Reach(Grid.Grid_Cols, Grid.Grid_Rows, Data.Arc) * Spc,
                                   Data.English, State.Units.Unit_System);
    // The wetted rectangle is measured in the layout's system, as the
    // radius is: the drawing of a strip of the other system's data then
    // covers the ground its converted rates cover.
    const Strip_Extent Strip = Strip_In_System(
        Grid_Strip_Extent(Grid.Grid_Cols, Grid.Grid_Rows, Grid.Head_Col, Grid.Head_Row, Spc),
        Data.English, State.Units.Unit_System);
    Data.Before_X = Strip.Before_X;
    Data.Before_Y = Strip.Before_Y;
    Data.After_X = Strip.After_X;
    Data.After_Y = Strip.After_Y;
    return std::nullopt;
}

std::optional<Source_Failure> Load_List_Entry(Program_State& State, int T, int Index,
                                              Source_Data* Loaded) {
    Layout_State& Lay = State.Layout;
    Spr_Type& Type = Lay.Spr_Types[static_cast<std::size_t>(T)];
    const auto& Entries = Lay.Spr_Lists[static_cast<std::size_t>(T)];
    // The test is cleared first, so any failure below leaves the type with no test and a Sel_Index
    // of -1.
    Type.Selected_Test.reset();
    if (Index < 0 || static_cast<std::size_t>(Index) >= Entries.size()) {
        Type.Sel_Index = -1;
        return Source_Failure{"No such sprinkler in the list"};
    }
    Source_Data Data;
    if (auto Failure = Read_Source(State, Entries[static_cast<std::size_t>(Index)], Data)) {
        Type.Sel_Index = -1;
        return Failure;
    }
    Type.Sel_Index = static_cast<float>(Index);
    Type.Selected_Test = Data.Test;
    Type.Radius = Data.Radius;
    // The description is built from State.Cur_Test, which Read_Source has just set, not from
    // Data.Test.
    Type.Description = Sprinkler_Description(State.Cur_Test, Data.English, State.Units);
    if (T == Half_Strip || T == Full_Strip) {
        // Only grid data give a rectangle. A profile loaded into a strip type leaves its Shape
        // values as they were.
        if (Data.Is_Grid) {
            Type.Shape1 = Data.Before_X;
            Type.Shape2 = Data.Before_Y;
            Type.Shape3 = Data.After_X;
            Type.Shape4 = Data.After_Y;
        }
    }
    if (T == Variable_Arc) {
        Type.Shape1 = Variable_Arc_Start(Data.Arc);
    }
    // Loaded is optional, and callers may pass null.
    if (Loaded) {
        *Loaded = Data;
    }
    return std::nullopt;
}

} // namespace olpra
