/*
 * Builds, reads and edits the 40-character audit record of a grid without a head.
 * Build_Audit_Record and Read_Audit_Record convert between the three distance texts with a layout
 * type and the fixed-width record, and Audit_Distance_Shown turns one distance field into display
 * units. The Water_Audit dialog fills its boxes from a record through Fill_From_Record, routes
 * focus and key events from eventFilter to the Txt_Layout_ handlers, and on OK writes Audit_Record
 * and Spc_Type into the shared state. Run_Water_Audit creates, fills, places and runs it modally.
 */
#include "grids/water_audit.h"

#include <QChar>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1Char>
#include <QLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/numeric_box.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// ASCII codes handed to Txt_Layout_KeyPress: 8 for the erase key, 13 for Enter.
constexpr int Key_Back_Ascii = 8;
constexpr int Key_Enter_Ascii = 13;
constexpr int Box_Count = 3;
// Indexes into Lbl_Layout and Txt_Layout; box 0 is the distance between heads.
constexpr int Box_Lateral = 1;
constexpr int Box_Offset = 2;

const char* const Lateral_Caption = "Distance Between &Laterals";
const char* const Width_Caption = "&Pattern Width";

} // namespace

std::string Build_Audit_Record(const std::array<std::string, 3>& Distances, int Layout_Type) {
    std::string Record;
    for (const std::string& Distance : Distances) {
        Record += Pad_Field(Distance, Audit_Field_Width);
    }
    // The type gets a leading blank for its sign and is right-aligned in the last field: type 3
    // gives eight blanks then " 3".
    const std::string Type = " " + std::to_string(Layout_Type);
    // The min and substr keep the last field at exactly Audit_Field_Width characters even when the
    // type's text is longer.
    Record += std::string(Audit_Field_Width - std::min(Type.size(), Audit_Field_Width), ' ') +
              Type.substr(0, Audit_Field_Width);
    return Record;
}

Audit_Fields Read_Audit_Record(const std::string& Record) {
    // Padding to the full length first keeps every substr below within the string, so a short or
    // empty record is read without going past its end.
    const std::string Full = Pad_Field(Record, Audit_Record_Length);
    Audit_Fields Fields;
    for (std::size_t I = 0; I < Fields.Distances.size(); ++I) {
        Fields.Distances[I] = std::string(Trim_Trailing_Blanks(
            std::string_view(Full).substr(I * Audit_Field_Width, Audit_Field_Width)));
    }
    const double Type =
        Round_Half_Even(Leading_Number(std::string_view(Full).substr(3 * Audit_Field_Width)));
    // Any rounded value outside 1 to 5, such as 0 or 7, gives 0, which Fill_From_Record treats as
    // no layout.
    Fields.Layout_Type =
        Type >= static_cast<double>(Rectangular) && Type <= static_cast<double>(Single_Row)
            ? static_cast<int>(Type)
            : 0;
    return Fields;
}

float Audit_Distance_Shown(std::string_view Field, const Unit_Set& Shown) {
    // Kept within a single's range so that no infinity enters the rates.
    const double Typed = std::clamp(Leading_Number(Field), -static_cast<double>(FLT_MAX),
                                    static_cast<double>(FLT_MAX));
    return static_cast<float>(Typed) * Shown.Dist_Factor;
}

// ---------------------------------------------------------------------------
// Water_Audit

