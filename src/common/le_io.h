// Little-endian binary records: fields written one after another with no fill
// bytes, whatever the byte order of the machine that runs the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace olpra {

// Appends fields to a byte string.
class Le_Writer {
public:
    void Put_Int16(std::int16_t Value);
    void Put_Int32(std::int32_t Value);
    void Put_Float(float Value);
    // A currency value: a 64-bit integer that counts ten-thousandths.
    void Put_Currency(std::int64_t Ten_Thousandths);
    // Fixed-width text: Text cut or blank-padded to Width bytes.
    void Put_Fixed_Text(std::string_view Text, std::size_t Width);
    // Variable text: its length as a 16-bit number, then its bytes.  A text
    // longer than 32767 bytes is cut to that length.
    void Put_Var_Text(std::string_view Text);

    const std::string& Bytes() const { return Bytes_; }

private:
    std::string Bytes_;
};

// Reads fields from a byte string.  A read past the end returns no value and
// leaves the reader failed; every later read fails too.
class Le_Reader {
public:
    explicit Le_Reader(std::string_view Bytes) : Bytes_(Bytes) {}

    std::optional<std::int16_t> Get_Int16();
    std::optional<std::int32_t> Get_Int32();
    std::optional<float> Get_Float();
    std::optional<std::int64_t> Get_Currency();
    // The Width bytes as stored, padding blanks included.
    std::optional<std::string> Get_Fixed_Text(std::size_t Width);
    // A negative length counts as a failure.
    std::optional<std::string> Get_Var_Text();

    bool Failed() const { return Failed_; }
    std::size_t Position() const { return Pos_; }
    std::size_t Remaining() const { return Failed_ ? 0 : Bytes_.size() - Pos_; }

private:
    std::optional<std::string_view> Take(std::size_t Count);

    std::string_view Bytes_;
    std::size_t Pos_ = 0;
    bool Failed_ = false;
};

} // namespace olpra
