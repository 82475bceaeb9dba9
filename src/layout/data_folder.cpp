/*
 * Finds and reads the layout designer's data files. Find_Data_File resolves a stored name inside
 * one folder: it tries the exact name first, then compares upper-cased names across the folder's
 * entries. Is_Profile_Name picks the reader. Read_Data_Record fills a Test_Info_Rec from either
 * one profile record or a whole grid file.
 */
#include "layout/data_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <variant>

#include "grids/grid_file.h"
#include "layout/sprinkler_list.h"
#include "profiles/profile_file.h"

namespace olpra {

namespace fs = std::filesystem;

std::string Upper_Ascii(std::string Text) {
    // The lambda takes unsigned char, so a byte above 127 never reaches toupper as a negative
    // value.
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::toupper(C)); });
    return Text;
}

std::string Trim_Field_Right(std::string_view Text) {
    // Only trailing blanks and NULs go: "AB \0\0" becomes "AB", while leading blanks stay for
    // Trim_Field to remove.
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\0')) {
        Text.remove_suffix(1);
    }
    return std::string(Text);
}

std::string Trim_Field(std::string_view Text) {
    while (!Text.empty() && Text.front() == ' ') {
        Text.remove_prefix(1);
    }
    return Trim_Field_Right(Text);
}

std::optional<fs::path> Find_Data_File(const std::string& Folder, const std::string& Name) {
    if (!Is_Plain_Base_Name(Name)) {
        return std::nullopt;
    }
    std::error_code Ec;
    const fs::path Exact = fs::path(Folder) / Name;
    // An error from the check only makes the exact name miss; the case-insensitive scan still
    // runs.
    if (fs::is_regular_file(Exact, Ec)) {
        return Exact;
    }
    const std::string Wanted = Upper_Ascii(Name);
    std::optional<fs::path> Found;
    // An unreadable folder or a failed step sets Ec and ends the scan, leaving whatever matched so
    // far.
    for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec)) {
        const std::string Entry = It->path().filename().string();
        if (Upper_Ascii(Entry) == Wanted && It->is_regular_file(Ec)) {
            // Of several names differing only in case, the smallest in byte order wins: "A.PRF"
            // beats "a.prf" because 'A' sorts before 'a'.
            if (!Found || Entry < Found->filename().string()) {
                Found = It->path();
            }
        }
    }
    return Found;
}

bool Is_Profile_Name(const std::string& Name) {
    const std::string U = Upper_Ascii(Trim_Field_Right(Name));
    // A name shorter than four characters after trimming is never a profile name.
    return U.size() >= 4 && U.compare(U.size() - 4, 4, ".PRF") == 0;
}

bool Read_Data_Record(const fs::path& Path, bool Profile, std::int32_t Record_No,
                      Test_Info_Rec& Rec) {
    std::error_code Ec;
    if (!fs::is_regular_file(Path, Ec)) {
        return false;
    }
    if (Profile) {
        Profile_File File;
        return File.Open(Path) && File.Read(Record_No, Rec);
    }
    std::string Bytes;
    if (!Read_File_Content(Path, Bytes)) {
        return false;
    }
    auto Parsed = Parse_Grid_File(Bytes);
    if (const auto* Image = std::get_if<Grid_File_Image>(&Parsed)) {
        Rec = Image->Info;
        return true;
    }
    return false;
}

} // namespace olpra
