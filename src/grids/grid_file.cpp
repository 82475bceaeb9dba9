/*
 * Reads and writes a grid file, a text file of CR LF or LF lines. It holds the column count, row
 * count and catchment spacing, then the grid type code, ten test fields, rows × cols values, four
 * more test fields, a time line that may carry an audit record, and, for type codes "0" and "9", a
 * line with the head's row and column. Parse_Grid_File turns the bytes into a Grid_File_Image
 * without touching program state. Commit_Grid_File then copies that image into Program_State, so a
 * load that fails leaves the state as it was. Saving runs the other way: Grid_Image_From_State
 * captures the state, and Write_Grid_File checks it and hands Format_Grid_File's text to the
 * caller's replacer.
 */
#include "grids/grid_file.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/numbers.h"
#include "engine/units.h"

namespace olpra {

namespace {

// The fields of the test information before the values, then after them.
const Test_Field Head_Fields[] = {
    Test_Field::Record_Number,  Test_Field::Test_Date,     Test_Field::Comment,
    Test_Field::Sprinkler_Name, Test_Field::Base_Pressure, Test_Field::Flow_Rate,
    Test_Field::Test_Duration,  Test_Field::Riser_Height,  Test_Field::Mins_Per_Rev,
    Test_Field::Nozzle_Size,
};
// Written and read in this order after the grid values; the time line follows them.
const Test_Field Tail_Fields[] = {
    Test_Field::Degree_Of_Arc,
    Test_Field::Set_Screw_Setting,
    Test_Field::Sprinkler_Model,
    Test_Field::Testing_Facility,
};

// A time line longer than this gives its first 5 characters as Test_Time.
constexpr std::size_t Time_Width = 5;
// The last 40 characters of such a time line become the audit record; a line of 6 to 40 characters
// is kept whole, time included.
constexpr std::size_t Audit_Width = 40;
// The head row's text is padded to this width before the head column is appended.
constexpr std::size_t Print_Zone = 14;

// Parse_Grid_File gives every failure this one message, so callers learn only that parsing failed.
const char* const Damaged = "not a grid file";

// The bytes of a file read in order, as whole lines and as items: the lines
// end with CR LF or with LF alone.
class Grid_Reader {
public:
    // Holds a reference, so the string must outlive the reader.
    explicit Grid_Reader(const std::string& Bytes) : Bytes_(Bytes) {}

    // The next line without its line end; false at the end of the file.
    bool Line(std::string& Text) {
        if (Pos_ >= Bytes_.size()) {
            return false;
        }
        // A last line with no LF runs to the end of the bytes, and the next call then returns
        // false.
        std::size_t End = Bytes_.find('\n', Pos_);
        const std::size_t Next = End == std::string::npos ? Bytes_.size() : End + 1;
        if (End == std::string::npos) {
            End = Bytes_.size();
        }
        // A CR is dropped only when it is the line's final byte, so "12\r\nAB" yields "12" and
        // then "AB".
        if (End > Pos_ && Bytes_[End - 1] == '\r') {
            --End;
        }
        Text.assign(Bytes_, Pos_, End - Pos_);
        Pos_ = Next;
        return true;
    }

