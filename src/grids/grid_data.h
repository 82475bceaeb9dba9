// The row-by-row entry window of a grid: one row of the current grid at a
// time as a list of its columns, an amount box for the selected column, the
// row number and a map of the whole grid with one dot per catchment.  It
// works directly on the shared current grid; nothing reaches a file before
// Save.
#pragma once

#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "common/state.h"
#include "grids/grid_info.h"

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

class Full_Grid_Test_Info;

// ---- Computations of the entry (no widgets) --------------------------------

// The most slots a row holds; insertion and deletion shift through them.
inline constexpr int Row_Slots = 60;

// A pasted value over the limit: its text and the cell it was meant for.
struct Refused_Paste {
    std::string Text;
    int Row = 0;
    int Col = 0;
    bool operator==(const Refused_Paste&) const = default;
};

struct Pasted_Grid {
    // Stored values in rows 1..Rows and columns 1..Cols; rows and columns
    // from 0.
    Float_Grid Values;
    // The values over the limit, in the order of the text.
    std::vector<Refused_Paste> Refused;
};

// The catch amounts of a pasted text, as stored values (depth x Value_Round).
// A Tab or a line end ends a value (a line end ending an empty value that
// follows a Tab ends nothing); a line end also starts the next row.  A line
// ends at a CR, or at an LF that does not follow a CR (the line ends of
// other programs), so CR LF ends one line.  A value past the last column
// wraps to the next row; values past the last row are dropped.  A value of
// exactly 9999 is the head marker; any other value whose stored form reaches
// 9999 is over the limit: its cell gets 0 and the value is listed in Refused.
Pasted_Grid Parse_Pasted_Grid(const QString& Text, int Rows, int Cols, std::int16_t Value_Round);

// The message naming the refused values of a paste, whose limit is that of
// Value_Round in Depth_Unit.
QString Refused_Paste_Message(const std::vector<Refused_Paste>& Refused, std::int16_t Value_Round,
                              const std::string& Depth_Unit);

// Inserts a 0 before slot Col of Row (the values from Col on move one slot
// right; slot 60's value drops out), or deletes slot Col (the values after it
// move one slot left; slot 60 becomes 0).
void Insert_Row_Slot(Float_Grid& Grid, int Row, int Col);
void Delete_Row_Slot(Float_Grid& Grid, int Row, int Col);

// The largest amount the entry takes, in depth units: its stored form stays
// below the head marker (9.998 in, 999.8 mm).
float Amount_Limit(std::int16_t Value_Round);

// A list line: the column number formatted " ## = ", a Tab and the amount in
// the depth format, or nothing after the Tab when Empty_When_Zero and the
// amount is 0.
QString Row_Line(int Col, float Amount, const Unit_Set& Units, bool Empty_When_Zero);

// The row (column) of the map under a pointer position in pixels, kept within
// 1..Count.  Cell 1 starts two cells from the picture's edge.
int Map_Cell_At(double Pixels, double Cell_Pixels, int Count);

// ---- The window ---------------------------------------------------------------

class Grid_Data : public QDialog {
    Q_OBJECT

public:
    // Info: the test-information dialog whose boxes the save reads.
    Grid_Data(Program_State& State, const Grid_Entry_Hooks& Hooks, Full_Grid_Test_Info& Info,
              QWidget* Parent = nullptr);
    ~Grid_Data() override;

