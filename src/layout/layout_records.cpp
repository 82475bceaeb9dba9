/*
 * Checks placed heads against their data files and builds the messages about them. Check_Head_Data
 * walks Lay_Heads from index 1 and reads each file and record at most once through two caches. It
 * then either reports the head or brings its Placed_Test, radius and strip rectangle up to date
 * through Take_Head_Source, and marks the layout unsaved when a figure changed. Head_Data_Message
 * and Opened_Data_Message turn the problem and radius-change lists into text, name each head with
 * Head_Name, and stop after Named_Heads entries.
 */
#include "layout/layout_records.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/state.h"
#include "engine/units.h"
#include "layout/data_folder.h"
#include "layout/layout_drawing.h"
#include "profiles/record_moves.h"

namespace olpra {

namespace {

// Joins the trimmed sprinkler name with the model and the nozzle, each after one blank and only
// when not empty, so a missing part leaves no doubled blank; the joined fields are converted from
// Windows-1252 to the UTF-8 the messages use.
std::string Sprinkler_Of(const Test_Info_Rec& Rec) {
    std::string Text = Trim_Field(Rec.Get(Test_Field::Sprinkler_Name));
    for (const Test_Field F : {Test_Field::Sprinkler_Model, Test_Field::Nozzle_Size}) {
        const std::string Part = Trim_Field(Rec.Get(F));
        if (!Part.empty()) {
            Text += " " + Part;
        }
    }
    return Cp1252_To_Utf8(Text);
}

// A distance's unit mark in System: "'" or "M".
std::string Mark_Of(std::int16_t System) {
    return Trim_Field(Units_For_Data(System, false).Dist_Mark);
}

// A changed head's radius as placed and as it is now, with as many decimals
// (one at least) as it takes to tell them apart: a radius its data changed
// by a few hundredths never reads "placed with 25.0, now 25.0".
std::pair<std::string, std::string> Radius_Figures(float Placed, float Now) {
    // Six decimals end the loop: two radii that still print alike there are shown alike rather
    // than widening the pattern without end.
    constexpr int Most_Decimals = 6;
    std::string Pattern = "##0.0";
    // Placed 25.0 and now 25.004: "25.0" against "25.0" and "25.00" against "25.00" match, so the
    // third pass, with pattern "##0.000", returns the first pair of figures that differ.
    for (int Decimals = 1;; ++Decimals) {
        std::string Was = Format_Pattern(Placed, Pattern);
        std::string Is = Format_Pattern(Now, Pattern);
        if (Was != Is || Decimals == Most_Decimals) {
            return {std::move(Was), std::move(Is)};
        }
        Pattern += '0';
    }
}

} // namespace

// A grid file keeps no records, so a grid head always has data here; a profile head has data only
// with a record number from 1 up, and a lower number marks its record as deleted.
bool Head_Has_Data(const Layout_Sprinkler& Head) {
    return Head.Record_No >= 1 || !Is_Profile_Name(Head.Profile_File);
}

std::string Head_Name(int Number, const Layout_Sprinkler& Head, int Record_No) {
    // The default of -1 means the head's own record number; a caller can pass another number to
    // name instead.
    const int Record = Record_No >= 0 ? Record_No : Head.Record_No;
    std::string Text = "head " + std::to_string(Number) + " at X = " + Coordinate_Text(Head.X) +
                       ", Y = " + Coordinate_Text(Head.Y) + " (" +
                       Trim_Field_Right(Head.Profile_File);
    // Only profile files name a record; a grid head's text ends with its file name.
    if (Is_Profile_Name(Head.Profile_File)) {
        Text += Record >= 1 ? ", record " + std::to_string(Record) : ", record deleted";
    }
    return Text + ")";
}

bool Take_Head_Source(Layout_Sprinkler& Head, const Head_Source& Source, std::int16_t Unit_System) {
    // The test is taken even when no figure changes, so a later check finds the same bytes and
    // does not take them again.
    Head.Placed_Test = Source.Test;
    bool Changed = false;
    const float Radius = Radius_In_System(Source.Own_Radius, Source.English, Unit_System);
    // Data that give no radius leave the head the one it has.
    if (Radius > 0 && std::isfinite(Radius) && Radius != Head.Radius) {
        Head.Radius = Radius;
        Changed = true;
    }
    // A strip head's rectangle is its grid's, measured as its radius.
    if ((Head.Type_Index == Half_Strip || Head.Type_Index == Full_Strip) && Source.Own_Strip) {
        const Strip_Extent E = Strip_In_System(*Source.Own_Strip, Source.English, Unit_System);
        if (std::isfinite(E.Before_X) && std::isfinite(E.Before_Y) && std::isfinite(E.After_X) &&
            std::isfinite(E.After_Y) &&
            (E.Before_X != Head.Shape1 || E.Before_Y != Head.Shape2 || E.After_X != Head.Shape3 ||
             E.After_Y != Head.Shape4)) {
            Head.Shape1 = E.Before_X;
            Head.Shape2 = E.Before_Y;
            Head.Shape3 = E.After_X;
            Head.Shape4 = E.After_Y;
            Changed = true;
        }
    }
    // A new test alone does not count as a change: the caller marks the layout unsaved only when a
    // radius or rectangle changed.
    return Changed;
}

std::vector<Head_Data_Problem> Check_Head_Data(Layout_State& Lay) {
    std::vector<Head_Data_Problem> Problems;
    // Each data file found once, each record read once.
    std::map<std::string, std::optional<std::filesystem::path>> Paths;
    std::map<std::pair<std::string, std::int16_t>, std::optional<Head_Source>> Sources;
    for (int H = 1; H <= Lay.Lay_Head_Count(); ++H) {
        Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(H)];
        // A head without data is reported as deleted without any look at the folder.
        if (!Head_Has_Data(Head)) {
            Problems.push_back({H, true, {}});
            continue;
        }
        const std::string Name = Trim_Field_Right(Head.Profile_File);
        auto Found = Paths.find(Name);
        if (Found == Paths.end()) {
            Found = Paths.emplace(Name, Find_Data_File(Lay.Lay_Dir, Name)).first;
        }
        // A missing file or an unreadable record is skipped here, not reported.
        if (!Found->second) {
            continue;
        }
        const std::int16_t Record_No = Is_Profile_Name(Name) ? Head.Record_No : std::int16_t{0};
        const auto Key = std::make_pair(Found->second->string(), Record_No);
        auto Read = Sources.find(Key);
        if (Read == Sources.end()) {
            Read = Sources.emplace(Key, Read_Head_Source(Lay.Lay_Dir, Name, Record_No)).first;
        }
        if (!Read->second) {
            continue;
        }
        // A head placed with a different test is reported with the sprinkler its record now holds,
        // and it is left unchanged.
        if (Head.Placed_Test && !Same_Test(*Head.Placed_Test, Read->second->Test)) {
            Problems.push_back({H, false, Sprinkler_Of(Read->second->Test)});
            continue;
        }
        if (!Head.Placed_Test) {
            // Read first now: the head stands as it was placed.
            Head.Placed_Test = Read->second->Test;
        } else if (Head.Placed_Test->Bytes != Read->second->Test.Bytes &&
                   Take_Head_Source(Head, *Read->second, Lay.Lay_Unit_System)) {
            // Only a known test in other bytes whose taking changed the radius or rectangle marks
            // the layout unsaved; a test read for the first time leaves the head's radius as it
            // is.
            Lay.Lay_Saved = false;
        }
    }
    return Problems;
}

