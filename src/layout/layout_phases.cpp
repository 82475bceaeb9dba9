/*
 * Builds the state of each layout phase's controls as plain tables, and looks up one control
 * within a phase. Each phase's rows come from a builder. Load and Shown_Drawing extend the drawing
 * rows by appending more rows, so a control can appear twice and the later row is the one that
 * counts. Phase_Controls builds every table once, on its first call, and returns references to
 * them. Phase_Control_Of merges one control's rows in table order.
 */
#include "layout/layout_phases.h"

#include <string>

namespace olpra {

namespace {

using Rows = std::vector<Phase_Control_State>;

// Forms an indexed control name: Indexed("Mnu_Spr", 3) gives "Mnu_Spr(3)", the form the header's
// names take.
std::string Indexed(const char* Name, int Index) {
    return std::string(Name) + "(" + std::to_string(Index) + ")";
}

// The states common to the drawing phase and the window's load.
Rows Drawing_Rows() {
    Rows R;
    R.push_back({"Pic_Clrs", false, {}});
    R.push_back({"Cmd_Spr", true, {}});
    R.push_back({"Mnu_Draw_Spr", true, {}});
    R.push_back({"Mnu_Anchor", true, {}});
    R.push_back({"Mnu_Command", true, {}});
    for (const char* Hidden :
         {"Mnu_Done", "Cmd_Close", "Cmd_SC", "Cmd_Grid", "Slider1", "Cmd_Compare", "Mnu_SC"}) {
        R.push_back({Hidden, false, {}});
    }
    for (int I = 0; I <= 10; ++I) {
        // Shows Mnu_Spr(0) to (2) and hides (3) to (10); the placing phase's rows do the reverse.
        R.push_back({Indexed("Mnu_Spr", I), I <= 2, {}});
    }
    for (int I = 3; I <= 7; ++I) {
        R.push_back({Indexed("Img_Tools", I), false, {}});
    }
    R.push_back({"Mnu_Fill", false, {}});
    R.push_back({"Mnu_Tool", true, {}});
    R.push_back({"Mnu_Edit", true, {}});
    R.push_back({"Lbl_Xy(1)", false, {}});
    R.push_back({"Lbl_Grid", true, {}});
    // This row and the Button rows set only Enabled, leaving the control's visibility as it was.
    R.push_back({"mnu_Ad_Comp", {}, false});
    R.push_back({"Mnu_Units", false, {}});
    for (const char* On : {"Backup", "Edit Grid", "Change Heads", "Run Time"}) {
        R.push_back({std::string("Button:") + On, {}, true});
    }
    for (const char* Off :
         {"Copy Densogram", "Fill Across", "Fill Down", "Fill Across Down", "Degree"}) {
        R.push_back({std::string("Button:") + Off, {}, false});
    }
    return R;
}

Rows Load_Rows() {
    // Load appends overrides to the drawing rows. Mnu_Tool, shown there, is hidden here, Mnu_Units
    // goes from hidden to shown, and the four buttons enabled there are disabled. A merged lookup
    // reads the appended value.
    Rows R = Drawing_Rows();
    // No layout is shown: no canvas, strip, bars or squares, and the menus
    // of the design with those of the drawing phase.
    for (const char* Hidden : {"Pic_Grid", "Pic_ToolBar", "Pic_XY", "HScroll1", "VScroll1",
                               "Pic_Gray(0)", "Pic_Gray(1)", "Pic_Gray(2)", "Mnu_Exit(1)"}) {
        R.push_back({Hidden, false, {}});
    }
    R.push_back({"Mnu_Tool", false, {}});
    R.push_back({"Mnu_Units", true, {}});
    for (const char* Off : {"Edit Grid", "Change Heads", "Run Time", "Backup", "Fill Across",
                            "Fill Down", "Fill Across Down", "Degree", "Save Layout File"}) {
        R.push_back({std::string("Button:") + Off, {}, false});
    }
    return R;
}

Rows Shown_Drawing_Rows() {
    // Appends the seven controls that Mode_Settings leaves out, so Drawing differs from
    // Mode_Settings only by these shown controls.
    Rows R = Drawing_Rows();
    for (const char* Shown : {"Pic_ToolBar", "Pic_XY", "Img_Tools(0)", "Img_Tools(1)",
                              "Img_Tools(2)", "Cmd_Clear", "Mnu_Exit(1)"}) {
        R.push_back({Shown, true, {}});
    }
    return R;
}

Rows Placing_Rows() {
    // Placing is built from scratch: Img_Tools(0) to (7) are all shown and every fill button is
    // enabled; only Copy Densogram stays disabled.
    Rows R;
    R.push_back({"Pic_ToolBar", true, {}});
    R.push_back({"Cmd_Spr", false, {}});
    for (int I = 0; I <= 7; ++I) {
        R.push_back({Indexed("Img_Tools", I), true, {}});
    }
    R.push_back({"Cmd_Clear", true, {}});
    R.push_back({"Cmd_Close", true, {}});
    for (const char* Hidden : {"Cmd_SC", "Cmd_Grid", "Cmd_Compare", "Slider1", "Lbl_Xy(1)",
                               "Mnu_Draw_Spr", "Mnu_SC", "Mnu_Units", "Pic_Clrs"}) {
        R.push_back({Hidden, false, {}});
    }
    R.push_back({"Pic_XY", true, {}});
    R.push_back({"Lbl_Grid", true, {}});
    R.push_back({"Mnu_Edit", true, {}});
    R.push_back({"Mnu_Tool", true, {}});
    for (int I = 0; I <= 10; ++I) {
        R.push_back({Indexed("Mnu_Spr", I), I >= 3, {}});
    }
    R.push_back({"Mnu_Fill", true, {}});
    R.push_back({"Mnu_Command", true, {}});
    R.push_back({"Mnu_Anchor", true, {}});
    R.push_back({"Mnu_Done", true, {}});
    R.push_back({"mnu_Ad_Comp", {}, false});
    R.push_back({"Mnu_Run_Time", {}, true});
    R.push_back({"Mnu_Exit(1)", true, {}});
    for (const char* On : {"Backup", "Edit Grid", "Change Heads", "Run Time", "Fill Across",
                           "Fill Down", "Fill Across Down", "Degree"}) {
        R.push_back({std::string("Button:") + On, {}, true});
    }
    R.push_back({"Button:Copy Densogram", {}, false});
    return R;
}

Rows Densogram_Rows() {
    // In the densogram phase the drawing tools and editing menus are hidden, while Cmd_SC,
    // Cmd_Grid, Slider1, Lbl_Xy(1) and Mnu_SC are shown.
    Rows R;
    R.push_back({"Pic_ToolBar", true, {}});
    R.push_back({"Cmd_Spr", false, {}});
    for (int I = 0; I <= 7; ++I) {
        R.push_back({Indexed("Img_Tools", I), false, {}});
    }
    R.push_back({"Cmd_Clear", true, {}});
    R.push_back({"Cmd_Close", false, {}});
    R.push_back({"Cmd_SC", true, {}});
    R.push_back({"Cmd_Grid", true, {}});
    // Cmd_Compare and mnu_Ad_Comp follow the scheduling coefficient.
    R.push_back({"Slider1", true, {}});
    R.push_back({"Pic_XY", false, {}});
    R.push_back({"Lbl_Xy(1)", true, {}});
    R.push_back({"Lbl_Grid", false, {}});
    for (const char* Hidden : {"Mnu_Edit", "Mnu_Tool", "Mnu_Fill", "Mnu_Anchor", "Mnu_Draw_Spr",
                               "Mnu_Done", "Mnu_Units"}) {
        R.push_back({Hidden, false, {}});
    }
    R.push_back({"Mnu_Command", true, {}});
    R.push_back({"Mnu_SC", true, {}});
    R.push_back({"Mnu_Exit(1)", true, {}});
    R.push_back({"Button:Backup", {}, true});
    R.push_back({"Button:Copy Densogram", {}, true});
    for (const char* Off : {"Edit Grid", "Change Heads", "Run Time", "Fill Across", "Fill Down",
                            "Fill Across Down", "Degree"}) {
        R.push_back({std::string("Button:") + Off, {}, false});
    }
    return R;
}

} // namespace

const std::vector<Phase_Control_State>& Phase_Controls(Layout_Phase Phase) {
    // Function-local statics: each table is built once, on the first call, and the returned
    // references stay valid for the rest of the run.
    static const Rows Load = Load_Rows();
    static const Rows Mode = Drawing_Rows();
    static const Rows Drawing = Shown_Drawing_Rows();
    static const Rows Placing = Placing_Rows();
    static const Rows Densogram = Densogram_Rows();
    // Densogram breaks out to the final return, which also serves any value outside the enum's
    // five.
    switch (Phase) {
    case Layout_Phase::Load:
        return Load;
    case Layout_Phase::Mode_Settings:
        return Mode;
    case Layout_Phase::Drawing:
        return Drawing;
    case Layout_Phase::Placing:
        return Placing;
    case Layout_Phase::Densogram:
        break;
    }
    return Densogram;
}

std::optional<Phase_Control_State> Phase_Control_Of(Layout_Phase Phase, const std::string& Name) {
    // Shown and Enabled merge separately, and a later row overrides only the sides it sets. In
    // Load, "Mnu_Tool" first reads Shown true from the drawing rows and then false from the
    // appended row, so the result is hidden.
    std::optional<Phase_Control_State> Found;
    // A later row overrides an earlier one of the same control.
    for (const Phase_Control_State& Row : Phase_Controls(Phase)) {
        if (Row.Name == Name) {
            if (!Found) {
                Found = Row;
            } else {
                // The optional is tested for being set, not for being true, so a later false still
                // replaces an earlier true.
                if (Row.Shown) {
                    Found->Shown = Row.Shown;
                }
                if (Row.Enabled) {
                    Found->Enabled = Row.Enabled;
                }
            }
        }
    }
    // Empty when no row names the control; names compare exactly, case included.
    return Found;
}

} // namespace olpra
