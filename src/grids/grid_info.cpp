/*
 * A modal dialog that gathers a grid test's fourteen text fields, its row and column counts and
 * its catchment spacing, then opens the row-by-row entry window over the current grid. An event
 * filter on every box sends focus changes and typed keys to small per-box handlers; a handler's
 * zero return swallows the key, any other lets it through unchanged. Continue and the close
 * question's save both pass through Take_Grid_Size, which checks the size boxes before the shared
 * grid takes them. The boxes and grid as first shown are kept, so that closing can ask about
 * unsaved changes. Whichever way it closes, done runs its clean-up once.
 */
#include "grids/grid_info.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/record_date.h"
#include "common/scoped_restore.h"
#include "engine/units.h"
#include "grids/grid_data.h"
#include "grids/grid_entry_boxes.h"
#include "grids/save_grid.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// Character codes the key handlers compare against: backspace, carriage return, and the repeat
// character that Ctrl+S is turned into.
constexpr int Key_Back = 8;
constexpr int Key_Return = 13;
constexpr int Key_Repeat = 19;
// Box indices into Txt_Test_Info, in Box_Fields order: 7 is Test_Date, 8 Riser_Height and 13
// Comment, the last box.
constexpr int Date_Box = 7;
constexpr int Riser_Box = 8;
constexpr int Comment_Box = 13;
// The largest row or column count accepted, the same 60 the grid file writer allows.
constexpr int Max_Size = 60;

// The character a key event types, as the key handlers take it; 0 for keys
// that type nothing.  Ctrl+S types the repeat character.
int Key_Ascii_Of(const QKeyEvent& Key) {
    // Checked before the platform mapping, so that Ctrl+S reaches the handlers as the repeat
    // character whatever that mapping gives.
    if (Key.key() == Qt::Key_S && Key.modifiers().testFlag(Qt::ControlModifier)) {
        return Key_Repeat;
    }
    return platform::Key_Ascii_Of(Key, false);
}

bool Is_Digit(int K) {
    return K >= '0' && K <= '9';
}

double Number_In(const QLineEdit* Box) {
    return Leading_Number(Box->text().toStdString());
}

// Removes trailing blanks and NULs only, so a padded field such as "ABC   " shows as "ABC" while
// its leading blanks stay.
QString Trimmed_Right(const std::string& Text) {
    std::string S = Text;
    while (!S.empty() && (S.back() == ' ' || S.back() == '\0')) {
        S.pop_back();
    }
    return QString::fromStdString(S);
}

// The fields of the boxes, by box index.
constexpr std::array<Test_Field, Grid_Info_Boxes> Box_Fields = {
    Test_Field::Sprinkler_Name, Test_Field::Sprinkler_Model,   Test_Field::Nozzle_Size,
    Test_Field::Base_Pressure,  Test_Field::Flow_Rate,         Test_Field::Degree_Of_Arc,
    Test_Field::Test_Duration,  Test_Field::Test_Date,         Test_Field::Riser_Height,
    Test_Field::Mins_Per_Rev,   Test_Field::Set_Screw_Setting, Test_Field::Record_Number,
    Test_Field::Test_Time,      Test_Field::Comment,
};

} // namespace

Full_Grid_Test_Info::Full_Grid_Test_Info(Program_State& State, const Grid_Entry_Hooks& Hooks,
                                         QWidget* Parent)
    : QDialog(Parent), State_(State), Hooks_(Hooks) {
    setWindowTitle(QStringLiteral("Sprinkler Test Information"));
    // The controls must exist before the three unit labels below are rewritten.
    Build_Controls();
    const Unit_Set& U = State_.Units.Cur_Units;
    const auto Unit = [](const std::string& Name) {
        return QString::fromStdString(Name).trimmed().toLower();
    };
    // Unit names are trimmed and lowercased, so a unit " PSI" gives "&Pressure (psi)".
    Lbl_Test_Info[3]->setText(QStringLiteral("&Pressure (") + Unit(U.Press_Unit) +
                              QStringLiteral(")"));
    Lbl_Test_Info[4]->setText(QStringLiteral("&Flow Rate (") + Unit(U.Flow_Unit) +
                              QStringLiteral(")"));
    // Replaces the placeholder caption "Riser Height &(" given in Build_Controls.
    Lbl_Test_Info[8]->setText(QStringLiteral("Riser Height &(") + Unit(U.Riser_Unit) +
                              QStringLiteral(")"));
    // Cleared so that a result left by an earlier dialog is not read as a save by
    // Cmd_Continue_Click or done.
    State_.Shell.Dialog_Return = Dialog_Nothing;
}

