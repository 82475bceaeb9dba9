#include "comparison/rqk_file.h"

namespace olpra {

std::optional<std::string> Encode_Comparison(const Comparison_File&, std::string&) {
    return std::nullopt;
}
Comparison_Read Decode_Comparison(std::string_view) {
    return {};
}
Comparison_Read Read_Comparison_File(const std::filesystem::path&) {
    return {};
}
bool Write_Comparison_File(const std::filesystem::path&, const Comparison_File&, std::string&,
                           const Profile_Replacer&) {
    return false;
}
std::string Currency_Box_Text(Currency) {
    return {};
}

} // namespace olpra
