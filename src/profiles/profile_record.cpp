/*
 * Converts a catchment spacing to and from its two-byte coded form, counts the 500-byte records
 * that a file's length holds, keeps the bytes past the last record when a change leaves them
 * counting as no record, and reads one numbered record. Every count comes from the file length
 * through Profile_Record_Count, so reading and rewriting agree on where the records end.
 */
#include "profiles/profile_record.h"

#include <cassert>
#include <fstream>
#include <system_error>

#include "common/numbers.h"

namespace olpra {

std::string Int_To_Str2(std::int16_t N) {
    assert(N >= 0);
    // Splits N into base-256 digits: 1250 (a spacing of 12.50) gives High 4 and Low 226.
    const int High = N / 256;
    const int Low = N - 256 * High;
    std::string S(2, '\0');
    S[0] = static_cast<char>(static_cast<unsigned char>(High));
    S[1] = static_cast<char>(static_cast<unsigned char>(Low));
    return S;
}

float Str2_To_Value(std::string_view S) {
    if (S.empty()) {
        return 0.0f;
    }
    const unsigned High = static_cast<unsigned char>(S.front());
    const unsigned Low = static_cast<unsigned char>(S.back());
    // Formed as a 16-bit signed number: a first byte of 128 or more wraps
    // below zero.
    const auto Coded = static_cast<std::int16_t>(static_cast<std::uint16_t>(High * 256 + Low));
    return static_cast<float>(static_cast<double>(Coded) / 100.0);
}

std::int32_t Profile_Record_Count(std::uintmax_t File_Size) {
    // A file of 1249 bytes gives 2.498 and counts 2 records. One of 1251 bytes gives 2.502 and
    // counts 3, the third cut short.
    return Round_To_Int32(static_cast<double>(File_Size) / static_cast<double>(Test_Rec_Len));
}

std::string Bytes_Past_Records(const std::string& Content, std::int32_t New_Count) {
    const std::int32_t Count = Profile_Record_Count(Content.size());
    const auto Records_End = static_cast<std::size_t>(Count) * Test_Rec_Len;
    if (Count == 0 || Content.size() <= Records_End) {
        return std::string();
    }
    const std::size_t Past = Content.size() - Records_End;
    const auto New_End = static_cast<std::uintmax_t>(New_Count) * Test_Rec_Len;
    // With Content 1250 bytes long, Count is 2 and Past is 250. Behind New_Count 3 they would make
    // 1750 bytes, which count as 4, so they are dropped.
    if (Profile_Record_Count(New_End + Past) != New_Count) {
        return std::string();
    }
    return Content.substr(Records_End);
}

Record_Read_Status Read_Profile_Record(const std::filesystem::path& Path, std::int32_t Rec_No,
                                       Test_Info_Rec& Rec) {
    std::error_code Ec;
    const auto Size = std::filesystem::file_size(Path, Ec);
    if (Ec) {
        return Record_Read_Status::Cannot_Open;
    }
    // The number is checked against the count taken from the file length before the file is
    // opened, so a bad number leaves Rec untouched.
    if (Rec_No < 1 || Rec_No > Profile_Record_Count(Size)) {
        return Record_Read_Status::No_Such_Record;
    }
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        return Record_Read_Status::Cannot_Open;
    }
    const auto Start =
        static_cast<std::streamoff>(Rec_No - 1) * static_cast<std::streamoff>(Test_Rec_Len);
    std::string Buffer(Test_Rec_Len, ' ');
    In.seekg(Start);
    In.read(Buffer.data(), static_cast<std::streamsize>(Test_Rec_Len));
    const auto Got = In.gcount();
    if (In.bad() || Got <= 0) {
        return Record_Read_Status::Cannot_Open;
    }
    // Only the bytes actually read reach Set_Raw, so a last record that the file cuts short is
    // passed on short.
    Buffer.resize(static_cast<std::size_t>(Got));
    Rec.Set_Raw(Buffer);
    return Record_Read_Status::Ok;
}

} // namespace olpra