Full_Grid_Test_Info::~Full_Grid_Test_Info() = default;

void Full_Grid_Test_Info::Build_Controls() {
    Menu_Bar = new QMenuBar(this);
    Mnu_Command = Menu_Bar->addMenu(QStringLiteral("&Command"));
    // Each menu action is also added to the dialog with a window-wide shortcut, so that Ctrl+R and
    // Shift+Insert work from any box.
    const auto Item = [this](const QString& Caption, const QKeySequence& Keys) {
        QAction* Action = Mnu_Command->addAction(Caption);
        Action->setShortcut(Keys);
        Action->setShortcutContext(Qt::WindowShortcut);
        addAction(Action);
        return Action;
    };
    Mnu_Repeat = Item(QStringLiteral("&Repeat Entry"), QKeySequence(Qt::CTRL | Qt::Key_R));
    Mnu_Copy_All =
        Item(QStringLiteral("&Paste All Entries"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    connect(Mnu_Repeat, &QAction::triggered, this, &Full_Grid_Test_Info::Repeat_Entry);
    connect(Mnu_Copy_All, &QAction::triggered, this, &Full_Grid_Test_Info::Paste_All_Entries);

    Toolbar1 = new QToolBar(this);
    // The caption doubles as the key Toolbar1_ButtonClick dispatches on; renaming one needs the
    // other renamed too.
    const std::array<std::pair<const char*, const char*>, 2> Buttons = {{
        {"Repeat Entry", "Repeat entry"},
        {"Copy All Entries", "Paste all entries"},
    }};
    for (const auto& [Key, Tip] : Buttons) {
        QAction* Button = Toolbar1->addAction(QString::fromLatin1(Key));
        Button->setToolTip(QString::fromLatin1(Tip));
        Button->setData(QString::fromLatin1(Key));
        connect(Button, &QAction::triggered, this,
                [this, K = QString::fromLatin1(Key)] { Toolbar1_ButtonClick(K); });
    }

    // Width_Twips is converted to pixels for the screen; a Max_Length of 0 leaves the box without
    // a length limit set here.
    struct Box_Spec {
        const char* Caption;
        int Max_Length; // 0: none
        const char* Tip;
        int Width_Twips;
    };
    const std::array<Box_Spec, Grid_Info_Boxes> Boxes = {{
        {"Sprinkler &Name", 20, "Max 20 characters", 2775},
        {"Sprinkler &Model", 5, "Max 5 characters", 735},
        {"No&zzle", 20, "Max 20 characters", 2775},
        {"&Pressure", 0, "", 975},
        {"&Flow Rate", 0, "", 975},
        {"Arc (De&grees)", 3, "", 975},
        {"&Test Duration (Min.)", 0, "Enter 60 if data is already in in/hr or mm/h", 975},
        {"T&est Date (mm/dd/yy)", 8, "", 975},
        {"Riser Height &(", 0, "", 975},
        {"Minutes&/rev. (Min.)", 0, "", 975},
        {"Set Scre&w Setting", 0, "", 975},
        {"Record N&umber", 0, "", 975},
        {"Test Time (&hh:mm)", 5, "", 975},
        {"C&omment", 40, "Max 40 characters", 3975},
    }};
    auto* Info = new QGridLayout;
    for (int I = 0; I < Grid_Info_Boxes; ++I) {
        const auto& Spec = Boxes[static_cast<std::size_t>(I)];
        auto* Label = new QLabel(QString::fromLatin1(Spec.Caption), this);
        auto* Box = new QLineEdit(this);
        if (Spec.Max_Length > 0) {
            Box->setMaxLength(Spec.Max_Length);
        }
        Box->setFixedWidth(platform::Twips_To_Pixels_X(Spec.Width_Twips));
        Box->setToolTip(QString::fromLatin1(Spec.Tip));
        Box->installEventFilter(this);
        // The pattern accepts "", "12", "12." and ".5" but not a second point or a letter.
        if (I == Riser_Box) {
            // Digits and one decimal point; typed or pasted letters stay out.
            Box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), Box));
        }
        Label->setBuddy(Box);
        Lbl_Test_Info[static_cast<std::size_t>(I)] = Label;
        Txt_Test_Info[static_cast<std::size_t>(I)] = Box;
        // Boxes 0 to 7 and 13 down the left column, 8 to 12 down the right
        // one from the pressure's row.
        const bool Right = I >= 8 && I <= 12;
        // Boxes 0 to 7 take rows 0 to 7; boxes 8 to 12 take rows 3 to 7 in columns 2 and 3; the
        // comment takes row 8 across three columns.
        const int Row = Right ? I - 5 : (I == Comment_Box ? 8 : I);
        Info->addWidget(Label, Row, Right ? 2 : 0);
        Info->addWidget(Box, Row, Right ? 3 : 1, 1, I == Comment_Box ? 3 : 1);
    }
    // The label indices are crossed against Txt_Row_Col: label 15 goes with Txt_Row_Col[0] (rows),
    // label 14 with Txt_Row_Col[1] (columns).
    Lbl_Test_Info[15] = new QLabel(QStringLiteral("Num&ber of Rows"), this);
    Lbl_Test_Info[14] = new QLabel(QStringLiteral("Number of Co&lumns"), this);
    Lbl_Test_Info[16] = new QLabel(QStringLiteral("C&atchment Spacing"), this);
    const std::array<const char*, 2> Size_Tips = {"Max of 60 rows", "Max of 60 columns"};
    for (std::size_t I = 0; I < 2; ++I) {
        auto* Box = new QLineEdit(this);
        // Two digits let 61 to 99 be typed; those are refused on Return and by Take_Grid_Size.
        Box->setMaxLength(2);
        Box->setToolTip(QString::fromLatin1(Size_Tips[I]));
        Txt_Row_Col[I] = Box;
    }
    Txt_CATSTEP = new QLineEdit(this);
    // The size and spacing boxes take typed keys only, which their key
    // handlers sort: no pasting, dropping or composing.
    for (QLineEdit* Box : {Txt_Row_Col[0], Txt_Row_Col[1], Txt_CATSTEP}) {
        Refuse_Pasting(Box);
    }
    const std::array<QLineEdit*, 3> Size_Boxes = {Txt_Row_Col[0], Txt_Row_Col[1], Txt_CATSTEP};
    const std::array<QLabel*, 3> Size_Labels = {Lbl_Test_Info[15], Lbl_Test_Info[14],
                                                Lbl_Test_Info[16]};
    for (std::size_t I = 0; I < 3; ++I) {
        Size_Boxes[I]->setFixedWidth(platform::Twips_To_Pixels_X(855));
        Size_Boxes[I]->installEventFilter(this);
        Size_Labels[I]->setBuddy(Size_Boxes[I]);
        // Rows, columns and spacing take layout rows 9, 10 and 11.
        Info->addWidget(Size_Labels[I], 9 + static_cast<int>(I), 0);
        Info->addWidget(Size_Boxes[I], 9 + static_cast<int>(I), 1);
    }
    Cmd_Continue = new QPushButton(QStringLiteral("&Continue..."), this);
    // Return in a box is meant for the key handlers, which move the focus, rather than for
    // pressing Continue.
    Cmd_Continue->setAutoDefault(false);
    Info->addWidget(Cmd_Continue, 10, 3);
    connect(Cmd_Continue, &QPushButton::clicked, this, &Full_Grid_Test_Info::Cmd_Continue_Click);

    auto* Layout = new QVBoxLayout(this);
    Layout->setMenuBar(Menu_Bar);
    Layout->addWidget(Toolbar1);
    Layout->addLayout(Info);

    // Tab order: the boxes by index, then rows, columns, spacing, Continue.
    QWidget* Previous = Txt_Test_Info[0];
    for (int I = 1; I < Grid_Info_Boxes; ++I) {
        setTabOrder(Previous, Txt_Test_Info[static_cast<std::size_t>(I)]);
        Previous = Txt_Test_Info[static_cast<std::size_t>(I)];
    }
    for (QWidget* W : std::initializer_list<QWidget*>{Txt_Row_Col[0], Txt_Row_Col[1], Txt_CATSTEP,
                                                      Cmd_Continue}) {
        setTabOrder(Previous, W);
        Previous = W;
    }
}

