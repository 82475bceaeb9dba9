#include "profiles/axis_scaling.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>

#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Ui;

namespace {

constexpr int Key_Back_Ascii = 8;
constexpr int Key_Enter_Ascii = 13;
constexpr int Box_Count = 3;

constexpr std::int16_t Custom_On = -1;
constexpr std::int16_t Custom_Off = 0;

const char* const Refused_Text = "The maximum and the major unit must be greater than 0.";

// The stored values of one axis.
struct Axis_Values {
    std::int16_t& Custom;
    float& Max;
    float& Major;
    float& Minor;
};

Axis_Values Axis_Of(User_Settings& Settings, bool X_Axis) {
    if (X_Axis) {
        return {Settings.X_Custom, Settings.X_Max, Settings.X_Major, Settings.X_Minor};
    }
    return {Settings.Y_Custom, Settings.Y_Max, Settings.Y_Major, Settings.Y_Minor};
}

QString Value_Text(float Value) {
    return QString::fromStdString(Float_Text(Value));
}

// How a custom axis shows its options when the dialog opens.
enum class Custom_Shows { Custom_Option, No_Option };

// The outer top-left corner of a window on the screen, pixels.
QPoint Window_Corner(const QWidget& Window) {
    return Window.isWindow() ? Window.pos() : Window.mapToGlobal(QPoint(0, 0));
}

// The outer size of a window in twips; the whole screen when there is none.
QSizeF Window_Size_Twips(const QWidget* Window) {
    const QSize Pixels =
        Window != nullptr ? Window->frameGeometry().size() : platform::Metrics().Screen.size();
    return {platform::Pixels_To_Twips_X(Pixels.width()),
            platform::Pixels_To_Twips_Y(Pixels.height())};
}

// A point given in twips from the screen's top-left corner, as pixels.
QPoint Screen_Point(double Left_Twips, double Top_Twips) {
    return platform::Metrics().Screen.topLeft() +
           QPoint(platform::Twips_To_Pixels_X(Left_Twips), platform::Twips_To_Pixels_Y(Top_Twips));
}

// A point given in twips from a window's top-left corner, as pixels.
QPoint Point_From(const QWidget* Window, double Left_Twips, double Top_Twips) {
    const QPoint Offset(platform::Twips_To_Pixels_X(Left_Twips),
                        platform::Twips_To_Pixels_Y(Top_Twips));
    return Window != nullptr ? Window_Corner(*Window) + Offset
                             : platform::Metrics().Screen.topLeft() + Offset;
}

// Edits one axis with the "Scale" dialog at Position (pixels).  After OK the
// axis's values are stored and true returned; anything else stores nothing.
bool Edit_One_Axis(Program_State& State, bool X_Axis, Custom_Shows Custom_Start, QPoint Position,
                   QWidget* Parent) {
    Axis_Values Axis = Axis_Of(State.Settings, X_Axis);

    Profile_XYScale Dialog(State, Parent);
    Dialog.Frm_Scale->setTitle(X_Axis ? "X-Axis" : "Y-Axis");
    Dialog.Txt_Tics[0]->setText(Value_Text(Axis.Max));
    Dialog.Txt_Tics[1]->setText(Value_Text(Axis.Major));
    Dialog.Txt_Tics[2]->setText(Value_Text(Axis.Minor));
    if (Axis.Custom == Custom_Off) {
        Dialog.Opt_Auto->setChecked(true);
    } else if (Custom_Start == Custom_Shows::Custom_Option) {
        Dialog.Opt_Custom->setChecked(true);
    } else {
        Dialog.Clear_Options();
    }

    State.Shell.Dialog_Return = Dialog_Nothing;
    Dialog.move(Position);
    Ui().Run_Modal(Dialog);
    if (State.Shell.Dialog_Return != Dialog_OK) {
        return false;
    }
    // With Automatic chosen the numbers are kept too; the next draw of the
    // chart overwrites them with the scale it picks.
    Axis.Custom = Dialog.Opt_Auto->isChecked() ? Custom_Off : Custom_On;
    Axis.Max = Dialog.Box_Value(0);
    Axis.Major = Dialog.Box_Value(1);
    Axis.Minor = Dialog.Box_Value(2);
    return true;
}

// Asks which axis to scale with "Change Scale" shown at Position (pixels).
void Ask_Axis(Program_State& State, QPoint Position, QWidget* Parent) {
    Scale_XY Dialog(State, Parent);
    Dialog.move(Position);
    Ui().Run_Modal(Dialog);
}

} // namespace

