/*
 * A modal dialog that edits the layout grid's width, height, point size, divisions and ratio.
 * Form_Load fills the boxes from Layout_State, and an event filter applies each box's key rules,
 * arrow and Enter moves, and select-all on focus. OK passes the typed values to Check_Grid_Size. A
 * refusal warns, may reset boxes and moves the focus. An acceptance goes through Store_Grid_Size,
 * sets Stored_, runs the resize callback and closes. Any other way of closing sets Lay_Cancel, and
 * Show_Grid_Size runs the dialog for a Grid_Frm and returns whether values were stored.
 */
#include "layout/grid_size.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

#include "common/numbers.h"
#include "layout/grid_frm.h"
#include "layout/grid_size_check.h"
#include "layout/layout_messages.h"
#include "platform/dialogs.h"

namespace olpra {

namespace {

constexpr int Key_Enter = 13;
constexpr int Key_Erase = 8;
constexpr int Key_Up = 38;
constexpr int Key_Down = 40;

// The character code a key press types, -1 for keys that type nothing
// (arrows, function keys), which the key rules leave alone.
int Ascii_Of(const QKeyEvent& Key) {
    if (Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter) {
        return Key_Enter;
    }
    if (Key.key() == Qt::Key_Backspace) {
        return Key_Erase;
    }
    const QString Text = Key.text();
    if (Text.isEmpty()) {
        return -1;
    }
    const char16_t C = Text.at(0).unicode();
    return C < 256 ? static_cast<int>(C) : 0;
}

int Key_Code_Of(const QKeyEvent& Key) {
    switch (Key.key()) {
    case Qt::Key_Up:
        return Key_Up;
    case Qt::Key_Down:
        return Key_Down;
    default:
        return 0;
    }
}

bool Is_Digit(int Key_Ascii) {
    return Key_Ascii >= '0' && Key_Ascii <= '9';
}

// Leading_Number reads only the number at the start of the text, so an empty box gives whatever it
// returns for no number.
double Value_Of(const QString& Text) {
    return Leading_Number(Text.toStdString());
}

QString Point_Text(std::int16_t Point_Size) {
    return QString::fromStdString(Format_Pattern(Point_Size, "##"));
}

QString Div_Text(float Divisions) {
    return QString::fromStdString(Format_Pattern(Divisions, "0.0"));
}

} // namespace

Grid_Size::Grid_Size(Layout_State& Layout, std::int16_t Unit_System,
                     std::function<void()> Size_Layout_Grid, QWidget* Parent)
    : QDialog(Parent), Layout_(Layout), Unit_System_(Unit_System),
      Size_Layout_Grid_(std::move(Size_Layout_Grid)) {
    setWindowTitle(QStringLiteral("Grid Size"));

    // Both editable combos use NoInsert, so typed values never become new list entries.
    Cmb_Point = new QComboBox(this);
    Cmb_Point->setEditable(true);
    Cmb_Point->setInsertPolicy(QComboBox::NoInsert);
    Cmb_Point->setToolTip(QStringLiteral("Set grid resolution size"));
    Cmb_Div = new QComboBox(this);
    Cmb_Div->setEditable(true);
    Cmb_Div->setInsertPolicy(QComboBox::NoInsert);
    Cmb_Div->setToolTip(
        QStringLiteral("Set resolution for drawing or placing sprinklers within the grid"));
    Cmb_Spc = new QComboBox(this);
    Cmb_Spc->setToolTip(QStringLiteral("Number of units of measurement per individual square"));

    Frm_Grid = new QGroupBox(QStringLiteral("Grid Size"), this);
    Txt_Grid = new QLineEdit(Frm_Grid);
    Txt_Grid->setMaxLength(3);
    Txt_Grid->setToolTip(QStringLiteral("Total width of overlap area in units"));
    Txt_Grid1 = new QLineEdit(Frm_Grid);
    Txt_Grid1->setMaxLength(3);
    auto* Grid_Box = new QGridLayout(Frm_Grid);
    auto* Width_Label = new QLabel(QStringLiteral("&Width"), Frm_Grid);
    Width_Label->setBuddy(Txt_Grid);
    auto* Height_Label = new QLabel(QStringLiteral("&Height"), Frm_Grid);
    Height_Label->setBuddy(Txt_Grid1);
    Grid_Box->addWidget(Width_Label, 0, 0);
    Grid_Box->addWidget(Txt_Grid, 0, 1);
    Grid_Box->addWidget(Height_Label, 1, 0);
    Grid_Box->addWidget(Txt_Grid1, 1, 1);

    auto* Choices = new QGridLayout;
    auto* Point_Label = new QLabel(QStringLiteral("&Points"), this);
    Point_Label->setBuddy(Cmb_Point);
    auto* Div_Label = new QLabel(QStringLiteral("&Divisions"), this);
    Div_Label->setBuddy(Cmb_Div);
    auto* Spc_Label = new QLabel(QStringLiteral("&Ratio"), this);
    Spc_Label->setBuddy(Cmb_Spc);
    Choices->addWidget(Point_Label, 0, 0);
    Choices->addWidget(Cmb_Point, 0, 1);
    Choices->addWidget(Div_Label, 1, 0);
    Choices->addWidget(Cmb_Div, 1, 1);
    Choices->addWidget(Spc_Label, 2, 0);
    Choices->addWidget(Cmb_Spc, 2, 1);

    Cmd_OK = new QPushButton(QStringLiteral("&OK"), this);
    Cmd_Cancel = new QPushButton(QStringLiteral("C&ancel"), this);
    // Enter belongs to the boxes' own rules, not to a default button.
    Cmd_OK->setAutoDefault(false);
    Cmd_Cancel->setAutoDefault(false);
    auto* Buttons = new QVBoxLayout;
    Buttons->addWidget(Cmd_OK);
    Buttons->addWidget(Cmd_Cancel);
    Buttons->addStretch();

    auto* Left = new QVBoxLayout;
    Left->addWidget(Frm_Grid);
    Left->addLayout(Choices);
    auto* Main = new QHBoxLayout(this);
    Main->addLayout(Left);
    Main->addLayout(Buttons);

    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
    connect(Cmd_Cancel, &QPushButton::clicked, this, [this] { Cmd_Cancel_Click(); });
    // The combos' line edits are watched along with the combos themselves, because key presses go
    // to the line edit.
    for (QObject* Watched :
         {static_cast<QObject*>(Txt_Grid), static_cast<QObject*>(Txt_Grid1),
          static_cast<QObject*>(Cmb_Point), static_cast<QObject*>(Cmb_Point->lineEdit()),
          static_cast<QObject*>(Cmb_Div), static_cast<QObject*>(Cmb_Div->lineEdit()),
          static_cast<QObject*>(Cmb_Spc)}) {
        Watched->installEventFilter(this);
    }

    // Form_Load runs last, once every box it fills exists.
    Form_Load();
}

void Grid_Size::Form_Load() {
    Cmb_Point->clear();
    // The list offers points 6 to 15, the same range Cmb_Point_LostFocus enforces.
    for (int P = 6; P <= 15; ++P) {
        Cmb_Point->addItem(QString::number(P));
    }
    Cmb_Div->clear();
    Cmb_Div->addItems({QStringLiteral("0.1"), QStringLiteral("0.5"), QStringLiteral("1.0")});
    Cmb_Spc->clear();
    Cmb_Spc->addItems({QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("1:3"),
                       QStringLiteral("1:4"), QStringLiteral("1:5")});
    // A unit length that is none of the ratios (from a layout file) shows
    // no ratio; OK then keeps it.
    Cmb_Spc->setCurrentIndex(Ratio_Index_For(Layout_.Unit_Length, Unit_System_));

    // A zero width or height leaves its box empty rather than showing 0.
    if (Layout_.Lay_Height != 0) {
        Txt_Grid1->setText(QString::number(Layout_.Lay_Height));
    }
    if (Layout_.Lay_Width != 0) {
        Txt_Grid->setText(QString::number(Layout_.Lay_Width));
    }
    // A nonzero Set_Point_Size overwrites Point_Size in the layout as soon as the dialog loads,
    // even if it is later cancelled.
    if (Layout_.Set_Point_Size != 0) {
        Layout_.Point_Size = Layout_.Set_Point_Size;
    }
    Cmb_Point->setEditText(QString::number(Layout_.Point_Size));
    Cmb_Div->setEditText(Div_Text(Layout_.Divisions));
}

void Grid_Size::Cmd_OK_Click() {
    Grid_Size_Entry Entry;
    Entry.Width = Value_Of(Txt_Grid->text());
    Entry.Height = Value_Of(Txt_Grid1->text());
    Entry.Point = Value_Of(Cmb_Point->currentText());
    Entry.Divisions = Value_Of(Cmb_Div->currentText());
    // The ratio is passed as a list index, so a unit length outside the list, shown as no ratio,
    // arrives as -1.
    Entry.Ratio_Index = Cmb_Spc->currentIndex();
    const Grid_Size_Verdict V = Check_Grid_Size(Entry, Layout_, Unit_System_);
    if (!V.Accepted) {
        Layout_Warning(QString::fromStdString(V.Message));
        // Only the boxes the verdict names are put back to the layout's stored values; the others
        // keep what was typed.
        if (V.Reset_Divisions) {
            Cmb_Div->setEditText(Div_Text(Layout_.Divisions));
        }
        if (V.Reset_Point) {
            Cmb_Point->setEditText(Point_Text(Layout_.Point_Size));
        }
        switch (V.Focus) {
        case Grid_Size_Focus::Width:
            Txt_Grid->setFocus();
            break;
        case Grid_Size_Focus::Height:
            Txt_Grid1->setFocus();
            break;
        case Grid_Size_Focus::Point:
            Cmb_Point->setFocus();
            break;
        case Grid_Size_Focus::Divisions:
            Cmb_Div->setFocus();
            break;
        case Grid_Size_Focus::None:
            break;
        }
        return;
    }
    Store_Grid_Size(V, Layout_);
    // Stored_ is set before accept(), so Show_Grid_Size can see it once the modal run returns.
    Stored_ = true;
    if (Size_Layout_Grid_) {
        Size_Layout_Grid_();
    }
    accept();
}

void Grid_Size::Cmd_Cancel_Click() {
    reject();
}

// Overriding reject means Cancel, Escape and closing the window all set Lay_Cancel.
void Grid_Size::reject() {
    Layout_.Lay_Cancel = true;
    QDialog::reject();
}

// Key rules return true to let a character through; Enter is always swallowed after moving the
// focus.
bool Grid_Size::Txt_Grid_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Enter) {
        Txt_Grid1->setFocus();
        return false;
    }
    return Is_Digit(Key_Ascii) || Key_Ascii == Key_Erase;
}