// Cur_Test holds its text in its code page, so each field is decoded to UTF-8 before the trailing
// padding is cut.
void Full_Grid_Test_Info::Fill_From_State() {
    for (std::size_t I = 0; I < Box_Fields.size(); ++I) {
        Txt_Test_Info[I]->setText(
            Trimmed_Right(Cp1252_To_Utf8(State_.Cur_Test.Get(Box_Fields[I]))));
    }
    Txt_Row_Col[0]->setText(QString::number(State_.Grid.Grid_Rows));
    Txt_Row_Col[1]->setText(QString::number(State_.Grid.Grid_Cols));
    Txt_CATSTEP->setText(QString::fromStdString(Float_Text(State_.Profile.Catch_Spc)));
}

// The texts are taken as typed, untrimmed; Boxes_Changed compares exactly these against the first
// showing.
Grid_Test_Texts Full_Grid_Test_Info::Texts() const {
    Grid_Test_Texts T;
    for (std::size_t I = 0; I < T.Txt_Test_Info.size(); ++I) {
        T.Txt_Test_Info[I] = Txt_Test_Info[I]->text().toStdString();
    }
    T.Rows = Txt_Row_Col[0]->text().toStdString();
    T.Cols = Txt_Row_Col[1]->text().toStdString();
    T.Spacing = Txt_CATSTEP->text().toStdString();
    return T;
}

