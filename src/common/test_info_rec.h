// The test-information record: the 500-character record of a profile file,
// and the current record of profiles and grids.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace olpra {

// The 20 data fields of the record, in file order.  Each is followed by a
// one-character separator that no reader looks at and no writer sets.
enum class Test_Field {
    Testing_Facility,
    Test_Date,
    Test_Time,
    Sprinkler_Name,
    Sprinkler_Model,
    Nozzle_Size,
    Base_Pressure,
    Riser_Height,
    Flow_Rate,
    Catch_Spacing,
    Leg_Length,
    Degree_Of_Arc,
    Mins_Per_Rev,
    Set_Screw_Setting,
    Record_Number,
    Test_Duration,
    Comment,
    Units_Code,
    Num_Catchments,
    Catch_Data,
};

inline constexpr std::size_t Test_Field_Count = 20;
inline constexpr std::size_t Test_Rec_Len = 500;
// Catch slots 0 to 60 of Catch_Data, 5 characters each.
inline constexpr int Catch_Slot_Count = 61;
inline constexpr std::size_t Catch_Slot_Width = 5;

struct Test_Field_Place {
    std::size_t Offset; // first character, counted from 0
    std::size_t Width;
};

Test_Field_Place Field_Place(Test_Field Field);

// The record as the 500 bytes it occupies on disk, in the program's ANSI
// code page.  A record that was never read holds NUL characters.
struct Test_Info_Rec {
    std::array<char, Test_Rec_Len> Bytes{};

    // The field's characters, trailing blanks included.
    std::string_view Get(Test_Field Field) const;
    // Stores Text left-aligned, padded with blanks to the field's width or cut
    // to it; the separators are left as they are.
    void Set(Test_Field Field, std::string_view Text);

    // Catch slot k (0 to 60), 5 characters.
    std::string_view Catch_Slot(int K) const;
    void Set_Catch_Slot(int K, std::string_view Text);

    // The whole record as one text of 500 characters.
    std::string_view Raw() const { return {Bytes.data(), Bytes.size()}; }
    // Takes up to 500 bytes; a shorter text leaves the rest of the record
    // blank.
    void Set_Raw(std::string_view Raw_Bytes);

    friend bool operator==(const Test_Info_Rec&, const Test_Info_Rec&) = default;
};

} // namespace olpra