bool Grid_Size::Txt_Grid1_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Enter) {
        Cmd_OK_Click();
        return false;
    }
    return Is_Digit(Key_Ascii) || Key_Ascii == Key_Erase;
}

bool Grid_Size::Cmb_Point_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Erase) {
        return true;
    }
    // The point box takes digits 1 to 9 and erase. With two characters already typed, a third is
    // refused unless text is selected: "12" refuses a new digit, but "12" selected is replaced.
    if (Key_Ascii < '1' || Key_Ascii > '9') {
        return false;
    }
    const QLineEdit* Edit = Cmb_Point->lineEdit();
    return !(Edit->text().size() >= 2 && !Edit->hasSelectedText());
}

bool Grid_Size::Cmb_Div_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Erase) {
        return true;
    }
    // The divisions box takes digits 1 to 9, the point and erase, up to three characters unless
    // text is selected.
    if ((Key_Ascii < '1' || Key_Ascii > '9') && Key_Ascii != '.') {
        return false;
    }
    const QLineEdit* Edit = Cmb_Div->lineEdit();
    return !(Edit->text().size() >= 3 && !Edit->hasSelectedText());
}

void Grid_Size::Txt_Grid_KeyDown(int Key_Code) {
    if (Key_Code == Key_Down) {
        Txt_Grid1->setFocus();
    }
}

