/*
 * Gives named access to a fixed-layout 500-byte record. The width table is turned into field
 * offsets at compile time, and the static asserts check that the layout fills the record exactly.
 * Get and Catch_Slot return views into Bytes. Set, Set_Catch_Slot and Set_Raw all write through
 * Store, which cuts or blank-pads the text to the target width. Catch slots are 5-character pieces
 * of the Catch_Data field: 61 slots of 5 characters fill its width of 305 exactly.
 */
#include "common/test_info_rec.h"

#include <algorithm>
#include <cassert>

namespace olpra {

namespace {

// Width of every data field, in file order; each is followed by one
// separator character.
constexpr std::array<std::size_t, Test_Field_Count> Field_Widths = {
    20, 8, 5, 20, 5, 20, 9, 4, 7, 2, 4, 4, 4, 4, 10, 4, 40, 2, 3, 305};

// Each offset is the sum of the widths before it plus one separator per earlier field. For
// example, field 0 starts at 0, field 1 at 0 + 20 + 1 = 21, and field 2 at 21 + 8 + 1 = 30.
constexpr std::array<std::size_t, Test_Field_Count> Make_Offsets() {
    std::array<std::size_t, Test_Field_Count> Offsets{};
    std::size_t Pos = 0;
    for (std::size_t I = 0; I < Test_Field_Count; ++I) {
        Offsets[I] = Pos;
        Pos += Field_Widths[I] + 1;
    }
    return Offsets;
}

constexpr std::array<std::size_t, Test_Field_Count> Field_Offsets = Make_Offsets();

// The last field starts at 194 and is 305 wide; with its separator that gives 194 + 305 + 1 = 500.
// A change to any width breaks these asserts at compile time.
static_assert(Field_Offsets[19] + Field_Widths[19] + 1 == Test_Rec_Len);
static_assert(Field_Offsets[19] == 194);

// Writes exactly Width characters and no more, so the separator after a field is never touched.
// With Width 5, "AB" becomes "AB   " and "ABCDEFG" becomes "ABCDE". An empty text blanks the whole
// field.
void Store(char* Dest, std::size_t Width, std::string_view Text) {
    const std::size_t N = std::min(Width, Text.size());
    std::copy_n(Text.data(), N, Dest);
    std::fill(Dest + N, Dest + Width, ' ');
}

} // namespace

Test_Field_Place Field_Place(Test_Field Field) {
    const auto I = static_cast<std::size_t>(Field);
    return {Field_Offsets[I], Field_Widths[I]};
}

// The view points into Bytes, so it is valid only while this record exists and unchanged. It has
// the full field width, padding included.
std::string_view Test_Info_Rec::Get(Test_Field Field) const {
    const auto P = Field_Place(Field);
    return {Bytes.data() + P.Offset, P.Width};
}

void Test_Info_Rec::Set(Test_Field Field, std::string_view Text) {
    const auto P = Field_Place(Field);
    Store(Bytes.data() + P.Offset, P.Width, Text);
}

// Slot K starts at the Catch_Data offset plus 5 x K. Slot 60 covers characters 494 to 498, leaving
// 499 as the field's separator.
std::string_view Test_Info_Rec::Catch_Slot(int K) const {
    assert(K >= 0 && K < Catch_Slot_Count);
    const auto P = Field_Place(Test_Field::Catch_Data);
    return {Bytes.data() + P.Offset + static_cast<std::size_t>(K) * Catch_Slot_Width,
            Catch_Slot_Width};
}

void Test_Info_Rec::Set_Catch_Slot(int K, std::string_view Text) {
    assert(K >= 0 && K < Catch_Slot_Count);
    const auto P = Field_Place(Test_Field::Catch_Data);
    Store(Bytes.data() + P.Offset + static_cast<std::size_t>(K) * Catch_Slot_Width,
          Catch_Slot_Width, Text);
}

// Unlike Set, this covers all 500 characters, separators included. A text shorter than 500 leaves
// every later position blank, separators too.
void Test_Info_Rec::Set_Raw(std::string_view Raw_Bytes) {
    Store(Bytes.data(), Test_Rec_Len, Raw_Bytes);
}

} // namespace olpra
