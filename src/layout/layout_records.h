// The placed heads' data checked against the tests the heads were placed
// with.  The layout reads its records by number at every evaluation; another
// program, or the profile window, may have rewritten the files since.  A
// head whose record was deleted, or whose file now holds another test under
// its number, is named, and the evaluation is refused until it is placed
// again.
#pragma once

#include <string>
#include <vector>

#include "common/layout_state.h"

namespace olpra {

// Whether a head has data to draw and evaluate: not a head of a profile file
// whose record was deleted.
bool Head_Has_Data(const Layout_Sprinkler& Head);

// A head as the messages name it: "head 3 (spray.prf, record 2)", a grid
// head without the record, a head whose record was deleted with "record
// deleted".  Record_No: the number to name (the head's own unless given).
std::string Head_Name(int Number, const Layout_Sprinkler& Head, int Record_No = -1);

// A head that cannot be evaluated as placed.
struct Head_Data_Problem {
    int Head = 0; // its number, from 1
    // Its record was deleted, or its file holds another test there now.
    bool Deleted = false;
    // The other test: sprinkler name, model and nozzle (UTF-8).
    std::string Now;
};

// Reads each head's record from the layout's data folder (each record
// once): heads without data, and heads whose record is no longer the test
// they were placed with (the same testing facility, sprinkler, model,
// nozzle, date and time of test).  A head whose test is not known yet takes
// what its record holds now; one whose record holds the same test in other
// bytes (edited) takes those.  Files and records that cannot be read are
// the evaluation's to report.
std::vector<Head_Data_Problem> Check_Head_Data(Layout_State& Lay);

// The refusal naming the heads (UTF-8).
std::string Head_Data_Message(const Layout_State& Lay,
                              const std::vector<Head_Data_Problem>& Problems);

} // namespace olpra
