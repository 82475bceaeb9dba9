/*
 * Reads, shows, follows and saves the per-type sprinkler lists of the layout window, and creates,
 * saves and opens layout files. Each sprinkler type has a combo box filled from the list file of
 * the layout's data folder. The bytes last read or written are kept per path, so a save can tell
 * when another program changed the file. When records of a profile file are renumbered, deleted or
 * rewritten, list lines and placed heads are made to follow them, and lost heads are reported
 * after the command ends. Opening a layout reads and parses the whole file, gives each head its
 * current data, and moves the lists to the layout's folder only then. It switches to the unit
 * system the heads were placed in before the layout is committed and drawn.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QObject>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/scoped_restore.h"
#include "engine/units.h"
#include "layout/data_folder.h"
#include "layout/grid_frm.h"
#include "layout/grid_size.h"
#include "layout/layout_canvas.h"
#include "layout/layout_file.h"
#include "layout/layout_messages.h"
#include "layout/layout_model.h"
#include "layout/layout_phases.h"
#include "layout/layout_records.h"
#include "layout/layout_units.h"
#include "layout/sprinkler_list.h"
#include "layout/sprinkler_source.h"
#include "layout/srch_frm.h"
#include "platform/dialogs.h"
#include "platform/evaluation_switch.h"
#include "platform/picture_box.h"
#include "platform/running_command.h"
#include "profiles/profile_file.h"

namespace olpra {

namespace {

// Adds a forward slash unless the folder already ends in either separator; an empty folder stays
// empty, so a file name joined after it stands alone.
std::string With_Separator(std::string Folder) {
    if (!Folder.empty() && Folder.back() != '/' && Folder.back() != '\\') {
        Folder += '/';
    }
    return Folder;
}

// List texts and descriptions are kept as Windows-1252 bytes; they are turned into UTF-8 before Qt
// sees them.
QString Text_Of(const std::string& Bytes) {
    return QString::fromStdString(Cp1252_To_Utf8(Bytes));
}

// Folders and paths are the system's own text, UTF-8; only the texts kept
// inside the files are Windows-1252.
QString Path_Text(const std::string& Path) {
    return QString::fromStdString(Path);
}

// The units of System, for texts built before the window takes them; no
// Units menu is told.
Unit_State Units_Of_System(std::int16_t System) {
    Unit_State Units;
    if (System == Metric_System) {
        Set_Metric_Units(Units);
    } else {
        Set_English_Units(Units);
    }
    // Any System other than Metric_System gets the English units, while Unit_System keeps the
    // value passed in.
    Units.Unit_System = System;
    return Units;
}

// Uses the error-code form of exists, so a folder that cannot be examined counts as having no list
// file instead of throwing.
bool List_File_Missing(const std::string& Folder) {
    std::error_code Ec;
    return !std::filesystem::exists(With_Separator(Folder) + Sprinkler_List_Name, Ec);
}

} // namespace

// ---- The lists -------------------------------------------------------------------

void Grid_Frm::Show_Lists() {
    // Signals are blocked so that filling a box does not run Cmb_Sprs_Click; each box ends with no
    // line selected, and callers that want a selection set it afterwards.
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        QComboBox* Cmb = Cmb_Sprs[T];
        const QSignalBlocker Block(Cmb);
        Cmb->clear();
        for (const std::string& Text : Lay().Spr_List_Texts[T]) {
            Cmb->addItem(Text_Of(Text));
        }
        Cmb->setCurrentIndex(-1);
    }
}

// With Moves.Rewritten nonzero, one record was saved over itself and only lines and heads on that
// record take its new bytes. Otherwise Moves.Follow maps an old record number to its new one,
// where a result below 1 means the record was deleted.
void Grid_Frm::Follow_Record_Moves(const Record_Moves& Moves) {
    Layout_State& L = Lay();
    // A line or a head names its file as the layout reads it: the file of
    // the data folder that its name finds, letter case ignored.
    std::map<std::string, bool> Named;
    // Caches one answer per trimmed name, so each distinct file name is looked up in the data
    // folder only once per call; a blank name never matches.
    const auto Names = [&](const std::string& File) {
        const std::string Name = Trim_Field_Right(File);
        if (Name.empty()) {
            return false;
        }
        auto It = Named.find(Name);
        if (It == Named.end()) {
            const auto Path = Find_Data_File(L.Lay_Dir, Name);
            It = Named.emplace(Name, Path && Moves.Names(Path->string())).first;
        }
        return It->second;
    };
    const bool Rewritten = Moves.Rewritten != 0;
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        std::vector<Spr_List_Entry>& Entries = L.Spr_Lists[T];
        std::vector<std::string>& Texts = L.Spr_List_Texts[T];
        Spr_Type& Type = L.Spr_Types[T];
        int Selected = static_cast<int>(Type.Sel_Index);
        bool Lines_Gone = false;
        for (std::size_t I = Entries.size(); I-- > 0;) {
            if (!Names(Entries[I].File_Name)) {
                continue;
            }
            if (Rewritten) {
                // Saved over itself: the selected line's record is the test
                // in its new bytes.
                // The line places the new radius and description from now on.
                if (Entries[I].Record_No == Moves.Rewritten && static_cast<int>(I) == Selected) {
                    const Head_Source Source = Profile_Source(Moves.Rewritten_Bytes);
                    Type.Selected_Test = Source.Test;
                    Type.Radius =
                        Radius_In_System(Source.Own_Radius, Source.English, L.Lay_Unit_System);
                    Type.Description = Sprinkler_Description(Source.Test, Source.English,
                                                             Units_Of_System(L.Lay_Unit_System));
                    // The description label is refreshed only while this type's tool is the
                    // current one, under the same tool-picture test that Cmb_Sprs_Click uses.
                    if (Tool_Pic_Base == 3 && Cur_Tool == static_cast<int>(T)) {
                        Lbl_Xy[4]->setText(Text_Of(Type.Description));
                    }
                }
                continue;
            }
            // A record that still exists only gets its new number, and the line stays where it is.
            const std::int32_t Now = Moves.Follow(Entries[I].Record_No);
            if (Now >= 1) {
                Entries[I].Record_No = static_cast<std::int16_t>(Now);
                continue;
            }
            // The text at the same index is removed with the entry, which keeps the combo box
            // lines and the entries aligned.
            Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(I));
            if (I < Texts.size()) {
                Texts.erase(Texts.begin() + static_cast<std::ptrdiff_t>(I));
            }
            const int Line = static_cast<int>(I);
            Selected = Selected == Line ? -1 : Selected > Line ? Selected - 1 : Selected;
            Lines_Gone = true;
        }
        // The combo box is rebuilt only when lines were removed; renumbering alone leaves the
        // texts unchanged.
        if (Lines_Gone) {
            Type.Sel_Index = static_cast<float>(Selected);
            if (Selected < 0) {
                Type.Selected_Test.reset();
            }
            QComboBox* Cmb = Cmb_Sprs[T];
            const QSignalBlocker Block(Cmb);
            Cmb->clear();
            for (const std::string& Text : Texts) {
                Cmb->addItem(Text_Of(Text));
            }
            Cmb->setCurrentIndex(Selected);
        }
    }
    // Numbered by their place in the layout, which no record's delete
    // changes.
    std::vector<std::string> Lost_Heads;
    bool Redraw = false;
    // Heads are indexed from 1, and slot 0 is never used. A head whose record number is already
    // below 1 has no record to follow.
    for (int H = 1; H <= L.Lay_Head_Count(); ++H) {
        Layout_Sprinkler& Head = L.Lay_Heads[static_cast<std::size_t>(H)];
        if (Head.Record_No < 1 || !Names(Head.Profile_File)) {
            continue;
        }
        if (Rewritten) {
            // The head follows its record's new bytes with the radius and
            // the description they give.
            if (Head.Record_No != Moves.Rewritten) {
                continue;
            }
            const Head_Source Source = Profile_Source(Moves.Rewritten_Bytes);
            // Take_Head_Source reports whether the head changed; only then does the layout become
            // unsaved and need redrawing.
            if (Take_Head_Source(Head, Source, L.Lay_Unit_System)) {
                L.Lay_Saved = false;
                Redraw = true;
            }
            if (std::string Described = Sprinkler_Description(Source.Test, Source.English,
                                                              Units_Of_System(L.Lay_Unit_System));
                Described != Head.Description) {
                Head.Description = std::move(Described);
                L.Lay_Saved = false;
            }
            continue;
        }
        const std::int32_t Now = Moves.Follow(Head.Record_No);
        // An unchanged number needs nothing. Any other result marks the layout unsaved, even a
        // plain renumbering.
        if (Now == Head.Record_No) {
            continue;
        }
        L.Lay_Saved = false;
        const std::int16_t Was = Head.Record_No;
        // A deleted record leaves the head with record 0. It is named with its former number Was,
        // because Record_No has just been overwritten.
        Head.Record_No = static_cast<std::int16_t>(std::max<std::int32_t>(Now, 0));
        if (Now < 1) {
            Lost_Heads.push_back(Head_Name(H, Head, Was));
        }
    }
    // Their coverage goes from the design, or takes the radius of the
    // record's new bytes.
    if ((Redraw || !Lost_Heads.empty()) && !L.Dens_View && L.Layout_Open) {
        Redraw_All();
    }
    if (Lost_Heads.empty()) {
        return;
    }
    QString Lost;
    // At most Named_Heads heads are listed. For example, with a limit of 10 and 12 lost heads, ten
    // names are followed by "... and 2 more heads.".
    for (std::size_t I = 0; I < Lost_Heads.size() && I < Named_Heads; ++I) {
        Lost += QString::fromStdString(Lost_Heads[I]) + QLatin1Char('\n');
    }
    if (Lost_Heads.size() > Named_Heads) {
        Lost += QStringLiteral("... and ") + QString::number(Lost_Heads.size() - Named_Heads) +
                QStringLiteral(" more heads.\n");
    }
    // Told once the command that deleted the record is over, with its
    // window showing the file as it is now.
    const QString Text = QStringLiteral("The record of these placed heads was deleted from ") +
                         Path_Text(Moves.File.string()) + QStringLiteral(":\n") + Lost +
                         QStringLiteral("\nThey keep no sprinkler and cover nothing until "
                                        "they are placed again.");
    // The queued call runs after the current event has been handled. Text is captured by value, so
    // the message outlives this call.
    QMetaObject::invokeMethod(
        this, [this, Text] { platform::Run_As(this, [&Text] { Layout_Warning(Text); }); },
        Qt::QueuedConnection);
}

// Returns Missing without a word when there is no file, and returns Damaged after a warning when
// the file cannot be read or parsed. Only a successful parse changes the lists. The bytes are then
// kept under this exact path, for Save_Sprinkler_List to compare against later.
Grid_Frm::List_Read Grid_Frm::Read_List_File(const std::string& Path, bool All_Options,
                                             bool Always_Select) {
    std::error_code Ec;
    if (!std::filesystem::exists(Path, Ec)) {
        return List_Read::Missing;
    }
    std::string Bytes;
    if (!Read_File_Content(Path, Bytes)) {
        Layout_Warning(QStringLiteral("The sprinkler list file ") + Path_Text(Path) +
                       QStringLiteral(" cannot be read."));
        return List_Read::Damaged;
    }
    auto Parsed = Parse_Sprinkler_List(Bytes);
    if (const auto* Failure = std::get_if<List_Parse_Failure>(&Parsed)) {
        Layout_Warning(Failure->Reason);
        return List_Read::Damaged;
    }
    const auto& Image = std::get<Sprinkler_List_Image>(Parsed);
    List_File_Bytes_[Path] = Bytes;
    Layout_State& L = Lay();
    Commit_Sprinkler_List(Image, L, All_Options);
    Show_Lists();
    // Puts back the selection the file stored for each type. With Always_Select false, types whose
    // list is empty are skipped.
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto Row = static_cast<std::size_t>(T);
        if (!Always_Select && L.Spr_List_Texts[Row].empty()) {
            continue;
        }
        const QSignalBlocker Block(Cmb_Sprs[Row]);
        Cmb_Sprs[Row]->setCurrentIndex(Image.Selected[Row]);
        if (Image.Selected[Row] >= 0) {
            // Signals are blocked above, so the click is called directly; it loads the entry's
            // data and may clear the selection again if loading fails.
            Cmb_Sprs_Click(T);
        }
    }
    Mnu_Outside->setChecked(L.Outside_Place);
    // The fill distance across starts as the first type's radius, expressed in grid units.
    L.Fill_Dist_Across = L.Spr_Types[0].Radius / L.Unit_Length;
    return List_Read::Read;
}

void Grid_Frm::Read_Program_List() {
    // The user's own list; on first use the program's is the start.
    std::string Path = With_Separator(Services_.User_List_Folder) + Sprinkler_List_Name;
    std::error_code Ec;
    // Falls back to the program folder's list only when the user's file is missing and a program
    // folder is known. If neither file exists, Read_List_File returns Missing and nothing is
    // shown.
    if (!std::filesystem::exists(Path, Ec) && !Services_.Program_Folder.empty()) {
        Path = With_Separator(Services_.Program_Folder) + Sprinkler_List_Name;
    }
    Read_List_File(Path, true, false);
}

void Grid_Frm::Save_Program_List() {
    // Without a user list folder, nothing is saved.
    if (Services_.User_List_Folder.empty()) {
        return;
    }
    std::error_code Ec;
    // Errors from creating the folder are ignored here; a write that then fails is reported by
    // Save_Sprinkler_List.
    std::filesystem::create_directories(Services_.User_List_Folder, Ec);
    Save_Sprinkler_List(Services_.User_List_Folder);
}

bool Grid_Frm::Replace_With_Services(const std::string& Path, const std::string& Bytes,
                                     std::string& Error) const {
    // Uses the Replace_File service when one is set, and otherwise writes with
    // Replace_File_Content.
    return Services_.Replace_File ? Services_.Replace_File(Path, Bytes, Error)
                                  : Replace_File_Content(Path, Bytes, Error);
}

// The path is built the same way as in Read_Sprinkler_List, so it finds the bytes kept under that
// key.
void Grid_Frm::Save_Sprinkler_List(const std::string& Folder) {
    const std::string Path = With_Separator(Folder) + Sprinkler_List_Name;
    // Another program may have written the file since the window read it.
    std::string Now;
    const auto Kept = List_File_Bytes_.find(Path);
    const bool Changed_Behind =
        Kept != List_File_Bytes_.end() && Read_File_Content(Path, Now) && Now != Kept->second;
    std::string Written;
    const auto Failure =
        Write_Sprinkler_List(Folder, Lay(),
                             [this, &Written](const std::filesystem::path& To,
                                              const std::string& Bytes, std::string& Error) {
                                 // Written holds the exact bytes handed to the writer; they are
                                 // kept only when the whole write succeeds.
                                 Written = Bytes;
                                 return Replace_With_Services(To.string(), Bytes, Error);
                             });
    if (Failure) {
        Layout_Warning(QString::fromStdString(*Failure));
        return;
    }
    // Kept bytes are replaced by what was just written, so the next save compares against this
    // version.
    List_File_Bytes_[Path] = Written;
    if (Changed_Behind) {
        Layout_Warning(QStringLiteral("The sprinkler list file ") + Path_Text(Path) +
                       QStringLiteral(" was changed by another program since the layout read "
                                      "it.  The layout's own lists were written over it."));
    }
}

// Callers read the three answers differently. Read_Sprinkler_List cancels only on No,
// Switch_Lists_To goes on only on Yes, and Mnu_Data_Click empties the lists unless the answer is
// No.
platform::Msg_Result Grid_Frm::Ask_Missing_List(const std::string& Folder) {
    platform::Ui().Beep();
    return platform::Ui().Message(QStringLiteral("No sprinklers have been selected in directory ") +
                                      Path_Text(Folder) + QStringLiteral(",Continue?"),
                                  QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                                  platform::Msg_Buttons::Yes_No_Cancel);
}

void Grid_Frm::Empty_Lists() {
    Empty_Sprinkler_Lists(Lay());
    Show_Lists();
}

void Grid_Frm::Read_Sprinkler_List(const std::string& Folder) {
    const platform::Hourglass Wait;
    // The folder becomes the layout's and the program's current folder before the file is read,
    // whatever the outcome.
    Lay().Lay_Dir = Folder;
    State_.Shell.Cur_Dir = Folder;
    const std::string Path = With_Separator(Folder) + Sprinkler_List_Name;
    if (Read_List_File(Path, false, true) == List_Read::Missing) {
        // No cancels the command that asked; Yes and Cancel both go on with empty lists.
        if (Ask_Missing_List(Folder) == platform::Msg_Result::No) {
            Lay().Lay_Cancel = true;
        } else {
            Empty_Lists();
        }
    }
    // The Units menu checks follow the layout's unit system even when no list was read.
    const bool Metric = Lay().Lay_Unit_System == Metric_System;
    Mnu_Metric->setChecked(Metric);
    Mnu_English->setChecked(!Metric);
}

bool Grid_Frm::Switch_Lists_To(const std::string& Folder) {
    // Checks first and asks before saving anything, so a refusal leaves both the folder and the
    // lists as they were.
    const bool Missing = List_File_Missing(Folder);
    // Asked before anything is written or read: a layout that is not
    // opened leaves the folder and the lists as they were.
    if (Missing && Ask_Missing_List(Folder) != platform::Msg_Result::Yes) {
        return false;
    }
    // The lists go to the file of the folder they came from before the folder changes.
    Save_Sprinkler_List(Lay().Lay_Dir);
    if (Missing) {
        Lay().Lay_Dir = Folder;
        State_.Shell.Cur_Dir = Folder;
        Empty_Lists();
        const bool Metric = Lay().Lay_Unit_System == Metric_System;
        Mnu_Metric->setChecked(Metric);
        Mnu_English->setChecked(!Metric);
    } else {
        Read_Sprinkler_List(Folder);
    }
    return true;
}

// The selected index is stored even when it is -1, and nothing is loaded in that case.
void Grid_Frm::Cmb_Sprs_Click(int Index) {
    const auto Units = Own_Units();
    Layout_State& L = Lay();
    const auto Row = static_cast<std::size_t>(Index);
    QComboBox* Cmb = Cmb_Sprs[Row];
    const int Sel = Cmb->currentIndex();
    L.Spr_Types[Row].Sel_Index = static_cast<float>(Sel);
    if (Sel < 0) {
        return;
    }
    Reset_Type_Shapes(L, Shape_Reset::Selection);
    Source_Data Data;
    // On failure the selection is cleared without a signal. The warning is shown only if
    // Load_List_Entry has not already reported the failure.
    if (auto Failure = Load_List_Entry(State_, Index, Sel, &Data)) {
        const QSignalBlocker Block(Cmb);
        Cmb->setCurrentIndex(-1);
        if (!Failure->Reported) {
            Layout_Warning(Failure->Message);
        }
        return;
    }
    // For the variable arc type, a grid entry leaves the arc box blank and disabled. A profile
    // entry shows the current test's degree of arc and enables the box and any label whose buddy
    // it is.
    if (Index == Variable_Arc) {
        L.Spr_Types[Row].Shape1 = Variable_Arc_Start(Data.Arc);
        Arc_From_Profile = !Data.Is_Grid;
        {
            const QSignalBlocker Block(Txt_Arc);
            Txt_Arc->setText(
                Data.Is_Grid ? QString()
                             : Text_Of(std::string(State_.Cur_Test.Get(Test_Field::Degree_Of_Arc)))
                                   .trimmed());
        }
        Txt_Arc->setEnabled(Arc_From_Profile);
        if (QWidget* Label = Txt_Arc->parentWidget()) {
            for (QLabel* Lbl : Label->findChildren<QLabel*>()) {
                if (Lbl->buddy() == Txt_Arc) {
                    Lbl->setEnabled(Arc_From_Profile);
                }
            }
        }
    }
    if (Tool_Pic_Base == 3 && Cur_Tool == Index) {
        Lbl_Xy[4]->setText(Text_Of(L.Spr_Types[Row].Description));
    }
}

void Grid_Frm::Cmb_Sprs_GotFocus(int Index) {
    Layout_State& L = Lay();
    // Moves the pressed look from the previous search type's image to this one's.
    Img_Sprs[static_cast<std::size_t>(L.Srch_Type)]->setDown(false);
    Img_Sprs[static_cast<std::size_t>(Index)]->setDown(true);
    L.Srch_Type = static_cast<std::int16_t>(Index);
    L.Srch_Arc = Type_Arcs[static_cast<std::size_t>(Index)];
    // In Cmd_Srch_Click, option 0 searches grids, option 1 searches profiles and option 2 searches
    // both, so strip types are limited to grid searches.
    const bool Strip = Index == Half_Strip || Index == Full_Strip;
    if (Strip) {
        Opt_Srch[0]->setChecked(true);
    }
    Opt_Srch[1]->setEnabled(!Strip);
    Opt_Srch[2]->setEnabled(!Strip);
    const bool Variable = Index == Variable_Arc;
    // Including all arcs applies only to the variable arc type, and its arc box also needs an
    // entry read from a profile.
    Chk_Include->setEnabled(Variable);
    Txt_Arc->setEnabled(Variable && Arc_From_Profile);
}

void Grid_Frm::Cmd_Srch_Click() {
    const auto Units = Own_Units();
    Layout_State& L = Lay();
    Search_Request Request;
    {
        // The busy pointer and the running-command guard last only while the request is built;
        // they end before the dialog opens.
        const platform::Hourglass Wait;
        // The window repaints under the busy pointer; nothing else starts
        // or closes meanwhile.
        const platform::Running_Command Running(this);
        QApplication::processEvents();
        L.Srch_Grids = Opt_Srch[0]->isChecked() || Opt_Srch[2]->isChecked();
        L.Srch_Profiles = Opt_Srch[1]->isChecked() || Opt_Srch[2]->isChecked();
        L.Srch_All_Arcs = Chk_Include->isChecked();
        Request.Folder = L.Lay_Dir;
        Request.Type_Arc = L.Srch_Arc;
        Request.Grids = L.Srch_Grids;
        Request.Profiles = L.Srch_Profiles;
        Request.All_Part_Circles = L.Srch_All_Arcs;
    }
    Srch_Frm Dialog(State_, Request, this);
    // The dialog runs only if Form_Load succeeds; otherwise the lists stay as they were.
    if (Dialog.Form_Load()) {
        platform::Ui().Run_Modal(Dialog);
        if (Dialog.Accepted()) {
            const int T = L.Srch_Type;
            Apply_Search_Picks(L, T, Dialog.Picked_Lines(), Dialog.Picked_Entries());
            QComboBox* Cmb = Cmb_Sprs[static_cast<std::size_t>(T)];
            {
                const QSignalBlocker Block(Cmb);
                Cmb->clear();
                for (const std::string& Text : L.Spr_List_Texts[static_cast<std::size_t>(T)]) {
                    Cmb->addItem(Text_Of(Text));
                }
                // After picks are applied, the first line of the searched type is selected and
                // loaded; an empty list leaves no selection.
                Cmb->setCurrentIndex(Cmb->count() > 0 ? 0 : -1);
            }
            if (Cmb->count() > 0) {
                Cmb_Sprs_Click(T);
            }
        }
    }
    if (!L.Lay_Cancel) {
        // A search that set Lay_Cancel skips the shape reset.
        Reset_Type_Shapes(L, Shape_Reset::Search);
    }
}

void Grid_Frm::Mnu_Data_Click(int /*Index*/) {
    Layout_State& L = Lay();
    // The densogram view is left first, as Backup leaves it: a click, Backup
    // or the slider afterwards work on the layout, not on the picture.
    if (L.Dens_View && L.Layout_Open) {
        Leave_Densogram();
    }
    // The lists go to the file of the folder they came from, whatever
    // folder another window has chosen since; the dialog's choice becomes
    // the layout's folder.
    Save_Sprinkler_List(L.Lay_Dir);
    if (Services_.Choose_Data_Dir) {
        // The dialog starts in the layout's own folder, not in the one
        // another window used last; a cancel leaves the program's as it was.
        const std::string Before = State_.Shell.Cur_Dir;
        if (!L.Lay_Dir.empty()) {
            State_.Shell.Cur_Dir = L.Lay_Dir;
        }
        if (Services_.Choose_Data_Dir()) {
            L.Lay_Dir = State_.Shell.Cur_Dir;
        } else {
            State_.Shell.Cur_Dir = Before;
        }
    }
    const std::string Path = With_Separator(L.Lay_Dir) + Sprinkler_List_Name;
    // A missing file with any answer but No empties the lists. No keeps the lists in memory as
    // they were, although the layout's folder may already have changed.
    if (Read_List_File(Path, false, false) == List_Read::Missing &&
        Ask_Missing_List(L.Lay_Dir) != platform::Msg_Result::No) {
        Empty_Lists();
    }
    L.Dens_View = false;
    // If the current tool is a sprinkler type whose list now has no selection, the pointer tool is
    // chosen instead.
    if (Tool_Pic_Base == 3 && Cur_Tool < Spr_Type_Count &&
        L.Spr_Types[static_cast<std::size_t>(Cur_Tool)].Sel_Index < 0) {
        Img_Tools_Click(Pointer_Tool_Image);
    }
}

