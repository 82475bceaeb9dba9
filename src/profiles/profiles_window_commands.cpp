// The profile window's commands: units, axes, overlap, comparison, copy and
// paste, delete, add, edit and print.

#include "profiles/profiles_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QString>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/running_command.h"
#include "platform/screen.h"
#include "profiles/axis_scaling.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_editor.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window_parts.h"
#include "reports/profile_report.h"

namespace olpra {

using namespace profiles_window_parts;

// ---------------------------------------------------------------------------
// Commands

void Profiles::Enable(QAction* Command, bool On) {
    // A null command is ignored, so callers may pass a menu item or button that this window never
    // made.
    if (Command == nullptr) {
        return;
    }
    // A file that may not be written keeps its writing commands disabled.
    const auto Button = [this](const char* Key) {
        // A key with no button gives nullptr. Command is never null past the check above, so an
        // absent button can never match it.
        const auto Found = Buttons.find(QString::fromLatin1(Key));
        return Found == Buttons.end() ? nullptr : Found->second;
    };
    // Six menu items and four toolbar buttons count as writing commands; every other command is
    // enabled or disabled exactly as asked.
    const bool Writes = Command == Mnu_Add || Command == Mnu_Edit || Command == Mnu_PEdit ||
                        Command == Mnu_Delete || Command == Mnu_PDelete || Command == Mnu_Paste ||
                        Command == Button("Add New Profile") || Command == Button("Edit Profile") ||
                        Command == Button("Delete Profile") ||
                        Command == Button("Paste Profile Data");
    // Only a request to enable is overruled, and only when the refusal text is non-empty; a
    // request to disable always goes through.
    if (Writes && On && !Profile_Write_Refusal(Open_, 0).empty()) {
        On = false;
    }
    // A command lacking a true Built_Property stays disabled whatever On says, because an unset
    // property reads as false.
    Command->setEnabled(On && Command->property(Built_Property).toBool());
}

void Profiles::Toolbar1_ButtonClick(const QString& Key) {
    // An unknown key, or a click on a disabled button, does nothing. The keys below match
    // case-insensitively, and a key that matches none of them also does nothing.
    const auto Found = Buttons.find(Key);
    if (Found == Buttons.end() || !Found->second->isEnabled()) {
        return;
    }
    if (Key.compare(QLatin1String("Open Profile File"), Qt::CaseInsensitive) == 0) {
        Open_Profile_File(true, 0);
    } else if (Key.compare(QLatin1String("Change Scale"), Qt::CaseInsensitive) == 0) {
        Cmd_Chg_Scale_Click();
    } else if (Key.compare(QLatin1String("Printer Setup"), Qt::CaseInsensitive) == 0) {
        Mnu_Print_Set_Click();
    } else if (Key.compare(QLatin1String("Copy Profile"), Qt::CaseInsensitive) == 0) {
        Copy_Profile_Picture();
    } else if (Key.compare(QLatin1String("Add New Profile"), Qt::CaseInsensitive) == 0) {
        // Adding goes through the menu action rather than a direct call, so it runs exactly as a
        // menu click would.
        Mnu_Add->trigger();
    } else if (Key.compare(QLatin1String("Edit Profile"), Qt::CaseInsensitive) == 0) {
        Edit_Profile();
    } else if (Key.compare(QLatin1String("Delete Profile"), Qt::CaseInsensitive) == 0) {
        Delete_Profiles();
    } else if (Key.compare(QLatin1String("Print Profile"), Qt::CaseInsensitive) == 0) {
        Print_Profile();
    } else if (Key.compare(QLatin1String("Copy Profile Data"), Qt::CaseInsensitive) == 0) {
        Cmd_Copy_Prof_Click();
    } else if (Key.compare(QLatin1String("Paste Profile Data"), Qt::CaseInsensitive) == 0) {
        Cmd_Paste_Click();
    } else if (Key.compare(QLatin1String("Overlap"), Qt::CaseInsensitive) == 0) {
        Overlap_Profile();
    }
}

void Profiles::Toolbar2_ButtonClick(const QString& Key) {
    // The chosen system is stored in the settings before switching, and From_Button is true, so
    // Switch_Units sets the menu ticks itself once the reload is done.
    if (Key.compare(QLatin1String("English Units"), Qt::CaseInsensitive) == 0) {
        State_.Settings.Chosen_Unit_System = English_System;
        Switch_Units(false, true);
    } else if (Key.compare(QLatin1String("Metric Units"), Qt::CaseInsensitive) == 0) {
        State_.Settings.Chosen_Unit_System = Metric_System;
        Switch_Units(true, true);
    }
}

void Profiles::Show_Units(bool Metric_Pressed, std::optional<bool> Metric_Ticked) {
    // The two buttons always follow Metric_Pressed. The menu ticks change only when Metric_Ticked
    // holds a value; nullopt leaves them as they are.
    Buttons[QStringLiteral("Metric Units")]->setChecked(Metric_Pressed);
    Buttons[QStringLiteral("English Units")]->setChecked(!Metric_Pressed);
    if (Metric_Ticked) {
        Mnu_Metric->setChecked(*Metric_Ticked);
        Mnu_English->setChecked(!*Metric_Ticked);
    }
}

void Profiles::Switch_Units(bool Metric, bool From_Button) {
    // From a button, the menu ticks are left alone until the end; from the menu, both the buttons
    // and the ticks follow Metric at once.
    Show_Units(Metric, From_Button ? std::nullopt : std::optional<bool>(Metric));
    if (Metric) {
        Set_Metric_Units(State_.Units);
        State_.Units.Unit_System = Metric_System;
    } else {
        Set_English_Units(State_.Units);
        State_.Units.Unit_System = English_System;
    }
    // An open file is read again so its list and chart show the new units. The current line is
    // kept, and -1 becomes 0; with no file open, nothing is reloaded.
    if (!Open_.Prof_File_Path.empty()) {
        Open_Profile_File(false, std::max(Current_Line(), 0));
    }
    if (From_Button) {
        Mnu_Metric->setChecked(Metric);
        Mnu_English->setChecked(!Metric);
    }
}

void Profiles::Mnu_English_Click() {
    State_.Settings.Chosen_Unit_System = English_System;
    Switch_Units(false, false);
}

void Profiles::Mnu_Metric_Click() {
    State_.Settings.Chosen_Unit_System = Metric_System;
    Switch_Units(true, false);
}

// Any value other than Metric_System is taken as English, and the result is always true.
bool Profiles::Take_Unit_System(std::int16_t System) {
    if (System == Metric_System) {
        Mnu_Metric_Click();
    } else {
        Mnu_English_Click();
    }
    return true;
}

void Profiles::Edit_Axis_Scale() {
    // The callback redraws the chart with the new scale and gives the focus back to the record
    // list; the flag tells whether the list holds any records.
    olpra::Edit_Axis_Scale(State_, Lst_Recs->topLevelItemCount() > 0, Services_.Main, [this] {
        Draw_Chart();
        Lst_Recs->setFocus();
    });
}

void Profiles::Cmd_Chg_Scale_Click() {
    olpra::Cmd_Chg_Scale_Click(State_, Lst_Recs->topLevelItemCount() > 0, this, Services_.Main,
                               [this] {
                                   Draw_Chart();
                                   Lst_Recs->setFocus();
                               });
}

void Profiles::Mnu_X_Click() {
    // The axis is chosen in the chart state before the scale dialog opens, so the dialog edits
    // that axis.
    Choose_Axis(State_.Chart, true);
    Edit_Axis_Scale();
}

void Profiles::Mnu_Y_Click() {
    Choose_Axis(State_.Chart, false);
    Edit_Axis_Scale();
}

void Profiles::Mnu_Icon_Click(int Index) {
    // Without a main window nothing is arranged. Only indexes 0 to 3 pick an arrange code; any
    // other index is ignored.
    if (Services_.Main == nullptr) {
        return;
    }
    if (Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

void Profiles::Mnu_Print_Set_Click() {
    platform::Ui().Printer_Setup();
}

bool Profiles::Overlap_Profile() {
    // The overlap is handed on only after three checks pass in order: the chart is drawn, the
    // radius is above 1, and the file bytes pass the integrity check.
    const Chart_Result Read = Draw_Chart();
    // A record the chart could not read and derive leaves the profile of
    // another record in force: nothing is handed on.
    if (!Read.Drawn) {
        // A chart that was not drawn but did not fail returns false silently; a failure shows its
        // own reason, or the generic failure text when that reason is empty.
        if (Read.Failed) {
            platform::Ui().Beep();
            platform::Ui().Message(Read.Reason.empty() ? Failure_Text(Read)
                                                       : QString::fromStdString(Read.Reason),
                                   QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                                   platform::Msg_Buttons::OK);
        }
        return false;
    }
    const float Radius = State_.Profile.Radius_Throw;
    // Written as a negation so that NaN is refused as well: a radius of 1.0 is refused, 1.5
    // passes.
    if (!(Radius > 1.0f)) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("Radius is too small"), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return false;
    }
    // The check looks at the bytes as the file holds them, before the chart
    // rewrote the catchment count of its copy.
    if (Read.As_Read && !Passes_Integrity_Check(*Read.As_Read)) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("QOV profile has been modified, can not overlap"),
                               QStringLiteral("Profile"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        return false;
    }
    State_.Shell.Dialog_Return = Dialog_Init_Overlap;
    if (Services_.Show_Overlap) {
        Services_.Show_Overlap(Open_.Prof_File_Path, static_cast<std::int16_t>(Current_Line() + 1));
    }
    return true;
}

void Profiles::Copy_Profile_Picture() {
    platform::Copy_Picture_To_Clipboard(*Pic_Prof);
}

std::vector<int> Profiles::Selected_Lines() const {
    std::vector<int> Lines;
    // Lines come out in ascending row order, whatever order the rows were selected in.
    for (QTreeWidgetItem* Item : Lst_Recs->selectedItems()) {
        Lines.push_back(Lst_Recs->indexOfTopLevelItem(Item));
    }
    std::sort(Lines.begin(), Lines.end());
    return Lines;
}

void Profiles::Add_To_Comparison_Click() {
    // Nothing is added until a record has been read into Last_Read_.
    if (!Last_Read_) {
        return;
    }
    Add_To_Comparison(Comparison_, *Last_Read_, State_.Units.Cur_Units);
    // The combo box is refilled from the comparison's lines and set to the line it shows, so it
    // always mirrors Comparison_. Display is enabled only when the comparison can be shown.
    Combo1->clear();
    Combo1->addItems(Comparison_.Lines);
    Combo1->setCurrentIndex(Comparison_.Shown_Line);
    const bool Can = Can_Display_Comparison(Comparison_);
    Cmd_Display->setEnabled(Can);
    Enable(Mnu_Display, Can);
    Lst_Recs->setFocus();
}

void Profiles::Display_Comparison_Click() {
    Lst_Recs->setFocus();
    Display_Comparison(State_, Comparison_, this, Services_.Make_Printer);
}

void Profiles::Clear_Comparison_Click() {
    // Clearing always disables both the display button and the display menu item.
    Clear_Comparison(Comparison_);
    Combo1->clear();
    Cmd_Display->setEnabled(false);
    Enable(Mnu_Display, false);
    Lst_Recs->setFocus();
}

void Profiles::Cmd_Copy_Prof_Click() {
    // Paste becomes enabled only when at least one record was copied; a copy of nothing leaves it
    // as it was.
    if (Copy_Profile_Records(Open_, Selected_Lines(), Copied_) > 0) {
        Enable(Mnu_Paste, true);
        Enable(Buttons[QStringLiteral("Paste Profile Data")], true);
    }
}

void Profiles::Cmd_Paste_Click() {
    // Only a Done status reopens the file, with the line the paste chose selected; any other
    // status leaves the window untouched.
    const Records_Change R = Paste_Profile_Records(Open_, Copied_, Current_Line());
    if (R.Status == Records_Status::Done) {
        Open_Profile_File(false, R.Select_Index);
    }
}

void Profiles::Delete_Profiles() {
    // As with paste, the file is reloaded only on Done, and the selection moves to the index the
    // deletion returns.
    const Records_Change R = Delete_Profile_Records(Open_, Selected_Lines(), Current_Line());
    if (R.Status == Records_Status::Done) {
        Open_Profile_File(false, R.Select_Index);
    }
}

// Places the record editor centred over the main window, 800 twips from the
// top of the screen.
static void Place_Editor(QWidget& Editor, QWidget* Main) {
    // Without a main window, the screen width is used instead. For example, a width of 1000 and an
    // editor 400 wide give x = 300.
    const int Main_Width = Main != nullptr ? Main->width() : platform::Metrics().Screen.width();
    Editor.move((Main_Width - Editor.width()) / 2, platform::Twips_To_Pixels_Y(800));
}

void Profiles::Add_New_Profile() {
    if (Refuse_Profile_Write(Open_, 1)) {
        return;
    }
    // The unit controls follow the unit system in force.
    const bool Metric = State_.Units.Unit_System != English_System;
    Show_Units(Metric, Metric);
    if (Metric) {
        Set_Metric_Units(State_.Units);
    } else {
        Set_English_Units(State_.Units);
    }
    // The catch values and the spacing are cleared so that the editor starts on an empty record.
    State_.Profile.Catch_Vals.fill(0.0f);
    // Value_Round is 1000 when the distance factor is exactly 1, and 10 for any other factor.
    State_.Units.Value_Round = State_.Units.Cur_Units.Dist_Factor == 1.0f ? 1000 : 10;
    State_.Profile.Catch_Spc = 0;
    Profile_Test_Info Editor(State_, Open_, Current_Line(), this);
    Draw_Profile(*Editor.Pic_Profile, 2, State_);
    Lst_Recs->setFocus();
    // The return is Dialog_OK while the editor runs. Afterwards it is reset to Dialog_Nothing,
    // unless the editor left Dialog_Info_Closed.
    State_.Shell.Dialog_Return = Dialog_OK;
    Place_Editor(Editor, Services_.Main);
    platform::Ui().Run_Modal(Editor);
    if (State_.Shell.Dialog_Return != Dialog_Info_Closed) {
        State_.Shell.Dialog_Return = Dialog_Nothing;
    }
    // A non-negative saved line means the editor wrote a record: the file is reopened with that
    // line selected.
    if (Editor.Saved_Line() >= 0) {
        Open_Profile_File(false, Editor.Saved_Line());
    } else {
        // What was typed in the editor is no part of the record shown: the
        // shared profile and units are those of the current line again.
        Draw_Chart();
    }
}

void Profiles::Edit_Profile() {
    if (Open_.Prof_File_Path.empty()) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("No file open"), QStringLiteral("OLPRA"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    if (Refuse_Profile_Write(Open_, 0)) {
        return;
    }
    const int Line = Current_Line();
    if (Line < 0) {
        return;
    }
    // The editor works on the selected record as its file holds it: after a
    // record the chart could not draw, the shared record is another one.
    Test_Info_Rec Own;
    std::optional<Load_Status> Refused;
    // Records in the file are numbered from 1, so the list line is shifted by one.
    if (!Open_.File.Read(Line + 1, Own)) {
        Refused = Load_Status::No_Such_Record;
    } else {
        // A count beyond the 60 catch cans, or catch values no number
        // holds, cannot be shown in the editor, and saving what it shows
        // would lose them.  A duration or a spacing the loader refuses can
        // be mended there.
        Unit_State Scratch = State_.Units;
        // The trial derivation works on a copy of the units whose callback is cleared, and its
        // profile is thrown away; only the status is kept.
        Scratch.On_Units_Ticked = nullptr;
        Radial_Profile Ignored;
        const Load_Status Status = Derive_Radial_Profile(Own, Scratch, Ignored);
        if (Status == Load_Status::Too_Many_Catchments ||
            Status == Load_Status::Negative_Catchments || Status == Load_Status::Bad_Rates) {
            Refused = Status;
        }
        // The loader stops at a duration of 0 before it looks at the catch
        // values; the editor takes them as amounts of the record's system.
        const double Scale = Is_Metric_Record(Own) ? 10.0 : 1000.0;
        // Slots 0 to Max_Catch inclusive are checked, reading the first four characters of each.
        // The negated comparison refuses infinity and NaN, and the loop stops at the first
        // refusal.
        for (int K = 0; K <= Max_Catch && !Refused; ++K) {
            const double Amount = Leading_Number(Own.Catch_Slot(K).substr(0, 4)) / Scale;
            if (!(std::fabs(Amount) <= std::numeric_limits<float>::max())) {
                Refused = Load_Status::Bad_Rates;
            }
        }
    }
    if (Refused) {
        platform::Ui().Beep();
        platform::Ui().Message(QString::fromStdString(Load_Status_Text(*Refused)),
                               QStringLiteral("Profile"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        return;
    }
    // The editor shows the values as stored: switch to the record's units.
    Switch_Units(Is_Metric_Record(Own), false);
    Profile_Test_Info Editor(State_, Open_, Current_Line(), this);
    Editor.Show_Record(Own);
    Lst_Recs->setFocus();
    // Unlike adding, editing starts with Dialog_Nothing and does not adjust the return after the
    // editor closes.
    State_.Shell.Dialog_Return = Dialog_Nothing;
    Place_Editor(Editor, Services_.Main);
    platform::Ui().Run_Modal(Editor);
    if (Editor.Saved_Line() >= 0) {
        Open_Profile_File(false, Editor.Saved_Line());
    } else {
        Draw_Chart();
    }
}

void Profiles::Print_Profile() {
    // The run lets events in between the records: nothing starts again,
    // nothing else starts and nothing closes until the job has ended.
    const platform::Running_Command Running(this);
    // A printer from the Make_Printer service is used when one is given; otherwise the system
    // printer is opened with the window title and the current directory.
    std::unique_ptr<platform::Canvas> Printer =
        Services_.Make_Printer
            ? Services_.Make_Printer()
            : platform::Open_Printer(windowTitle(), QString::fromStdString(State_.Shell.Cur_Dir));
    const int Lines = Lst_Recs->topLevelItemCount();
    // The callback is asked about each list line in turn; false skips that line, true lets it be
    // printed with the chart just drawn.
    Print_Profile_Run(*Printer, State_, Lines, [this](int I) {
        QTreeWidgetItem* Item = Lst_Recs->topLevelItem(I);
        if (Item == nullptr || !Item->isSelected()) {
            return false;
        }
        // Making the line current keeps the other selected lines selected,
        // so every selected record is printed.
        Rec_Num_Busy_ = true;
        Lst_Recs->setCurrentItem(Item, 0, QItemSelectionModel::NoUpdate);
        Rec_Num_Busy_ = false;
        // A record that cannot be drawn is left out, never printed with the
        // values of the one before.
        if (!Draw_Chart().Drawn) {
            return false;
        }
        // Pending events run before the record is reported ready for printing.
        QCoreApplication::processEvents();
        return true;
    });
}

void Profiles::Mnu_Exit_Click() {
    // The overlap window is closed first. Then the sub-window holding this form is closed, or the
    // form itself when it has no sub-window.
    if (Services_.Close_Overlap) {
        Services_.Close_Overlap();
    }
    if (QWidget* Sub = Sub_Window()) {
        Sub->close();
    } else {
        close();
    }
}

} // namespace olpra
