/*
 * Copies a layout state into a file image, formats the image as text and reads text back into an
 * image that only Commit_Layout_File puts into the state. Write_Layout_File checks every head's
 * data file name before formatting, so a refused layout never reaches the replacer.
 * Parse_Layout_File reads through a Reader that keeps only the first fault: after a failed read,
 * the later reads return zeros, the loops stop and one check of Fault ends the parse. Points and
 * heads keep an unused entry 0 in both image and state, while the polygon pairs are written and
 * read from index 0.
 */
#include "layout/layout_file.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "common/cp1252.h"
#include "layout/sprinkler_list.h"

namespace olpra {

Layout_File_Image Layout_File_From(const Layout_State& Lay) {
    Layout_File_Image Image;
    Image.Lay_Width = Lay.Lay_Width;
    Image.Lay_Height = Lay.Lay_Height;
    // Set_Point_Size is stored only when it lies in 6..15, the range the parser accepts; any other
    // value stores the current Point_Size instead.
    Image.Point_Size =
        Lay.Set_Point_Size >= 6 && Lay.Set_Point_Size <= 15 ? Lay.Set_Point_Size : Lay.Point_Size;
    Image.Divisions = Lay.Divisions;
    Image.Unit_Length = Lay.Unit_Length;
    Image.Draw_Pts = Lay.Draw_Pts;
    Image.Num_Poly = Lay.Num_Poly;
    Image.Poly_Info = Lay.Poly_Info;
    Image.Lay_Heads = Lay.Lay_Heads;
    Image.Place_Phase = Lay.Place_Phase;
    return Image;
}

namespace {

std::string F(float Value) {
    return Float_Item_Text(Value);
}

// CR and LF become spaces so that a text item stays on one line and cannot shift every later line
// the reader expects.
std::string Quoted(const std::string& Text) {
    std::string Out = "\"";
    for (const char C : Text) {
        Out += C == '\r' || C == '\n' ? ' ' : C;
    }
    return Out + "\"";
}

} // namespace

std::string Format_Layout_File(const Layout_File_Image& Image) {
    // Is_Version_Line accepts this line quoted or bare.
    std::string Out = "\"VERSION2\"\r\n";
    const auto Line = [&Out](const std::string& Text) { Out += Text + "\r\n"; };
    Line(std::to_string(Image.Lay_Width) + "," + std::to_string(Image.Lay_Height) + "," +
         std::to_string(Image.Point_Size) + "," + F(Image.Divisions) + "," + F(Image.Unit_Length));
    // Entry 0 of Draw_Pts is unused, so the count is size - 1 and entries 1..Points follow, three
    // lines each; an empty vector writes a count of 0.
    const std::size_t Points = Image.Draw_Pts.empty() ? 0 : Image.Draw_Pts.size() - 1;
    Line(std::to_string(Points));
    for (std::size_t I = 1; I <= Points; ++I) {
        Line(F(Image.Draw_Pts[I].X));
        Line(F(Image.Draw_Pts[I].Y));
        Line(F(Image.Draw_Pts[I].Join));
    }
    const std::vector<Poly_Pair> Pairs =
        Image.Poly_Info.empty() ? std::vector<Poly_Pair>(1) : Image.Poly_Info;
    Line(std::to_string(Image.Num_Poly) + "," + std::to_string(Pairs.size() - 1));
    for (const Poly_Pair& P : Pairs) {
        Line(F(P.First) + "," + F(P.Second));
    }
    // Heads skip entry 0 like the points and take thirteen lines each, the description last.
    const std::size_t Heads = Image.Lay_Heads.empty() ? 0 : Image.Lay_Heads.size() - 1;
    Line(std::to_string(Heads));
    for (std::size_t I = 1; I <= Heads; ++I) {
        const Layout_Sprinkler& H = Image.Lay_Heads[I];
        Line(F(H.X));
        Line(F(H.Y));
        Line(std::to_string(H.Type_Index));
        Line(std::to_string(H.Rotation));
        Line(F(H.Shape1));
        Line(F(H.Shape2));
        Line(F(H.Shape3));
        Line(F(H.Shape4));
        // A data file name is a file name in memory, Windows-1252 in the file.
        Line(Quoted(Utf8_To_Cp1252(H.Profile_File)));
        Line(std::to_string(H.Record_No));
        Line(F(H.Radius));
        Line(F(H.Run_Time_Pct));
        Line(Quoted(H.Description));
    }
    // The phase is written as -1 or 0; the parser counts any nonzero value as the placing phase.
    Line(Image.Place_Phase ? "-1" : "0");
    return Out;
}

std::optional<std::string> Write_Layout_File(const std::string& Path, const Layout_State& Lay,
                                             const Profile_Replacer& Replace) {
    const Layout_File_Image Image = Layout_File_From(Lay);
    // The loop starts at 1 to skip the unused entry 0. It runs before Replace is called, so a
    // refused name leaves the file on disk untouched.
    for (std::size_t I = 1; I < Image.Lay_Heads.size(); ++I) {
        const std::string& Name = Image.Lay_Heads[I].Profile_File;
        if (!Is_Storable_Data_Name(Name)) {
            return "sprinkler " + std::to_string(I) +
                   (Name.empty() ? std::string(" has no data file name")
                                 : " names the data file \"" + Shown_Name(Name) +
                                       "\", which a layout file cannot hold");
        }
    }
    std::string Error;
    if (!Replace(Path, Format_Layout_File(Image), Error)) {
        // The replacer's own message is preferred; an empty one gets a general reason.
        return Error.empty() ? std::string("the file cannot be written") : Error;
    }
    return std::nullopt;
}

namespace {

// The 16-bit limits are widened to 32 bits so that they can be passed as bounds to Whole_Item.
constexpr std::int32_t I16_Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t I16_Max = std::numeric_limits<std::int16_t>::max();

// Checks for the line "VERSION2", quoted or bare, ignoring spaces around it and the case of its
// letters. Each byte goes through unsigned char before toupper, so bytes above 127 stay valid
// arguments.
bool Is_Version_Line(std::string_view Line) {
    const auto Text = Quoted_Item(Line);
    std::string_view Item = Text ? std::string_view(*Text) : Line;
    while (!Item.empty() && Item.front() == ' ') {
        Item.remove_prefix(1);
    }
    while (!Item.empty() && Item.back() == ' ') {
        Item.remove_suffix(1);
    }
    constexpr std::string_view Version = "VERSION2";
    if (Item.size() != Version.size()) {
        return false;
    }
    for (std::size_t I = 0; I < Item.size(); ++I) {
        if (std::toupper(static_cast<unsigned char>(Item[I])) != Version[I]) {
            return false;
        }
    }
    return true;
}

// Reads the file line by line, remembering the first fault.
struct Reader {
    Text_Lines Lines;
    std::string Fault;

