// The test-information dialog of a grid being entered or edited: the
// fourteen test-information boxes, the grid's size and catchment spacing,
// and Continue, which opens the row-by-row entry window.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QShowEvent>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/state.h"
#include "grids/save_grid.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QWidget;

namespace olpra {

// What the entry needs of the grid window.
struct Grid_Entry_Hooks {
    QWidget* Parent = nullptr; // the grid window
    // Points the grid window's file list at Folder (ending with a separator)
    // and selects the entry named Name, ignoring case, which shows it.
    std::function<void(const std::string& Folder, const std::string& Name)> Show_Saved_File;
};

// Shows the test-information dialog modally under Caption.  With
// Grid_Entry_Mode 1 (an existing file being edited) its boxes start from
// Cur_Test, Grid_Rows, Grid_Cols and Catch_Spc; with 2 (a new grid) they
// start empty.  Returns when the dialog has closed (Grid_Entry_Mode is then
// 0); Dialog_Return is 4 when a grid was saved.
// The number of test-information boxes.
inline constexpr int Grid_Info_Boxes = 14;

class Grid_Data;

// "Sprinkler Test Information" of a grid: the fourteen test-information
// boxes, the rows, columns and spacing boxes, and Continue, which prepares the
// current grid's entry and shows the entry window over it.  The dialog stays
// open under the entry window, which reads its boxes when it saves; after a
// save the dialog closes.  However it closes, Grid_Entry_Mode becomes 0,
// Dialog_Return 3 (unless a save left 4) and the unit set is put back.
class Full_Grid_Test_Info : public QDialog {
    Q_OBJECT

public:
    Full_Grid_Test_Info(Program_State& State, const Grid_Entry_Hooks& Hooks,
                        QWidget* Parent = nullptr);
    ~Full_Grid_Test_Info() override;

    // ---- Controls ------------------------------------------------------------
    QMenuBar* Menu_Bar = nullptr;
    QMenu* Mnu_Command = nullptr;
    QAction* Mnu_Repeat = nullptr;
    QAction* Mnu_Copy_All = nullptr;
    QToolBar* Toolbar1 = nullptr;
    std::array<QLineEdit*, Grid_Info_Boxes> Txt_Test_Info{};
    // 0..13 by box, 14 columns, 15 rows, 16 spacing.
    std::array<QLabel*, 17> Lbl_Test_Info{};
    std::array<QLineEdit*, 2> Txt_Row_Col{}; // rows, columns
    QLineEdit* Txt_CATSTEP = nullptr;
    QPushButton* Cmd_Continue = nullptr;

    // Fills the boxes from Cur_Test (decoded from its code page, trailing
    // blanks removed), Grid_Rows, Grid_Cols and Catch_Spc.
    void Fill_From_State();
    // The boxes' texts as typed, for the save.
    Grid_Test_Texts Texts() const;

    // ---- Commands ------------------------------------------------------------------
    void Repeat_Entry();
    void Paste_All_Entries();
    void Cmd_Continue_Click();
    void Toolbar1_ButtonClick(const QString& Key);

    // ---- Handlers; a key handler returns the key to pass on, 0 when it is
    // swallowed -------------------------------------------------------------------
    int Txt_Test_Info_KeyPress(int Index, int Key_Ascii);
    void Txt_Test_Info_KeyDown(int Index, int Key_Code);
    int Txt_Row_Col_KeyPress(int Index, int Key_Ascii);
    int Txt_CATSTEP_KeyPress(int Key_Ascii);

    int Cur_Field() const { return Cur_Field_; }
    // The entry window of the last Continue, while it exists.
    Grid_Data* Entry_Window() const { return Entry_.get(); }

    // Whether the grid's values or its head differ from the grid as the
    // dialog was first shown: the file being edited, or the empty grid.
    bool Grid_Changed() const;
    // Puts the grid's values and its head back as they were when the
    // dialog was first shown.
    void Restore_Shown_Grid();
    // Whether a box differs from what it held when first shown.
    bool Boxes_Changed() const;

    // The Test Date box left with a text that is no date: beep, the
    // refusal, and the box takes the focus back with its text selected.
    void Txt_Test_Date_LostFocus();

    void done(int Result) override;
    // The close box and Escape: with unsaved entries (boxes or values) the
    // dialog asks whether to save them first; Cancel, or a save that does
    // not happen, keeps it open.
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void Build_Controls();
    // Continue's checks of the size and spacing boxes, then the grid takes
    // them; false (with the refusal said) leaves the grid as it was.
    bool Take_Grid_Size();
    // The save of the close question: the size checks, then the grid's
    // save; the dialog closes when the file was written.
    void Save_From_Dialog();
    // The previous record's entries for Repeat become the boxes' texts.
    void Keep_Entries();
    // Copies the previous record's entry into box Index and, unless it is
    // the comment, moves Index and the focus on to the next box.
    void Repeat_Step(int& Index);
    // Refuses a size over 60 in box Index: beep, message, box emptied.
    void Refuse_Size(int Index);

    Program_State& State_;
    Grid_Entry_Hooks Hooks_;
    int Cur_Field_ = 0;
    std::unique_ptr<Grid_Data> Entry_;
    bool Unloaded_ = false;
    bool Pasting_All_ = false;
    // The boxes and the grid as the dialog was first shown.
    struct Shown_State {
        Grid_Test_Texts Texts;
        Float_Grid Cells;
        std::int16_t Head_Row = 0;
        std::int16_t Head_Col = 0;
        std::string Type_Code;
    };
    std::unique_ptr<Shown_State> Shown_;
};

void Run_Test_Info_Dialog(Program_State& State, const std::string& Caption,
                          const Grid_Entry_Hooks& Hooks);

} // namespace olpra