// ---------------------------------------------------------------------------
// Scale_XY

Scale_XY::Scale_XY(Program_State& State, QWidget* Parent) : QDialog(Parent), State_(State) {
    setWindowTitle("Change Scale");
    Cmd_X = new QPushButton("&X-Axis", this);
    Cmd_Y = new QPushButton("&Y-Axis", this);
    Cmd_Cancel = new QPushButton("Cancel", this);

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(Cmd_X);
    Layout->addWidget(Cmd_Y);
    Layout->addSpacing(8);
    Layout->addWidget(Cmd_Cancel);
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Cmd_X, &QPushButton::clicked, this, [this] { Cmd_X_Click(); });
    connect(Cmd_Y, &QPushButton::clicked, this, [this] { Cmd_Y_Click(); });
    connect(Cmd_Cancel, &QPushButton::clicked, this, [this] { Cmd_Cancel_Click(); });
}

void Scale_XY::Cmd_X_Click() {
    Choose_Axis(State_.Chart, true);
    accept();
}

void Scale_XY::Cmd_Y_Click() {
    Choose_Axis(State_.Chart, false);
    accept();
}

void Scale_XY::Cmd_Cancel_Click() {
    State_.Shell.Dialog_Return = Dialog_Cancel;
    reject();
}

// ---------------------------------------------------------------------------
// Profile_XYScale

Profile_XYScale::Profile_XYScale(Program_State& State, QWidget* Parent)
    : QDialog(Parent), State_(State) {
    setWindowTitle("Scale");

    Frm_Scale = new QGroupBox(this);
    Opt_Auto = new QRadioButton("A&utomatic", Frm_Scale);
    Opt_Custom = new QRadioButton("Cu&stom", Frm_Scale);
    Lbl_Max = new QLabel("Ma&ximum", Frm_Scale);
    Lbl_Major = new QLabel("&Major Unit", Frm_Scale);
    Lbl_Minor = new QLabel("Mi&nor Unit", Frm_Scale);
    const std::array<QLabel*, Box_Count> Labels{Lbl_Max, Lbl_Major, Lbl_Minor};
    for (std::size_t I = 0; I < Txt_Tics.size(); ++I) {
        QLineEdit* Box = new QLineEdit(Frm_Scale);
        Txt_Tics[I] = Box;
        Labels[I]->setBuddy(Box);
        Box->setMaximumWidth(90);
        Box->installEventFilter(this);
        // Text reaches the boxes only as typed keys, which the filter sorts:
        // no input method, no pasting from the menu, no dropping.
        Box->setAttribute(Qt::WA_InputMethodEnabled, false);
        Box->setContextMenuPolicy(Qt::NoContextMenu);
        Box->setAcceptDrops(false);
    }
    // No default button: Enter in a box moves on to the next box instead.
    Cmd_Close = new QPushButton("OK", this);
    Cmd_Close->setAutoDefault(false);
    Cmd_Close->setDefault(false);
    Opt_Auto->setChecked(true);

    auto* Grid = new QGridLayout(Frm_Scale);
    Grid->addWidget(Opt_Auto, 0, 0);
    Grid->addWidget(Opt_Custom, 0, 1);
    for (int I = 0; I < Box_Count; ++I) {
        Grid->addWidget(Labels[static_cast<std::size_t>(I)], I + 1, 0);
        Grid->addWidget(Txt_Tics[static_cast<std::size_t>(I)], I + 1, 1);
    }
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Cmd_Close);
    Buttons->addStretch();
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(Frm_Scale);
    Layout->addLayout(Buttons);
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    // Automatic comes first, so that opening the dialog does not put the
    // focus into a box (which would select Custom).
    setTabOrder(Opt_Auto, Opt_Custom);
    setTabOrder(Opt_Custom, Txt_Tics[0]);
    setTabOrder(Txt_Tics[0], Txt_Tics[1]);
    setTabOrder(Txt_Tics[1], Txt_Tics[2]);
    setTabOrder(Txt_Tics[2], Cmd_Close);
    Opt_Auto->setFocus();

    connect(Cmd_Close, &QPushButton::clicked, this, [this] { Cmd_Close_Click(); });
    connect(Opt_Auto, &QRadioButton::clicked, this, [this] { Opt_Auto_Click(); });
}

