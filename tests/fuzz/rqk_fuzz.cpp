// Comparison files (*.rqk) from raw bytes: the reader, and for a file it
// takes, what opening it shows and does: the same bytes written back, the
// list replaced by its two systems, their rows, the cost boxes' texts, the
// analysis they start, and what a save of that state would write.
//
// An input may go on after the file with Typed_Mark and the three texts a
// user types into the cost boxes (separated by NUL, which no one types):
// then Calculate and Save run on those texts, against the file's two
// systems or, when the part before the mark is no comparison file, against
// two systems of the harness's own.
#include <array>
#include <cmath>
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

constexpr std::string_view Typed_Mark = "\n-- typed --\n";

// The three box texts after the mark: NUL ends one; missing ones are empty.
std::array<std::string, 3> Typed_Texts(std::string_view Typed) {
    std::array<std::string, 3> Texts;
    for (std::string& Text : Texts) {
        const std::size_t End = Typed.find('\0');
        Text = std::string(Typed.substr(0, End));
        Typed = End == std::string_view::npos ? std::string_view() : Typed.substr(End + 1);
    }
    return Texts;
}

bool Same_Results(const Economics& A, const Economics& B) {
    return A.Annual_Savings == B.Annual_Savings && A.ROI_Years == B.ROI_Years &&
           A.Interest_Frac == B.Interest_Frac && A.No_Return == B.No_Return;
}

// The analysis of the list's first two systems on what the boxes hold.
Analysis_Inputs Inputs_Of(const Compare_State& List, const std::array<std::string, 3>& Boxes) {
    Analysis_Inputs Inputs;
    Inputs.Annual_Text = Boxes[0];
    Inputs.Replacement_Text = Boxes[1];
    Inputs.Interest_Text = Boxes[2];
    Inputs.Current_Selected = true;
    Inputs.Optional_Selected = true;
    Inputs.Current_SC = Entry_SC(List, 1);
    Inputs.Optional_SC = Entry_SC(List, 2);
    return Inputs;
}

// Calculate on what the boxes hold, after an earlier analysis whose results
// a refusal must leave standing.
std::optional<Analysis_Refusal>
Calculate(const Compare_State& List, const std::array<std::string, 3>& Boxes, Economics& Figures) {
    const Analysis_Inputs Inputs = Inputs_Of(List, Boxes);
    const Economics Before = Figures;
    const auto Refusal = Economic_Analysis(Inputs, Figures);
    if (Refusal) {
        Check(!Refusal->Message.empty() && Refusal->Focus_Box >= 0 && Refusal->Focus_Box < 3);
        Check(Same_Results(Figures, Before));
        return Refusal;
    }
    Check(Figures.No_Return == 0 || Figures.No_Return == -1);
    Check(Figures.Interest_Frac > -1.0f);
    // A payback is a number of years of 0 or more, or none at all.
    Check(std::isfinite(Figures.ROI_Years) && Figures.ROI_Years >= 0);
    const std::string Return = Return_Line(Figures);
    Check(Return.find('-') == std::string::npos);
    Check(!Savings_Line(Figures).empty());
    return Refusal;
}

// What the user typed, calculated and saved; the saved file opened again
// shows the same figures and saves the same again.
void Type_Into_Boxes(const Compare_State& List, const std::array<std::string, 3>& Typed) {
    Economics Figures;
    (void)Calculate(List, {"3000", "1000", "5"}, Figures);
    const auto Typed_Refusal = Calculate(List, Typed, Figures);

    const auto Saved = Comparison_To_Save(List, 1, 2, Typed);
    if (const auto* Problem = std::get_if<std::string>(&Saved)) {
        Check(!Problem->empty());
        return;
    }
    const Comparison_File& Out = std::get<Comparison_File>(Saved);
    for (std::size_t I = 0; I < Typed.size(); ++I) {
        const std::optional<Currency> Value = To_Currency(Box_Value(Typed[I]));
        const Currency Kept = I == 0   ? Out.Header.Annual_Cost
                              : I == 1 ? Out.Header.Replacement_Cost
                                       : Out.Header.Interest_Rate;
        Check(Value && *Value == Kept);
    }
    std::string Error;
    const std::optional<std::string> Bytes = Encode_Comparison(Out, Error);
    Check(Bytes.has_value());
    const Comparison_Read Again = Decode_Comparison(*Bytes);
    Check(Again.File.has_value());
    const Comparison_File& Opened = *Again.File;
    Check(Opened.Current == Out.Current && Opened.Optional == Out.Optional);
    Check(Opened.Header.Annual_Cost == Out.Header.Annual_Cost &&
          Opened.Header.Replacement_Cost == Out.Header.Replacement_Cost &&
          Opened.Header.Interest_Rate == Out.Header.Interest_Rate);

    // Opening shows the kept figures in the boxes and calculates them: the
    // costs are those typed (rounded to four decimals), so
    // the savings and the refusals for the costs are the same.
    const std::array<std::string, 3> Shown = {Currency_Box_Text(Opened.Header.Annual_Cost),
                                              Currency_Box_Text(Opened.Header.Replacement_Cost),
                                              Currency_Box_Text(Opened.Header.Interest_Rate)};
    Compare_State Reopened;
    Replace_Compare_List(Reopened, Opened.Current, Opened.Optional);
    Economics Reopened_Figures;
    const auto Reopened_Refusal = Calculate(Reopened, Shown, Reopened_Figures);
    const bool Exact =
        Exact_In_Box(Opened.Header.Annual_Cost) && Exact_In_Box(Opened.Header.Replacement_Cost);
    if (Exact && Typed_Refusal && Typed_Refusal->Focus_Box < 2) {
        Check(Reopened_Refusal && Reopened_Refusal->Message == Typed_Refusal->Message);
    }
    if (Exact && !Typed_Refusal && !Reopened_Refusal) {
        Check(Reopened_Figures.Annual_Savings == Figures.Annual_Savings);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    std::optional<std::array<std::string, 3>> Typed;
    if (const std::size_t Mark = Bytes.find(Typed_Mark); Mark != std::string_view::npos) {
        Typed = Typed_Texts(Bytes.substr(Mark + Typed_Mark.size()));
        Bytes = Bytes.substr(0, Mark);
    }
    const Comparison_Read Read = Decode_Comparison(Bytes);
    if (!Read.File) {
        Check(!Read.Message.empty());
        if (Typed) {
            Compare_State List;
            Replace_Compare_List(List, {"Current", "40.0 x 35.0", 1.5F, " (5%)", 1},
                                 {"Optional", "40.0 x 40.0", 1.2F, " (5%)", 1});
            Type_Into_Boxes(List, *Typed);
        }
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
    const Analysis_Inputs Inputs = Inputs_Of(List, Boxes);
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
    if (Typed) {
        Type_Into_Boxes(List, *Typed);
    }
    return 0;
}
