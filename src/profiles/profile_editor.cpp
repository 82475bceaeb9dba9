/*
 * Runs the dialog for entering or editing one sprinkler test record: fourteen test-information
 * boxes, a catch-can count and spacing, a list of catch amounts and a chart of the profile, plus a
 * small "Save" question dialog. The dialog's event filter sends keys and focus changes from the
 * boxes to per-box handlers, which return the character to let through or 0 to swallow it. Catch
 * values, count and spacing live in State_.Profile, which the list, the chart drawing and the save
 * all read. The profile window fills the boxes with Show_Record before showing the editor, and
 * showEvent snapshots them so reject can ask about unsaved changes. Save_Profile_Record checks the
 * entries, asks the Save dialog through Shell.Dialog_Return where a new record goes, writes it and
 * closes; done then resets the unit set.
 */
#include "profiles/profile_editor.h"

#include <QAction>
#include <QChar>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/record_date.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_record.h"
#include "profiles/profile_save.h"

namespace olpra {

namespace {

// Character codes as the key handlers get them from Key_Ascii_Of; Tab and Return also split pasted
// catch values.
constexpr int Key_Back = 8;
constexpr int Key_Tab = 9;
constexpr int Key_Return = 13;
constexpr int Key_Repeat = 19;

// Message texts shared by the count, amount and spacing checks.
const QString Count_Limit_Text = QStringLiteral("Profile Length limited to 60 catchments");
const QString Negative_Amount_Text = QStringLiteral("Catchment values can not be less than 0");
const QString Negative_Spacing_Text = QStringLiteral("Catchment spacing can not be less than 0");

// The spacing beyond what a record holds, with the distance unit in force.
QString Spacing_Limit_Text(const Unit_Set& Units) {
    // The unit is trimmed and lower-cased, so a unit held with blanks around it still reads as one
    // word after the number.
    return QStringLiteral("Catchment spacing can not be greater than ") +
           QString::fromStdString(Float_Text(static_cast<float>(Max_Catch_Spacing))) +
           QLatin1Char(' ') + QString::fromStdString(Units.Dist_Unit).trimmed().toLower();
}

// A refused catch value or spacing: a plain box titled "PROFILE".
void Tell_Limit(const QString& Text) {
    platform::Ui().Beep();
    platform::Ui().Message(Text, QStringLiteral("PROFILE"), platform::Msg_Icon::None,
                           platform::Msg_Buttons::OK);
}

// Digits, the decimal point and backspace; the amount handler turns '-' into backspace before this
// check.
bool Is_Amount_Char(int K) {
    return (K >= '0' && K <= '9') || K == '.' || K == Key_Back;
}

// Pressure, flow, arc, duration, riser height and minutes per revolution.
bool Is_Number_Box(int Box) {
    // Indexes follow the order of the box table in Build_Controls, so the two must change
    // together.
    return (Box >= 3 && Box <= 6) || Box == 8 || Box == 9;
}

std::string Std(const QLineEdit* Box) {
    return Box->text().toStdString();
}

// Every handler reads a box's number through Leading_Number on its text rather than converting it
// itself.
double Number_In(const QLineEdit* Box) {
    return Leading_Number(Std(Box));
}

} // namespace

// ---------------------------------------------------------------------------
// "Save"

AddIns::AddIns(Program_State& State, QWidget* Parent) : QDialog(Parent), State_(State) {
    // One button per save choice; each sets Shell.Dialog_Return, which Save_Profile_Record reads
    // once the box closes.
    setWindowTitle(QStringLiteral("Save"));
    Insert = new QPushButton(QStringLiteral("&Insert Into File"), this);
    Save_End = new QPushButton(QStringLiteral("Save at &End of File"), this);
    Cmd_Alws_End = new QPushButton(QStringLiteral("&Always Save at End"), this);
    auto* Layout = new QVBoxLayout(this);
    // With auto-default off, Return with focus in the box presses none of the three buttons.
    for (QPushButton* Button : {Insert, Save_End, Cmd_Alws_End}) {
        Button->setAutoDefault(false);
        Layout->addWidget(Button);
    }
    connect(Insert, &QPushButton::clicked, this, &AddIns::Insert_Click);
    connect(Save_End, &QPushButton::clicked, this, &AddIns::Save_End_Click);
    connect(Cmd_Alws_End, &QPushButton::clicked, this, &AddIns::Cmd_Alws_End_Click);
    // Closing the box any other way appends.
    State_.Shell.Dialog_Return = 1;
}

// 2 makes Save_Profile_Record insert at the current line.
void AddIns::Insert_Click() {
    State_.Shell.Dialog_Return = 2;
    accept();
}

// 1 makes Save_Profile_Record append.
void AddIns::Save_End_Click() {
    State_.Shell.Dialog_Return = 1;
    accept();
}

// Always_Append stays set in the shell, so later saves of new records skip this question and
// append.
void AddIns::Cmd_Alws_End_Click() {
    State_.Shell.Always_Append = true;
    State_.Shell.Dialog_Return = 1;
    accept();
}

// ---------------------------------------------------------------------------
// The editor

void Profile_Test_Info::Place_Save_Question(QWidget& Ask) const {
    // The main window is the window the profile window lives in.
    const QWidget* Main = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    // Without a parent window the screen width is used instead.
    const int Main_Width = Main != nullptr ? Main->width() : platform::Metrics().Screen.width();
    // Centres a box as wide as the editor across the main window, at a fixed height of 900 twips
    // converted to pixels.
    Ask.move((Main_Width - width()) / 2, platform::Twips_To_Pixels_Y(900));
}

Profile_Test_Info::Profile_Test_Info(Program_State& State, Open_Profile& Open, int Current_Line,
                                     QWidget* Parent)
    : QDialog(Parent), State_(State), Open_(Open), Current_Line_(Current_Line) {
    setWindowTitle(QStringLiteral("Sprinkler Test Information"));
    Build_Controls();
    // Until Show_Record or the count box sets it, a zero count makes the catch-amount box warn and
    // ignore Insert and Delete.
    State_.Profile.Num_Catch = 0;

    const Unit_Set& U = State_.Units.Cur_Units;
    // Labels 3, 4 and 8 take the current unit names; label 8's caption from the box table is
    // replaced whole here.
    Lbl_Test_Info[3]->setText(QStringLiteral("&Pressure (") +
                              QString::fromStdString(U.Press_Unit).toLower() + QStringLiteral(")"));
    Lbl_Test_Info[4]->setText(QStringLiteral("&Flow Rate (") +
                              QString::fromStdString(U.Flow_Unit).toLower() + QStringLiteral(")"));
    Lbl_Test_Info[8]->setText(QStringLiteral("Riser Height &(") +
                              QString::fromStdString(U.Riser_Unit).toLower() + QStringLiteral(")"));
    // Records store their dates month first on every machine; the box takes
    // them in that order too.
    Lbl_Test_Info[7]->setText(
        QStringLiteral("T&est Date (") +
        QString::fromLatin1(Record_Date_Order.data(),
                            static_cast<qsizetype>(Record_Date_Order.size())) +
        QStringLiteral(")"));
}

Profile_Test_Info::~Profile_Test_Info() = default;

void Profile_Test_Info::Build_Controls() {
    Menu_Bar = new QMenuBar(this);
    Mnu_Command = Menu_Bar->addMenu(QStringLiteral("&Command"));
    // Each menu item is also added to the dialog itself, so its shortcut works wherever focus is
    // in the editor's window.
    const auto Item = [this](const QString& Caption, const QKeySequence& Keys) {
        QAction* Action = Mnu_Command->addAction(Caption);
        Action->setShortcut(Keys);
        Action->setShortcutContext(Qt::WindowShortcut);
        addAction(Action);
        return Action;
    };
    Mnu_Repeat = Item(QStringLiteral("&Repeat Entry"), QKeySequence(Qt::CTRL | Qt::Key_R));
    Mnu_All = Item(QStringLiteral("&Copy All Entries"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    Mnu_Paste = Item(QStringLiteral("&Paste Profile Data"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Mnu_Save = Item(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(Mnu_Repeat, &QAction::triggered, this, &Profile_Test_Info::Repeat_Entry);
    connect(Mnu_All, &QAction::triggered, this, &Profile_Test_Info::Copy_All_Entries);
    connect(Mnu_Paste, &QAction::triggered, this, &Profile_Test_Info::Paste);
    connect(Mnu_Save, &QAction::triggered, this, &Profile_Test_Info::Save_Profile_Record);

    Toolbar1 = new QToolBar(this);
    // The first string is both caption and data; the lambda captures it so Toolbar1_ButtonClick
    // can dispatch on the text.
    const std::array<std::pair<const char*, const char*>, 4> Buttons = {{
        {"Repeat Entry", "Repeat entry"},
        {"Copy All Entries", "Paste all entries"},
        {"Paste Profile Data", "Paste data from clipboard"},
        {"Save Profile", "Save Profile"},
    }};
    for (const auto& [Key, Tip] : Buttons) {
        QAction* Button = Toolbar1->addAction(QString::fromLatin1(Key));
        Button->setToolTip(QString::fromLatin1(Tip));
        Button->setData(QString::fromLatin1(Key));
        connect(Button, &QAction::triggered, this,
                [this, K = QString::fromLatin1(Key)] { Toolbar1_ButtonClick(K); });
    }

    struct Box_Spec {
        const char* Caption;
        int Max_Length;
        const char* Tip;
    };
    // This order fixes each box's index, which Is_Number_Box, the row layout, Show_Record's field
    // table and the save's entry texts all rely on.
    const std::array<Box_Spec, 14> Boxes = {{
        {"Sprinkler &Name", 20, "Max 20 characters"},
        {"Sprinkler &Model", 5, "Max 5 characters"},
        {"No&zzle", 20, "Max 20 characters"},
        {"&Pressure", 9, ""},
        {"&Flow Rate", 7, ""},
        {"Arc (De&grees)", 4, "90 - quarter-circle, 180 - half-circle, 360 - full-circle"},
        {"&Test Duration (Min.)", 4, "Enter 60 if data is already in in/hr or mm/hr"},
        {"T&est Date", 8, ""},
        {"Riser Height &(", 4, ""},
        {"Minutes&/revolution", 4, ""},
        {"Set Scre&w Setting", 4, ""},
        {"Record N&umber", 10, ""},
        {"Test Time (&hh:mm)", 5, ""},
        {"C&omment", 40, "Max 40 characters"},
    }};
    auto* Info = new QGridLayout;
    // The table holds 14 specs, so the loop relies on Test_Info_Box_Count not exceeding 14.
    for (int I = 0; I < Test_Info_Box_Count; ++I) {
        const auto& Spec = Boxes[static_cast<std::size_t>(I)];
        auto* Label = new QLabel(QString::fromLatin1(Spec.Caption), this);
        auto* Box = new QLineEdit(this);
        Box->setMaxLength(Spec.Max_Length);
        // Wide enough to show the whole field.
        Box->setMinimumWidth(Box->fontMetrics().horizontalAdvance(QLatin1Char('M')) *
                                 std::min(Spec.Max_Length, 20) / 2 +
                             16);
        Box->setToolTip(QString::fromLatin1(Spec.Tip));
        // The filter lets eventFilter route this box's keys and focus changes to the
        // test-information handlers.
        Box->installEventFilter(this);
        // The pattern takes an empty box, "12", ".5" or "3." but no second point.
        if (Is_Number_Box(I)) {
            // Digits and one decimal point; typed or pasted letters stay out.
            Box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), Box));
        }
        Label->setBuddy(Box);
        Lbl_Test_Info[static_cast<std::size_t>(I)] = Label;
        Txt_Test_Info[static_cast<std::size_t>(I)] = Box;
        // Boxes 0 to 7 and 13 in the left column, 8 to 12 in the right.
        const bool Right = I >= 8 && I <= 12;
        // For example box 10 goes to row 2 in columns 2 and 3, and box 13 to row 8 in columns 0
        // and 1.
        const int Row = Right ? I - 8 : (I == 13 ? 8 : I);
        Info->addWidget(Label, Row, Right ? 2 : 0);
        Info->addWidget(Box, Row, Right ? 3 : 1);
    }

    // Labels 14 to 17 follow the fourteen box labels; label 16 shows the current can's distance
    // and is rewritten by each selection.
    Lbl_Test_Info[14] = new QLabel(QStringLiteral("&Catchment Data"), this);
    Lbl_Test_Info[15] = new QLabel(QStringLiteral("Num&ber of Catchments"), this);
    Lbl_Test_Info[16] = new QLabel(this);
    Lbl_Test_Info[17] = new QLabel(QStringLiteral("Catchment Spacing"), this);
    Txt_Num_Catch = new QLineEdit(this);
    Txt_Num_Catch->setToolTip(QStringLiteral("Max 60 catchments"));
    // The count box takes digits only, so its text never holds a point or sign.
    Txt_Num_Catch->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), Txt_Num_Catch));
    Txt_CATSTEP = new QLineEdit(this);
    Ctch_Amts = new QListWidget(this);
    Ctch_Amts->setFont(QFont(QStringLiteral("Arial")));
    Txt_Catch_Amt = new QLineEdit(this);
    // The amount box holds up to 5 characters, such as "999.9".
    Txt_Catch_Amt->setMaxLength(5);
    Cmd_Insert = new QPushButton(QStringLiteral("&Insert"), this);
    Cmd_Delete = new QPushButton(QStringLiteral("&Delete"), this);
    for (QPushButton* Button : {Cmd_Insert, Cmd_Delete}) {
        Button->setAutoDefault(false);
    }
    // Text reaches the amount and spacing boxes only as typed keys, which
    // their key filters sort: no input method, no pasting, no dropping.
    for (QLineEdit* Box : {Txt_Catch_Amt, Txt_CATSTEP}) {
        Box->setAttribute(Qt::WA_InputMethodEnabled, false);
        Box->setContextMenuPolicy(Qt::NoContextMenu);
        Box->setAcceptDrops(false);
    }
    Lbl_Test_Info[14]->setBuddy(Txt_Catch_Amt);
    Lbl_Test_Info[15]->setBuddy(Txt_Num_Catch);
    // Their keys and focus changes go through eventFilter to the catch-data handlers.
    for (QWidget* W :
         std::initializer_list<QWidget*>{Txt_Num_Catch, Txt_CATSTEP, Ctch_Amts, Txt_Catch_Amt}) {
        W->installEventFilter(this);
    }
    // Row 9 lies below the comment box in row 8.
    Info->addWidget(Lbl_Test_Info[15], 9, 0);
    Info->addWidget(Txt_Num_Catch, 9, 1);
    Info->addWidget(Lbl_Test_Info[17], 9, 2);
    Info->addWidget(Txt_CATSTEP, 9, 3);

