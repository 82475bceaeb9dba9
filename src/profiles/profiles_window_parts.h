// What the profile window's source files share: the property that marks a
// command built, and the text of a record's field on the screen.
#pragma once

#include <QString>

#include <string_view>

#include "common/cp1252.h"

namespace olpra::profiles_window_parts {

inline constexpr const char* Built_Property = "olpra_built";

inline QString Text_Of(std::string_view Bytes) {
    return QString::fromStdString(Cp1252_To_Utf8(Bytes));
}

} // namespace olpra::profiles_window_parts
