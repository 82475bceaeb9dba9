// Comparison files (*.rqk) from raw bytes: the reader, and for a file it
// takes, what opening it shows and does: the same bytes written back, the
// list replaced by its two systems, their rows, the cost boxes' texts, the
// analysis they start, and what a save of that state would write.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "comparison/compare_list.h"
#include "comparison/economics.h"
#include "comparison/rqk_file.h"
#include "comparison/rqk_frm.h"
#include "reader_fuzz_support.h"

using namespace olpra;
using fuzz::Check;

namespace {

// Whether a currency amount survives its box text exactly: the box reads a
// double, which holds fifteen significant digits.
bool Exact_In_Box(Currency Value) {
    return Value > -100000000000000 && Value < 100000000000000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const Comparison_Read Read = Decode_Comparison(Bytes);
    if (!Read.File) {
        Check(!Read.Message.empty());
        return 0;
    }
    const Comparison_File& File = *Read.File;

    std::string Error;
    const std::optional<std::string> Again = Encode_Comparison(File, Error);
    Check(Again.has_value() && *Again == Bytes);

    Compare_State List;
    Replace_Compare_List(List, File.Current, File.Optional);
    Check(List.Compare_Count == 2 && List.Compare_List.size() == 3);
    for (int I = 1; I <= 2; ++I) {
        const auto Row = Compare_Row_Texts(List.Compare_List[static_cast<std::size_t>(I)]);
        Check(Row[0] == List.Compare_List[static_cast<std::size_t>(I)].Description);
    }

    const std::array<std::string, 3> Boxes = {Currency_Box_Text(File.Header.Annual_Cost),
                                              Currency_Box_Text(File.Header.Replacement_Cost),
                                              Currency_Box_Text(File.Header.Interest_Rate)};
    Analysis_Inputs Inputs;
    Inputs.Annual_Text = Boxes[0];
    Inputs.Replacement_Text = Boxes[1];
    Inputs.Interest_Text = Boxes[2];
    Inputs.Current_Selected = true;
    Inputs.Optional_Selected = true;
    Inputs.Current_SC = Entry_SC(List, 1);
    Inputs.Optional_SC = Entry_SC(List, 2);
    Economics Figures;
    if (!Economic_Analysis(Inputs, Figures)) {
        Check(Figures.No_Return == 0 || Figures.No_Return == -1);
        Check(!Savings_Line(Figures).empty() && !Return_Line(Figures).empty());
    }

    const auto Saved = Comparison_To_Save(List, 1, 2, Boxes);
    if (const auto* Out = std::get_if<Comparison_File>(&Saved)) {
        Check(Out->Current == File.Current && Out->Optional == File.Optional);
        for (const auto& [Read_Value, Saved_Value] :
             {std::pair{File.Header.Annual_Cost, Out->Header.Annual_Cost},
              std::pair{File.Header.Replacement_Cost, Out->Header.Replacement_Cost},
              std::pair{File.Header.Interest_Rate, Out->Header.Interest_Rate}}) {
            Check(!Exact_In_Box(Read_Value) || Read_Value == Saved_Value);
        }
    } else {
        Check(!std::get<std::string>(Saved).empty());
    }
    return 0;
}
