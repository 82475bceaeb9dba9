// The copied and printed output of a multiple-spacing search: the statistics
// as tab-separated text, the graph of CU, DU and SC over the spacings on one
// page, and one statistics box per spacing, twelve to a page.  They work on
// what a results window keeps (its search and the texts of its list and
// labels), never on the overlap window.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "common/state.h"
#include "overlap/multi_spacing.h"
#include "platform/canvas.h"

namespace olpra {

// The statistics as the clipboard takes them: a header ("Spacing", "CU",
// "DU", "SC(n%)" with the search's SC window, "Min", "Mean", "Theor.",
// "Max", and for Double Row "Water in Pat."), then the list's lines in
// order, values separated by one Tab and every line ended by a carriage
// return alone.  A Double Row line with a theoretical rate gets the share of
// its water that falls within the pattern (mean over theoretical rate,
// "90%"); " N/A " reads as no theoretical rate.
QString MS_Stats_Text(const QStringList& List_Lines, std::int16_t SC_Window_Pct,
                      std::int16_t Spc_Type);

// The step labels of the graph page: the first and the last spacing walked,
// heads and laterals "###.0", the offset (Offset, Double Row) and the
// pattern width (Double Row) "##0.0".
QString MS_Step_Label(const MS_Spacing& Spacing, std::int16_t Spc_Type);

// The graph page: the report header, then the frame and grid of the steps,
// the scales, the first and last step's labels, the title (Spc_Type_Caption),
// the legend, the CU, DU and SC curves, the best spacing (Best_Caption) and
// the axis letters; then the document ends.  The header's treatment of a
// printer failure covers the rest of the page too (Print_Err set).
// State's unit system, SC window and assumed arc are the search's.
void Print_MS_Graph_Page(platform::Canvas& Printer, Program_State& State,
                         const Multi_Spc_Search& Search, const QString& Spc_Type_Caption,
                         const QString& Best_Caption);

// The statistics pages: under the report header one statistics box per
// step, each with its row and the spacing walked there, twelve boxes to a
// page, every page with its own header; then the document ends.  Leaves the
// last row's statistics and spacing in State.
void Print_MS_Stats_Pages(platform::Canvas& Printer, Program_State& State,
                          const Multi_Spc_Search& Search);

} // namespace olpra
