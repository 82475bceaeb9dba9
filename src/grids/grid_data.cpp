/*
 * A dialog for entering a catch grid one row at a time: a list holds the shown row's amounts, an
 * amount box edits the selected one, a row box picks the row, and a dot map shows the whole grid.
 * State_.Grid.Cur_Grid holds the stored values (amount times Value_Round, or the head's marker).
 * Show_Grid_Row copies a row into Profile.Catch_Vals as display amounts and fills the list, and
 * Commit_Amount writes the box back to both. The map is drawn from Cur_Grid. Persistent dots are
 * drawn with Auto_Redraw on, and the current cell's mark and the pointer guides are drawn with it
 * off, so each Refresh wipes them. Build_Map sets the pixel cell sizes that the pointer handlers
 * divide by.
 */
#include "grids/grid_data.h"

#include <QAction>
#include <QChar>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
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
#include <QPointF>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

#include "common/numbers.h"
#include "grids/grid_entry_boxes.h"
#include "grids/head_pos.h"
#include "grids/save_grid.h"
#include "overlap/multi_spacing_graph.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/picture_box.h"

namespace olpra {

namespace {

// Character codes as the key handlers receive them; Amount_Chars is both the amount box's length
// and how much of a shown amount fits in it.
constexpr int Key_Back = 8;
constexpr int Key_Tab = 9;
constexpr int Key_Return = 13;
constexpr int Key_Line_Feed = 10;
constexpr int Amount_Chars = 5;

// Dot colours of the map.
const QColor Empty_Dot(255, 255, 255);
// White for an empty cell, navy for a cell with an amount, green for the head and dark red for the
// selected cell.
const QColor Value_Dot(0, 0, 128);
const QColor Head_Dot(0, 128, 0);
const QColor Current_Dot(128, 0, 0);

bool Is_Digit(int K) {
    return K >= '0' && K <= '9';
}

QString Column_Label(int Col) {
    return QString::fromStdString(Format_Pattern(Col, " ## = "));
}

// The marker is tested first; any other nonzero value, negative ones included, gets the value
// colour.
QColor Dot_Color(float Value) {
    if (Value == Head_Marker) {
        return Head_Dot;
    }
    return Value == 0.0f ? Empty_Dot : Value_Dot;
}

} // namespace

// ---- Computations -----------------------------------------------------------------

Pasted_Grid Parse_Pasted_Grid(const QString& Text, int Rows, int Cols, std::int16_t Value_Round) {
    // Reads Tab-separated text with one grid row per line into a 1-based grid: each value takes
    // the next column, and a value beyond Cols wraps to column 1 of the next row. For example,
    // with Cols = 2 and Value_Round = 10, "1\t2\n" stores 10 and 20 in row 1. A final value with
    // no Tab or line end after it is left out.
    Pasted_Grid Out;
    Float_Grid& Work = Out.Values;
    Work.Redim(0, Rows, 0, Cols);
    std::string Token;
    int Row = 1;
    int Col = 0;
    bool After_Tab = false;
    bool After_Return = false;
    for (const QChar Ch : Text) {
        const int C = Ch.unicode();
        // CR, CR LF and a lone LF each end one line.
        const bool Line_End = C == Key_Return || (C == Key_Line_Feed && !After_Return);
        // Remembering a CR makes the LF of a CR LF pair end nothing further.
        After_Return = C == Key_Return;
        if (C == Key_Tab || Line_End) {
            // A row ending in Tab and a line end: the line end closes the
            // row, not a value.
            const bool Ends_Value = !(Line_End && After_Tab && Token.empty());
            if (Ends_Value) {
                // With Cols = 3, a fourth value on a line lands in column 1 of the next row; the
                // line end then moves on a row again.
                if (Col < Cols) {
                    ++Col;
                } else {
                    Col = 1;
                    ++Row;
                }
                // Values past the last row are read and dropped, but the text is still walked to
                // its end.
                if (Row <= Rows) {
                    const double W = Leading_Number(Token);
                    float Stored = 0;
                    // The marker is kept as it is, and any other value is scaled; a scaled value
                    // at or above the marker would read as a head, so it is stored as 0 and listed
                    // with its trimmed text and cell.
                    if (W == static_cast<double>(Head_Marker)) {
                        Stored = Head_Marker;
                    } else {
                        Stored = static_cast<float>(W * Value_Round);
                        if (Stored >= Head_Marker) {
                            Stored = 0;
                            Out.Refused.push_back(
                                {QString::fromStdString(Token).trimmed().toStdString(), Row, Col});
                        }
                    }
                    Work(Row, Col) = Stored;
                }
                Token.clear();
            }
            if (Line_End) {
                Col = 0;
                ++Row;
            }
            After_Tab = C == Key_Tab;
        } else {
            Token += QString(Ch).toStdString();
            After_Tab = false;
        }
    }
    return Out;
}

QString Refused_Paste_Message(const std::vector<Refused_Paste>& Refused, std::int16_t Value_Round,
                              const std::string& Depth_Unit) {
    // A long list stops after a screenful of values.
    constexpr std::size_t Most_Named = 10;
    // For 13 refused values, the message names the first 10 and ends "and 3 more"; the limit comes
    // from Amount_Limit and the unit is trimmed.
    QString Text = QStringLiteral("Catchment values can not be greater than ") +
                   QString::fromStdString(Float_Text(Amount_Limit(Value_Round))) + " " +
                   QString::fromStdString(Depth_Unit).trimmed() +
                   QStringLiteral(". These pasted values were not stored; their cells are 0:");
    for (std::size_t I = 0; I < Refused.size() && I < Most_Named; ++I) {
        const Refused_Paste& R = Refused[I];
        Text += QStringLiteral("\n") + QString::fromStdString(R.Text) +
                QStringLiteral(" (row %1, column %2)").arg(R.Row).arg(R.Col);
    }
    if (Refused.size() > Most_Named) {
        Text += QStringLiteral("\nand %1 more").arg(Refused.size() - Most_Named);
    }
    return Text;
}

// Shifts the row's slots from Col onward one to the right across all Row_Slots, not only the
// grid's columns; the last slot's value is lost and Col becomes 0, and a column out of range
// changes nothing.
void Insert_Row_Slot(Float_Grid& Grid, int Row, int Col) {
    if (Col < 1 || Col > Row_Slots) {
        return;
    }
    for (int C = Row_Slots; C > Col; --C) {
        Grid(Row, C) = Grid(Row, C - 1);
    }
    Grid(Row, Col) = 0;
}

// The mirror of the insert: the slots after Col shift left and the last slot becomes 0.
void Delete_Row_Slot(Float_Grid& Grid, int Row, int Col) {
    if (Col < 1 || Col > Row_Slots) {
        return;
    }
    for (int C = Col; C < Row_Slots; ++C) {
        Grid(Row, C) = Grid(Row, C + 1);
    }
    Grid(Row, Row_Slots) = 0;
}

// The largest amount whose scaled value stays below the marker, as Commit_Amount and the paste
// check require.
float Amount_Limit(std::int16_t Value_Round) {
    return (Head_Marker - 1.0f) / static_cast<float>(Value_Round);
}

QString Row_Line(int Col, float Amount, const Unit_Set& Units, bool Empty_When_Zero) {
    QString Line = Column_Label(Col) + QLatin1Char('\t');
    // Show_Grid_Row passes true so empty cells list blank; Commit_Amount passes false so a typed 0
    // shows as 0.
    if (!(Empty_When_Zero && Amount == 0.0f)) {
        Line += QString::fromStdString(Format_Pattern(Amount, Units.Depth_Format)).trimmed();
    }
    return Line;
}

// Maps a pixel offset to a 1-based cell, the first two cell widths being the map's margin: with
// 12-pixel cells, pixel 30 gives floor(2.5) - 1 = 1 and pixel 40 gives 2. Margins clamp to 1, the
// far side clamps to Count, and a zero cell size or count gives 1.
int Map_Cell_At(double Pixels, double Cell_Pixels, int Count) {
    if (!(Cell_Pixels > 0) || Count < 1) {
        return 1;
    }
    const double Cell = std::floor(Pixels / Cell_Pixels) - 1.0;
    return static_cast<int>(std::clamp(Cell, 1.0, static_cast<double>(Count)));
}

// ---- The window -------------------------------------------------------------------

Grid_Data::Grid_Data(Program_State& State, const Grid_Entry_Hooks& Hooks, Full_Grid_Test_Info& Info,
                     QWidget* Parent)
    : QDialog(Parent), State_(State), Hooks_(Hooks), Info_(Info) {
    Build_Controls();
}

Grid_Data::~Grid_Data() = default;

// Each command becomes both a menu item and a toolbar button, and both send its Key text to
// Toolbar1_ButtonClick, which must know that text; the member each menu action is stored in comes
// through Item.
void Grid_Data::Build_Controls() {
    Menu_Bar = new QMenuBar(this);
    Mnu_Command = Menu_Bar->addMenu(QStringLiteral("&Command"));
    struct Command {
        QAction** Item;
        const char* Caption;
        const char* Key;
        const char* Tip;
    };
    const std::array<Command, 6> Commands = {{
        {&Mnu_Clear, "&Clear Next Row", "Clear Next", "Clear next row"},
        {&Mnu_Next, "&Next Row", "Next Row", "Move to next row"},
        {&Mnu_Prv, "&Previous Row", "Previous Row", "Move to previous row"},
        {&Mnu_Paste, "P&aste", "Paste", "Paste data from clipboard"},
        {&Mnu_Pos, "&Head Position", "Head Position", "Assign head position"},
        {&Mnu_Save, "&Save", "Save", "Save grid"},
    }};
    Toolbar1 = new QToolBar(this);
    for (const Command& C : Commands) {
        const QString Key = QString::fromLatin1(C.Key);
        *C.Item = Mnu_Command->addAction(QString::fromLatin1(C.Caption));
        connect(*C.Item, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
        QAction* Button = Toolbar1->addAction(Key);
        Button->setToolTip(QString::fromLatin1(C.Tip));
        Button->setData(Key);
        connect(Button, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
    }

    Ctch_Amts = new QListWidget(this);
    Ctch_Amts->setFont(QFont(QStringLiteral("Arial")));
    {
        // Two columns: the column label, and the amount right-aligned at the
        // list's one tab stop.
        const QFontMetricsF Metrics(Ctch_Amts->font());
        // Only the first tab stop is set: wide enough for the label of column 60 and "999.99".
        std::array<double, 7> Stops{};
        Stops[0] = Metrics.horizontalAdvance(Column_Label(60)) +
                   Metrics.horizontalAdvance(QStringLiteral("999.99"));
        Ctch_Amts->setItemDelegate(new Tab_Stop_Delegate(Stops, Ctch_Amts));
        Ctch_Amts->setMinimumWidth(static_cast<int>(Stops[0]) + 40);
    }
    Txt_Amt = new QLineEdit(this);
    Txt_Amt->setMaxLength(Amount_Chars);
    Txt_Amt->setAlignment(Qt::AlignRight);
    // Amounts arrive as typed keys only, which the key handler sorts: no
    // pasting, dropping or composing.
    Refuse_Pasting(Txt_Amt);
    Lbl_Col = new QLabel(this);
    Lbl_Row = new QLabel(QStringLiteral("&Row #"), this);
    Txt_Row_Pos = new QLineEdit(this);
    Txt_Row_Pos->setMaxLength(5);
    Refuse_Pasting(Txt_Row_Pos);
    Lbl_Row->setBuddy(Txt_Row_Pos);
    Pic_Grid = new platform::Picture_Box(this);
    Pic_Grid->Back_Color = Qt::white;
    Pic_Grid->setMouseTracking(true);
    Lbl_Grd_Row = new QLabel(QStringLiteral("Row:"), this);
    Lbl_Row_Pos = new QLabel(this);
    Lbl_Grd_Col = new QLabel(QStringLiteral("Column:"), this);
    Lbl_Col_Pos = new QLabel(this);
    Cmd_Insert = new QPushButton(QStringLiteral("&Insert"), this);
    Cmd_Delete = new QPushButton(QStringLiteral("&Delete"), this);
    // With auto-default off, Enter in the boxes does not click Insert or Delete.
    for (QPushButton* Button : {Cmd_Insert, Cmd_Delete}) {
        Button->setAutoDefault(false);
    }
    for (QWidget* W : std::initializer_list<QWidget*>{Ctch_Amts, Txt_Amt, Txt_Row_Pos, Pic_Grid}) {
        // eventFilter routes the mouse, focus and key events of these four.
        W->installEventFilter(this);
    }

    auto* Left = new QGridLayout;
    Left->addWidget(Lbl_Row, 0, 0);
    Left->addWidget(Txt_Row_Pos, 0, 1);
    Left->addWidget(Lbl_Col, 1, 0);
    Left->addWidget(Txt_Amt, 1, 1);
    Left->addWidget(Ctch_Amts, 2, 0, 1, 2);
    Left->addWidget(Cmd_Insert, 3, 0);
    Left->addWidget(Cmd_Delete, 3, 1);
    auto* Pointer = new QHBoxLayout;
    for (QWidget* W :
         std::initializer_list<QWidget*>{Lbl_Grd_Row, Lbl_Row_Pos, Lbl_Grd_Col, Lbl_Col_Pos}) {
        Pointer->addWidget(W);
    }
    Pointer->addStretch(1);
    auto* Right = new QVBoxLayout;
    Right->addWidget(Pic_Grid, 0, Qt::AlignLeft | Qt::AlignTop);
    Right->addLayout(Pointer);
    Right->addStretch(1);
    auto* Body = new QHBoxLayout;
    Body->addLayout(Left);
    Body->addLayout(Right, 1);
    auto* Layout = new QVBoxLayout(this);
    Layout->setMenuBar(Menu_Bar);
    Layout->addWidget(Toolbar1);
    Layout->addLayout(Body);

    setTabOrder(Txt_Row_Pos, Txt_Amt);
    setTabOrder(Txt_Amt, Ctch_Amts);
    setTabOrder(Ctch_Amts, Cmd_Insert);
    setTabOrder(Cmd_Insert, Cmd_Delete);

    connect(Ctch_Amts, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* It) { Ctch_Amts_Click(Ctch_Amts->row(It)); });
    connect(Ctch_Amts, &QListWidget::itemDoubleClicked, this, [this] { Ctch_Amts_DblClick(); });
    connect(Cmd_Insert, &QPushButton::clicked, this, &Grid_Data::Cmd_Insert_Click);
    connect(Cmd_Delete, &QPushButton::clicked, this, &Grid_Data::Cmd_Delete_Click);
}

// ---- Events ---------------------------------------------------------------------------

bool Grid_Data::eventFilter(QObject* Watched, QEvent* Event) {
    // Map mouse positions go on in widget pixels, the units of Map_Cell_Width_ and
    // Map_Cell_Height_, and the map still gets the events.
    const auto Type = Event->type();
    if (Watched == Pic_Grid) {
        if (Type == QEvent::MouseMove || Type == QEvent::MouseButtonPress) {
            const QPointF P = static_cast<const QMouseEvent*>(Event)->position();
            if (Type == QEvent::MouseMove) {
                Pic_Grid_MouseMove(P.x(), P.y());
            } else {
                Pic_Grid_MouseDown(P.x(), P.y());
            }
        }
        return QDialog::eventFilter(Watched, Event);
    }
    // Pasting into the boxes is refused both by click and by key, so amounts arrive only through
    // the key handlers.
    if ((Watched == Txt_Amt || Watched == Txt_Row_Pos) && Is_Paste_Click(*Event)) {
        return true;
    }
    if (Type == QEvent::FocusIn && (Watched == Txt_Amt || Watched == Txt_Row_Pos)) {
        QDialog::eventFilter(Watched, Event);
        // The base filter runs before the text is selected, so that a focused box starts with its
        // text selected and the first key replaces it.
        static_cast<QLineEdit*>(Watched)->selectAll();
        return false;
    }
    if (Type != QEvent::KeyPress) {
        return QDialog::eventFilter(Watched, Event);
    }
    const auto& Key = static_cast<const QKeyEvent&>(*Event);
    if (Watched == Ctch_Amts) {
        if (Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter) {
            Ctch_Amts_DblClick();
            return true;
        }
        return false;
    }
    if ((Watched == Txt_Amt || Watched == Txt_Row_Pos) && Key.matches(QKeySequence::Paste)) {
        return true;
    }
    if (Watched == Txt_Amt && Key.key() == Qt::Key_F2) {
        Clear_Next_Row();
        return true;
    }
    const int Ascii = platform::Key_Ascii_Of(Key);
    if (Ascii == 0) {
        return false;
    }
    // A handler's 0 consumes the key; any other return lets the box type it.
    if (Watched == Txt_Amt) {
        return Txt_Amt_KeyPress(Ascii) == 0;
    }
    if (Watched == Txt_Row_Pos) {
        return Txt_Row_Pos_KeyPress(Ascii) == 0;
    }
    return false;
}

// ---- Listing a row ---------------------------------------------------------------

QString Grid_Data::Depth_Text(float Value) const {
    return QString::fromStdString(Format_Pattern(Value, State_.Units.Cur_Units.Depth_Format))
        .trimmed();
}

// Entry_Row_ is set before the list is filled, because Select_Line marks the cell through it.
// Catch_Vals is zeroed and then holds stored / Value_Round (stored 25 with rounding 10 gives 2.5);
// columns are capped at Row_Slots, and a grid of no columns leaves the list empty with nothing
// selected.
void Grid_Data::Show_Grid_Row(int Row) {
    const auto& G = State_.Grid;
    auto& Vals = State_.Profile.Catch_Vals;
    const float Round = static_cast<float>(State_.Units.Value_Round);
    const int Cols = std::clamp<int>(G.Grid_Cols, 0, Row_Slots);
    Entry_Row_ = Row;
    Ctch_Amts->clear();
    Vals.fill(0.0f);
    for (int C = 1; C <= Cols; ++C) {
        Vals[static_cast<std::size_t>(C)] = G.Cur_Grid(Row, C) / Round;
    }
    for (int C = 1; C <= Cols; ++C) {
        Ctch_Amts->addItem(
            Row_Line(C, Vals[static_cast<std::size_t>(C)], State_.Units.Cur_Units, true));
    }
    Txt_Amt->setText(Depth_Text(Vals[1]));
    Lbl_Col->setText(Column_Label(1));
    if (Ctch_Amts->count() > 0) {
        Select_Line(0);
    }
    Txt_Row_Pos->setText(QString::number(Row));
}

// With the list's signals blocked, its click handler runs exactly once, called directly, whatever
// setting the row would emit.
void Grid_Data::Select_Line(int Line) {
    {
        const QSignalBlocker Quiet(Ctch_Amts);
        Ctch_Amts->setCurrentRow(Line);
    }
    Ctch_Amts_Click(Line);
}

// Line is the list's 0-based row and Cur_Catch_ the 1-based column; a zero amount shows an empty
// box so typing starts fresh.
void Grid_Data::Ctch_Amts_Click(int Line) {
    if (Line < 0 || Line >= std::min<int>(State_.Grid.Grid_Cols, Row_Slots)) {
        return;
    }
    Cur_Catch_ = Line + 1;
    const float Value = State_.Profile.Catch_Vals[static_cast<std::size_t>(Cur_Catch_)];
    Txt_Amt->setText(Value == 0.0f ? QString() : Depth_Text(Value).left(Amount_Chars));
    // The head's amount is its marker: the box shows it and takes no edit
    // (the head moves through Head Position).
    Txt_Amt->setReadOnly(On_Head_Cell());
    Lbl_Col->setText(QStringLiteral("Col.") + Column_Label(Cur_Catch_).rightJustified(6));
    Txt_Amt->selectAll();
    Mark_Current_Cell();
}

void Grid_Data::Ctch_Amts_DblClick() {
    Txt_Amt->setFocus();
}

// ---- Amounts ------------------------------------------------------------------------

bool Grid_Data::On_Head_Cell() const {
    // Without a selection or outside the grid, the cell counts as no head.
    const Float_Grid& G = State_.Grid.Cur_Grid;
    return Cur_Catch_ >= 1 && G.In_Bounds(Entry_Row_, Cur_Catch_) &&
           G(Entry_Row_, Cur_Catch_) == Head_Marker;
}

// Stores the box's amount times Value_Round in Cur_Grid and the plain amount in Catch_Vals, so
// that "1.25" with rounding 100 stores 125, then moves to the next column of the row. It returns
// false only when the amount is over the limit, which clears the box; the head's cell is never
// overwritten.
bool Grid_Data::Commit_Amount() {
    if (On_Head_Cell()) {
        // The marker stays whatever the box holds; Enter moves on as for
        // any amount.
        if (Cur_Catch_ < State_.Grid.Grid_Cols && Cur_Catch_ < Ctch_Amts->count()) {
            Select_Line(Cur_Catch_);
        }
        Draw_Grid_Map();
        return true;
    }
    const double Value = Leading_Number(Txt_Amt->text().toStdString());
    const std::int16_t Round = State_.Units.Value_Round;
    const float Stored = static_cast<float>(Value * Round);
    // A stored 9999 would read as the head's marker.
    if (Stored >= Head_Marker) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("Catchment values can not be greater than ") +
                                   QString::fromStdString(Float_Text(Amount_Limit(Round)) + " " +
                                                          State_.Units.Cur_Units.Depth_Unit),
                               QStringLiteral("Grid"), platform::Msg_Icon::None,
                               platform::Msg_Buttons::OK);
        Txt_Amt->clear();
        return false;
    }
    const int C = Cur_Catch_;
    // With no valid column selected there is nothing to store, and this counts as no refusal.
    if (C < 1 || C > std::min<int>(State_.Grid.Grid_Cols, Row_Slots) || C > Ctch_Amts->count()) {
        return true;
    }
    State_.Profile.Catch_Vals[static_cast<std::size_t>(C)] = static_cast<float>(Value);
    State_.Grid.Cur_Grid(Entry_Row_, C) = Stored;
    Ctch_Amts->item(C - 1)->setText(
        Row_Line(C, static_cast<float>(Value), State_.Units.Cur_Units, false));
    if (C < State_.Grid.Grid_Cols) {
        Select_Line(C);
    }
    Draw_Grid_Map();
    return true;
}

