/*
 * Holds what the result windows opened from the overlap window share: the command's
 * check-and-evaluate step, the caption, toolbar icons, menus, layout helpers and the Result_Frm
 * base class. Result_Frm's constructor builds the menus and toolbar from its Result_Frame_Options.
 * It then snapshots the spacing, units, source and inputs that Program_State holds right after the
 * evaluation. Derived windows supply Copy_Source, Toolbar_Key, Recompute_Own and Print_Report.
 * Form_Deactivate sets Need_Restore; Print_Result then writes the snapshot back, reloads the
 * source, evaluates again and calls Recompute_Own before Print_Report, and otherwise prints from
 * the evaluation in force.
 */
#include "views/result_frm.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QWidget>

#include <string>
#include <string_view>
#include <utility>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "common/scoped_restore.h"
#include "common/spacing_names.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// Trailing blanks and NUL characters go, so a padded record field ends at its last real character.
std::string Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\0')) {
        Text.remove_suffix(1);
    }
    return std::string(Text);
}

} // namespace

bool Evaluate_Result_Command(Program_State& State, const Overlap_Command_Inputs& Command,
                             std::optional<platform::Hourglass>& Wait) {
    // A refusal drops the hourglass before the message box. Errors in the boxes beep; evaluation
    // failures do not.
    const auto Refuse = [&Wait](const std::string& Message, bool Beep) {
        Wait.reset();
        if (Beep) {
            platform::Ui().Beep();
        }
        platform::Ui().Message(QString::fromStdString(Message), QStringLiteral("Overlap"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    };
    // The boxes are checked before they are read; a refusal comes back as its message text and
    // stops the command.
    if (auto Refusal = Check_Spacing_Boxes(State, Command.Boxes)) {
        Refuse(*Refusal, true);
        return false;
    }
    const std::optional<std::string> Offset_Text = Read_Spacing_Boxes(State, Command.Boxes);
    // The offset text read with the boxes goes back to the caller only when Offset_Text_Out points
    // somewhere.
    if (Command.Offset_Text_Out != nullptr) {
        *Command.Offset_Text_Out = Offset_Text;
    }
    // The last argument is false for Single Head. This is why the histogram and plot compute
    // Single Head's statistics themselves after this step.
    const Overlap_Status Status =
        Evaluate_Overlap(State, Command.Inputs, Command.Source.Measured.get(),
                         State.Spacing.Spc_Type != Single_Head);
    if (Status != Overlap_Status::Ok) {
        Refuse(Overlap_Status_Text(Status), false);
        return false;
    }
    return true;
}

// Offset always shows its offset distance. Double_Row_Extras adds a Double Row's offset and
// Pattern_Width, so a Double Row of 40 x 35 with offset 10 and width 80 gives the type name then
// 40.0 x 35.0 x 10.0 x 80.0.
QString Result_Caption(const Program_State& State, const std::string& Prefix,
                       const Overlap_Context& Snapshot, float Pattern_Width,
                       bool Double_Row_Extras) {
    const std::int16_t Type = Snapshot.Spc_Type;
    std::string Text = Prefix + Spc_Type_Name(Type, Snapshot.Repeat_Offset) + " " +
                       Format_Pattern(Snapshot.Head_Spc, "##0.0") + " x " +
                       Format_Pattern(Snapshot.Lat_Spc, "##0.0");
    if (Type == Offset || (Type == Double_Row && Double_Row_Extras)) {
        Text += " x " + Format_Pattern(Snapshot.Offset_Dist, "##0.0");
    }
    if (Type == Double_Row && Double_Row_Extras) {
        Text += " x " + Format_Pattern(Pattern_Width, "##0.0");
    }
    const Test_Info_Rec& R = State.Cur_Test;
    Text += " (" + Trimmed(R.Get(Test_Field::Sprinkler_Name)) + " " +
            Trimmed(R.Get(Test_Field::Sprinkler_Model)) + " " +
            Trimmed(R.Get(Test_Field::Nozzle_Size)) + " @ " +
            Pressure_Text(R, State.Units.Cur_Units, "##0.0") + ")";
    return QString::fromStdString(Cp1252_To_Utf8(Text)); // record fields are code page 1252
}

// Print uses the platform's print icon. The others are drawn on a transparent 24 x 24 pixmap,
// which the toolbar shows at 16 x 16.
QIcon Result_Button_Icon(Result_Icon Picture) {
    if (Picture == Result_Icon::Print) {
        return platform::Print_Icon();
    }
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    const QColor Ink(40, 60, 90);
    P.setPen(QPen(Ink, 1.5));
    switch (Picture) {
    case Result_Icon::Copy: // two overlapping pages
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 12, 14));
        P.drawRect(QRectF(9, 7, 12, 14));
        break;
    case Result_Icon::Grid: // a small table
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 4, 18, 16));
        for (int I = 1; I < 4; ++I) {
            P.drawLine(QPointF(3 + 4.5 * I, 4), QPointF(3 + 4.5 * I, 20));
        }
        for (int I = 1; I < 4; ++I) {
            P.drawLine(QPointF(3, 4 + 4 * I), QPointF(21, 4 + 4 * I));
        }
        break;
    // Any kind other than Copy, Grid and Print gets the shaded block.
    default: // a block in perspective
        P.setBrush(QColor(90, 140, 220));
        P.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(12, 5), QPointF(20, 9), QPointF(12, 13)}));
        P.setBrush(QColor(40, 90, 180));
        P.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(12, 13), QPointF(12, 21), QPointF(4, 17)}));
        P.setBrush(QColor(20, 60, 140));
        P.drawPolygon(
            QPolygonF({QPointF(12, 13), QPointF(20, 9), QPointF(20, 17), QPointF(12, 21)}));
        break;
    }
    return QIcon(Pix);
}

