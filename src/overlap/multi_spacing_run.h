// The first pass of a multiple-spacing search: one full evaluation of the
// overlap (pattern, statistics, scheduling coefficient) per spacing of the
// walk, each giving bit for bit what the overlap window's result commands
// give (the cells are put in order only as far as the statistics need them,
// and all of them once at the end), gathered into the record a results
// window takes over.  Plain C++ over the
// shared state: the dialog drives it with a per-step callback for its
// progress text and its Cancel, tests and the benchmark run it bare.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/scoped_restore.h"
#include "common/state.h"
#include "overlap/evaluation.h"
#include "overlap/multi_spacing.h"

namespace olpra {

// What a search evaluates: the walk and the overlap window's data and
// controls.
struct MS_Run_Inputs {
    MS_Walk_Inputs Walk;
    Overlap_Source Source;     // the overlap window's data (record, kept grid)
    Overlap_Inputs Inputs;     // overlap catchment spacing and "Repeating"
    Overlap_Settings Settings; // the overlap window's units, SC window and arc
    int Slider = 0;            // densogram size, kept for the results' views
};

// Whether the dialog offers box Box (1 to 9) for the spacing type: heads
// always; laterals except Equilateral; the offset boxes for Offset, the
// first of them for Double Row.
bool MS_Box_Offered(std::int16_t Spc_Type, int Box);

// A run that cannot start: the message (title "Profile", after a beep) and
// the box that gets the focus, its whole text selected or the caret at its
// end.
struct MS_Run_Refusal {
    std::string Message;
    int Focus_Box = 1;
    bool Select_All = false;
};

// "Spacing limited to 6.0 feet  ": the dialog's lower limit message, one
// more than an eighth of the radius of throw ("##0.0").  Its upper limit
// message is Upper_Limit_Message.
std::string MS_Lower_Limit_Message(const Program_State& State);

// The walk's refusals (end below start, too few or too many steps), then
// the distances every step would use: heads and laterals (Double Row: also
// the pattern width) above 0 and at most 100 catchment spacings of the
// shared profile; for Offset and Double Row the offset as the overlap window
// takes it (at most the upper limit, then at least 0 and below the heads:
// Offset_Message), for Double Row a pattern width of at least the laterals
// (Pattern_Width_Message).  The number of steps when the run may go.
struct MS_Run_Check {
    int Steps = 0;
    std::optional<MS_Run_Refusal> Refusal;
};
MS_Run_Check Check_MS_Run(const Program_State& State, const MS_Walk_Inputs& Walk);

// The theoretical application rate of a full-circle sprinkler of the
// current record at Spacing (typed order), in the displayed rate unit: 0
// unless the arc is 360 and there is a flow.  Metric records (units code 5
// or " 2") 60 x Q / (L x S), others 96.3 x Q / (L x S) in feet; Double Row
// twice that over the pattern width instead of the laterals.
float MS_Theoretical_Rate(const Program_State& State, const MS_Spacing& Spacing,
                          std::int16_t Spc_Type);

// "Calculating 30.0 x 30.0"; Offset adds " x " and the offset.
std::string MS_Progress_Text(const MS_Spacing& Spacing, std::int16_t Spc_Type);

// Puts the overlap window's evaluation in force for a run: its unit system,
// SC window and assumed arc (Settings), then its record or grid file read
// again in that unit system (a grid's read replaces the source's kept
// measured grid) with the arc applied to a record again.  Whatever another
// window put in the shared state since gives way.  The message when the data
// could not be read or the arc not assumed.
std::optional<std::string> Load_MS_Data(Program_State& State, Overlap_Source& Source,
                                        const Overlap_Settings& Settings,
                                        const Grid_File_Reader& Read_Grid);

// What a run borrows for its own run only: the unit system with its unit set
// and storage scale, the SC window, the assumed arc, the record with its
// profile and the grid's type code.  Each comes back as it stood when the
// scope was made, on every way out, so that the window that had put them in
// force finds them again.  The run leaves its spacing, grid and results.
class MS_Run_Scope {
public:
    explicit MS_Run_Scope(Program_State& State)
        : Units_(State.Units), SC_Pct_(State.Settings.SC_Window_Pct),
          Arc_(State.Reports.Assumed_Arc), Record_(State.Cur_Test), Profile_(State.Profile),
          Type_Code_(State.Grid.Grid_Type_Code) {}

private:
    Scoped_Units Units_;
    Scoped_Restore<std::int16_t> SC_Pct_;
    Scoped_Restore<std::int16_t> Arc_;
    Scoped_Restore<Test_Info_Rec> Record_;
    Scoped_Restore<Radial_Profile> Profile_;
    Scoped_Restore<std::string> Type_Code_;
};

// Told before each step: the step (from 1), the number of steps and the
// progress text.  False stops the run before that step.
using MS_Step_Callback = std::function<bool(int Step, int Steps, const std::string& Progress)>;

struct MS_Run_Result {
    enum class Outcome { Done, Refused, Stopped, Failed };
    Outcome What = Outcome::Done;
    Multi_Spc_Search Search;               // Done
    std::optional<MS_Run_Refusal> Refusal; // Refused
    std::string Failure;                   // Failed: the evaluation's message
};

// The first pass over the data in the shared state (see Load_MS_Data):
// Check_MS_Run, then per step the callback, the spacing, the overlap with
// its statistics and SC, and the row (CU, DU, SC, minimum, mean and
// maximum rate, theoretical rate).  The best step has the lowest SC that is
// above 0 and below 100, the earlier of equal ones.  Single Row's distances
// are handed back in the typed order after every step.
MS_Run_Result Run_Multi_Spacing(Program_State& State, const MS_Run_Inputs& Run,
                                const MS_Step_Callback& On_Step);

} // namespace olpra