// ---- Key and focus events -----------------------------------------------------

bool Full_Grid_Test_Info::eventFilter(QObject* Watched, QEvent* Event) {
    const auto Type = Event->type();
    // 0 for the rows box, 1 for the columns box, -1 for any other watched object.
    const int Size_Box = Watched == Txt_Row_Col[0] ? 0 : Watched == Txt_Row_Col[1] ? 1 : -1;
    // Tested before the event type, since a paste by mouse need not arrive as a key press.
    if ((Size_Box >= 0 || Watched == Txt_CATSTEP) && Is_Paste_Click(*Event)) {
        return true;
    }
    if (Type != QEvent::KeyPress && Type != QEvent::FocusIn && Type != QEvent::FocusOut) {
        return QDialog::eventFilter(Watched, Event);
    }
    int Box = -1;
    for (int I = 0; I < Grid_Info_Boxes; ++I) {
        if (Watched == Txt_Test_Info[static_cast<std::size_t>(I)]) {
            Box = I;
        }
    }
    if (Type == QEvent::FocusIn || Type == QEvent::FocusOut) {
        if (Box >= 0) {
            // Cur_Field_ follows the last test-information box touched; Repeat_Entry and
            // Paste_All_Entries start from it.
            Cur_Field_ = Box;
        }
        QDialog::eventFilter(Watched, Event);
        if (Type == QEvent::FocusIn && (Box >= 0 || Size_Box >= 0 || Watched == Txt_CATSTEP)) {
            // The base filter runs first, then the whole text is selected so that typing replaces
            // it.
            static_cast<QLineEdit*>(Watched)->selectAll();
        }
        // The date is checked when the user moves on from it, not when the
        // window merely loses the focus to another window or a menu.
        if (Type == QEvent::FocusOut && Box == Date_Box) {
            const Qt::FocusReason Reason = static_cast<const QFocusEvent*>(Event)->reason();
            if (!Pasting_All_ && Reason != Qt::ActiveWindowFocusReason &&
                Reason != Qt::PopupFocusReason) {
                // Once the focus has settled where the user moved it.
                QMetaObject::invokeMethod(
                    this, [this] { Txt_Test_Date_LostFocus(); }, Qt::QueuedConnection);
            }
        }
        // False lets the line edit's own focus handling go on.
        return false;
    }
    const auto& Key = static_cast<const QKeyEvent&>(*Event);
    // Up and Down are always swallowed in the test-information boxes, even at the first or last
    // box where nothing moves.
    if (Box >= 0 && (Key.key() == Qt::Key_Up || Key.key() == Qt::Key_Down)) {
        Txt_Test_Info_KeyDown(Box, Key.key());
        return true;
    }
    const int Ascii = Key_Ascii_Of(Key);
    if (Size_Box >= 0 || Watched == Txt_CATSTEP) {
        // These boxes take their characters as typed keys only.
        if (Key.matches(QKeySequence::Paste)) {
            return true;
        }
        if (Ascii == 0) {
            return false;
        }
        const int Result =
            Size_Box >= 0 ? Txt_Row_Col_KeyPress(Size_Box, Ascii) : Txt_CATSTEP_KeyPress(Ascii);
        // A handler's return decides only whether the event passes; a nonzero value never replaces
        // the typed character.
        return Result == 0;
    }
    if (Box >= 0 && Ascii != 0) {
        return Txt_Test_Info_KeyPress(Box, Ascii) == 0;
    }
    return false;
}

