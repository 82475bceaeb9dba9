/*
 * Lets the user place the sprinkler head either in a catchment, given by its row and column, or
 * between four catchments, given by the upper left one. Head_Position_Refusal checks the typed
 * text and returns an empty string when it accepts it. The two Place_Head functions then write the
 * position and grid type code into Grid_State. They also clear stray head markers and return the
 * rows they changed, so the caller knows what to redraw. In the dialog, the event filter sends
 * focus and key events from the four boxes to the Txt_ handlers, keyed by kind and index.
 * Cmd_Close_Click checks, places, calls whichever hooks are set and accepts. Run_Head_Pos runs it
 * modally.
 */
#include "grids/head_pos.h"

#include <QChar>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/screen.h"

namespace olpra {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Ui;

namespace {

// The ASCII codes for backspace and carriage return, which Txt_KeyPress compares against.
constexpr int Key_Back_Ascii = 8;
constexpr int Key_Enter_Ascii = 13;
// Index of the row box and the column box within each kind's pair, Txt_In and Txt_Btwn.
constexpr int Box_Row = 0;
constexpr int Box_Col = 1;

// The whole number a box holds, or -1 when it holds none.  Anything too
// large for a grid position reads as a number past every grid.
int Box_Number(const std::string& Text) {
    // Any character other than a digit refuses the text; for example, "-3" and "1 2" both give -1.
    if (Text.empty() ||
        !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; })) {
        return -1;
    }
    // Leading zeros are dropped, so "0007" reads 7 and "000" reads 0. More than four digits
    // returns 10000 before stoi, so long input such as "99999999999" cannot overflow it.
    const std::string Digits = Text.substr(std::min(Text.find_first_not_of('0'), Text.size()));
    if (Digits.size() > 4) {
        return 10000;
    }
    return Digits.empty() ? 0 : std::stoi(Digits);
}

// Sets every marker of the grid but the cell (Keep_Row, Keep_Col) to 0;
// returns the rows where it did.
std::vector<int> Clear_Markers(Grid_State& Grid, int Keep_Row, int Keep_Col) {
    // Rows are scanned in ascending order and a row is added only if it differs from the last one
    // added, so each row appears once.
    std::vector<int> Rows;
    Float_Grid& Cells = Grid.Cur_Grid;
    for (int R = Cells.Row_Lo(); R <= Cells.Row_Hi(); ++R) {
        for (int C = Cells.Col_Lo(); C <= Cells.Col_Hi(); ++C) {
            // A keep cell of (-1,-1) never matches, so every marker is cleared.
            if (Cells(R, C) == Head_Marker && !(R == Keep_Row && C == Keep_Col)) {
                Cells(R, C) = 0;
                if (Rows.empty() || Rows.back() != R) {
                    Rows.push_back(R);
                }
            }
        }
    }
    return Rows;
}

// The little pictures beside the two kinds: a square of nine catchments with
// the head on the middle one, or between four.
QPixmap Illustration(bool Between) {
    // In the 64-pixel picture, catchment centres fall at 12, 32 and 52. The head sits at (32,32)
    // on the middle catchment, or at (22,22) between the top-left four.
    constexpr int Side = 64;
    constexpr int Step = 20;
    QPixmap Picture(Side, Side);
    Picture.fill(Qt::white);
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(0, 0, 128));
    for (int R = 0; R < 3; ++R) {
        for (int C = 0; C < 3; ++C) {
            Painter.drawEllipse(QPointF(12 + C * Step, 12 + R * Step), 3, 3);
        }
    }
    Painter.setBrush(QColor(0, 128, 0));
    const QPointF Head =
        Between ? QPointF(12 + Step / 2.0, 12 + Step / 2.0) : QPointF(12 + Step, 12 + Step);
    Painter.drawEllipse(Head, 5, 5);
    return Picture;
}

} // namespace

