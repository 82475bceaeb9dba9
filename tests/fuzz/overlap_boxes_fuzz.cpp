// The overlap window's boxes as typed text, through the window's checks into
// one evaluation of a profile: no typed value may hang or exhaust the engine.
// The input's lines are: the spacing type (its first byte picks one of the
// seven option buttons), the four spacing boxes, the manual overlap catchment
// spacing (the "Manual" option is on when the line is there), the SC window
// box and the "Repeating" box ("1" ticks it).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/state.h"
#include "common/test_info_rec.h"
#include "engine/overlap.h"
#include "overlap/evaluation.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"

namespace {

// A rotor tested with 20 catch cans 2 feet apart (radius of throw 40 feet).
olpra::Test_Info_Rec Tested_Record() {
    using olpra::Test_Field;
    olpra::Test_Info_Rec R;
    R.Bytes.fill(' ');
    R.Set(Test_Field::Sprinkler_Name, "ROTOR");
    R.Set(Test_Field::Base_Pressure, "50");
    R.Set(Test_Field::Units_Code, " 4");
    R.Set(Test_Field::Catch_Spacing, olpra::Int_To_Str2(200));
    R.Set(Test_Field::Num_Catchments, "20");
    R.Set(Test_Field::Test_Duration, "60");
    R.Set(Test_Field::Flow_Rate, "3.5");
    R.Set(Test_Field::Degree_Of_Arc, "360");
    R.Set(Test_Field::Mins_Per_Rev, "2");
    for (int K = 0; K <= 60; ++K) {
        R.Set_Catch_Slot(K, std::to_string(K <= 20 ? 300 - 10 * K : 0) + "\r");
    }
    return R;
}

std::vector<std::string> Lines_Of(std::string_view Input) {
    std::vector<std::string> Lines;
    while (Lines.size() < 8) {
        const std::size_t End = Input.find('\n');
        Lines.emplace_back(Input.substr(0, End));
        if (End == std::string_view::npos)
            break;
        Input.remove_prefix(End + 1);
    }
    return Lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const olpra::Test_Info_Rec Record = Tested_Record();
    const std::vector<std::string> Lines =
        Lines_Of(std::string_view(reinterpret_cast<const char*>(Data), Size));
    const auto Line = [&Lines](std::size_t I) {
        return I < Lines.size() ? Lines[I] : std::string();
    };

    olpra::Program_State State;
    if (olpra::Derive_Radial_Profile(Record, State.Units, State.Profile) !=
        olpra::Load_Status::Ok) {
        __builtin_trap();
    }
    State.Cur_Test = Record;
    const std::string Type = Line(0);
    State.Spacing.Spc_Type =
        static_cast<std::int16_t>(1 + (Type.empty() ? 0 : static_cast<unsigned char>(Type[0]) % 7));
    State.Spacing.Data_Source = olpra::Source_Profile;

    if (Lines.size() > 6) {
        const std::optional<std::int16_t> Percent = olpra::SC_Window_Box_Percent(Line(6));
        if (!Percent)
            return 0;
        State.Settings.SC_Window_Pct = *Percent;
    }
    olpra::Overlap_Inputs Inputs;
    Inputs.Opt_OVS_Manual = Lines.size() > 5;
    Inputs.Txt_OVS = Line(5);
    Inputs.Chk_Offset = Line(7) == "1" ? 1 : 0;

    const olpra::Spacing_Boxes Boxes = {std::string(), Line(1), Line(2), Line(3), Line(4)};
    if (State.Spacing.Spc_Type != olpra::Single_Head &&
        olpra::Check_Spacing_Boxes(State, Boxes).has_value()) {
        return 0;
    }
    olpra::Read_Spacing_Boxes(State, Boxes);
    (void)olpra::Evaluate_Overlap(State, Inputs, nullptr, true);
    return 0;
}