// Follow_Record_ builds a source from the snapshot's kind, file and record with the window's own
// record bytes, and lets Follow_Record move it. It then keeps the record number and bytes it ends
// on. Take_Snapshot runs last because it reads Options_, which the initializer list sets.
Result_Frm::Result_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
                       Overlap_Inputs Inputs, Result_Frame_Options Options, QWidget* Parent)
    : Mdi_Form(Parent), State_(State), Services_(std::move(Services)), Options_(std::move(Options)),
      Follow_Record_([this](const Record_Moves& Moves) {
          Overlap_Source Followed;
          Followed.Kind = Snapshot.Source_Kind;
          Followed.Data_File = Snapshot.Data_File;
          Followed.Record_No = Snapshot.Record_No;
          Followed.Record_Bytes = Own_Record_Bytes;
          Follow_Record(Followed, Moves);
          Snapshot.Record_No = Followed.Record_No;
          Own_Record_Bytes = Followed.Record_Bytes;
      }) {
    Build_Menus();
    Build_Toolbar();
    // A new window's evaluation is the one in force, so its first print needs no rebuild.
    Need_Restore = false;
    Take_Snapshot(Source, Inputs);
}

Result_Frm::~Result_Frm() = default;

// The copy item appears only with Options_.Copy_Item; print and close always appear. The Window
// menu's four arranging actions are stored in Mnu_Icon.
void Result_Frm::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
    Mnu_Result = Bar->addMenu(Options_.Menu_Caption);
    if (Options_.Copy_Item) {
        Mnu_Copy = Mnu_Result->addAction(QStringLiteral("&Copy to Clipboard"));
        Mnu_Copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        connect(Mnu_Copy, &QAction::triggered, this, [this] { Copy_Picture(); });
    }
    Mnu_Print = Mnu_Result->addAction(QStringLiteral("&Print"));
    Mnu_Print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_Result->addSeparator();
    Mnu_Close = Mnu_Result->addAction(QStringLiteral("&Close"));
    connect(Mnu_Print, &QAction::triggered, this, [this] { Print_Result(); });
    // Goes through Close_Result_Window so that an MDI child closes its frame and not only the form
    // inside it.
    connect(Mnu_Close, &QAction::triggered, this, [this] { Close_Result_Window(*this); });
    Mnu_Window =
        Add_Window_Menu(Bar, Services_.Main, Mnu_Icon, [this](int I) { Mnu_Icon_Click(I); });
}