// ---- Test information ------------------------------------------------------

void Full_Grid_Test_Info::Txt_Test_Info_KeyDown(int Index, int Key_Code) {
    if (Key_Code == Qt::Key_Up && Index > 0) {
        Txt_Test_Info[static_cast<std::size_t>(Index - 1)]->setFocus();
    } else if (Key_Code == Qt::Key_Down && Index < Grid_Info_Boxes - 1) {
        Txt_Test_Info[static_cast<std::size_t>(Index + 1)]->setFocus();
    }
}

// Return in the comment box, the last one, moves on to the rows box.
int Full_Grid_Test_Info::Txt_Test_Info_KeyPress(int Index, int Key_Ascii) {
    if (Key_Ascii == Key_Return) {
        if (Index < Grid_Info_Boxes - 1) {
            Txt_Test_Info[static_cast<std::size_t>(Index + 1)]->setFocus();
        } else {
            Txt_Row_Col[0]->setFocus();
        }
        return 0;
    }
    if (Key_Ascii == Key_Repeat) {
        // Repeat_Step advances a copy of the index, which then becomes the current field.
        int Field = Index;
        Repeat_Step(Field);
        Cur_Field_ = Field;
        return 0;
    }
    return Key_Ascii;
}

// Prev_Entries holds box I's text in slot I + 1 (Keep_Entries leaves slot 0 empty); a missing slot
// clears the box. Index 2 takes slot 3 and moves on to 3.
void Full_Grid_Test_Info::Repeat_Step(int& Index) {
    const auto& Prev = State_.Shell.Prev_Entries;
    const auto Entry = static_cast<std::size_t>(Index) + 1;
    Txt_Test_Info[static_cast<std::size_t>(Index)]->setText(
        Entry < Prev.size() ? QString::fromStdString(Prev[Entry]) : QString());
    if (Index < Comment_Box) {
        ++Index;
        Txt_Test_Info[static_cast<std::size_t>(Index)]->setFocus();
    }
}

void Full_Grid_Test_Info::Repeat_Entry() {
    int Field = Cur_Field_;
    Repeat_Step(Field);
    Cur_Field_ = Field;
    // The focus goes to the box after the one filled, or stays on the comment.
    Txt_Test_Info[static_cast<std::size_t>(Cur_Field_)]->setFocus();
}

// Fourteen steps from Cur_Field_: starting at box 0 fills every box, while starting at box 5 fills
// 5 to 13 and then copies the comment again five times, since steps stop advancing there.
void Full_Grid_Test_Info::Paste_All_Entries() {
    // The focus passes through the boxes as they are filled: no box is
    // being left by the user meanwhile.
    const Scoped_Restore Keep(Pasting_All_);
    // Set so that the queued date check is skipped while the focus runs through the date box.
    Pasting_All_ = true;
    int Field = Cur_Field_;
    for (int I = 0; I < Grid_Info_Boxes; ++I) {
        Repeat_Step(Field);
    }
    Cur_Field_ = Field;
}

void Full_Grid_Test_Info::Toolbar1_ButtonClick(const QString& Key) {
    if (Key == QLatin1String("Repeat Entry")) {
        Repeat_Entry();
    } else if (Key == QLatin1String("Copy All Entries")) {
        Paste_All_Entries();
    }
}

