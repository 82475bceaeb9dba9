// What every member of the shared state is, member by member: part of the
// evaluation that each window keeps and the event delivery exchanges
// (common/evaluation_in_force.h), the state of a window there is only one
// of, which only that window's own handlers change, or program-wide on
// purpose, with the reason.  A test reads the declarations of the groups
// and fails for a member that is not listed here (or listed and gone), so
// that nobody adds to the shared state without this choice.
#pragma once

namespace olpra {

// Says how a member of the shared state is classified. Only the Group kind names a member of
// Program_State itself; the other three kinds classify the members of the groups. In the table,
// Group and Evaluation rows leave Reason at its default, and every Single_Window and Program_Wide
// row states one.
enum class State_Choice {
    // Rows of this kind have Program_State as their Group and the member's own name, such as Units
    // or Layout, as Member. The members inside the groups then appear in rows of their own, with
    // the declaring type's name as Group, as with Compare_State.
    Group,         // a member of Program_State: a group, its members listed
    // The three Unit_Values rows of this kind, Cur_Units, Value_Round and Unit_System, are exactly
    // the members that Units_In_Force saves, replaces for one command and restores. Grid,
    // statistics, spacing, profile, histogram and report results are of this kind as well.
    Evaluation,    // exchanged with each window's own evaluation
    // The rows of this kind are Shell_State's Cur_File_Name and every member of Chart_State and
    // Layout_State; each Reason names the window that owns the member. The choice holds only while
    // there is at most one window of that kind, since any second one would read and change the
    // same values.
    Single_Window, // the one window of its kind keeps it; only it changes it
    // Every User_Settings row is of this kind, as are every Shell_State row but Cur_File_Name,
    // Unit_State's On_Units_Ticked, all three Report_State rows and both Compare_State rows.
    // Append_Compare_Entry, Clear_Compare_List and Replace_Compare_List all change that one shared
    // list. Print_Err is cleared by the comparison printouts before each page is run.
    Program_Wide,  // the same for every window, on purpose
};

// One row of State_Choices. A member is identified by the pair of Group and Member, not by Member
// alone. Offset_Dist appears under both Spacing_Inputs and Layout_State, and Unit_System under
// both User_Settings and Unit_Values, each with a different choice. The table is constexpr, so its
// texts are string literals with static storage.
struct State_Member_Choice {
    // The name of the declaration that holds the member; Program_State for the Group rows.
    const char* Group;
    // The member's name as declared. The test compares these texts with the declarations, so
    // renaming a member means renaming its row too. Otherwise the test sees one member unlisted
    // and one row without a member.
    const char* Member;
    // Which of the four kinds applies to this member of this group.
    State_Choice Choice;
    // Why a member that is not part of an evaluation is what it is.
    const char* Reason = "";
};

// clang-format off
inline constexpr State_Member_Choice State_Choices[] = {
    {"Program_State", "Settings", State_Choice::Group},
    {"Program_State", "Shell", State_Choice::Group},
    {"Program_State", "Units", State_Choice::Group},
    {"Program_State", "Cur_Test", State_Choice::Group},
    {"Program_State", "Profile", State_Choice::Group},
    {"Program_State", "Spacing", State_Choice::Group},
    {"Program_State", "Grid", State_Choice::Group},
    {"Program_State", "Stats", State_Choice::Group},
    {"Program_State", "Hist", State_Choice::Group},
    {"Program_State", "Reports", State_Choice::Group},
    {"Program_State", "Chart", State_Choice::Group},
    {"Program_State", "Compare", State_Choice::Group},
    {"Program_State", "Layout", State_Choice::Group},

    {"Evaluation_Settings", "SC_Window_Pct", State_Choice::Evaluation},
    {"User_Settings", "Chosen_SC_Window_Pct", State_Choice::Program_Wide, "the user's last choice, written as the default and given to a window opened with none open"},
    {"User_Settings", "Chosen_Unit_System", State_Choice::Program_Wide, "the user's last choice, given to a window opened with none open"},
    {"User_Settings", "Unit_System", State_Choice::Program_Wide, "the units of the next start, a setting"},
    {"User_Settings", "X_Custom", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "Y_Custom", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "X_Max", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "Y_Max", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "X_Major", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "Y_Major", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "X_Minor", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "Y_Minor", State_Choice::Program_Wide, "the profile chart's axes, a setting"},
    {"User_Settings", "Init_Drive", State_Choice::Program_Wide, "the default data folder, a setting"},
    {"User_Settings", "Init_Dir", State_Choice::Program_Wide, "the default data folder, a setting"},
    {"User_Settings", "Excel_Path", State_Choice::Program_Wide, "a setting"},
    {"User_Settings", "Dens_Color", State_Choice::Program_Wide, "how every densogram prints, a setting"},
    {"User_Settings", "Start_Top", State_Choice::Program_Wide, "the main window's placement, a setting"},
    {"User_Settings", "Start_Left", State_Choice::Program_Wide, "the main window's placement, a setting"},
    {"User_Settings", "Start_Bottom", State_Choice::Program_Wide, "the main window's placement, a setting"},
    {"User_Settings", "Start_Right", State_Choice::Program_Wide, "the main window's placement, a setting"},
    {"User_Settings", "Start_Place", State_Choice::Program_Wide, "the main window's placement, a setting"},
    {"User_Settings", "Data_URL", State_Choice::Program_Wide, "a setting"},
    {"User_Settings", "Title_Font", State_Choice::Program_Wide, "the fonts of every report, a setting"},
    {"User_Settings", "Body_Font", State_Choice::Program_Wide, "the fonts of every report, a setting"},
    {"User_Settings", "Hist_Pct", State_Choice::Program_Wide, "the kind of histogram window opened next, a setting"},
    {"User_Settings", "Dens_Multi", State_Choice::Program_Wide, "how every densogram is shaded, a setting"},
    {"User_Settings", "Distort_3D", State_Choice::Program_Wide, "the 3-D views' distortion, a setting"},

    {"Shell_State", "Cur_Dir", State_Choice::Program_Wide, "the data folder every file dialog without a folder of its own starts in"},
    {"Shell_State", "Startup_File", State_Choice::Program_Wide, "the command line's file, taken once by the window it opens"},
    {"Shell_State", "Cur_File_Name", State_Choice::Single_Window, "the grid window's selection, read by the commands it runs"},
    {"Shell_State", "Avg_Char_Width", State_Choice::Program_Wide, "a measure of the system font"},
    {"Shell_State", "Dlg_Base_X", State_Choice::Program_Wide, "a measure of the system font"},
    {"Shell_State", "Always_Append", State_Choice::Program_Wide, "the user's answer for every profile file of the run"},
    {"Shell_State", "Prev_Entries", State_Choice::Program_Wide, "the texts of the last record saved, offered to the next one whatever its file"},
    {"Shell_State", "Sheet_Count", State_Choice::Program_Wide, "numbers the spreadsheet exports of the whole run"},
    {"Shell_State", "User_Created_Tag", State_Choice::Program_Wide, "a constant of the program"},
    {"Shell_State", "Dens_Palette", State_Choice::Program_Wide, "a constant of the program"},
    {"Shell_State", "Open_Child_Count", State_Choice::Program_Wide, "the main window's count of its children"},
    {"Shell_State", "Dialog_Return", State_Choice::Program_Wide, "handed from a modal dialog to the command that ran it, within that command"},
    {"Shell_State", "Save_Settings", State_Choice::Program_Wide, "the main window's writer of the settings"},

    {"Unit_Values", "Cur_Units", State_Choice::Evaluation},
    {"Unit_Values", "Value_Round", State_Choice::Evaluation},
    {"Unit_Values", "Unit_System", State_Choice::Evaluation},
    {"Unit_State", "On_Units_Ticked", State_Choice::Program_Wide, "the main window's Units menu, which shows the window it serves"},

    {"Test_Info_Rec", "Bytes", State_Choice::Evaluation},

    {"Radial_Profile", "Catch_Vals", State_Choice::Evaluation},
    {"Radial_Profile", "Num_Catch", State_Choice::Evaluation},
    {"Radial_Profile", "Catch_Spc", State_Choice::Evaluation},
    {"Radial_Profile", "Leg_Extent", State_Choice::Evaluation},
    {"Radial_Profile", "Test_Minutes", State_Choice::Evaluation},
    {"Radial_Profile", "Value_Divisor", State_Choice::Evaluation},
    {"Radial_Profile", "Radius_Throw", State_Choice::Evaluation},

    {"Spacing_Inputs", "Spc_Type", State_Choice::Evaluation},
    {"Spacing_Inputs", "Head_Spc", State_Choice::Evaluation},
    {"Spacing_Inputs", "Lat_Spc", State_Choice::Evaluation},
    {"Spacing_Inputs", "Offset_Dist", State_Choice::Evaluation},
    {"Spacing_Inputs", "Pattern_Width", State_Choice::Evaluation},
    {"Spacing_Inputs", "Data_Source", State_Choice::Evaluation},
    {"Spacing_Inputs", "Repeat_Offset", State_Choice::Evaluation},

    {"Grid_State", "Cur_Grid", State_Choice::Evaluation},
    {"Grid_State", "Grid_Rows", State_Choice::Evaluation},
    {"Grid_State", "Grid_Cols", State_Choice::Evaluation},
    {"Grid_State", "Head_Row", State_Choice::Evaluation},
    {"Grid_State", "Head_Col", State_Choice::Evaluation},
    {"Grid_State", "Mirror_Rows", State_Choice::Evaluation},
    {"Grid_State", "Mirror_Cols", State_Choice::Evaluation},
    {"Grid_State", "Grid_Refine", State_Choice::Evaluation},
    {"Grid_State", "Built_From", State_Choice::Evaluation},
    {"Grid_State", "Row_Catch_Spc", State_Choice::Evaluation},
    {"Grid_State", "Col_Catch_Spc", State_Choice::Evaluation},
    {"Grid_State", "Grid_Type_Code", State_Choice::Evaluation},
    {"Grid_State", "Audit_Record", State_Choice::Evaluation},
    {"Grid_State", "Grid_Entry_Mode", State_Choice::Evaluation},

    {"Stat_Results", "Stat_Mean", State_Choice::Evaluation},
    {"Stat_Results", "Stat_Min", State_Choice::Evaluation},
    {"Stat_Results", "Stat_Max", State_Choice::Evaluation},
    {"Stat_Results", "Stat_DU", State_Choice::Evaluation},
    {"Stat_Results", "Stat_CU", State_Choice::Evaluation},
    {"Stat_Results", "Stat_SC", State_Choice::Evaluation},
    {"Stat_Results", "Win_Rows", State_Choice::Evaluation},
    {"Stat_Results", "Win_Cols", State_Choice::Evaluation},
    {"Stat_Results", "Win_Cells", State_Choice::Evaluation},
    {"Stat_Results", "SC_Win_Rows", State_Choice::Evaluation},
    {"Stat_Results", "SC_Win_Cols", State_Choice::Evaluation},
    {"Stat_Results", "Dry_Row", State_Choice::Evaluation},
    {"Stat_Results", "Dry_Col", State_Choice::Evaluation},
    {"Stat_Results", "Dry_Mean", State_Choice::Evaluation},
    {"Stat_Results", "Wet_Row", State_Choice::Evaluation},
    {"Stat_Results", "Wet_Col", State_Choice::Evaluation},
    {"Stat_Results", "Wet_Mean", State_Choice::Evaluation},

    {"Hist_State", "Hist_Classes", State_Choice::Evaluation},
    {"Hist_State", "Hist_Max", State_Choice::Evaluation},
    {"Hist_State", "Hist_Top", State_Choice::Evaluation},
    {"Hist_State", "Hist_Cells", State_Choice::Evaluation},

    {"Evaluation_Reports", "Assumed_Arc", State_Choice::Evaluation},
    {"Evaluation_Reports", "Data_Max", State_Choice::Evaluation},
    {"Evaluation_Reports", "Dens_Scale", State_Choice::Evaluation},
    {"Evaluation_Reports", "Dens_Cell_Size", State_Choice::Evaluation},
    {"Evaluation_Reports", "Slide_Table", State_Choice::Evaluation},
    {"Report_State", "Org_Name", State_Choice::Program_Wide, "the organisation every report is printed for, a setting"},
    {"Report_State", "Report_Sub_Head", State_Choice::Program_Wide, "the sub-heading typed in a print dialog, offered to the next print of any window"},
    {"Report_State", "Print_Err", State_Choice::Program_Wide, "the state of the one printer, within one print run"},

    {"Chart_State", "Plot_Left", State_Choice::Single_Window, "the profile window's chart"},
    {"Chart_State", "Plot_Top", State_Choice::Single_Window, "the profile window's chart"},
    {"Chart_State", "Plot_Right", State_Choice::Single_Window, "the profile window's chart"},
    {"Chart_State", "Plot_Bottom", State_Choice::Single_Window, "the profile window's chart"},
    {"Chart_State", "Edit_X_Axis", State_Choice::Single_Window, "the profile window's axis dialog"},
    {"Chart_State", "Edit_Y_Axis", State_Choice::Single_Window, "the profile window's axis dialog"},

    {"Compare_State", "Compare_List", State_Choice::Program_Wide, "every window adds its systems to the one list the comparison window shows"},
    {"Compare_State", "Compare_Count", State_Choice::Program_Wide, "every window adds its systems to the one list the comparison window shows"},

    {"Layout_State", "Spr_Types", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Spr_Lists", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Spr_List_Texts", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "List_Max", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Width", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Height", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Unit_Length", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Unit_System", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Point_Size", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Set_Point_Size", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Border_Units", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Divisions", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Draw_Pts", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Poly_Info", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Num_Poly", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Cell_Map", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Heads", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Head_Info", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Num_Profiles", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Picked_Head", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Layout_Open", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Place_Phase", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Dens_View", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Saved", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Cancel", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Grid_Resize", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Refined", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Layout_File", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Lay_Dir", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Outside_Place", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Auto_Rotate", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Rot_Degree", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Cur_Spr_Type", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Cur_Type_Arc", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Fill_Dist_Across", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Fill_Dist_Down", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Offset_Dist", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Fill_Count", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Last_Step_Fill", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Last_Place_X", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Last_Place_Y", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Srch_Type", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Srch_Arc", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Srch_Grids", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Srch_Profiles", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Srch_All_Arcs", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Results", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Result_Units", State_Choice::Single_Window, "the layout window's"},
    {"Layout_State", "Identify_Heads", State_Choice::Single_Window, "the layout window's"},
};
// clang-format on

} // namespace olpra
