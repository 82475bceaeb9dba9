/*
 * Turns a comparison (three currency figures and two system entries) into the bytes of a .rqk file
 * and back, and reads or writes such a file on disk. Encoding first checks that every text fits
 * its 16-bit length, then writes the version mark, the header and each entry in file order through
 * Le_Writer. Decoding checks the mark, reads the header, then reads each entry through Get_Entry,
 * which keeps a cut-off read apart from damage, and finally refuses trailing bytes. Read.File is
 * filled only when every step passes; otherwise only Message is set. Currency_Box_Text turns a
 * stored currency value back into the text the cost boxes show.
 */
#include "comparison/rqk_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/le_io.h"

namespace olpra {

namespace {

constexpr std::string_view Version_Mark = "VERSION2";
// The largest positive 16-bit value, so a text of exactly this length still fits;
// Encode_Comparison refuses longer texts before writing any byte.
constexpr std::size_t Max_Text = 32767; // what the 16-bit length field holds
const std::string Too_Short = "it is too short";

// An entry, or why it could not be read: Cut when the bytes end inside it,
// else the damage found.
struct Entry_Read {
    std::optional<Compare_Entry> Entry;
    bool Cut = false;
    std::string Damage;
};

// Reads the fields in file order (description, spacing, SC, window text, type) and stops at the
// first failure. Read.Entry is set only when every field was read and both checks passed, and
// Decode_Comparison tests Cut before Damage.
Entry_Read Get_Entry(Le_Reader& In) {
    Entry_Read Read;
    // A length the bytes cannot supply marks the entry as cut. A negative length is damage
    // instead, since no byte count could make it valid.
    const auto Text = [&In, &Read]() -> std::optional<std::string> {
        const auto Length = In.Get_Int16();
        if (!Length) {
            Read.Cut = true;
            return std::nullopt;
        }
        if (*Length < 0) {
            Read.Damage = "a text length of " + std::to_string(*Length);
            return std::nullopt;
        }
        auto Bytes = In.Get_Fixed_Text(static_cast<std::size_t>(*Length));
        // On success this leaves Cut false, so a later failure of another kind is not mistaken for
        // a cut.
        Read.Cut = !Bytes;
        return Bytes;
    };
    Compare_Entry Entry;
    auto Description = Text();
    if (!Description) {
        return Read;
    }
    auto Spacing = Text();
    if (!Spacing) {
        return Read;
    }
    const auto SC = In.Get_Float();
    if (!SC) {
        Read.Cut = true;
        return Read;
    }
    auto Window = Text();
    if (!Window) {
        return Read;
    }
    const auto Type = In.Get_Int16();
    if (!Type) {
        Read.Cut = true;
        return Read;
    }
    // No system has an unknown type or a coefficient that is not a number.
    if (*Type < 1 || *Type > 7) {
        // The type is tested before the SC, so an entry with both faults reports its type.
        Read.Damage = "system type " + std::to_string(*Type);
        return Read;
    }
    if (!std::isfinite(*SC)) {
        Read.Damage = "its scheduling coefficient is not a number";
        return Read;
    }
    Entry.Description = std::move(*Description);
    Entry.Spacing_Text = std::move(*Spacing);
    Entry.SC = *SC;
    Entry.SC_Window_Text = std::move(*Window);
    Entry.System_Type = *Type;
    Read.Entry = std::move(Entry);
    return Read;
}

// The version mark as text to show: printable ASCII kept, any other byte
// as a question mark.
std::string Shown_Mark(std::string_view Mark) {
    // A mark holding a control byte, for example, shows that byte as '?', so the message never
    // carries unprintable characters.
    std::string Out;
    for (const char C : Mark) {
        Out += C >= ' ' && C <= '~' ? C : '?';
    }
    return Out;
}

} // namespace

std::optional<std::string> Encode_Comparison(const Comparison_File& File, std::string& Error) {
    // All six texts are checked before anything is written, so Error never comes with partial
    // bytes.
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
    // The mark is written as its eight bare bytes, with no length prefix, to match the fixed-size
    // comparison in Decode_Comparison.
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
    // substr gives the whole input when it is shorter than the mark, so this is valid even for an
    // empty view, which is tested just below.
    const std::string_view Mark = Bytes.substr(0, Version_Mark.size());
    if (Bytes.empty()) {
        Read.Message = "it is empty";
        return Read;
    }
    if (Mark != Version_Mark) {
        // Family is the mark without its last character. A file starting with the family but a
        // different last mark byte is another version. An input that is a proper prefix of the
        // mark, such as "VERS", is too short. Anything else is not a comparison file.
        const std::string_view Family = Version_Mark.substr(0, Version_Mark.size() - 1);
        if (Mark.size() < Version_Mark.size() && Version_Mark.substr(0, Mark.size()) == Mark) {
            Read.Message = Too_Short;
        } else if (Mark.substr(0, Family.size()) == Family) {
            Read.Message = "it is of another version (" + Shown_Mark(Mark) + ")";
        } else {
            Read.Message = "it is not a comparison file";
        }
        return Read;
    }
    // The reader starts after the eight mark bytes; the header holds three currency values.
    Le_Reader In(Bytes.substr(Version_Mark.size()));
    Comparison_File File;
    const auto Annual = In.Get_Currency();
    const auto Replacement = In.Get_Currency();
    const auto Interest = In.Get_Currency();
    // Any header value missing means the bytes ended inside the header.
    if (!Annual || !Replacement || !Interest) {
        Read.Message = Too_Short;
        return Read;
    }
    File.Header = {*Annual, *Replacement, *Interest};
    Entry_Read Entries[2];
    // Entries are numbered 1 (current) and 2 (optional) in the messages. A cut is reported before
    // damage, and the second entry is read only when the first was sound.
    for (int N = 1; N <= 2; ++N) {
        Entry_Read& Entry = Entries[N - 1];
        Entry = Get_Entry(In);
        if (Entry.Cut) {
            Read.Message = Too_Short + ": entry " + std::to_string(N) + " is cut off";
            return Read;
        }
        if (!Entry.Entry) {
            Read.Message = "entry " + std::to_string(N) + " is damaged (" + Entry.Damage + ")";
            return Read;
        }
    }
    // Trailing bytes are refused, so only a file of exactly the expected size is accepted.
    if (In.Remaining() != 0) {
        Read.Message = "it goes on after its second entry";
        return Read;
    }
    File.Current = std::move(*Entries[0].Entry);
    File.Optional = std::move(*Entries[1].Entry);
    Read.File = std::move(File);
    return Read;
}

Comparison_Read Read_Comparison_File(const std::filesystem::path& Path) {
    std::string Bytes;
    // A read failure gives only "Cannot read" and the path; the file-name prefix and the final
    // period are added to decoding messages alone.
    if (!Read_File_Content(Path, Bytes)) {
        Comparison_Read Read;
        Read.Message = "Cannot read " + Path.string();
        return Read;
    }
    Comparison_Read Read = Decode_Comparison(Bytes);
    if (!Read.File) {
        Read.Message = Path.filename().string() + " cannot be opened: " + Read.Message + ".";
    }
    return Read;
}

bool Write_Comparison_File(const std::filesystem::path& Path, const Comparison_File& File,
                           std::string& Error, const Profile_Replacer& Replace) {
    const auto Bytes = Encode_Comparison(File, Error);
    // Replace runs only when encoding succeeded, so Error holds the reason from whichever step
    // failed.
    return Bytes && Replace(Path, *Bytes, Error);
}

// For example, -22500 has magnitude 22500, giving whole part 2 and fraction "2500", trimmed to
// "25", so the result is "-2.25". 15000000 gives 1500 with fraction "0000", trimmed to nothing, so
// the result is "1500". Negating in unsigned arithmetic gives 2^63 for the most negative value.
std::string Currency_Box_Text(Currency Value) {
    // Whole units and ten-thousandths of the magnitude, without overflow at
    // the most negative value.
    const std::uint64_t Magnitude =
        Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    std::string Text = (Value < 0 ? "-" : "") + std::to_string(Magnitude / 10000);
    // Adding 10000 and dropping the leading 1 pads the remainder to four digits; for example, 5
    // becomes "0005".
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
