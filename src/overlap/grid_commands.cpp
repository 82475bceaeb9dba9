/*
 * Each grid command first calls Prepare_Overlap_Grid, which checks and reads the spacing boxes and
 * then evaluates the overlap; a failure comes back as a refusal that holds the message and whether
 * to beep. Grid_Clipboard_Text formats each cell through General_Number_Text. Refine_Grid_For_Save
 * takes the factors from Current_Screen_Factors and decides whether to call Double_Grid once.
 */
#include "overlap/grid_commands.h"

#include <cstdint>

#include "common/numbers.h"
#include "engine/refine.h"
#include "platform/screen.h"

namespace olpra {

std::optional<Grid_Command_Refusal> Prepare_Overlap_Grid(Program_State& State,
                                                         const Spacing_Boxes& Boxes,
                                                         const Overlap_Inputs& Inputs,
                                                         const Measured_Grid* Measured) {
    // A bad spacing box is refused with a beep; a failed evaluation below is refused without one.
    if (auto Refusal = Check_Spacing_Boxes(State, Boxes)) {
        return Grid_Command_Refusal{*Refusal, true};
    }
    // The boxes are read into State only after the check passes, so a refused command leaves the
    // spacing as it was.
    Read_Spacing_Boxes(State, Boxes);
    const Overlap_Status Status = Evaluate_Overlap(State, Inputs, Measured, false);
    if (Status != Overlap_Status::Ok) {
        return Grid_Command_Refusal{Overlap_Status_Text(Status), false};
    }
    return std::nullopt;
}

std::string General_Number_Text(float Value) {
    std::string Text = Float_Text(Value);
    // Float_Text may drop the leading zero: ".5" becomes "0.5" here, and "-.25" becomes "-0.25" in
    // the next branch.
    if (!Text.empty() && Text.front() == '.') {
        Text.insert(0, 1, '0');
    } else if (Text.size() > 1 && Text[0] == '-' && Text[1] == '.') {
        Text.insert(1, 1, '0');
    }
    return Text;
}

std::string Grid_Clipboard_Text(const Grid_State& Grid) {
    std::string Text;
    for (int R = 1; R <= Grid.Grid_Rows; ++R) {
        for (int C = 1; C <= Grid.Grid_Cols; ++C) {
            // Cells outside Cur_Grid's bounds are written as 0, so the text always has Grid_Rows x
            // Grid_Cols values.
            const float V = Grid.Cur_Grid.In_Bounds(R, C) ? Grid.Cur_Grid(R, C) : 0.0f;
            Text += General_Number_Text(V);
            Text += '\t';
        }
        Text += "\r\n";
    }
    return Text;
}

Screen_Factors Current_Screen_Factors() {
    const platform::Screen_Metrics M = platform::Metrics();
    // Example: a screen 1920 x 1080 at 96 dpi is 28800 x 16200 twips, which gives the factors 3.0
    // and 2.25.
    return {M.Screen.width() * 1440.0 / M.Dpi_X / 9600.0,
            M.Screen.height() * 1440.0 / M.Dpi_Y / 7200.0};
}

bool Refine_Grid_For_Save(Program_State& State, int Slider, bool Automatic_OVS,
                          const Screen_Factors& Screen) {
    Grid_State& G = State.Grid;
    Spacing_Inputs& Sp = State.Spacing;
    const float C = Screen.H > 1.0 ? 8.0f : 6.0f;
    const float W = static_cast<float>(G.Grid_Cols) * C * static_cast<float>(G.Mirror_Cols);
    const float H = static_cast<float>(G.Grid_Rows) * C * static_cast<float>(G.Mirror_Rows);
    G.Grid_Refine = 1;
    bool Refine = false;
    if (Slider == 0) {
        // Example: C 8, Grid_Cols 20, Mirror_Cols 2 gives W 320, so 2 x (32 + 320) = 704 needs 500
        // x Screen.W above 704, which means Screen.W above 1.408.
        Refine = Automatic_OVS && static_cast<float>(500.0 * Screen.W) > 2.0f * (4.0f * C + W) &&
                 static_cast<float>(340.0 * Screen.H) > 2.0f * (4.0f * C + H);
    } else {
        Refine = Automatic_OVS && Slider > 5;
    }
    if (!Refine) {
        return false;
    }
    // A part circle is refined as a profile's pattern, as the densogram does.
    const std::int16_t Saved_Source = Sp.Data_Source;
    const float Arc =
        static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    if (Arc < 360) {
        Sp.Data_Source = Source_Profile;
    }
    Double_Grid(G, Sp);
    Sp.Data_Source = Saved_Source;
    G.Grid_Refine = 2;
    return true;
}

} // namespace olpra
