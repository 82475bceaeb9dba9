#include "comparison/rqk_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/le_io.h"

namespace olpra {

namespace {

constexpr std::string_view Version_Mark = "VERSION2";
constexpr std::size_t Max_Text = 32767; // what the 16-bit length field holds
constexpr const char* Wrong_File_Type = "Wrong file type";

std::optional<Compare_Entry> Get_Entry(Le_Reader& In) {
    Compare_Entry Entry;
    auto Description = In.Get_Var_Text();
    auto Spacing = In.Get_Var_Text();
    const auto SC = In.Get_Float();
    auto Window = In.Get_Var_Text();
    const auto Type = In.Get_Int16();
    if (In.Failed() || !Description || !Spacing || !SC || !Window || !Type) {
        return std::nullopt;
    }
    // No system has an unknown type or a coefficient that is not a number.
    if (*Type < 1 || *Type > 7 || !std::isfinite(*SC)) {
        return std::nullopt;
    }
    Entry.Description = std::move(*Description);
    Entry.Spacing_Text = std::move(*Spacing);
    Entry.SC = *SC;
    Entry.SC_Window_Text = std::move(*Window);
    Entry.System_Type = *Type;
    return Entry;
}

} // namespace

std::optional<std::string> Encode_Comparison(const Comparison_File& File, std::string& Error) {
    for (const Compare_Entry* Entry : {&File.Current, &File.Optional}) {
        for (const std::string* Text :
             {&Entry->Description, &Entry->Spacing_Text, &Entry->SC_Window_Text}) {
            if (Text->size() > Max_Text) {
                Error = "A text of the comparison is longer than 32767 characters";
                return std::nullopt;
            }
        }
    }
    Le_Writer Out;
    Out.Put_Fixed_Text(Version_Mark, Version_Mark.size());
    Out.Put_Currency(File.Header.Annual_Cost);
    Out.Put_Currency(File.Header.Replacement_Cost);
    Out.Put_Currency(File.Header.Interest_Rate);
    for (const Compare_Entry* Entry : {&File.Current, &File.Optional}) {
        Out.Put_Var_Text(Entry->Description);
        Out.Put_Var_Text(Entry->Spacing_Text);
        Out.Put_Float(Entry->SC);
        Out.Put_Var_Text(Entry->SC_Window_Text);
        Out.Put_Int16(Entry->System_Type);
    }
    return Out.Bytes();
}

Comparison_Read Decode_Comparison(std::string_view Bytes) {
    Comparison_Read Read;
    Read.Message = Wrong_File_Type;
    if (Bytes.substr(0, Version_Mark.size()) != Version_Mark) {
        return Read;
    }
    Le_Reader In(Bytes.substr(Version_Mark.size()));
    Comparison_File File;
    const auto Annual = In.Get_Currency();
    const auto Replacement = In.Get_Currency();
    const auto Interest = In.Get_Currency();
    if (!Annual || !Replacement || !Interest) {
        return Read;
    }
    File.Header = {*Annual, *Replacement, *Interest};
    auto Current = Get_Entry(In);
    if (!Current) {
        return Read;
    }
    auto Optional = Get_Entry(In);
    if (!Optional || In.Remaining() != 0) {
        return Read;
    }
    File.Current = std::move(*Current);
    File.Optional = std::move(*Optional);
    Read.File = std::move(File);
    Read.Message.clear();
    return Read;
}

Comparison_Read Read_Comparison_File(const std::filesystem::path& Path) {
    std::string Bytes;
    if (!Read_File_Content(Path, Bytes)) {
        Comparison_Read Read;
        Read.Message = "Cannot read " + Path.string();
        return Read;
    }
    return Decode_Comparison(Bytes);
}

bool Write_Comparison_File(const std::filesystem::path& Path, const Comparison_File& File,
                           std::string& Error, const Profile_Replacer& Replace) {
    const auto Bytes = Encode_Comparison(File, Error);
    return Bytes && Replace(Path, *Bytes, Error);
}

std::string Currency_Box_Text(Currency Value) {
    // Whole units and ten-thousandths of the magnitude, without overflow at
    // the most negative value.
    const std::uint64_t Magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    std::string Text = (Value < 0 ? "-" : "") + std::to_string(Magnitude / 10000);
    std::string Fraction = std::to_string(Magnitude % 10000 + 10000).substr(1);
    while (!Fraction.empty() && Fraction.back() == '0') {
        Fraction.pop_back();
    }
    if (!Fraction.empty()) {
        Text += "." + Fraction;
    }
    return Text;
}

} // namespace olpra
