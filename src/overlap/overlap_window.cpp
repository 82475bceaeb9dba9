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
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <utility>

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
#include "profiles/profile_record.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {

using namespace overlap_window_parts;

Overlap::Overlap(Program_State& State, Overlap_Services Services, QWidget* Parent)
    : platform::Mdi_Form(Parent), State_(State), Services_(std::move(Services)),
      Follow_Record_([this](const Record_Moves& Moves) {
          const bool Had_Number = Source_.Kind == Source_Profile && Source_.Record_No >= 1;
          Follow_Record(Source_, Moves);
          Record_Deleted_ = Record_Deleted_ || (Had_Number && Source_.Record_No < 1);
          Follow_Record(Requested_, Moves);
          if (Saved_Context.Source_Kind == Source_Profile) {
              Saved_Context.Record_No = Source_.Record_No;
          }
      }) {
    Build_Menus();
    Build_Toolbars();
    Build_Layout();
}

Overlap::~Overlap() = default;

void Overlap::Request(const Overlap_Source& Source) {
    Requested_ = Source;
    // A requesting window that shows no SC window of its own hands on the
    // one the user chose last.
    Requested_Evaluation_ = Services_.Main != nullptr ? Services_.Main->Opening_Evaluation(State_)
                                                      : Evaluation_Of(State_);
    if (Requested_.Kind == Source_Profile && !Requested_.Record_Bytes) {
        // The record as its file holds it now: the window's record from here on.
        Test_Info_Rec Bytes;
        if (Read_Profile_Record(Requested_.Data_File, Requested_.Record_No, Bytes) ==
            Record_Read_Status::Ok) {
            Requested_.Record_Bytes = Bytes;
        }
    }
}

bool Overlap::Wanted(const QAction* Command) {
    return Command != nullptr && Command->property(Wanted_Property).toBool();
}

void Overlap::Enable(QAction* Command, bool On) {
    if (Command != nullptr) {
        Command->setProperty(Wanted_Property, On);
        Command->setEnabled(On && Command->property(Built_Property).toBool());
    }
}

// ---- Load, activation, deactivation, unload -----------------------------

void Overlap::Form_Load() {
    Loaded_ = true;
    if (Services_.Enable_Unit_Menus) {
        Services_.Enable_Unit_Menus(false);
    }
}

