/*
 * Reads and writes the sprinkler list file and holds the line and item helpers that the layout
 * codec also uses. On writing, Sprinkler_List_From copies the layout state into an image,
 * Write_Sprinkler_List checks every data file name, and Format_Sprinkler_List's text goes out
 * through the replacer. On reading, Parse_Sprinkler_List builds a whole image from the bytes or
 * refuses it, and only Commit_Sprinkler_List changes the layout state. Names are held as UTF-8 in
 * memory and as code page 1252 in the file.
 */
#include "layout/sprinkler_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/cp1252.h"

namespace olpra {

// ---- Lines and items ------------------------------------------------------------

Text_Lines::Text_Lines(const std::string& Bytes) : Bytes_(Bytes) {}

// Each line is a view into Bytes_, so the string given at construction must outlive the reader and
// every line it returns. A CR just before the LF is dropped, so "a\r\nb" gives "a" and then "b".
std::optional<std::string_view> Text_Lines::Next() {
    if (Pos_ >= Bytes_.size()) {
        return std::nullopt;
    }
    const std::size_t End = Bytes_.find('\n', Pos_);
    const std::size_t Stop = End == std::string::npos ? Bytes_.size() : End;
    std::string_view Line(Bytes_.data() + Pos_, Stop - Pos_);
    if (!Line.empty() && Line.back() == '\r') {
        Line.remove_suffix(1);
    }
    // Past the last LF, Pos_ reaches the end, so a file that ends with a line end gives no extra
    // empty line.
    Pos_ = End == std::string::npos ? Bytes_.size() : End + 1;
    return Line;
}

namespace {

// Only spaces and tabs are removed; other blanks stay in the item.
std::string_view Trim_Blanks(std::string_view S) {
    while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) {
        S.remove_prefix(1);
    }
    while (!S.empty() && (S.back() == ' ' || S.back() == '\t')) {
        S.remove_suffix(1);
    }
    return S;
}

// The item without a leading "+" (from_chars takes none).
std::string_view Number_Part(std::string_view Item) {
    Item = Trim_Blanks(Item);
    if (!Item.empty() && Item.front() == '+') {
        Item.remove_prefix(1);
    }
    return Item;
}

} // namespace

// An empty line gives one empty item, and "1,,2" gives three items with an empty one in the
// middle, which the number readers then refuse.
std::vector<std::string_view> Split_Items(std::string_view Line) {
    std::vector<std::string_view> Items;
    std::size_t Start = 0;
    while (true) {
        const std::size_t Comma = Line.find(',', Start);
        if (Comma == std::string_view::npos) {
            Items.push_back(Trim_Blanks(Line.substr(Start)));
            return Items;
        }
        Items.push_back(Trim_Blanks(Line.substr(Start, Comma - Start)));
        Start = Comma + 1;
    }
}

// The whole item must be read. "1.5x" is refused, and so is any value from_chars marks as out of
// range. Infinities and NaN are refused by the isfinite check.
std::optional<float> Float_Item(std::string_view Item) {
    Item = Number_Part(Item);
    if (Item.empty()) {
        return std::nullopt;
    }
    float Value = 0;
    const auto [Ptr, Ec] = std::from_chars(Item.data(), Item.data() + Item.size(), Value);
    if (Ec != std::errc() || Ptr != Item.data() + Item.size() || !std::isfinite(Value)) {
        return std::nullopt;
    }
    return Value;
}

// The item is read as a double, so "3.0" and "1e2" count as whole (3 and 100). The fraction and
// both bounds are checked on the double before the cast, so the cast always gets a value within
// [Low, High].
std::optional<std::int32_t> Whole_Item(std::string_view Item, std::int32_t Low, std::int32_t High) {
    Item = Number_Part(Item);
    if (Item.empty()) {
        return std::nullopt;
    }
    double Value = 0;
    const auto [Ptr, Ec] = std::from_chars(Item.data(), Item.data() + Item.size(), Value);
    if (Ec != std::errc() || Ptr != Item.data() + Item.size() || !std::isfinite(Value) ||
        Value != std::floor(Value) || Value < Low || Value > High) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(Value);
}

