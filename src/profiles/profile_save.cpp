/*
 * Turns the profile editor's typed entry into a test record, checks the entry, and writes a record
 * into the open profile file by overwriting, inserting or appending. Profile_Entry_Fault builds
 * the record and runs it through Derive_Radial_Profile on scratch units, so an entry is refused
 * exactly where the loader would refuse the record. Write_Profile_Record rebuilds the whole
 * content, checks the record limit, replaces the file through the Profile_Replacer, reopens it,
 * then refreshes Open's record numbers and tells other windows how records moved.
 */
#include "profiles/profile_save.h"

#include <QChar>
#include <QLatin1Char>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/record_date.h"
#include "profiles/profile_loader.h"
#include "profiles/profile_record.h"
#include "profiles/record_moves.h"

namespace olpra {

namespace {

std::string Two_Digits(int N) {
    char Buffer[8];
    // Only the last two digits are kept, with a leading zero: 7 gives "07" and 123 gives "23".
    std::snprintf(Buffer, sizeof Buffer, "%02d", N % 100);
    return Buffer;
}

} // namespace

std::optional<std::int16_t> Coded_Catch_Spacing(double Spacing) {
    // A spacing of 12.5 gives 1250. A spacing of 400 gives 40000, which fails the range test. A
    // negative spacing, or NaN (every comparison with it is false), also gives nullopt.
    const double Hundredths = Round_Half_Even(Spacing * 100.0);
    if (!(Hundredths >= 0.0 && Hundredths <= 32767.0)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(Hundredths);
}

std::string Record_Time_Text(const std::string& Typed) {
    // An hour of one or two digits, then optional minutes and seconds after ':' or '.', then an
    // optional a or p with an optional m, in either case.
    static const QRegularExpression Pattern(QStringLiteral(
        R"(^\s*(\d{1,2})(?:\s*[:.]\s*(\d{1,2}))?(?:\s*[:.]\s*(\d{1,2}))?\s*([AaPp][Mm]?)?\s*$)"));
    const QString Text = QString::fromStdString(Typed);
    int Hour = 0;
    int Minute = 0;
    const auto Match = Pattern.match(Text);
    const bool Has_Minutes = Match.hasMatch() && Match.capturedLength(2) > 0;
    const bool Has_Half = Match.hasMatch() && Match.capturedLength(4) > 0;
    // A time must have minutes or an AM/PM mark. A bare number such as "7" is not taken as an
    // hour.
    if (Match.hasMatch() && (Has_Minutes || Has_Half)) {
        Hour = Match.captured(1).toInt();
        Minute = Has_Minutes ? Match.captured(2).toInt() : 0;
        const int Second = Match.capturedLength(3) > 0 ? Match.captured(3).toInt() : 0;
        bool Valid = Minute < 60 && Second < 60;
        if (Has_Half) {
            const bool Pm = Match.captured(4).front().toUpper() == QLatin1Char('P');
            Valid = Valid && Hour >= 1 && Hour <= 12;
            // "12 am" gives hour 0, "12:30 pm" gives 12:30, and "1 p" gives 13. With a mark, only
            // hours 1 to 12 are valid.
            Hour = Hour % 12 + (Pm ? 12 : 0);
        } else {
            Valid = Valid && Hour < 24;
        }
        // An impossible time, such as "25:00" or "13 pm", is written as midnight rather than
        // refused.
        if (!Valid) {
            Hour = 0;
            Minute = 0;
        }
    }
    // A date alone, or no time at all, is midnight.
    const QString Time_Format = QLocale::system().timeFormat(QLocale::ShortFormat);
    // The separator is the first ':' or '.' in the system's short time format, and ':' when it has
    // neither.
    QChar Sep = QLatin1Char(':');
    for (const QChar C : Time_Format) {
        if (C == QLatin1Char(':') || C == QLatin1Char('.')) {
            Sep = C;
            break;
        }
    }
    // For example, "9.5 pm" gives hour 21 and minute 5, written "21:05" under a ':' locale.
    return Two_Digits(Hour) + std::string(1, Sep.toLatin1()) + Two_Digits(Minute);
}

void Build_Profile_Record(const Profile_Entry& Entry, Test_Info_Rec& Rec) {
    const auto& T = Entry.Texts;
    const auto Put = [&Rec](Test_Field Field, const std::string& Typed) {
        // Typed text is converted from UTF-8 to Windows-1252 before it is stored in a field.
        Rec.Set(Field, Utf8_To_Cp1252(Typed));
    };
    Put(Test_Field::Sprinkler_Name, T[0]);
    Put(Test_Field::Sprinkler_Model, T[1]);
    Put(Test_Field::Nozzle_Size, T[2]);
    Put(Test_Field::Base_Pressure, T[3]);
    Put(Test_Field::Flow_Rate, T[4]);
    Put(Test_Field::Degree_Of_Arc, T[5]);
    Put(Test_Field::Test_Duration, T[6]);
    Rec.Set(Test_Field::Test_Date,
            Record_Date_From_Typed(T[Box_Test_Date]).value_or(std::string(Zero_Record_Date)));
    Put(Test_Field::Riser_Height, T[8]);
    Put(Test_Field::Mins_Per_Rev, T[9]);
    Put(Test_Field::Set_Screw_Setting, T[10]);
    Put(Test_Field::Record_Number, T[Box_Record_Number]);
    Rec.Set(Test_Field::Test_Time, Record_Time_Text(T[Box_Test_Time]));
    Put(Test_Field::Comment, T[13]);

    // The clamp bounds only the slots copied below. The record keeps the count as typed, so the
    // loader check in Profile_Entry_Fault can reject an impossible count.
    const int Count = std::clamp(Entry.Num_Catch, 0, Max_Catch);
    // The coded spacing holds 0.00 to 327.67; anything outside is held at
    // the nearer end (the editor refuses such a spacing before it saves).
    const auto Coded =
        Coded_Catch_Spacing(Entry.Catch_Spc)
            .value_or(Entry.Catch_Spc > 0.0f ? std::int16_t{32767} : std::int16_t{0});
    // The leg is worked out from the spacing the record keeps, as it reads
    // back, not from the typed one.
    const std::string Coded_Text = Int_To_Str2(Coded);
    // For example, 10 catchments at 12.5 give coded 1250, read back as 12.5, and a leg of 125.
    const float Leg = static_cast<float>(Entry.Num_Catch) * Str2_To_Value(Coded_Text);
    Rec.Set(Test_Field::Leg_Length, Float_Text(Leg).substr(0, 4));
    Rec.Set(Test_Field::Num_Catchments, std::to_string(Entry.Num_Catch));
    Rec.Set(Test_Field::Catch_Spacing, Coded_Text);
    // The loader divides catch slots by 1000 for " 4" and by 10 for " 5", the code it reads as
    // metric storage. The slots below are multiplied by Depth_Round, and only a Depth_Round of
    // 1000 selects " 4".
    Rec.Set(Test_Field::Units_Code, Entry.Depth_Round == 1000 ? " 4" : " 5");
    Rec.Set(Test_Field::Testing_Facility, Entry.User_Created_Tag);

    std::array<float, Max_Catch + 1> Vals{};
    for (int K = 1; K <= Count; ++K) {
        Vals[static_cast<std::size_t>(K)] = Entry.Catch_Vals[static_cast<std::size_t>(K)];
    }
    // The loop above starts at catchment 1, so slot 0 takes the value of slot 1.
    Vals[0] = Vals[1];
    for (int K = 0; K <= Max_Catch; ++K) {
        const float Stored =
            static_cast<float>(Entry.Depth_Round) * Vals[static_cast<std::size_t>(K)];
        // Every slot up to Max_Catch is written; those past Count hold zero. Each text ends with a
        // carriage return and is cut to the slot width.
        Rec.Set_Catch_Slot(K, (Float_Text(Stored) + "\r").substr(0, Catch_Slot_Width));
    }
}

namespace {

// Whether Text, blanks around it aside, is a number the boxes take: digits
// with at most one decimal point, and at least one digit.
bool Is_Number_Text(std::string_view Text) {
    // "12.5" and "3." pass. ".", "-3", "1.2.3" and "1e2" fail.
    Text = Trim_Blanks(Text);
    bool Digit = false;
    bool Point = false;
    for (const char C : Text) {
        if (C >= '0' && C <= '9') {
            Digit = true;
        } else if (C == '.' && !Point) {
            Point = true;
        } else {
            return false;
        }
    }
    return Digit;
}

} // namespace

std::optional<Entry_Fault> Profile_Entry_Fault(const Profile_Entry& Entry,
                                               const Unit_State& Units) {
    const auto& T = Entry.Texts;
    struct Number_Box {
        int Box;
        const char* Name;
    };
    static constexpr Number_Box Number_Boxes[] = {
        {3, "Pressure"},      {4, "Flow Rate"},    {5, "Arc (Degrees)"},
        {6, "Test Duration"}, {8, "Riser Height"}, {9, "Minutes/revolution"},
    };
    for (const auto& [Box, Name] : Number_Boxes) {
        const std::string& Text = T[static_cast<std::size_t>(Box)];
        // A blank box is allowed; only text that is not a number is refused.
        if (!Trim_Blanks(Text).empty() && !Is_Number_Text(Text)) {
            return Entry_Fault{Box, std::string(Name) + " must be a number."};
        }
    }
    if (!Record_Date_From_Typed(T[Box_Test_Date])) {
        return Entry_Fault{Box_Test_Date, "Test Date must be a date written " +
                                              std::string(Record_Date_Order) + "."};
    }
    // A spacing too large to code is refused here. A spacing of zero or below codes as 0 and is
    // refused by the loader check below.
    if (!Coded_Catch_Spacing(Entry.Catch_Spc) && Entry.Catch_Spc > 0.0f) {
        return Entry_Fault{Box_Catch_Spacing,
                           "Catchment Spacing must be at most " +
                               Float_Text(static_cast<float>(Max_Catch_Spacing)) + "."};
    }
    // What the profile window refuses to show must not be written: the
    // record is put through the loader's own checks.
    Test_Info_Rec Rec;
    Build_Profile_Record(Entry, Rec);
    Unit_State Scratch_Units = Units;
    // The scratch copy has no callback, so a successful check cannot put its unit set in force or
    // tick the window's units.
    Scratch_Units.On_Units_Ticked = nullptr;
    Radial_Profile Scratch;
    switch (Derive_Radial_Profile(Rec, Scratch_Units, Scratch)) {
    case Load_Status::Ok:
    // Derive_Radial_Profile never returns these two, as it opens no file. They are listed so that
    // every status is handled.
    case Load_Status::Cannot_Open:
    case Load_Status::No_Such_Record:
        return std::nullopt;
    case Load_Status::Too_Many_Catchments:
    case Load_Status::Negative_Catchments:
        return Entry_Fault{Box_Num_Catch, "Number of Catchments must be 0 to 60."};
    case Load_Status::Bad_Spacing:
        return Entry_Fault{Box_Catch_Spacing, "Catchment Spacing must be more than 0."};
    case Load_Status::Bad_Duration:
        return Entry_Fault{6, "Test Duration must be more than 0 minutes."};
    case Load_Status::Bad_Rates:
        return Entry_Fault{Box_Catch_Amount,
                           "Catchment values give application rates too large to evaluate."};
    }
    return std::nullopt;
}

namespace {

// Record Rec_No (from 1) of Bytes, completed with blanks when the end of the
// file cuts it short.
std::string Record_Bytes(const std::string& Bytes, std::int32_t Rec_No) {
    const auto Start = static_cast<std::size_t>(Rec_No - 1) * Test_Rec_Len;
    // A record that starts at or past the end of Bytes comes back all blanks.
    std::string Rec = Start < Bytes.size() ? Bytes.substr(Start, Test_Rec_Len) : std::string();
    Rec.resize(Test_Rec_Len, ' ');
    return Rec;
}

// The record numbers of the records of Content, entry n for record n (entry
// 0 empty).
std::vector<std::string> Record_Numbers(const std::string& Content) {
    const std::int32_t Count = Profile_Record_Count(Content.size());
    // The list has Count + 1 entries, so index n is record n and index 0 stays empty.
    std::vector<std::string> Numbers(static_cast<std::size_t>(Count) + 1);
    for (std::int32_t N = 1; N <= Count; ++N) {
        Test_Info_Rec Rec;
        Rec.Set_Raw(Record_Bytes(Content, N));
        Numbers[static_cast<std::size_t>(N)] =
            std::string(Trim_Blanks(Rec.Get(Test_Field::Record_Number)));
    }
    return Numbers;
}

} // namespace

Save_Result Write_Profile_Record(Open_Profile& Open, const Test_Info_Rec& Rec, Save_Mode Mode,
                                 int Line, const Profile_Replacer& Replace) {
    Save_Result Result;
    // The stored path takes precedence, and the open file's own path is used only when none is
    // stored.
    const std::filesystem::path Path =
        Open.Prof_File_Path.empty() ? Open.File.Path() : std::filesystem::path(Open.Prof_File_Path);
    if (Path.empty()) {
        Result.Error = "No file open";
        return Result;
    }
    // Overwriting needs a line that already holds a record, from 0 to Prof_Rec_Count - 1.
    if (Mode == Save_Mode::Overwrite && (Line < 0 || Line >= Open.Prof_Rec_Count)) {
        Result.Error = "No record selected";
        return Result;
    }
    if (Mode == Save_Mode::Insert && (Line < 0 || Line >= Open.Prof_Rec_Count)) {
        // An insert with no current line, or a line past the last record, becomes an append
        // instead of failing.
        Mode = Save_Mode::Append;
    }
    // Overwriting adds no record, while inserting or appending adds one.
    const std::string Refusal = Profile_Write_Refusal(Open, Mode == Save_Mode::Overwrite ? 0 : 1);
    if (!Refusal.empty()) {
        Result.Error = Refusal;
        return Result;
    }

    std::string Old;
    if (!Read_File_Content(Path, Old)) {
        Result.Error = "Cannot read " + Path.string();
        return Result;
    }
    const std::string New_Rec(Rec.Raw());
    const std::int32_t Count = Profile_Record_Count(Old.size());
    std::string Content;

    if (Mode == Save_Mode::Overwrite) {
        Content = Old;
        const auto Start = static_cast<std::size_t>(Line) * Test_Rec_Len;
        // A last record cut short by the end of the file is padded with blanks before it is
        // overwritten.
        if (Content.size() < Start + Test_Rec_Len) {
            Content.resize(Start + Test_Rec_Len, ' ');
        }
        Content.replace(Start, Test_Rec_Len, New_Rec);
        Result.Line = Line;
    } else {
        // The records before the new one, the new one, the records after it,
        // and whatever bytes followed the last record, unless they would
        // count as a record behind the new count (Bytes_Past_Records).
        const std::int32_t Position = Mode == Save_Mode::Insert ? Line + 1 : Count + 1;
        Content.reserve(Old.size() + Test_Rec_Len);
        for (std::int32_t I = 1; I < Position; ++I) {
            Content += Record_Bytes(Old, I);
        }
        Content += New_Rec;
        for (std::int32_t I = Position; I <= Count; ++I) {
            Content += Record_Bytes(Old, I);
        }
        // The old trailing bytes are kept only if they stay no record behind Count + 1 records.
        Content += Bytes_Past_Records(Old, Count + 1);
        Result.Line = Position - 1;
    }
    // This checks the count as built, and reports it with the refusal for one record over the
    // limit.
    if (Profile_Record_Count(Content.size()) > Max_Profile_Records) {
        Result.Error = Profile_Write_Refusal(Open, Max_Profile_Records + 1);
        Result.Line = -1;
        return Result;
    }

    Open.File.Close();
    std::string Error;
    const bool Replaced = Replace(Path, Content, Error);
    // The file is reopened even when the replace failed, because the window expects it open.
    const bool Reopened = Open.File.Open(Path);
    if (!Replaced) {
        Result.Error = Error.empty() ? "The file could not be replaced." : Error;
        Result.Line = -1;
        return Result;
    }
    // The file was replaced but not reopened, so the record list below is still refreshed, while
    // Ok stays false and Error explains why.
    if (!Reopened) {
        Result.Error = "Cannot open " + Path.string() + " again";
    }
    // The numbers are taken from the content just written, not from Open's old list.
    Open.Prof_Rec_Numbers = Record_Numbers(Content);
    Open.Prof_Rec_Count = static_cast<std::int16_t>(Open.Prof_Rec_Numbers.size() - 1);
    Result.Ok = Reopened;
    // The windows that evaluate records of the file follow them.
    if (Mode == Save_Mode::Overwrite) {
        Record_Moves Moves;
        Moves.File = Path;
        Moves.Rewritten = Line + 1;
        Moves.Rewritten_Bytes = Rec;
        Tell_Record_Moves(Moves);
    } else if (Mode == Save_Mode::Insert) {
        // An append leaves every existing record in place, so only overwrites and inserts are
        // reported.
        Tell_Record_Moves(Records_Inserted(Path, Count, Line + 1, 1));
    }
    return Result;
}

} // namespace olpra