void Grid_Size::Txt_Grid1_KeyDown(int Key_Code) {
    if (Key_Code == Key_Up) {
        Txt_Grid->setFocus();
    }
}

void Grid_Size::Cmb_Point_LostFocus() {
    // The warning box takes the focus and sends another focus-out; this flag stops that second
    // event from warning again.
    if (Checking_Point_) {
        return;
    }
    const double P = Value_Of(Cmb_Point->currentText());
    // Values from 6 to 15 inclusive pass; 16 or an empty box warns and restores the layout's point
    // size.
    if (P >= 6 && P <= 15) {
        return;
    }
    Checking_Point_ = true;
    Layout_Warning(QStringLiteral("Point size must be between 6 and 15!"));
    Cmb_Point->setEditText(Point_Text(Layout_.Point_Size));
    Cmb_Point->setFocus();
    Checking_Point_ = false;
}

bool Grid_Size::eventFilter(QObject* Watched, QEvent* Event) {
    const bool On_Point = Watched == Cmb_Point || Watched == Cmb_Point->lineEdit();
    const bool On_Div = Watched == Cmb_Div || Watched == Cmb_Div->lineEdit();
    if (Event->type() == QEvent::KeyPress) {
        const auto& Key = static_cast<const QKeyEvent&>(*Event);
        // Ctrl+A selects the box's whole text, which the next digit then
        // replaces also in a box at its length limit; as a character it
        // would be refused with the other control characters.
        if (Key.matches(QKeySequence::SelectAll)) {
            QLineEdit* Edit = nullptr;
            if (Watched == Txt_Grid || Watched == Txt_Grid1) {
                Edit = static_cast<QLineEdit*>(Watched);
            } else if (On_Point) {
                Edit = Cmb_Point->lineEdit();
            } else if (On_Div) {
                Edit = Cmb_Div->lineEdit();
            }
            if (Edit != nullptr) {
                Edit->selectAll();
                return true;
            }
        }
        // The arrow handlers run before the character test, because arrows map to -1 and return
        // early just below.
        if (Watched == Txt_Grid) {
            Txt_Grid_KeyDown(Key_Code_Of(Key));
        } else if (Watched == Txt_Grid1) {
            Txt_Grid1_KeyDown(Key_Code_Of(Key));
        }
        const int Ascii = Ascii_Of(Key);
        // Keys that type nothing, such as arrows and function keys, pass through unfiltered, so
        // the ratio list can still be stepped with arrows.
        if (Ascii < 0) {
            return false;
        }
        bool Pass = true;
        if (Watched == Txt_Grid) {
            Pass = Txt_Grid_KeyPress(Ascii);
        } else if (Watched == Txt_Grid1) {
            Pass = Txt_Grid1_KeyPress(Ascii);
        } else if (On_Point) {
            Pass = Cmb_Point_KeyPress(Ascii);
        } else if (On_Div) {
            Pass = Cmb_Div_KeyPress(Ascii);
        } else if (Watched == Cmb_Spc) {
            // The ratio list refuses every typed character; it can be changed only by choosing
            // from the list.
            Pass = false;
        }
        // Returning true swallows the key, so a refused character never reaches the box.
        return !Pass;
    }
    if (Event->type() == QEvent::FocusIn) {
        if (Watched == Txt_Grid || Watched == Txt_Grid1) {
            static_cast<QLineEdit*>(Watched)->selectAll();
        } else if (On_Point) {
            Cmb_Point->lineEdit()->selectAll();
        } else if (On_Div) {
            Cmb_Div->lineEdit()->selectAll();
        }
    } else if (Event->type() == QEvent::FocusOut && Watched == Cmb_Point) {
        Cmb_Point_LostFocus();
    }
    return QDialog::eventFilter(Watched, Event);
}

bool Show_Grid_Size(Grid_Frm& Frm) {
    Grid_Size Dialog(
        Frm.Lay(), Frm.Lay().Lay_Unit_System, [&Frm] { Frm.Size_Layout_Grid(); }, &Frm);
    platform::Ui().Run_Modal(Dialog);
    if (!Dialog.Stored()) {
        // However the dialog ended without OK, nothing was changed.
        Frm.Lay().Lay_Cancel = true;
    }
    return Dialog.Stored();
}

} // namespace olpra
