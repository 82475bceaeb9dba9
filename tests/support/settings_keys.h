// Every settings key with its section, in the order the settings are read
// and written.
#pragma once

namespace olpra::test {

// One entry of the settings table: the section a setting sits in and its key within that section,
// both as C strings the table owns for the whole run.
struct Settings_Key {
    const char* Section;
    const char* Key;
};

// Twenty-five entries, with sections interleaved ("Units" and "Dir" each come back after other
// sections), so anything walking this table meets the keys in read and write order rather than
// section by section.
inline constexpr Settings_Key Settings_Keys[] = {
    {"Units", "UNITS"},         {"Scale", "XCUSTOM"},        {"Scale", "YCUSTOM"},
    {"Scale", "XMAX"},          {"Scale", "YMAX"},           {"Scale", "XMAJORTIC"},
    {"Scale", "YMAJORTIC"},     {"Scale", "XMINORTIC"},      {"Scale", "YMINORTIC"},
    {"Dir", "INITIALDRIVE"},    {"Dir", "INITIALDIR"},       {"Units", "DEFAULTSC"},
    {"Dir", "EXCELPATH"},       {"Color", "DENSCOLOR"},      {"StartPos", "STARTTOP"},
    {"StartPos", "STARTLEFT"},  {"StartPos", "STARTBOTTOM"}, {"StartPos", "STARTRIGHT"},
    {"StartPos", "STARTPLACE"}, {"FTPHost", "FTPHOST"},      {"PrintFont", "MAIN"},
    {"PrintFont", "SUB"},       {"Histogram", "PERCENT"},    {"Densogram", "TYPE"},
    {"Densogram", "3D"},
};

} // namespace olpra::test
