/*
 * Saves a grid typed in the entry window. Save_Grid commits the pending amount, refuses a test
 * date that does not read, copies the dialog's texts into the shared state through
 * Take_Grid_Test_Texts, decides the type code through Decide_Grid_Type_Code and may run the
 * water-audit dialog. It then loops on the Save-As dialog, checking the name, the overwrite
 * question, read-only and access rights before Write_Grid_File. Name and access failures bring the
 * dialog back; other failures end the save. Shell.Cur_Dir and Cur_File_Name follow each pick, so a
 * retry opens where the last pick pointed.
 */
#include "grids/save_grid.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/record_date.h"
#include "grids/grid_file.h"
#include "grids/water_audit.h"
#include "platform/dialogs.h"
#include "profiles/profile_save.h"

namespace olpra {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Msg_Result;
using platform::Ui;

namespace {

const char* const Bad_Name_Text = "Bad File Name!";
const char* const Access_Text = "Disk Full or Access Denied";

// The longest file name (bytes) the file systems take.
constexpr std::size_t Max_Name_Bytes = 255;

// The codes Decide_Grid_Type_Code leaves in place of an empty code when its scan finds no marker,
// English and metric.
bool Is_Audit_Code(const std::string& Code) {
    return Code == "3" || Code == "6";
}

// Whether Name (without folder) in Folder cannot name a file: "." and "..",
// a name too long, a control character, a folder that does not exist, or a
// folder in the file's place.
bool Bad_File_Name(const QString& Folder, const QString& Name) {
    // The size is counted in UTF-8 bytes, so a 200-character name of two-byte characters (400
    // bytes) is refused.
    if (Name == "." || Name == ".." || Name.toStdString().size() > Max_Name_Bytes) {
        return true;
    }
    for (const QChar C : Name) {
        if (C.unicode() < 0x20 || C.unicode() == 0x7F) {
            return true;
        }
    }
    const QFileInfo Folder_Info(Folder);
    // A folder already standing at the file's full path cannot be replaced by the file.
    return !Folder_Info.isDir() || QFileInfo(Folder + "/" + Name).isDir();
}

// Whether the folder, or the file already there, may not be written.
bool Access_Denied(const QString& Folder, const QString& Path) {
    const QFileInfo File(Path);
    return !QFileInfo(Folder).isWritable() || (File.exists() && !File.isWritable());
}

// Whether a failed write is one the user may mend by choosing another
// place: the file's folder could not take the new content.
bool Is_Access_Failure(const std::string& Reason) {
    // Matches the access text exactly, or any reason that begins with "Cannot write in"; rfind at
    // position 0 tests only the prefix.
    return Reason == Access_Text || Reason.rfind("Cannot write in", 0) == 0;
}

void Show_Failure(const std::string& Text) {
    Ui().Beep();
    Ui().Message(QString::fromStdString(Text), "Grid", Msg_Icon::None, Msg_Buttons::OK);
}

} // namespace

void Take_Grid_Test_Texts(Program_State& State, const Grid_Test_Texts& Texts) {
    const auto& T = Texts.Txt_Test_Info;
    Test_Info_Rec& Rec = State.Cur_Test;
    // Each text is converted from UTF-8 to code page 1252 before Set stores it.
    const auto Put = [&Rec](Test_Field Field, const std::string& Typed) {
        Rec.Set(Field, Utf8_To_Cp1252(Typed));
    };
    Put(Test_Field::Record_Number, T[Box_Record_Number]);
    Rec.Set(Test_Field::Test_Date,
            Record_Date_From_Typed(T[Box_Test_Date]).value_or(std::string(Zero_Record_Date)));
    Rec.Set(Test_Field::Test_Time, Record_Time_Text(T[Box_Test_Time]));
    Put(Test_Field::Comment, T[13]);
    Put(Test_Field::Sprinkler_Name, T[0]);
    Put(Test_Field::Base_Pressure, T[3]);
    Put(Test_Field::Flow_Rate, T[4]);
    Put(Test_Field::Test_Duration, T[6]);
    Put(Test_Field::Riser_Height, T[8]);
    Put(Test_Field::Mins_Per_Rev, T[9]);
    Put(Test_Field::Nozzle_Size, T[2]);
    Put(Test_Field::Degree_Of_Arc, T[5]);
    Put(Test_Field::Set_Screw_Setting, T[10]);
    Put(Test_Field::Sprinkler_Model, T[1]);
    // Rows, columns and spacing take the leading number of their text; rows and columns go through
    // Round_To_Int16.
    State.Grid.Grid_Rows = Round_To_Int16(Leading_Number(Texts.Rows));
    State.Grid.Grid_Cols = Round_To_Int16(Leading_Number(Texts.Cols));
    State.Profile.Catch_Spc = static_cast<float>(Leading_Number(Texts.Spacing));
    // A grid saved here is the user's own, also when it was edited from
    // another file.
    Rec.Set(Test_Field::Testing_Facility, State.Shell.User_Created_Tag);
}

void Decide_Grid_Type_Code(Grid_State& Grid, std::int16_t Value_Round) {
    // A Value_Round of 10 selects the metric code of each pair.
    const bool Metric = Value_Round == 10;
    if (Grid.Grid_Type_Code.empty()) {
        Grid.Grid_Type_Code = Metric ? "6" : "3";
    }
    // Only cells inside both the stated size and the stored grid's bounds are scanned, so a
    // Grid_Rows or Grid_Cols larger than the stored grid does not read past it.
    const int Last_Row = std::min<int>(Grid.Grid_Rows, Grid.Cur_Grid.Row_Hi());
    const int Last_Col = std::min<int>(Grid.Grid_Cols, Grid.Cur_Grid.Col_Hi());
    for (int R = 1; R <= Last_Row; ++R) {
        for (int C = 1; C <= Last_Col; ++C) {
            if (Grid.Cur_Grid(R, C) == Head_Marker) {
                Grid.Head_Row = static_cast<std::int16_t>(R);
                Grid.Head_Col = static_cast<std::int16_t>(C);
                // The scan goes on after a hit, so with markers at (2,3) and (4,1) the head ends
                // at (4,1).
                Grid.Grid_Type_Code = Metric ? "5" : "2";
            }
        }
    }
}

bool Save_Grid(Program_State& State, const Grid_Test_Texts& Texts, const Save_Grid_Hooks& Hooks) {
    // The amount being typed counts, as Enter would take it; the save goes
    // on whether or not it was taken.
    if (Hooks.Commit_Amount) {
        Hooks.Commit_Amount();
    }
    // A date that is no date is refused before anything changes; it was
    // once stored as the zero date without a word.
    if (!Record_Date_From_Typed(Texts.Txt_Test_Info[Box_Test_Date])) {
        Ui().Beep();
        Ui().Message("The grid was not saved.\nTest Date must be a date written " +
                         QString::fromLatin1(Record_Date_Order.data(),
                                             static_cast<qsizetype>(Record_Date_Order.size())) +
                         ".",
                     "Grid", Msg_Icon::Exclamation, Msg_Buttons::OK);
        return false;
    }
    // The texts are taken only after the date check, so a refused date leaves the state untouched.
    Take_Grid_Test_Texts(State, Texts);
    Decide_Grid_Type_Code(State.Grid, State.Units.Value_Round);

    // Only a code left at 3 or 6 asks the audit question; No goes on to the save without the
    // dialog.
    if (Is_Audit_Code(State.Grid.Grid_Type_Code)) {
        Ui().Beep();
        const Msg_Result Answer =
            Ui().Message("There is no head position in this grid; is this data from an audit?",
                         "Grid", Msg_Icon::Question, Msg_Buttons::Yes_No_Cancel);
        if (Answer == Msg_Result::Cancel) {
            return false;
        }
        if (Answer == Msg_Result::Yes) {
            Run_Water_Audit(State, Hooks.Entry_Window);
        }
    }

    Shell_State& Shell = State.Shell;
    for (;;) {
        if (Hooks.Draw_Grid_Map) {
            Hooks.Draw_Grid_Map();
        }
        platform::File_Dialog_Options Options;
        Options.Title = "Save As";
        Options.Folder = QString::fromStdString(Shell.Cur_Dir);
        Options.Filter = "Grid files (*.dta *.dtm)";
        Options.Default_Suffix = "dta";
        Options.Must_Exist = false;
        Options.Confirm_Overwrite = false;
        // Entry mode 1 offers the current file name; in other modes the dialog opens with no name.
        if (State.Grid.Grid_Entry_Mode == 1) {
            Options.File_Name = QString::fromStdString(Shell.Cur_File_Name);
        }
        const std::optional<QString> Chosen = Ui().Save_File(Options);
        if (!Chosen) {
            return false;
        }

        // Reset on each pick; set to Dialog_Grid_Saved only after a write succeeds.
        Shell.Dialog_Return = Dialog_Nothing;
        const QFileInfo Info(*Chosen);
        const QString Folder = Info.absolutePath();
        Shell.Cur_File_Name = Info.fileName().toStdString();
        // Cur_Dir always ends in a slash, so Path below is a plain concatenation.
        Shell.Cur_Dir = (Folder.endsWith('/') ? Folder : Folder + "/").toStdString();
        if (Shell.Cur_File_Name.empty()) {
            return false;
        }
        if (Bad_File_Name(Folder, Info.fileName())) {
            Show_Failure(Bad_Name_Text);
            continue;
        }
        const std::string Path = Shell.Cur_Dir + Shell.Cur_File_Name;
        std::error_code Ec;
        // With the error code, exists reports an error as no file instead of throwing.
        if (std::filesystem::exists(Path, Ec)) {
            const Msg_Result Answer = Ui().Message("File exists, Overwrite?", "Grid",
                                                   Msg_Icon::Question, Msg_Buttons::Yes_No_Cancel);
            // Both No and Cancel end the save rather than offering another name.
            if (Answer != Msg_Result::Yes) {
                return false;
            }
        }
        if (const std::string Read_Only = Read_Only_Refusal(Path); !Read_Only.empty()) {
            Show_Failure(Read_Only);
            continue;
        }
        if (Access_Denied(Folder, QString::fromStdString(Path))) {
            Show_Failure(Access_Text);
            continue;
        }
        const std::optional<std::string> Failure =
            Write_Grid_File(Path, Grid_Image_From_State(State), Hooks.Replace);
        if (Failure) {
            Show_Failure(*Failure);
            // Only access failures return to the Save-As dialog; any other reason ends the save
            // with false.
            if (Is_Access_Failure(*Failure)) {
                continue;
            }
            return false;
        }
        break;
    }

    if (Hooks.Show_Saved_File) {
        Hooks.Show_Saved_File(Shell.Cur_Dir, Shell.Cur_File_Name);
    }
    Shell.Dialog_Return = Dialog_Grid_Saved;
    return true;
}

} // namespace olpra