// ---- Layout files ------------------------------------------------------------------

std::string Grid_Frm::Own_Folder() const {
    const std::string& Folder = State_.Layout.Lay_Dir;
    // Falls back to the program's current folder when the layout has none.
    return Folder.empty() ? State_.Shell.Cur_Dir : Folder;
}

void Grid_Frm::Set_Grid_Label() {
    Lbl_Grid->setText(Grid_Label(Lay(), Own_Unit_Set()));
    Lbl_Grid->show();
}

void Grid_Frm::Mnu_Save_Click(int Index) {
    Layout_State& L = Lay();
    std::string Path = L.Layout_File;
    // Index 1 always asks for a file name, and so does a layout that has never been saved.
    if (Path.empty() || Index == 1) {
        while (true) {
            platform::File_Dialog_Options Options;
            Options.Title = QStringLiteral("Save Layout");
            Options.Folder = Path_Text(Own_Folder());
            // While the grid is being resized, the dialog offers the current file name instead of
            // the bare pattern.
            Options.File_Name = L.Grid_Resize ? Path_Text(L.Layout_File) : QStringLiteral("*.lyt");
            Options.Filter = QStringLiteral("Layout Files (*.lyt *.LYT *.Lyt)");
            Options.Default_Suffix = QStringLiteral("lyt");
            // The dialog's own overwrite prompt is off because the loop below asks. Declining that
            // prompt reopens the dialog, and cancelling the dialog cancels the command.
            Options.Confirm_Overwrite = false;
            const auto Chosen = platform::Ui().Save_File(Options);
            if (!Chosen) {
                L.Lay_Cancel = true;
                return;
            }
            Path = Chosen->toStdString();
            std::error_code Ec;
            if (!std::filesystem::exists(Path, Ec)) {
                break;
            }
            platform::Ui().Beep();
            if (platform::Ui().Message(QStringLiteral("File Exists, Overwrite?"),
                                       QStringLiteral("OLPRA"), platform::Msg_Icon::Critical,
                                       platform::Msg_Buttons::Yes_No) ==
                platform::Msg_Result::Yes) {
                break;
            }
        }
    }
    const platform::Hourglass Wait;
    const auto Error = Write_Layout_File(
        Path, L,
        [this](const std::filesystem::path& File, const std::string& Bytes, std::string& Reason) {
            return Replace_With_Services(File.string(), Bytes, Reason);
        });
    if (Error) {
        // The old file is whole; the layout stays unsaved and the command
        // that asked for the save stops.
        L.Lay_Cancel = true;
        Layout_Warning(QStringLiteral("The layout could not be saved to ") + Path_Text(Path) +
                       QStringLiteral(": ") + QString::fromStdString(*Error));
        return;
    }
    // The file name, saved flag and title change only after the write succeeded.
    L.Layout_File = Path;
    L.Lay_Saved = true;
    setWindowTitle(QStringLiteral("Layout - ") + Path_Text(L.Layout_File));
}

