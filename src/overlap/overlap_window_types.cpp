// The overlap window's spacing types and arc assumptions.

#include "overlap/overlap_window.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "comparison/compare_list.h"
#include "overlap/grid_commands.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_print.h"
#include "overlap/overlap_window_parts.h"
#include "overlap/print_all_rpts.h"
#include "overlap/spacing_diagram.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {

using namespace overlap_window_parts;

// ---- Spacing types ------------------------------------------------------

void Overlap::Show_Type(int Index) {
    // Ticks only the menu item and the toolbar button at Index and unticks the other six, so an
    // Index outside 0 to 6 leaves all seven unticked.
    for (int I = 0; I < 7; ++I) {
        Mnu_Type[static_cast<std::size_t>(I)]->setChecked(I == Index);
    }
    for (int I = 0; I < 7; ++I) {
        Buttons[QString::fromLatin1(Type_Keys[static_cast<std::size_t>(I)])]->setChecked(I ==
                                                                                         Index);
    }
    // Index 5 is "Single Head" in Type_Keys. For it, the multiple-spacing, scheduling-coefficient,
    // histogram and Add to RQK commands are disabled in both the toolbar and the menu; any other
    // index enables them again.
    const bool Not_Single_Head = Index != 5;
    for (const char* Key : {"Multiple Spacings", "Scheduling Coefficient", "Histogram"}) {
        Enable(Buttons[QString::fromLatin1(Key)], Not_Single_Head);
    }
    Enable(Mnu_Multi, Not_Single_Head);
    Enable(Mnu_SC, Not_Single_Head);
    Enable(Mnu_Histogram, Not_Single_Head);
    Enable(Buttons[QStringLiteral("Add to RQK")], Not_Single_Head);
    Enable(Mnu_Add, Not_Single_Head);
}

void Overlap::Set_Type(int Index) {
    // Toolbar1_ButtonClick only passes 0 to 6, but the guard also covers other callers.
    if (Index < 0 || Index > 6) {
        return;
    }
    // The requested type is ticked before its setup runs. A refused setup then moves the ticks
    // back at the end. Example: arc 120, Triangular chosen. Arc_Refused(180, ..., true) warns and
    // calls Set_Type(0), Setup_Rectangular accepts because 120 >= 90, and the final Show_Type
    // shows Rectangular.
    Show_Type(Index);
    switch (Index) {
    case 0:
        Setup_Rectangular();
        break;
    case 1:
        Setup_Triangular();
        break;
    case 2:
        Setup_Equilateral();
        break;
    case 3:
        Setup_Offset();
        break;
    case 4:
        Setup_Single_Row();
        break;
    case 5:
        Setup_Single_Head();
        break;
    default:
        Setup_Double_Row();
        break;
    }
    // Whatever was refused, the menu, the toolbar and the commands show the
    // type in force.
    Show_Type(State_.Spacing.Spc_Type - 1);
    Toolbar1->update();
}

