// The run-time list: one report row and one line per placed head, read from
// the head's data source (a record of a profile file or a grid file in the
// data folder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/layout_state.h"
#include "common/test_info_rec.h"

namespace olpra {

// Reads the test record of a head's data source: record Record_No (from 1)
// of a profile file when the name ends in ".PRF" in any case, else the grid
// file's record.  The name is taken only as a plain name found among the
// folder's entries, ignoring case; false when there is no such file, the
// name is no plain name, or the file or record cannot be read.  Nothing
// shared is changed.
bool Read_Head_Source(const std::string& Folder, const std::string& File_Name,
                      std::int16_t Record_No, Test_Info_Rec& Rec);

// The report row of a head from its data's record: name, model and nozzle
// as stored, the base pressure's value, and the arc: a strip's from its
// record, every other type's from its shape in whole degrees.
Spr_Report_Rec Report_Row(const Layout_Sprinkler& Head, const Test_Info_Rec& Rec);

// The list line of a row: the name without trailing blanks, a blank, the
// five characters of the model, a Tab, the twenty of the nozzle, a Tab, the
// pressure "##0.0", a Tab, the arc "###".  Windows-1252 text.
std::string Run_Time_Line(const Spr_Report_Rec& Row);

// Rebuilds Head_Info for the heads in their present order and returns one
// line per head.  A head whose source cannot be read gets a cleared row and
// a blank line; the sources that could not be read are listed once each in
// Unreadable, in order of first appearance.
std::vector<std::string> Build_Run_Time_List(Layout_State& Lay, const std::string& Folder,
                                             std::vector<std::string>& Unreadable);

} // namespace olpra