int Grid_Data::Txt_Amt_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Return) {
        // Row_End is taken before the commit, because the commit's Select_Line moves Cur_Catch_
        // on.
        const bool Row_End = Cur_Catch_ >= std::min<int>(State_.Grid.Grid_Cols, Ctch_Amts->count());
        if (Commit_Amount() && Row_End) {
            // The row is done: the next keys belong to the next row's first
            // cell, never to the end of this one.  After the last row the
            // box keeps its value selected, so typing replaces it.
            if (Entry_Row_ < State_.Grid.Grid_Rows) {
                Refresh_Marks();
                Show_Grid_Row(Entry_Row_ + 1);
                Draw_Grid_Map();
            } else {
                platform::Ui().Beep();
            }
            Txt_Amt->selectAll();
        }
        return 0;
    }
    if (On_Head_Cell()) {
        return 0;
    }
    if (!Is_Digit(Key_Ascii) && Key_Ascii != '.' && Key_Ascii != Key_Back) {
        return 0;
    }
    const QString Text = Txt_Amt->text();
    const bool Selected = Txt_Amt->hasSelectedText();
    // Any rounding other than 10 takes one digit before the point: "." on an empty or fully
    // selected box gives "0."; after one digit only "." or Backspace pass, so "3" then "7" is
    // refused; and once there is more than one character, "." is refused.
    if (State_.Units.Value_Round != 10) {
        // Inches: one digit before the decimal point.
        const bool All_Selected = !Text.isEmpty() && Txt_Amt->selectedText() == Text;
        if (Key_Ascii == '.' && (All_Selected || Text.isEmpty())) {
            Txt_Amt->setText(QStringLiteral("0."));
            Txt_Amt->setCursorPosition(2);
            return 0;
        }
        if (!Selected && Text.size() == 1 && Key_Ascii != '.' && Key_Ascii != Key_Back) {
            return 0;
        }
        if (!Selected && Text.size() > 1 && Key_Ascii == '.') {
            return 0;
        }
    }
    // A selection is replaced by the key, so a full box still takes a key while its text is
    // selected.
    if (!Selected && Text.size() >= Amount_Chars && Key_Ascii != Key_Back) {
        return 0;
    }
    return Key_Ascii;
}

