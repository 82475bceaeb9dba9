#include "profiles/profile_file.h"

#include <cstdio>
#include <iterator>
#include <system_error>

#include "profiles/profile_record.h"

namespace olpra {

bool Profile_File::Open(const std::filesystem::path& Path) {
    Close();
    Path_ = Path;
    std::error_code Ec;
    if (!std::filesystem::exists(Path, Ec)) {
        std::ofstream Create(Path, std::ios::binary);
        if (!Create) {
            return false;
        }
    }
    Stream_.open(Path, std::ios::binary | std::ios::in | std::ios::out);
    return Stream_.is_open();
}

void Profile_File::Close() {
    if (Stream_.is_open()) {
        Stream_.close();
    }
    Stream_.clear();
}

std::int32_t Profile_File::Record_Count() {
    if (!Stream_.is_open()) {
        return 0;
    }
    Stream_.clear();
    Stream_.seekg(0, std::ios::end);
    const auto End = Stream_.tellg();
    if (End < 0) {
        return 0;
    }
    return Profile_Record_Count(static_cast<std::uintmax_t>(End));
}

bool Profile_File::Read(std::int32_t Rec_No, Test_Info_Rec& Rec) {
    if (Rec_No < 1 || Rec_No > Record_Count()) {
        return false;
    }
    std::string Buffer(Test_Rec_Len, ' ');
    Stream_.clear();
    Stream_.seekg(static_cast<std::streamoff>(Rec_No - 1) *
                  static_cast<std::streamoff>(Test_Rec_Len));
    Stream_.read(Buffer.data(), static_cast<std::streamsize>(Test_Rec_Len));
    const auto Got = Stream_.gcount();
    Stream_.clear();
    if (Got <= 0) {
        return false;
    }
    Buffer.resize(static_cast<std::size_t>(Got));
    Rec.Set_Raw(Buffer);
    return true;
}

} // namespace olpra

namespace olpra {

bool Replace_File_Content(const std::filesystem::path& Path, const std::string& Bytes, std::string& Error) {
    std::filesystem::path Temp = Path;
    Temp += ".olpra-new";
    {
        std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
        if (!Out) {
            Error = "Cannot write " + Temp.string();
            return false;
        }
        Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
        Out.flush();
        if (!Out) {
            Error = "Disk Full or Access Denied";
            Out.close();
            std::error_code Ignored;
            std::filesystem::remove(Temp, Ignored);
            return false;
        }
    }
    std::error_code Ec;
    std::filesystem::rename(Temp, Path, Ec);
    if (Ec) {
        Error = Ec.message();
        std::error_code Ignored;
        std::filesystem::remove(Temp, Ignored);
        return false;
    }
    return true;
}

bool Read_File_Content(const std::filesystem::path& Path, std::string& Bytes) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        return false;
    }
    Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    return !In.bad();
}

} // namespace olpra