    auto* Catch = new QGridLayout;
    Catch->addWidget(Lbl_Test_Info[14], 0, 0, 1, 2);
    Catch->addWidget(Lbl_Test_Info[16], 1, 0);
    Catch->addWidget(Txt_Catch_Amt, 1, 1);
    Catch->addWidget(Ctch_Amts, 2, 0, 1, 2);
    Catch->addWidget(Cmd_Insert, 3, 0);
    Catch->addWidget(Cmd_Delete, 3, 1);

    Pic_Profile = new platform::Picture_Box(this);
    Pic_Profile->Back_Color = Qt::white;
    // The chart is drawn before the editor is shown: give it its size now.
    Pic_Profile->setFixedSize(560, 170);
    // The picture box keeps its own drawing size apart from the widget size, so both are set.
    Pic_Profile->Set_Size(QSize(560, 170));

    auto* Top = new QHBoxLayout;
    Top->addLayout(Info, 3);
    Top->addLayout(Catch, 1);
    auto* Layout = new QVBoxLayout(this);
    Layout->setMenuBar(Menu_Bar);
    Layout->addWidget(Toolbar1);
    Layout->addLayout(Top);
    Layout->addWidget(Pic_Profile, 1);
    resize(583, 433);

    // Tab order: boxes 0 to 7, 13, 8 to 12, then the catch data.
    QWidget* Previous = Txt_Test_Info[0];
    // Sets the order box by box, each after the previous one.
    for (const int I : {1, 2, 3, 4, 5, 6, 7, 13, 8, 9, 10, 11, 12}) {
        setTabOrder(Previous, Txt_Test_Info[static_cast<std::size_t>(I)]);
        Previous = Txt_Test_Info[static_cast<std::size_t>(I)];
    }
    for (QWidget* W : std::initializer_list<QWidget*>{Txt_Num_Catch, Txt_Catch_Amt, Ctch_Amts,
                                                      Cmd_Insert, Cmd_Delete, Txt_CATSTEP}) {
        setTabOrder(Previous, W);
        Previous = W;
    }

