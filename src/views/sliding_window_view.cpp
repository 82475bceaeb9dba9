/*
 * Computes and draws the sliding-window view's pieces. Slide_Cell_Width and Slide_Window_Cells
 * turn the spacing and the pattern's column counts into a cell count for each window fraction.
 * Compute_Slide_Size puts that count into Stats, runs the SC search and copies four of its results
 * into the table row for that size. The drawing functions print the twelve table texts and centre
 * the area text on a cleared picture.
 */
#include "views/sliding_window_view.h"

#include "common/numbers.h"
#include "engine/sc.h"
#include "platform/canvas.h"

namespace olpra {

// The product is formed in int from the two 16-bit counts, so it cannot overflow. A zero product
// returns 0 instead of dividing; for example, Head_Spc 40 over 2 x 10 columns gives a width of 2.
float Slide_Cell_Width(float Head_Spc, std::int16_t Mirror_Cols, std::int16_t Grid_Cols) {
    const int Columns = Mirror_Cols * Grid_Cols;
    if (Columns == 0) {
        return 0;
    }
    return static_cast<float>(static_cast<double>(Head_Spc) / Columns);
}

std::int16_t Slide_Window_Cells(float Head_Spc, float Lat_Spc, std::int16_t Mirror_Cols,
                                std::int16_t Grid_Cols, float Fraction) {
    const double C = Slide_Cell_Width(Head_Spc, Mirror_Cols, Grid_Cols);
    // !(C > 0) also turns away a negative or NaN width.
    if (!(C > 0)) {
        return 0;
    }
    // The product is rounded once, at the end: the single-precision fraction
    // decides a count that lies near a half (350 cells x 0.01 -> 3).
    const double Wanted = static_cast<double>(Head_Spc) / C * static_cast<double>(Lat_Spc) / C *
                          static_cast<double>(Fraction);
    // For example, Head_Spc 40, Lat_Spc 30 and a width of 2 give 20 x 15 = 300 cells, which is 15
    // cells at the 5 % fraction.
    return Round_To_Int16(Wanted);
}

void Compute_Slide_Size(const Grid_State& Grid, const Spacing_Inputs& Spacing,
                        const Test_Info_Rec& Cur_Test, Stat_Results& Stats,
                        Slide_Table_Array& Table, int I) {
    if (I < 1 || I > 3) {
        return;
    }
    Stats.Win_Cells =
        Slide_Window_Cells(Spacing.Head_Spc, Spacing.Lat_Spc, Grid.Mirror_Cols, Grid.Grid_Cols,
                           Slide_Fractions[static_cast<std::size_t>(I - 1)]);
    // Win_Cells goes into Stats before Stats is handed to the search, and the row is read from
    // Stats only afterwards, so these steps must stay in this order.
    Calc_Overlap_SC(Grid, Spacing, Cur_Test, Stats);
    auto& Row = Table[static_cast<std::size_t>(I)];
    Row[1] = Stats.Dry_Mean;
    Row[2] = Stats.Wet_Mean;
    Row[3] = Stats.SC_Win_Cols;
    Row[4] = Stats.SC_Win_Rows;
}

QString Slide_Frame_Caption(float Fraction) {
    return QStringLiteral("Critical ") +
           QString::fromStdString(Format_Pattern(static_cast<double>(Fraction), "#0%")) +
           QStringLiteral(" Window Size");
}

std::array<QString, 12> Slide_Table_Texts(const Slide_Table_Values& V, const Unit_Set& Units) {
    const auto Q = [](const std::string& S) { return QString::fromStdString(S); };
    const QString Rate = Q(Units.Rate_Unit);
    const auto Depth = [&](float X) {
        return Q(Format_Pattern(static_cast<double>(X), Units.Depth_Format));
    };
    // A share of a mean of 0 has no value.
    const auto Share = [&](float X) {
        if (V.Mean == 0) {
            return QStringLiteral("N/A");
        }
        return Q(Format_Pattern(static_cast<double>(X / V.Mean), "##0%"));
    };
    return {QStringLiteral("Mean") + Rate,
            Depth(V.Mean),
            QStringLiteral("Sched. Coefficient"),
            Q(Format_Pattern(static_cast<double>(V.SC), "#0.0")),
            QStringLiteral("Min Window") + Rate,
            Depth(V.Dry_Mean),
            QStringLiteral("Min Window % of Mean"),
            Share(V.Dry_Mean),
            QStringLiteral("Max Window") + Rate,
            Depth(V.Wet_Mean),
            QStringLiteral("Max Window % of Mean"),
            Share(V.Wet_Mean)};
}

void Draw_Slide_Table(platform::Canvas& Pic, const Slide_Table_Values& Values,
                      const Unit_Set& Units) {
    const std::array<QString, 12> Texts = Slide_Table_Texts(Values, Units);
    Pic.Scale_Corners(1, 1, 5, 4);
    const auto Put = [&Pic](double X, double Y, const QString& Text) {
        Pic.Set_Current(X, Y);
        Pic.Print(Text, false);
    };
    for (int Row = 0; Row < 3; ++Row) {
        const double Y = 1 + Row;
        const auto Text = [&](int K) -> const QString& {
            return Texts[static_cast<std::size_t>(4 * Row + K)];
        };
        Put(1, Y, Text(0));
        // Each value starts at its edge minus its own printed width, so values end flush whatever
        // their length.
        Put(2.8 - Pic.Text_Width(Text(1)), Y, Text(1));
        Put(3, Y, Text(2));
        // The SC stands as if followed by a "%", level with the shares.
        const QString Right_Edge = Row == 0 ? Text(3) + QStringLiteral("%") : Text(3);
        Put(4.8 - Pic.Text_Width(Right_Edge), Y, Text(3));
    }
}

QString Slide_Area_Text(float Cell_Width, int Rows, int Cols, const std::string& Dist_Mark) {
    const double C = Cell_Width;
    // With a width of 2, 4 rows x 3 columns give 4 x 12 = 48 square units; the count is made
    // double first, so it cannot overflow int.
    const double Area = C * C * (static_cast<double>(Rows) * Cols);
    return QString::fromStdString(Format_Pattern(Area, "###0")) +
           QString::fromStdString(Dist_Mark) + QStringLiteral(" \u00B2");
}

void Draw_Slide_Area(platform::Canvas& Pic, const QString& Text) {
    Pic.Scale_Default();
    Pic.Cls();
    // Half the text's width and height are taken off the centre point, so the middle of the text
    // lands at the centre.
    Pic.Set_Current(Pic.Scale_Width() / 2 - Pic.Text_Width(Text) / 2,
                    Pic.Scale_Height() / 2 - Pic.Text_Height(Text) / 2);
    Pic.Print(Text, false);
}

} // namespace olpra