// The index given to Click is the one Mnu_Icon_Click looks up in Window_Menu_Codes. With a main
// window, the menu also gets that window's list of open windows.
QMenu* Add_Window_Menu(QMenuBar* Bar, platform::Mdi_Main_Window* Main,
                       std::array<QAction*, 4>& Items, const std::function<void(int)>& Click) {
    QMenu* Menu = Bar->addMenu(QStringLiteral("&Window"));
    const std::array<const char*, 4> Arrange = {"Tile &Horizontally", "Tile &Vertically",
                                                "&Cascade", "&Arrange Icons"};
    for (int I = 0; I < 4; ++I) {
        QAction* A = Menu->addAction(QString::fromLatin1(Arrange[static_cast<std::size_t>(I)]));
        Items[static_cast<std::size_t>(I)] = A;
        QObject::connect(A, &QAction::triggered, Menu, [Click, I] { Click(I); });
    }
    if (Main != nullptr) {
        Main->Attach_Window_List(Menu);
    }
    return Menu;
}

void Close_Result_Window(platform::Mdi_Form& Form) {
    if (QWidget* Sub = Form.Sub_Window()) {
        Sub->close();
    } else {
        Form.close();
    }
}

// Each button's key goes into the action's data and into Buttons, and its click passes the key to
// Toolbar1_ButtonClick. If two buttons share a key, Buttons keeps the last one.
void Result_Frm::Build_Toolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    for (const Result_Button& B : Options_.Buttons) {
        QAction* A = Toolbar1->addAction(Result_Button_Icon(B.Picture), B.Tip);
        A->setToolTip(B.Tip);
        A->setStatusTip(B.Tip);
        A->setData(B.Key);
        Buttons[B.Key] = A;
        const QString Key = B.Key;
        connect(A, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
    }
    Toolbar1->move(0, 0);
    Toolbar1->adjustSize();
}

// Copies what a later print needs to rebuild this evaluation. The SC window, rounding and
// histogram range are copied only when the options keep them, and otherwise stay at
// Overlap_Context's defaults.
void Result_Frm::Take_Snapshot(const Overlap_Source& Source, const Overlap_Inputs& Inputs) {
    const Spacing_Inputs& S = State_.Spacing;
    Snapshot = Overlap_Context{};
    Snapshot.Source_Kind = Source.Kind;
    Snapshot.Spc_Type = S.Spc_Type;
    Snapshot.Head_Spc = S.Head_Spc;
    Snapshot.Lat_Spc = S.Lat_Spc;
    if (S.Spc_Type == Single_Row) {
        // The pattern uses them exchanged; the snapshot keeps the order in
        // which they were typed, and every recomputation exchanges them the
        // same way.
        Snapshot.Head_Spc = S.Lat_Spc;
        Snapshot.Lat_Spc = S.Head_Spc;
    }
    Snapshot.Offset_Dist = S.Offset_Dist;
    Snapshot.Unit_System = State_.Units.Unit_System;
    if (Options_.Keeps_SC_Pct) {
        Snapshot.SC_Window_Pct = State_.Settings.SC_Window_Pct;
    }
    Snapshot.Assumed_Arc = State_.Reports.Assumed_Arc;
    if (Options_.Keeps_Value_Round) {
        Snapshot.Value_Round = State_.Units.Value_Round;
    }
    if (Options_.Keeps_Histogram_Range) {
        Snapshot.Hist_Cells = State_.Hist.Hist_Cells;
        Snapshot.Hist_Top = State_.Hist.Hist_Top;
    }
    Snapshot.Repeat_Offset = Inputs.Chk_Offset;
    Snapshot.Data_File = Source.Data_File;
    Snapshot.Data_Folder = Source.Data_Folder;
    // The record number is kept for a profile source only; a grid source leaves the default.
    if (Source.Kind == Source_Profile) {
        Snapshot.Record_No = Source.Record_No;
    }
    Own_Pattern_Width = S.Pattern_Width;
    Own_Inputs = Inputs;
    Own_Measured = Source.Measured;
    Own_Record_Bytes = Source.Record_Bytes;
    Own_Units = State_.Units;
}

// After any deactivation, the next print rebuilds the evaluation, since the shared state may have
// been evaluated for another window meanwhile.
void Result_Frm::Form_Deactivate() {
    Need_Restore = true;
}

