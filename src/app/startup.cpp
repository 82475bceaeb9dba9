/*
 * Start-up decisions that touch no widgets. Initial_Placement turns saved twips into a pixel
 * rectangle and checks it against the screen. Parse_Command_Line splits the joined arguments into
 * folder, file and window kind. The remaining functions build tables and measures that the main
 * window's load stores in the shell state; each returns a value from its arguments alone.
 */
#include "app/startup.h"

#include <cmath>

#include "common/spacing_names.h"

namespace olpra {

Window_Placement Initial_Placement(const User_Settings& Settings,
                                   const platform::Screen_Metrics& Screen) {
    Window_Placement P;
    if (Settings.Start_Place == 2) {
        P.Maximised = true;
        P.Geometry = Screen.Work_Area;
        return P;
    }
    // Start_Right and Start_Bottom are read as width and height (QRect's third and fourth
    // arguments), not as edges.
    if (Settings.Start_Right >= 1 && Settings.Start_Bottom >= 1) {
        const auto Px = [&](double Twips, double Dpi) {
            // 1440 twips per inch: 2000 twips at 96 dpi gives 133.33 pixels, rounded to 133.
            return static_cast<int>(std::lround(Twips * Dpi / 1440.0));
        };
        const QRect Saved(
            Px(Settings.Start_Left, Screen.Dpi_X), Px(Settings.Start_Top, Screen.Dpi_Y),
            Px(Settings.Start_Right, Screen.Dpi_X), Px(Settings.Start_Bottom, Screen.Dpi_Y));
        // A placement saved on a screen that is no longer there would put the
        // window out of reach: it must show a fair part of itself.
        const QRect Visible = Saved.intersected(Screen.Screen);
        // A window saved at x 1900 px on a 1920-px-wide screen overlaps it by only 20 px, so the
        // default placement is used.
        if (Visible.width() >= 100 && Visible.height() >= 50) {
            P.Geometry = Saved;
            return P;
        }
    }
    const QRect& W = Screen.Work_Area;
    P.Geometry = QRect(W.left(), W.top(), Screen.Screen.width(), W.height());
    return P;
}

Command_Line Parse_Command_Line(const QStringList& Arguments, const std::string& Init_Dir) {
    Command_Line C;
    C.Cur_Dir = Init_Dir;
    // Arguments are rejoined with single blanks, so {"olpra", "/data/my", "run.prf"} becomes
    // "/data/my run.prf".
    QString Path = Arguments.mid(1).join(QLatin1Char(' '));
    Path.remove(QLatin1Char('"'));
    const auto Slash = Path.lastIndexOf(QLatin1Char('/'));
    // A bare name such as "run.prf" has no slash, so Init_Dir stays and no file is set.
    if (Path.isEmpty() || Slash < 0) {
        return C;
    }
    C.Cur_Dir = Path.left(Slash + 1).toStdString();
    C.Startup_File = Path.mid(Slash + 1).toStdString();
    // "/data/Run.PRF" gives folder "/data/", file "Run.PRF" and ending ".prf". An unknown ending
    // keeps the folder and file but leaves Window at None.
    const QString Ending = Path.right(4).toLower();
    if (Ending == QLatin1String(".prf")) {
        C.Window = Startup_Window::Profiles;
    } else if (Ending == QLatin1String(".dta") || Ending == QLatin1String(".dtm")) {
        C.Window = Startup_Window::Full_Grids;
    } else if (Ending == QLatin1String(".lyt")) {
        // Replaces the bare name set above with the whole path.
        C.Startup_File = Path.toStdString();
        C.Window = Startup_Window::Layout;
    }
    return C;
}

std::array<std::uint32_t, 46> Densogram_Palette() {
    static constexpr std::array<std::array<std::uint8_t, 3>, 46> Rgb = {{
        {255, 255, 255}, {255, 255, 210}, {255, 255, 0},   {217, 217, 0},   {187, 255, 187},
        {128, 255, 128}, {100, 255, 100}, {0, 255, 0},     {0, 202, 0},     {0, 159, 0},
        {255, 183, 183}, {255, 164, 164}, {255, 113, 113}, {255, 0, 0},     {204, 0, 0},
        {166, 0, 0},     {255, 188, 155}, {255, 174, 136}, {255, 150, 100}, {255, 128, 0},
        {217, 108, 0},   {183, 91, 0},    {176, 255, 255}, {106, 255, 255}, {0, 223, 223},
        {0, 0, 255},     {0, 0, 193},     {0, 0, 170},     {0, 128, 192},   {0, 107, 159},
        {0, 87, 130},    {163, 166, 94},  {133, 136, 74},  {105, 107, 58},  {163, 163, 209},
        {141, 141, 199}, {116, 116, 186}, {168, 0, 168},   {121, 0, 121},   {94, 0, 94},
        {128, 0, 255},   {73, 0, 147},    {50, 0, 100},    {211, 211, 211}, {128, 128, 128},
        {0, 0, 0},
    }};
    std::array<std::uint32_t, 46> Palette{};
    for (std::size_t I = 0; I < Rgb.size(); ++I) {
        // Red goes in the low byte: {255, 255, 0} gives 255 + 256 × 255 = 65535.
        Palette[I] = Rgb[I][0] + 256u * Rgb[I][1] + 65536u * Rgb[I][2];
    }
    return Palette;
}

std::array<std::string, 8> Spacing_Type_Names() {
    std::array<std::string, 8> Names;
    for (std::int16_t Type = 1; Type <= 7; ++Type) {
        Names[static_cast<std::size_t>(Type)] = Spc_Type_Name(Type);
    }
    return Names;
}

std::string User_Tag() {
    return "OLPRA User Data";
}

float Average_Char_Width(int Width_Of_Letters, std::int16_t Dlg_Base_X) {
    // The division is on integers before the cast: 390 / 52 gives 7, not 7.5, and then 6.5 when
    // Dlg_Base_X is 10.
    float Width = static_cast<float>(Width_Of_Letters / 52);
    if (Dlg_Base_X == 10) {
        Width -= 0.5f;
    }
    return Width;
}

} // namespace olpra
