// The overlap window's commands: the result views, the grid's copy and
// save, the print run, the multiple-spacing search and the comparison list.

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
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "common/spacing_names.h"
#include "comparison/compare_list.h"
#include "overlap/grid_commands.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_print.h"
#include "overlap/overlap_window_parts.h"
#include "overlap/print_all_rpts.h"
#include "overlap/spacing_diagram.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/evaluation_switch.h"
#include "platform/numeric_box.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {

using namespace overlap_window_parts;

// ---- Commands -----------------------------------------------------------

void Overlap::Toolbar3_ButtonClick(const QString& Key) {
    // A key missing from Buttons, or one whose button is disabled, does nothing, so a press that
    // arrives while a command has its button switched off is dropped here.
    const auto Found = Buttons.find(Key);
    if (Found == Buttons.end() || !Found->second->isEnabled()) {
        return;
    }
    if (Key == QLatin1String("Densogram")) {
        Show_Densogram();
    } else if (Key == QLatin1String("Histogram")) {
        Show_Histogram();
    } else if (Key == QLatin1String("Scheduling Coefficient")) {
        Show_Sched_Coeff();
    } else if (Key == QLatin1String("Save Grid")) {
        Save_Overlap_Grid();
    } else if (Key == QLatin1String("Copy Grid")) {
        Cmd_Copy_Grid_Click();
    } else if (Key == QLatin1String("Print")) {
        Print_Reports();
    } else if (Key == QLatin1String("Multiple Spacings")) {
        Show_Multi_Spacing();
    } else if (Key == QLatin1String("Add to RQK")) {
        Mnu_Add_Click();
    } else if (Key == QLatin1String("RQK")) {
        // The comparison list opens only when a service for it was supplied; otherwise the press
        // is ignored.
        if (Services_.Show_Comparison) {
            Services_.Show_Comparison();
        }
    }
}

void Overlap::Mnu_Add_Click() {
    Add_To_Comparison();
}

void Overlap::Add_To_Comparison() {
    // Single-head spacing never adds an entry, and it returns before any wait state or check.
    if (State_.Spacing.Spc_Type == Single_Head) {
        return;
    }
    // Wait lives until the method returns, on every early return as well.
    platform::Hourglass Wait;
    const Spacing_Boxes B = Boxes();
    // Any refusal text beeps, shows that text and adds nothing to the comparison list.
    if (auto Refusal = Check_Spacing_Boxes(State_, B)) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(*Refusal), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    // Reading the boxes can give an offset text, which is written back into box 3 before the
    // evaluation.
    if (auto Offset_Text = Read_Spacing_Boxes(State_, B)) {
        Set_Box(3, Q(*Offset_Text));
    }
    // The entry names the distances in the order the user gave them.
    const Spacing_Inputs Typed = State_.Spacing;
    // Any status but Ok beeps, shows the status text and returns without an entry.
    const Overlap_Status Status =
        Evaluate_Overlap(State_, Engine_Inputs(), Source_.Measured.get(), true);
    if (Status != Overlap_Status::Ok) {
        platform::Ui().Beep();
        platform::Ui().Message(Q(Overlap_Status_Text(Status)), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    Compare_Entry Entry;
    // The SC is rounded by formatting it to two decimals and reading the number back. For example,
    // 87.456 becomes "87.46" and then 87.46f.
    Entry.SC = static_cast<float>(Leading_Number(Format_Pattern(State_.Stats.Stat_SC, "#0.00")));
    Entry.System_Type = State_.Spacing.Spc_Type;
    // Repeat_Offset is 1 only for the Offset type with Chk_Offset ticked; every other case gives
    // 0.
    Entry.Repeat_Offset = Entry.System_Type == Offset && Chk_Offset->isChecked() ? 1 : 0;
    // For example, an SC window of 5 gives " (5%)".
    Entry.SC_Window_Text = " (" + std::to_string(State_.Settings.SC_Window_Pct) + "%)";
    Entry.Description = Utf8_To_Cp1252(windowTitle().toStdString());
    // Each distance has one decimal. Head 40 and lateral 45 give "40.0 x 45.0", and an Offset
    // system with offset 20 then adds " x 20.0".
    Entry.Spacing_Text =
        Format_Pattern(Typed.Head_Spc, "##0.0") + " x " + Format_Pattern(Typed.Lat_Spc, "##0.0");
    if (Typed.Spc_Type == Offset) {
        Entry.Spacing_Text += " x " + Format_Pattern(Typed.Offset_Dist, "##0.0");
    }
    Append_Compare_Entry(State_.Compare, Entry);
}

// A result command: the boxes, engine inputs and source as they stand, then
// the offset the command used written back into its box.
template <typename Command_Fn> void Overlap::Run_Result_Command(Command_Fn&& Run) {
    // Command_Inputs is taken by value at the moment of the command. Offset_Text_Out points at the
    // local optional, which the command may fill.
    Overlap_Command_Inputs Command = Command_Inputs();
    std::optional<std::string> Offset_Text;
    Command.Offset_Text_Out = &Offset_Text;
    // The command can run events, and during those events this window may be closed. The offset is
    // written back only if the window still exists and the command produced one.
    QPointer<Overlap> Self(this);
    Run(Command);
    if (!Self.isNull() && Offset_Text) {
        Set_Box(3, Q(*Offset_Text));
    }
}

void Overlap::Show_Densogram() {
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Densogram(State_, Command, Services_.Results);
    });
}