    // The next item: leading blanks skipped, it ends at a comma, a blank or
    // the line end; blanks after it and then one comma or one line end are
    // consumed.  False at the end of the file; Text is empty for an empty
    // item.
    bool Item(std::string& Text) {
        // Items and lines share Pos_, so after an item ends its line, a later Line call starts on
        // the next line.
        Skip_Blanks();
        if (Pos_ >= Bytes_.size()) {
            return false;
        }
        const std::size_t Start = Pos_;
        // A lone CR not followed by LF counts as part of the item.
        while (Pos_ < Bytes_.size() && !Is_Blank(Bytes_[Pos_]) && Bytes_[Pos_] != ',' &&
               !At_Line_End()) {
            ++Pos_;
        }
        Text.assign(Bytes_, Start, Pos_ - Start);
        Skip_Blanks();
        if (Pos_ < Bytes_.size() && Bytes_[Pos_] == ',') {
            ++Pos_;
        } else if (At_Line_End()) {
            Pos_ += Bytes_[Pos_] == '\r' ? 2 : 1;
        }
        return true;
    }

private:
    static bool Is_Blank(char C) { return C == ' ' || C == '\t'; }
    bool At_Line_End() const {
        return Pos_ < Bytes_.size() &&
               (Bytes_[Pos_] == '\n' ||
                (Bytes_[Pos_] == '\r' && Pos_ + 1 < Bytes_.size() && Bytes_[Pos_ + 1] == '\n'));
    }
    void Skip_Blanks() {
        while (Pos_ < Bytes_.size() && Is_Blank(Bytes_[Pos_])) {
            ++Pos_;
        }
    }