    // itemClicked gives the item; its row is what Ctch_Amts_Click takes.
    connect(Ctch_Amts, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* It) { Ctch_Amts_Click(Ctch_Amts->row(It)); });
    connect(Ctch_Amts, &QListWidget::itemDoubleClicked, this, [this] { Ctch_Amts_DblClick(); });
    // Every edit of the spacing box updates Catch_Spc at once; only Enter runs the range checks.
    connect(Txt_CATSTEP, &QLineEdit::textChanged, this, &Profile_Test_Info::Txt_CATSTEP_Change);
    connect(Cmd_Insert, &QPushButton::clicked, this, &Profile_Test_Info::Cmd_Insert_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &Profile_Test_Info::Cmd_Delete_Click);
}

// ---- Key and focus events -----------------------------------------------------

bool Profile_Test_Info::eventFilter(QObject* Watched, QEvent* Event) {
    const auto Type = Event->type();
    // The middle button pastes the selection on some systems.
    if ((Watched == Txt_Catch_Amt || Watched == Txt_CATSTEP) &&
        (Type == QEvent::MouseButtonPress || Type == QEvent::MouseButtonRelease) &&
        static_cast<const QMouseEvent*>(Event)->button() == Qt::MiddleButton) {
        // Swallowing the middle-button press and release keeps selection pasting out of the amount
        // and spacing boxes.
        return true;
    }
    // Only key presses and focus changes are handled here; everything else takes the default path.
    if (Type != QEvent::KeyPress && Type != QEvent::FocusIn && Type != QEvent::FocusOut) {
        return QDialog::eventFilter(Watched, Event);
    }
    int Box = -1;
    // Box stays -1 when the watched object is not one of the test-information boxes.
    for (int I = 0; I < Test_Info_Box_Count; ++I) {
        if (Watched == Txt_Test_Info[static_cast<std::size_t>(I)]) {
            Box = I;
        }
    }
    // An information box records itself in Cur_Field_ both on gaining and on losing focus, so the
    // Repeat commands know the last box used even when a menu or toolbar holds focus.
    if (Type == QEvent::FocusIn || Type == QEvent::FocusOut) {
        const bool In = Type == QEvent::FocusIn;
        if (Box >= 0) {
            if (In) {
                Txt_Test_Info_GotFocus(Box);
            } else {
                Cur_Field_ = Box;
            }
        } else if (Watched == Txt_Catch_Amt && In) {
            // Returning false lets the amount box still receive its focus event after the warning
            // check and selection.
            QDialog::eventFilter(Watched, Event);
            Txt_Catch_Amt_GotFocus();
            return false;
        } else if (Watched == Txt_Num_Catch && !In) {
            Txt_Num_Catch_LostFocus();
        } else if ((Watched == Txt_Num_Catch || Watched == Txt_CATSTEP) && In) {
            static_cast<QLineEdit*>(Watched)->selectAll();
        }
        return QDialog::eventFilter(Watched, Event);
    }

    const auto& Key = static_cast<const QKeyEvent&>(*Event);
    // Up and Down move focus by box index but are not swallowed, so the box still sees the key.
    if (Box >= 0 && (Key.key() == Qt::Key_Up || Key.key() == Qt::Key_Down)) {
        Txt_Test_Info_KeyDown(Box, Key.key());
        return false;
    }
    if (Watched == Ctch_Amts) {
        // Enter in the list moves to the amount box as a double click does; other keys reach the
        // list.
        if (Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter) {
            Ctch_Amts_DblClick();
            return true;
        }
        return false;
    }
    // Blocking the paste shortcut keeps text that bypasses the key handlers out of these two
    // boxes.
    if ((Watched == Txt_Catch_Amt || Watched == Txt_CATSTEP) && Key.matches(QKeySequence::Paste)) {
        return true;
    }
    const int Ascii = platform::Key_Ascii_Of(Key);
    // 0 means the key gives no character, such as an arrow or a modifier, and it goes to the box
    // untouched.
    if (Ascii == 0) {
        return false;
    }
    // A handler returns 0 to swallow the key, or a code to let the original key through; a changed
    // code never replaces the typed one, so the one substitution, '-' to backspace, is applied
    // here by hand: typing '-' in the amount box deletes the character before the cursor.
    int Result = Ascii;
    if (Box >= 0) {
        Result = Txt_Test_Info_KeyPress(Box, Ascii);
    } else if (Watched == Txt_Catch_Amt) {
        Result = Txt_Catch_Amt_KeyPress(Ascii);
        if (Result == Key_Back && Ascii != Key_Back) {
            Txt_Catch_Amt->backspace();
            return true;
        }
    } else if (Watched == Txt_Num_Catch) {
        Result = Txt_Num_Catch_KeyPress(Ascii);
    } else if (Watched == Txt_CATSTEP) {
        Result = Txt_CATSTEP_KeyPress(Ascii);
    }
    return Result == 0;
}

