#include "views/searched_spacing.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/scoped_restore.h"
#include "platform/dialogs.h"
#include "views/densogram_frm.h"
#include "views/histogram_frm.h"
#include "views/overlap_densogram.h"
#include "views/overlap_histogram.h"

namespace olpra {

int Searched_Step(const Multi_Spc_Search& Search, int Row) {
    if (Search.Step_Count < 1) {
        return 0;
    }
    if (Row >= 0 && Row < Search.Step_Count) {
        return Row + 1;
    }
    if (Search.Best_Step >= 1 && Search.Best_Step <= Search.Step_Count) {
        return Search.Best_Step;
    }
    return 1;
}

MS_Spacing Searched_Spacing(const Multi_Spc_Search& Search, int Row) {
    const int Step = Searched_Step(Search, Row);
    if (Step < 1) {
        return {};
    }
    const std::vector<MS_Spacing> Walk = MS_Walk(Search.Walk, Step);
    return Walk.size() >= static_cast<std::size_t>(Step) ? Walk[static_cast<std::size_t>(Step - 1)]
                                                         : MS_Spacing{};
}

std::optional<std::string> Use_Searched_Spacing(Program_State& State,
                                                const Multi_Spc_Search& Search, int Row,
                                                const Grid_File_Reader& Read_Grid,
                                                Overlap_Source& Source) {
    const Overlap_Context& C = Search.Context;
    State.Units.Unit_System = C.Unit_System;
    State.Settings.SC_Window_Pct = C.SC_Window_Pct;
    State.Reports.Assumed_Arc = C.Assumed_Arc;
    State.Spacing.Repeat_Offset = C.Repeat_Offset;

    // The data the search evaluated, read again: whatever was loaded since
    // (another record, another grid, an arc assumed or taken back) gives way.
    Source = Search.Source;
    if (auto Error = Reload_Source(State, Source, Read_Grid)) {
        return Error;
    }
    // Every step of a grid search started from the grid as it was kept when
    // the search began; so does the view of a step.
    if (Source.Kind == Source_Full_Grid && Search.Source.Measured) {
        Source.Measured = Search.Source.Measured;
    }
    if (Source.Kind == Source_Profile && C.Assumed_Arc != 0) {
        if (auto Refusal = Apply_Assumed_Arc(State.Cur_Test, State.Profile, C.Assumed_Arc)) {
            return Refusal;
        }
    }

    const MS_Spacing Spacing = Searched_Spacing(Search, Row);
    Spacing_Inputs& S = State.Spacing;
    S.Spc_Type = C.Spc_Type;
    S.Data_Source = Source.Kind;
    S.Head_Spc = Spacing.Head_Spc;
    S.Lat_Spc = Spacing.Lat_Spc;
    S.Offset_Dist = Spacing.Offset_Dist;
    if (C.Spc_Type == Double_Row) {
        S.Pattern_Width = Spacing.Pattern_Width;
    }
    return std::nullopt;
}

namespace {

void Show_Failure(std::optional<platform::Hourglass>& Wait, const std::string& Message) {
    Wait.reset();
    platform::Ui().Beep();
    platform::Ui().Message(QString::fromStdString(Message), QStringLiteral("OLPRA"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
}

// The search's evaluation of the spacing of Row in the shared state: false
// when it could not be made (the reason was shown).
bool Evaluate_Searched_Spacing(Program_State& State, const Multi_Spc_Search& Search, int Row,
                               const Result_Services& Services,
                               std::optional<platform::Hourglass>& Wait, Overlap_Source& Source,
                               Overlap_Inputs& Inputs) {
    if (Searched_Step(Search, Row) < 1) {
        return false;
    }
    if (auto Error = Use_Searched_Spacing(State, Search, Row, Services.Read_Grid, Source)) {
        Show_Failure(Wait, *Error);
        return false;
    }
    Inputs = Search.Inputs;
    Inputs.Chk_Offset = Search.Context.Repeat_Offset;
    const Overlap_Status Status = Evaluate_Overlap(State, Inputs, Source.Measured.get(),
                                                   State.Spacing.Spc_Type != Single_Head);
    if (Status != Overlap_Status::Ok) {
        Show_Failure(Wait, Overlap_Status_Text(Status));
        return false;
    }
    return true;
}

// What a view of a row puts in force for its own run only: the search's
// unit system and unit set, SC window, record and profile, assumed arc,
// "Repeating" box, spacing type and data kind.  The view leaves its
// spacing, grid and results; everything else comes back as it stood, on
// every way out.
class Searched_View_Scope {
public:
    explicit Searched_View_Scope(Program_State& State)
        : Units_(State.Units), SC_Pct_(State.Settings.SC_Window_Pct), Record_(State.Cur_Test),
          Profile_(State.Profile), Arc_(State.Reports.Assumed_Arc),
          Repeat_Offset_(State.Spacing.Repeat_Offset), Type_(State.Spacing.Spc_Type),
          Source_(State.Spacing.Data_Source) {}

private:
    Scoped_Units Units_;
    Scoped_Restore<std::int16_t> SC_Pct_;
    Scoped_Restore<Test_Info_Rec> Record_;
    Scoped_Restore<Radial_Profile> Profile_;
    Scoped_Restore<std::int16_t> Arc_;
    Scoped_Restore<std::int16_t> Repeat_Offset_;
    Scoped_Restore<std::int16_t> Type_;
    Scoped_Restore<std::int16_t> Source_;
};

// A view's window once its scope has put back what was in force: the
// shared units, SC window and record are no longer the ones it was made in,
// so every print and copy of it starts by putting its own evaluation in
// force again, as after the window lost the focus.
template <typename Window> Window* Kept_Apart(Window* View) {
    if (View != nullptr) {
        View->Need_Restore = true;
    }
    return View;
}

} // namespace

Densogram_Frm* Show_Searched_Densogram(Program_State& State, const Multi_Spc_Search& Search,
                                       int Row, const Result_Services& Services) {
    const Searched_View_Scope Scope(State);
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    Overlap_Source Source;
    Overlap_Inputs Inputs;
    if (!Evaluate_Searched_Spacing(State, Search, Row, Services, Wait, Source, Inputs)) {
        return nullptr;
    }
    return Kept_Apart(Open_Densogram(State, Source, Inputs, Search.Slider, Services, Wait, true));
}

Histogram_Window* Show_Searched_Histogram(Program_State& State, const Multi_Spc_Search& Search,
                                          int Row, const Result_Services& Services) {
    const Searched_View_Scope Scope(State);
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    Overlap_Source Source;
    Overlap_Inputs Inputs;
    if (!Evaluate_Searched_Spacing(State, Search, Row, Services, Wait, Source, Inputs)) {
        return nullptr;
    }
    return Kept_Apart(Open_Histogram(State, Source, Inputs, Services));
}

} // namespace olpra