// A between-position names the upper left catchment of a 2×2 block, so its limits are one less.
// For example, a grid of 5 rows and 4 columns allows rows 1 to 4 and columns 1 to 3. Checks run in
// order: text that is not a number, then a grid too small for a between-position, then the range.
std::string Head_Position_Refusal(const Grid_State& Grid, bool Between, const std::string& Row_Text,
                                  const std::string& Col_Text) {
    const int Row = Box_Number(Row_Text);
    const int Col = Box_Number(Col_Text);
    const int Last_Row = Between ? Grid.Grid_Rows - 1 : Grid.Grid_Rows;
    const int Last_Col = Between ? Grid.Grid_Cols - 1 : Grid.Grid_Cols;
    if (Row < 0 || Col < 0) {
        return Between ? "Enter the row and the column of the upper left catchment"
                       : "Enter the row and the column of the head's catchment";
    }
    if (Between && (Last_Row < 1 || Last_Col < 1)) {
        return "A grid of one row or one column has no position between catchments";
    }
    if (Row < 1 || Row > Last_Row || Col < 1 || Col > Last_Col) {
        const std::string What = Between ? "The upper left catchment's" : "The head's";
        return What + " row must be 1 to " + std::to_string(Last_Row) + " and its column 1 to " +
               std::to_string(Last_Col);
    }
    return {};
}

// Markers elsewhere are cleared and the type code is emptied. The marker is written only when the
// cell is within the grid's bounds. The head's own row is returned only if a marker there was
// cleared.
std::vector<int> Place_Head_In_Catchment(Grid_State& Grid, int Row, int Col) {
    Grid.Head_Row = static_cast<std::int16_t>(Row);
    Grid.Head_Col = static_cast<std::int16_t>(Col);
    Grid.Grid_Type_Code.clear();
    std::vector<int> Cleared = Clear_Markers(Grid, Row, Col);
    if (Grid.Cur_Grid.In_Bounds(Row, Col)) {
        Grid.Cur_Grid(Row, Col) = Head_Marker;
    }
    return Cleared;
}

std::vector<int> Place_Head_Between(Grid_State& Grid, const Unit_State& Units, int Row, int Col) {
    Grid.Head_Row = static_cast<std::int16_t>(Row);
    Grid.Head_Col = static_cast<std::int16_t>(Col);
    // A between-head stores code "9" when Value_Round is 10 and "0" otherwise. Fill_From_State
    // reads either code back as the between kind. Every marker is cleared, since the head sits on
    // no cell.
    Grid.Grid_Type_Code = Units.Value_Round == 10 ? "9" : "0";
    return Clear_Markers(Grid, -1, -1);
}

// ---------------------------------------------------------------------------
// Head_Pos