void Grid_Frm::Mnu_New_Click() {
    Layout_State& L = Lay();
    // A refused or cancelled offer to save the current layout leaves it open and unchanged.
    if (!Ask_Save_Layout()) {
        return;
    }
    L.Lay_Cancel = false;
    L.Grid_Resize = false;
    // A cancelled grid size dialog clears Lay_Cancel and leaves the window as it was.
    if (!Show_Grid_Size(*this) || L.Lay_Cancel) {
        L.Lay_Cancel = false;
        return;
    }
    Mnu_Heads->setEnabled(true);
    Enable_Button(QStringLiteral("English Units"), false);
    Enable_Button(QStringLiteral("Metric Units"), false);
    Mnu_Exit[1]->setVisible(true);
    Enable_Layout_Commands(true);
    L.Dens_View = false;
    Frm_Sprs->hide();
    {
        const platform::Hourglass Wait;
        Set_Mode();
        // Every per-layout array is reset to a single unused slot 0, since points, polygons and
        // heads are numbered from 1.
        L.Draw_Pts.assign(1, Draw_Point{});
        L.Poly_Info.assign(1, Poly_Pair{});
        L.Num_Poly = 0;
        L.Lay_Heads.assign(1, Layout_Sprinkler{});
        L.Head_Info.assign(1, Spr_Report_Rec{});
        L.Place_Phase = false;
        L.Picked_Head = -1;
        L.Fill_Count = 0;
        L.Last_Step_Fill = 0;
        Apply_Phase(static_cast<int>(Layout_Phase::Drawing));
        Size_Layout_Grid();
        Draw_Grid();
        L.Layout_Open = true;
        Form_Resize();
        HScroll1->setValue(HScroll1->minimum());
        VScroll1->setValue(VScroll1->minimum());
        Pic_Grid->Auto_Redraw = false;
        Set_Grid_Label();
        Pic_Grid->show();
        Pic_XY->show();
        for (QAction* Save : Mnu_Save) {
            Save->setEnabled(true);
        }
        Mnu_Tool->menuAction()->setVisible(true);
        Mnu_Grid_Size->setEnabled(true);
        Mnu_Edit->menuAction()->setVisible(true);
        Mnu_Run_Time->setEnabled(false);
        L.Lay_Saved = false;
        L.Layout_File.clear();
        Mnu_Units->menuAction()->setVisible(false);
        setWindowTitle(QStringLiteral("Layout"));
        Enable_Button(QStringLiteral("Save Layout File"), true);
    }
    Pic_Grid->setFocus();
}

