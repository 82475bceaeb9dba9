// Writes the download list harness's seeds.  The list file is published by
// the data server, not written by the program: these are lists as the
// download reads them, with CR LF and LF line ends.
#include <string>

#include "app/download.h"
#include "reader_fuzz_support.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    using namespace olpra;
    const std::string Folder = argv[1];
    const std::string Header = Data_List_Header;
    bool Ok = fuzz::Write_Seed(Folder, "crlf.lst",
                               Header + ",\r\nSPRAY.PRF,\r\nROTOR 2.DTA,\r\nstrip.dtm\r\n");
    Ok &= fuzz::Write_Seed(Folder, "one_line.lst", Header + ", a.prf , b.dta,,c.dtm");
    Ok &= fuzz::Write_Seed(Folder, "address", "http://example.invalid:8080/data/?q=1#top");
    return Ok ? 0 : 1;
}
