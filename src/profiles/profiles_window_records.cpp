// The profile window's files and its record list.

#include "profiles/profiles_window.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "profiles/axis_scaling.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_editor.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window_parts.h"
#include "reports/profile_report.h"

namespace olpra {

using namespace profiles_window_parts;

namespace {

// A record that the end of the file cuts short: its line is shown in dark
// red italics, and its tip says why.
void Mark_Incomplete(QTreeWidgetItem& Item) {
    QFont Font = Item.font(0);
    Font.setItalic(true);
    // Each column gets the italic font, the dark red and the tip, so the mark shows on the whole
    // line wherever the pointer rests.
    for (int C = 0; C < Item.columnCount(); ++C) {
        Item.setFont(C, Font);
        Item.setForeground(C, QColor(160, 0, 0));
        Item.setToolTip(C, QStringLiteral("Incomplete: the file ends inside this record"));
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Files and the record list

void Profiles::Fill_Files(const QString& Select_Path) {
    // Filling_Files_ stays raised while the combo is emptied and refilled, so that
    // Cmb_Files_Click, should an index change reach it meanwhile, returns at once instead of
    // opening a file.
    Filling_Files_ = true;
    Cmb_Files->clear();
    const QStringList Files = Profile_Files_In(Folder_);
    int Selected = -1;
    for (const QString& Name : Files) {
        Cmb_Files->addItem(Name);
        // A name is chosen only when its full path in Folder_ equals Select_Path as text; an empty
        // Select_Path matches none and leaves Selected at -1.
        if (QDir(Folder_).filePath(Name) == Select_Path) {
            Selected = Cmb_Files->count() - 1;
        }
    }
    // The first name added would show as chosen: only the open file is.
    Cmb_Files->setCurrentIndex(Selected);
    Filling_Files_ = false;
}

bool Profiles::Missing_Folder_Chosen() {
    // No folder set, or one that exists: nothing to tell, and false.
    if (Folder_.isEmpty() || QDir(Folder_).exists()) {
        return false;
    }
    platform::Ui().Beep();
    platform::Ui().Message("Path not found: " + QDir::toNativeSeparators(QDir::cleanPath(Folder_)),
                           QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
    // Returns whether a folder was chosen anew; an unset Choose_Data_Folder service counts as none
    // chosen.
    return Services_.Choose_Data_Folder && Services_.Choose_Data_Folder();
}

void Profiles::Tell_If_No_Records() {
    // Only an open file without records is told; no file, or a file with records, stays quiet.
    if (!Open_.File.Is_Open() || Open_.Prof_Rec_Count != 0) {
        return;
    }
    platform::Ui().Beep();
    platform::Ui().Message(QStringLiteral("No records in file"), QStringLiteral("Profile"),
                           platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
}

bool Profiles::Record_Is_Incomplete(std::int32_t Rec_No) const {
    std::error_code Ec;
    // Record Rec_No needs Rec_No * Test_Rec_Len bytes; were Test_Rec_Len 100 and the file 250
    // bytes long, record 2 (200) would be whole and record 3 (300) incomplete. A length that
    // cannot be read counts as complete; the multiplication is done in uintmax_t, not in 32 bits.
    const std::uintmax_t Length = std::filesystem::file_size(Open_.File.Path(), Ec);
    return !Ec && static_cast<std::uintmax_t>(Rec_No) * Test_Rec_Len > Length;
}

void Profiles::Cmb_Files_Click() {
    // Returns while Fill_Files refills the combo, and when no name is chosen (index -1).
    if (Filling_Files_ || Cmb_Files->currentIndex() < 0) {
        return;
    }
    // The name as it is on disk: never a differently cased twin.
    Open_.Prof_File_Path = QDir(Folder_).filePath(Cmb_Files->currentText()).toStdString();
    Open_Profile_File(false, 0);
    // A failed open has shown its own message already; only a file that opened is checked for
    // having no records.
    if (Open_.File.Is_Open()) {
        Tell_If_No_Records();
    }
}

QString Profiles::Record_Line_Text(const Test_Info_Rec& Rec) const {
    // The fields are joined with tabs for Add_Record_Line to split into columns: name and model
    // share the first column, joined by a space, then nozzle, pressure in the current units with
    // the "##0.0" pattern, date and record number.
    return Text_Of(Trim_Trailing_Blanks(Rec.Get(Test_Field::Sprinkler_Name))) + " " +
           Text_Of(Rec.Get(Test_Field::Sprinkler_Model)) + "\t" +
           Text_Of(Rec.Get(Test_Field::Nozzle_Size)) + "\t" +
           QString::fromStdString(Pressure_Text(Rec, State_.Units.Cur_Units, "##0.0")) + "\t" +
           Text_Of(Rec.Get(Test_Field::Test_Date)) + "\t" +
           Text_Of(Trim_Trailing_Blanks(Rec.Get(Test_Field::Record_Number)));
}

void Profiles::Add_Record_Line(const Test_Info_Rec& Rec) {
    // Four tabs give five columns: name and model, nozzle, pressure, date, record number.
    const QStringList Columns = Record_Line_Text(Rec).split(QLatin1Char('\t'));
    auto* Item = new QTreeWidgetItem(Lst_Recs, Columns);
    // Columns 2 and 4 are the pressure and the record number, set to the right.
    Item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
}

void Profiles::Show_File_Caption() {
    QString Caption = "Profiles - " + QString::fromStdString(Open_.Prof_File_Path);
    // The writing commands are off for such a file; the caption says why.
    if (!Profile_Write_Refusal(Open_, 0).empty()) {
        Caption += QStringLiteral(" (read-only)");
    }
    setWindowTitle(Caption);
}

void Profiles::Set_Profile_Buttons() {
    // The guard is raised around each clearing so that Lst_Recs_Click and Txt_Rec_Num_Change,
    // which return while it is set, neither draw nor search should the clearing reach them.
    Rec_Num_Busy_ = true;
    Lst_Recs->clear();
    Rec_Num_Busy_ = false;
    Pic_Prof->Cls();
    Shown_Chart_.reset();
    Lbl_Ctch->hide();
    Frm_Records->setTitle(QString());
    Rec_Num_Busy_ = true;
    Txt_Rec_Num->clear();
    Rec_Num_Busy_ = false;
    // Every command that needs a record goes off; Open_Profile_File turns back on what the opened
    // file allows, and Lst_Recs_Click the rest once a line is chosen.
    for (QAction* A : {Mnu_Edit, Mnu_Copy, Mnu_Add, Mnu_Delete, Mnu_Overlap, Mnu_PDelete,
                       Mnu_POverlap, Mnu_PEdit, Mnu_Print, Mnu_Copy_Prof}) {
        Enable(A, false);
    }
    for (const char* Key : {"Edit Profile", "Add New Profile", "Copy Profile", "Copy Profile Data",
                            "Delete Profile", "Overlap", "Print Profile"}) {
        Enable(Buttons[QString::fromLatin1(Key)], false);
    }
    // The count is zeroed here and set again only when a file opens.
    Open_.Prof_Rec_Count = 0;
}

void Profiles::Open_Profile_File(bool Show_Dialog, int Select_Index) {
    // With no dialog the path already in Open_ is taken as an existing file, so an empty one is
    // told.
    bool Existed = true;
    // The commands of a chosen record stay off until a line is clicked.
    Enable(Mnu_Add_Prof, false);
    Command1->setEnabled(false);
    if (Show_Dialog) {
        platform::File_Dialog_Options Options;
        Options.Title = QStringLiteral("Open");
        Options.Folder = QString::fromStdString(State_.Shell.Cur_Dir);
        Options.Filter = QStringLiteral("Profile files (*.prf)");
        Options.Default_Suffix = QStringLiteral("prf");
        // A name that does not exist yet is taken: opening it makes an empty
        // profile file.
        Options.Must_Exist = false;
        const std::optional<QString> Chosen = platform::Ui().Open_File(Options);
        // Cancel, or an empty name, returns before anything is cleared: the open file and the
        // window stay as they were.
        if (!Chosen || Chosen->isEmpty()) {
            return;
        }
        const QFileInfo Info(*Chosen);
        Existed = Info.exists();
        Open_.Prof_File_Path = Info.absoluteFilePath().toStdString();
        // The current directory keeps a trailing slash; Folder_, used by Fill_Files and
        // Missing_Folder_Chosen, keeps none.
        State_.Shell.Cur_Dir = (Info.absolutePath() + "/").toStdString();
        Folder_ = Info.absolutePath();
    }
    Set_Profile_Buttons();
    Open_.File.Close();
    Pic_Prof->Cls();
    Shown_Chart_.reset();
    if (!Open_.File.Open(Open_.Prof_File_Path)) {
        const QString Failed = QString::fromStdString(Open_.Prof_File_Path);
        const QString Failed_Folder = QFileInfo(Failed).absolutePath();
        platform::Ui().Beep();
        // A missing folder is told apart from a file that could not be opened in a folder that
        // exists.
        platform::Ui().Message(QDir(Failed_Folder).exists()
                                   ? "Cannot open " + Failed
                                   : "Path not found: " + QDir::toNativeSeparators(Failed_Folder),
                               QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                               platform::Msg_Buttons::OK);
        // No file is open now: the caption says so, and the file list shows
        // the folder the window stands on, so that a name picked from it is
        // looked for there.
        Open_.File.Close();
        Open_.Prof_File_Path.clear();
        setWindowTitle(QStringLiteral("Profiles"));
        Fill_Files(QString());
        return;
    }
    Show_File_Caption();
    // Prof_Rec_Count is 16 bits, so at most 32767 records are counted and listed.
    const std::int32_t Count = std::min<std::int32_t>(Open_.File.Record_Count(), 32767);
    Open_.Prof_Rec_Count = static_cast<std::int16_t>(Count);
    // Entry 0 is unused: entry N holds the trimmed record number of record N, as
    // Txt_Rec_Num_Change looks it up.
    Open_.Prof_Rec_Numbers.assign(static_cast<std::size_t>(Count) + 1, std::string());
    Rec_Num_Busy_ = true;
    for (std::int32_t N = 1; N <= Count; ++N) {
        Test_Info_Rec Rec;
        // A read that fails ends the listing; the lines read before it stay.
        if (!Open_.File.Read(N, Rec)) {
            break;
        }
        // Each record in turn becomes the shared current record, so after the loop it holds the
        // last one read, and the edit commands below are judged on it.
        State_.Cur_Test = Rec;
        if (State_.Units.Unit_System == English_System) {
            Set_English_Units(State_.Units);
        } else {
            Set_Metric_Units(State_.Units);
        }
        const std::string_view Code = Rec.Get(Test_Field::Units_Code);
        // Units are set afresh from the chosen system for each record; a record whose units code
        // is " 2" or " 5" also resets the factors and shows the units.
        if (Code == " 2" || Code == " 5") {
            Reset_Unit_Factors(State_.Units);
            Show_Units(true, true);
        }
        Add_Record_Line(Rec);
        // The line just added is the last top-level item.
        if (Record_Is_Incomplete(N)) {
            Mark_Incomplete(*Lst_Recs->topLevelItem(Lst_Recs->topLevelItemCount() - 1));
        }
        Open_.Prof_Rec_Numbers[static_cast<std::size_t>(N)] =
            std::string(Trim_Blanks(Rec.Get(Test_Field::Record_Number)));
    }
    Rec_Num_Busy_ = false;
    Enable(Buttons[QStringLiteral("Add New Profile")], true);
    Enable(Mnu_Add, true);
    // Copy, delete, overlap and print need a record; editing is also kept off while the last
    // record read carries the protected mark.
    if (Count != 0) {
        for (QAction* A :
             {Mnu_Copy, Mnu_Delete, Mnu_PDelete, Mnu_POverlap, Mnu_Overlap, Mnu_Print}) {
            Enable(A, true);
        }
        for (const char* Key : {"Copy Profile", "Delete Profile", "Overlap", "Print Profile"}) {
            Enable(Buttons[QString::fromLatin1(Key)], true);
        }
        const bool Mark = Carries_Protected_Mark(State_.Cur_Test);
        for (QAction* A : {Mnu_Edit, Mnu_PEdit, Buttons[QStringLiteral("Edit Profile")]}) {
            Enable(A, !Mark);
        }
    }
    // An index past the last line selects nothing, and a negative one finds no item in
    // Select_Line.
    if (Lst_Recs->topLevelItemCount() > 0 && Select_Index < Lst_Recs->topLevelItemCount()) {
        Select_Line(Select_Index);
    }
    // These are turned on whatever the count, an empty file included.
    for (const char* Key : {"Add New Profile", "Copy Profile Data", "Change Scale"}) {
        Enable(Buttons[QString::fromLatin1(Key)], true);
    }
    for (QAction* A : {Mnu_Add, Mnu_Scale, Mnu_Copy_Prof, mnu_Pprint}) {
        Enable(A, true);
    }
    // Paste is offered only while copied data is held.
    if (!Copied_.Empty()) {
        Enable(Mnu_Paste, true);
        Enable(Buttons[QStringLiteral("Paste Profile Data")], true);
    }
    // Only a file picked in the dialog may lie in another folder or be new, so only then is the
    // list refilled with it chosen.
    if (Show_Dialog) {
        Fill_Files(QString::fromStdString(Open_.Prof_File_Path));
        // A name that did not exist was made empty on purpose.
        if (Existed) {
            Tell_If_No_Records();
        }
    }
}

void Profiles::Select_Line(int Line) {
    QTreeWidgetItem* Item = Lst_Recs->topLevelItem(Line);
    if (Item == nullptr) {
        return;
    }
    const bool Was_Current = Lst_Recs->currentItem() == Item;
    Lst_Recs->setCurrentItem(Item);
    // The line is selected as well as made current, since Txt_Rec_Num_KeyPress acts only on a
    // current line that is selected.
    Item->setSelected(true);
    if (Was_Current) {
        // The list raises no change for the line that is already current.
        Lst_Recs_Click();
    }
}

int Profiles::Current_Line() const {
    QTreeWidgetItem* Item = Lst_Recs->currentItem();
    // The line index counts from 0, so it is the record number less 1; -1 when no line is current.
    return Item == nullptr ? -1 : Lst_Recs->indexOfTopLevelItem(Item);
}

Chart_Result Profiles::Draw_Chart() {
    // A read-out tells a value of the chart it was read from: a chart drawn
    // anew (another record, scale or units) leaves none until the pointer
    // moves over it again.
    Lbl_Ctch->hide();
    // Report_Failure is off because this method shows a failure itself, only once for each file,
    // line and record read.
    Chart_Record Source{&Open_.File, Current_Line()};
    Source.Report_Failure = false;
    Chart_Result Result = Draw_Profile(*Pic_Prof, 1, State_, Source);
    // Last_Read_ holds the record the chart read, or none; the click and key handlers prefer it
    // over the shared current record.
    Last_Read_ = Result.As_Read;
    // Only a chart that cleared the picture replaces the kept picture.
    if (Result.Cleared) {
        Shown_Chart_ = Result.Picture;
    }
    // No current line: no record to tell about.
    if (Source.Selected_Line < 0) {
        return Result;
    }
    Drawn_From Now{Open_.Prof_File_Path, Source.Selected_Line, Result.As_Read};
    // Drawing the same record of the same file again, as after a change of scale or units, stays
    // quiet.
    if (Last_Drawn_ == Now) {
        return Result;
    }
    Last_Drawn_ = std::move(Now);
    const std::int32_t Rec_No = Source.Selected_Line + 1;
    QString Incomplete;
    if (Record_Is_Incomplete(Rec_No)) {
        Incomplete = QStringLiteral("Record %1 is incomplete: the file ends early").arg(Rec_No);
    }
    // A failure note carries the incomplete note with it; without a failure the incomplete note is
    // a warning of its own.
    if (Result.Failed) {
        QString Text = Failure_Text(Result);
        if (!Incomplete.isEmpty()) {
            Text += QStringLiteral("\n\n") + Incomplete;
        }
        platform::Ui().Beep();
        platform::Ui().Message(Text, QStringLiteral("PROFILE"), platform::Msg_Icon::None,
                               platform::Msg_Buttons::OK);
    } else if (!Incomplete.isEmpty()) {
        platform::Ui().Beep();
        platform::Ui().Message(Incomplete, QStringLiteral("Profile"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    }
    return Result;
}

void Profiles::Lst_Recs_Click() {
    // No lines, or a change the window itself makes while the guard is up: nothing to do.
    if (Lst_Recs->topLevelItemCount() == 0 || Rec_Num_Busy_) {
        return;
    }
    Draw_Chart();
    Enable(Mnu_Add_Prof, true);
    Command1->setEnabled(true);
    // The line's own record, also when the chart could not draw it and the
    // shared record is still another's.
    const Test_Info_Rec& Selected = Last_Read_ ? *Last_Read_ : State_.Cur_Test;
    const bool Mark = Carries_Protected_Mark(Selected);
    for (QAction* A : {Mnu_Edit, Mnu_PEdit, Buttons[QStringLiteral("Edit Profile")]}) {
        Enable(A, !Mark);
    }
    for (QAction* A : {Mnu_Copy, Mnu_Delete, Mnu_POverlap, Mnu_Overlap, Mnu_Print, Mnu_Copy_Prof}) {
        Enable(A, true);
    }
    for (const char* Key :
         {"Copy Profile Data", "Copy Profile", "Delete Profile", "Overlap", "Print Profile"}) {
        Enable(Buttons[QString::fromLatin1(Key)], true);
    }
    // Writing the box would reach Txt_Rec_Num_Change and search again; the guard stops that.
    Rec_Num_Busy_ = true;
    Txt_Rec_Num->setText(Text_Of(Trim_Trailing_Blanks(Selected.Get(Test_Field::Record_Number))));
    Rec_Num_Busy_ = false;
}

void Profiles::Lst_Recs_DblClick() {
    // A double click acts as Enter.
    Lst_Recs_KeyPress(13);
}

void Profiles::Lst_Recs_KeyPress(int Key_Ascii) {
    if (Key_Ascii != 13 || Lst_Recs->topLevelItemCount() == 0) {
        return;
    }
    // A record with the protected mark is refused, judged on the record the chart read when there
    // is one, else on the shared record.
    if (Carries_Protected_Mark(Last_Read_ ? *Last_Read_ : State_.Cur_Test)) {
        platform::Ui().Beep();
        platform::Ui().Message(QStringLiteral("Cannot edit QOV files"), QStringLiteral("Profile"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return;
    }
    Edit_Profile();
}

void Profiles::Lst_Recs_KeyDown(int Key) {
    // Key 46 deletes the profiles; any other key is ignored here.
    if (Key == 46) {
        Delete_Profiles();
    }
}

void Profiles::Lst_Recs_Right_Click(int Y, QPoint Global) {
    // The old selection goes first; the line under the pointer's height (x fixed at 4, inside the
    // list) is then selected, so over empty space the popup opens with no line selected.
    Lst_Recs->clearSelection();
    QTreeWidgetItem* Item = Lst_Recs->itemAt(QPoint(4, Y));
    if (Item != nullptr) {
        Select_Line(Lst_Recs->indexOfTopLevelItem(Item));
    }
    Mnu_Popup->popup(Global);
}

void Profiles::Txt_Rec_Num_Change() {
    if (Lst_Recs->topLevelItemCount() == 0 || Rec_Num_Busy_) {
        return;
    }
    Rec_Num_Busy_ = true;
    // Unselecting first means a typed number that finds no record leaves no selected line, and
    // Enter then does nothing.
    if (QTreeWidgetItem* Current = Lst_Recs->currentItem()) {
        Current->setSelected(false);
    }
    const QString Typed = Txt_Rec_Num->text();
    // The first record whose number begins with the typed text, in any case, is made current and
    // drawn: with "A13" before "A12" in the file, "a1" finds "A13"; an empty box matches record 1.
    for (std::size_t N = 1; N < Open_.Prof_Rec_Numbers.size(); ++N) {
        const QString Number = Text_Of(Open_.Prof_Rec_Numbers[N]);
        if (Number.left(Typed.size()).compare(Typed, Qt::CaseInsensitive) == 0) {
            // Record N is line N - 1.
            QTreeWidgetItem* Item = Lst_Recs->topLevelItem(static_cast<int>(N) - 1);
            Lst_Recs->setCurrentItem(Item);
            Item->setSelected(true);
            Draw_Chart();
            break;
        }
    }
    Rec_Num_Busy_ = false;
}

void Profiles::Txt_Rec_Num_GotFocus() {
    // Only the current line stays selected, and the box's text is selected so typing replaces it;
    // the guard keeps these changes from starting a search.
    Rec_Num_Busy_ = true;
    QTreeWidgetItem* Current = Lst_Recs->currentItem();
    for (QTreeWidgetItem* Item : Lst_Recs->selectedItems()) {
        if (Item != Current) {
            Item->setSelected(false);
        }
    }
    Txt_Rec_Num->selectAll();
    Rec_Num_Busy_ = false;
}

bool Profiles::Txt_Rec_Num_KeyPress(int Key_Ascii) {
    bool Taken = false;
    // Enter overlaps the record that the typed number found; after a number
    // that found none the current line is unselected and Enter does nothing.
    if (Key_Ascii == 13 && Lst_Recs->topLevelItemCount() > 0) {
        QTreeWidgetItem* Current = Lst_Recs->currentItem();
        if (Current != nullptr && Current->isSelected()) {
            // True only when Enter started an overlap, so the caller can treat the key as used.
            Taken = true;
            Overlap_Profile();
        }
    }
    // The guard is always down after a key in the box.
    Rec_Num_Busy_ = false;
    return Taken;
}

void Profiles::Txt_Rec_Num_LostFocus() {
    // Leaving the box always leaves the guard down.
    Rec_Num_Busy_ = false;
}

} // namespace olpra
