// The sprinkler list file (sprinklers.ini) from raw bytes: the list reader,
// and for a file it accepts the lists put into a layout as the designer
// loads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "common/layout_state.h"
#include "layout/sprinkler_list.h"
#include "reader_fuzz_support.h"

using namespace olpra;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    const auto Parsed = Parse_Sprinkler_List(Bytes);
    if (const auto* Failure = std::get_if<List_Parse_Failure>(&Parsed)) {
        Check(!Failure->Reason.empty());
        return 0;
    }
    const Sprinkler_List_Image& Image = std::get<Sprinkler_List_Image>(Parsed);
    for (int T = 0; T < Spr_Type_Count; ++T) {
        const auto Count = Image.Texts[static_cast<std::size_t>(T)].size();
        Check(Count == Image.Entries[static_cast<std::size_t>(T)].size());
        Check(Count <= static_cast<std::size_t>(Image.List_Max) + 1);
        const int Selected = Image.Selected[static_cast<std::size_t>(T)];
        Check(Selected >= -1 && Selected < static_cast<int>(Count));
        for (const Spr_List_Entry& E : Image.Entries[static_cast<std::size_t>(T)]) {
            Check(Is_Plain_Base_Name(E.File_Name));
        }
    }

    // What the writer makes of accepted lists reads back as the same.
    const std::string Written = Format_Sprinkler_List(Image);
    const auto Again = Parse_Sprinkler_List(Written);
    Check(std::holds_alternative<Sprinkler_List_Image>(Again));
    Check(Format_Sprinkler_List(std::get<Sprinkler_List_Image>(Again)) == Written);

    Layout_State Lay;
    Commit_Sprinkler_List(Image, Lay, Size % 2 == 0);
    Check(Format_Sprinkler_List(Sprinkler_List_From(Lay)).size() > 0);
    return 0;
}
