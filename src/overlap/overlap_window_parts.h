// What the overlap window's source files share: the properties that mark a
// command built and wanted, the key codes of the input boxes, the type keys
// of the spacing toolbar, and two small text helpers.
#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace olpra::overlap_window_parts {

inline constexpr const char* Built_Property = "olpra_built";
inline constexpr const char* Wanted_Property = "olpra_wanted";

inline constexpr int Key_Enter = 13;
inline constexpr int Key_Back = 8;

// The type keys of Toolbar1 in the order of the type menu.
inline constexpr std::array<const char*, 7> Type_Keys{"Rectangular", "Triangular", "Equilateral",
                                                      "Offset",      "Single Row", "Single Head",
                                                      "Double Row"};

inline QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

inline std::string Trim_Right(std::string_view Text) {
    std::string S(Text);
    while (!S.empty() && (S.back() == ' ' || S.back() == '\0')) {
        S.pop_back();
    }
    return S;
}

} // namespace olpra::overlap_window_parts