// ---- Test information ------------------------------------------------------

void Profile_Test_Info::Txt_Test_Info_GotFocus(int Index) {
    // Also run from the filter when focus arrives, so every box is fully selected on entry.
    Cur_Field_ = Index;
    Txt_Test_Info[static_cast<std::size_t>(Index)]->selectAll();
}

// Movement follows box index, not tab order: Down from box 7 goes to box 8 in the right column,
// not to the comment box.
void Profile_Test_Info::Txt_Test_Info_KeyDown(int Index, int Key_Code) {
    if (Key_Code == Qt::Key_Up && Index > 0) {
        Txt_Test_Info[static_cast<std::size_t>(Index - 1)]->setFocus();
    } else if (Key_Code == Qt::Key_Down && Index < Test_Info_Box_Count - 1) {
        Txt_Test_Info[static_cast<std::size_t>(Index + 1)]->setFocus();
    }
}

// Return moves to the next box by index and from the last box to the count box; the repeat key
// copies the previous entry.
int Profile_Test_Info::Txt_Test_Info_KeyPress(int Index, int Key_Ascii) {
    if (Key_Ascii == Key_Return) {
        if (Index < Test_Info_Box_Count - 1) {
            Txt_Test_Info[static_cast<std::size_t>(Index + 1)]->setFocus();
        } else {
            Txt_Num_Catch->setFocus();
        }
        return 0;
    }
    if (Key_Ascii == Key_Repeat) {
        Repeat_Step(Index);
        return 0;
    }
    return Key_Ascii;
}

void Profile_Test_Info::Repeat_Step(int& Index) {
    const auto& Prev = State_.Shell.Prev_Entries;
    const auto Entry = static_cast<std::size_t>(Index) + 1;
    Txt_Test_Info[static_cast<std::size_t>(Index)]->setText(
        Entry < Prev.size() ? QString::fromStdString(Prev[Entry]) : QString());
    if (Index < Test_Info_Box_Count - 1) {
        ++Index;
    }
    Txt_Test_Info[static_cast<std::size_t>(Index)]->setFocus();
}

void Profile_Test_Info::Repeat_Entry() {
    // Works on a copy so Cur_Field_ is set only once the step is done.
    int Field = Cur_Field_;
    Repeat_Step(Field);
    Cur_Field_ = Field;
    Txt_Test_Info[static_cast<std::size_t>(Cur_Field_)]->setFocus();
}

void Profile_Test_Info::Copy_All_Entries() {
    int Field = Cur_Field_;
    // Starting at box 0 this fills every box; starting at box 5 it fills boxes 5 to 13, then
    // rewrites box 13 for the remaining calls because the index stops there.
    for (int I = 0; I < Test_Info_Box_Count; ++I) {
        Repeat_Step(Field);
    }
    Cur_Field_ = Field;
    Txt_Num_Catch->setFocus();
}

// Dispatches on the text stored with each toolbar button in Build_Controls.
void Profile_Test_Info::Toolbar1_ButtonClick(const QString& Key) {
    if (Key == QLatin1String("Repeat Entry")) {
        Repeat_Entry();
    } else if (Key == QLatin1String("Copy All Entries")) {
        Copy_All_Entries();
    } else if (Key == QLatin1String("Paste Profile Data")) {
        Paste();
    } else if (Key == QLatin1String("Save Profile")) {
        Save_Profile_Record();
    }
}

// ---- Catch data ------------------------------------------------------------

void Profile_Test_Info::Redraw() {
    // Draws from the shared profile state; the save instead passes 1 and the written record to
    // read back.
    Draw_Profile(*Pic_Profile, 2, State_);
}

QString Profile_Test_Info::Depth_Text(float Value) const {
    return QString::fromStdString(Format_Pattern(Value, State_.Units.Cur_Units.Depth_Format));
}

// The distance is the can number times the spacing; for can 3 at a spacing of 2.5 it is 7.5.
// Without a pattern, two decimals are shown when Value_Round is 10 and one otherwise.
QString Profile_Test_Info::Catch_Label(int K, const char* Pattern) const {
    if (Pattern == nullptr) {
        Pattern = State_.Units.Value_Round == 10 ? "##0.00" : "##0.0";
    }
    return QString::fromStdString(
        Format_Pattern(static_cast<double>(K) * static_cast<double>(State_.Profile.Catch_Spc),
                       Pattern) +
        State_.Units.Cur_Units.Dist_Mark + " = ");
}

// The tab separates label and value: Collect_Catch_Vals reads the value back from after it.
QString Profile_Test_Info::Catch_Line(int K, bool Empty_When_Zero) const {
    const float Value = State_.Profile.Catch_Vals[static_cast<std::size_t>(K)];
    return Catch_Label(K) + QLatin1Char('\t') +
           (Empty_When_Zero && Value == 0.0f ? QString() : Depth_Text(Value));
}

