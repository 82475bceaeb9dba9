// The number texts every typed box and printed figure goes through: the
// leading-number reader, the format patterns, the unpatterned float texts and
// the pressure shown from a record.  The input is split at its first NUL into
// a format pattern and a number text (no NUL: the whole input is both); its
// first eight bytes are also taken as a raw double, so that infinities, NaNs
// and subnormals reach the formatters too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/pressure.h"
#include "common/state.h"
#include "common/test_info_rec.h"
#include "engine/units.h"

namespace {

void Use(const std::string& Text) {
    // Reading every character keeps the work from being optimised away and
    // lets the sanitizers see each byte.
    volatile char Sink = 0;
    for (char C : Text)
        Sink = static_cast<char>(Sink ^ C);
    (void)Sink;
}

void Format_All(double Value, std::string_view Pattern) {
    Use(olpra::Format_Pattern(Value, Pattern));
    Use(olpra::Float_Text(static_cast<float>(Value)));
    Use(olpra::Double_Text(Value));
    (void)olpra::Round_To_Int16(Value);
    (void)olpra::Round_To_Int32(Value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    const std::size_t Split = Input.find('\0');
    const std::string_view Pattern =
        Split == std::string_view::npos ? Input : Input.substr(0, Split);
    const std::string_view Number =
        Split == std::string_view::npos ? Input : Input.substr(Split + 1);

    const double Value = olpra::Leading_Number(Number);
    Format_All(Value, Pattern);

    if (Size >= sizeof(double)) {
        double Raw = 0;
        std::memcpy(&Raw, Data, sizeof Raw);
        Format_All(Raw, Pattern);
        float Raw_Float = 0;
        std::memcpy(&Raw_Float, Data, sizeof Raw_Float);
        Use(olpra::Float_Text(Raw_Float));
    }

    // The pressure as the windows show it, in both unit systems.
    olpra::Test_Info_Rec Rec;
    Rec.Set(olpra::Test_Field::Base_Pressure, Number);
    olpra::Unit_State Units;
    olpra::Set_English_Units(Units);
    Use(olpra::Pressure_Text(Rec, Units.Cur_Units, Pattern));
    olpra::Set_Metric_Units(Units);
    Units.Cur_Units.Press_Factor = 6.894757F;
    Use(olpra::Pressure_Text(Rec, Units.Cur_Units, Pattern));
    return 0;
}