void Full_Grid_Test_Info::Txt_Test_Date_LostFocus() {
    QLineEdit* Box = Txt_Test_Info[static_cast<std::size_t>(Date_Box)];
    // A queued check can arrive after the dialog has closed; a hidden dialog is not complained
    // about.
    if (!isVisible() || Record_Date_From_Typed(Box->text().toStdString())) {
        return;
    }
    platform::Ui().Beep();
    platform::Ui().Message(
        QStringLiteral("Test Date must be a date written ") +
            QString::fromLatin1(Record_Date_Order.data(),
                                static_cast<qsizetype>(Record_Date_Order.size())) +
            QStringLiteral("."),
        QStringLiteral("Grid"), platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    Box->setFocus();
    Box->selectAll();
}

// ---- Size and spacing ------------------------------------------------------

void Full_Grid_Test_Info::Refuse_Size(int Index) {
    platform::Ui().Beep();
    platform::Ui().Message(QStringLiteral("Limit is 60 ") +
                               (Index == 0 ? QStringLiteral("Rows") : QStringLiteral("Columns")),
                           QStringLiteral("Grid"), platform::Msg_Icon::None,
                           platform::Msg_Buttons::OK);
    // Index 0 empties the rows box, 1 the columns box.
    Txt_Row_Col[static_cast<std::size_t>(Index)]->clear();
}

int Full_Grid_Test_Info::Txt_Row_Col_KeyPress(int Index, int Key_Ascii) {
    if (Key_Ascii == Key_Return) {
        // Only Return checks the value, so 75 can sit in the box until Return or Continue; 0
        // passes here and is refused by Take_Grid_Size.
        if (Number_In(Txt_Row_Col[static_cast<std::size_t>(Index)]) > Max_Size) {
            Refuse_Size(Index);
        } else if (Index == 0) {
            Txt_Row_Col[1]->setFocus();
        } else {
            Txt_CATSTEP->setFocus();
        }
        return 0;
    }
    // Digits and backspace only.
    return Is_Digit(Key_Ascii) || Key_Ascii == Key_Back ? Key_Ascii : 0;
}

int Full_Grid_Test_Info::Txt_CATSTEP_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Return) {
        // Return is swallowed and the focus stays in the spacing box.
        return 0;
    }
    return Is_Digit(Key_Ascii) || Key_Ascii == '.' || Key_Ascii == Key_Back ? Key_Ascii : 0;
}

// ---- Continue -------------------------------------------------------------------

void Full_Grid_Test_Info::Keep_Entries() {
    auto& Shell = State_.Shell;
    // Fifteen slots: slot 0 empty, then each box's text, in the layout Repeat_Step reads.
    Shell.Prev_Entries.assign(Grid_Info_Boxes + 1, std::string());
    for (std::size_t I = 0; I < Txt_Test_Info.size(); ++I) {
        Shell.Prev_Entries[I + 1] = Txt_Test_Info[I]->text().toStdString();
    }
}

bool Full_Grid_Test_Info::Take_Grid_Size() {
    // The boxes are checked before the grid takes their values, so that a
    // refusal leaves the current grid's size as it was.
    const double Cols = Number_In(Txt_Row_Col[1]);
    const double Rows = Number_In(Txt_Row_Col[0]);
    const double Spacing = Number_In(Txt_CATSTEP);
    // Counts are rounded to whole numbers, so "12.6" becomes 13.
    const std::int16_t Cols_Whole = Round_To_Int16(Cols);
    const std::int16_t Rows_Whole = Round_To_Int16(Rows);
    // !(Spacing > 0) also rejects a spacing that is not a number; an empty or zero box gives
    // "Empty Data Field!".
    if (!(Spacing > 0.0) || Cols_Whole <= 0 || Rows_Whole <= 0) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("Empty Data Field!"), QStringLiteral("Grid"),
                               platform::Msg_Icon::None, platform::Msg_Buttons::OK);
        return false;
    }
    if (Rows_Whole > Max_Size || Cols_Whole > Max_Size) {
        // With both counts over 60 only the rows box is refused and emptied.
        Refuse_Size(Rows_Whole > Max_Size ? 0 : 1);
        return false;
    }
    auto& G = State_.Grid;
    G.Grid_Cols = Cols_Whole;
    G.Grid_Rows = Rows_Whole;
    State_.Profile.Catch_Spc = static_cast<float>(Spacing);
    // Insertion shifts values through 60 slots of a row.
    if (G.Cur_Grid.Row_Hi() < Row_Slots || G.Cur_Grid.Col_Hi() < Row_Slots) {
        Float_Grid Wider;
        Wider.Redim(0, Row_Slots, 0, Row_Slots);
        for (int R = 0; R <= std::min(G.Cur_Grid.Row_Hi(), Row_Slots); ++R) {
            for (int C = 0; C <= std::min(G.Cur_Grid.Col_Hi(), Row_Slots); ++C) {
                Wider(R, C) = G.Cur_Grid(R, C);
            }
        }
        G.Cur_Grid = std::move(Wider);
    }
    return true;
}

