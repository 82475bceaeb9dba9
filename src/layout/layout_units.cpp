#include "layout/layout_units.h"

#include <cmath>
#include <map>
#include <utility>
#include <variant>

#include "common/numbers.h"
#include "common/state.h"
#include "common/test_info_rec.h"
#include "grids/grid_file.h"
#include "layout/data_folder.h"
#include "layout/sprinkler_source.h"

namespace olpra {

namespace {

// Whether Stored is Expected as the layout file gives it back: the two
// systems' radii of one head differ by a factor above three, so a
// thousandth tells them apart whatever the file's digits.
bool Same_Radius(float Stored, float Expected) {
    return Expected > 0 && std::isfinite(Expected) &&
           std::fabs(Stored - Expected) <= 1e-3f * Expected;
}

} // namespace

float Grid_Reach(int Grid_Cols, int Grid_Rows, float Arc) {
    if (Arc == 90.0f) {
        return static_cast<float>(Grid_Cols);
    }
    return static_cast<float>(Grid_Rows > Grid_Cols ? Grid_Rows : Grid_Cols) / 2.0f;
}

float Radius_In_System(float Own_Radius, bool English_Data, std::int16_t Unit_System) {
    return English_Data && Unit_System == Metric_System ? Own_Radius * 0.3048f : Own_Radius;
}

std::optional<Head_Data_Radius>
Read_Head_Data_Radius(const std::string& Folder, const std::string& File, std::int16_t Record_No) {
    const std::string Name = Trim_Field_Right(File);
    const auto Path = Find_Data_File(Folder, Name);
    if (!Path) {
        return std::nullopt;
    }
    Head_Data_Radius Data;
    if (Is_Profile_Name(Name)) {
        Test_Info_Rec Rec;
        if (Record_No < 1 || !Read_Data_Record(*Path, true, Record_No, Rec)) {
            return std::nullopt;
        }
        Data.English = English_Profile_Code(Rec.Get(Test_Field::Units_Code));
        Data.Own_Radius = static_cast<float>(Leading_Number(Rec.Get(Test_Field::Leg_Length)));
        return Data;
    }
    auto Read = Read_Grid_Image(Path->string());
    const auto* Image = std::get_if<Grid_File_Image>(&Read);
    if (Image == nullptr) {
        return std::nullopt;
    }
    const auto Arc = static_cast<float>(Leading_Number(Image->Info.Get(Test_Field::Degree_Of_Arc)));
    Data.English = English_Grid_Code(Image->Grid_Type_Code);
    Data.Own_Radius = Grid_Reach(Image->Grid_Cols, Image->Grid_Rows, Arc) * Image->Catch_Spc;
    return Data;
}

std::optional<std::int16_t> Layout_Unit_System(const std::vector<Layout_Sprinkler>& Heads,
                                               const std::string& Folder) {
    // Heads of one data source share one reading.
    std::map<std::pair<std::string, std::int16_t>, std::optional<Head_Data_Radius>> Read;
    std::optional<std::int16_t> Told;
    for (std::size_t I = 1; I < Heads.size(); ++I) {
        const Layout_Sprinkler& Head = Heads[I];
        const std::string Name = Trim_Field_Right(Head.Profile_File);
        const std::int16_t Record = Is_Profile_Name(Name) ? Head.Record_No : std::int16_t{0};
        auto [At, Added] = Read.try_emplace({Name, Record});
        if (Added) {
            At->second = Read_Head_Data_Radius(Folder, Head.Profile_File, Record);
        }
        const std::optional<Head_Data_Radius>& Data = At->second;
        if (!Data || !Data->English) {
            continue;
        }
        const bool English =
            Same_Radius(Head.Radius, Radius_In_System(Data->Own_Radius, true, English_System));
        const bool Metric =
            Same_Radius(Head.Radius, Radius_In_System(Data->Own_Radius, true, Metric_System));
        if (English == Metric) {
            // A radius of neither system (the record was changed since)
            // tells nothing.
            continue;
        }
        const std::int16_t System = English ? English_System : Metric_System;
        if (Told && *Told != System) {
            return std::nullopt;
        }
        Told = System;
    }
    return Told;
}

} // namespace olpra
