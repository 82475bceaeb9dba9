// The record editor of single-leg profiles, "Sprinkler Test Information":
// the test information of one profile record, its catch data with a live
// chart, and the save into the profile file open in the profile window.
//
// The profile window opens it for a new record with Shell.Dialog_Return = 1
// and for the record of its current line with Dialog_Return = 0 (after
// Show_Record with that record's bytes).  However it closes, Dialog_Return
// ends at 3 and the unit set is put back.
#pragma once

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QShowEvent>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

#include "common/state.h"
#include "profiles/profile_file.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace olpra {

namespace platform {
class Picture_Box;
} // namespace platform

// "Save": where a new record goes.  Its answer is left in Dialog_Return:
// 2 insert at the current line, 1 append (also when closed any other way).
class AddIns : public QDialog {
    Q_OBJECT

public:
    explicit AddIns(Program_State& State, QWidget* Parent = nullptr);

    QPushButton* Insert = nullptr;
    QPushButton* Save_End = nullptr;
    QPushButton* Cmd_Alws_End = nullptr;

    void Insert_Click();
    void Save_End_Click();
    // Appends, and every later new record of this run is appended unasked.
    void Cmd_Alws_End_Click();

private:
    Program_State& State_;
};

class Profile_Test_Info : public QDialog {
    Q_OBJECT

public:
    // Current_Line: the profile window's current record line (from 0), or
    // -1 when there is none.
    Profile_Test_Info(Program_State& State, Open_Profile& Open, int Current_Line,
                      QWidget* Parent = nullptr);
    ~Profile_Test_Info() override;

    // ---- Controls --------------------------------------------------------
    QMenuBar* Menu_Bar = nullptr;
    QMenu* Mnu_Command = nullptr;
    QAction* Mnu_Repeat = nullptr;
    QAction* Mnu_All = nullptr;
    QAction* Mnu_Paste = nullptr;
    QAction* Mnu_Save = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::array<QLineEdit*, 14> Txt_Test_Info{};
    std::array<QLabel*, 18> Lbl_Test_Info{};
    QLineEdit* Txt_Num_Catch = nullptr;
    QLineEdit* Txt_CATSTEP = nullptr;
    QListWidget* Ctch_Amts = nullptr;
    QLineEdit* Txt_Catch_Amt = nullptr;
    QPushButton* Cmd_Insert = nullptr;
    QPushButton* Cmd_Delete = nullptr;
    platform::Picture_Box* Pic_Profile = nullptr;

    // ---- Commands ----------------------------------------------------------
    void Repeat_Entry();
    void Copy_All_Entries();
    void Paste();
    // Builds the record, writes it and closes the editor.  When the file
    // cannot be written the editor says why and stays open.
    void Save_Profile_Record();
    // Runs the command of a toolbar button's key; an unknown key does nothing.
    void Toolbar1_ButtonClick(const QString& Key);

    // Rebuilds the catch list and selects its first line.
    void Fill_Catch_List();

    // Fills the editor with Rec, a record of the file as it is stored, in
    // the unit set in force (the record's own): the test information, the
    // catch count as stored, the catch values and the spacing, with the
    // list, the chart and the first catch can's marker.  A save in edit
    // mode rebuilds this record, so a save without changes writes it back
    // as it was.
    void Show_Record(const Test_Info_Rec& Rec);

    // ---- Handlers; a key handler returns the key to pass on, 0 when it is
    // swallowed ----------------------------------------------------------------
    void Txt_Test_Info_GotFocus(int Index);
    int Txt_Test_Info_KeyPress(int Index, int Key_Ascii);
    void Txt_Test_Info_KeyDown(int Index, int Key_Code);
    // The repeat step of box Index: takes the previous record's entry and
    // moves Index (and the focus) to the next box.
    void Repeat_Step(int& Index);
    void Ctch_Amts_Click(int Line);
    void Ctch_Amts_DblClick();
    void Txt_Catch_Amt_GotFocus();
    int Txt_Catch_Amt_KeyPress(int Key_Ascii);
    int Txt_Num_Catch_KeyPress(int Key_Ascii);
    void Txt_Num_Catch_LostFocus();
    void Txt_CATSTEP_Change();
    int Txt_CATSTEP_KeyPress(int Key_Ascii);
    void Cmd_Insert_Click();
    void Cmd_Delete_Click();

    int Cur_Field() const { return Cur_Field_; }
    int Cur_Catch() const { return Cur_Catch_; }
    // After a save: the list line of the record written (the profile
    // window's new current line), -1 when nothing was saved.
    int Saved_Line() const { return Saved_Line_; }
    // Whether the save added a record (insert or append) rather than
    // overwriting one.
    bool Saved_New() const { return Saved_New_; }
    // Whether the save inserted the record before the current line.
    bool Saved_Inserted() const { return Saved_Inserted_; }

    // Whether anything typed differs from the record as the editor first
    // showed it (a catch value typed but not yet entered counts).
    bool Has_Unsaved_Entries() const;

    void done(int Result) override;
    // The close box and Escape: with unsaved entries the editor asks
    // whether to save them first; Cancel, or a save that fails, keeps it
    // open.
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

    // Places the "Save" question: its left edge at half of what the main
    // window is wider than the editor, its top 900 twips from the top of the
    // screen.
    void Place_Save_Question(QWidget& Ask) const;

private:
    void Build_Controls();
    void Redraw();
    // The label of catch can K: distance (in Pattern, or by default in the
    // list's format), distance mark and " = ".
    QString Catch_Label(int K, const char* Pattern = nullptr) const;
    QString Catch_Line(int K, bool Empty_When_Zero) const;
    QString Depth_Text(float Value) const;
    void Draw_Marker(int K, QColor Color);
    void Select_Line(int Line);
    // The amount box's Enter step; false when the value was refused.
    bool Commit_Amount();
    void Refuse_Count();
    // The texts of the boxes for the record.
    void Collect_Catch_Vals();

    // What the boxes and the catch values held when the editor was first
    // shown: the record as stored, or the empty form of a new record.
    struct Entries {
        std::array<QString, 14> Texts;
        QString Count;
        QString Spacing;
        std::array<float, Max_Catch + 1> Catch_Vals{};
        bool operator==(const Entries&) const = default;
    };
    Entries Current_Entries() const;
    // The amount box holds a value that Enter has not taken yet.
    bool Amount_Pending() const;

    Program_State& State_;
    Open_Profile& Open_;
    // The record being edited, as its file holds it (Show_Record).
    std::optional<Test_Info_Rec> Editing_;
    int Current_Line_;
    std::optional<Entries> Shown_Entries_;
    int Cur_Field_ = 0;
    int Cur_Catch_ = 0;
    int Saved_Line_ = -1;
    bool Saved_New_ = false;
    bool Saved_Inserted_ = false;
    bool Unloaded_ = false;
};

} // namespace olpra
