// The placed heads' data checked against the tests the heads were placed
// with.  A head's data are its Placed_Test and the Radius those data give in
// the layout's system: taken together when it is placed, when the layout
// opens and when its record is saved over itself, so that the drawing, the
// printed drawing and the evaluation show the same sprinkler.  The layout
// reads its records by number at every evaluation; another program, or the
// profile window, may have rewritten the files since.  A head whose record
// was deleted, or whose file now holds another test under its number, is
// named, and the evaluation is refused until it is placed again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/layout_state.h"
#include "layout/layout_units.h"

namespace olpra {

// Whether a head has data to draw and evaluate: not a head of a profile file
// whose record was deleted.
bool Head_Has_Data(const Layout_Sprinkler& Head);

// Gives a head the data Source: their test, and their radius (a strip
// head its rectangle too) in the layout's system Unit_System (data that
// give no radius leave the head its own).  True when the radius or the
// rectangle changed.
bool Take_Head_Source(Layout_Sprinkler& Head, const Head_Source& Source, std::int16_t Unit_System);

// A head as the messages name it: "head 3 (spray.prf, record 2)", a grid
// head without the record, a head whose record was deleted with "record
// deleted".  Record_No: the number to name (the head's own unless given).
// Number is the head's number as the window shows it (Head_Numbers).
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
// what its record holds now, keeping its radius; one whose record holds the
// same test in other bytes (edited) takes those, with the radius they give.  Files and records
// that cannot be read are the evaluation's to report.  The heads are
// numbered by their place in Lay_Heads: the caller has sorted them.
std::vector<Head_Data_Problem> Check_Head_Data(Layout_State& Lay);

// The refusal naming the heads (UTF-8).
std::string Head_Data_Message(const Layout_State& Lay,
                              const std::vector<Head_Data_Problem>& Problems);

} // namespace olpra