void Overlap::Show_Histogram() {
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Histogram(State_, Command, Services_.Results);
    });
}

void Overlap::Show_Sched_Coeff() {
    // The command lets events run between its window sizes: it is not
    // started again meanwhile, and it ends quietly when this window goes.
    if (Sched_Running_) {
        return;
    }
    // Self lets the method tell afterwards whether the window survived the run.
    QPointer<Overlap> Self(this);
    QAction* Button = Buttons[QStringLiteral("Scheduling Coefficient")];
    // The flag, the disabled menu item and the disabled button together keep a second start out.
    // Toolbar3_ButtonClick also drops presses of the disabled button.
    Sched_Running_ = true;
    Mnu_SC->setEnabled(false);
    Button->setEnabled(false);
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Sched_Coeff(State_, Command, Services_.Results);
    });
    // If the window went away during the run, no member is touched.
    if (Self.isNull()) {
        return;
    }
    Sched_Running_ = false;
    // Both items go back to the state Wanted gives, not simply on, so an item that should stay off
    // stays off.
    Enable(Mnu_SC, Wanted(Mnu_SC));
    Enable(Button, Wanted(Button));
}

void Overlap::Cmd_Plot_Click() {
    Run_Result_Command([this](const Overlap_Command_Inputs& Command) {
        olpra::Show_Plot(State_, Command, Services_.Results);
    });
}

QPoint Overlap::Screen_Twips(int Dx, int Dy) const {
    // A child window's frame lies in the main window's client area.
    const QWidget* Frame = Sub_Window() != nullptr ? static_cast<const QWidget*>(Sub_Window())
                                                   : static_cast<const QWidget*>(this);
    // With a parent, the frame's position is mapped to screen coordinates. A top-level widget's
    // pos() is already on the screen.
    const QPoint Corner = Frame->parentWidget() != nullptr
                              ? Frame->parentWidget()->mapToGlobal(Frame->pos())
                              : Frame->pos();
    // The corner is converted to twips and rounded half to even, and the offsets, already in
    // twips, are added. At 15 twips per pixel, a corner at x 100 with Dx 2000 gives 3500.
    return QPoint(static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_X(Corner.x()))) + Dx,
                  static_cast<int>(Round_Half_Even(platform::Pixels_To_Twips_Y(Corner.y()))) + Dy);
}

