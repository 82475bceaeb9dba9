// What the reader harnesses share: a check that stops the run where the
// fuzzer sees it, the scripted answers to every message a window would show,
// the small test data the layout harness keeps in its data folder, and the
// seed programs' file writing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "common/test_info_rec.h"
#include "grids/grid_file.h"
#include "platform/dialogs.h"

namespace olpra::fuzz {

inline void Check(bool Holds) {
    if (!Holds) {
        std::abort();
    }
}

// The scripted responder in force for the whole run; its log is cleared by
// every input so that a long run does not grow it.
inline platform::Scripted_Dialogs& Script() {
    static platform::Scripted_Dialogs* Scripted = [] {
        auto Own = std::make_unique<platform::Scripted_Dialogs>();
        platform::Scripted_Dialogs* Kept = Own.get();
        static std::unique_ptr<platform::Dialogs> Previous =
            platform::Install_Dialogs(std::move(Own));
        return Kept;
    }();
    return *Scripted;
}

// A full-circle English profile record: six cans a foot apart, tested for
// 60 minutes.
inline Test_Info_Rec Sample_Profile_Record() {
    Test_Info_Rec R;
    R.Bytes.fill(' ');
    R.Set(Test_Field::Record_Number, "1");
    R.Set(Test_Field::Testing_Facility, "Lab");
    R.Set(Test_Field::Sprinkler_Name, "SPRAY");
    R.Set(Test_Field::Sprinkler_Model, "M1");
    R.Set(Test_Field::Nozzle_Size, "#4");
    R.Set(Test_Field::Base_Pressure, "30");
    R.Set(Test_Field::Units_Code, " 1");
    R.Set(Test_Field::Catch_Spacing, "1");
    R.Set(Test_Field::Num_Catchments, "6");
    R.Set(Test_Field::Test_Duration, "60");
    R.Set(Test_Field::Degree_Of_Arc, "360");
    R.Set_Catch_Slot(0, "550");
    for (int K = 1; K <= 6; ++K) {
        R.Set_Catch_Slot(K, std::to_string(600 - 50 * K));
    }
    return R;
}

// A small grid file: Rows x Cols catches falling off from the head, which
// stands in its centre cell (code "2") or between the cells (code "0"); an
// audit grid (code "3") has no head and carries its layout record.
inline Grid_File_Image Sample_Grid(int Rows, int Cols, const std::string& Code,
                                   const std::string& Audit_Record = {}) {
    Grid_File_Image G;
    G.Grid_Rows = static_cast<std::int16_t>(Rows);
    G.Grid_Cols = static_cast<std::int16_t>(Cols);
    G.Catch_Spc = 2;
    G.Grid_Type_Code = Code;
    G.Info.Bytes.fill(' ');
    G.Info.Set(Test_Field::Record_Number, "1");
    G.Info.Set(Test_Field::Sprinkler_Name, "GRIDHEAD");
    G.Info.Set(Test_Field::Sprinkler_Model, "G1");
    G.Info.Set(Test_Field::Nozzle_Size, "N");
    G.Info.Set(Test_Field::Base_Pressure, "40");
    G.Info.Set(Test_Field::Test_Duration, "60");
    G.Info.Set(Test_Field::Degree_Of_Arc, "360");
    G.Info.Set(Test_Field::Testing_Facility, "Lab");
    const int Mid_Row = (Rows + 1) / 2;
    const int Mid_Col = (Cols + 1) / 2;
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            const int Far = std::abs(R - Mid_Row) + std::abs(C - Mid_Col);
            G.Values.push_back(static_cast<float>(std::max(0, 900 - 100 * Far)));
        }
    }
    G.Audit_Record = Audit_Record;
    if (Code == "0") {
        G.Head_Row = static_cast<std::int16_t>(Mid_Row);
        G.Head_Col = static_cast<std::int16_t>(Mid_Col);
    } else if (Code == "2") {
        G.Values[static_cast<std::size_t>((Mid_Row - 1) * Cols + (Mid_Col - 1))] = 9999;
        G.Head_Row = static_cast<std::int16_t>(Mid_Row);
        G.Head_Col = static_cast<std::int16_t>(Mid_Col);
    }
    return G;
}

// Writes one seed file into the folder given as the seed program's first
// argument; false (with the reason shown) when it could not.
inline bool Write_Seed(const std::string& Folder, const std::string& Name,
                       const std::string& Bytes) {
    std::ofstream Out(Folder + "/" + Name, std::ios::binary | std::ios::trunc);
    Out << Bytes;
    if (!Out.flush()) {
        std::cerr << "cannot write " << Folder << "/" << Name << "\n";
        return false;
    }
    return true;
}

} // namespace olpra::fuzz