int Grid_Data::Txt_Row_Pos_KeyPress(int Key_Ascii) {
    // A row out of range beeps and puts back the shown row; either way the list takes the focus,
    // so the arrow keys then move through the columns.
    if (Key_Ascii == Key_Return) {
        const double Row = Leading_Number(Txt_Row_Pos->text().toStdString());
        if (Row < 1.0 || Row > State_.Grid.Grid_Rows) {
            platform::Ui().Beep();
            Txt_Row_Pos->setText(QString::number(Entry_Row_));
        } else {
            Refresh_Marks();
            Show_Grid_Row(static_cast<int>(Row));
        }
        Ctch_Amts->setFocus();
        return 0;
    }
    return Is_Digit(Key_Ascii) || Key_Ascii == Key_Back ? Key_Ascii : 0;
}

// ---- Row commands -------------------------------------------------------------------

void Grid_Data::Next_Row() {
    Refresh_Marks();
    // The box is committed before the row changes; a refused amount clears the box but does not
    // stop the move.
    Commit_Amount();
    if (Entry_Row_ < State_.Grid.Grid_Rows) {
        Show_Grid_Row(Entry_Row_ + 1);
    }
    Txt_Amt->setFocus();
    Draw_Grid_Map();
}

void Grid_Data::Previous_Row() {
    Refresh_Marks();
    Commit_Amount();
    if (Entry_Row_ > 1) {
        Show_Grid_Row(Entry_Row_ - 1);
    }
    Txt_Amt->setFocus();
    Draw_Grid_Map();
}

