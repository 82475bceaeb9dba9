#include "grids/grid_densogram.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "engine/refine.h"
#include "engine/sc.h"
#include "engine/stats.h"
#include "grids/grid_file.h"
#include "grids/read_grid.h"
#include "grids/water_audit.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "reports/report_frame.h"
#include "views/densogram_drawing.h"

namespace olpra {

namespace {

using platform::Canvas;

// Pixels per grid point.
constexpr int Cell = 6;

// Legend columns: labels, test-information values, statistics values.
constexpr double Label_X = 377;
constexpr double Info_X = 420;
constexpr double Stat_X = 480;
// The audit heading takes the line under "Size:"; the statistics follow it,
// one line each.
constexpr double Audit_Heading_Y = 130;
constexpr double First_Stat_Y = 145;
constexpr double Line_Step = 15;

// A grid is refined while its doubled picture stays within this many pixels
// each way.
constexpr int Refine_Limit = 345;

const QColor Head_Cell_Colour(255, 0, 0);
const QColor Audit_Heading_Colour(255, 0, 0);

QString Q(const std::string& Utf8) {
    return QString::fromStdString(Utf8);
}

QString Format(double Value, std::string_view Pattern) {
    return Q(Format_Pattern(Value, Pattern));
}

// A record field for display: decoded, trailing blanks removed.
QString Field_Text(const Test_Info_Rec& Rec, Test_Field Field) {
    return Q(Cp1252_To_Utf8(Trim_Trailing_Blanks(Rec.Get(Field))));
}

// A text's leading number as a single, kept within the single's range so
// that no infinity enters the rates.
float Single_Value(std::string_view Text) {
    const double V = Leading_Number(Text);
    return static_cast<float>(
        std::clamp(V, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// Characters Pos to Pos + Len - 1 (from 0) of Text, as far as it reaches.
std::string_view Part_Of(std::string_view Text, std::size_t Pos, std::size_t Len) {
    return Pos < Text.size() ? Text.substr(Pos, Len) : std::string_view();
}

void Print_At(Canvas& Pic, double X, double Y, const QString& Text) {
    Pic.Set_Current(X, Y);
    Pic.Print(Text, false);
}

void Print_Line(Canvas& Pic, double Y, const QString& Label, double Value_X, const QString& Value) {
    Print_At(Pic, Label_X, Y, Label);
    Print_At(Pic, Value_X, Y, Value);
}

bool Is_Audit_Code(const std::string& Grid_Type_Code) {
    const double Code = Leading_Number(Grid_Type_Code);
    return Code == 3 || Code == 6;
}

// Pixels, cleared, line style invisible, cells of 6 pixels; the legend font.
void Prepare_Picture(Program_State& State, Canvas& Pic) {
    Pic.Scale_Pixels();
    Pic.Cls();
    Pic.Draw_Style = platform::Line_Style::Invisible;
    Pic.Draw_Width = 1;
    Pic.Fore_Color = Qt::black;
    Pic.Set_Font_Name(QStringLiteral("Arial"));
    Pic.Set_Font_Size(8.25);
    Pic.Set_Font_Bold(false);
    State.Reports.Dens_Cell_Size = Cell;
}

// Legend lines 1 to 8: the test information and the size of the grid.
void Print_Test_Info(const Program_State& State, Canvas& Pic) {
    const Test_Info_Rec& T = State.Cur_Test;
    const Unit_Set& U = State.Units.Cur_Units;
    const Grid_State& G = State.Grid;
    const float Spc = State.Profile.Catch_Spc;
    const QString Mark = Q(U.Dist_Mark);
    const float Down = static_cast<float>(G.Grid_Rows - 1) * Spc * U.Dist_Factor;
    const float Across = static_cast<float>(G.Grid_Cols - 1) * Spc * U.Dist_Factor;

    Print_Line(Pic, 10, QStringLiteral("Mfg:"), Info_X, Field_Text(T, Test_Field::Sprinkler_Name));
    Print_Line(Pic, 25, QStringLiteral("Model:"), Info_X,
               Field_Text(T, Test_Field::Sprinkler_Model));
    Print_Line(Pic, 40, QStringLiteral("Nozzle:"), Info_X, Field_Text(T, Test_Field::Nozzle_Size));
    Print_Line(Pic, 55, QStringLiteral("Pre:"), Info_X,
               Format(Single_Value(T.Get(Test_Field::Base_Pressure)) * U.Press_Factor, "##0.0") +
                   " " + Q(U.Press_Unit));
    Print_Line(Pic, 70, QStringLiteral("Flow:"), Info_X,
               Format(Single_Value(T.Get(Test_Field::Flow_Rate)) * U.Flow_Factor, "##0.0") + " " +
                   Q(U.Flow_Unit).toLower());
    Print_Line(Pic, 85, QStringLiteral("Riser:"), Info_X, Field_Text(T, Test_Field::Riser_Height));
    Print_Line(Pic, 100, QStringLiteral("Date:"), Info_X, Field_Text(T, Test_Field::Test_Date));
    Print_Line(Pic, 115, QStringLiteral("Size:"), Info_X,
               Format(Down, "##0.0") + Mark + " x " + Format(Across, "##0.0") + Mark);
}

// Takes the layout of an audit grid from its record: the distances between
// heads, between laterals and the offset, in the display units, and the
// spacing type.
void Take_Audit_Layout(Program_State& State) {
    const std::string_view Rec = State.Grid.Audit_Record;
    const Unit_Set& U = State.Units.Cur_Units;
    Spacing_Inputs& S = State.Spacing;
    const std::string_view Layout = Rec.size() > 10 ? Rec.substr(Rec.size() - 10) : Rec;
    S.Spc_Type = Round_To_Int16(Leading_Number(Layout));
    S.Head_Spc = Audit_Distance_Shown(Part_Of(Rec, 0, 10), U);
    S.Lat_Spc = Audit_Distance_Shown(Part_Of(Rec, 10, 10), U);
    S.Offset_Dist = Audit_Distance_Shown(Part_Of(Rec, 20, 10), U);
    if (S.Spc_Type == Equilateral) {
        S.Lat_Spc = S.Head_Spc * 0.866025f;
    }
}

// The theoretical mean rate of the audit's layout, in the record's own rate
// unit; metric or English by the grid's type code.
float Audit_Theoretical_Rate(Program_State& State) {
    const std::int16_t Source = State.Spacing.Data_Source;
    State.Spacing.Data_Source = Source_Full_Grid;
    const float T = Theoretical_Rate(State);
    State.Spacing.Data_Source = Source;
    return T;
}

// The statistics of an audit grid in application rates: the whole grid's
// uniformity and the driest and wettest windows of SC_Window_Pct percent of
// one spacing area.  The grid's catch values are back in place afterwards.
// Gives the reason when the test's duration or the spacing gives no rates.
std::optional<QString> Evaluate_Audit(Program_State& State) {
    Grid_State& G = State.Grid;
    Spacing_Inputs& S = State.Spacing;
    State.Profile.Test_Minutes = Grid_Test_Minutes(State.Cur_Test);
    Take_Audit_Layout(State);
    const float Minutes = State.Profile.Test_Minutes;
    if (!(Minutes > 0)) {
        return QStringLiteral("The test duration is missing or 0: the application rates of this "
                              "water audit cannot be computed.");
    }
    // The grid's columns span one head spacing (its rows one lateral spacing
    // for a single row); a cell's width is that distance over their count.
    const bool Single = S.Spc_Type == Single_Row;
    const float Span = Single ? S.Lat_Spc : S.Head_Spc;
    if (Span == 0) {
        return Single ? QStringLiteral("The distance between laterals is 0: the SC window of this "
                                       "water audit cannot be sized.")
                      : QStringLiteral("The distance between heads is 0: the SC window of this "
                                       "water audit cannot be sized.");
    }

    const Float_Grid Catches = G.Cur_Grid;
    const Unit_State& U = State.Units;
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        for (int C = 1; C <= G.Grid_Cols; ++C) {
            float& V = G.Cur_Grid(R, C);
            V = V / Minutes * 60.0f / static_cast<float>(U.Value_Round) * U.Cur_Units.Depth_Factor;
        }
    }
    Calc_Grid_Stats(G, State.Stats, State.Hist);

    const float X = Span / static_cast<float>(Single ? G.Grid_Rows : G.Grid_Cols);
    const float Other = Single ? S.Head_Spc : S.Lat_Spc;
    const float Cells =
        (Span / X) * Other / X * static_cast<float>(State.Settings.SC_Window_Pct) / 100.0f;
    State.Stats.Win_Cells = std::max<std::int16_t>(Round_To_Int16(Cells), 4);
    Calc_Grid_SC(G, S, State.Stats);

    G.Cur_Grid = Catches;
    return std::nullopt;
}

// Legend lines 9 to 15: the audit's statistics.
void Print_Audit_Stats(Program_State& State, Canvas& Pic) {
    const Stat_Results& St = State.Stats;
    const Unit_Set& U = State.Units.Cur_Units;
    const std::string& Depth = U.Depth_Format;
    QString Rate = Q(U.Rate_Unit);
    while (Rate.startsWith(' ')) {
        Rate.remove(0, 1);
    }
    const float T = Audit_Theoretical_Rate(State);
    const QString Theor = (T == 0 || State.Spacing.Spc_Type == Single_Row)
                              ? QStringLiteral("N/A")
                              : Format(T * U.Depth_Factor, Depth);

    double Y = First_Stat_Y;
    const auto Line = [&](const QString& Label, const QString& Value) {
        Print_Line(Pic, Y, Label, Stat_X, Value);
        Y += Line_Step;
    };
    Line(QStringLiteral("CU:"), Format(St.Stat_CU, "##0%"));
    Line(QStringLiteral("DU:"), Format(St.Stat_DU, "##0%"));
    Line(QStringLiteral("SC (%1%):").arg(State.Settings.SC_Window_Pct), Format(St.Stat_SC, "#0.0"));
    Line("Min(" + Rate + "):", Format(St.Stat_Min, Depth));
    Line("Mean(" + Rate + "):", Format(St.Stat_Mean, Depth));
    Line(QStringLiteral("Mean(Theor.):"), Theor);
    Line("Max(" + Rate + "):", Format(St.Stat_Max, Depth));
}

// Every point of the grid as a square of Cell pixels with a pixel's overlap
// on every side, in row order so that later squares cover the overlap.
void Draw_Cells(const Program_State& State, Canvas& Pic) {
    const Grid_State& G = State.Grid;
    const float Scale = State.Reports.Dens_Scale;
    for (int R = 1; R <= G.Grid_Rows; ++R) {
        for (int C = 1; C <= G.Grid_Cols; ++C) {
            const float V = G.Cur_Grid(R, C);
            const QColor Colour = V == Head_Marker ? Head_Cell_Colour : Blue_Shade(V, Scale);
            Pic.Filled_Box(C * Cell - 1, R * Cell - 1, (C + 1) * Cell + 1, (R + 1) * Cell + 1,
                           Colour);
        }
    }
}

// The driest and wettest windows, found on the unrefined grid, outlined on
// the drawn one.
void Draw_SC_Outlines(const Program_State& State, Canvas& Pic) {
    const Stat_Results& St = State.Stats;
    const double F = Cell * State.Grid.Grid_Refine;
    Pic.Fill_Style = platform::Fill_Mode::Transparent;
    Pic.Draw_Width = 2;
    Pic.Draw_Style = platform::Line_Style::Solid;
    const auto Outline = [&](int Col, int Row, const QColor& Colour) {
        Pic.Box((Col + 0.5) * F, (Row + 0.5) * F, (Col + 0.5 + St.SC_Win_Cols) * F,
                (Row + 0.5 + St.SC_Win_Rows) * F, Colour);
    };
    Outline(St.Dry_Col, St.Dry_Row, Driest_Colour);
    Outline(St.Wet_Col, St.Wet_Row, Wettest_Colour);
    Pic.Draw_Width = 1;
}

// Everything after the read, on a prepared picture.
Full_Densogram_Result Draw_Read_Grid(Program_State& State, Canvas& Pic) {
    Full_Densogram_Result Result;
    Grid_State& G = State.Grid;
    Print_Test_Info(State, Pic);

    if (Is_Audit_Code(G.Grid_Type_Code)) {
        Pic.Set_Font_Bold(true);
        Pic.Fore_Color = Audit_Heading_Colour;
        Print_At(Pic, Label_X, Audit_Heading_Y, QStringLiteral("Water Audit"));
        Pic.Set_Font_Bold(false);
        Pic.Fore_Color = Qt::black;
        if (!G.Audit_Record.empty()) {
            if (const std::optional<QString> Failure = Evaluate_Audit(State)) {
                // No statistics of this grid exist: none of an earlier one
                // may stand for them.
                State.Stats = Stat_Results{};
                platform::Ui().Beep();
                platform::Ui().Message(*Failure, QStringLiteral("Grids"),
                                       platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
            } else {
                Print_Audit_Stats(State, Pic);
                Result.Audit_Stats = true;
            }
        }
    }

    G.Grid_Refine = 1;
    if (G.Grid_Cols * Cell * 2 <= Refine_Limit && G.Grid_Rows * Cell * 2 <= Refine_Limit) {
        // The head moves with the refined grid, as for any full grid.
        Spacing_Inputs Grid_Spacing = State.Spacing;
        Grid_Spacing.Data_Source = Source_Full_Grid;
        Double_Grid(G, Grid_Spacing);
        G.Grid_Refine = 2;
    }
    Result.Drawn_Cell_Spc = State.Profile.Catch_Spc / static_cast<float>(G.Grid_Refine);
    State.Reports.Dens_Scale = Density_Scale(State.Reports.Data_Max);

    Draw_Cells(State, Pic);
    if (Result.Audit_Stats) {
        Draw_SC_Outlines(State, Pic);
    }
    Result.Ok = true;
    return Result;
}

} // namespace

Full_Densogram_Result Draw_Full_Densogram(Program_State& State, platform::Canvas& Pic,
                                          const std::string& Path) {
    Prepare_Picture(State, Pic);
    if (!Read_Grid_File(Path, State)) {
        return {};
    }
    return Draw_Read_Grid(State, Pic);
}

Full_Densogram_Result Draw_Grid_Densogram(Program_State& State, platform::Canvas& Pic) {
    Prepare_Picture(State, Pic);
    return Draw_Read_Grid(State, Pic);
}

} // namespace olpra