    // ---- Controls ------------------------------------------------------------
    QMenuBar* Menu_Bar = nullptr;
    QMenu* Mnu_Command = nullptr;
    QAction* Mnu_Clear = nullptr;
    QAction* Mnu_Next = nullptr;
    QAction* Mnu_Prv = nullptr;
    QAction* Mnu_Paste = nullptr;
    QAction* Mnu_Pos = nullptr;
    QAction* Mnu_Save = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QListWidget* Ctch_Amts = nullptr;
    QLineEdit* Txt_Amt = nullptr;
    QLabel* Lbl_Col = nullptr;
    QLabel* Lbl_Row = nullptr;
    QLineEdit* Txt_Row_Pos = nullptr;
    platform::Picture_Box* Pic_Grid = nullptr;
    QLabel* Lbl_Grd_Row = nullptr;
    QLabel* Lbl_Row_Pos = nullptr;
    QLabel* Lbl_Grd_Col = nullptr;
    QLabel* Lbl_Col_Pos = nullptr;
    QPushButton* Cmd_Insert = nullptr;
    QPushButton* Cmd_Delete = nullptr;

    // ---- Set-up by the test-information dialog --------------------------------
    // Sizes and labels the map for the current grid with cells of
    // Cell_Points points, draws its dots and the mark of the current cell and
    // sets Map_Cell_Width and Map_Cell_Height.
    void Build_Map(double Cell_Points);
    double Map_Cell_Points() const { return Map_Cell_Points_; }
    double Map_Cell_Width() const { return Map_Cell_Width_; }
    double Map_Cell_Height() const { return Map_Cell_Height_; }

    // ---- Shared procedures -------------------------------------------------------
    // Lists row Row of the current grid and selects its first column.
    void Show_Grid_Row(int Row);
    // Draws the dots of row Row and the mark of the current cell in it.
    void Draw_Row_Map(int Row);
    // Draws the dots of the whole grid and the mark of the current cell.
    void Draw_Grid_Map();

    // ---- Commands ------------------------------------------------------------------
    void Clear_Next_Row();
    void Next_Row();
    void Previous_Row();
    void Paste_Grid();
    void Head_Position();
    void Save_Grid_Click();
    void Cmd_Insert_Click();
    void Cmd_Delete_Click();
    // Runs the command of a toolbar button's key; an unknown key does nothing.
    void Toolbar1_ButtonClick(const QString& Key);

    // ---- Handlers; a key handler returns the key to pass on, 0 when it is
    // swallowed -------------------------------------------------------------------
    void Ctch_Amts_Click(int Line);
    void Ctch_Amts_DblClick();
    int Txt_Amt_KeyPress(int Key_Ascii);
    int Txt_Row_Pos_KeyPress(int Key_Ascii);
    // The amount box's Enter step; false when the amount was refused.
    bool Commit_Amount();
    void Pic_Grid_MouseMove(double X, double Y);
    void Pic_Grid_MouseDown(double X, double Y);

    int Entry_Row() const { return Entry_Row_; }
    int Cur_Catch() const { return Cur_Catch_; }

    // Whether values were typed that are not saved: the grid differs from
    // the grid as the entry began, or the amount box holds a value Enter
    // has not taken yet.
    bool Has_Unsaved_Values() const;
    // The close box and Escape: with unsaved values the window asks
    // whether to save them first.  Yes saves (the window stays open when
    // the save does not happen), No puts the grid back as the entry began,
    // Cancel keeps the window open.
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Build_Controls();
    // Selects list line Line as a click does.
    void Select_Line(int Line);
    QString Depth_Text(float Value) const;
    // The map's user scale: one unit a cell, -1 at the left and top edges.
    void Scale_Map();
    void Draw_Dot(int Row, int Col, QColor Color);
    void Mark_Current_Cell();
    void Refresh_Marks();
    void Insert_Or_Delete(bool Insert);
    // Whether the selected cell holds the head's marker.
    bool On_Head_Cell() const;
    // The amount box holds a value that Enter has not taken yet.
    bool Amount_Pending() const;

    Program_State& State_;
    Grid_Entry_Hooks Hooks_;
    Full_Grid_Test_Info& Info_;
    int Entry_Row_ = 1;
    int Cur_Catch_ = 1;
    double Map_Cell_Points_ = 10;
    double Map_Cell_Width_ = 0;
    double Map_Cell_Height_ = 0;
};

} // namespace olpra