// Draws the can's value as a vertical line at the can's distance; white draws over an earlier
// marker on the white chart.
void Profile_Test_Info::Draw_Marker(int K, QColor Color) {
    if (K < 1 || K > Max_Catch) {
        return;
    }
    const double X = static_cast<double>(K) * static_cast<double>(State_.Profile.Catch_Spc);
    Pic_Profile->Line(X, 0, X, State_.Profile.Catch_Vals[static_cast<std::size_t>(K)], Color);
}

void Profile_Test_Info::Fill_Catch_List() {
    Ctch_Amts->clear();
    // List row R always shows can R+1; slot 0 of Catch_Vals is never listed.
    const int Count = std::clamp<int>(State_.Profile.Num_Catch, 0, Max_Catch);
    for (int K = 1; K <= Count; ++K) {
        Ctch_Amts->addItem(Catch_Line(K, true));
    }
    // The amount box and label show can 1 even when the list is empty.
    Txt_Catch_Amt->setText(Depth_Text(State_.Profile.Catch_Vals[1]).trimmed());
    Lbl_Test_Info[16]->setText(Catch_Label(1));
    if (Ctch_Amts->count() > 0) {
        Select_Line(0);
    }
}

void Profile_Test_Info::Select_Line(int Line) {
    {
        // The blocker keeps the list's own change signals quiet; the click handler is called
        // directly so marker, label and amount box follow the selection.
        const QSignalBlocker Quiet(Ctch_Amts);
        Ctch_Amts->setCurrentRow(Line);
    }
    Ctch_Amts_Click(Line);
}

void Profile_Test_Info::Ctch_Amts_Click(int Line) {
    // Line is a list row, so the can number is Line+1.
    if (Line < 0 || Line >= Max_Catch) {
        return;
    }
    const auto& Chart = State_.Chart;
    // The old marker is erased only when its distance falls within the plotted width.
    if (Cur_Catch_ != 0 && static_cast<double>(Cur_Catch_) * State_.Profile.Catch_Spc <=
                               static_cast<double>(Chart.Plot_Right - Chart.Plot_Left)) {
        Draw_Marker(Cur_Catch_, Qt::white);
    }
    Draw_Marker(Line + 1, QColor(128, 0, 0));
    Cur_Catch_ = Line + 1;
    Lbl_Test_Info[16]->setText(Catch_Label(Cur_Catch_));
    const float Value = State_.Profile.Catch_Vals[static_cast<std::size_t>(Cur_Catch_)];
    Txt_Catch_Amt->setText(Value == 0.0f ? QString() : Depth_Text(Value).trimmed());
    // Selecting a can runs the zero-count check and selects the amount for typing over.
    Txt_Catch_Amt_GotFocus();
}

void Profile_Test_Info::Ctch_Amts_DblClick() {
    Txt_Catch_Amt->setFocus();
}

void Profile_Test_Info::Txt_Catch_Amt_GotFocus() {
    // With no count, focus is sent back to the count box after the warning.
    if (State_.Profile.Num_Catch == 0) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("Zero value for number of catchments"),
                               QStringLiteral("Profile"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        Txt_Num_Catch->setFocus();
    }
    Txt_Catch_Amt->selectAll();
}

// Stores the amount box's value in the current can. The limit is 9999 divided by Value_Round, so
// 999.9 when it is 10. A value over the limit or below 0 clears the box, stores nothing and
// returns false; a can outside the count or the list is skipped but returns true.
bool Profile_Test_Info::Commit_Amount() {
    const double Value = Number_In(Txt_Catch_Amt);
    const float Limit = 9999.0f / static_cast<float>(State_.Units.Value_Round);
    if (static_cast<float>(Value) > Limit) {
        platform::Ui().Beep();
        platform::Ui().Message(
            QStringLiteral("Catchment values can not be greater than ") +
                QString::fromStdString(Float_Text(Limit) + " " + State_.Units.Cur_Units.Depth_Unit),
            QStringLiteral("PROFILE"), platform::Msg_Icon::None, platform::Msg_Buttons::OK);
        Txt_Catch_Amt->clear();
        return false;
    }
    if (Value < 0.0) {
        Tell_Limit(Negative_Amount_Text);
        Txt_Catch_Amt->clear();
        return false;
    }
    const int K = Cur_Catch_;
    if (K < 1 || K > State_.Profile.Num_Catch || K > Ctch_Amts->count()) {
        return true;
    }
    State_.Profile.Catch_Vals[static_cast<std::size_t>(K)] = static_cast<float>(Value);
    // Written with Empty_When_Zero false, so a stored zero now shows as a number in its line.
    Ctch_Amts->item(K - 1)->setText(Catch_Line(K, false));
    Redraw();
    // Moves on to the next can unless this was the last one counted.
    if (K < State_.Profile.Num_Catch && K < Ctch_Amts->count()) {
        Select_Line(K);
    }
    return true;
}

int Profile_Test_Info::Txt_Catch_Amt_KeyPress(int Key_Ascii) {
    // While the count box reads 0 every key passes unchecked.
    if (Number_In(Txt_Num_Catch) == 0.0) {
        return Key_Ascii;
    }
    if (Key_Ascii == '-') {
        Key_Ascii = Key_Back;
    }
    if (Key_Ascii == Key_Return) {
        Commit_Amount();
        return 0;
    }
    if (!Is_Amount_Char(Key_Ascii)) {
        return 0;
    }
    // When the box holds one character and nothing is selected, only '.' or backspace is taken, so
    // "3" then "4" leaves "3". A point typed into an empty or fully selected box gives "0." with
    // the cursor after it.
    if (State_.Units.Value_Round != 10) {
        // English amounts: one digit, a point and decimals.
        const QString Text = Txt_Catch_Amt->text();
        const bool All_Selected = !Text.isEmpty() && Txt_Catch_Amt->selectedText() == Text;
        if (Text.size() == 1 && !Txt_Catch_Amt->hasSelectedText() && Key_Ascii != '.' &&
            Key_Ascii != Key_Back) {
            return 0;
        }
        if (Key_Ascii == '.' && (All_Selected || Text.isEmpty())) {
            Txt_Catch_Amt->setText(QStringLiteral("0."));
            Txt_Catch_Amt->setCursorPosition(2);
            return 0;
        }
        if (Text.size() > 1 && Key_Ascii == '.') {
            return 0;
        }
    }
    return Key_Ascii;
}