// A lone quote fails because the first and last quotes must differ, and anything but blanks
// outside the quotes fails. Quotes in between stay in the text, so "a"b" gives a"b.
std::optional<std::string> Quoted_Item(std::string_view Line) {
    const std::size_t First = Line.find('"');
    const std::size_t Last = Line.rfind('"');
    if (First == std::string_view::npos || Last == First) {
        return std::nullopt;
    }
    if (!Trim_Blanks(Line.substr(0, First)).empty() ||
        !Trim_Blanks(Line.substr(Last + 1)).empty()) {
        return std::nullopt;
    }
    return std::string(Line.substr(First + 1, Last - First - 1));
}

std::string Float_Item_Text(float Value) {
    char Buffer[64];
    // Without a format argument, to_chars gives the shortest round-trip text. If the buffer is too
    // small, the text "0" is returned.
    const auto [Ptr, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return Ec == std::errc() ? std::string(Buffer, Ptr) : std::string("0");
}

bool Is_Plain_Base_Name(std::string_view Name) {
    if (Name.empty() || Name == "." || Name == "..") {
        return false;
    }
    return std::none_of(Name.begin(), Name.end(), [](char C) {
        const auto U = static_cast<unsigned char>(C);
        // The bytes are checked one by one, so the bytes of multibyte UTF-8 characters (0x80 and
        // up) pass.
        return C == '/' || C == '\\' || C == '"' || U < 0x20 || U == 0x7F;
    });
}

bool Is_Storable_Data_Name(std::string_view Name) {
    // A name passes only if converting it to code page 1252 and back gives the same UTF-8 bytes,
    // which the reader needs in order to get the same name back.
    return Is_Plain_Base_Name(Name) && Cp1252_To_Utf8(Utf8_To_Cp1252(Name)) == Name;
}

std::string Shown_Name(std::string_view Name) {
    std::string Out(Name);
    for (char& C : Out) {
        const auto U = static_cast<unsigned char>(C);
        if (U < 0x20 || U == 0x7F) {
            C = '?';
        }
    }
    return Out;
}

// ---- The list file ---------------------------------------------------------------

Sprinkler_List_Image Sprinkler_List_From(const Layout_State& Lay) {
    // For each type, the entries are cut or padded to the number of texts, so the texts decide
    // each list's length. A padded entry is a default Spr_List_Entry with an empty name, which
    // Write_Sprinkler_List refuses.
    Sprinkler_List_Image Image;
    std::size_t Longest = 0;
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto& Texts = Lay.Spr_List_Texts[static_cast<std::size_t>(T)];
        const auto& Entries = Lay.Spr_Lists[static_cast<std::size_t>(T)];
        const std::size_t Count = Texts.size();
        Image.Texts[static_cast<std::size_t>(T)] = Texts;
        auto& Out = Image.Entries[static_cast<std::size_t>(T)];
        Out.assign(Entries.begin(),
                   Entries.begin() + static_cast<std::ptrdiff_t>(std::min(Count, Entries.size())));
        Out.resize(Count);
        const float Sel = Lay.Spr_Types[static_cast<std::size_t>(T)].Sel_Index;
        Image.Selected[static_cast<std::size_t>(T)] =
            Sel >= 0 && Sel < static_cast<float>(Count) ? static_cast<int>(Sel) : -1;
        Longest = std::max(Longest, Count);
    }
    // The parser allows counts up to List_Max + 1, so a longest list of 10 lines needs a List_Max
    // of at least 9. The cap of 32766 is the parser's upper bound for List_Max.
    const std::size_t Needed = Longest == 0 ? 0 : Longest - 1;
    const std::size_t Kept = Lay.List_Max > 0 ? static_cast<std::size_t>(Lay.List_Max) : 0;
    Image.List_Max =
        static_cast<std::int16_t>(std::min<std::size_t>(std::max(Kept, Needed), 32766));
    Image.Outside_Place = Lay.Outside_Place;
    Image.Auto_Rotate = Lay.Auto_Rotate;
    Image.Rot_Degree = Lay.Rot_Degree;
    return Image;
}