void Result_Frm::Mnu_Icon_Click(int Index) {
    if (Services_.Main == nullptr) {
        return;
    }
    // Indexes outside 0 to 3 are ignored.
    if (Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

// Keys other than copy and print go to the derived window's Toolbar_Key; the toolbar is repainted
// afterwards in every case.
void Result_Frm::Toolbar1_ButtonClick(const QString& Key) {
    if (Key == QLatin1String("Copy to Clipboard")) {
        Copy_Picture();
    } else if (Key == QLatin1String("Print")) {
        Print_Result();
    } else {
        Toolbar_Key(Key);
    }
    Toolbar1->update();
}

void Result_Frm::Copy_Picture() {
    // A window whose Copy_Source returns null copies nothing.
    if (platform::Picture_Box* Picture = Copy_Source()) {
        platform::Copy_Picture_To_Clipboard(*Picture);
    }
}

std::unique_ptr<platform::Canvas> Open_Result_Printer(const Result_Services& Services,
                                                      const QString& Title,
                                                      const std::string& Folder,
                                                      const QString& Name) {
    // A Make_Printer service, when set, replaces the platform printer. A null printer is returned
    // without naming its documents.
    std::unique_ptr<platform::Canvas> Printer =
        Services.Make_Printer ? Services.Make_Printer()
                              : platform::Open_Printer(Title, QString::fromStdString(Folder));
    if (Printer) {
        Printer->Name_Documents(Name);
    }
    return Printer;
}

std::unique_ptr<platform::Canvas> Result_Frm::Open_Report_Printer(const QString& Name) {
    return Open_Result_Printer(Services_, windowTitle(), State_.Shell.Cur_Dir, Name);
}

void Result_Frm::Print_Result() {
    // Print_Err starts false for this print.
    State_.Reports.Print_Err = false;
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    // The window's own "Repeating" choice names its spacing; no other
    // window's control is touched.
    State_.Spacing.Repeat_Offset = Snapshot.Repeat_Offset;
    Overlap_Inputs Inputs = Own_Inputs;
    Inputs.Chk_Offset = Snapshot.Repeat_Offset;
    // The print is in the units and SC window the evaluation was made in;
    // the ones the user chose for the window are in force again afterwards.
    const Scoped_Units Keep_Units(State_.Units);
    const Scoped_Restore Keep_SC_Pct(State_.Settings.SC_Window_Pct);
    // Only the Unit_Values part of Units takes the window's copy. Keep_Units and Keep_SC_Pct put
    // the user's values back on every return path below.
    static_cast<Unit_Values&>(State_.Units) = Own_Units;
    if (Options_.Keeps_SC_Pct) {
        State_.Settings.SC_Window_Pct = Snapshot.SC_Window_Pct;
    }
    // The print goes out straight away only while the window has not been deactivated and its
    // options do not ask for a rebuild every time.
    if (!Need_Restore && !Options_.Restore_When_Fresh) {
        // The evaluation in force is the one the window shows: it has not
        // lost the focus since it was made or last printed.
        Print_Report(Inputs);
        return;
    }

    // The evaluation the window shows, its source read again (a record
    // saved over itself is picked up); Single Row's distances in the typed
    // order, which the rebuild exchanges as the command's evaluation does.
    // What the print does to the evaluation stays the window's.
    State_.Reports.Assumed_Arc = Snapshot.Assumed_Arc;
    Spacing_Inputs& S = State_.Spacing;
    // The type and both distances come back in the order the snapshot kept; for Single Row, the
    // evaluation below exchanges them again.
    S.Spc_Type = Snapshot.Spc_Type;
    S.Lat_Spc = Snapshot.Lat_Spc;
    S.Head_Spc = Snapshot.Head_Spc;
    S.Offset_Dist = Snapshot.Offset_Dist;
    S.Pattern_Width = Own_Pattern_Width;
    S.Data_Source = Snapshot.Source_Kind;
    State_.Units.Unit_System = Snapshot.Unit_System;
    if (Options_.Keeps_Histogram_Range) {
        State_.Hist.Hist_Cells = Snapshot.Hist_Cells;
        State_.Hist.Hist_Top = Snapshot.Hist_Top;
    }

    // Failures from here on drop the hourglass, beep, and show the message under the OLPRA title.
    const auto Abandon = [&](const std::string& Message) {
        Wait.reset();
        platform::Ui().Beep();
        platform::Ui().Message(QString::fromStdString(Message), QStringLiteral("OLPRA"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    };

    Overlap_Source Source;
    Source.Kind = Snapshot.Source_Kind;
    Source.Data_File = Snapshot.Data_File;
    Source.Data_Folder = Snapshot.Data_Folder;
    Source.Record_No = Snapshot.Record_No;
    Source.Record_Bytes = Own_Record_Bytes;
    Source.Measured = Own_Measured;
    bool Changed_Behind = false;
    // Reload_Source returns an error text, or fills Source and sets Changed_Behind when the data
    // changed since they were read.
    if (auto Error = Reload_Source(State_, Source, Services_.Read_Grid, &Changed_Behind)) {
        Abandon(*Error);
        return;
    }
    // The reloaded data become the window's own, so later prints start from them.
    Own_Measured = Source.Measured;
    Own_Record_Bytes = Source.Record_Bytes;
    if (Changed_Behind) {
        // Another program changed the data since the window read them.
        platform::Ui().Message(
            QString::fromStdString(Source.Kind == Source_Profile
                                       ? "Record " + std::to_string(Source.Record_No) + " of " +
                                             Source.Data_File + " now holds another test"
                                       : Source.Grid_Path() + " now holds other catches") +
                QStringLiteral(".  The print goes on with the data as they were read."),
            QStringLiteral("OLPRA"), platform::Msg_Icon::Information, platform::Msg_Buttons::OK);
    }
    // The assumed arc goes on the record just read again as the overlap
    // window put it on, or the print is refused as the window refused it.
    if (Source.Kind == Source_Profile && Snapshot.Assumed_Arc != 0) {
        if (auto Refusal =
                Apply_Assumed_Arc(State_.Cur_Test, State_.Profile, Snapshot.Assumed_Arc)) {
            Abandon(*Refusal);
            return;
        }
    }

    // The same evaluation as the command's, with the window's inputs and its own Repeating choice,
    // and statistics for every type but Single Head.
    const Overlap_Status Status =
        Evaluate_Overlap(State_, Inputs, Own_Measured.get(), Snapshot.Spc_Type != Single_Head);
    if (Status != Overlap_Status::Ok) {
        Abandon(Overlap_Status_Text(Status));
        return;
    }
    // The derived window redoes its own step before Need_Restore clears, so the next print while
    // the window stays active skips the rebuild.
    Recompute_Own();
    Need_Restore = false;
    Print_Report(Inputs);
}

// Converts twips to pixels, with the X factor for left and width and the Y factor for top and
// height.
QRect Twips_Rect(int Left, int Top, int Width, int Height) {
    return QRect(platform::Twips_To_Pixels_X(Left), platform::Twips_To_Pixels_Y(Top),
                 platform::Twips_To_Pixels_X(Width), platform::Twips_To_Pixels_Y(Height));
}

// A white picture at Geometry that tracks the mouse even with no button pressed. Its events go to
// Form's eventFilter, which must handle them or pass them on.
platform::Picture_Box* New_Result_Picture(QWidget* Form, const QRect& Geometry) {
    auto* Pic = new platform::Picture_Box(Form);
    Pic->Back_Color = Qt::white;
    Pic->move(Geometry.topLeft());
    Pic->Set_Size(Geometry.size());
    Pic->Cls();
    Pic->setMouseTracking(true);
    Pic->installEventFilter(Form);
    return Pic;
}

// A hidden label in tool-tip colours, made a child of the picture. It is transparent to the mouse,
// so moves over it still reach the picture underneath.
QLabel* New_Read_Out_Label(QWidget* Picture) {
    auto* Label = new QLabel(Picture);
    QFont Font(QStringLiteral("MS Sans Serif"));
    Font.setPointSizeF(8.25);
    Label->setFont(Font);
    Label->setAutoFillBackground(true);
    QPalette Tip = Label->palette();
    Tip.setColor(QPalette::Window, Tip.color(QPalette::ToolTipBase));
    Tip.setColor(QPalette::WindowText, Tip.color(QPalette::ToolTipText));
    Label->setPalette(Tip);
    Label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label->hide();
    return Label;
}

} // namespace olpra