// Clears the box and sets the count to 0, so catch entry is off until a count is entered again.
void Profile_Test_Info::Refuse_Count() {
    platform::Ui().Beep();
    platform::Ui().Message(Count_Limit_Text, QStringLiteral("PROFILE"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    Txt_Num_Catch->clear();
    State_.Profile.Num_Catch = 0;
}

int Profile_Test_Info::Txt_Num_Catch_KeyPress(int Key_Ascii) {
    // The validator has already kept everything but digits out of the box.
    if (Key_Ascii != Key_Return) {
        return Key_Ascii;
    }
    const double Count = Number_In(Txt_Num_Catch);
    if (Count > Max_Catch) {
        Refuse_Count();
        Redraw();
        return 0;
    }
    // Moving focus first runs the count box's focus-out handler, which stores the same count; the
    // assignment after it stores it again with a negative count held at 0.
    Txt_CATSTEP->setFocus();
    State_.Profile.Num_Catch = std::max<std::int16_t>(0, Round_To_Int16(Count));
    Redraw();
    return 0;
}

void Profile_Test_Info::Txt_Num_Catch_LostFocus() {
    // Leaving the box refuses a count above 60 as Enter does.
    const double Count = Number_In(Txt_Num_Catch);
    if (Count > Max_Catch) {
        Refuse_Count();
        Redraw();
        return;
    }
    State_.Profile.Num_Catch = std::max<std::int16_t>(0, Round_To_Int16(Count));
}

void Profile_Test_Info::Txt_CATSTEP_Change() {
    State_.Profile.Catch_Spc = static_cast<float>(Number_In(Txt_CATSTEP));
}

// Enter checks and applies the spacing; other keys pass only as digits, '.' or backspace, so no
// sign can be typed.
int Profile_Test_Info::Txt_CATSTEP_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Return) {
        const double Typed = Number_In(Txt_CATSTEP);
        if (Typed < 0.0) {
            Tell_Limit(Negative_Spacing_Text);
            Txt_CATSTEP->clear();
            return 0;
        }
        // The record codes its spacing in hundredths up to 327.67: a larger
        // one could be neither saved nor drawn.
        if (!Coded_Catch_Spacing(Typed)) {
            Tell_Limit(Spacing_Limit_Text(State_.Units.Cur_Units));
            Txt_CATSTEP->clear();
            return 0;
        }
        // Focus goes to the amount box before the list is refilled, so with a zero count the
        // warning shows first.
        Txt_Catch_Amt->setFocus();
        State_.Profile.Catch_Spc = static_cast<float>(Number_In(Txt_CATSTEP));
        // Refilling gives every list line its distance at the new spacing.
        Fill_Catch_List();
        Redraw();
        return 0;
    }
    return Is_Amount_Char(Key_Ascii) ? Key_Ascii : 0;
}

// Inserts an empty can before the current one. Slots from the current can to the end move up one
// and the value in the last slot is dropped: cans a, b, c with can 2 current become a, 0, b, c.
// The count is not changed, so the list shows the same number of cans.
void Profile_Test_Info::Cmd_Insert_Click() {
    if (Number_In(Txt_Num_Catch) == 0.0) {
        return;
    }
    auto& P = State_.Profile;
    // A count above the limit is refused here, as the count box would refuse it.
    if (P.Num_Catch > Max_Catch) {
        Refuse_Count();
        return;
    }
    const int Pos = Cur_Catch_;
    if (Pos < 1 || Pos > P.Num_Catch) {
        return;
    }
    for (int K = Max_Catch; K > Pos; --K) {
        P.Catch_Vals[static_cast<std::size_t>(K)] = P.Catch_Vals[static_cast<std::size_t>(K - 1)];
    }
    P.Catch_Vals[static_cast<std::size_t>(Pos)] = 0;
    Fill_Catch_List();
    // Selecting draws the default label, which the next line replaces.
    Select_Line(Pos - 1);
    // After Insert and Delete the label shows one decimal in either system.
    Lbl_Test_Info[16]->setText(Catch_Label(Pos, "##0.0"));
    Txt_Catch_Amt->setText(Depth_Text(P.Catch_Vals[static_cast<std::size_t>(Pos)]).trimmed());
    Redraw();
    Draw_Marker(Pos, QColor(128, 0, 0));
    Txt_Catch_Amt->setFocus();
}

// Removes the current can; the rest move down one and the last slot becomes 0: a, b, c with can 2
// current become a, c, 0. The count is not changed.
void Profile_Test_Info::Cmd_Delete_Click() {
    if (Number_In(Txt_Num_Catch) == 0.0) {
        return;
    }
    auto& P = State_.Profile;
    const int Pos = Cur_Catch_;
    if (Pos < 1 || Pos > std::min<int>(P.Num_Catch, Max_Catch)) {
        return;
    }
    for (int K = Pos; K < Max_Catch; ++K) {
        P.Catch_Vals[static_cast<std::size_t>(K)] = P.Catch_Vals[static_cast<std::size_t>(K + 1)];
    }
    P.Catch_Vals[Max_Catch] = 0;
    Fill_Catch_List();
    Select_Line(Pos - 1);
    // After Insert and Delete the label shows one decimal in either system.
    Lbl_Test_Info[16]->setText(Catch_Label(Pos, "##0.0"));
    Txt_Catch_Amt->setText(Depth_Text(P.Catch_Vals[static_cast<std::size_t>(Pos)]).trimmed());
    Redraw();
    Draw_Marker(Pos, QColor(128, 0, 0));
    Txt_Catch_Amt->setFocus();
}

