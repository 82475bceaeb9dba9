/*
 * Works out the radius and strip rectangle a head's data give, and which unit system a layout's
 * stored radii are in. Read_Head_Source loads a profile record or a grid image into a Head_Source
 * that carries its test, whether it is English, and its own radius. Radius_In_System and
 * Strip_In_System convert these into the layout's system using the foot-to-metre factor.
 * Read_Opened_Heads compares each stored radius with both conversions to tell each head's system,
 * collects the heads whose data changed, and settles the layout's system when the heads agree.
 */
#include "layout/layout_units.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <string_view>
#include <utility>
#include <variant>

#include "common/numbers.h"
#include "common/state.h"
#include "common/test_info_rec.h"
#include "grids/grid_file.h"
#include "layout/data_folder.h"

namespace olpra {

namespace {

constexpr float Metres_Per_Foot = 0.3048f;

// Whether Stored is Expected as the layout file gives it back.  The file
// keeps a radius to the last bit, an older file to seven digits: a
// hundred-thousandth tells a radius from one its data were edited to (25
// feet from the 24.99 metres of 82 feet), and the two systems' radii of one
// head differ by a factor above three.
bool Same_Radius(float Stored, float Expected) {
    // The tolerance grows with the expected radius: for 25 it is 0.00025, so 25.0002 matches and
    // 25.001 does not.
    return Expected > 0 && std::isfinite(Expected) &&
           std::fabs(Stored - Expected) <= 1e-5f * Expected;
}

} // namespace

bool English_Profile_Code(std::string_view Units_Code) {
    // Codes are compared after trimming; any code other than 1, 3 or 4, including a blank one,
    // counts as metric.
    const std::string Code = Trim_Field(Units_Code);
    return Code == "1" || Code == "3" || Code == "4";
}

bool English_Grid_Code(const std::string& Grid_Type_Code) {
    return !Metric_Grid_Code(Grid_Type_Code);
}

float Grid_Reach(int Grid_Cols, int Grid_Rows, float Arc) {
    // An arc of exactly 90 reaches across all the columns, and any other arc reaches half the
    // larger side: with 10 columns and 14 rows, a 180 arc gives 7 and a 90 arc gives 10, counted
    // in cells.
    if (Arc == 90.0f) {
        return static_cast<float>(Grid_Cols);
    }
    return static_cast<float>(Grid_Rows > Grid_Cols ? Grid_Rows : Grid_Cols) / 2.0f;
}

float Radius_In_System(float Own_Radius, bool English_Data, std::int16_t Unit_System) {
    // Any Unit_System other than Metric_System is treated as English; 82 feet into metric gives
    // 24.9936, and data already in the layout's system come back unchanged.
    const bool Metric = Unit_System == Metric_System;
    if (English_Data && Metric) {
        return Own_Radius * Metres_Per_Foot;
    }
    if (!English_Data && !Metric) {
        return Own_Radius / Metres_Per_Foot;
    }
    return Own_Radius;
}

Strip_Extent Grid_Strip_Extent(int Grid_Cols, int Grid_Rows, int Head_Col, int Head_Row,
                               float Catch_Spc) {
    Strip_Extent E;
    // Before sides are measured back from the head and After sides forward: with 10 columns, head
    // column 3 and spacing 2, Before_X is -4 and After_X is 14.
    E.Before_X = static_cast<float>(1 - Head_Col) * Catch_Spc;
    E.Before_Y = static_cast<float>(1 - Head_Row) * Catch_Spc;
    E.After_X = static_cast<float>(Grid_Cols - Head_Col) * Catch_Spc;
    E.After_Y = static_cast<float>(Grid_Rows - Head_Row) * Catch_Spc;
    return E;
}

Strip_Extent Strip_In_System(const Strip_Extent& Own, bool English_Data, std::int16_t Unit_System) {
    Strip_Extent E;
    E.Before_X = Radius_In_System(Own.Before_X, English_Data, Unit_System);
    E.Before_Y = Radius_In_System(Own.Before_Y, English_Data, Unit_System);
    E.After_X = Radius_In_System(Own.After_X, English_Data, Unit_System);
    E.After_Y = Radius_In_System(Own.After_Y, English_Data, Unit_System);
    return E;
}

Head_Source Profile_Source(const Test_Info_Rec& Rec) {
    Head_Source Data;
    Data.Test = Rec;
    Data.English = English_Profile_Code(Rec.Get(Test_Field::Units_Code));
    // A profile gives no strip rectangle; its radius is the leading number of Leg_Length, in the
    // profile's own units.
    Data.Own_Radius = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Leg_Length)));
    return Data;
}

