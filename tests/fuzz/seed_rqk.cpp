// Writes the comparison file harness's seeds with the program's own writer.
#include <string>

#include "comparison/rqk_file.h"
#include "reader_fuzz_support.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace olpra;
    const std::string Folder = argv[1];
    bool Ok = true;
    // Writes one seed from the encoder's bytes. The && skips the write when encoding fails, and Ok
    // stays false once any seed has failed.
    const auto Seed = [&](const std::string& Name, const Comparison_File& File) {
        std::string Error;
        const auto Bytes = Encode_Comparison(File, Error);
        Ok &= Bytes && fuzz::Write_Seed(Folder, Name, *Bytes);
    };

    Comparison_File Overlaps;
    Overlaps.Header = {30000000, 10000000, 0};
    Overlaps.Current = {"RAINPRO R50 #8 nozzle 45 PSI", "40.0 x 35.0", 1.5F, " (5%)", 1};
    Overlaps.Optional = {"RAINPRO R50 #8 nozzle 45 PSI", "40.0 x 40.0 x 20.0", 1.2F, " (5%)", 4};
    Seed("two_overlaps.rqk", Overlaps);

    Comparison_File Layout;
    Layout.Header = {25000000, 40000000, 80000};
    Layout.Current = {"/data/north field.lyt", "100.0' x 60.0'", 1.6F, " (9.0 SQ Feet)", 6};
    // The escaped bytes above 0x7F give the reader a description that is not plain ASCII.
    Layout.Optional = {"Double row \xE9t\xE9", "12.0 x 10.0", 1.18F, " (10%)", 7};
    Seed("layout_and_double_row.rqk", Layout);

    // A default-constructed file gives the reader a seed whose entries are all empty.
    Seed("empty_entries.rqk", Comparison_File{});
    return Ok ? 0 : 1;
}