// Reads catch values from the clipboard, one field per tab or return, into cans 1, 2 and so on.
// With a count of 2, "1.2\t3.4\t" sets can 1 to 1.2 and can 2 to 3.4; fields beyond the count are
// skipped, and text after the last separator is not taken.
void Profile_Test_Info::Paste() {
    const QString Text = platform::Clipboard_Text();
    if (Text.isEmpty()) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("No data on clipboard"), QStringLiteral("Profiles"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    auto& P = State_.Profile;
    // The same limit as Commit_Amount: 9999 over Value_Round.
    const float Limit = 9999.0f / static_cast<float>(State_.Units.Value_Round);
    bool Refused = false;
    bool Negative = false;
    int K = 1;
    std::string Collected;
    for (const QChar C : Text) {
        if (C.unicode() == Key_Tab || C.unicode() == Key_Return) {
            // K still advances past the count, so a field's position always gives its can number.
            if (K <= std::min<int>(P.Num_Catch, Max_Catch)) {
                const double Value = Leading_Number(Collected);
                // A refused value leaves the can as it was.
                if (static_cast<float>(Value) > Limit) {
                    Refused = true;
                } else if (Value < 0.0) {
                    Negative = true;
                } else {
                    P.Catch_Vals[static_cast<std::size_t>(K)] = static_cast<float>(Value);
                }
            }
            Collected.clear();
            ++K;
        } else {
            // Each character is added as UTF-8 text for Leading_Number.
            Collected += QString(C).toStdString();
        }
    }
    // One message per kind of refusal, however many values were refused.
    if (Refused) {
        platform::Ui().Beep();
        platform::Ui().Message(
            QStringLiteral("Catchment values can not be greater than ") +
                QString::fromStdString(Float_Text(Limit) + " " + State_.Units.Cur_Units.Depth_Unit),
            QStringLiteral("PROFILE"), platform::Msg_Icon::None, platform::Msg_Buttons::OK);
    }
    if (Negative) {
        Tell_Limit(Negative_Amount_Text);
    }
    Fill_Catch_List();
    Redraw();
}

// ---- Opening on a record -------------------------------------------------------

void Profile_Test_Info::Show_Record(const Test_Info_Rec& Rec) {
    // A copy of the record is kept so the save can rebuild an edited record from its own bytes.
    Editing_ = Rec;
    // Box index to record field, in the same order as the box table in Build_Controls.
    static constexpr std::array<Test_Field, Test_Info_Box_Count> Boxes = {
        Test_Field::Sprinkler_Name,    Test_Field::Sprinkler_Model,
        Test_Field::Nozzle_Size,       Test_Field::Base_Pressure,
        Test_Field::Flow_Rate,         Test_Field::Degree_Of_Arc,
        Test_Field::Test_Duration,     Test_Field::Test_Date,
        Test_Field::Riser_Height,      Test_Field::Mins_Per_Rev,
        Test_Field::Set_Screw_Setting, Test_Field::Record_Number,
        Test_Field::Test_Time,         Test_Field::Comment};
    const auto Text_Of = [&Rec](Test_Field Field) {
        // Record text is CP1252 with blank padding; it is trimmed and converted to UTF-8 for the
        // box.
        return QString::fromStdString(Cp1252_To_Utf8(Trim_Trailing_Blanks(Rec.Get(Field))));
    };
    for (std::size_t I = 0; I < Boxes.size(); ++I) {
        Txt_Test_Info[I]->setText(Text_Of(Boxes[I]));
    }

    // The count as the record stores it, also when its last catch cans
    // caught nothing: the save writes back what the boxes show.
    Txt_Num_Catch->setText(Text_Of(Test_Field::Num_Catchments));
    Radial_Profile& P = State_.Profile;
    // The count used for the list is held to 0 to Max_Catch, while the box keeps the stored text.
    P.Num_Catch = std::clamp<std::int16_t>(
        Round_To_Int16(Leading_Number(Rec.Get(Test_Field::Num_Catchments))), 0, Max_Catch);
    // Catch_Vals has Max_Catch+1 slots, and slot 0 is read like the others.
    for (int K = 0; K <= Max_Catch; ++K) {
        // A slot such as "9e99" holds no amount a float can: it is held at
        // the float's range rather than converted beyond it.
        constexpr double Largest = std::numeric_limits<float>::max();
        const double Amount =
            Leading_Number(Rec.Catch_Slot(K).substr(0, 4)) / State_.Units.Value_Round;
        P.Catch_Vals[static_cast<std::size_t>(K)] =
            static_cast<float>(std::isnan(Amount) ? 0.0 : std::clamp(Amount, -Largest, Largest));
    }

    // The spacing before the list and the chart, whose distances it gives.
    const std::string_view Code_Text = Rec.Get(Test_Field::Units_Code);
    const double Code = Leading_Number(Code_Text);
    // Code 5, or the code text exactly " 4", reads the spacing through Str2_To_Value; any other
    // code reads its leading number.
    const float Spacing =
        (Code == 5 || Code_Text == " 4")
            ? Str2_To_Value(Rec.Get(Test_Field::Catch_Spacing))
            : static_cast<float>(Leading_Number(Rec.Get(Test_Field::Catch_Spacing)));
    // Setting the text fires textChanged, whose handler stores Catch_Spc before the list and chart
    // use it.
    Txt_CATSTEP->setText(QString::fromStdString(Float_Text(Spacing)));

    Fill_Catch_List();
    Redraw();
    // Mark the first catch can on the chart.
    Pic_Profile->Line(P.Catch_Spc, 0, P.Catch_Spc, P.Catch_Vals[1], QColor(128, 0, 0));
}

// ---- Save ---------------------------------------------------------------------

void Profile_Test_Info::Collect_Catch_Vals() {
    // Takes catch values from the list text, so the saved amounts are the ones shown in the depth
    // format. Slots past the count become 0, and slots within the count but beyond the list's rows
    // keep their value.
    auto& P = State_.Profile;
    const int Count = std::clamp<int>(P.Num_Catch, 0, Max_Catch);
    for (int K = 1; K <= Max_Catch; ++K) {
        auto& Slot = P.Catch_Vals[static_cast<std::size_t>(K)];
        if (K > Count) {
            Slot = 0;
        } else if (K <= Ctch_Amts->count()) {
            const QString Line = Ctch_Amts->item(K - 1)->text();
            const auto Tab = Line.indexOf(QLatin1Char('\t'));
            // A line without a tab reads as an empty field.
            Slot = static_cast<float>(
                Leading_Number(Tab < 0 ? std::string() : Line.mid(Tab + 1).toStdString()));
        }
    }
    // Slot 0 mirrors can 1.
    P.Catch_Vals[0] = P.Catch_Vals[1];
}

void Profile_Test_Info::Save_Profile_Record() {
    // Commit the amount being typed as its Enter would.
    Txt_Catch_Amt_KeyPress(Key_Return);
    // A spacing below 0 has no coded form: the record could not be shown.
    if (State_.Profile.Catch_Spc < 0.0f) {
        Tell_Limit(Negative_Spacing_Text);
        Txt_CATSTEP->clear();
        Txt_CATSTEP->setFocus();
        return;
    }

    auto& Shell = State_.Shell;
    // The entry carries box texts, catch data and rounding, so Profile_Entry_Fault can check it
    // before any record bytes are built.
    Profile_Entry Entry;
    for (int I = 0; I < Test_Info_Box_Count; ++I) {
        Entry.Texts[static_cast<std::size_t>(I)] = Std(Txt_Test_Info[static_cast<std::size_t>(I)]);
    }
    Collect_Catch_Vals();
    Entry.Catch_Vals = State_.Profile.Catch_Vals;
    Entry.Num_Catch = State_.Profile.Num_Catch;
    Entry.Catch_Spc = State_.Profile.Catch_Spc;
    Entry.Depth_Round = State_.Units.Cur_Units.Depth_Round;
    Entry.User_Created_Tag = Shell.User_Created_Tag;
    // A record the profile window could not show, or a date that is no
    // date, is refused before anything is written.
    if (const auto Fault = Profile_Entry_Fault(Entry, State_.Units)) {
        platform::Ui().Beep();
        platform::Ui().Message(
            QStringLiteral("The record was not saved; the file is unchanged.\n") +
                QString::fromStdString(Fault->Text),
            QStringLiteral("Profile"), platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        // Fault->Box names a test-information box by index, or the count or spacing box by its own
        // constant; anything else is sent to the amount box.
        QWidget* Box = Fault->Box < Test_Info_Box_Count
                           ? Txt_Test_Info[static_cast<std::size_t>(Fault->Box)]
                       : Fault->Box == Box_Num_Catch     ? Txt_Num_Catch
                       : Fault->Box == Box_Catch_Spacing ? Txt_CATSTEP
                                                         : static_cast<QWidget*>(Txt_Catch_Amt);
        Box->setFocus();
        return;
    }
    // Set once the checks pass: slot 0 stays empty and slot I+1 holds box I, as Repeat_Step reads
    // them.
    Shell.Prev_Entries.assign(Test_Info_Box_Count + 1, std::string());
    for (int I = 0; I < Test_Info_Box_Count; ++I) {
        Shell.Prev_Entries[static_cast<std::size_t>(I) + 1] =
            Entry.Texts[static_cast<std::size_t>(I)];
    }
    // A value of 1 on entry marks a record to be added; any other value overwrites the record at
    // Current_Line_.
    const std::int16_t Opened_As = Shell.Dialog_Return;
    // An edited record is rebuilt from its own bytes, never from whatever
    // record is current elsewhere.
    Test_Info_Rec Rec = Opened_As != 1 && Editing_ ? *Editing_ : State_.Cur_Test;
    Build_Profile_Record(Entry, Rec);

    Save_Mode Mode = Save_Mode::Overwrite;
    if (Opened_As == 1) {
        // Cleared before the question, which sets 1 when built and 2 only from Insert; closing it
        // without a button appends.
        Shell.Dialog_Return = 0;
        if (Open_.Prof_Rec_Count > 0 && !Shell.Always_Append) {
            platform::Ui().Beep();
            AddIns Ask(State_, this);
            Place_Save_Question(Ask);
            platform::Ui().Run_Modal(Ask);
        } else {
            Shell.Dialog_Return = 1;
        }
        // Without the question, with no records or with always-append set, the record is appended.
        Mode = Shell.Dialog_Return == 2 ? Save_Mode::Insert : Save_Mode::Append;
    }

    const Save_Result Result = Write_Profile_Record(Open_, Rec, Mode, Current_Line_);
    // A negative line means nothing was written: the entry value is restored so a retry asks the
    // same question again.
    if (!Result.Ok && Result.Line < 0) {
        Shell.Dialog_Return = Opened_As;
        platform::Ui().Beep();
        platform::Ui().Message(
            QStringLiteral("The record was not saved; the file is unchanged.\n") +
                QString::fromStdString(Result.Error),
            QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    // A failure that still has a line is reported, and the save then goes on as done at that line.
    if (!Result.Ok) {
        platform::Ui().Beep();
        platform::Ui().Message(QString::fromStdString(Result.Error), QStringLiteral("OLPRA"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    }
    State_.Cur_Test = Rec;
    Saved_Line_ = Result.Line;
    Saved_New_ = Mode != Save_Mode::Overwrite;
    // Inserted counts only when the record landed at the line the editor was opened on.
    Saved_Inserted_ = Mode == Save_Mode::Insert && Result.Line == Current_Line_;
    if (Result.Ok) {
        // Read the record back as the profile window will show it.
        Draw_Profile(*Pic_Profile, 1, State_, Chart_Record{&Open_.File, Saved_Line_});
    }
    accept();
}

// ---- Closing ---------------------------------------------------------------------

Profile_Test_Info::Entries Profile_Test_Info::Current_Entries() const {
    // Takes box texts rather than parsed numbers, so any edit, even one giving the same value,
    // counts as a change.
    Entries E;
    for (std::size_t I = 0; I < E.Texts.size(); ++I) {
        E.Texts[I] = Txt_Test_Info[I]->text();
    }
    E.Count = Txt_Num_Catch->text();
    E.Spacing = Txt_CATSTEP->text();
    E.Catch_Vals = State_.Profile.Catch_Vals;
    return E;
}

bool Profile_Test_Info::Amount_Pending() const {
    const int K = Cur_Catch_;
    // Only a can within the count can have a pending amount.
    if (K < 1 || K > std::min<int>(State_.Profile.Num_Catch, Max_Catch)) {
        return false;
    }
    // The box shows the can's value as its list line does; anything else
    // in it was typed and waits for Enter.
    const float Value = State_.Profile.Catch_Vals[static_cast<std::size_t>(K)];
    const QString Text = Txt_Catch_Amt->text();
    // An empty box on a zero can is not pending, since the selection shows it empty.
    return Text != Depth_Text(Value).trimmed() && !(Text.isEmpty() && Value == 0.0f);
}

bool Profile_Test_Info::Has_Unsaved_Entries() const {
    if (!Shown_Entries_) {
        // Never shown: nothing can have been typed.
        return false;
    }
    // Compared with the snapshot from the first showing, or with a typed amount not yet stored.
    return !(Current_Entries() == *Shown_Entries_) || Amount_Pending();
}

void Profile_Test_Info::showEvent(QShowEvent* Event) {
    // The profile window fills the boxes before it shows the editor: what
    // they hold at the first showing is the record as stored.
    if (!Shown_Entries_) {
        // Taken only once, so later showings compare against the record as first shown.
        Shown_Entries_ = Current_Entries();
    }
    QDialog::showEvent(Event);
}

void Profile_Test_Info::reject() {
    // Unloaded_ skips the question once done has run.
    if (!Unloaded_ && Has_Unsaved_Entries()) {
        const platform::Msg_Result Answer = platform::Ask_Save_Unsaved(QStringLiteral("record"));
        // Cancel keeps the editor open.
        if (Answer == platform::Msg_Result::Cancel) {
            return;
        }
        if (Answer == platform::Msg_Result::Yes) {
            // The save closes the editor when the record was written; a
            // refusal has said why and leaves the editor open.
            Save_Profile_Record();
            // Returning here leaves the close to the save's accept; a refused save keeps the
            // editor open.
            return;
        }
    }
    QDialog::reject();
}

void Profile_Test_Info::done(int Result) {
    // Runs once, however many times done is called.
    if (!Unloaded_) {
        Unloaded_ = true;
        // Tells the shell the information dialog has closed.
        State_.Shell.Dialog_Return = Dialog_Info_Closed;
        auto& Units = State_.Units;
        // The English unit set is restored only when Spc_Choice1 is 1 and the system is English;
        // any other case restores the metric set.
        if (Units.Cur_Units.Spc_Choice1 == 1.0f && Units.Unit_System == English_System) {
            Set_English_Units(Units);
        } else {
            Set_Metric_Units(Units);
        }
    }
    QDialog::done(Result);
}

} // namespace olpra