void Full_Grid_Test_Info::Cmd_Continue_Click() {
    // The previous entry window is destroyed before a new one is built.
    Entry_.reset();
    // Kept even when the size check below refuses, so Repeat can use them.
    Keep_Entries();
    if (!Take_Grid_Size()) {
        return;
    }
    const std::int16_t Cols_Whole = State_.Grid.Grid_Cols;
    const std::int16_t Rows_Whole = State_.Grid.Grid_Rows;
    auto& Shell = State_.Shell;

    {
        // The busy cursor covers only the building; it ends before the modal run.
        platform::Hourglass Busy;
        Entry_ = std::make_unique<Grid_Data>(State_, Hooks_, *this, this);
        Entry_->Show_Grid_Row(1);
        // Either count over 40 selects 5.5 instead of 10.
        Entry_->Build_Map(Cols_Whole > 40 || Rows_Whole > 40 ? 5.5 : 10.0);
        const auto Text = [this](int I) {
            return Txt_Test_Info[static_cast<std::size_t>(I)]->text().trimmed();
        };
        // For example "Name Model Nozzle @ 40 PSI"; here the pressure unit keeps its own case,
        // unlike the labels.
        Entry_->setWindowTitle(Text(0) + QLatin1Char(' ') + Text(1) + QLatin1Char(' ') + Text(2) +
                               QStringLiteral(" @ ") + Text(3) + QLatin1Char(' ') +
                               QString::fromStdString(State_.Units.Cur_Units.Press_Unit));
        const QRect Screen = platform::Metrics().Screen;
        Entry_->adjustSize();
        // At least 6000 twips wide, then centred on the screen.
        Entry_->resize(std::max(Entry_->width(), platform::Twips_To_Pixels_X(6000)),
                       Entry_->height());
        Entry_->move(Screen.center() - Entry_->rect().center());
    }
    platform::Ui().Run_Modal(*Entry_);
    // Back from the entry window: a saved grid ends the dialog too.
    if (Shell.Dialog_Return == Dialog_Grid_Saved) {
        done(QDialog::Accepted);
    }
}

// ---- Closing ---------------------------------------------------------------------

void Full_Grid_Test_Info::showEvent(QShowEvent* Event) {
    // The boxes are filled before the dialog shows: what they and the grid
    // hold at the first showing is what is stored.
    if (!Shown_) {
        const Grid_State& G = State_.Grid;
        Shown_ = std::make_unique<Shown_State>(
            Shown_State{Texts(), G.Cur_Grid, G.Head_Row, G.Head_Col, G.Grid_Type_Code});
    }
    QDialog::showEvent(Event);
}

bool Full_Grid_Test_Info::Boxes_Changed() const {
    // False before the first showing, when there is nothing to compare.
    return Shown_ && !(Texts() == Shown_->Texts);
}

bool Full_Grid_Test_Info::Grid_Changed() const {
    if (!Shown_) {
        return false;
    }
    const Grid_State& G = State_.Grid;
    // The head and type code are compared before any cell.
    if (G.Head_Row != Shown_->Head_Row || G.Head_Col != Shown_->Head_Col ||
        G.Grid_Type_Code != Shown_->Type_Code) {
        return true;
    }
    const Float_Grid& Now = G.Cur_Grid;
    const Float_Grid& Was = Shown_->Cells;
    // The cells a save writes; a cell the grid first lacked held 0.
    const int Rows = std::min<int>(G.Grid_Rows, Now.Row_Hi());
    const int Cols = std::min({static_cast<int>(G.Grid_Cols), Now.Col_Hi(), Max_Size});
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            const float Before = Was.In_Bounds(R, C) ? Was(R, C) : 0.0f;
            if (Now(R, C) != Before) {
                return true;
            }
        }
    }
    return false;
}

