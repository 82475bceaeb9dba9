/*
 * Drives the system comparison window: two lists of the same compared systems, one for picking the
 * current and one for picking the optional system, three typed figure boxes, and two result
 * labels. Row r of each list shows entry r+1 of State_.Compare.Compare_List, and a selection
 * stores that 1-based index in Cur_Sys_Index or Opt_Sys_Index. Calculate runs Economic_Analysis
 * into Figures_ and, on success, records in Analysed_ the two indices and copies of their entries.
 * Printing and saving are enabled only after such a success, and picking other systems withdraws
 * the results. Opening a .rqk file replaces the list, fills the boxes and reruns the analysis;
 * saving writes the boxes and the two picked entries.
 */
#include "comparison/rqk_frm.h"

#include <QAbstractItemView>
#include <QAction>
#include <QColor>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPalette>
#include <QSize>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "comparison/compare_list.h"
#include "comparison/comparison_print.h"
#include "comparison/system_icons.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/print_icons.h"
#include "platform/printer_canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// The bracket classes match the rqk extension in any letter case.
const QString File_Filter = QStringLiteral("RQK Files (*.[rR][qQ][kK])");
const QString Title_OLPRA = QStringLiteral("OLPRA");
const QColor Gain_Green(0, 128, 0);
const QColor Loss_Red(255, 0, 0);

// Texts in the program state and in files are held in CP1252; Q and Cp convert them at the
// boundary with Qt's Unicode strings.
QString Q(const std::string& Cp1252) {
    return QString::fromStdString(Cp1252_To_Utf8(Cp1252));
}

std::string Cp(const QString& Text) {
    return Utf8_To_Cp1252(Text.toStdString());
}

// Every refusal in this window beeps, then shows an exclamation message with a single OK button.
void Refuse(const QString& Text) {
    platform::Ui().Beep();
    platform::Ui().Message(Text, Title_OLPRA, platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

struct Toolbar_Button {
    const char* Key;
    const char* Tip;
};
// Each key is also the action's data and its key in Buttons, and Toolbar1_ButtonClick and
// Toolbar_Picture dispatch on it, so renaming a key needs the same change in all three places.
constexpr std::array<Toolbar_Button, 4> Toolbar_Buttons = {{
    {"Open", "Open existing comparison"},
    {"Save", "Save current comparison"},
    {"Print", "Print an audit form"},
    {"Print Set", "Printer setup"},
}};

// Any key other than the first three gets the printer-setup picture.
QIcon Toolbar_Picture(const QString& Key) {
    if (Key == QLatin1String("Open")) {
        return platform::Open_Icon();
    }
    if (Key == QLatin1String("Save")) {
        return Save_Comparison_Icon();
    }
    if (Key == QLatin1String("Print")) {
        return platform::Print_Icon();
    }
    return platform::Printer_Setup_Icon();
}

} // namespace

// ---- Plain parts ---------------------------------------------------------------

std::array<std::string, 3> Compare_Row_Texts(const Compare_Entry& Entry) {
    // Float_Text can give ".75", which becomes "0.75"; "-.5" becomes "-0.5". The SC text and the
    // window text are joined with no separator, so any space between them must come from the
    // window text itself.
    std::string SC = Float_Text(Entry.SC);
    // The shortest decimal form keeps the zero before the point.
    if (SC.starts_with('.')) {
        SC.insert(0, "0");
    } else if (SC.starts_with("-.")) {
        SC.insert(1, "0");
    }
    return {Entry.Description, Entry.Spacing_Text, SC + Entry.SC_Window_Text};
}

// Only indices from 1 to Compare_Count that also lie inside the vector count as systems. Any other
// index gives 0, which Economic_Analysis treats as no system, giving no savings.
float Entry_SC(const Compare_State& List, int Index) {
    if (Index < 1 || Index > List.Compare_Count ||
        Index >= static_cast<int>(List.Compare_List.size())) {
        return 0;
    }
    return List.Compare_List[static_cast<std::size_t>(Index)].SC;
}

// With a dialog base unit of 8, the first column is 48.125 × 8 = 385, the two columns together are
// 560, and the result is {385, 175}. With 7, 336.875 rounds to 337 and the result is {337, 153}.
std::array<int, 2> List_Column_Widths(int Dlg_Base_X) {
    const int First = static_cast<int>(Round_Half_Even(48.125 * Dlg_Base_X));
    const int Second = 70 * Dlg_Base_X;
    return {First, Second - First};
}

// All three figures are checked before the selections, so a figure too large for the currency
// range is reported even when no system is picked. The index rule is the same as in Entry_SC and
// Entry_At.
std::variant<Comparison_File, std::string>
Comparison_To_Save(const Compare_State& List, int Cur_Index, int Opt_Index,
                   const std::array<std::string, 3>& Box_Texts) {
    std::array<Currency, 3> Values{};
    for (std::size_t I = 0; I < Values.size(); ++I) {
        const std::optional<Currency> Value = To_Currency(Box_Value(Box_Texts[I]));
        if (!Value) {
            return std::string("The figure \"") + Box_Texts[I] + "\" is too large.";
        }
        Values[I] = *Value;
    }
    const auto Held = [&List](int Index) {
        return Index >= 1 && Index <= List.Compare_Count &&
               Index < static_cast<int>(List.Compare_List.size());
    };
    if (!Held(Cur_Index)) {
        return std::string("No current system selected");
    }
    if (!Held(Opt_Index)) {
        return std::string("No optional system selected");
    }
    Comparison_File File;
    File.Header.Annual_Cost = Values[0];
    File.Header.Replacement_Cost = Values[1];
    File.Header.Interest_Rate = Values[2];
    File.Current = List.Compare_List[static_cast<std::size_t>(Cur_Index)];
    File.Optional = List.Compare_List[static_cast<std::size_t>(Opt_Index)];
    return File;
}

// ---- The window --------------------------------------------------------------

RQK_Frm::RQK_Frm(Program_State& State, RQK_Frm_Services Services, QWidget* Parent)
    : Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    // Build_Layout places Toolbar1 in the layout, so the toolbar must exist before the layout is
    // built.
    setWindowTitle(QStringLiteral("System Comparison"));
    Build_Menus();
    Build_Toolbar();
    Build_Layout();
    resize(700, 560);
}

