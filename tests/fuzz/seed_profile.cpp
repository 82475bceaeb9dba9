// Writes the seed corpus of the profile harness into the folder given as the
// argument: small profile files made by the record editor's own save.
#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/test_info_rec.h"
#include "profiles/profile_file.h"
#include "profiles/profile_save.h"

namespace {

using namespace olpra;

// Builds one record through the editor's own Build_Profile_Record. Metric picks other texts for
// two fields and a depth rounding of 10 instead of 1000. The catch depths fall evenly from near
// 0.3 down to 0.05 at the last can: with Num_Catch 20, K = 1 gives 0.2875 and K = 20 gives 0.3 -
// 0.25 = 0.05.
Test_Info_Rec Record(bool Metric, int Num_Catch, float Catch_Spc, const std::string& Arc) {
    Profile_Entry E;
    E.Texts = {"ROTOR",
               "B2",
               "#8",
               Metric ? "3.4" : "50",
               Metric ? "0.8" : "3.5",
               Arc,
               "60",
               "05/14/26",
               "12",
               "2",
               "3",
               "1",
               "10:30",
               "lab test"};
    E.Num_Catch = Num_Catch;
    E.Catch_Spc = Catch_Spc;
    E.Depth_Round = Metric ? 10 : 1000;
    for (int K = 1; K <= Num_Catch; ++K) {
        const float Depth = 0.3f - 0.25f * static_cast<float>(K) / static_cast<float>(Num_Catch);
        // Slots are filled from 1 to Num_Catch, so slot 0 keeps its default value. Metric depths
        // are the same values scaled by 25.4.
        E.Catch_Vals[static_cast<std::size_t>(K)] = Metric ? Depth * 25.4f : Depth;
    }
    Test_Info_Rec Rec;
    // The record is blanked first so that any field the entry does not set is left as spaces.
    Rec.Bytes.fill(' ');
    Build_Profile_Record(E, Rec);
    return Rec;
}

bool Write(const std::filesystem::path& Path, std::initializer_list<Test_Info_Rec> Records) {
    // Removing the old file means Append writes only these records, even when the seed program is
    // run again on the same folder.
    std::filesystem::remove(Path);
    Open_Profile Open;
    Open.Prof_File_Path = Path.string();
    if (!Open.File.Open(Path))
        return false;
    for (const Test_Info_Rec& Rec : Records) {
        // Each record is appended at the end; -1 is passed as the position, and the first failed
        // write ends the file with false.
        if (!Write_Profile_Record(Open, Rec, Save_Mode::Append, -1).Ok)
            return false;
    }
    Open.File.Close();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path Folder = argv[1];
    // Creates a missing folder; a folder that already exists is fine.
    std::filesystem::create_directories(Folder);
    // The && stops at the first file that fails, and the program then exits with 1.
    const bool Ok = Write(Folder / "english.prf", {Record(false, 20, 2.0f, "360")}) &&
                    Write(Folder / "metric.prf", {Record(true, 12, 0.5f, "180")}) &&
                    Write(Folder / "two_records.prf",
                          {Record(false, 8, 1.5f, "90"), Record(true, 30, 0.25f, "360")});
    return Ok ? 0 : 1;
}