void Grid_Data::Clear_Next_Row() {
    Refresh_Marks();
    Commit_Amount();
    if (Entry_Row_ < State_.Grid.Grid_Rows) {
        const int Row = Entry_Row_ + 1;
        // The next row is cleared in all Row_Slots, not only the grid's columns; on the last row
        // the command only commits and redraws.
        for (int C = 1; C <= Row_Slots; ++C) {
            State_.Grid.Cur_Grid(Row, C) = 0;
        }
        Show_Grid_Row(Row);
        Draw_Row_Map(Row);
        Txt_Amt->setFocus();
    }
    Draw_Grid_Map();
}

void Grid_Data::Insert_Or_Delete(bool Insert) {
    const int C = Cur_Catch_;
    const int Row = Entry_Row_;
    // The bound is the grid's column count, but the shift itself runs across all Row_Slots.
    if (C < 1 || C > State_.Grid.Grid_Cols) {
        return;
    }
    if (Insert) {
        Insert_Row_Slot(State_.Grid.Cur_Grid, Row, C);
    } else {
        Delete_Row_Slot(State_.Grid.Cur_Grid, Row, C);
    }
    Show_Grid_Row(Row);
    // The same column is reselected, and the box then shows its amount even when that is zero.
    Select_Line(C - 1);
    Txt_Amt->setText(Depth_Text(State_.Profile.Catch_Vals[static_cast<std::size_t>(C)]));
    Lbl_Col->setText(QStringLiteral("Col.") + Column_Label(C));
    Draw_Row_Map(Row);
    Draw_Grid_Map();
    Txt_Amt->setFocus();
}