Water_Audit::Water_Audit(Program_State& State, QWidget* Parent) : QDialog(Parent), State_(State) {
    setWindowTitle("Spacing and Layout");

    // Options are created for types Rectangular to Single_Row and stored at their type's index, so
    // entry 0 of Layout_Type stays null.
    Layout = new QGroupBox("Layout", this);
    const std::array<const char*, 6> Captions{
        "", "&Rectangular", "&Triangular", "&Equilateral", "&Offset", "&Single Row"};
    auto* Options = new QVBoxLayout(Layout);
    for (int I = Rectangular; I <= Single_Row; ++I) {
        auto* Option = new QRadioButton(Captions[static_cast<std::size_t>(I)], Layout);
        Layout_Type[static_cast<std::size_t>(I)] = Option;
        Options->addWidget(Option);
        // Each option's click goes through Layout_Type_Click with its type, which also enables and
        // names the boxes.
        connect(Option, &QRadioButton::clicked, this, [this, I] { Layout_Type_Click(I); });
    }

    const std::array<const char*, 3> Labels{"Distance Between &Heads", Lateral_Caption,
                                            "O&ffset Distance"};
    auto* Boxes = new QGridLayout;
    for (std::size_t I = 0; I < Txt_Layout.size(); ++I) {
        Lbl_Layout[I] = new QLabel(Labels[I], this);
        auto* Box = new QLineEdit(this);
        Txt_Layout[I] = Box;
        Lbl_Layout[I]->setBuddy(Box);
        Box->setMaximumWidth(90);
        // The dialog's eventFilter sees each focus and key event of the box before the box does.
        Box->installEventFilter(this);
        // Whatever reaches the box other than by a typed key keeps to the
        // characters the keys could type.
        platform::Filter_Box_Text(Box,
                                  [](QChar C) { return C.isDigit() || C == QLatin1Char('.'); });
        // Input methods and drops are turned off so that text reaches the box only as key presses
        // or through the text filter.
        Box->setAttribute(Qt::WA_InputMethodEnabled, false);
        Box->setAcceptDrops(false);
        Boxes->addWidget(Lbl_Layout[I], static_cast<int>(I), 0);
        Boxes->addWidget(Box, static_cast<int>(I), 1);
    }

    // No default button: Enter in a box moves on to the next box instead.
    Cmd_Close = new QPushButton("OK", this);
    Cmd_Close->setAutoDefault(false);
    Cmd_Close->setDefault(false);

    auto* Top = new QHBoxLayout;
    Top->addWidget(Layout);
    Top->addLayout(Boxes);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(Cmd_Close);
    Buttons->addStretch();
    auto* Whole = new QVBoxLayout(this);
    Whole->addLayout(Top);
    Whole->addLayout(Buttons);
    Whole->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Txt_Layout[0], Txt_Layout[1]);
    setTabOrder(Txt_Layout[1], Txt_Layout[2]);
    setTabOrder(Txt_Layout[2], Cmd_Close);

    connect(Cmd_Close, &QPushButton::clicked, this, [this] { Cmd_Close_Click(); });

    // The constructor starts at Rectangular; Fill_From_Record may choose another type afterwards.
    Layout_Type[Rectangular]->setChecked(true);
    Layout_Type_Click(Rectangular);
}

int Water_Audit::Selected_Type() const {
    for (int I = Rectangular; I <= Single_Row; ++I) {
        if (Layout_Type[static_cast<std::size_t>(I)]->isChecked()) {
            return I;
        }
    }
    return Rectangular;
}

void Water_Audit::Layout_Type_Click(int Index) {
    // Indexes outside 1 to 5, such as the 0 of an unreadable record, change nothing.
    if (Index < Rectangular || Index > Single_Row) {
        return;
    }
    Layout_Type[static_cast<std::size_t>(Index)]->setChecked(true);
    const bool Offset_On = Index == Offset;
    Lbl_Layout[Box_Offset]->setEnabled(Offset_On);
    Txt_Layout[Box_Offset]->setEnabled(Offset_On);
    const bool Lateral_On = Index != Equilateral;
    Lbl_Layout[Box_Lateral]->setEnabled(Lateral_On);
    Txt_Layout[Box_Lateral]->setEnabled(Lateral_On);
    // Only the caption changes for Single_Row; the box and its text stay the same.
    Lbl_Layout[Box_Lateral]->setText(Index == Single_Row ? Width_Caption : Lateral_Caption);
}

void Water_Audit::Fill_From_Record(const std::string& Record) {
    const Audit_Fields Fields = Read_Audit_Record(Record);
    // Type 0 keeps the current selection, Rectangular after construction, while the distances are
    // still filled in.
    if (Fields.Layout_Type != 0) {
        Layout_Type_Click(Fields.Layout_Type);
    }
    for (std::size_t I = 0; I < Txt_Layout.size(); ++I) {
        // The record holds code page 1252 bytes, converted back to UTF-8 for display.
        Txt_Layout[I]->setText(QString::fromStdString(Cp1252_To_Utf8(Fields.Distances[I])));
    }
}

void Water_Audit::Txt_Layout_GotFocus(int Index) {
    Txt_Layout[static_cast<std::size_t>(Index)]->selectAll();
}

void Water_Audit::Txt_Layout_KeyDown(int Index, int Key) {
    // Up does not check the box above for being enabled; Down moves only into an enabled box, so
    // with Equilateral selected Down from box 0 stays put.
    if (Key == Qt::Key_Up && Index > 0) {
        Txt_Layout[static_cast<std::size_t>(Index - 1)]->setFocus(Qt::TabFocusReason);
    } else if (Key == Qt::Key_Down && Index < Box_Count - 1) {
        QLineEdit* Below = Txt_Layout[static_cast<std::size_t>(Index + 1)];
        if (Below->isEnabled()) {
            Below->setFocus(Qt::TabFocusReason);
        }
    }
}