namespace {

// A display text stays one line of the file.
std::string One_Line(const std::string& Text) {
    std::string Out = Text;
    std::replace(Out.begin(), Out.end(), '\r', ' ');
    std::replace(Out.begin(), Out.end(), '\n', ' ');
    return Out;
}

const char* Flag_Text(bool Flag) {
    return Flag ? "-1" : "0";
}

} // namespace

std::string Format_Sprinkler_List(const Sprinkler_List_Image& Image) {
    std::string Out = std::to_string(Image.List_Max) + "\r\n";
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        const auto& Texts = Image.Texts[T];
        // The selected index is written as stored, with -1 for none.
        Out += std::to_string(Texts.size()) + "," + std::to_string(Image.Selected[T]) + "\r\n";
        for (std::size_t J = 0; J < Texts.size(); ++J) {
            const Spr_List_Entry Entry =
                J < Image.Entries[T].size() ? Image.Entries[T][J] : Spr_List_Entry{};
            // The display text is written unquoted, one line per entry.
            Out += One_Line(Texts[J]) + "\r\n";
            // A data file name is a file name in memory, Windows-1252 in
            // the file.
            Out += "\"" + Utf8_To_Cp1252(Entry.File_Name) + "\"\r\n";
            Out += std::to_string(Entry.Record_No) + "\r\n";
        }
    }
    // Each flag is written as -1 for set and 0 for clear, followed by the step in whole degrees.
    Out += std::string(Flag_Text(Image.Outside_Place)) + "," + Flag_Text(Image.Auto_Rotate) + "," +
           std::to_string(Image.Rot_Degree) + "\r\n";
    return Out;
}

std::variant<Sprinkler_List_Image, List_Parse_Failure>
Parse_Sprinkler_List(const std::string& Bytes) {
    const auto Damaged = [](const std::string& What) {
        return List_Parse_Failure{"The sprinkler list file is damaged (" + What + ")."};
    };
    constexpr std::int32_t I16_Min = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t I16_Max = std::numeric_limits<std::int16_t>::max();
    Text_Lines Lines(Bytes);
    Sprinkler_List_Image Image;

    const auto Max_Line = Lines.Next();
    // List_Max is limited to 0..32766.
    const auto List_Max = Max_Line ? Whole_Item(*Max_Line, 0, I16_Max - 1) : std::nullopt;
    if (!List_Max) {
        return Damaged("list size");
    }
    Image.List_Max = static_cast<std::int16_t>(*List_Max);

    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        const auto Head = Lines.Next();
        const auto Items = Head ? Split_Items(*Head) : std::vector<std::string_view>{};
        if (Items.size() < 2) {
            return Damaged("list " + std::to_string(T));
        }
        // A count may be one more than List_Max, matching the raise in Sprinkler_List_From.
        const auto Count = Whole_Item(Items[0], 0, *List_Max + 1);
        // Any 32-bit selected value is read here; a value outside the list is turned into -1
        // below.
        const auto Selected = Whole_Item(Items[1], std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max());
        if (!Count || !Selected) {
            return Damaged("list " + std::to_string(T));
        }
        // Each list line takes three file lines, and the list fails if any of them is missing.
        for (std::int32_t J = 0; J < *Count; ++J) {
            const auto Text = Lines.Next();
            const auto Name_Line = Lines.Next();
            const auto Record_Line = Lines.Next();
            if (!Text || !Name_Line || !Record_Line) {
                return Damaged("list " + std::to_string(T) + " ends early");
            }
            const auto Name = Quoted_Item(*Name_Line);
            const auto Record = Whole_Item(*Record_Line, I16_Min, I16_Max);
            // Only the plain base name rule is checked here. Code page 1252 can hold every byte
            // value, so the name is then converted to UTF-8 for memory.
            if (!Name || !Is_Plain_Base_Name(*Name) || !Record) {
                return Damaged("list " + std::to_string(T) + ", line " + std::to_string(J + 1));
            }
            Image.Texts[T].emplace_back(*Text);
            Image.Entries[T].push_back({Cp1252_To_Utf8(*Name), static_cast<std::int16_t>(*Record)});
        }
        Image.Selected[T] = *Selected >= 0 && *Selected < *Count ? *Selected : -1;
    }

    // Items after the third one, and any lines after this one, are not read.
    const auto Options = Lines.Next();
    const auto Items = Options ? Split_Items(*Options) : std::vector<std::string_view>{};
    if (Items.size() < 3) {
        return Damaged("options");
    }
    const auto Outside = Whole_Item(Items[0], I16_Min, I16_Max);
    const auto Rotate = Whole_Item(Items[1], I16_Min, I16_Max);
    const auto Degree = Whole_Item(Items[2], I16_Min, I16_Max);
    if (!Outside || !Rotate || !Degree) {
        return Damaged("options");
    }
    // Any nonzero value reads as set, so -1 and 1 both turn the option on.
    Image.Outside_Place = *Outside != 0;
    Image.Auto_Rotate = *Rotate != 0;
    // The step is taken as stored, as any 16-bit value.
    Image.Rot_Degree = static_cast<std::int16_t>(*Degree);
    return Image;
}

