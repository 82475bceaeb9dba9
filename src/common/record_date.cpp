/*
 * Turns a typed date into its stored "mm/dd/yy" form. The text is split into runs of digits parted
 * by separators, and any other character or a run of more than four digits rejects it. The part
 * count and widths are then checked, the year is resolved (a two-digit year pivots at 30; a
 * missing year means the current one), and the day is checked against the calendar with leap
 * years. What is left is written as two-digit fields.
 */
#include "common/record_date.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "common/fixed_text.h"

namespace olpra {

namespace {

bool Is_Separator(char C) {
    return C == '/' || C == '-' || C == '.' || C == ' ' || C == '\t';
}

bool Is_Leap(int Year) {
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int Days_In_Month(int Year, int Month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must be 1 to 12; the caller tests the month range before it calls this.
    return Month == 2 && Is_Leap(Year) ? 29 : Days[Month - 1];
}

int Current_Year() {
    const std::chrono::year_month_day Today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    // The year of today's UTC date.
    return static_cast<int>(Today.year());
}

struct Part {
    int Value;
    std::size_t Digits;
};

} // namespace

std::optional<std::string> Record_Date_From_Typed(std::string_view Typed) {
    const std::string_view Text = Trim_Blanks(Typed);
    if (Text.empty()) {
        return std::string(Zero_Record_Date);
    }
    // Runs of digits parted by runs of separators, nothing else.
    std::vector<Part> Parts;
    std::size_t I = 0;
    while (I < Text.size()) {
        // Each part must start with a digit, so a leading or unknown character gives none;
        // trailing separators are consumed by the loop below.
        if (Text[I] < '0' || Text[I] > '9') {
            return std::nullopt;
        }
        Part P{0, 0};
        while (I < Text.size() && Text[I] >= '0' && Text[I] <= '9') {
            // Capping a part at four digits keeps its value well within int.
            if (++P.Digits > 4) {
                return std::nullopt;
            }
            P.Value = P.Value * 10 + (Text[I] - '0');
            ++I;
        }
        Parts.push_back(P);
        while (I < Text.size() && Is_Separator(Text[I])) {
            ++I;
        }
    }
    if (Parts.size() < 2 || Parts.size() > 3 || Parts[0].Digits > 2 || Parts[1].Digits > 2) {
        return std::nullopt;
    }
    int Year = Current_Year();
    if (Parts.size() == 3) {
        const Part& Y = Parts[2];
        if (Y.Digits <= 2) {
            // "7/4/05" gives 2005 and "7/4/45" gives 1945.
            Year = Y.Value < 30 ? 2000 + Y.Value : 1900 + Y.Value;
        } else if (Y.Digits == 4 && Y.Value >= 1) {
            Year = Y.Value;
        } else {
            return std::nullopt;
        }
    }
    const int Month = Parts[0].Value;
    const int Day = Parts[1].Value;
    // Because || stops at the first true test, a bad month never reaches Days_In_Month. "2/29/00"
    // passes, since 2000 is divisible by 400.
    if (Month < 1 || Month > 12 || Day < 1 || Day > Days_In_Month(Year, Month)) {
        return std::nullopt;
    }
    // Room for any int in each field, so that no digit can be cut off.
    char Buffer[40];
    // Only the last two year digits are kept, so 1905 and 2005 are stored alike.
    std::snprintf(Buffer, sizeof Buffer, "%02d/%02d/%02d", Month, Day, Year % 100);
    return std::string(Buffer);
}

} // namespace olpra
