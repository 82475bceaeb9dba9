// The grid-size dialog: width and height of the layout in grid units, point
// size, snapping divisions and unit ratio.  OK checks everything, stores it
// into the layout and has the canvas sized; Cancel, Esc and closing the
// window set Lay_Cancel and change nothing.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "common/layout_state.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace olpra {

class Grid_Frm;

class Grid_Size : public QDialog {
    Q_OBJECT
public:
    // Size_Layout_Grid sizes the layout window's canvas after a stored OK.
    Grid_Size(Layout_State& Layout, std::int16_t Unit_System,
              std::function<void()> Size_Layout_Grid, QWidget* Parent = nullptr);

    QComboBox* Cmb_Point = nullptr;
    QComboBox* Cmb_Div = nullptr;
    QComboBox* Cmb_Spc = nullptr;
    QGroupBox* Frm_Grid = nullptr;
    QLineEdit* Txt_Grid = nullptr;  // width
    QLineEdit* Txt_Grid1 = nullptr; // height
    QPushButton* Cmd_OK = nullptr;
    QPushButton* Cmd_Cancel = nullptr;

    void Form_Load();
    void Cmd_OK_Click();
    void Cmd_Cancel_Click();
    // Key handlers: false when the key is refused or swallowed.
    bool Txt_Grid_KeyPress(int Key_Ascii);
    bool Txt_Grid1_KeyPress(int Key_Ascii);
    bool Cmb_Point_KeyPress(int Key_Ascii);
    bool Cmb_Div_KeyPress(int Key_Ascii);
    void Txt_Grid_KeyDown(int Key_Code);
    void Txt_Grid1_KeyDown(int Key_Code);
    void Cmb_Point_LostFocus();

    // True once OK stored the values.
    bool Stored() const { return Stored_; }

    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    Layout_State& Layout_;
    std::int16_t Unit_System_;
    std::function<void()> Size_Layout_Grid_;
    bool Stored_ = false;
    bool Checking_Point_ = false;
};

// Shows the grid-size dialog modally for the layout window (its Lay_Cancel
// and Grid_Resize set by the caller); true when OK stored a new grid.  A
// dialog that ends any other way sets Lay_Cancel.
bool Show_Grid_Size(Grid_Frm& Frm);

} // namespace olpra