float Profile_XYScale::Box_Value(int Index) const {
    const QString Text = Txt_Tics[static_cast<std::size_t>(Index)]->text();
    return static_cast<float>(Leading_Number(Text.toStdString()));
}

void Profile_XYScale::Cmd_Close_Click() {
    // The chart cannot be drawn up to a maximum of 0, nor step along an axis
    // by 0; a minor unit of 0 draws the minor ticks at the major step.
    if (!Opt_Auto->isChecked()) {
        for (int I = 0; I < 2; ++I) {
            if (Box_Value(I) <= 0) {
                Ui().Beep();
                Ui().Message(Refused_Text, "Scale", Msg_Icon::Exclamation, Msg_Buttons::OK);
                Txt_Tics[static_cast<std::size_t>(I)]->setFocus();
                return;
            }
        }
    }
    State_.Shell.Dialog_Return = Dialog_OK;
    accept();
}

void Profile_XYScale::Opt_Auto_Click() {
    const Axis_Values Axis = Axis_Of(State_.Settings, State_.Chart.Edit_X_Axis == 1);
    Txt_Tics[0]->setText(Value_Text(Axis.Max));
    Txt_Tics[1]->setText(Value_Text(Axis.Major));
    Txt_Tics[2]->setText(Value_Text(Axis.Minor));
}

void Profile_XYScale::Clear_Options() {
    // Exclusive radio buttons cannot be cleared one by one.
    Opt_Auto->setAutoExclusive(false);
    Opt_Custom->setAutoExclusive(false);
    Opt_Auto->setChecked(false);
    Opt_Custom->setChecked(false);
    Opt_Auto->setAutoExclusive(true);
    Opt_Custom->setAutoExclusive(true);
}

void Profile_XYScale::Txt_Tics_GotFocus(int Index) {
    Opt_Custom->setChecked(true);
    Txt_Tics[static_cast<std::size_t>(Index)]->selectAll();
}

void Profile_XYScale::Txt_Tics_KeyDown(int Index, int Key) {
    if (Key == Qt::Key_Up && Index > 0) {
        Txt_Tics[static_cast<std::size_t>(Index - 1)]->setFocus(Qt::TabFocusReason);
    } else if (Key == Qt::Key_Down && Index < Box_Count - 1) {
        Txt_Tics[static_cast<std::size_t>(Index + 1)]->setFocus(Qt::TabFocusReason);
    }
}

bool Profile_XYScale::Txt_Tics_KeyPress(int Index, int Key_Ascii) {
    if (Key_Ascii == Key_Enter_Ascii) {
        if (Index < Box_Count - 1) {
            Txt_Tics[static_cast<std::size_t>(Index + 1)]->setFocus(Qt::TabFocusReason);
        }
        return false;
    }
    return (Key_Ascii >= '0' && Key_Ascii <= '9') || Key_Ascii == '.' ||
           Key_Ascii == Key_Back_Ascii;
}

int Profile_XYScale::Box_Index(const QObject* Watched) const {
    for (int I = 0; I < Box_Count; ++I) {
        if (Watched == Txt_Tics[static_cast<std::size_t>(I)]) {
            return I;
        }
    }
    return -1;
}

