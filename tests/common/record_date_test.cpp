#include "common/record_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace olpra {
namespace {

TEST(RecordDate, TypedDatesAreReadMonthFirstOrRefused) {
    struct Case {
        const char* Typed;
        std::optional<std::string> Stored; // none: refused
    };
    const Case Cases[] = {
        {"05/13/97", "05/13/97"},
        {"7/4/98", "07/04/98"},
        {" 7-4-98 ", "07/04/98"},
        {"7.4.98", "07/04/98"},
        {"12/28/1997", "12/28/97"},
        {"06/15/24", "06/15/24"},
        // Two-digit years: 00 to 29 are 2000 to 2029, 30 to 99 the 1900s;
        // the century decides whether 29 February exists.
        {"02/29/00", "02/29/00"},
        {"02/29/28", "02/29/28"},
        {"02/29/30", std::nullopt},
        {"02/29/96", "02/29/96"},
        {"02/29/1900", std::nullopt},
        {"12/31/99", "12/31/99"},
        // Blank is no date given: the record's zero date.
        {"", "12/30/99"},
        {"   ", "12/30/99"},
        // Day first, out of range, or not a date at all.
        {"13/05/97", std::nullopt},
        {"30/12/99", std::nullopt},
        {"99/99/99", std::nullopt},
        {"2/30/98", std::nullopt},
        {"00/10/98", std::nullopt},
        {"4/31/98", std::nullopt},
        {"7/4/198", std::nullopt},
        {"7/4/98/1", std::nullopt},
        {"abc", std::nullopt},
        {"7/4/98x", std::nullopt},
        {"/7/4", std::nullopt},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Record_Date_From_Typed(C.Typed), C.Stored) << '"' << C.Typed << '"';
    }
}

TEST(RecordDate, WithoutAYearTheDateIsInTheCurrentYear) {
    const std::optional<std::string> Stored = Record_Date_From_Typed("7/4");
    ASSERT_TRUE(Stored.has_value());
    EXPECT_EQ(Stored->substr(0, 6), "07/04/");
    EXPECT_EQ(Stored->size(), 8u);
    EXPECT_FALSE(Record_Date_From_Typed("2/30"));
}

} // namespace
} // namespace olpra
