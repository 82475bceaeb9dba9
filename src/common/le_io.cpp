/*
 * Writes and reads little-endian binary fields. The writer appends each field to one growing byte
 * string. The reader walks a borrowed view, and every read advances its position through Take. A
 * short read sets a failure flag that stays set, so a caller can read a whole record and check
 * Failed once at the end. The reader keeps only a view, so the bytes must outlive it.
 */
#include "common/le_io.h"

#include <bit>

// Every multi-byte field is assembled from and split into bytes with shifts,
// so the records come out the same on a machine of either byte order.

namespace olpra {

namespace {

// Lowest byte first: the int16 value -2 is 0xFFFE and is written as the bytes FE FF.
template <typename Unsigned> void Put_Bytes(std::string& Bytes, Unsigned Value) {
    for (std::size_t I = 0; I < sizeof(Unsigned); ++I) {
        Bytes.push_back(static_cast<char>(static_cast<unsigned char>(Value >> (8 * I))));
    }
}

template <typename Unsigned> Unsigned Get_Bytes(std::string_view Bytes) {
    std::uint64_t Value = 0;
    for (std::size_t I = 0; I < sizeof(Unsigned); ++I) {
        Value |= std::uint64_t{static_cast<unsigned char>(Bytes[I])} << (8 * I);
    }
    return static_cast<Unsigned>(Value);
}

// The largest int16, so the length written before a variable text is never negative.
constexpr std::size_t Max_Var_Text = 32767;

} // namespace

void Le_Writer::Put_Int16(std::int16_t Value) {
    Put_Bytes(Bytes_, static_cast<std::uint16_t>(Value));
}

void Le_Writer::Put_Int32(std::int32_t Value) {
    Put_Bytes(Bytes_, static_cast<std::uint32_t>(Value));
}

void Le_Writer::Put_Float(float Value) {
    Put_Bytes(Bytes_, std::bit_cast<std::uint32_t>(Value));
}

void Le_Writer::Put_Currency(std::int64_t Ten_Thousandths) {
    Put_Bytes(Bytes_, static_cast<std::uint64_t>(Ten_Thousandths));
}

void Le_Writer::Put_Fixed_Text(std::string_view Text, std::size_t Width) {
    const std::string_view Kept = Text.substr(0, Width);
    Bytes_ += Kept;
    // Kept is at most Width long, so the padding count never wraps.
    Bytes_.append(Width - Kept.size(), ' ');
}

void Le_Writer::Put_Var_Text(std::string_view Text) {
    const std::string_view Kept = Text.substr(0, Max_Var_Text);
    Put_Int16(static_cast<std::int16_t>(Kept.size()));
    Bytes_ += Kept;
}

std::optional<std::string_view> Le_Reader::Take(std::size_t Count) {
    // Comparing Count with the bytes remaining, rather than computing Pos_ + Count, cannot
    // overflow. A failed reader refuses every later read without moving.
    if (Failed_ || Count > Bytes_.size() - Pos_) {
        Failed_ = true;
        return std::nullopt;
    }
    const std::string_view Field = Bytes_.substr(Pos_, Count);
    Pos_ += Count;
    return Field;
}

std::optional<std::int16_t> Le_Reader::Get_Int16() {
    const auto Field = Take(2);
    if (!Field) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(Get_Bytes<std::uint16_t>(*Field));
}

std::optional<std::int32_t> Le_Reader::Get_Int32() {
    const auto Field = Take(4);
    if (!Field) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(Get_Bytes<std::uint32_t>(*Field));
}

std::optional<float> Le_Reader::Get_Float() {
    const auto Field = Take(4);
    if (!Field) {
        return std::nullopt;
    }
    return std::bit_cast<float>(Get_Bytes<std::uint32_t>(*Field));
}

std::optional<std::int64_t> Le_Reader::Get_Currency() {
    const auto Field = Take(8);
    if (!Field) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(Get_Bytes<std::uint64_t>(*Field));
}

std::optional<std::string> Le_Reader::Get_Fixed_Text(std::size_t Width) {
    const auto Field = Take(Width);
    if (!Field) {
        return std::nullopt;
    }
    return std::string(*Field);
}

std::optional<std::string> Le_Reader::Get_Var_Text() {
    const auto Length = Get_Int16();
    if (!Length) {
        return std::nullopt;
    }
    // A negative length sets the failure flag, just as a short read does.
    if (*Length < 0) {
        Failed_ = true;
        return std::nullopt;
    }
    return Get_Fixed_Text(static_cast<std::size_t>(*Length));
}

} // namespace olpra
