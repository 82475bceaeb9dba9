// The water-audit dialog: the layout and spacings of the system that watered
// a grid without a head, kept as the grid's 40-character audit record.
//
// The record: the distance between heads, the distance between laterals (or
// the pattern width of a single row) and the offset distance, each as typed,
// left-aligned in 10 characters (cut or blank-padded), then the layout type
// 1 to 5 written with a blank for its sign and right-aligned in 10
// characters.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QObject>
#include <QShowEvent>
#include <QWidget>

#include <array>
#include <string>
#include <string_view>

#include "common/state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace olpra {

inline constexpr std::size_t Audit_Field_Width = 10;
inline constexpr std::size_t Audit_Record_Length = 4 * Audit_Field_Width;

// The three distances of a record (bytes, trailing blanks removed) and its
// layout type (the numeric value of characters 31 to 40, rounded; 0 when it
// names none of 1 to 5).
struct Audit_Fields {
    std::array<std::string, 3> Distances;
    int Layout_Type = 0;
};

// The record for Distances (code page 1252 bytes, as typed) and the layout
// type Layout_Type (1 to 5).
std::string Build_Audit_Record(const std::array<std::string, 3>& Distances, int Layout_Type);

// The fields of a record; a record shorter than 40 characters reads as if
// padded with blanks.
Audit_Fields Read_Audit_Record(const std::string& Record);

// The leading number of a distance field of a record, in the display units
// Shown.  The record keeps the distance as it was typed, in the grid file's
// own units (feet in an English grid, metres in a metric one); Shown's
// distance factor converts it as it converts the grid's own spacing, so
// that rates over it and labels of it agree with the rest of the window.
float Audit_Distance_Shown(std::string_view Field, const Unit_Set& Shown);

// "Spacing and Layout".  OK builds the record into Audit_Record and sets
// Spc_Type; closing it by its frame (or Esc) changes neither.
class Water_Audit : public QDialog {
    Q_OBJECT

public:
    explicit Water_Audit(Program_State& State, QWidget* Parent = nullptr);

    QGroupBox* Layout = nullptr;
    // Entries 1 to 5 by layout type; entry 0 is unused.
    std::array<QRadioButton*, 6> Layout_Type{};
    std::array<QLabel*, 3> Lbl_Layout{};
    std::array<QLineEdit*, 3> Txt_Layout{};
    QPushButton* Cmd_Close = nullptr;

    // Selects layout type Index and enables and names the boxes for it: the
    // offset box only for Offset, the lateral box for all but Equilateral,
    // which a single row names "&Pattern Width".  A disabled box keeps its
    // text.
    void Layout_Type_Click(int Index);
    // Selects the option and fills the boxes from Record.
    void Fill_From_Record(const std::string& Record);
    void Txt_Layout_GotFocus(int Index);
    // Up moves to the box above, Down to the enabled box below.
    void Txt_Layout_KeyDown(int Index, int Key);
    // A typed character (its ASCII code): Enter moves on to the next box when
    // it is enabled; only digits, "." and the erase key reach the box.
    // Returns whether the key is let through.
    bool Txt_Layout_KeyPress(int Index, int Key_Ascii);
    void Cmd_Close_Click();

    // The selected layout type, 1 to 5.
    int Selected_Type() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    int Box_Index(const QObject* Watched) const;

    Program_State& State_;
};

// Shows the dialog modally, its boxes and layout taken from Audit_Record of
// State when that is not empty, placed by the entry window's width.  OK sets
// Audit_Record and Spc_Type; closing it otherwise changes neither.  True
// after OK.
bool Run_Water_Audit(Program_State& State, QWidget* Entry_Window);

} // namespace olpra