bool Profile_XYScale::eventFilter(QObject* Watched, QEvent* Event) {
    const int Index = Box_Index(Watched);
    if (Index < 0) {
        return QDialog::eventFilter(Watched, Event);
    }
    if (Event->type() == QEvent::FocusIn) {
        // Coming back from another window is no entering of the box.
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason) {
            Txt_Tics_GotFocus(Index);
            // A click that brings the focus places the cursor when the
            // button goes down: the text is selected again when it comes up.
            Select_On_Release_ = Reason == Qt::MouseFocusReason ? Watched : nullptr;
        }
        return false;
    }
    if (Event->type() == QEvent::MouseButtonRelease) {
        if (Select_On_Release_ == Watched) {
            Select_On_Release_ = nullptr;
            QLineEdit* Box = Txt_Tics[static_cast<std::size_t>(Index)];
            QMetaObject::invokeMethod(
                this, [Box] { Box->selectAll(); }, Qt::QueuedConnection);
        }
        return false;
    }
    if (Event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* Key_Event = static_cast<QKeyEvent*>(Event);
    const int Key = Key_Event->key();
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        Txt_Tics_KeyDown(Index, Key);
        return true;
    }
    if (Key_Event->matches(QKeySequence::Paste)) {
        return true;
    }
    // Selecting and copying the text change nothing in it.
    if (Key_Event->matches(QKeySequence::SelectAll) || Key_Event->matches(QKeySequence::Copy)) {
        return false;
    }
    // Keys that type nothing (arrows, Home, Delete) edit as usual; Tab and
    // Esc belong to the dialog.
    const QString Text = Key_Event->text();
    if (Text.isEmpty() || Key == Qt::Key_Tab || Key == Qt::Key_Backtab || Key == Qt::Key_Escape ||
        Key == Qt::Key_Delete) {
        return false;
    }
    return !Txt_Tics_KeyPress(Index, Text.at(0).unicode());
}

// ---------------------------------------------------------------------------
// The commands

void Edit_Axis_Scale(Program_State& State, bool Has_Records, QWidget* Main_Window,
                     const std::function<void()>& Redraw) {
    if (!Has_Records) {
        return;
    }
    // Placed by the main window's size, as if it filled the screen.
    const QSizeF Main = Window_Size_Twips(Main_Window);
    const double Left = (Main.width() - 3165) / 2;
    if (State.Chart.Edit_X_Axis == 1) {
        const QPoint Position = Screen_Point(Left, (Main.height() - 2000) / 2);
        if (Edit_One_Axis(State, true, Custom_Shows::Custom_Option, Position, Main_Window)) {
            State.Shell.Dialog_Return = Dialog_Nothing;
            Redraw();
        }
    }
    if (State.Chart.Edit_Y_Axis == 1) {
        const QPoint Position = Screen_Point(Left, (Main.height() - 3165) / 2);
        if (Edit_One_Axis(State, false, Custom_Shows::Custom_Option, Position, Main_Window)) {
            State.Shell.Dialog_Return = Dialog_Nothing;
            Redraw();
        }
    }
}

void Cmd_Chg_Scale_Click(Program_State& State, bool Has_Records, QWidget* Profile_Window,
                         QWidget* Main_Window, const std::function<void()>& Redraw) {
    State.Shell.Dialog_Return = Dialog_Nothing;
    const double Screen_Width = platform::Pixels_To_Twips_X(platform::Metrics().Screen.width());
    const double Left = (Screen_Width - Window_Size_Twips(Profile_Window).width()) / 2;
    Ask_Axis(State, Screen_Point(Left, 500), Main_Window);
    if (State.Shell.Dialog_Return != Dialog_Cancel) {
        Edit_Axis_Scale(State, Has_Records, Main_Window, Redraw);
    }
    State.Shell.Dialog_Return = Dialog_Nothing;
}

void Profile_Scale_Click(Program_State& State, QWidget* Main_Window,
                         const std::function<void()>& Save_Settings) {
    State.Shell.Dialog_Return = Dialog_Nothing;
    Ask_Axis(State, Point_From(Main_Window, 1000, 500), Main_Window);
    if (State.Shell.Dialog_Return == Dialog_Cancel) {
        State.Shell.Dialog_Return = Dialog_Nothing;
        return;
    }
    // A custom axis opens with neither option selected here.
    if (State.Chart.Edit_X_Axis == 1) {
        Edit_One_Axis(State, true, Custom_Shows::No_Option, Point_From(Main_Window, 1000, 500),
                      Main_Window);
    }
    if (State.Chart.Edit_Y_Axis == 1) {
        Edit_One_Axis(State, false, Custom_Shows::No_Option, Point_From(Main_Window, 1500, 500),
                      Main_Window);
    }
    State.Shell.Dialog_Return = Dialog_Nothing;
    Save_Settings();
}

} // namespace olpra