std::optional<std::string> Write_Sprinkler_List(const std::string& Folder, const Layout_State& Lay,
                                                const Profile_Replacer& Replace) {
    std::string Path = Folder;
    // A separator is added unless the folder already ends in one. An empty folder gives the bare
    // file name.
    if (!Path.empty() && Path.back() != '/' && Path.back() != '\\') {
        Path += '/';
    }
    Path += Sprinkler_List_Name;
    const Sprinkler_List_Image Image = Sprinkler_List_From(Lay);
    // Every name is checked before Replace is called. Message line numbers start at 1, and list
    // numbers are the type numbers 0 to 5.
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        for (std::size_t J = 0; J < Image.Entries[T].size(); ++J) {
            const std::string& Name = Image.Entries[T][J].File_Name;
            if (!Is_Storable_Data_Name(Name)) {
                return "The sprinkler list cannot be saved to " + Path + ": line " +
                       std::to_string(J + 1) + " of list " + std::to_string(T) +
                       (Name.empty() ? std::string(" has no data file name.")
                                     : " names the data file \"" + Shown_Name(Name) +
                                           "\", which the list file cannot hold.");
            }
        }
    }
    std::string Error;
    // When Replace fails without giving a reason, a general message is used.
    if (!Replace(Path, Format_Sprinkler_List(Image), Error)) {
        return "The sprinkler list cannot be saved to " + Path + ": " +
               (Error.empty() ? std::string("the file cannot be written.") : Error);
    }
    return std::nullopt;
}

void Commit_Sprinkler_List(const Sprinkler_List_Image& Image, Layout_State& Lay, bool All_Options) {
    Lay.List_Max = Image.List_Max;
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        Lay.Spr_List_Texts[T] = Image.Texts[T];
        Lay.Spr_Lists[T] = Image.Entries[T];
        // Clearing Sel_Index keeps each type from pointing at a line of the replaced list; the
        // image's Selected values are not applied here.
        Lay.Spr_Types[T].Sel_Index = -1;
    }
    Lay.Outside_Place = Image.Outside_Place;
    if (All_Options) {
        Lay.Auto_Rotate = Image.Auto_Rotate;
        Lay.Rot_Degree = Image.Rot_Degree;
    }
}

// List_Max and the three options are left unchanged.
void Empty_Sprinkler_Lists(Layout_State& Lay) {
    for (std::size_t T = 0; T < Spr_Type_Count; ++T) {
        Lay.Spr_List_Texts[T].clear();
        Lay.Spr_Lists[T].clear();
        Lay.Spr_Types[T].Sel_Index = -1;
    }
}

} // namespace olpra
