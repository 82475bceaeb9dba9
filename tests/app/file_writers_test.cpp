// The program's file writers and files that the user may not write: each
// refuses, names the file and says why, and leaves the file byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/layout_state.h"
#include "comparison/rqk_file.h"
#include "grids/grid_file.h"
#include "layout/layout_file.h"
#include "layout/sprinkler_list.h"
#include "profiles/profile_file.h"
#include "support/unprivileged.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;

Grid_File_Image Small_Grid() {
    Grid_File_Image Image;
    Image.Grid_Cols = 2;
    Image.Grid_Rows = 1;
    Image.Catch_Spc = 1.5f;
    Image.Grid_Type_Code = "3";
    Image.Info.Bytes.fill(' ');
    Image.Values = {100, 200};
    return Image;
}

Comparison_File Small_Comparison() {
    Comparison_File File;
    File.Header = {15000000, 40000000, 75000};
    File.Current = {"A", "12.0 x 10.0", 1.5f, " (5%)", 1};
    File.Optional = {"", "", 1.25f, "", 6};
    return File;
}

struct Writer {
    const char* File_Name;
    // Writes the file at Path; nothing on success, else the message.
    std::function<std::optional<std::string>(const fs::path& Path)> Write;
};

std::vector<Writer> Writers() {
    return {
        {"test.dta",
         [](const fs::path& Path) { return Write_Grid_File(Path.string(), Small_Grid()); }},
        {"testM.dtm",
         [](const fs::path& Path) { return Write_Grid_File(Path.string(), Small_Grid()); }},
        {"field.lyt",
         [](const fs::path& Path) {
             return Write_Layout_File(Path.string(), Layout_State{}, Replace_File_Content);
         }},
        {"costs.rqk",
         [](const fs::path& Path) -> std::optional<std::string> {
             std::string Error;
             if (Write_Comparison_File(Path, Small_Comparison(), Error)) {
                 return std::nullopt;
             }
             return Error;
         }},
        {Sprinkler_List_Name,
         [](const fs::path& Path) {
             return Write_Sprinkler_List(Path.parent_path().string(), Layout_State{},
                                         Replace_File_Content);
         }},
    };
}

std::string Content_Of(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

// Runs every writer over its read-only file in Folder; what went wrong, one
// line each, or nothing.
std::string Check_Writers(const fs::path& Folder, const std::string& Old) {
    std::string Faults;
    for (const Writer& W : Writers()) {
        const fs::path Path = Folder / W.File_Name;
        const auto Failure = W.Write(Path);
        if (!Failure) {
            Faults += std::string(W.File_Name) + ": written\n";
        } else if (Failure->find(W.File_Name) == std::string::npos ||
                   Failure->find("read-only") == std::string::npos) {
            Faults += std::string(W.File_Name) + ": message \"" + *Failure + "\"\n";
        }
        if (Content_Of(Path) != Old) {
            Faults += std::string(W.File_Name) + ": bytes changed\n";
        }
    }
    return Faults;
}

// The files lie in a folder that everyone may write, so that only the
// files' own permissions stand in the way.
TEST(File_Writers, Read_Only_Files_Are_Refused_By_Name_And_Kept) {
    const fs::path Folder =
        fs::temp_directory_path() / ("olpra-read-only-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    fs::permissions(Folder, fs::perms::all);
    const std::string Old = "old content\r\n";
    for (const Writer& W : Writers()) {
        std::ofstream(Folder / W.File_Name, std::ios::binary) << Old;
        fs::permissions(Folder / W.File_Name, fs::perms(0444));
    }
    const std::optional<std::string> Report =
        test::Run_Unprivileged([&] { return Check_Writers(Folder, Old); });
    std::vector<std::string> Left;
    for (const auto& Entry : fs::directory_iterator(Folder)) {
        Left.push_back(Entry.path().filename().string());
    }
    fs::remove_all(Folder);
    if (!Report) {
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    }
    EXPECT_EQ(*Report, "");
    EXPECT_EQ(Left.size(), Writers().size()) << "temporary files left behind";
}

} // namespace
} // namespace olpra