Head_Pos::Head_Pos(Program_State& State, Head_Pos_Hooks Hooks, QWidget* Parent)
    : QDialog(Parent), State_(State), Hooks_(std::move(Hooks)) {
    setWindowTitle("Head Position");

    // Labels 1 to 3 belong to the in-catchment half and labels 0, 5 and 4 to the between half.
    Lbl_Row_Col[1] = new QLabel("Coordinates of catchment position", this);
    Lbl_Row_Col[2] = new QLabel("&Row", this);
    Lbl_Row_Col[3] = new QLabel("&Column", this);
    Lbl_Row_Col[0] = new QLabel("Coordinates of upper left catchment", this);
    Lbl_Row_Col[5] = new QLabel("R&ow", this);
    Lbl_Row_Col[4] = new QLabel("Col&umn", this);
    Opt_In_Pos = new QRadioButton("&In Catchment Position", this);
    Opt_In_Pos->setToolTip("Head is located in a catchment position");
    Opt_Btwn_Pos = new QRadioButton("&Between Catchments", this);
    Opt_Btwn_Pos->setToolTip("Head is located between four catchments");
    // Each box accepts only digits typed or filtered through Filter_Box_Text. Input methods and
    // drops are turned off, and the event filter takes its focus and key events.
    for (std::size_t I = 0; I < 2; ++I) {
        Txt_In[I] = new QLineEdit(this);
        Txt_Btwn[I] = new QLineEdit(this);
        for (QLineEdit* Box : {Txt_In[I], Txt_Btwn[I]}) {
            Box->setMaximumWidth(60);
            Box->installEventFilter(this);
            platform::Filter_Box_Text(Box, [](QChar C) { return C.isDigit(); });
            Box->setAttribute(Qt::WA_InputMethodEnabled, false);
            Box->setAcceptDrops(false);
        }
    }
    // Buddies let the &Row and &Column mnemonics put focus in the matching box.
    Lbl_Row_Col[2]->setBuddy(Txt_In[Box_Row]);
    Lbl_Row_Col[3]->setBuddy(Txt_In[Box_Col]);
    Lbl_Row_Col[5]->setBuddy(Txt_Btwn[Box_Row]);
    Lbl_Row_Col[4]->setBuddy(Txt_Btwn[Box_Col]);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(Illustration(false));
    Picture2 = new QLabel(this);
    Picture2->setPixmap(Illustration(true));
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // No default button: Enter in a box moves on to the next box instead.
    Cmd_Close = new QPushButton("OK", this);
    Cmd_Close->setAutoDefault(false);
    Cmd_Close->setDefault(false);

    // One half for each kind: its picture, its caption, its two boxes and
    // its option.
    const auto Half = [](QLabel* Picture, QLabel* Caption, QLabel* Row_Label, QLineEdit* Row_Box,
                         QLabel* Col_Label, QLineEdit* Col_Box, QRadioButton* Option) {
        auto* Grid = new QGridLayout;
        Grid->addWidget(Picture, 0, 0, 3, 1);
        Grid->addWidget(Caption, 0, 1, 1, 4);
        Grid->addWidget(Row_Label, 1, 1);
        Grid->addWidget(Row_Box, 1, 2);
        Grid->addWidget(Col_Label, 1, 3);
        Grid->addWidget(Col_Box, 1, 4);
        Grid->addWidget(Option, 2, 1, 1, 4);
        return Grid;
    };
    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Half(Picture1, Lbl_Row_Col[1], Lbl_Row_Col[2], Txt_In[Box_Row], Lbl_Row_Col[3],
                          Txt_In[Box_Col], Opt_In_Pos));
    Whole->addWidget(Line1);
    Whole->addLayout(Half(Picture2, Lbl_Row_Col[0], Lbl_Row_Col[5], Txt_Btwn[Box_Row],
                          Lbl_Row_Col[4], Txt_Btwn[Box_Col], Opt_Btwn_Pos));
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Cmd_Close);
    Buttons->addStretch();
    Whole->addLayout(Buttons);
    // The dialog is held at the size its layout asks for.
    Whole->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Txt_In[Box_Row], Txt_In[Box_Col]);
    setTabOrder(Txt_In[Box_Col], Txt_Btwn[Box_Row]);
    setTabOrder(Txt_Btwn[Box_Row], Txt_Btwn[Box_Col]);
    setTabOrder(Txt_Btwn[Box_Col], Opt_In_Pos);
    setTabOrder(Opt_In_Pos, Opt_Btwn_Pos);
    setTabOrder(Opt_Btwn_Pos, Cmd_Close);

    connect(Opt_In_Pos, &QRadioButton::clicked, this, [this] { Opt_In_Pos_Click(); });
    connect(Opt_Btwn_Pos, &QRadioButton::clicked, this, [this] { Opt_Btwn_Pos_Click(); });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { Cmd_Close_Click(); });

    // No box is focused yet; showEvent focuses one once the dialog is visible.
    Select_Kind(false, false);
}

// A head at (0,0) means none is placed, so the boxes stay empty and the in-catchment kind is
// chosen.
void Head_Pos::Fill_From_State() {
    const Grid_State& Grid = State_.Grid;
    if (Grid.Head_Row == 0 && Grid.Head_Col == 0) {
        Select_Kind(false, true);
        return;
    }
    const bool Between = Grid.Grid_Type_Code == "0" || Grid.Grid_Type_Code == "9";
    Boxes(Between)[Box_Row]->setText(QString::number(Grid.Head_Row));
    Boxes(Between)[Box_Col]->setText(QString::number(Grid.Head_Col));
    Select_Kind(Between, true);
}