std::string Head_Data_Message(const Layout_State& Lay,
                              const std::vector<Head_Data_Problem>& Problems) {
    std::string Deleted;
    std::string Changed;
    std::size_t Named = 0;
    for (const Head_Data_Problem& P : Problems) {
        // Deleted and changed heads share one limit: with 25 problems, the first 20 in list order
        // are named whatever their kind, and the text ends "... and 5 more heads."
        if (Named == Named_Heads) {
            break;
        }
        ++Named;
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(P.Head)];
        if (P.Deleted) {
            Deleted += "\n" + Head_Name(P.Head, Head);
        } else {
            Changed += "\n" + Head_Name(P.Head, Head) + ": now " + P.Now;
        }
    }
    std::string Text = "These heads have no data of the sprinkler they were placed with, and "
                       "the layout cannot be evaluated:";
    // A group's heading appears only when that group names at least one head.
    if (!Deleted.empty()) {
        Text += "\n\nTheir record was deleted:" + Deleted;
    }
    if (!Changed.empty()) {
        Text += "\n\nTheir file holds another test under their record:" + Changed;
    }
    if (Problems.size() > Named) {
        Text += "\n\n... and " + std::to_string(Problems.size() - Named) + " more heads.";
    }
    return Text + "\n\nPlace these heads again, or erase them.";
}

std::string Opened_Data_Message(const Layout_State& Lay, const std::vector<Radius_Change>& Changes,
                                bool Untold) {
    std::string Text;
    // The unit-system sentence comes first; with no changes the result is that sentence alone, or
    // empty when Untold is false.
    if (Untold) {
        const std::string System =
            Lay.Lay_Unit_System == Metric_System ? "metric units" : "English units";
        Text = "The unit system this layout was made in cannot be told from its heads' data: it "
               "is drawn and evaluated in " +
               System + ", the units chosen, while it is open.";
    }
    if (Changes.empty()) {
        return Text;
    }
    if (!Text.empty()) {
        Text += "\n\n";
    }
    Text += "The data of these heads give another radius than the one they were placed with:";
    const std::string Now_Mark = Mark_Of(Lay.Lay_Unit_System);
    std::size_t Named = 0;
    for (const Radius_Change& Change : Changes) {
        if (Named == Named_Heads) {
            break;
        }
        ++Named;
        const Layout_Sprinkler& Head = Lay.Lay_Heads[static_cast<std::size_t>(Change.Head)];
        // The placed figure comes from the change record and the current one from the head, so the
        // head must already hold its current radius when this runs.
        const auto [Placed, Now] = Radius_Figures(Change.Placed, Head.Radius);
        // The file keeps no unit: a radius whose system the layout cannot
        // tell is its bare figure.
        const std::string Placed_Unit =
            Change.Placed_In ? Mark_Of(*Change.Placed_In) : std::string(" (feet or meters)");
        Text += "\n" + Head_Name(Change.Head, Head) + ": placed with " + Placed + Placed_Unit +
                ", now " + Now + Now_Mark;
    }
    // The changed-radius list follows the same limit of Named_Heads names as the refusal.
    if (Changes.size() > Named) {
        Text += "\n... and " + std::to_string(Changes.size() - Named) + " more heads.";
    }
    return Text + "\n\nThey are drawn and evaluated with their data as they are now.";
}

} // namespace olpra