// Written as !(Arc() < Minimum), so an arc that compares false with everything is not refused.
bool Overlap::Arc_Refused(float Minimum, const char* Message, bool Fall_Back) {
    if (!(Arc() < Minimum)) {
        return false;
    }
    platform::Ui().Beep();
    platform::Ui().Message(QString::fromLatin1(Message), QStringLiteral("Overlap"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    // Setup_Rectangular must pass false here. Falling back to index 0 would call it again and,
    // with the arc still under 90, recurse without end. Setup_Offset also passes false, so a
    // refused offset keeps the type already in force.
    if (Fall_Back) {
        Set_Type(0);
    }
    return true;
}

void Overlap::Set_Chk_Offset(bool Ticked) {
    // Acts only on a change, so the click handler runs once and Repeat_Offset and the diagram
    // follow the box.
    if (Chk_Offset->isChecked() != Ticked) {
        Chk_Offset->setChecked(Ticked);
        Chk_Offset_Click();
    }
}

void Overlap::Accept_Setup(const char* Caption, const char* Lat_Caption, bool Lat, bool Off,
                           bool Chk, std::optional<bool> Dbl, std::int16_t Code) {
    // Undoes the two menu items Setup_Single_Head disables.
    Enable(Mnu_Histogram, true);
    Enable(Mnu_SC, true);
    Frm_Spc_Type->setTitle(QString::fromLatin1(Caption));
    Frm_Spc_Type->setEnabled(true);
    Lbl_Lat_Dist->setText(QString::fromLatin1(Lat_Caption));
    Lbl_Lat_Dist->setEnabled(Lat);
    Txt_Spc_Param[2]->setEnabled(Lat);
    Lbl_Off_Dist->setEnabled(Off);
    Txt_Spc_Param[3]->setEnabled(Off);
    Chk_Offset->setEnabled(Chk);
    // Each shown caller passes a plain bool, which fills the optional, so box 4 is always set. An
    // empty Dbl would leave box 4 and its label as they were.
    if (Dbl) {
        Lbl_Dbl_Dist->setEnabled(*Dbl);
        Txt_Spc_Param[4]->setEnabled(*Dbl);
    }
    // The type code is written only after the arc check has passed, so a refused setup leaves the
    // previous Spc_Type in State_.
    State_.Spacing.Spc_Type = Code;
    // When the Repeating box is disabled it is also unticked. Through Chk_Offset_Click this sets
    // Repeat_Offset to 0 and redraws.
    if (!Chk) {
        Set_Chk_Offset(false);
    }
}

bool Overlap::Setup_Rectangular() {
    if (Arc_Refused(90, "Sprinkler arc must be at least 90 degrees for a rectangular spacing",
                    false)) {
        return false;
    }
    Accept_Setup("Rectangular Spacing", "Distanc&e Between Laterals", true, false, false, false,
                 Rectangular);
    // The offset box is disabled for this type and is cleared so the diagram reads 0 from it.
    Set_Box(3, QStringLiteral("0"));
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Triangular() {
    if (Arc_Refused(180, "Sprinkler arc must be at least 180 degrees for a triangular spacing",
                    true)) {
        return false;
    }
    Accept_Setup("Triangular Spacing", "Distanc&e Between Laterals", true, false, false, false,
                 Triangular);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Equilateral() {
    if (Arc_Refused(180, "Sprinkler arc must be at least 180 degrees for an equilateral spacing",
                    true)) {
        return false;
    }
    Accept_Setup("Equilateral Spacing", "Distanc&e Between Laterals", false, false, false, false,
                 Equilateral);
    // Box 2 is disabled for this type because its value is derived. The laterals are the head
    // spacing times about √3/2, the height of an equilateral triangle. Example: heads 40 apart
    // give laterals of 34.641, shown with two decimals.
    State_.Spacing.Head_Spc = Box_Number(Txt_Spc_Param[1]->text().toStdString());
    State_.Spacing.Lat_Spc = State_.Spacing.Head_Spc * 0.866025f;
    Set_Box(2, Q(Format_Pattern(State_.Spacing.Lat_Spc, "##0.00")));
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Offset() {
    if (Arc_Refused(180, "Sprinkler arc must be at least 180 degrees for an offset spacing",
                    false)) {
        return false;
    }
    // The pattern width of a double row does not apply to an offset.
    Accept_Setup("Offset Spacing", "Distanc&e Between Laterals", true, true, true, false, Offset);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

bool Overlap::Setup_Single_Row() {
    if (Arc_Refused(360, "Sprinkler arc must be 360 degrees for a single row spacing", true)) {
        return false;
    }
    Accept_Setup("Single Row Spacing", "Patt&ern Width", true, false, false, false, Single_Row);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

// No arc check and no Accept_Setup here, so the boxes and labels keep their previous enabled
// states under a disabled frame, and focus does not move.
bool Overlap::Setup_Single_Head() {
    Frm_Spc_Type->setTitle(QStringLiteral("Single Head"));
    Frm_Spc_Type->setEnabled(false);
    State_.Spacing.Spc_Type = Single_Head;
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Enable(Mnu_Histogram, false);
    Enable(Mnu_SC, false);
    return true;
}

bool Overlap::Setup_Double_Row() {
    if (Arc_Refused(360, "Sprinkler arc must be 360 degrees for a double row spacing", true)) {
        return false;
    }
    Accept_Setup("Double Row Spacing", "Distanc&e Between Laterals", true, true, true, true,
                 Double_Row);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
    Txt_Spc_Param[1]->setFocus();
    return true;
}

void Overlap::Chk_Offset_Click() {
    // Repeat_Offset is stored as 1 or 0 for the diagram and the commands.
    State_.Spacing.Repeat_Offset = Chk_Offset->isChecked() ? 1 : 0;
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
}

void Overlap::Toolbar1_ButtonClick(const QString& Key) {
    // A key naming no spacing type is ignored.
    for (int I = 0; I < 7; ++I) {
        if (Key == QLatin1String(Type_Keys[static_cast<std::size_t>(I)])) {
            Set_Type(I);
            return;
        }
    }
}

// ---- Arc assumptions ----------------------------------------------------

void Overlap::Assume_Arc(std::int16_t Assumed) {
    // Choosing the assumption already in force only beeps.
    if (State_.Reports.Assumed_Arc == Assumed) {
        platform::Ui().Beep();
        return;
    }
    // A returned text means the test or profile refused the assumption. It is shown, and
    // Assumed_Arc keeps its old value.
    if (auto Refusal = Apply_Assumed_Arc(State_.Cur_Test, State_.Profile, Assumed)) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(*Refusal), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    // Stored only on success, then redrawn because the arc decides which part circles the diagram
    // shows.
    State_.Reports.Assumed_Arc = Assumed;
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
}

void Overlap::Assume_180() {
    Assume_Arc(180);
}

void Overlap::Assume_360() {
    Assume_Arc(360);
}

// The menu and the toolbar show the assumption in force, which a refused
// command leaves as it was.
void Overlap::Mnu_180_Click() {
    Assume_180();
    Show_Arc_Choice(State_.Reports.Assumed_Arc);
    Toolbar2->update();
}

void Overlap::Mnu_360_Click() {
    Assume_360();
    Show_Arc_Choice(State_.Reports.Assumed_Arc);
    Toolbar2->update();
}

void Overlap::Toolbar2_ButtonClick(const QString& Key) {
    // The toolbar buttons act through the menu actions, so disabling Mnu_180 or Mnu_360 also
    // refuses the matching button.
    QAction* Item = nullptr;
    if (Key == QLatin1String("Assume 360")) {
        Item = Mnu_360;
    } else if (Key == QLatin1String("Assume 180")) {
        Item = Mnu_180;
    } else {
        return;
    }
    if (Item->isEnabled()) {
        if (Item == Mnu_180) {
            Mnu_180_Click();
        } else {
            Mnu_360_Click();
        }
    } else {
        platform::Ui().Beep();
        // The button shows the assumption in force, not the click.
        Show_Arc_Choice(State_.Reports.Assumed_Arc);
    }
}

} // namespace olpra