void Head_Pos::Select_Kind(bool Between, bool Give_Focus) {
    (Between ? Opt_Btwn_Pos : Opt_In_Pos)->setChecked(true);
    // Focus is given only while visible; before that, showEvent does it.
    if (Give_Focus && isVisible()) {
        Boxes(Between)[Box_Row]->setFocus(Qt::TabFocusReason);
    }
}

void Head_Pos::Opt_In_Pos_Click() {
    Select_Kind(false, true);
}

void Head_Pos::Opt_Btwn_Pos_Click() {
    Select_Kind(true, true);
}

// Focusing a box also selects its kind's option and selects all of its text, so typing replaces
// the value.
void Head_Pos::Txt_GotFocus(bool Between, int Index) {
    Select_Kind(Between, false);
    Boxes(Between)[static_cast<std::size_t>(Index)]->selectAll();
}

// Down in a row box moves to its column box and Up in a column box moves back; other combinations
// do nothing.
void Head_Pos::Txt_KeyDown(bool Between, int Index, int Key) {
    if (Key == Qt::Key_Down && Index == Box_Row) {
        Boxes(Between)[Box_Col]->setFocus(Qt::TabFocusReason);
    } else if (Key == Qt::Key_Up && Index == Box_Col) {
        Boxes(Between)[Box_Row]->setFocus(Qt::TabFocusReason);
    }
}

// Returns whether the key may reach the box. Enter is never let through: in a row box it moves
// focus to the column box, and in a column box it does nothing. Digits and backspace are let
// through.
bool Head_Pos::Txt_KeyPress(bool Between, int Index, int Key_Ascii) {
    if (Key_Ascii == Key_Enter_Ascii) {
        if (Index == Box_Row) {
            Boxes(Between)[Box_Col]->setFocus(Qt::TabFocusReason);
        }
        return false;
    }
    return (Key_Ascii >= '0' && Key_Ascii <= '9') || Key_Ascii == Key_Back_Ascii;
}

void Head_Pos::Cmd_Close_Click() {
    const bool Between = Opt_Btwn_Pos->isChecked();
    auto& Kind_Boxes = Boxes(Between);
    const std::string Row_Text = Kind_Boxes[Box_Row]->text().toStdString();
    const std::string Col_Text = Kind_Boxes[Box_Col]->text().toStdString();
    Grid_State& Grid = State_.Grid;
    const std::string Refusal = Head_Position_Refusal(Grid, Between, Row_Text, Col_Text);
    if (!Refusal.empty()) {
        Ui().Beep();
        Ui().Message(QString::fromStdString(Refusal), "Grid", Msg_Icon::Exclamation,
                     Msg_Buttons::OK);
        // Focus goes to the row box when the row breaks the same limits the refusal used,
        // otherwise to the column box.
        const int Row = Box_Number(Row_Text);
        const bool Row_Bad = Row < 1 || Row > (Between ? Grid.Grid_Rows - 1 : Grid.Grid_Rows);
        Kind_Boxes[Row_Bad ? Box_Row : Box_Col]->setFocus(Qt::TabFocusReason);
        return;
    }
    // Past the refusal, both numbers lie within the chosen kind's range.
    const int Row = Box_Number(Row_Text);
    const int Col = Box_Number(Col_Text);
    const std::vector<int> Cleared = Between ? Place_Head_Between(Grid, State_.Units, Row, Col)
                                             : Place_Head_In_Catchment(Grid, Row, Col);
    // The map is redrawn only when markers were cleared; Mark_Head draws the new in-catchment
    // head.
    if (!Cleared.empty() && Hooks_.Draw_Grid_Map) {
        Hooks_.Draw_Grid_Map();
    }
    if (!Between && Hooks_.Mark_Head) {
        Hooks_.Mark_Head(Row, Col);
    }
    // The shown row is refreshed when it holds the new in-catchment head or had a marker cleared.
    if (Hooks_.Shown_Row && Hooks_.Show_Grid_Row) {
        const int Shown = Hooks_.Shown_Row();
        const bool Shown_Changed =
            (!Between && Shown == Row) ||
            std::find(Cleared.begin(), Cleared.end(), Shown) != Cleared.end();
        if (Shown_Changed) {
            Hooks_.Show_Grid_Row(Shown);
        }
    }
    if (Grid.Grid_Entry_Mode == 1) {
        Ui().Beep();
        Ui().Message("Check old head position", "Grid", Msg_Icon::Exclamation, Msg_Buttons::OK);
    }
    accept();
}

