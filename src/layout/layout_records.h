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

#include <cstddef>
#include <cstdint>
#include <optional>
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

// The longest list of heads a message names one by one.
inline constexpr std::size_t Named_Heads = 20;

// A head as the messages name it, by its number and its place as the
// window's coordinate boxes show places (grid units from the layout's left
// and top edges): "head 3 at X = 12.0, Y = 30.0 (spray.prf, record 2)", a
// grid head without the record, a head whose record was deleted with
// "record deleted".  Number is the head's place in Lay_Heads, which no
// record's delete changes (Run Time and the evaluation sort the heads, and
// erasing a head moves the later ones up).  Record_No: the number to name
// (the head's own unless given).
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
// same test in other bytes (edited) takes those, with the radius they give.
// Files and records that cannot be read are the evaluation's to report.
// The order of the heads does not matter: Run Time and the evaluation check
// before they sort, so that a refusal numbers the heads as every other
// message does.
std::vector<Head_Data_Problem> Check_Head_Data(Layout_State& Lay);

// The refusal naming the heads (UTF-8).
std::string Head_Data_Message(const Layout_State& Lay,
                              const std::vector<Head_Data_Problem>& Problems);

// A head of an opened layout whose stored radius is not what its data give
// in the system the layout opens in.
struct Radius_Change {
    int Head = 0; // its place in Lay_Heads
    // The radius the layout file keeps, and the system it is in where the
    // layout can tell: told by the head's own data, or by the other heads'.
    float Placed = 0;
    std::optional<std::int16_t> Placed_In;
};

// What Open says of its heads' data (UTF-8), empty when nothing: that the
// system could not be told (Untold: the heads' data give radii but tell no
// one system; the layout opens in Lay_Unit_System), and the heads whose
// radius changed, each with the radius it keeps as its figure, in its own
// system where that is known, and with enough decimals to show the change.
std::string Opened_Data_Message(const Layout_State& Lay, const std::vector<Radius_Change>& Changes,
                                bool Untold);

} // namespace olpra
