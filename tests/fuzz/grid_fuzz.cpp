// Grid files (.dta/.dtm) from raw bytes: the grid reader, then for a grid it
// accepts what the grid window shows of it (its densogram with the audit
// statistics, the read-outs, the rates for the clipboard), its printed
// densogram, and an overlap of it as the overlap window builds one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "common/state.h"
#include "grids/full_grids.h"
#include "grids/grid_densogram.h"
#include "grids/grid_file.h"
#include "grids/grid_overlap.h"
#include "grids/water_audit.h"
#include "overlap/evaluation.h"
#include "platform/recording_canvas.h"
#include "reader_fuzz_support.h"
#include "reports/grid_densogram_report.h"

namespace {

using namespace olpra;

using fuzz::Check;

// What the grid window draws and shows for the grid just read.
void Show_In_Grid_Window(const Grid_File_Image& Image, std::int16_t Unit_System) {
    Program_State State;
    State.Units.Unit_System = Unit_System;
    Commit_Grid_File(Image, State);
    Apply_Grid_Units(State.Units, State.Grid.Grid_Type_Code);
    (void)Grid_Data_Text(State);
    (void)Wetted_Extent_Of(State.Grid);
    (void)Read_Audit_Record(State.Grid.Audit_Record);
    (void)Parse_Audit_Record(State.Grid.Audit_Record, State.Units.Cur_Units);
    platform::Recording_Canvas Pic;
    (void)Draw_Grid_Densogram(State, Pic);
    const Grid_State& G = State.Grid;
    for (int R = 1; R <= G.Grid_Rows; R += 7) {
        for (int C = 1; C <= G.Grid_Cols; C += 7) {
            (void)Dens_Readout_Text(State, R, C);
        }
    }
    // Its printed densogram: the grid read again and refined for paper.
    platform::Recording_Canvas Printer;
    (void)Print_Grid_Densogram(Printer, State, [&State, &Image] {
        Commit_Grid_File(Image, State);
        Apply_Grid_Units(State.Units, State.Grid.Grid_Type_Code);
        return true;
    });
}

// The overlap window on the grid: reads it as its source, takes one spacing
// from its boxes and evaluates it.
void Overlap_Grid(const Grid_File_Image& Image, std::size_t Choice) {
    Program_State State;
    State.Units.Unit_System = Choice % 2 == 0 ? English_System : Metric_System;
    // The grid window makes the full grid the data source before it hands
    // the grid on, so that the overlap lays the measured grid around its
    // heads (Prepare_Grid_Pattern) instead of the empty radial profile.
    State.Spacing.Data_Source = Source_Full_Grid;
    Overlap_Source Source;
    Source.Kind = Source_Full_Grid;
    Source.Data_File = "fuzz.dta";
    Source.Data_Folder = "/nowhere";
    const Grid_File_Reader Read = [&Image](const std::string&, Program_State& Into) {
        Commit_Grid_File(Image, Into);
        return std::optional<std::string>();
    };
    if (Reload_Source(State, Source, Read)) {
        return;
    }
    if (State.Grid.Head_Row == 0 || State.Grid.Head_Col == 0) {
        return; // the grid window refuses to overlap a grid without its head
    }
    static constexpr std::int16_t Types[] = {Rectangular, Triangular,  Equilateral, Offset,
                                             Single_Row,  Single_Head, Double_Row};
    State.Spacing.Spc_Type = Types[Choice % 7];
    // Distances of a few catchment spacings, as a user would type them.
    const float Step = Image.Catch_Spc * static_cast<float>(1 + Choice % 5);
    const Spacing_Boxes Boxes = {"", std::to_string(Step * 3), std::to_string(Step * 2),
                                 std::to_string(Step), std::to_string(Step * 4)};
    if (Check_Spacing_Boxes(State, Boxes)) {
        return;
    }
    (void)Read_Spacing_Boxes(State, Boxes);
    Overlap_Inputs Inputs;
    Inputs.Chk_Offset = Choice % 3 == 0 ? 1 : 0;
    const Overlap_Status Status = Evaluate_Overlap(State, Inputs, Source.Measured.get(), true);
    if (Status != Overlap_Status::Ok) {
        return;
    }
    // A pattern is built from the measured grid again, not from the last one.
    const Grid_State Built = State.Grid;
    State.Grid.Built_From.reset();
    (void)Read_Spacing_Boxes(State, Boxes);
    Check(Evaluate_Overlap(State, Inputs, Source.Measured.get(), false) == Overlap_Status::Ok);
    Check(State.Grid.Grid_Rows == Built.Grid_Rows && State.Grid.Grid_Cols == Built.Grid_Cols);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::Script().Clear_Log();
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    const auto Parsed = Parse_Grid_File(Bytes);
    if (const auto* Failure = std::get_if<Grid_Parse_Failure>(&Parsed)) {
        Check(Failure->Reason == "not a grid file");
        return 0;
    }
    const Grid_File_Image& Image = std::get<Grid_File_Image>(Parsed);
    Check(Image.Grid_Rows >= 1 && Image.Grid_Rows <= Max_Read_Grid_Size);
    Check(Image.Grid_Cols >= 1 && Image.Grid_Cols <= Max_Read_Grid_Size);
    Check(Image.Values.size() ==
          static_cast<std::size_t>(Image.Grid_Rows) * static_cast<std::size_t>(Image.Grid_Cols));

    // What the writer makes of an accepted grid reads back as the same grid.
    const std::string Written = Format_Grid_File(Image);
    const auto Again = Parse_Grid_File(Written);
    Check(std::holds_alternative<Grid_File_Image>(Again));
    Check(Format_Grid_File(std::get<Grid_File_Image>(Again)) == Written);

    Show_In_Grid_Window(Image, Size % 2 == 0 ? English_System : Metric_System);
    Overlap_Grid(Image, Size);
    return 0;
}