// Maps a watched object to its kind and box index; it returns false for any object that is not one
// of the four boxes.
bool Head_Pos::Find_Box(const QObject* Watched, bool& Between, int& Index) const {
    for (int I = 0; I < 2; ++I) {
        if (Watched == Txt_In[static_cast<std::size_t>(I)]) {
            Between = false;
            Index = I;
            return true;
        }
        if (Watched == Txt_Btwn[static_cast<std::size_t>(I)]) {
            Between = true;
            Index = I;
            return true;
        }
    }
    return false;
}

void Head_Pos::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The base show runs first; then the row box of the checked kind takes focus.
    Boxes(Opt_Btwn_Pos->isChecked())[Box_Row]->setFocus(Qt::TabFocusReason);
}

bool Head_Pos::eventFilter(QObject* Watched, QEvent* Event) {
    bool Between = false;
    int Index = 0;
    if (!Find_Box(Watched, Between, Index)) {
        return QDialog::eventFilter(Watched, Event);
    }
    // Focus coming back from window activation or a popup is ignored, so it neither switches the
    // kind nor reselects the text. The filter returns false so the box still gets its focus event.
    if (Event->type() == QEvent::FocusIn) {
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason) {
            Txt_GotFocus(Between, Index);
            // A click places the cursor after the focus came: the text is
            // selected again once the click has been handled.
            if (Reason == Qt::MouseFocusReason) {
                // Queued, so this runs after the mouse press has placed the cursor.
                QMetaObject::invokeMethod(
                    this, [this, Between, Index] { Txt_GotFocus(Between, Index); },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
    if (Event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* Key_Event = static_cast<QKeyEvent*>(Event);
    const int Key = Key_Event->key();
    if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        Txt_KeyDown(Between, Index, Key);
        return true;
    }
    // Select all and copy pass through to the box.
    if (Key_Event->matches(QKeySequence::SelectAll) || Key_Event->matches(QKeySequence::Copy)) {
        return false;
    }
    // Enter is consumed so it never reaches the dialog's buttons.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        Txt_KeyPress(Between, Index, Key_Enter_Ascii);
        return true;
    }
    // Paste is swallowed, which keeps the boxes to typed digits.
    if (Key_Event->matches(QKeySequence::Paste)) {
        return true;
    }
    const QString Text = Key_Event->text();
    // Keys with no text, and the Tab, Backtab, Escape and Delete keys, go to the box unfiltered.
    if (Text.isEmpty() || Key == Qt::Key_Tab || Key == Qt::Key_Backtab || Key == Qt::Key_Escape ||
        Key == Qt::Key_Delete) {
        return false;
    }
    // Any other character is swallowed when Txt_KeyPress refuses it; for example, 'a' gives false,
    // so the filter returns true.
    return !Txt_KeyPress(Between, Index, Text.at(0).unicode());
}

// The dialog is filled from the state, sized, then placed relative to the entry window. Only a
// press of OK that passes the checks returns true.
bool Run_Head_Pos(Program_State& State, const Head_Pos_Hooks& Hooks) {
    Head_Pos Dialog(State, Hooks, Hooks.Entry_Window);
    Dialog.Fill_From_State();
    Dialog.adjustSize();
    Dialog.move(platform::Dialog_Corner(Hooks.Entry_Window, 4590, 1245));
    platform::Ui().Run_Modal(Dialog);
    return Dialog.result() == QDialog::Accepted;
}

} // namespace olpra