RQK_Frm::~RQK_Frm() = default;

void RQK_Frm::Build_Menus() {
    QMenuBar* Bar = Create_Menu_Bar();
    // Each menu item calls its member handler through a pointer to member, so all handlers take no
    // arguments.
    const auto Item = [this](QMenu* Menu, const char* Caption, void (RQK_Frm::*Handler)()) {
        QAction* A = Menu->addAction(QString::fromLatin1(Caption));
        connect(A, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
        return A;
    };
    Mnu_File = Bar->addMenu(QStringLiteral("&File"));
    Mnu_Open = Item(Mnu_File, "&Open", &RQK_Frm::Open_Comparison);
    Mnu_Save = Item(Mnu_File, "&Save", &RQK_Frm::Save_Comparison);
    Mnu_Form = Item(Mnu_File, "Print &Form", &RQK_Frm::Print_Audit_Form);
    Mnu_File->addSeparator();
    Mnu_Single = Item(Mnu_File, "S&ingle Leg Profiles", &RQK_Frm::Mnu_Single_Click);
    Mnu_Full = Item(Mnu_File, "Full &Grids", &RQK_Frm::Mnu_Full_Click);
    Mnu_Layout = Item(Mnu_File, "La&yout", &RQK_Frm::Mnu_Layout_Click);
    Mnu_File->addSeparator();
    Mnu_PrinterSet = Item(Mnu_File, "Printer Set&up...", &RQK_Frm::Mnu_PrinterSet_Click);
    Mnu_File->addSeparator();
    Mnu_Exit = Item(Mnu_File, "C&lose", &RQK_Frm::Mnu_Exit_Click);
    // Items that open other windows are enabled only when the matching service is given; their
    // handlers check again before calling it.
    Mnu_Single->setEnabled(static_cast<bool>(Services_.Show_Profiles));
    Mnu_Full->setEnabled(static_cast<bool>(Services_.Show_Full_Grids));
    Mnu_Layout->setEnabled(static_cast<bool>(Services_.Show_Layout));

    Mnu_Command = Bar->addMenu(QStringLiteral("&Command"));
    Mnu_Calc = Item(Mnu_Command, "&Calculate", &RQK_Frm::Cmd_Calc_Click);
    Mnu_Print = Item(Mnu_Command, "&Print", &RQK_Frm::Print_Comparison);
    Mnu_Clear = Item(Mnu_Command, "Clear &System List", &RQK_Frm::Clear_Compare_List);

    Mnu_Window = Bar->addMenu(QStringLiteral("&Window"));
    const std::array<const char*, 4> Arrange = {"Tile &Horizontally", "Tile &Vertically",
                                                "&Cascade", "&Arrange Icons"};
    // Each arrange item passes its position, which Mnu_Arrange_Click maps through
    // Window_Menu_Codes.
    for (int I = 0; I < 4; ++I) {
        QAction* A =
            Mnu_Window->addAction(QString::fromLatin1(Arrange[static_cast<std::size_t>(I)]));
        Mnu_Arrange[static_cast<std::size_t>(I)] = A;
        connect(A, &QAction::triggered, this, [this, I] { Mnu_Arrange_Click(I); });
    }
    if (Services_.Main != nullptr) {
        Services_.Main->Attach_Window_List(Mnu_Window);
    }
    // Save and Print stay off until an analysis succeeds and Enable_Results turns them on.
    Mnu_Save->setEnabled(false);
    Mnu_Print->setEnabled(false);
}

void RQK_Frm::Build_Toolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    for (const Toolbar_Button& B : Toolbar_Buttons) {
        const QString Key = QString::fromLatin1(B.Key);
        const QString Tip = QString::fromLatin1(B.Tip);
        QAction* A = Toolbar1->addAction(Toolbar_Picture(Key), Tip);
        A->setToolTip(Tip);
        A->setStatusTip(Tip);
        A->setData(Key);
        // Buttons.at throws for a missing key; "Save" is in the table, so the lookup below finds
        // it.
        Buttons[Key] = A;
        connect(A, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
    }
    Buttons.at(QStringLiteral("Save"))->setEnabled(false);
}

void RQK_Frm::Build_Layout() {
    auto* Outer = new QVBoxLayout(this);
    Outer->setContentsMargins(4, 0, 4, 4);
    Outer->addWidget(Toolbar1);

    // Both lists are built the same way, with three columns and single selection, so a row number
    // means the same entry in either list.
    const auto Make_List = [](QGroupBox* Frame) {
        auto* List = new QTreeWidget(Frame);
        List->setColumnCount(3);
        List->setHeaderLabels({QStringLiteral("Sprinkler Model"),
                               QStringLiteral("Spacing Configuration"), QStringLiteral("SC")});
        List->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        List->setRootIsDecorated(false);
        List->setItemsExpandable(false);
        List->setUniformRowHeights(true);
        List->setSelectionMode(QAbstractItemView::SingleSelection);
        List->setIconSize(System_Icon_Size);
        List->header()->setSectionsMovable(false);
        List->header()->setStretchLastSection(true);
        auto* Box = new QVBoxLayout(Frame);
        Box->setContentsMargins(4, 4, 4, 4);
        Box->addWidget(List);
        return List;
    };
    Frame1 = new QGroupBox(QStringLiteral("C&urrent System"), this);
    ListEx1 = Make_List(Frame1);
    Frame3 = new QGroupBox(QStringLiteral("&Optional System"), this);
    ListEx2 = Make_List(Frame3);
    Outer->addWidget(Frame1, 1);
    Outer->addWidget(Frame3, 1);
    // Every change of the selection, by mouse, keyboard (Space selects the
    // row the focus made current without changing it) or program, keeps the
    // indices on the selected rows.
    connect(ListEx1, &QTreeWidget::itemSelectionChanged, this, [this] { ListEx1_Click(); });
    connect(ListEx2, &QTreeWidget::itemSelectionChanged, this, [this] { ListEx2_Click(); });
    // A click on a row that is already selected changes no selection, so the click is handled too.
    // Running both handlers for one click stores the same index twice.
    connect(ListEx1, &QTreeWidget::itemClicked, this, [this] { ListEx1_Click(); });
    connect(ListEx2, &QTreeWidget::itemClicked, this, [this] { ListEx2_Click(); });

    Frame2 = new QGroupBox(QStringLiteral("Economics"), this);
    auto* Grid = new QGridLayout(Frame2);
    const std::array<const char*, 3> Captions = {"Current Cost (&Annual)", "&Replacement Cost",
                                                 "&Interest Rate (%)"};
    // Each box reports its text changes by index, and this window's eventFilter sees its focus and
    // key events.
    for (int I = 0; I < 3; ++I) {
        const auto U = static_cast<std::size_t>(I);
        Lbl_Old[U] = new QLabel(QString::fromLatin1(Captions[U]), Frame2);
        Txt_Old[U] = new QLineEdit(Frame2);
        Txt_Old[U]->setFixedWidth(110);
        Lbl_Old[U]->setBuddy(Txt_Old[U]);
        Txt_Old[U]->installEventFilter(this);
        Grid->addWidget(Lbl_Old[U], I, 0);
        Grid->addWidget(Txt_Old[U], I, 1);
        connect(Txt_Old[U], &QLineEdit::textChanged, this, [this, I] { Txt_Old_Change(I); });
    }
    QFont Result_Font = font();
    Result_Font.setBold(true);
    // The two result labels sit in rows 0 and 1 of column 3, and the button row goes below them in
    // row 2.
    for (int I = 0; I < 2; ++I) {
        const auto U = static_cast<std::size_t>(I);
        Lbl_Tot[U] = new QLabel(Frame2);
        Lbl_Tot[U]->setFont(Result_Font);
        Lbl_Tot[U]->setMinimumWidth(220);
        Grid->addWidget(Lbl_Tot[U], I, 3);
    }
    const auto Button = [this](const QIcon& Icon, const char* Tip) {
        auto* B = new QToolButton(Frame2);
        B->setIcon(Icon);
        B->setIconSize(QSize(24, 24));
        B->setToolTip(QString::fromLatin1(Tip));
        B->setAutoRaise(false);
        return B;
    };
    Cmd_Calc = Button(Calculate_Icon(), "Calculate savings");
    Cmd_Print = Button(platform::Print_Icon(), "Print comparison");
    Cmd_Clear = Button(Clear_List_Icon(), "Clear system list");
    auto* Row = new QHBoxLayout;
    Row->addWidget(Cmd_Calc);
    Row->addWidget(Cmd_Print);
    Row->addWidget(Cmd_Clear);
    Row->addStretch(1);
    Grid->addLayout(Row, 2, 3);
    Grid->setColumnMinimumWidth(2, 24);
    Grid->setColumnStretch(3, 1);
    Outer->addWidget(Frame2);
    connect(Cmd_Calc, &QToolButton::clicked, this, [this] { Cmd_Calc_Click(); });
    connect(Cmd_Print, &QToolButton::clicked, this, [this] { Print_Comparison(); });
    connect(Cmd_Clear, &QToolButton::clicked, this, [this] { Clear_Compare_List(); });
    Cmd_Print->setEnabled(false);
}

// ---- Load, activation ------------------------------------------------------------

void RQK_Frm::Form_Load() {
    // Loading resets the result controls and sizes the columns from the dialog base unit, then
    // refills both lists with every entry.
    Buttons.at(QStringLiteral("Save"))->setEnabled(false);
    Cmd_Print->setEnabled(false);
    int Base_X = State_.Shell.Dlg_Base_X;
    // Without a known dialog base unit, the average character width of the list font stands in for
    // it.
    if (Base_X <= 0) {
        Base_X = QFontMetrics(ListEx1->font()).averageCharWidth();
    }
    const std::array<int, 2> Widths = List_Column_Widths(Base_X);
    for (QTreeWidget* List : {ListEx1, ListEx2}) {
        QFont Plain = List->font();
        Plain.setBold(false);
        List->setFont(Plain);
        // The spacing column is never narrower than its caption.
        const int Caption =
            QFontMetrics(List->header()->font()).horizontalAdvance(List->headerItem()->text(1)) +
            2 * Base_X;
        const int Spacing_Width = std::max(Widths[1], Caption);
        List->setColumnWidth(0, Widths[0]);
        List->setColumnWidth(1, Spacing_Width);
        // Room for the SC column ("1.25 (9.0 SQ Meters)") beside the two.
        List->setMinimumWidth(Widths[0] + Spacing_Width + 20 * Base_X + 24);
        List->clear();
    }
    Add_Rows(1, State_.Compare.Compare_Count);
}

void RQK_Frm::Form_Activate() {
    // Only entries added since the lists were last filled are appended: with 3 rows shown, filling
    // starts at entry 4. This relies on both lists having the same row count.
    Add_Rows(ListEx1->topLevelItemCount() + 1, State_.Compare.Compare_Count);
}

void RQK_Frm::Add_Rows(int First, int Last) {
    const auto& Entries = State_.Compare.Compare_List;
    // Last is clamped to the vector's last index, so a Compare_Count larger than the list never
    // reads past it. First is raised to 1 because entry 0 is never shown.
    Last = std::min(Last, static_cast<int>(Entries.size()) - 1);
    for (int Index = std::max(First, 1); Index <= Last; ++Index) {
        const Compare_Entry& Entry = Entries[static_cast<std::size_t>(Index)];
        const std::array<std::string, 3> Texts = Compare_Row_Texts(Entry);
        const QIcon Icon = System_Type_Icon(Entry.System_Type);
        // Every entry gets a row in both lists, keeping row numbers equal across them.
        for (QTreeWidget* List : {ListEx1, ListEx2}) {
            auto* Item = new QTreeWidgetItem(List, {Q(Texts[0]), Q(Texts[1]), Q(Texts[2])});
            Item->setIcon(0, Icon);
            Item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

// Returns -1 when nothing is selected, else the row of the first selected item.
int RQK_Frm::Selected_Row(const QTreeWidget& List) {
    const QList<QTreeWidgetItem*> Selected = List.selectedItems();
    return Selected.isEmpty() ? -1 : List.indexOfTopLevelItem(Selected.front());
}

// ---- Lists and boxes -------------------------------------------------------------

void RQK_Frm::ListEx1_Click() {
    const int Row = Selected_Row(*ListEx1);
    if (Row >= 0) {
        // Row 0 is entry 1. When nothing is selected, the previous index is kept.
        Cur_Sys_Index = static_cast<std::int16_t>(Row + 1);
        // Another system picked: the results shown are not its own.
        if (Analysed_ && !Results_Belong()) {
            Withdraw_Results();
        }
    }
}

void RQK_Frm::ListEx2_Click() {
    const int Row = Selected_Row(*ListEx2);
    if (Row >= 0) {
        Opt_Sys_Index = static_cast<std::int16_t>(Row + 1);
        if (Analysed_ && !Results_Belong()) {
            Withdraw_Results();
        }
    }
}

void RQK_Frm::Txt_Old_Change(int) {
    // A typed figure no longer matches the shown results, so the print button and the Save menu
    // item are disabled until the next successful analysis.
    Cmd_Print->setEnabled(false);
    Mnu_Save->setEnabled(false);
}

void RQK_Frm::Txt_Old_GotFocus(int Index) {
    if (Index >= 0 && Index < 3) {
        Txt_Old[static_cast<std::size_t>(Index)]->selectAll();
    }
}

// Enter (13) in the first two boxes moves the focus to the next box; in the interest box it runs
// the analysis. Returns true when it handled the key, so eventFilter can consume it.
bool RQK_Frm::Txt_Old_KeyPress(int Index, int Key_Ascii) {
    if (Key_Ascii != 13 || Index < 0 || Index > 2) {
        return false;
    }
    if (Index < 2) {
        Txt_Old[static_cast<std::size_t>(Index + 1)]->setFocus();
    } else {
        Cmd_Calc_Click();
    }
    return true;
}

// Only the three boxes are handled here. Any other object, and any key other than Return or Enter,
// passes on to the base filter.
bool RQK_Frm::eventFilter(QObject* Watched, QEvent* Event) {
    for (int I = 0; I < 3; ++I) {
        QLineEdit* Box = Txt_Old[static_cast<std::size_t>(I)];
        if (Watched != Box) {
            continue;
        }
        if (Event->type() == QEvent::FocusIn) {
            Txt_Old_GotFocus(I);
            // A click places the cursor after the focus came: select again
            // once it has.
            if (static_cast<QFocusEvent*>(Event)->reason() == Qt::MouseFocusReason) {
                // A zero-delay timer runs after the mouse press has placed the cursor, so the
                // selection survives it. With Box as the context, the call is dropped if the box
                // is deleted first.
                QTimer::singleShot(0, Box, [Box] { Box->selectAll(); });
            }
        } else if (Event->type() == QEvent::KeyPress) {
            const int Key = static_cast<QKeyEvent*>(Event)->key();
            if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Txt_Old_KeyPress(I, 13)) {
                return true;
            }
        }
        break;
    }
    return Mdi_Form::eventFilter(Watched, Event);
}

// ---- The economic analysis --------------------------------------------------------

std::array<std::string, 3> RQK_Frm::Box_Texts() const {
    // The boxes are read as CP1252, the encoding Box_Value and the file texts use.
    return {Cp(Txt_Old[0]->text()), Cp(Txt_Old[1]->text()), Cp(Txt_Old[2]->text())};
}

// Uses the same bounds as Entry_SC; gives nullptr for an index that names no listed entry.
const Compare_Entry* RQK_Frm::Entry_At(int Index) const {
    const Compare_State& List = State_.Compare;
    if (Index < 1 || Index > List.Compare_Count ||
        Index >= static_cast<int>(List.Compare_List.size())) {
        return nullptr;
    }
    return &List.Compare_List[static_cast<std::size_t>(Index)];
}

// The print button, the Print and Save menu items and the Save toolbar button are always switched
// together here.
void RQK_Frm::Enable_Results(bool On) {
    Cmd_Print->setEnabled(On);
    Mnu_Print->setEnabled(On);
    Mnu_Save->setEnabled(On);
    Buttons.at(QStringLiteral("Save"))->setEnabled(On);
}

// The indices alone are not enough: the entries now at those indices must also equal the copies
// taken at analysis time. This catches a list whose contents changed under the same indices.
bool RQK_Frm::Results_Belong() const {
    if (!Analysed_ || Analysed_->Cur_Index != Cur_Sys_Index ||
        Analysed_->Opt_Index != Opt_Sys_Index) {
        return false;
    }
    const Compare_Entry* Current = Entry_At(Cur_Sys_Index);
    const Compare_Entry* Optional = Entry_At(Opt_Sys_Index);
    return Current != nullptr && Optional != nullptr && *Current == Analysed_->Current &&
           *Optional == Analysed_->Optional;
}

// Figures_ is kept; the next Economic_Analysis starts from it.
void RQK_Frm::Withdraw_Results() {
    Analysed_.reset();
    for (QLabel* Label : Lbl_Tot) {
        Label->clear();
    }
    Enable_Results(false);
}

void RQK_Frm::Cmd_Calc_Click() {
    // The focus starts on the annual box, and a refusal may then move it to the box it names.
    Txt_Old[0]->setFocus();
    // The systems compared are the rows selected now.
    ListEx1_Click();
    ListEx2_Click();
    const std::array<std::string, 3> Texts = Box_Texts();
    Analysis_Inputs Inputs;
    Inputs.Annual_Text = Texts[0];
    Inputs.Replacement_Text = Texts[1];
    Inputs.Interest_Text = Texts[2];
    Inputs.Current_Selected = Selected_Row(*ListEx1) >= 0;
    Inputs.Optional_Selected = Selected_Row(*ListEx2) >= 0;
    Inputs.Current_SC = Entry_SC(State_.Compare, Cur_Sys_Index);
    Inputs.Optional_SC = Entry_SC(State_.Compare, Opt_Sys_Index);
    // On a refusal, Figures_ may already hold the costs read so far, as Economic_Analysis
    // documents.
    if (const std::optional<Analysis_Refusal> Refusal = Economic_Analysis(Inputs, Figures_)) {
        Refuse(Q(Refusal->Message));
        if (Refusal->Focus_Box >= 0 && Refusal->Focus_Box < 3) {
            Txt_Old[static_cast<std::size_t>(Refusal->Focus_Box)]->setFocus();
        }
        return;
    }
    const Compare_Entry* Current = Entry_At(Cur_Sys_Index);
    const Compare_Entry* Optional = Entry_At(Opt_Sys_Index);
    // Analysed_ is cleared first, so it is set only when both entries exist.
    Analysed_.reset();
    if (Current != nullptr && Optional != nullptr) {
        Analysed_ = Analysed_Systems{Cur_Sys_Index, Opt_Sys_Index, *Current, *Optional};
    }
    Lbl_Tot[0]->setText(Q(Savings_Line(Figures_)));
    Lbl_Tot[1]->setText(Q(Return_Line(Figures_)));
    // Both labels take one colour: green for savings of 0 or more, red otherwise.
    const QColor Colour = Savings_Not_Negative(Figures_) ? Gain_Green : Loss_Red;
    for (QLabel* Label : Lbl_Tot) {
        QPalette P = Label->palette();
        P.setColor(QPalette::WindowText, Colour);
        Label->setPalette(P);
    }
    Enable_Results(true);
}

// ---- Printouts ---------------------------------------------------------------------

void RQK_Frm::Run_Printout(const std::function<void(platform::Canvas&)>& Report) {
    // The printer comes from the injected service when one is given, else from the system printer.
    // A null canvas ends the call without any message. A failure with a canvas already open is
    // reported through it; without one, only as a message.
    std::unique_ptr<platform::Canvas> Printer;
    try {
        Printer = Services_.Make_Printer ? Services_.Make_Printer()
                                         : platform::Open_Printer(windowTitle(), QString());
        if (!Printer) {
            return;
        }
        Report(*Printer);
    } catch (const platform::Printer_Failure& Failure) {
        if (Printer) {
            Report_Printer_Failure(*Printer, State_);
        } else {
            Report_Error_Message(QString::fromLocal8Bit(Failure.what()));
        }
    } catch (const std::exception& Error) {
        if (Printer) {
            Report_Other_Failure(*Printer, QString::fromLocal8Bit(Error.what()));
        } else {
            Report_Error_Message(QString::fromLocal8Bit(Error.what()));
        }
    }
}

void RQK_Frm::Print_Comparison() {
    // The printout names the systems whose figures it prints: those of the
    // last successful analysis, while they are still the ones picked.
    if (!Results_Belong()) {
        return;
    }
    // Copied before printing, so the printout names the analysed copies of the entries.
    const Analysed_Systems Systems = *Analysed_;
    Run_Printout([&](platform::Canvas& Printer) {
        olpra::Print_Comparison(Printer, State_, Systems.Current, Systems.Optional, Figures_);
    });
}

void RQK_Frm::Print_Audit_Form() {
    // The audit form needs no analysis and is always available.
    Run_Printout([&](platform::Canvas& Printer) { olpra::Print_Audit_Form(Printer, State_); });
}

void RQK_Frm::Mnu_PrinterSet_Click() {
    platform::Ui().Printer_Setup();
}

// ---- Comparison files ----------------------------------------------------------------

void RQK_Frm::Open_Comparison() {
    platform::File_Dialog_Options Options;
    Options.Title = QStringLiteral("Open");
    Options.Folder = QString::fromStdString(State_.Shell.Cur_Dir);
    Options.Filter = File_Filter;
    Options.Default_Suffix = QStringLiteral("rqk");
    Options.Must_Exist = true;
    const std::optional<QString> Chosen = platform::Ui().Open_File(Options);
    if (!Chosen) {
        return;
    }
    // The name is kept even when reading fails, so Save proposes it next time.
    Compare_File = Chosen->toStdString();
    const Comparison_Read Read = Read_Comparison_File(std::filesystem::path(Compare_File));
    if (!Read.File) {
        platform::Ui().Beep();
        // The message names the file as the file system does.
        platform::Ui().Message(QString::fromLocal8Bit(Read.Message), Title_OLPRA,
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    const Comparison_File& File = *Read.File;
    // Both lists are emptied before the compared list is replaced, so Add_Rows from 1 rebuilds
    // them in step with the new entries.
    ListEx1->clear();
    ListEx2->clear();
    Replace_Compare_List(State_.Compare, File.Current, File.Optional);
    // The earlier figures belong to systems no longer listed; the file's own
    // come with its analysis, unless that is refused.
    Withdraw_Results();
    // Setting each text fires Txt_Old_Change, which is harmless here because the analysis below
    // sets the results again.
    Txt_Old[0]->setText(Q(Currency_Box_Text(File.Header.Annual_Cost)));
    Txt_Old[1]->setText(Q(Currency_Box_Text(File.Header.Replacement_Cost)));
    Txt_Old[2]->setText(Q(Currency_Box_Text(File.Header.Interest_Rate)));
    Add_Rows(1, State_.Compare.Compare_Count);
    // Rows 0 and 1 are selected in the current and optional lists, the clicks store indices 1 and
    // 2, and the analysis then runs on the file's figures.
    ListEx1->setCurrentItem(ListEx1->topLevelItem(0));
    ListEx2->setCurrentItem(ListEx2->topLevelItem(1));
    ListEx1_Click();
    ListEx2_Click();
    Cmd_Calc_Click();
}

void RQK_Frm::Save_Comparison() {
    platform::File_Dialog_Options Options;
    Options.Title = QStringLiteral("Save As");
    Options.Folder = QString::fromStdString(State_.Shell.Cur_Dir);
    Options.File_Name = QString::fromStdString(Compare_File);
    Options.Filter = File_Filter;
    Options.Default_Suffix = QStringLiteral("rqk");
    // The dialog does not ask about overwriting; the question below does, with its own title.
    // Compare_File is set before it, so answering No still keeps the chosen name.
    Options.Confirm_Overwrite = false;
    const std::optional<QString> Chosen = platform::Ui().Save_File(Options);
    if (!Chosen) {
        return;
    }
    Compare_File = Chosen->toStdString();
    if (QFileInfo::exists(*Chosen)) {
        platform::Ui().Beep();
        if (platform::Ui().Message(QStringLiteral("File Exists, Overwrite?"),
                                   QStringLiteral("OLPRA Irrigation Survey"),
                                   platform::Msg_Icon::Critical,
                                   platform::Msg_Buttons::Yes_No) != platform::Msg_Result::Yes) {
            return;
        }
    }
    // The saved figures are the box texts as they are now, and the saved entries are the ones at
    // the current indices, not necessarily the last analysed ones.
    const auto Made = Comparison_To_Save(State_.Compare, Cur_Sys_Index, Opt_Sys_Index, Box_Texts());
    if (const auto* Problem = std::get_if<std::string>(&Made)) {
        Refuse(Q(*Problem));
        return;
    }
    std::string Error;
    // The injected replacer is used when one is given, else the default of Write_Comparison_File.
    const bool Written =
        Services_.Replace_File
            ? Write_Comparison_File(Compare_File, std::get<Comparison_File>(Made), Error,
                                    Services_.Replace_File)
            : Write_Comparison_File(Compare_File, std::get<Comparison_File>(Made), Error);
    if (!Written) {
        Refuse(QString::fromStdString(Error));
    }
}

// ---- The list and the other windows --------------------------------------------------

void RQK_Frm::Clear_Compare_List() {
    // The shared compared list and both lists are emptied, and print and save are turned off until
    // a new analysis.
    olpra::Clear_Compare_List(State_.Compare);
    ListEx1->clear();
    ListEx2->clear();
    Txt_Old[0]->setFocus();
    Enable_Results(false);
}

void RQK_Frm::Mnu_Single_Click() {
    if (Services_.Show_Profiles) {
        Services_.Show_Profiles();
    }
}

void RQK_Frm::Mnu_Full_Click() {
    if (Services_.Show_Full_Grids) {
        Services_.Show_Full_Grids();
    }
}

void RQK_Frm::Mnu_Layout_Click() {
    if (Services_.Show_Layout) {
        Services_.Show_Layout();
    }
}

void RQK_Frm::Mnu_Exit_Click() {
    // Inside an MDI sub-window, the sub-window is closed; otherwise the form itself is.
    if (QWidget* Sub = Sub_Window()) {
        Sub->close();
    } else {
        close();
    }
}

void RQK_Frm::Mnu_Arrange_Click(int Index) {
    // Only the four arrange positions map to a code, and only when a main window is attached.
    if (Services_.Main != nullptr && Index >= 0 && Index < 4) {
        Services_.Main->Arrange(
            platform::Mdi_Main_Window::Window_Menu_Codes[static_cast<std::size_t>(Index)]);
    }
}

void RQK_Frm::Toolbar1_ButtonClick(const QString& Key) {
    // The toolbar's Print button prints the audit form, not the comparison; unknown keys do
    // nothing.
    if (Key == QLatin1String("Open")) {
        Open_Comparison();
    } else if (Key == QLatin1String("Save")) {
        Save_Comparison();
    } else if (Key == QLatin1String("Print")) {
        Print_Audit_Form();
    } else if (Key == QLatin1String("Print Set")) {
        Mnu_PrinterSet_Click();
    }
}

} // namespace olpra