void Full_Grid_Test_Info::Restore_Shown_Grid() {
    if (!Shown_) {
        return;
    }
    Grid_State& G = State_.Grid;
    Float_Grid& Now = G.Cur_Grid;
    const Float_Grid& Was = Shown_->Cells;
    // Every cell of the current grid is reset, row and column 0 included, and any cell missing
    // from the snapshot becomes 0; Grid_Rows and Grid_Cols are not restored.
    for (int R = Now.Row_Lo(); R <= Now.Row_Hi(); ++R) {
        for (int C = Now.Col_Lo(); C <= Now.Col_Hi(); ++C) {
            Now(R, C) = Was.In_Bounds(R, C) ? Was(R, C) : 0.0f;
        }
    }
    G.Head_Row = Shown_->Head_Row;
    G.Head_Col = Shown_->Head_Col;
    G.Grid_Type_Code = Shown_->Type_Code;
}

void Full_Grid_Test_Info::Save_From_Dialog() {
    Keep_Entries();
    if (!Take_Grid_Size()) {
        return;
    }
    Save_Grid_Hooks H;
    // The dialog itself stands in as the save's entry window.
    H.Entry_Window = this;
    H.Show_Saved_File = Hooks_.Show_Saved_File;
    // A refused size or a save that fails returns here and leaves the dialog open.
    if (Save_Grid(State_, Texts(), H)) {
        done(QDialog::Accepted);
    }
}

void Full_Grid_Test_Info::reject() {
    // After done nothing is asked again.
    if (!Unloaded_ && (Boxes_Changed() || Grid_Changed())) {
        const platform::Msg_Result Answer = platform::Ask_Save_Unsaved(QStringLiteral("grid"));
        if (Answer == platform::Msg_Result::Cancel) {
            return;
        }
        if (Answer == platform::Msg_Result::Yes) {
            // A save that closes does so through done; a failed save keeps the dialog open, like
            // Cancel.
            Save_From_Dialog();
            return;
        }
    }
    QDialog::reject();
}

// Run_Test_Info_Dialog calls done again after the modal run; Unloaded_ makes the clean-up happen
// once, while QDialog::done still runs every time.
void Full_Grid_Test_Info::done(int Result) {
    if (!Unloaded_) {
        Unloaded_ = true;
        auto& Shell = State_.Shell;
        // A saved result is kept; any other becomes Dialog_Info_Closed.
        if (Shell.Dialog_Return != Dialog_Grid_Saved) {
            Shell.Dialog_Return = Dialog_Info_Closed;
        }
        State_.Grid.Grid_Entry_Mode = 0;
        auto& Units = State_.Units;
        // English units come back only when Spc_Choice1 is 1 and the system is English; every
        // other case sets metric units.
        if (Units.Cur_Units.Spc_Choice1 == 1.0f && Units.Unit_System == English_System) {
            Set_English_Units(Units);
        } else {
            Set_Metric_Units(Units);
        }
    }
    QDialog::done(Result);
}

void Run_Test_Info_Dialog(Program_State& State, const std::string& Caption,
                          const Grid_Entry_Hooks& Hooks) {
    Full_Grid_Test_Info Dialog(State, Hooks, Hooks.Parent);
    Dialog.setWindowTitle(QString::fromStdString(Caption));
    // Mode 1 fills the boxes from the file being edited; any other mode leaves them empty.
    if (State.Grid.Grid_Entry_Mode == 1) {
        Dialog.Fill_From_State();
    }
    Dialog.adjustSize();
    const QRect Screen = platform::Metrics().Screen;
    // Centred across the screen, 1620 twips below its top.
    Dialog.move(Screen.center().x() - Dialog.width() / 2,
                Screen.top() + platform::Twips_To_Pixels_Y(1620));
    platform::Ui().Run_Modal(Dialog);
    // However the dialog ended (also when a test's script never closed it).
    Dialog.done(QDialog::Rejected);
}

} // namespace olpra