    explicit Reader(const std::string& Bytes) : Lines(Bytes) {}

    // At the end of the text, this records "the file ends before <What>" unless an earlier fault
    // is already kept, so the message names the first problem met.
    std::optional<std::string_view> Line(const char* What) {
        const auto L = Lines.Next();
        if (!L && Fault.empty()) {
            Fault = std::string("the file ends before ") + What;
        }
        return L;
    }
    void Fail(const std::string& What) {
        if (Fault.empty()) {
            Fault = What;
        }
    }
    // A missing line or a bad number gives 0 and records the fault. Callers keep reading and test
    // Fault once afterwards rather than after each read.
    float Float(const char* What) {
        const auto L = Line(What);
        if (!L) {
            return 0;
        }
        const auto V = Float_Item(*L);
        if (!V) {
            Fail(std::string("a bad number in ") + What);
        }
        return V.value_or(0.0f);
    }
    // Works as Float does, with Whole_Item rejecting any value outside Low..High.
    std::int32_t Whole(const char* What, std::int32_t Low, std::int32_t High) {
        const auto L = Line(What);
        if (!L) {
            return 0;
        }
        const auto V = Whole_Item(*L, Low, High);
        if (!V) {
            Fail(std::string("a bad number in ") + What);
        }
        return V.value_or(0);
    }
    // Gives the quoted item's text, or an empty string when the line is missing or the item is not
    // quoted text.
    std::string Text(const char* What) {
        const auto L = Line(What);
        if (!L) {
            return {};
        }
        auto V = Quoted_Item(*L);
        if (!V) {
            Fail(std::string("a bad text in ") + What);
        }
        return V.value_or(std::string());
    }
};

} // namespace

std::variant<Layout_File_Image, Layout_Parse_Failure> Parse_Layout_File(const std::string& Bytes) {
    Layout_File_Image Image;
    Reader R(Bytes);
    const auto Failed = [&R]() {
        return Layout_Parse_Failure{"The layout file is damaged: " + R.Fault + "."};
    };

    // The older format has no version line: read it from its start.
    {
        // A separate Text_Lines looks at the first line, so that for the older format R still
        // begins at that line. For the current format R skips the version line. An empty file
        // counts as the older format and then fails at the grid size line.
        Text_Lines Probe(Bytes);
        const auto First = Probe.Next();
        Image.Older_Format = !First || !Is_Version_Line(*First);
        if (!Image.Older_Format) {
            R.Lines.Next();
        }
    }

    // The grid.
    const auto Size_Line = R.Line("the grid size");
    if (!Size_Line) {
        return Failed();
    }
    // The line needs at least five items; any further items are not read.
    const auto Items = Split_Items(*Size_Line);
    if (Items.size() < 5) {
        R.Fail("a short grid size line");
        return Failed();
    }
    const auto W = Whole_Item(Items[0], 1, 200);
    const auto H = Whole_Item(Items[1], 1, 200);
    const auto Point = Whole_Item(Items[2], 6, 15);
    const auto Div = Float_Item(Items[3]);
    const auto Unit = Float_Item(Items[4]);
    // The checks run in order, so only the first failing one is reported. The divisions are
    // compared exactly with the float constants, and !(*Unit > 0) also refuses a NaN unit length.
    if (!W || !H) {
        R.Fail("a grid size outside 1 to 200");
    } else if (!Point) {
        R.Fail("a point size outside 6 to 15");
    } else if (!Div || (*Div != 0.1f && *Div != 0.5f && *Div != 1.0f)) {
        R.Fail("divisions other than 0.1, 0.5 or 1.0");
    } else if (!Unit || !(*Unit > 0)) {
        R.Fail("a unit length that is not above 0");
    }
    if (!R.Fault.empty()) {
        return Failed();
    }
    Image.Lay_Width = *W;
    Image.Lay_Height = *H;
    Image.Point_Size = static_cast<std::int16_t>(*Point);
    Image.Divisions = *Div;
    Image.Unit_Length = *Unit;

    // Loose drawing points.
    const std::int32_t Points = R.Whole("the point count", 0, I16_Max);
    for (std::int32_t I = 1; I <= Points && R.Fault.empty(); ++I) {
        Draw_Point P;
        P.X = R.Float("a drawing point");
        P.Y = R.Float("a drawing point");
        P.Join = R.Float("a drawing point");
        Image.Draw_Pts.push_back(P);
    }
    if (!R.Fault.empty()) {
        return Failed();
    }

    // Polygons, packed.
    const auto Poly_Line = R.Line("the polygon count");
    if (!Poly_Line) {
        return Failed();
    }
    const auto Poly_Items = Split_Items(*Poly_Line);
    // The second item is the last pair index, so *Upper + 1 pairs follow. Both items must be
    // present and whole.
    const auto Num_Poly =
        Poly_Items.size() >= 2 ? Whole_Item(Poly_Items[0], 0, I16_Max) : std::nullopt;
    const auto Upper =
        Poly_Items.size() >= 2 ? Whole_Item(Poly_Items[1], 0, I16_Max) : std::nullopt;
    if (!Num_Poly || !Upper) {
        R.Fail("a bad polygon count");
        return Failed();
    }
    Image.Num_Poly = static_cast<std::int16_t>(*Num_Poly);
    // The pairs fill the list from index 0, the same way the writer writes them all.
    Image.Poly_Info.clear();
    for (std::int32_t K = 0; K <= *Upper && R.Fault.empty(); ++K) {
        const auto L = R.Line("a polygon pair");
        // At the end of the text, Line has already recorded the fault; the check after the loop
        // returns it.
        if (!L) {
            break;
        }
        const auto Pair = Split_Items(*L);
        const auto A = Pair.size() >= 2 ? Float_Item(Pair[0]) : std::nullopt;
        const auto B = Pair.size() >= 2 ? Float_Item(Pair[1]) : std::nullopt;
        if (!A || !B) {
            R.Fail("a bad polygon pair");
            break;
        }
        Image.Poly_Info.push_back({*A, *B});
    }
    if (!R.Fault.empty()) {
        return Failed();
    }
    // Every polygon's header and corners lie within the pairs read.
    std::int64_t Header = 0;
    for (std::int32_t P = 0; P < *Num_Poly; ++P) {
        if (Header > *Upper) {
            R.Fail("a polygon past the last pair");
            return Failed();
        }
        const Poly_Pair& Head = Image.Poly_Info[static_cast<std::size_t>(Header)];
        // The header values are floats, so they are turned back into text for Whole_Item. This
        // refuses a count that is not whole or lies outside 1..32767, and a tool outside 0..2.
        const auto N = Whole_Item(Float_Item_Text(Head.First), 1, I16_Max);
        const auto Tool = Whole_Item(Float_Item_Text(Head.Second), 0, 2);
        if (!N || !Tool || Header + *N + 1 > *Upper) {
            R.Fail("a polygon past the last pair");
            return Failed();
        }
        Header += *N + 2;
    }

    // Sprinklers.
    const std::int32_t Heads = R.Whole("the sprinkler count", 0, I16_Max);
    for (std::int32_t I = 1; I <= Heads && R.Fault.empty(); ++I) {
        Layout_Sprinkler S;
        S.X = R.Float("a sprinkler");
        S.Y = R.Float("a sprinkler");
        S.Type_Index = static_cast<std::int16_t>(R.Whole("a sprinkler's type", 0, 5));
        S.Rotation = static_cast<std::int16_t>(R.Whole("a sprinkler", I16_Min, I16_Max));
        S.Shape1 = R.Float("a sprinkler");
        S.Shape2 = R.Float("a sprinkler");
        S.Shape3 = R.Float("a sprinkler");
        S.Shape4 = R.Float("a sprinkler");
        // A radial head's shape is its start and end angle: beyond two turns
        // either way no drawing or fill can turn it into whole degrees.
        if (R.Fault.empty() && S.Type_Index <= Full_Circle &&
            !(std::fabs(S.Shape1) <= 2 * Lay_Two_Pi && std::fabs(S.Shape2) <= 2 * Lay_Two_Pi)) {
            R.Fail("an angle beyond two turns in a sprinkler");
        }
        // The name is converted from Windows-1252 to UTF-8 before the plain-name test, the reverse
        // of what the writer does.
        S.Profile_File = Cp1252_To_Utf8(R.Text("a sprinkler"));
        if (R.Fault.empty() && !Is_Plain_Base_Name(S.Profile_File)) {
            R.Fail("a data file name that is not a plain name");
        }
        S.Record_No = static_cast<std::int16_t>(R.Whole("a sprinkler", I16_Min, I16_Max));
        S.Radius = R.Float("a sprinkler");
        S.Run_Time_Pct = R.Float("a sprinkler");
        // The older format has no description line, so its heads take twelve lines.
        if (!Image.Older_Format) {
            S.Description = R.Text("a sprinkler");
        }
        Image.Lay_Heads.push_back(std::move(S));
    }
    // The last check also catches a fault inside the final head, since the loop records faults
    // without returning.
    const std::int32_t Phase = R.Whole("the phase", I16_Min, I16_Max);
    if (!R.Fault.empty()) {
        return Failed();
    }
    Image.Place_Phase = Phase != 0;
    return Image;
}

// Empty vectors become one-entry vectors so that entry 0 always exists in the state. Head_Info
// gets one empty report row per head entry, no head is picked (-1), and both fill counters restart
// at 0.
void Commit_Layout_File(const Layout_File_Image& Image, Layout_State& Lay) {
    Lay.Lay_Width = Image.Lay_Width;
    Lay.Lay_Height = Image.Lay_Height;
    Lay.Point_Size = Image.Point_Size;
    Lay.Set_Point_Size = Image.Point_Size;
    Lay.Divisions = Image.Divisions;
    Lay.Unit_Length = Image.Unit_Length;
    Lay.Draw_Pts = Image.Draw_Pts.empty() ? std::vector<Draw_Point>(1) : Image.Draw_Pts;
    Lay.Num_Poly = Image.Num_Poly;
    Lay.Poly_Info = Image.Poly_Info.empty() ? std::vector<Poly_Pair>(1) : Image.Poly_Info;
    Lay.Lay_Heads = Image.Lay_Heads.empty() ? std::vector<Layout_Sprinkler>(1) : Image.Lay_Heads;
    Lay.Head_Info.assign(Lay.Lay_Heads.size(), Spr_Report_Rec{});
    Lay.Place_Phase = Image.Place_Phase;
    Lay.Picked_Head = -1;
    Lay.Fill_Count = 0;
    Lay.Last_Step_Fill = 0;
}

} // namespace olpra