std::optional<Head_Source> Read_Head_Source(const std::string& Folder, const std::string& File,
                                            std::int16_t Record_No) {
    const std::string Name = Trim_Field_Right(File);
    const auto Path = Find_Data_File(Folder, Name);
    if (!Path) {
        return std::nullopt;
    }
    if (Is_Profile_Name(Name)) {
        Test_Info_Rec Rec;
        // A record number below 1 is treated as missing, the same as a record that fails to read.
        if (Record_No < 1 || !Read_Data_Record(*Path, true, Record_No, Rec)) {
            return std::nullopt;
        }
        return Profile_Source(Rec);
    }
    // Any name that is not a profile name is read as a grid image; a read that yields no
    // Grid_File_Image gives no source.
    auto Read = Read_Grid_Image(Path->string());
    const auto* Image = std::get_if<Grid_File_Image>(&Read);
    if (Image == nullptr) {
        return std::nullopt;
    }
    const auto Arc = static_cast<float>(Leading_Number(Image->Info.Get(Test_Field::Degree_Of_Arc)));
    Head_Source Data;
    Data.Test = Image->Info;
    Data.English = English_Grid_Code(Image->Grid_Type_Code);
    // The reach is counted in cells, so the catch spacing turns it into a distance in the grid's
    // units.
    Data.Own_Radius = Grid_Reach(Image->Grid_Cols, Image->Grid_Rows, Arc) * Image->Catch_Spc;
    Data.Own_Strip = Grid_Strip_Extent(Image->Grid_Cols, Image->Grid_Rows, Image->Head_Col,
                                       Image->Head_Row, Image->Catch_Spc);
    return Data;
}

Opened_Heads Read_Opened_Heads(const std::vector<Layout_Sprinkler>& Heads,
                               const std::string& Folder) {
    Opened_Heads Out;
    // Data and Told match Heads index for index; index 0 is skipped by the loop and keeps its
    // default.
    Out.Data.resize(Heads.size());
    Out.Told.resize(Heads.size());
    // Heads of one data source share one reading.
    std::map<std::pair<std::string, std::int16_t>, std::optional<Head_Source>> Read;
    bool English_Told = false;
    bool Metric_Told = false;
    for (std::size_t I = 1; I < Heads.size(); ++I) {
        const Layout_Sprinkler& Head = Heads[I];
        const std::string Name = Trim_Field_Right(Head.Profile_File);
        const std::int16_t Record = Is_Profile_Name(Name) ? Head.Record_No : std::int16_t{0};
        // try_emplace inserts an empty entry before the read, so a failed read is cached too and
        // is not repeated for later heads of the same source.
        auto [At, Added] = Read.try_emplace({Name, Record});
        if (Added) {
            At->second = Read_Head_Source(Folder, Head.Profile_File, Record);
        }
        Out.Data[I] = At->second;
        const std::optional<Head_Source>& Data = At->second;
        if (!Data) {
            continue;
        }
        const float In_English = Radius_In_System(Data->Own_Radius, Data->English, English_System);
        const float In_Metric = Radius_In_System(Data->Own_Radius, Data->English, Metric_System);
        // The file keeps no unit, so the stored radius is compared with both conversions, and a
        // match with just one of them tells that head's system.
        const bool English = Same_Radius(Head.Radius, In_English);
        const bool Metric = Same_Radius(Head.Radius, In_Metric);
        // Data without a radius tell nothing.
        const bool Given = In_English > 0 && std::isfinite(In_English);
        Out.Radius_Given = Out.Radius_Given || Given;
        // Matching both or neither tells nothing; matching neither when the data give a radius
        // means the data changed after placing.
        if (English == Metric) {
            // A radius of neither system is data changed since.
            if (!English && Given) {
                Out.Changed.push_back(static_cast<int>(I));
            }
            continue;
        }
        Out.Told[I] = English ? English_System : Metric_System;
        (English ? English_Told : Metric_Told) = true;
    }
    // A system is chosen only when the heads told exactly one; heads that told both, or none,
    // leave System untouched.
    if (English_Told != Metric_Told) {
        Out.System = English_Told ? English_System : Metric_System;
    }
    return Out;
}

std::optional<std::int16_t> Layout_Unit_System(const std::vector<Layout_Sprinkler>& Heads,
                                               const std::string& Folder) {
    // Runs the whole read, caches included, and keeps only the system.
    return Read_Opened_Heads(Heads, Folder).System;
}

} // namespace olpra
