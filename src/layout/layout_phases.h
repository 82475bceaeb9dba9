// The layout window's phases and, for each, the state of every control that
// depends on the phase, held as data: the window applies a phase's rows and
// tests read the same rows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace olpra {

// The tool tips of the eleven tools, in the Tool menu's order.
inline constexpr std::array<const char*, 11> Tool_Tips = {
    "Blocking tool with border", "Blocking tool without border", "Line drawing tool",
    "Quarter-circle sprinklers", "Half-circle sprinklers",       "Variable arc sprinklers",
    "Full-circle sprinklers",    "Half-circle strip sprays",     "Full-circle strip sprays",
    "Sprinkler erasing tool",    "Sprinkler editing tool"};

enum class Layout_Phase {
    // The window just loaded: the drawing phase's settings, no layout shown,
    // the commands on a layout disabled.
    Load,
    // What Set_Mode sets: the drawing phase's tools and commands, without
    // showing the canvas, the strip, its first tools or Clear.
    Mode_Settings,
    // The drawing phase with its layout shown.
    Drawing,
    Placing,
    Densogram,
};

// One control's state in a phase.  Names are the controls' names with an
// index in parentheses ("Img_Tools(3)", "Mnu_Spr(10)"); a toolbar button is
// "Button:" followed by its key.  An empty optional leaves that side of the
// control as it was.
struct Phase_Control_State {
    std::string Name;
    std::optional<bool> Shown;
    std::optional<bool> Enabled;
};

// The rows of Phase, in the order the window applies them.
const std::vector<Phase_Control_State>& Phase_Controls(Layout_Phase Phase);

// The row of Name in Phase, or nullopt when the phase does not set it.
std::optional<Phase_Control_State> Phase_Control_Of(Layout_Phase Phase, const std::string& Name);

} // namespace olpra
