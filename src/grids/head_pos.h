// The head-position dialog of the grid entry: the head in a catchment (its
// cell gets the marker 9999) or between four catchments (the type code says
// so and the file's last line gives the upper-left one).
//
// A grid holds one head: placing it clears every other marker of the grid,
// and a head between catchments leaves no marker at all.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QShowEvent>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/state.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace olpra {

// What the dialog needs of the entry window.
struct Head_Pos_Hooks {
    QWidget* Entry_Window = nullptr;
    // The row the entry window lists now.
    std::function<int()> Shown_Row;
    // Lists row Row again.
    std::function<void(int Row)> Show_Grid_Row;
    // Marks the head's catchment on the row map.
    std::function<void(int Row, int Col)> Mark_Head;
    // Draws the whole row map anew from the grid; called when placing the
    // head cleared an earlier marker, so that its mark goes too.
    std::function<void()> Draw_Grid_Map;
};

// Why the position typed in Row_Text and Col_Text is refused for Grid, or
// empty when it is taken.  In a catchment the position must lie in rows 1
// to Grid_Rows and columns 1 to Grid_Cols; between catchments the upper-left
// catchment must have a row and a column after it.  An empty box is
// refused.
std::string Head_Position_Refusal(const Grid_State& Grid, bool Between, const std::string& Row_Text,
                                  const std::string& Col_Text);

// Puts the head in catchment (Row, Col): the cell gets the marker, every
// other marker of the grid becomes 0, the type code is emptied (the save
// decides it from the marker).  Returns the rows whose markers were cleared.
std::vector<int> Place_Head_In_Catchment(Grid_State& Grid, int Row, int Col);

// Puts the head between the four catchments whose upper-left one is (Row,
// Col): every marker of the grid becomes 0 and the type code is "0" in the
// English storage scale, "9" in the metric one.  Returns the rows whose
// markers were cleared.
std::vector<int> Place_Head_Between(Grid_State& Grid, const Unit_State& Units, int Row, int Col);

// "Head Position".
class Head_Pos : public QDialog {
    Q_OBJECT

public:
    Head_Pos(Program_State& State, Head_Pos_Hooks Hooks, QWidget* Parent = nullptr);

    // 1 "Coordinates of catchment position", 2 and 3 the row and column of
    // the catchment; 0 "Coordinates of upper left catchment", 5 and 4 its row
    // and column.
    std::array<QLabel*, 6> Lbl_Row_Col{};
    std::array<QLineEdit*, 2> Txt_In{};   // row, column
    std::array<QLineEdit*, 2> Txt_Btwn{}; // row, column
    QRadioButton* Opt_In_Pos = nullptr;
    QRadioButton* Opt_Btwn_Pos = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* Cmd_Close = nullptr;

    // Shows the head of State in the boxes of its kind and selects that kind;
    // "In Catchment Position" when no head is placed.
    void Fill_From_State();
    void Opt_In_Pos_Click();
    void Opt_Btwn_Pos_Click();
    // A box got the focus: its option is selected and its whole text.
    void Txt_GotFocus(bool Between, int Index);
    // Down in a row box moves to its column box, Up in a column box back.
    void Txt_KeyDown(bool Between, int Index, int Key);
    // A typed character (its ASCII code): Enter in a row box moves to its
    // column box; only digits and the erase key reach a box.  Returns whether
    // the key is let through.
    bool Txt_KeyPress(bool Between, int Index, int Key_Ascii);
    // OK: a position outside the grid or an empty box is refused with a
    // message; otherwise the head is placed and the dialog closes.
    void Cmd_Close_Click();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    std::array<QLineEdit*, 2>& Boxes(bool Between) { return Between ? Txt_Btwn : Txt_In; }
    // Selects the option of the kind; Give_Focus moves the focus to its
    // first box when the dialog is visible.
    void Select_Kind(bool Between, bool Give_Focus);
    // Which box Watched is: false/true for the kind, 0/1 for the box; no
    // value for any other object.
    bool Find_Box(const QObject* Watched, bool& Between, int& Index) const;

    Program_State& State_;
    Head_Pos_Hooks Hooks_;
};

// Shows the dialog modally; true when OK placed the head.
bool Run_Head_Pos(Program_State& State, const Head_Pos_Hooks& Hooks);

} // namespace olpra
