// The frame of every evaluation report: the header with its title lines and
// test-information box, the statistics box, and the painted cells of a
// printed densogram.  They draw on a canvas (the printer, or a recorder in
// tests) in the page model the header sets up: x from -5 at the left edge of
// the printable area to 90 at its right edge, y from 0 at the top to 76 at
// the bottom.
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "common/state.h"
#include "platform/canvas.h"

namespace olpra {

// The grey of the label cells.
inline const QColor Label_Grey(220, 220, 220);

// Prints the title lines (the organisation's name, "Uniformity Evaluation"
// when Mode is 1, the sub-heading), sets up the page model and prints the
// test-information box of Cur_Test; a Mode above 1 moves the box down by Mode
// page units.  A printer failure is reported once ("Printer Error"), ends the
// document and sets Print_Err; the caller stops printing then.
void Print_Report_Header(platform::Canvas& Printer, Program_State& State, std::int16_t Mode);

// "Printer Error", followed by what the printer knows of the failure (the
// file it could not write and why).
QString Printer_Error_Text(const platform::Canvas& Printer);

// A printer that failed while a report was drawn: a beep and "Printer Error"
// with what the printer knows of it (title "OLPRA"), the normal pointer, the document ended (a
// printer that fails again on ending it has been reported already) and Print_Err set, so that the
// report stops.
void Report_Printer_Failure(platform::Canvas& Printer, Program_State& State);

// A failure that is not the printer's, told without ending the document: a
// beep and Text in an exclamation box titled "OLPRA".
void Report_Error_Message(const QString& Text);

// A failure while a page was drawn that is not the printer's: its own text
// (title "OLPRA") and the document ended; Print_Err stays clear, as after the
// header's other errors.
void Report_Other_Failure(platform::Canvas& Printer, const QString& Text);

// One report page: the header (without "Uniformity Evaluation" for Single
// Head), the statistics box (none for Single Head), Body, and the end of the
// document.  Stops after a header that failed (Print_Err set).  A printer
// failure later on is reported as Report_Printer_Failure does; any other
// failure as Report_Other_Failure.
void Print_Report_Page(platform::Canvas& Printer, Program_State& State,
                       const std::function<void()>& Body);

// Prints a bold label at X and its value at X + 15, on the current line.
void Print_Label_Value(platform::Canvas& Printer, const QString& Label, const QString& Value,
                       double X);

// The theoretical application rate of a full-circle sprinkler at the
// spacing, in the record's own rate unit (before the depth factor); 0 when it
// cannot be given (a part circle, no flow, a zero spacing).
float Theoretical_Rate(const Program_State& State);

// Prints the statistics box at the current y: DU, CU and SC, the minimum,
// mean (with the theoretical rate) and maximum rate, and the spacing.
void Print_Stats_Box(platform::Canvas& Printer, const Program_State& State);
// The bottom edge of a statistics box printed at the current y, in the
// scale in force.
double Stats_Box_Bottom(const platform::Canvas& Printer);

// An overlap pattern of a Single Row is built with the two distances
// exchanged (the pattern width first), and the shared distances stand so
// after an evaluation.  While this lives they stand in the order the user
// typed them, heads then pattern width, which every page names; the
// pattern's order comes back when it goes.  Other types are left alone.
class Typed_Spacing_Order {
public:
    explicit Typed_Spacing_Order(Spacing_Inputs& Spacing);
    ~Typed_Spacing_Order();
    Typed_Spacing_Order(const Typed_Spacing_Order&) = delete;
    Typed_Spacing_Order& operator=(const Typed_Spacing_Order&) = delete;

private:
    Spacing_Inputs& Spacing_;
    bool Exchanged_;
};

// The figure of an SC window of Rows x Cols cells whose panel heading stands
// at Y (page units): on row Y + 3 the row count right-aligned to 66.5 and the
// area, in square distance units with a raised 2, centred on 70 as if it
// ended in a blank (a cell is the head spacing over the pattern's columns,
// mirror copies included).  Leaves the font size as it found it and the
// current position at x 0 on row Y + 4.
void Print_Window_Figure_Numbers(platform::Canvas& Printer, const Program_State& State, float Rows,
                                 float Cols, double Y);

// The figure's bold box, from (67, Y + 2) to (73, Y + 5); the line width back
// at 1.
void Print_Window_Figure_Box(platform::Canvas& Printer, double Y);

// Sets the largest font size from Largest down to Smallest, in Step steps, at
// which Fits() holds (it measures with that size set), or Smallest when none
// does; returns the size set.
double Fit_Font_Size(platform::Canvas& Printer, double Largest, double Smallest, double Step,
                     const std::function<bool()>& Fits);

// 255 over the largest value of the grid, or 0 for a grid without water.
float Density_Scale(float Data_Max);

// A densogram palette entry (0xBBGGRR: blue, green, red from the high byte
// down) as a colour.
QColor Palette_Colour(std::uint32_t Bgr);

// The colour of a cell of value V in the printed densogram, or none for a
// cell that stays white.
std::optional<QColor> Densogram_Cell_Colour(const Program_State& State, float V);

// Paints Cur_Grid as squares of Cell_Size page units, mirrored by Row_Dir and
// Col_Dir (-1) and shifted by Row_Shift and Col_Shift grid cells.
void Print_Densogram_Cells(platform::Canvas& Printer, const Program_State& State,
                           std::int16_t Row_Dir, std::int16_t Col_Dir, std::int16_t Row_Shift,
                           std::int16_t Col_Shift, std::int32_t Cell_Size);

} // namespace olpra