bool Grid_Frm::Startup_Is_Layout() const {
    const QString File = QString::fromStdString(State_.Shell.Startup_File);
    // Only a startup file ending in .lyt, in any letter case, is opened as a layout.
    return File.endsWith(QLatin1String(".lyt"), Qt::CaseInsensitive);
}

void Grid_Frm::Mnu_Open_Click() {
    // The unit system is compared across the open; when the file's heads chose another system, the
    // units are kept and the user is told.
    const std::int16_t Before = Lay().Lay_Unit_System;
    Open_Layout_File();
    const std::int16_t Made_In = Lay().Lay_Unit_System;
    if (Made_In == Before) {
        return;
    }
    Keep_Layout_Units();
    const QString System =
        Made_In == Metric_System ? QStringLiteral("metric units") : QStringLiteral("English units");
    platform::Ui().Message(QStringLiteral("This layout was made in ") + System +
                               QStringLiteral(": it is drawn and evaluated in ") + System +
                               QStringLiteral(" while it is open."),
                           QStringLiteral("OLPRA"), platform::Msg_Icon::Information,
                           platform::Msg_Buttons::OK);
}

void Grid_Frm::Open_In_Unit_System(std::int16_t System) {
    Layout_State& L = Lay();
    const bool Metric = System == Metric_System;
    // Keep_Layout_Units then copies the layout's unit set into the program's state.
    L.Lay_Unit_System = System;
    // The rest of the command runs in them.
    Keep_Layout_Units();
    Buttons.at(QStringLiteral("Metric Units"))->setChecked(Metric);
    Buttons.at(QStringLiteral("English Units"))->setChecked(!Metric);
    Mnu_Metric->setChecked(Metric);
    Mnu_English->setChecked(!Metric);
    // Runs each type's click again so that its selected entry reloads its radius and description
    // in the new system.
    for (int T = 0; T < Spr_Type_Count; ++T) {
        Cmb_Sprs_Click(T);
    }
}

