// The overlap window's densogram command: evaluates the spacing that the
// window shows and opens a new densogram window drawn for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/state.h"
#include "overlap/evaluation.h"
#include "platform/canvas.h"

namespace olpra {

namespace platform {
class Mdi_Main_Window;
}

class Densogram_Frm;

// What the overlap window's controls say when a command runs.
struct Overlap_Command_Inputs {
    Spacing_Boxes Boxes;   // Txt_Spc_Param(1) to (4)
    Overlap_Inputs Inputs; // the overlap catchment spacing and "Repeating"
    int Slider = 0;        // densogram size: 0 automatic, 1 to 10
    Overlap_Source Source; // the data the window evaluates
    // Receives the text that the offset box shows afterwards (Triangular and
    // Equilateral: half the distance between heads); left alone for the
    // other types and when the command is refused before reading the boxes.
    std::optional<std::string>* Offset_Text_Out = nullptr;
};

// What a result window asks of the rest of the program.
struct Result_Services {
    platform::Mdi_Main_Window* Main = nullptr;
    // The printer; the system printer when empty.
    std::function<std::unique_ptr<platform::Canvas>()> Make_Printer;
    // Puts a value into the overlap window's "Repeating" box (a print
    // restores its snapshot's choice there).
    std::function<void(std::int16_t Value)> Set_Repeat_Offset;
    // Reads a grid file, for a print of a grid evaluation.
    Grid_File_Reader Read_Grid;
};

// Checks and evaluates the spacing, then opens and draws a new densogram
// window.  Null when the command was refused; the reason was shown then.
Densogram_Frm* Show_Densogram(Program_State& State, const Overlap_Command_Inputs& Command,
                              const Result_Services& Services);

} // namespace olpra