float Overlap::Arc() const {
    return static_cast<float>(Leading_Number(State_.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
}

bool Overlap::Is_Active_Child() const {
    return Services_.Main == nullptr || Services_.Main->Active_Child() == this;
}

void Overlap::Form_Activate() {
    if (State_.Shell.Dialog_Return != Dialog_Init_Overlap && Need_Restore) {
        Restore();
    } else {
        Initialise();
    }
}

void Overlap::Show_Arc_Choice(std::int16_t Arc_Choice) {
    Mnu_180->setChecked(Arc_Choice == 180);
    Mnu_360->setChecked(Arc_Choice == 360);
    Buttons[QStringLiteral("Assume 180")]->setChecked(Arc_Choice == 180);
    Buttons[QStringLiteral("Assume 360")]->setChecked(Arc_Choice == 360);
}

void Overlap::Show_Caption() {
    const Unit_Set& U = State_.Units.Cur_Units;
    Lbl_Radius->setText(QStringLiteral("Radius of Throw: ") +
                        Q(Format_Pattern(State_.Profile.Radius_Throw, "###") + U.Dist_Mark));
    // The open multiple-spacing dialog of this window names the radius of
    // the record the window evaluates now.
    if (Multi_Spc_Params* Dialog = Own_Search_Dialog()) {
        Dialog->Lbl_Radius->setText(Search_Radius_Text());
    }
    const Test_Info_Rec& T = State_.Cur_Test;
    // The record's fields are code page 1252 bytes.
    setWindowTitle(Q(Cp1252_To_Utf8("Overlap - " + Trim_Right(T.Get(Test_Field::Sprinkler_Name)) +
                                    " " + Trim_Right(T.Get(Test_Field::Sprinkler_Model)) + " " +
                                    Trim_Right(T.Get(Test_Field::Nozzle_Size)) + " @ " +
                                    Pressure_Text(T, U, "##0.0") + " " + U.Press_Unit)));
}

void Overlap::Initialise() {
    if (!Requested_.Data_File.empty() || Requested_.Measured) {
        Source_ = Requested_;
    }
    // The data in hand are the requesting window's: its record, profile,
    // grid and units become this window's evaluation.
    if (Requested_Evaluation_) {
        Kept_Evaluation Taken = std::move(*Requested_Evaluation_);
        Requested_Evaluation_.reset();
        Exchange_Evaluation(State_, Taken);
    }
    // The window evaluates its own source, whatever it was asked from.
    State_.Spacing.Data_Source = Source_.Kind;
    Need_Restore = false;
    State_.Shell.Dialog_Return = Dialog_Nothing;
    State_.Reports.Assumed_Arc = 0;
    Show_Arc_Choice(0);
    Show_Caption();
    // A new overlap starts at the distance between heads.
    Keyboard_Box_ = Txt_Spc_Param[1];

    const float Radius = State_.Profile.Radius_Throw;
    State_.Spacing.Head_Spc = Radius;
    State_.Spacing.Lat_Spc = Radius;
    State_.Spacing.Offset_Dist = 0;
    State_.Spacing.Spc_Type = Rectangular;
    const QString Radius_Text = Q(Format_Pattern(Radius, "##0.0"));
    Txt_Spc_Param[1]->setText(Radius_Text);
    Txt_Spc_Param[2]->setText(Radius_Text);
    Txt_Spc_Param[4]->setText(Radius_Text);

    Set_Type(Arc() < 90 ? 5 : 0);

    const bool Profile_Source = State_.Spacing.Data_Source != Source_Full_Grid;
    Mnu_180->setEnabled(Profile_Source);
    Mnu_360->setEnabled(Profile_Source);
    Frm_OVS->setEnabled(Profile_Source);
    Opt_OVS[0]->setEnabled(Profile_Source);
    Opt_OVS[1]->setEnabled(Profile_Source);
    Txt_OVS->setEnabled(Profile_Source);

    if (Txt_Spc_Param[1]->isEnabled() && Frm_Spc_Type->isEnabled()) {
        Txt_Spc_Param[1]->setFocus();
    }
    const QString Pct = QString::number(State_.Settings.SC_Window_Pct);
    if (Txt_SC->text() != Pct) {
        Txt_SC->setText(Pct);
    }
    VScroll1->blockSignals(true);
    VScroll1->setValue(State_.Settings.SC_Window_Pct);
    VScroll1->blockSignals(false);
    if (Txt_Spc_Param[1]->isEnabled() && Frm_Spc_Type->isEnabled()) {
        Txt_Spc_Param[1]->setFocus();
        Select_All(Txt_Spc_Param[1]);
    }
}

void Overlap::Restore() {
    const Overlap_Context& C = Saved_Context;
    State_.Spacing.Repeat_Offset = C.Repeat_Offset == 1 ? 1 : 0;
    Chk_Offset->blockSignals(true);
    Chk_Offset->setChecked(C.Repeat_Offset == 1);
    Chk_Offset->blockSignals(false);
    // The spacing is the window's own evaluation's, as its last command
    // left it; the data are its own source's.
    State_.Spacing.Data_Source = Source_.Kind;
    // Reading the data again undoes an arc assumption.  Data that cannot be
    // read again are reported, and the window goes on with its own kept
    // evaluation (its record with the assumption on it), never with another.
    bool Other_Test = false;
    if (auto Error = Reload_Source(State_, Source_, Services_.Results.Read_Grid, &Other_Test)) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(*Error), QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
    } else {
        State_.Reports.Assumed_Arc = 0;
        if (Record_Deleted_) {
            // Said once: the window goes on with the record as it read it.
            Record_Deleted_ = false;
            platform::Ui().Message(
                QStringLiteral("The record of this overlap was deleted from ") +
                    QString::fromStdString(Source_.Data_File) +
                    QStringLiteral(".  The overlap goes on with the record as it was read."),
                QStringLiteral("OLPRA"), platform::Msg_Icon::Information,
                platform::Msg_Buttons::OK);
        }
        // Another program put another test under the record's number, or
        // other catches into the grid file: said once for as long as it is
        // so.
        if (Other_Test && !Other_Test_Told_) {
            platform::Ui().Message(
                Source_.Kind == Source_Profile
                    ? QStringLiteral("Record ") + QString::number(Source_.Record_No) +
                          QStringLiteral(" of ") + QString::fromStdString(Source_.Data_File) +
                          QStringLiteral(" now holds another test.  The overlap goes on with "
                                         "the record as it was read.")
                    : QString::fromStdString(Source_.Grid_Path()) +
                          QStringLiteral(" now holds other catches.  The overlap goes on with "
                                         "the grid as it was read."),
                QStringLiteral("OLPRA"), platform::Msg_Icon::Information,
                platform::Msg_Buttons::OK);
        }
        Other_Test_Told_ = Other_Test;
    }
    Show_Arc_Choice(State_.Reports.Assumed_Arc);
    State_.Shell.Dialog_Return = Dialog_Nothing;
    Need_Restore = false;
    Show_Caption();
    const float A = Arc();
    if (A >= 90 && A < 180) {
        Set_Type(0);
    }
    if (A < 90) {
        Set_Type(5);
    }
    Show_Type(State_.Spacing.Spc_Type - 1);
    Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
}

void Overlap::Form_Deactivate() {
    Need_Restore = true;
    Overlap_Context& C = Saved_Context;
    const Spacing_Inputs& S = State_.Spacing;
    C.Source_Kind = Source_.Kind;
    C.Spc_Type = S.Spc_Type;
    C.Lat_Spc = S.Lat_Spc;
    C.Head_Spc = S.Head_Spc;
    C.Offset_Dist = S.Offset_Dist;
    C.Unit_System = State_.Units.Unit_System;
    C.SC_Window_Pct = State_.Settings.SC_Window_Pct;
    C.Assumed_Arc = State_.Reports.Assumed_Arc;
    C.Repeat_Offset = Chk_Offset->isChecked() ? 1 : 0;
    // The data the window evaluates, as it keeps them itself.
    C.Record_No = Source_.Record_No;
    C.Data_File = Source_.Data_File;
    C.Data_Folder = Source_.Data_Folder;
}

void Overlap::Form_Unload() {
    // The multiple-spacing dialog searches this window's data, spacing type
    // and boxes: it goes with the window.  (A close during its search waits
    // until the search has stopped and closed the dialog.)
    if (Multi_Spc_Params* Dialog = Own_Search_Dialog()) {
        if (QMdiSubWindow* Sub = Dialog->Sub_Window()) {
            Sub->close();
        } else {
            Dialog->close();
        }
    }
    State_.Reports.Assumed_Arc = 0;
    if (Services_.Enable_Unit_Menus) {
        Services_.Enable_Unit_Menus(true);
    }
}

} // namespace olpra