void Grid_Data::Cmd_Insert_Click() {
    Insert_Or_Delete(true);
}

void Grid_Data::Cmd_Delete_Click() {
    Insert_Or_Delete(false);
}

void Grid_Data::Paste_Grid() {
    const QString Text = platform::Clipboard_Text();
    if (Text.isEmpty()) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("No data on clipboard"), QStringLiteral("Grid"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    auto& G = State_.Grid;
    const Pasted_Grid Pasted =
        Parse_Pasted_Grid(Text, G.Grid_Rows, G.Grid_Cols, State_.Units.Value_Round);
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        for (int C = 1; C <= G.Grid_Cols; ++C) {
            G.Cur_Grid(R, C) = Pasted.Values(R, C);
        }
    }
    Refresh_Marks();
    // The last row is shown and the map redrawn before any refusal message, so the message's cells
    // can be seen at 0.
    Show_Grid_Row(G.Grid_Rows);
    Draw_Grid_Map();
    if (!Pasted.Refused.empty()) {
        platform::Ui().Beep();
        platform::Ui().Message(Refused_Paste_Message(Pasted.Refused, State_.Units.Value_Round,
                                                     State_.Units.Cur_Units.Depth_Unit),
                               QStringLiteral("Grid"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
    }
}

void Grid_Data::Head_Position() {
    Draw_Grid_Map();
    Head_Pos_Hooks H;
    H.Entry_Window = this;
    H.Shown_Row = [this] { return Entry_Row_; };
    H.Show_Grid_Row = [this](int Row) { Show_Grid_Row(Row); };
    // The head's dot is drawn persistently, and afterwards later drawing is temporary again in
    // pixel scale, as Mark_Current_Cell leaves it.
    H.Mark_Head = [this](int Row, int Col) {
        Pic_Grid->Auto_Redraw = true;
        Draw_Dot(Row, Col, Head_Dot);
        Pic_Grid->Auto_Redraw = false;
        Pic_Grid->Scale_Pixels();
    };
    // A marker the dialog clears loses its dot on the map.
    H.Draw_Grid_Map = [this] { Draw_Grid_Map(); };
    Run_Head_Pos(State_, H);
    // The marker may have come to or gone from the selected cell: its box
    // shows the cell as it is now.
    const int Col = Cur_Catch_;
    // The column is saved before the row is shown again, because Show_Grid_Row reselects the first
    // line.
    Show_Grid_Row(Entry_Row_);
    if (Col >= 1 && Col <= Ctch_Amts->count()) {
        Select_Line(Col - 1);
    }
}

void Grid_Data::Save_Grid_Click() {
    Save_Grid_Hooks H;
    H.Entry_Window = this;
    // The box's amount is committed into the grid before the save runs, and its result is not
    // checked; the window closes only when Save_Grid returns true.
    H.Commit_Amount = [this] { Commit_Amount(); };
    H.Draw_Grid_Map = [this] { Draw_Grid_Map(); };
    H.Show_Saved_File = Hooks_.Show_Saved_File;
    if (Save_Grid(State_, Info_.Texts(), H)) {
        accept();
    }
}

// ---- Closing ---------------------------------------------------------------------

bool Grid_Data::Amount_Pending() const {
    // The head's cell and a missing selection never count as pending.
    const int C = Cur_Catch_;
    const Float_Grid& G = State_.Grid.Cur_Grid;
    if (On_Head_Cell() || C < 1 || C > std::min<int>(State_.Grid.Grid_Cols, Row_Slots) ||
        !G.In_Bounds(Entry_Row_, C)) {
        return false;
    }
    const QString Text = Txt_Amt->text();
    const float Stored = G(Entry_Row_, C);
    if (Text.isEmpty()) {
        // An empty box is pending only when the cell holds a value.
        return Stored != 0.0f;
    }
    // What Enter would store, against what the cell holds.
    return static_cast<float>(Leading_Number(Text.toStdString()) * State_.Units.Value_Round) !=
           Stored;
}

bool Grid_Data::Has_Unsaved_Values() const {
    // A hidden window's box is not counted, only the grid's own changes.
    return Info_.Grid_Changed() || (isVisible() && Amount_Pending());
}

void Grid_Data::reject() {
    if (Has_Unsaved_Values()) {
        const platform::Msg_Result Answer = platform::Ask_Save_Unsaved(QStringLiteral("grid"));
        // Cancel keeps the window open; No puts back the grid as shown before and closes.
        if (Answer == platform::Msg_Result::Cancel) {
            return;
        }
        if (Answer == platform::Msg_Result::Yes) {
            // The save closes the window when the file was written.
            Save_Grid_Click();
            return;
        }
        Info_.Restore_Shown_Grid();
    }
    QDialog::reject();
}

void Grid_Data::Toolbar1_ButtonClick(const QString& Key) {
    // These texts must match the Key of each command in Build_Controls.
    if (Key == QLatin1String("Clear Next")) {
        Clear_Next_Row();
    } else if (Key == QLatin1String("Next Row")) {
        Next_Row();
    } else if (Key == QLatin1String("Previous Row")) {
        Previous_Row();
    } else if (Key == QLatin1String("Paste")) {
        Paste_Grid();
    } else if (Key == QLatin1String("Head Position")) {
        Head_Position();
    } else if (Key == QLatin1String("Save")) {
        Save_Grid_Click();
    }
}

// ---- The map ------------------------------------------------------------------------

void Grid_Data::Build_Map(double Cell_Points) {
    // A cell is Cell_Points points, turned into pixels at dpi / 72: 10 points at 96 dpi gives
    // 13.33 pixels, and 20 columns plus 3 margin cells give 307 pixels across. The cell sizes kept
    // at the end come from the rounded size, so pointer mapping matches the picture.
    const auto& G = State_.Grid;
    const int Rows = G.Grid_Rows;
    const int Cols = G.Grid_Cols;
    Map_Cell_Points_ = Cell_Points;
    // One cell a unit: two cells of margin at the left and top for the
    // numbers, one at the right and bottom.
    const double Cell_X = Cell_Points * Pic_Grid->Dpi_X() / 72.0;
    const double Cell_Y = Cell_Points * Pic_Grid->Dpi_Y() / 72.0;
    const QSize Size(static_cast<int>(std::lround((Cols + 3) * Cell_X)),
                     static_cast<int>(std::lround((Rows + 3) * Cell_Y)));
    Pic_Grid->setFixedSize(Size);
    Pic_Grid->Set_Size(Size);
    Pic_Grid->Auto_Redraw = true;
    Pic_Grid->Refresh();
    Pic_Grid->Cls();
    Scale_Map();
    Pic_Grid->Draw_Width = 1;
    Pic_Grid->Draw_Style = platform::Line_Style::Solid;
    for (int R = 1; R <= Rows + 1; ++R) {
        Pic_Grid->Line(1, R, Cols + 1, R, Qt::black);
    }
    for (int C = 1; C <= Cols + 1; ++C) {
        Pic_Grid->Line(C, 1, C, Rows + 1, Qt::black);
    }
    Pic_Grid->Font() = platform::Font_State{};
    // Small cells get the smaller digit size.
    Pic_Grid->Set_Font_Size(Cell_Points > 6 ? 5.5 : 4);
    Pic_Grid->Font_Transparent = true;
    Pic_Grid->Fore_Color = Qt::black;
    const auto Digit_At = [this](double X, double Y, int Digit) {
        Pic_Grid->Set_Current(X, Y);
        Pic_Grid->Print(QString::number(Digit), false);
    };
    // Units digits beside every column and row; the tens digit over column
    // (beside row) 10, 20, ...
    for (int C = 1; C <= Cols; ++C) {
        // Column 23 gets a 3 above it; column 20 gets a 0 above and a 2 one line higher.
        Digit_At(C, 0, C % 10);
        if (C % 10 == 0) {
            Digit_At(C, -1, C / 10);
        }
    }
    for (int R = 1; R <= Rows; ++R) {
        Digit_At(0, R, R % 10);
        if (R % 10 == 0) {
            Digit_At(-1, R, R / 10);
        }
    }
    Map_Cell_Width_ = Size.width() / static_cast<double>(Cols + 3);
    Map_Cell_Height_ = Size.height() / static_cast<double>(Rows + 3);
    Draw_Grid_Map();
}

void Grid_Data::Scale_Map() {
    const auto& G = State_.Grid;
    // Cols + 3 units across, as Build_Map sized the picture, so cell (R, C) is the unit square
    // from (C, R) to (C + 1, R + 1).
    Pic_Grid->Scale_Corners(-1, -1, G.Grid_Cols + 2, G.Grid_Rows + 2);
}

void Grid_Data::Draw_Dot(int Row, int Col, QColor Color) {
    // The map scale is set on each dot, because the mark and the guides leave the picture in pixel
    // scale.
    Scale_Map();
    Pic_Grid->Fill_Style = platform::Fill_Mode::Solid;
    Pic_Grid->Fill_Color = Color;
    Pic_Grid->Draw_Width = 1;
    Pic_Grid->Draw_Style = platform::Line_Style::Solid;
    Pic_Grid->Circle(Col + 0.5, Row + 0.5, 0.2, Color);
}

void Grid_Data::Refresh_Marks() {
    Pic_Grid->Refresh();
}

void Grid_Data::Mark_Current_Cell() {
    // The mark lies over the persistent map and marks one cell only.
    Pic_Grid->Refresh();
    if (Entry_Row_ < 1 || Entry_Row_ > State_.Grid.Grid_Rows || Cur_Catch_ < 1 ||
        Cur_Catch_ > State_.Grid.Grid_Cols) {
        return;
    }
    const bool Was = Pic_Grid->Auto_Redraw;
    Pic_Grid->Auto_Redraw = false;
    // Drawn with Auto_Redraw off, so the next refresh removes it; pixel scale is left on for the
    // pointer guides.
    Draw_Dot(Entry_Row_, Cur_Catch_, Current_Dot);
    Pic_Grid->Auto_Redraw = Was;
    Pic_Grid->Scale_Pixels();
}

void Grid_Data::Draw_Row_Map(int Row) {
    const auto& G = State_.Grid;
    const bool Was = Pic_Grid->Auto_Redraw;
    Pic_Grid->Auto_Redraw = true;
    // The row's dots are drawn persistently, and the earlier Auto_Redraw is put back.
    for (int C = 1; C <= std::min<int>(G.Grid_Cols, Row_Slots); ++C) {
        Draw_Dot(Row, C, Dot_Color(G.Cur_Grid(Row, C)));
    }
    Pic_Grid->Auto_Redraw = Was;
    Mark_Current_Cell();
}

void Grid_Data::Draw_Grid_Map() {
    platform::Hourglass Busy;
    const auto& G = State_.Grid;
    Pic_Grid->Auto_Redraw = true;
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        for (int C = 1; C <= std::min<int>(G.Grid_Cols, Row_Slots); ++C) {
            Draw_Dot(R, C, Dot_Color(G.Cur_Grid(R, C)));
        }
    }
    // Auto_Redraw is left off, not put back, so that drawing after this is temporary.
    Pic_Grid->Auto_Redraw = false;
    Mark_Current_Cell();
}

void Grid_Data::Pic_Grid_MouseMove(double X, double Y) {
    const auto& G = State_.Grid;
    // The labels show the cell under the pointer, clamped into the grid even over the margins.
    const int Row = Map_Cell_At(Y, Map_Cell_Height_, G.Grid_Rows);
    const int Col = Map_Cell_At(X, Map_Cell_Width_, G.Grid_Cols);
    Lbl_Row_Pos->setText(QLatin1Char(' ') + QString::number(Row));
    Lbl_Col_Pos->setText(QLatin1Char(' ') + QString::number(Col));
    Mark_Current_Cell();
    // Two dotted guides through the pointer, over the map.
    const bool Was = Pic_Grid->Auto_Redraw;
    Pic_Grid->Auto_Redraw = false;
    Pic_Grid->Scale_Pixels();
    Pic_Grid->Fill_Style = platform::Fill_Mode::Transparent;
    Pic_Grid->Draw_Style = platform::Line_Style::Dot;
    // The horizontal guide is a box two pixels high and the vertical one a single line, both
    // dotted in pixels, and the solid style is set again afterwards.
    Pic_Grid->Box(0, Y - 2, Pic_Grid->width() - 1, Y, Qt::black);
    Pic_Grid->Line(X, 0, X, Pic_Grid->height() - 1, Qt::black);
    Pic_Grid->Draw_Style = platform::Line_Style::Solid;
    Pic_Grid->Auto_Redraw = Was;
}

void Grid_Data::Pic_Grid_MouseDown(double X, double Y) {
    const auto& G = State_.Grid;
    const int Row = Map_Cell_At(Y, Map_Cell_Height_, G.Grid_Rows);
    const int Col = Map_Cell_At(X, Map_Cell_Width_, G.Grid_Cols);
    // A click moves the entry to the cell under the pointer; a margin clamps to the first or last
    // row and column.
    Refresh_Marks();
    Show_Grid_Row(Row);
    Select_Line(Col - 1);
    Txt_Amt->setFocus();
}

} // namespace olpra