bool Water_Audit::Txt_Layout_KeyPress(int Index, int Key_Ascii) {
    if (Key_Ascii == Key_Enter_Ascii) {
        // Enter in the last box, or before a disabled box, keeps the focus; Enter itself is never
        // let into the box.
        if (Index < Box_Count - 1) {
            QLineEdit* Next = Txt_Layout[static_cast<std::size_t>(Index + 1)];
            if (Next->isEnabled()) {
                Next->setFocus(Qt::TabFocusReason);
            }
        }
        return false;
    }
    return (Key_Ascii >= '0' && Key_Ascii <= '9') || Key_Ascii == '.' ||
           Key_Ascii == Key_Back_Ascii;
}

void Water_Audit::Cmd_Close_Click() {
    // A disabled box's text enters the record as well.
    std::array<std::string, 3> Distances;
    for (std::size_t I = 0; I < Distances.size(); ++I) {
        Distances[I] = Utf8_To_Cp1252(Txt_Layout[I]->text().toStdString());
    }
    const int Type = Selected_Type();
    // Build_Audit_Record pads or cuts each distance to 10 bytes, so longer typed text is shortened
    // in the record.
    State_.Grid.Audit_Record = Build_Audit_Record(Distances, Type);
    State_.Spacing.Spc_Type = static_cast<std::int16_t>(Type);
    // Accepting makes Run_Water_Audit return true; this is the only path that writes the state.
    accept();
}

int Water_Audit::Box_Index(const QObject* Watched) const {
    for (int I = 0; I < Box_Count; ++I) {
        if (Watched == Txt_Layout[static_cast<std::size_t>(I)]) {
            return I;
        }
    }
    return -1;
}

void Water_Audit::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The first box gets the focus each time the dialog shows, and OtherFocusReason lets
    // eventFilter select its text.
    Txt_Layout[0]->setFocus(Qt::OtherFocusReason);
}

bool Water_Audit::eventFilter(QObject* Watched, QEvent* Event) {
    const int Index = Box_Index(Watched);
    if (Index < 0) {
        return QDialog::eventFilter(Watched, Event);
    }
    if (Event->type() == QEvent::FocusIn) {
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        // Focus returning with the window's activation or a popup's closing keeps the cursor and
        // selection as they were.
        if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason) {
            Txt_Layout_GotFocus(Index);
            // A click places the cursor after the focus came: the text is
            // selected again once the click has been handled.
            if (Reason == Qt::MouseFocusReason) {
                QMetaObject::invokeMethod(
                    this, [this, Index] { Txt_Layout_GotFocus(Index); }, Qt::QueuedConnection);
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
        Txt_Layout_KeyDown(Index, Key);
        // Up and Down are consumed so the box never moves its cursor with them.
        return true;
    }
    // Select-all and copy go to the box before the character test below could hold them back.
    if (Key_Event->matches(QKeySequence::SelectAll) || Key_Event->matches(QKeySequence::Copy)) {
        return false;
    }
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // Enter is handed on as ASCII 13 and always consumed, since the key-press handler returns
        // false for it.
        Txt_Layout_KeyPress(Index, Key_Enter_Ascii);
        return true;
    }
    const QString Text = Key_Event->text();
    if (Key_Event->matches(QKeySequence::Paste)) {
        // The paste key is consumed, so the clipboard never reaches the box through it.
        return true;
    }
    // Keys without text, such as Left, Right or Home, and Tab, Backtab, Escape and Delete reach
    // their usual handlers.
    if (Text.isEmpty() || Key == Qt::Key_Tab || Key == Qt::Key_Backtab || Key == Qt::Key_Escape ||
        Key == Qt::Key_Delete) {
        return false;
    }
    // Only the first character of the key's text is tested; the key is blocked when the handler
    // refuses it.
    return !Txt_Layout_KeyPress(Index, Text.at(0).unicode());
}

bool Run_Water_Audit(Program_State& State, QWidget* Entry_Window) {
    Water_Audit Dialog(State, Entry_Window);
    // An empty record leaves the constructor's defaults: Rectangular and blank boxes.
    if (!State.Grid.Audit_Record.empty()) {
        Dialog.Fill_From_Record(State.Grid.Audit_Record);
    }
    Dialog.adjustSize();
    Dialog.move(platform::Dialog_Corner(Entry_Window, 6420, 2205));
    platform::Ui().Run_Modal(Dialog);
    // Closing by the frame or Esc rejects the dialog, giving false.
    return Dialog.result() == QDialog::Accepted;
}

} // namespace olpra
