/*
 * Fits the screen's relief to one printed page. Printed_Relief_Scale_For turns the table size and
 * printable area into the page's corners, and Printed_Marker_Radius sizes the head markers from
 * the paper width and resolution. Print_3D_View copies the window's spacing marks into the shared
 * state, then hands Print_Relief to Print_Report_Page as the page body.
 */
#include "views/three_d_report.h"

#include "common/numbers.h"
#include "reports/report_frame.h"

namespace olpra {

std::optional<Printed_Relief_Scale> Printed_Relief_Scale_For(int Cols, int Rows, double Width,
                                                             double Height) {
    if (Cols < 1 || Rows < 1 || !(Width > 0) || !(Height > 0)) {
        return std::nullopt;
    }
    // Example: 20 x 10 table on 1000 x 800 pixels gives Q = 1000 x 0.5 x 0.4 = 200 and E = 800 x
    // 12 / 200 = 48. Top is round(-14.4) = -14, Bottom is round(34) = 34, and Right is 2 + 20 + 4
    // = 26.
    const double Nc = Cols;
    const double Nr = Rows;
    // The relief's depth in device pixels, and the page's height in drawing
    // units at that depth.
    const auto Q = static_cast<float>(Width * (Nr / Nc) * 0.4);
    const auto E = static_cast<float>(Height * (Nr + 2) / static_cast<double>(Q));
    Printed_Relief_Scale S;
    S.Left = -4;
    S.Right = 0.2 * Nr + Nc + 4;
    S.Top = Round_Half_Even(-0.3 * static_cast<double>(E));
    S.Bottom = Round_Half_Even(S.Top + static_cast<double>(E));
    // Rounding can collapse a tiny E. For example, E = 0.4 gives Top 0 and Bottom 0.
    if (!(S.Bottom > S.Top)) {
        return std::nullopt;
    }
    return S;
}

double Printed_Marker_Radius(int Cols, double Paper_Width_Twips, double Dpi_X) {
    if (!(Paper_Width_Twips > 0) || !(Dpi_X > 0)) {
        return 0;
    }
    // 1440 twips make an inch, so the result equals Cols x 100 / the paper width in pixels.
    const double Twips_Per_Pixel = 1440.0 / Dpi_X;
    return static_cast<float>(Cols / Paper_Width_Twips * 100.0 / Twips_Per_Pixel);
}

namespace {

// The relief below the header, in the page's own coordinates.
void Print_Relief(platform::Canvas& P, const Relief_Table& Table, const Relief_Marks& Marks,
                  int Factor) {
    if (Table.Empty()) {
        return;
    }
    // The printable area must be read in device pixels before the fitted corners replace the
    // scale.
    P.Scale_Pixels();
    const std::optional<Printed_Relief_Scale> S =
        Printed_Relief_Scale_For(Table.Cols(), Table.Rows(), P.Scale_Width(), P.Scale_Height());
    if (!S) {
        throw platform::Printer_Failure("The printer has no printable area");
    }
    P.Scale_Corners(S->Left, S->Top, S->Right, S->Bottom);
    P.Draw_Width = 4;
    P.Draw_Style = platform::Line_Style::Solid;
    Relief_Look Look;
    Look.Base = Printed_Base_Colour;
    Look.Dashed_Wettest = true;
    Draw_Relief(P, Table, Marks, Factor,
                Printed_Marker_Radius(Table.Cols(), P.Paper_Size_Twips().width(), P.Dpi_X()), Look);
}

} // namespace

void Print_3D_View(platform::Canvas& Printer, Program_State& State, const Relief_Table& Table,
                   const Relief_Marks& Marks, int Factor) {
    Spacing_Inputs& S = State.Spacing;
    // These are set before the header so the statistics box shows this window's spacing.
    S.Spc_Type = Marks.Spc_Type;
    S.Data_Source = Marks.Source;
    S.Head_Spc = Marks.Head_Spc;
    S.Lat_Spc = Marks.Lat_Spc;
    S.Offset_Dist = Marks.Offset_Dist;

    Print_Report_Page(Printer, State, [&] { Print_Relief(Printer, Table, Marks, Factor); });
}

} // namespace olpra
