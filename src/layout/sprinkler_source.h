// The data behind a selection list's line: a record of a profile file or a
// grid file of the data folder, found by its plain name ignoring letter
// case, and what selecting the line loads into its sprinkler type.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/state.h"
#include "layout/data_folder.h"
#include "layout/layout_units.h"

namespace olpra {

// The pressure of Rec as "##0.0" in the unit system in force: English data
// under metric units in kilopascals, metric data under English units in
// psi, data of the system in force as stored.
std::string Source_Pressure_Text(const Test_Info_Rec& Rec, bool English_Data,
                                 const Unit_State& Units);

// Name trimmed, " ", model trimmed, " ", nozzle trimmed, " @ ", the
// pressure, " ", the pressure unit.
std::string Sprinkler_Description(const Test_Info_Rec& Rec, bool English_Data,
                                  const Unit_State& Units);

// What a data source gave.
struct Source_Data {
    bool Is_Grid = false;
    float Radius = 0; // feet or metres in the current unit system
    float Arc = 0;    // Degree_Of_Arc's value
    bool English = false;
    // Grid only: the wetted rectangle around the head in the current unit
    // system, as the radius (before the head: zero or negative).
    float Before_X = 0;
    float Before_Y = 0;
    float After_X = 0;
    float After_Y = 0;
    // The test record read: the profile record, or the grid file's record.
    std::optional<Test_Info_Rec> Test;
};

// Why a source was not loaded; Reported when the grid reader has shown it
// already.
struct Source_Failure {
    std::string Message; // Windows-1252
    bool Reported = false;
};

// Reads the source of Entry from the layout's data folder (Lay_Dir) into
// Cur_Test (and, for a grid, the shared grid state) and sets Cur_File_Name.
// A grid file is read by the grid reader, which reports its own refusal.
std::optional<Source_Failure> Read_Source(Program_State& State, const Spr_List_Entry& Entry,
                                          Source_Data& Data);

// Loads line Index of type T's list into Spr_Types[T]: radius, description,
// a strip type's extents and a variable arc's start angle.  On failure the
// type is left without selection (Sel_Index -1) and keeps nothing of another
// sprinkler; the failure is returned for the caller to show.
std::optional<Source_Failure> Load_List_Entry(Program_State& State, int T, int Index,
                                              Source_Data* Loaded = nullptr);

} // namespace olpra