    const std::string& Bytes_;
    std::size_t Pos_ = 0;
};

bool Is_Digit(char C) {
    return C >= '0' && C <= '9';
}

// A whole item as a finite number: an optional sign, digits with at most one
// decimal point (".5" and "5." included), an optional exponent.  Anything
// else, and a number no 32-bit float can hold, is not a number.
std::optional<double> Item_Number(const std::string& Text) {
    std::size_t I = 0;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) {
        ++I;
    }
    // The sign is skipped before from_chars, which does not take a leading '+', and is applied at
    // the end.
    const std::size_t Mantissa = I;
    std::size_t Digits = 0;
    while (I < Text.size() && Is_Digit(Text[I])) {
        ++I;
        ++Digits;
    }
    if (I < Text.size() && Text[I] == '.') {
        ++I;
        while (I < Text.size() && Is_Digit(Text[I])) {
            ++I;
            ++Digits;
        }
    }
    // Rejects ".", "+" and "-e5", where no digit surrounds the point.
    if (Digits == 0) {
        return std::nullopt;
    }
    if (I < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
        ++I;
        if (I < Text.size() && (Text[I] == '+' || Text[I] == '-')) {
            ++I;
        }
        std::size_t Exponent_Digits = 0;
        while (I < Text.size() && Is_Digit(Text[I])) {
            ++I;
            ++Exponent_Digits;
        }
        // "1e" and "1e+" are not numbers.
        if (Exponent_Digits == 0) {
            return std::nullopt;
        }
    }
    // Trailing text such as "1.5x" or "1,5" makes the whole item fail.
    if (I != Text.size()) {
        return std::nullopt;
    }
    double Value = 0;
    const char* First = Text.data() + Mantissa;
    const char* Last = Text.data() + Text.size();
    const auto Result = std::from_chars(First, Last, Value, std::chars_format::general);
    // Text like "1e39" passes the scan but exceeds the float range and is refused; "1e400" fails
    // already in from_chars.
    if (Result.ec != std::errc{} || Result.ptr != Last || !std::isfinite(Value) ||
        std::fabs(Value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    // "-2.5" is read as 2.5 from the mantissa and negated here; "+2.5" stays 2.5.
    return Mantissa > 0 && Text[0] == '-' ? -Value : Value;
}

// A count or a position: the number rounded to a whole number as the
// program's 16-bit variables take it, when it lies in Low..High.
std::optional<std::int16_t> Whole_In(const std::string& Text, int Low, int High) {
    const std::optional<double> Value = Item_Number(Text);
    if (!Value) {
        return std::nullopt;
    }
    // The range is checked on the rounded value, not on the text.
    const double Whole = Round_Half_Even(*Value);
    if (Whole < Low || Whole > High) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(Whole);
}

// Parsing and capture from state both start from this record, so fields a grid file does not carry
// come out the same in each.
Test_Info_Rec Blank_Record() {
    Test_Info_Rec Rec;
    Rec.Set_Raw("");
    return Rec;
}

// The whole line is compared, so a code line of "0 " does not carry a head line.
bool Head_Line_Code(const std::string& Grid_Type_Code) {
    return Grid_Type_Code == "0" || Grid_Type_Code == "9";
}

// A leading blank stands where a minus sign would go, and a blank follows the digits: 7 gives " 7
// ", -3 gives "-3 ".
std::string Zone_Number(int Value) {
    return (Value < 0 ? "-" : " ") + std::to_string(Value < 0 ? -Value : Value) + " ";
}

// Failure messages name only the file, never its folder.
std::string File_Name_Of(const std::string& Path) {
    return std::filesystem::path(Path).filename().string();
}

} // namespace

// The clamp keeps the float cast defined: a duration read as 1e300 becomes FLT_MAX.
float Grid_Test_Minutes(const Test_Info_Rec& Rec) {
    const double Minutes = Leading_Number(Rec.Get(Test_Field::Test_Duration));
    return static_cast<float>(
        std::clamp(Minutes, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Built once: the ten head fields, the four tail fields, then Test_Time, 15 in all. Loading copies
// exactly these fields into Cur_Test, and saving copies them back out.
const std::vector<Test_Field>& Grid_File_Fields() {
    static const std::vector<Test_Field> Fields = [] {
        std::vector<Test_Field> All(std::begin(Head_Fields), std::end(Head_Fields));
        All.insert(All.end(), std::begin(Tail_Fields), std::end(Tail_Fields));
        All.push_back(Test_Field::Test_Time);
        return All;
    }();
    return Fields;
}

// A code whose leading number is above 4 marks metric data, so "5" and "9" are metric and "0" is
// not.
bool Metric_Grid_Code(const std::string& Grid_Type_Code) {
    return Leading_Number(Grid_Type_Code) > 4;
}

std::variant<Grid_File_Image, Grid_Parse_Failure> Parse_Grid_File(const std::string& Bytes) {
    const Grid_Parse_Failure Failure{Damaged};
    Grid_Reader In(Bytes);
    Grid_File_Image Image;
    Image.Info = Blank_Record();
    std::string Text;

    if (!In.Item(Text)) {
        return Failure;
    }
    // Columns come first on the line, then rows, then the spacing.
    const auto Cols = Whole_In(Text, 1, Max_Read_Grid_Size);
    if (!Cols || !In.Item(Text)) {
        return Failure;
    }
    const auto Rows = Whole_In(Text, 1, Max_Read_Grid_Size);
    if (!Rows || !In.Item(Text)) {
        return Failure;
    }
    const auto Spacing = Item_Number(Text);
    if (!Spacing || *Spacing <= 0) {
        return Failure;
    }
    Image.Grid_Cols = *Cols;
    Image.Grid_Rows = *Rows;
    Image.Catch_Spc = static_cast<float>(*Spacing);
    // 1e-50 is a positive double but becomes 0 as a float.
    if (!(Image.Catch_Spc > 0)) { // a spacing too small for a float
        return Failure;
    }

    // The type code is the whole next line, taken as raw text.
    if (!In.Line(Image.Grid_Type_Code)) {
        return Failure;
    }
    for (const Test_Field Field : Head_Fields) {
        if (!In.Line(Text)) {
            return Failure;
        }
        Image.Info.Set(Field, Text);
    }

    Image.Values.reserve(static_cast<std::size_t>(Image.Grid_Rows) *
                         static_cast<std::size_t>(Image.Grid_Cols));
    for (int Row = 1; Row <= Image.Grid_Rows; ++Row) {
        for (int Col = 1; Col <= Image.Grid_Cols; ++Col) {
            if (!In.Item(Text)) {
                return Failure;
            }
            const std::optional<double> Value = Item_Number(Text);
            if (!Value) {
                return Failure;
            }
            const auto Stored = static_cast<float>(*Value);
            // Values are stored row by row. A cell equal to Head_Marker sets the head position;
            // the last such cell wins, and a head line read later replaces it.
            if (Stored == Head_Marker) {
                Image.Head_Row = static_cast<std::int16_t>(Row);
                Image.Head_Col = static_cast<std::int16_t>(Col);
            }
            Image.Values.push_back(Stored);
        }
    }

    for (const Test_Field Field : Tail_Fields) {
        if (!In.Line(Text)) {
            return Failure;
        }
        Image.Info.Set(Field, Text);
    }
    if (!In.Line(Text)) {
        return Failure;
    }
    // Example: for a 45-character line, characters 0–4 are the time and 5–44 the audit record.
    if (Text.size() > Time_Width) {
        Image.Info.Set(Test_Field::Test_Time, std::string_view(Text).substr(0, Time_Width));
        Image.Audit_Record =
            Text.size() > Audit_Width ? Text.substr(Text.size() - Audit_Width) : Text;
    } else {
        Image.Info.Set(Test_Field::Test_Time, Text);
    }

    // Bytes after the head line, or after the time line for other codes, are ignored.
    if (Head_Line_Code(Image.Grid_Type_Code)) {
        if (!In.Item(Text)) {
            return Failure;
        }
        // A zero row or column is accepted here, as it is on writing.
        const auto Head_Row = Whole_In(Text, 0, Image.Grid_Rows);
        if (!Head_Row || !In.Item(Text)) {
            return Failure;
        }
        const auto Head_Col = Whole_In(Text, 0, Image.Grid_Cols);
        if (!Head_Col) {
            return Failure;
        }
        Image.Head_Row = *Head_Row;
        Image.Head_Col = *Head_Col;
    }
    return Image;
}

void Commit_Grid_File(const Grid_File_Image& Image, Program_State& State, bool Rescale) {
    Grid_State& Grid = State.Grid;
    // Only an English-unit file opened while metric units are in force is rescaled: a stored 250
    // becomes 2.5.
    const bool Divide = Rescale && !Metric_Grid_Code(Image.Grid_Type_Code) &&
                        State.Units.Unit_System == Metric_System;

    // The grid is sized for the largest readable file, with 0 as the fill, before the cells are
    // copied in.
    Grid.Cur_Grid.Redim(0, Max_Read_Grid_Size, 0, Max_Read_Grid_Size, 0.0f);
    Grid.Grid_Cols = Image.Grid_Cols;
    Grid.Grid_Rows = Image.Grid_Rows;
    Grid.Grid_Type_Code = Image.Grid_Type_Code;
    Grid.Head_Row = Image.Head_Row;
    Grid.Head_Col = Image.Head_Col;
    Grid.Audit_Record = Image.Audit_Record;

    // Starts at 0, so an all-negative grid reports 0; the head marker is left out, and rescaled
    // values are counted after division.
    float Data_Max = 0;
    for (int Row = 1; Row <= Image.Grid_Rows; ++Row) {
        for (int Col = 1; Col <= Image.Grid_Cols; ++Col) {
            float Value = Image.Value(Row, Col);
            if (Value != Head_Marker) {
                if (Divide) {
                    Value /= 100.0f;
                }
                if (Value > Data_Max) {
                    Data_Max = Value;
                }
            }
            Grid.Cur_Grid(Row, Col) = Value;
        }
    }
    State.Reports.Data_Max = Data_Max;

    for (const Test_Field Field : Grid_File_Fields()) {
        State.Cur_Test.Set(Field, Image.Info.Get(Field));
    }
    State.Profile.Catch_Spc = Image.Catch_Spc;

    // Half the grid's larger side reaches from a head in the middle to the
    // edge; a quarter-circle head stands in a corner and throws across all
    // of its columns.
    float Radius = static_cast<float>(Image.Grid_Cols) / 2.0f;
    // Example: 20 columns and 30 rows give 15 cells; with a 90° arc they give 20, whatever the row
    // count.
    if (Image.Grid_Rows > Image.Grid_Cols) {
        Radius = static_cast<float>(Image.Grid_Rows) / 2.0f;
    }
    if (Leading_Number(Image.Info.Get(Test_Field::Degree_Of_Arc)) == 90.0) {
        Radius = static_cast<float>(Image.Grid_Cols);
    }
    // In the file's own display units (a metric file in metres, an English
    // one in feet or, under metric units, in metres), not in whatever units
    // the grid shown before left in force.
    const float Dist_Factor =
        Units_For_Data(State.Units.Unit_System, Metric_Grid_Code(Image.Grid_Type_Code)).Dist_Factor;
    // Example: 15 cells at spacing 2 give 30 times the unit factor.
    State.Profile.Radius_Throw = Radius * Image.Catch_Spc * Dist_Factor;
}

std::variant<Grid_File_Image, Grid_Load_Failure> Read_Grid_Image(const std::string& Path) {
    const std::string Name = File_Name_Of(Path);
    std::error_code Error;
    if (std::filesystem::is_directory(Path, Error)) {
        return Grid_Load_Failure{false, Name + " is a folder, not a file"};
    }
    // If the size cannot be read, this check is skipped and opening the file decides.
    const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
    if (!Error && Size > Max_Grid_File_Bytes) {
        // The first field is true only where the bytes are not a grid file, here and after a
        // failed parse, and false for a folder or an open or read error.
        return Grid_Load_Failure{true, Name + " is not a Grid file"};
    }
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        const int Cause = errno;
        if (Cause == ENOENT) {
            return Grid_Load_Failure{false, "File not found: " + Name};
        }
        return Grid_Load_Failure{false, "Cannot open " + Name + ": " +
                                            std::generic_category().message(Cause)};
    }
    // Opened in binary so CR bytes reach Grid_Reader unchanged.
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (In.bad()) {
        return Grid_Load_Failure{false, "Cannot read " + Name};
    }
    auto Parsed = Parse_Grid_File(Bytes);
    if (auto* Image = std::get_if<Grid_File_Image>(&Parsed)) {
        return std::move(*Image);
    }
    return Grid_Load_Failure{true, Name + " is not a Grid file"};
}

std::optional<Grid_Load_Failure> Try_Load_Grid_File(const std::string& Path, Program_State& State,
                                                    bool Rescale) {
    // State is touched only after a full parse succeeds.
    auto Read = Read_Grid_Image(Path);
    if (auto* Failure = std::get_if<Grid_Load_Failure>(&Read)) {
        return std::move(*Failure);
    }
    Commit_Grid_File(std::get<Grid_File_Image>(Read), State, Rescale);
    return std::nullopt;
}

std::optional<std::string> Load_Grid_File(const std::string& Path, Program_State& State,
                                          bool Rescale) {
    // Drops the failure's flag and keeps only its message.
    if (auto Failure = Try_Load_Grid_File(Path, State, Rescale)) {
        return std::move(Failure->Message);
    }
    return std::nullopt;
}

std::string Format_Grid_File(const Grid_File_Image& Image) {
    static const std::string End = "\r\n";
    std::string Out;
    // Every line ends in CR LF, and each value gets a line of its own, which Grid_Reader::Item
    // reads as one item.
    Out += std::to_string(Image.Grid_Cols) + "," + std::to_string(Image.Grid_Rows) + "," +
           Float_Text(Image.Catch_Spc) + End;
    Out += Image.Grid_Type_Code + End;
    for (const Test_Field Field : Head_Fields) {
        Out += std::string(Image.Info.Get(Field)) + End;
    }
    for (const float Value : Image.Values) {
        Out += Float_Text(Value) + End;
    }
    for (const Test_Field Field : Tail_Fields) {
        Out += std::string(Image.Info.Get(Field)) + End;
    }
    Out += Image.Info.Get(Test_Field::Test_Time);
    if (!Image.Audit_Record.empty()) {
        // Always 40 characters: a reader takes the last 40 of the line.
        std::string Audit = Image.Audit_Record.substr(0, Audit_Width);
        // Shorter records are padded with blanks and longer ones are cut to 40.
        Audit.resize(Audit_Width, ' ');
        Out += Audit;
    }
    Out += End;
    if (Head_Line_Code(Image.Grid_Type_Code)) {
        std::string Line = Zone_Number(Image.Head_Row);
        // Example: head row 12 gives " 12 " padded to 14 characters, then column 5 adds " 5 ". The
        // reader splits these on the blanks.
        if (Line.size() < Print_Zone) {
            Line.resize(Print_Zone, ' ');
        }
        Out += Line + Zone_Number(Image.Head_Col) + End;
    }
    return Out;
}

Grid_File_Image Grid_Image_From_State(const Program_State& State) {
    const Grid_State& Grid = State.Grid;
    Grid_File_Image Image;
    Image.Grid_Cols = Grid.Grid_Cols;
    Image.Grid_Rows = Grid.Grid_Rows;
    Image.Catch_Spc = State.Profile.Catch_Spc;
    Image.Grid_Type_Code = Grid.Grid_Type_Code;
    Image.Audit_Record = Grid.Audit_Record;
    Image.Head_Row = Grid.Head_Row;
    Image.Head_Col = Grid.Head_Col;
    Image.Info = Blank_Record();
    for (const Test_Field Field : Grid_File_Fields()) {
        Image.Info.Set(Field, State.Cur_Test.Get(Field));
    }
    for (int Row = 1; Row <= Grid.Grid_Rows; ++Row) {
        for (int Col = 1; Col <= Grid.Grid_Cols; ++Col) {
            // Cells outside Cur_Grid's bounds are written as 0. The row-by-row order matches what
            // Parse_Grid_File reads.
            Image.Values.push_back(Grid.Cur_Grid.In_Bounds(Row, Col) ? Grid.Cur_Grid(Row, Col)
                                                                     : 0.0f);
        }
    }
    return Image;
}

std::optional<std::string> Write_Grid_File(const std::string& Path, const Grid_File_Image& Image,
                                           const Profile_Replacer& Replace) {
    // All checks come before Replace, so a refused grid leaves any existing file as it was.
    if (Image.Grid_Rows < 1 || Image.Grid_Rows > Max_Written_Grid_Size || Image.Grid_Cols < 1 ||
        Image.Grid_Cols > Max_Written_Grid_Size) {
        return "A grid file holds 1 to " + std::to_string(Max_Written_Grid_Size) +
               " rows and columns; this grid has " + std::to_string(Image.Grid_Rows) +
               " rows and " + std::to_string(Image.Grid_Cols) + " columns.";
    }
    // Rows × cols must equal the number of values; otherwise the value lines would not line up
    // when read back.
    if (Image.Values.size() !=
        static_cast<std::size_t>(Image.Grid_Rows) * static_cast<std::size_t>(Image.Grid_Cols)) {
        return std::string("The grid's values do not match its size.");
    }
    // What could not be read back is not written: the old file stays.
    for (const float Value : Image.Values) {
        if (!std::isfinite(Value)) {
            return std::string("The grid holds a value that is not a number.");
        }
    }
    // The negated comparison also refuses a NaN spacing.
    if (!(Image.Catch_Spc > 0) || !std::isfinite(Image.Catch_Spc)) {
        return std::string("The catchment spacing must be greater than 0.");
    }
    if (Head_Line_Code(Image.Grid_Type_Code) &&
        (Image.Head_Row < 0 || Image.Head_Row > Image.Grid_Rows || Image.Head_Col < 0 ||
         Image.Head_Col > Image.Grid_Cols)) {
        return std::string("The head lies outside the grid.");
    }
    std::string Error;
    // Replace gets the whole formatted text and reports failure through its return value and
    // Error.
    if (!Replace(std::filesystem::path(Path), Format_Grid_File(Image), Error)) {
        // Falls back to a general message when the replacer fails without giving one.
        return Error.empty() ? std::string("The file could not be written.") : Error;
    }
    return std::nullopt;
}

} // namespace olpra
