// A profile file of any bytes, taken the way the profile window takes it:
// opened, its records counted and listed, every field decoded as the record
// list and the record editor show it, each record loaded and, where the load
// succeeds and the radius of throw lets the overlap window take it, evaluated
// (overlap pattern, statistics and SC) on several spacing types.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "common/state.h"
#include "engine/units.h"
#include "overlap/evaluation.h"
#include "profiles/profile_file.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"

namespace {

std::filesystem::path Input_Path;

void Use(const std::string& Text) {
    volatile char Sink = 0;
    for (char C : Text)
        Sink = static_cast<char>(Sink ^ C);
    (void)Sink;
}

// The record's line of the record list, in the unit set the list puts in
// force for it.
void List_Record(const olpra::Test_Info_Rec& Rec, olpra::Unit_State& Units) {
    using olpra::Test_Field;
    olpra::Set_English_Units(Units);
    const std::string_view Code = Rec.Get(Test_Field::Units_Code);
    if (Code == " 2" || Code == " 5")
        olpra::Reset_Unit_Factors(Units);
    Use(olpra::Cp1252_To_Utf8(olpra::Trim_Trailing_Blanks(Rec.Get(Test_Field::Sprinkler_Name))));
    Use(olpra::Cp1252_To_Utf8(Rec.Get(Test_Field::Sprinkler_Model)));
    Use(olpra::Cp1252_To_Utf8(Rec.Get(Test_Field::Nozzle_Size)));
    Use(olpra::Pressure_Text(Rec, Units.Cur_Units, "##0.0"));
    Use(olpra::Cp1252_To_Utf8(Rec.Get(Test_Field::Test_Date)));
    Use(std::string(olpra::Trim_Blanks(Rec.Get(Test_Field::Record_Number))));
}

// Every field as the record editor's boxes, catch list and spacing box show
// them.
void Edit_Record(const olpra::Test_Info_Rec& Rec, olpra::Unit_State& Units) {
    using olpra::Test_Field;
    for (std::size_t F = 0; F < olpra::Test_Field_Count; ++F) {
        Use(olpra::Cp1252_To_Utf8(
            olpra::Trim_Trailing_Blanks(Rec.Get(static_cast<Test_Field>(F)))));
    }
    const double Code = olpra::Leading_Number(Rec.Get(Test_Field::Units_Code));
    olpra::Set_Units_For_Data(Units, Code == 2 || Code == 5);
    const auto Num_Catch = std::clamp<std::int16_t>(
        olpra::Round_To_Int16(olpra::Leading_Number(Rec.Get(Test_Field::Num_Catchments))), 0,
        olpra::Max_Catch);
    for (int K = 0; K <= olpra::Max_Catch; ++K) {
        const auto V = static_cast<float>(olpra::Leading_Number(Rec.Catch_Slot(K).substr(0, 4)) /
                                          Units.Value_Round);
        Use(olpra::Format_Pattern(V, Units.Cur_Units.Depth_Format));
    }
    Use(std::to_string(Num_Catch));
    const float Spacing =
        (Code == 5 || Rec.Get(Test_Field::Units_Code) == " 4")
            ? olpra::Str2_To_Value(Rec.Get(Test_Field::Catch_Spacing))
            : static_cast<float>(olpra::Leading_Number(Rec.Get(Test_Field::Catch_Spacing)));
    Use(olpra::Float_Text(Spacing));
}

// The overlap window's evaluation of the loaded record, with distances taken
// from its radius of throw as a user would type them.
void Evaluate(olpra::Program_State& State) {
    const float Radius = State.Profile.Radius_Throw;
    if (!(Radius > 1.0f))
        return; // the profile window refuses it: "Radius is too small"
    // The window search of the SC dominates an evaluation: one spacing takes
    // the automatic overlap catchment spacing, the others a manual one of a
    // sixth of the radius, which keeps their patterns small.
    struct Spacing_Case {
        std::int16_t Type;
        float Heads, Laterals, Offset_Dist, Width;
        bool Manual;
    };
    static constexpr std::array<Spacing_Case, 5> Cases = {{
        {olpra::Rectangular, 1.0f, 1.0f, 0, 0, false},
        {olpra::Triangular, 1.1f, 0.9f, 0, 0, true},
        {olpra::Offset, 0.9f, 0.8f, 0.3f, 0, true},
        {olpra::Single_Row, 1.2f, 2.0f, 0, 0, true},
        {olpra::Double_Row, 0.8f, 0.6f, 0.2f, 1.5f, true},
    }};
    for (const Spacing_Case& C : Cases) {
        State.Spacing.Spc_Type = C.Type;
        State.Spacing.Data_Source = olpra::Source_Profile;
        olpra::Spacing_Boxes Boxes;
        Boxes[1] = olpra::Float_Text(Radius * C.Heads);
        Boxes[2] = olpra::Float_Text(Radius * C.Laterals);
        Boxes[3] = olpra::Float_Text(Radius * C.Offset_Dist);
        Boxes[4] = olpra::Float_Text(Radius * C.Width);
        olpra::Overlap_Inputs Inputs;
        Inputs.Opt_OVS_Manual = C.Manual;
        Inputs.Txt_OVS = olpra::Float_Text(Radius / 6.0f);
        if (auto Refusal = olpra::Check_Spacing_Boxes(State, Boxes)) {
            Use(*Refusal);
            continue;
        }
        olpra::Read_Spacing_Boxes(State, Boxes);
        const olpra::Overlap_Status Status = olpra::Evaluate_Overlap(State, Inputs, nullptr, true);
        Use(olpra::Overlap_Status_Text(Status));
        if (Status == olpra::Overlap_Status::Ok) {
            Use(olpra::Format_Pattern(State.Stats.Stat_CU, "##0%"));
            Use(olpra::Format_Pattern(State.Stats.Stat_SC, "##0.0"));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string Folder = (std::filesystem::temp_directory_path() / "olpra_fuzz_XXXXXX").string();
    if (mkdtemp(Folder.data()) == nullptr)
        std::abort();
    Input_Path = std::filesystem::path(Folder) / "FUZZ.PRF";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    {
        std::ofstream Out(Input_Path, std::ios::binary | std::ios::trunc);
        Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    }
    olpra::Profile_File File;
    if (!File.Open(Input_Path))
        return 0;
    const std::int32_t Count =
        std::min<std::int32_t>(File.Record_Count(), olpra::Max_Profile_Records);
    olpra::Unit_State List_Units;
    for (std::int32_t N = 1; N <= Count; ++N) {
        olpra::Test_Info_Rec Rec;
        if (!File.Read(N, Rec))
            break;
        List_Record(Rec, List_Units);
        Edit_Record(Rec, List_Units);
    }
    File.Close();

    for (std::int32_t N = 1; N <= Count; ++N) {
        olpra::Program_State State;
        const olpra::Load_Status Status =
            olpra::Load_Profile(Input_Path.string(), N, State.Cur_Test, State.Units, State.Profile);
        Use(olpra::Load_Status_Text(Status));
        if (Status == olpra::Load_Status::Ok)
            Evaluate(State);
    }
    return 0;
}