void Grid_Frm::Keep_Layout_Units() {
    State_.Units.Cur_Units = Own_Unit_Set();
    // The value rounding follows the depth rounding of the unit set just taken.
    State_.Units.Value_Round = State_.Units.Cur_Units.Depth_Round;
    State_.Units.Unit_System = Lay().Lay_Unit_System;
}

void Grid_Frm::Open_Layout_File() {
    const auto Units = Own_Units();
    Layout_State& L = Lay();
    L.Lay_Cancel = false;
    if (!Ask_Save_Layout()) {
        return;
    }
    std::string Path;
    // The folder of a layout that lies in another one: its lists come with
    // it, once the file has been read whole.
    std::optional<std::string> Other_Folder;
    // The startup layout is opened only once. Every later open asks with the dialog.
    if (Startup_Is_Layout() && !Startup_Opened) {
        Startup_Opened = true;
        Path = State_.Shell.Startup_File;
    } else {
        platform::File_Dialog_Options Options;
        Options.Title = QStringLiteral("Open Layout");
        Options.Folder = Path_Text(Own_Folder());
        Options.File_Name = QStringLiteral("*.lyt");
        Options.Filter = QStringLiteral("Layout Files (*.lyt *.LYT *.Lyt)");
        Options.Default_Suffix = QStringLiteral("lyt");
        Options.Help = [this] {
            if (Services_.Show_Help) {
                Services_.Show_Help(9100);
            }
        };
        const auto Chosen = platform::Ui().Open_File(Options);
        if (!Chosen) {
            return;
        }
        Path = Chosen->toStdString();
        const std::string Folder =
            With_Separator(std::filesystem::path(Path).parent_path().string());
        // Both folders end in a separator and are compared ignoring ASCII case, so "C:/Data" and
        // "c:/data/" count as the same folder.
        if (Upper_Ascii(Folder) != Upper_Ascii(With_Separator(L.Lay_Dir))) {
            Other_Folder = Folder;
        }
    }
    const platform::Hourglass Wait;
    std::string Bytes;
    // A file that cannot be read or parsed leaves the current layout open and untouched.
    if (!Read_File_Content(Path, Bytes)) {
        Layout_Warning(QStringLiteral("The layout file ") + Path_Text(Path) +
                       QStringLiteral(" cannot be read."));
        return;
    }
    auto Parsed = Parse_Layout_File(Bytes);
    if (const auto* Failure = std::get_if<Layout_Parse_Failure>(&Parsed)) {
        Layout_Warning(Failure->Reason);
        return;
    }
    auto& Image = std::get<Layout_File_Image>(Parsed);
    // The layout opens in the system its heads were placed in, never drawn
    // in one system and evaluated in the other; one that does not tell
    // opens in the window's.
    const Opened_Heads Opened =
        Read_Opened_Heads(Image.Lay_Heads, Other_Folder.value_or(L.Lay_Dir));
    // When no head gives a system, the layout opens in the window's current one.
    const std::int16_t Made_In = Opened.System.value_or(L.Lay_Unit_System);
    // Each head takes its data as the layout reads them now: what Done and
    // Run Time compare its record with, and the radius it is drawn with.
    // Heads whose stored radius is not their data's in the system the
    // layout opens in are named below, with the radius the file keeps in
    // the system it is in, where the layout can tell.
    std::vector<Radius_Change> Changes;
    // Head slot 0 is skipped, and heads without data are left as stored.
    for (std::size_t I = 1; I < Image.Lay_Heads.size(); ++I) {
        if (!Opened.Data[I]) {
            continue;
        }
        const bool Changed = std::find(Opened.Changed.begin(), Opened.Changed.end(),
                                       static_cast<int>(I)) != Opened.Changed.end();
        // A head is named when Read_Opened_Heads lists it as changed, or when it told a system
        // other than the one the layout opens in. Its stored radius is noted with the system it
        // gave, or failing that the layout's.
        if (Changed || (Opened.Told[I] && *Opened.Told[I] != Made_In)) {
            Changes.push_back({static_cast<int>(I), Image.Lay_Heads[I].Radius,
                               Opened.Told[I] ? Opened.Told[I] : Opened.System});
        }
        // The parsed image is changed in place, so the committed layout already carries the new
        // radii and data.
        Take_Head_Source(Image.Lay_Heads[I], *Opened.Data[I], Made_In);
    }
    // Heads whose data give a radius could have told the system; when they
    // do not (their data changed, or they tell both), it is said.
    const bool Untold = !Opened.System && Opened.Radius_Given;
    if (Image.Older_Format) {
        // The older file has no descriptions: they come from the data in
        // the layout's folder, before the new layout replaces the old one.
        const Scoped_Restore Keep_Folder(L.Lay_Dir);
        L.Lay_Dir = Other_Folder.value_or(L.Lay_Dir);
        const Unit_State Made_In_Units = Units_Of_System(Made_In);
        for (std::size_t I = 1; I < Image.Lay_Heads.size(); ++I) {
            Layout_Sprinkler& H = Image.Lay_Heads[I];
            Source_Data Data;
            if (auto Failure = Read_Source(State_, {H.Profile_File, H.Record_No}, Data)) {
                if (!Failure->Reported) {
                    Layout_Warning(Failure->Message);
                }
                return;
            }
            // Descriptions are written in the system the layout opens in, not in the window's
            // current one.
            H.Description = Sprinkler_Description(State_.Cur_Test, Data.English, Made_In_Units);
        }
    }
    // The lists move only after the whole file has been read; declining the missing-list question
    // cancels the open before anything is committed.
    if (Other_Folder && !Switch_Lists_To(*Other_Folder)) {
        L.Lay_Cancel = true;
        return;
    }
    if (Made_In != L.Lay_Unit_System) {
        // The unit system is switched before the layout is committed, so the lists reload their
        // entries in the same system as the heads.
        Open_In_Unit_System(Made_In);
    }
    Enable_Button(QStringLiteral("English Units"), false);
    Enable_Button(QStringLiteral("Metric Units"), false);
    Mnu_Exit[1]->setVisible(true);
    Enable_Layout_Commands(true);
    L.Dens_View = false;
    Frm_Sprs->hide();
    Commit_Layout_File(Image, L);
    L.Layout_File = Path;
    L.Lay_Saved = true;
    Size_Layout_Grid();
    Set_Mode();
    Apply_Phase(static_cast<int>(Layout_Phase::Drawing));
    L.Layout_Open = true;
    Form_Resize();
    HScroll1->setValue(HScroll1->minimum());
    VScroll1->setValue(VScroll1->minimum());
    Pic_XY->show();
    Draw_Grid();
    Draw_Polygons();
    // A layout saved while heads were being placed reopens in the placing step with its heads
    // drawn.
    if (L.Place_Phase) {
        Cmd_Spr_Click();
        Draw_Sprinklers();
    }
    L.Set_Point_Size = L.Point_Size;
    Pic_Grid->Auto_Redraw = false;
    Mnu_Grid_Size->setEnabled(true);
    Mnu_Heads->setEnabled(true);
    Mnu_Edit->menuAction()->setVisible(true);
    Mnu_Tool->menuAction()->setVisible(true);
    Set_Grid_Label();
    Pic_Grid->show();
    for (QAction* Save : Mnu_Save) {
        Save->setEnabled(true);
    }
    Mnu_Units->menuAction()->setVisible(false);
    setWindowTitle(QStringLiteral("Layout - ") + Path_Text(L.Layout_File));
    Enable_Button(QStringLiteral("Save Layout File"), true);
    // The notice about changed radii or an untold system comes last, once the layout is showing.
    if (const std::string Said = Opened_Data_Message(L, Changes, Untold); !Said.empty()) {
        Layout_Warning(QString::fromStdString(Said));
    }
}

} // namespace olpra