void Overlap::Refuse_Command(const std::string& Text, bool Beep) {
    if (Beep) {
        platform::Ui().Beep();
    }
    platform::Ui().Message(Q(Text), QStringLiteral("Overlap"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

bool Overlap::Prepare_Grid(std::optional<platform::Hourglass>& Wait) {
    // Wait belongs to the caller, so the wait state lasts through the copy or export that follows
    // a successful preparation.
    Wait.emplace();
    if (auto Refusal =
            Prepare_Overlap_Grid(State_, Boxes(), Engine_Inputs(), Source_.Measured.get())) {
        // On a refusal the wait state ends before the message is shown, and the refusal decides
        // whether to beep.
        Wait.reset();
        Refuse_Command(Refusal->Text, Refusal->Beep);
        return false;
    }
    return true;
}

void Overlap::Cmd_Copy_Grid_Click() {
    std::optional<platform::Hourglass> Wait;
    if (!Prepare_Grid(Wait)) {
        return;
    }
    // The grid text is read as Latin-1 into the clipboard.
    platform::Set_Clipboard_Text(QString::fromLatin1(Grid_Clipboard_Text(State_.Grid)));
}

void Overlap::Save_Overlap_Grid() {
    // Without an export service nothing is prepared.
    if (!Services_.Export_Grid) {
        return;
    }
    std::optional<platform::Hourglass> Wait;
    if (!Prepare_Grid(Wait)) {
        return;
    }
    // The grid is refined with the slider value, the state of the first OVS option and the current
    // screen factors before it is handed to the export.
    Refine_Grid_For_Save(State_, Slider1->value(), Opt_OVS[0]->isChecked(),
                         Current_Screen_Factors());
    // The hourglass stays until the export dialog is done.
    Services_.Export_Grid(State_, Screen_Twips(2000, 800));
}

Print_All_Rpts& Overlap::Print_Dialog() {
    // With a main window, one dialog is shared. It is found as a direct child of Main, or created
    // with Main as its Qt parent, so later calls find it again.
    if (Services_.Main != nullptr) {
        if (auto* Kept =
                Services_.Main->findChild<Print_All_Rpts*>(QString(), Qt::FindDirectChildrenOnly)) {
            return *Kept;
        }
        return *new Print_All_Rpts(State_, Services_.Main);
    }
    // Without a main window, the dialog is created on first use and owned by this window.
    if (!Own_Print_Dialog_) {
        Own_Print_Dialog_ = std::make_unique<Print_All_Rpts>(State_);
    }
    return *Own_Print_Dialog_;
}

void Overlap::Print_Reports() {
    // The same spacing-box check as Add_To_Comparison refuses the print run, with a beep.
    if (auto Refusal = Check_Spacing_Boxes(State_, Boxes())) {
        Refuse_Command(*Refusal, true);
        return;
    }
    Print_All_Rpts& Dialog = Print_Dialog();
    const std::int16_t Source = State_.Spacing.Data_Source;
    Dialog.setWindowTitle(Source == Source_Full_Grid ? QStringLiteral("Grid")
                                                     : QStringLiteral("Profile"));
    // Which reports can be chosen depends on the data source and the spacing type. Chk_Grid_Part
    // is not switched here.
    const Offered_Print_Boxes Offered = Offered_Overlap_Reports(Source, State_.Spacing.Spc_Type);
    Dialog.Chk_Profile->setEnabled(Offered.Profile);
    Dialog.Chk_Grid_List->setEnabled(Offered.Grid_List);
    Dialog.Chk_Densogram->setEnabled(Offered.Densogram);
    Dialog.Chk_Histogram->setEnabled(Offered.Histogram);
    Dialog.Chk_Sld_Window->setEnabled(Offered.Sld_Window);
    // All six boxes start unticked on every opening, including any left from an earlier run.
    for (QCheckBox* Box : {Dialog.Chk_Profile, Dialog.Chk_Grid_List, Dialog.Chk_Grid_Part,
                           Dialog.Chk_Densogram, Dialog.Chk_Histogram, Dialog.Chk_Sld_Window}) {
        Box->setChecked(false);
    }

    // The run reads the window as it stands when Print is pressed.
    Dialog.Services.Read_Overlap = Live_Command_Inputs();
    const QString Title = windowTitle();
    const std::string Folder = State_.Shell.Cur_Dir;
    // The title and folder are captured by value, so making the printer does not read this window.
    // The Results service's maker is used when set; otherwise a platform printer is opened with
    // the window title and current directory.
    Dialog.Services.Make_Printer = [Make = Services_.Results.Make_Printer, Title, Folder] {
        return Make ? Make() : platform::Open_Printer(Title, QString::fromStdString(Folder));
    };
    // The dialog is placed 1300 twips right of and 500 twips below the frame corner.
    Dialog.move(platform::Twips_To_Pixels(Screen_Twips(1300, 500)));
    // The dialog, shared by the program, serves this window while it shows.
    if (platform::Evaluation_Switch* Switch = platform::Evaluation_Switch::Installed()) {
        Switch->Attach(&Dialog, this);
    }
    // The dialog runs modally, and the method returns when it closes.
    platform::Ui().Run_Modal(Dialog);
}

void Overlap::Show_Multi_Spacing() {
    // Single-head spacing has no multiple-spacing search.
    if (State_.Spacing.Spc_Type == Single_Head) {
        return;
    }
    if (State_.Spacing.Spc_Type == Double_Row) {
        // A Double Row search takes its offset from this window's box: a
        // value that leaving the box would refuse (pasted, never entered) is
        // refused here, before the dialog opens.  How it sits against the
        // distance between heads the search checks at every step.
        QLineEdit* Box = Txt_Spc_Param[3];
        // The same limits as leaving the box apply. The negated test refuses a negative value and
        // also a NaN.
        const float V = Box_Number(Box->text().toStdString());
        std::optional<std::string> Refusal;
        if (V > Upper_Spacing_Limit(State_)) {
            Refusal = Upper_Limit_Message(State_);
        } else if (!(V >= 0)) {
            Refusal = Offset_Message();
        }
        if (Refusal) {
            // Refuse_Spacing with true resets the box to "0". The diagram is then redrawn and the
            // box reselected so it can be typed again.
            Refuse_Spacing(3, *Refusal, true);
            Draw_Spacing_Diagram(State_.Spacing.Spc_Type);
            Box->setFocus();
            Select_All(Box);
            return;
        }
    }
    Multi_Spc_Params* Dialog = Multi_Dialog_.data();
    // A dialog that has unloaded counts as absent.
    if (Dialog != nullptr && Dialog->Unloaded()) {
        Dialog = nullptr;
    }
    if (Dialog == nullptr && Services_.Main != nullptr) {
        // One dialog for the program.
        for (auto* Open : Services_.Main->findChildren<Multi_Spc_Params*>()) {
            if (!Open->Unloaded()) {
                Dialog = Open;
            }
        }
    }
    if (Dialog == nullptr) {
        Multi_Spc_Params_Services Services;
        Services.Main = Services_.Main;
        Services.Results = Services_.Results;
        // Without a main window, the new dialog deletes itself when closed.
        Dialog = new Multi_Spc_Params(State_, Services);
        if (Services_.Main == nullptr) {
            Dialog->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    // The dialog is remembered for Own_Search_Dialog and for the next call.
    Multi_Dialog_ = Dialog;
    // The dialog serves this window: its events run under this window's
    // evaluation (its record, units and request).
    if (platform::Evaluation_Switch* Switch = platform::Evaluation_Switch::Installed()) {
        Switch->Attach(Dialog, this);
    }
    // The run reads this window as it stands when Calculate is pressed.
    Dialog->Services.Read_Overlap = Live_Command_Inputs();
    // For_Window marks this window as the one the dialog serves; Own_Search_Dialog checks it.
    Dialog->Services.For_Window = this;
    Dialog->Services.Results = Services_.Results;
    // A running search keeps its labels and layout, and only the services set above are refreshed.
    if (Dialog->Running()) {
        return;
    }

    const std::int16_t Type = State_.Spacing.Spc_Type;
    Dialog->Spc_Type = Type;
    Dialog->Chk_Iter->setEnabled(Type != Equilateral);
    // Label K goes with text box K+1, as the loops below show.
    auto Lbl = [Dialog](int K) { return Dialog->Lbl_Params[static_cast<std::size_t>(K)]; };
    auto Txt = [Dialog](int K) { return Dialog->Txt_Params[static_cast<std::size_t>(K)]; };
    if (Type == Single_Row) {
        Lbl(1)->setText(QStringLiteral("Starting &Pattern Width"));
        Lbl(4)->setText(QStringLiteral("I&ncrement for Pattern Width"));
        Lbl(7)->setText(QStringLiteral("Ending Patte&rn Width"));
    } else {
        Lbl(1)->setText(QStringLiteral("Starting Distance Between &Laterals"));
        Lbl(4)->setText(QStringLiteral("I&ncrement for Laterals"));
        Lbl(7)->setText(QStringLiteral("Ending Distance Between Late&rals"));
    }
    for (int K : {2, 5, 8}) {
        // The second column (labels 2, 5 and 8) is on only for Offset. Double_Row keeps just row
        // 2, which holds its single pattern width.
        const bool On = Type == Offset || (K == 2 && Type == Double_Row);
        Lbl(K)->setEnabled(On);
        Txt(K + 1)->setEnabled(On);
    }
    for (int K : {1, 4, 7}) {
        // Equilateral spacing has no lateral range: its first column is off.
        Lbl(K)->setEnabled(Type != Equilateral);
        Txt(K + 1)->setEnabled(Type != Equilateral);
    }
    if (Type == Double_Row) {
        Lbl(2)->setText(QStringLiteral("&Pattern Width"));
    } else {
        Lbl(2)->setText(QStringLiteral("Starting &Offset Distance"));
        Lbl(5)->setText(QStringLiteral("I&ncrement for Offset"));
        Lbl(8)->setText(QStringLiteral("Endin&g Offset Distance"));
    }
    Dialog->Lbl_Radius->setText(Search_Radius_Text());
    const std::string Name = Spc_Type_Name(Type, Chk_Offset->isChecked() ? 1 : 0);
    // The frame title is the spacing type's name with " Spacing" after it, and the name reflects
    // Chk_Offset.
    Dialog->Frm_Layout->setTitle(Q(Name + " Spacing"));

    // Left 0, 500 twips down the main window's client area.
    if (Services_.Main != nullptr) {
        // As a child window, the frame is what moves, and it is then resized to fit the dialog.
        QMdiSubWindow* Sub = Services_.Main->Show_Child(Dialog);
        Sub->move(0, platform::Twips_To_Pixels_Y(500));
        Sub->adjustSize();
    } else {
        Dialog->move(0, platform::Twips_To_Pixels_Y(500));
        Dialog->show();
    }
    Dialog->raise();
}

QString Overlap::Search_Radius_Text() const {
    // "##0" rounds to whole units: a radius of 42.3 gives "42" followed by the current distance
    // mark.
    return QStringLiteral("Sprinkler Radius: ") +
           Q(Format_Pattern(State_.Profile.Radius_Throw, "##0") + State_.Units.Cur_Units.Dist_Mark);
}

Multi_Spc_Params* Overlap::Own_Search_Dialog() const {
    Multi_Spc_Params* Dialog = Multi_Dialog_.data();
    // nullptr when the dialog is gone, unloaded or serving another window.
    if (Dialog == nullptr || Dialog->Unloaded() || Dialog->Services.For_Window != this) {
        return nullptr;
    }
    return Dialog;
}

Overlap_Command_Inputs Overlap::Command_Inputs() const {
    Overlap_Command_Inputs Command;
    Command.Boxes = Boxes();
    Command.Inputs = Engine_Inputs();
    Command.Slider = Slider1->value();
    Command.Source = Source_;
    // Only the unit system, the SC window and the assumed arc are carried from the settings.
    Command.Settings = {State_.Units.Unit_System, State_.Settings.SC_Window_Pct,
                        State_.Reports.Assumed_Arc};
    return Command;
}

std::function<Overlap_Command_Inputs()> Overlap::Live_Command_Inputs() {
    QPointer<Overlap> Self(this);
    // After this window is destroyed, the closure returns default inputs instead of reading freed
    // controls.
    return [Self] { return Self.isNull() ? Overlap_Command_Inputs{} : Self->Command_Inputs(); };
}

void Overlap::Mnu_Icon_Click(int Index) {
    if (Services_.Main == nullptr) {
        return;
    }
    // Indexes 0 to 3 select a code from Window_Menu_Codes; any other index, and any call without a
    // main window, does nothing.
    if (Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

} // namespace olpra
