#include "reports/sc_report.h"

#include <QColor>
#include <QPointF>

#include <algorithm>
#include <exception>
#include <string_view>

#include "common/numbers.h"
#include "platform/dialogs.h"
#include "reports/report_frame.h"
#include "reports/sc_diagram.h"

namespace olpra {

namespace {

// Listing layout, in twips: the width the cells should fit in, and the band
// below the header and statistics box in which the listing is centred.
constexpr double Width_Budget = 8000;
constexpr double Band_Top = 4650;
constexpr double Band_Height = 8640;
// How far the listing's centre line stands left of the paper's middle.
constexpr double Left_Shift = 360;
// The panel's first row below the top of the last listed row, and the title
// line above the listing's origin.
constexpr double Panel_Gap = 700;
constexpr double Title_Rise = 500;
// The widest value that fits a cell.
const QString Cell_Digits = QStringLiteral("0000");

const QColor White(255, 255, 255);

QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

QString Format(double Value, std::string_view Pattern) {
    return Q(Format_Pattern(Value, Pattern));
}

// Text right-aligned in K characters; a longer text keeps its first K.
QString Right_In(const QString& Text, int K) {
    return Text.size() >= K ? Text.left(K) : QString(K - Text.size(), QLatin1Char(' ')) + Text;
}

void Print_At(platform::Canvas& P, const QString& Text, double X, double Y) {
    P.Set_Current(X, Y);
    P.Print(Text, false);
}

void Print_Centred(platform::Canvas& P, const QString& Text, double X, double Y) {
    Print_At(P, Text, X - P.Text_Width(Text) / 2, Y);
}

// The vertical centre line of the listing.
double Centre_Line(const platform::Canvas& P) {
    return P.Paper_Size_Twips().width() / 2 - Left_Shift;
}

double Arc_Of(const Program_State& State) {
    return Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc));
}

// Prints one value with its text's top left corner at (X, Y); a number too
// long for its four characters ends where a four-digit one would.
void Print_Cell(platform::Canvas& P, const QString& Text, double X, double Y) {
    if (Text.size() > Cell_Digits.size()) {
        X += P.Text_Width(Cell_Digits) - P.Text_Width(Text);
    }
    Print_At(P, Text, X, Y);
}

// An SC window whose first row is Row printed rows below the first listed
// row (zero-based, so a window may start above the listing) and whose first
// column is Col.  A window reaching up past Top (the bottom edge of the
// statistics box) is cut off there, open at the top: its frame would strike
// through the box's texts.
void Window_Box(platform::Canvas& P, const Listing_Geometry& Geo, double Row, double Col,
                const Stat_Results& St, double Top) {
    const double S = Geo.S;
    const double X1 = Geo.X0 + (Col + 1) * S;
    const double Y1 = Geo.Y0 + (Row + 0.75) * S;
    const double X2 = Geo.X0 + (Col + St.SC_Win_Cols + 1) * S;
    const double Y2 = Geo.Y0 + (Row + St.SC_Win_Rows + 0.75) * S;
    if (Y1 >= Top) {
        P.Box(X1, Y1, X2, Y2);
        return;
    }
    if (Y2 <= Top) {
        return;
    }
    P.Line(X1, Top, X1, Y2);
    P.Line(X2, Top, X2, Y2);
    P.Line(X1, Y2, X2, Y2);
}

// Where the statistics box printed at the current y ends, in device units,
// so that it can be found again in the listing's scale.
double Stats_Box_Bottom_Device(const platform::Canvas& P) {
    return P.To_Device(QPointF(0, Stats_Box_Bottom(P))).y();
}

// A device y in the scale in force.
double From_Device_Y(const platform::Canvas& P, double Device_Y) {
    return P.From_Device(QPointF(0, Device_Y)).y();
}

// The panel's heading rows; Y_Twips is where its first row stands.  Leaves
// the page scale of the header in force and returns that row's y in it.
double Panel_Heading(platform::Canvas& P, const Program_State& State, double Y_Twips) {
    P.Set_Current_Y(Y_Twips);
    P.Set_Font_Bold(true);
    P.Scale_Corners(-5, 0, 90, 76);
    const double Ys = P.Current_Y();
    // Blanks whatever the listing or the diagram drew below.
    P.Filled_Box(0, Ys, 90, 76, White);
    Print_Centred(P, "Critical " + QString::number(State.Settings.SC_Window_Pct) + "% Window Size",
                  30, Ys);
    Print_Centred(P, QStringLiteral("Window Size"), 70, Ys);
    P.Set_Font_Bold(false);
    Print_Centred(P, QString::number(State.Stats.SC_Win_Cols), 70, Ys + 1);
    return Ys;
}

// The window figure of the listed SC window: its cells are those of the
// whole pattern, mirror copies included, also when only the computed part is
// listed.
void Window_Figure(platform::Canvas& P, const Program_State& State, double Ys) {
    Print_Window_Figure_Numbers(P, State, State.Stats.SC_Win_Rows, State.Stats.SC_Win_Cols, Ys);
}

void Panel_One_Page(platform::Canvas& P, const Program_State& State, double Y_Twips) {
    const Stat_Results& St = State.Stats;
    const Unit_Set& U = State.Units.Cur_Units;
    const double Ys = Panel_Heading(P, State, Y_Twips);
    const QString Rate = Q(U.Rate_Unit);
    const auto Row = [&](double Y, const QString& Left, const QString& Value, const QString& Right,
                         const QString& Right_Value) {
        Print_At(P, Left, 5, Y);
        Print_At(P, QStringLiteral(":"), 19, Y);
        Print_At(P, Value, 21, Y);
        Print_At(P, Right, 30, Y);
        Print_At(P, QStringLiteral(":"), 50, Y);
        Print_At(P, Right_Value, 52, Y);
    };
    Row(Ys + 2, "Mean" + Rate, Format(St.Stat_Mean, U.Depth_Format),
        QStringLiteral("Sched. Coefficient"), Format(St.Stat_SC, "#0.0"));
    Row(Ys + 3, "Min Window" + Rate, Format(St.Dry_Mean, U.Depth_Format),
        QStringLiteral("Min Window % of Mean"), Ratio_To_Mean_Text(St.Dry_Mean, St.Stat_Mean));
    Row(Ys + 4, "Max Window" + Rate, Format(St.Wet_Mean, U.Depth_Format),
        QStringLiteral("Max Window % of Mean"), Ratio_To_Mean_Text(St.Wet_Mean, St.Stat_Mean));
    Window_Figure(P, State, Ys);
    Print_Window_Figure_Box(P, Ys);
}

void Panel_Half(platform::Canvas& P, const Program_State& State, double Y_Twips) {
    const Stat_Results& St = State.Stats;
    const Unit_Set& U = State.Units.Cur_Units;
    const double Ys = Panel_Heading(P, State, Y_Twips);
    const QString Rate = Q(U.Rate_Unit);
    const auto Mean = [&](float V) { return Right_In(Format(V, U.Depth_Format), 5); };
    const auto Ratio = [&](float V) { return Right_In(Ratio_To_Mean_Text(V, St.Stat_Mean), 4); };
    Print_At(P,
             "      Mean" + Rate + "      : " + Mean(St.Stat_Mean) +
                 "   Sched. Coefficient  : " + Format(St.Stat_SC, "#0.0"),
             0, Ys + 2);
    Print_At(P,
             "      Min Window" + Rate + ": " + Mean(St.Dry_Mean) +
                 "   Min Window % of Mean: " + Ratio(St.Dry_Mean),
             0, Ys + 3);
    Window_Figure(P, State, Ys);
    Print_At(P,
             "      Max Window" + Rate + ": " + Mean(St.Wet_Mean) +
                 "   Max Window % of Mean: " + Ratio(St.Wet_Mean),
             0, Ys + 4);
    Print_Window_Figure_Box(P, Ys);
}

// The bold title line above the listing, on a white ground, and the end of
// the document.
void Title_Line(platform::Canvas& P, const Program_State& State, double Y0, const QString& Suffix) {
    const Unit_Set& U = State.Units.Cur_Units;
    P.Set_Font_Size(12);
    P.Set_Font_Bold(true);
    const double Unit = U.Depth_Round != 0 ? 1.0 / U.Depth_Round : 0;
    // The unit's number without the blanks that fill its format's field, so
    // that one blank stands before the rate unit.
    const QString T =
        "Data Grid in " + Format(Unit, U.Depth_Format).trimmed() + Q(U.Rate_Unit) + Suffix;
    P.Scale_Default();
    const double X = Centre_Line(P) - P.Text_Width(T) / 2;
    const double Y = Y0 - Title_Rise;
    P.Filled_Box(X, Y, X + P.Text_Width(T), Y + P.Text_Height(T), White);
    P.Set_Current(X, Y);
    P.Print(T, true);
    P.End_Doc();
}

// Prints grid rows and columns as listed rows 1, 2, ...: Row_Of and Col_Of
// give the grid row and column of a listed one.  A Single Head grid's head
// cell shows a star in the computed block.
template <typename Row_Map, typename Col_Map>
void Print_Listing(platform::Canvas& P, const Program_State& State, const Listing_Geometry& Geo,
                   int Rows, int Cols, Row_Map Row_Of, Col_Map Col_Of, bool Star_Head) {
    const Grid_State& G = State.Grid;
    const std::int16_t Round = State.Units.Cur_Units.Depth_Round;
    for (int I = 1; I <= Rows; ++I) {
        const int Gi = Row_Of(I);
        for (int J = 1; J <= Cols; ++J) {
            const int Gj = Col_Of(J);
            const double X = Geo.X0 + J * Geo.S;
            const double Y = Geo.Y0 + I * Geo.S;
            if (Star_Head && I <= G.Grid_Rows && J <= G.Grid_Cols && Gi == G.Head_Row &&
                Gj == G.Head_Col) {
                Print_At(P, QStringLiteral("  * "), X, Y);
            } else if (G.Cur_Grid.In_Bounds(Gi, Gj)) {
                Print_Cell(P, Listing_Cell_Text(G.Cur_Grid(Gi, Gj), Round), X, Y);
            }
        }
    }
}

SC_Diagram_Inputs Diagram_Inputs(const Program_State& State, const Listing_Geometry& Geo, int Mr,
                                 int Mc, std::int16_t Part, std::int16_t Chk_Offset) {
    const Spacing_Inputs& S = State.Spacing;
    SC_Diagram_Inputs D;
    D.Geo = Geo;
    D.Grid_Rows = State.Grid.Grid_Rows;
    D.Grid_Cols = State.Grid.Grid_Cols;
    D.Mr = Mr;
    D.Mc = Mc;
    D.Part = Part;
    // A part-circle grid is drawn as a profile's pattern.
    D.Source = Arc_Of(State) < 360 ? Source_Profile : S.Data_Source;
    D.Spc_Type = S.Spc_Type;
    D.Chk_Offset = Chk_Offset;
    D.Head_Spc = S.Head_Spc;
    D.Lat_Spc = S.Lat_Spc;
    D.Offset_Dist = S.Offset_Dist;
    D.Pattern_Width = S.Pattern_Width;
    return D;
}

void One_Page_Body(platform::Canvas& P, const Program_State& State, std::int16_t Part,
                   std::int16_t Chk_Offset, double Box_Bottom) {
    const Grid_State& G = State.Grid;
    const Stat_Results& St = State.Stats;
    const bool Single = State.Spacing.Spc_Type == Single_Head;
    const int Mr = Part == 1 ? 1 : G.Mirror_Rows;
    const int Mc = Part == 1 ? 1 : G.Mirror_Cols;
    const int Rows = G.Grid_Rows * Mr;
    const int Cols = G.Grid_Cols * Mc;

    P.Scale_Default();
    P.Set_Font_Bold(false);
    P.Draw_Width = 1;
    Fit_Listing_Font(P, std::max(Rows, Cols));
    Listing_Geometry Geo;
    Geo.S = P.Text_Width(QStringLiteral("0000 "));
    Geo.X0 = Centre_Line(P) - Cols * Geo.S / 2 - Geo.S;
    Geo.Y0 = Band_Top + (Band_Height - Rows * Geo.S) / 2;

    // A mirror copy repeats the edge row or column next to the seam.
    const auto Mirror = [](int Computed) {
        return [Computed](int K) { return K <= Computed ? K : 2 * Computed + 1 - K; };
    };
    Print_Listing(P, State, Geo, Rows, Cols, Mirror(G.Grid_Rows), Mirror(G.Grid_Cols),
                  State.Spacing.Data_Source == Source_Full_Grid && Single);

    if (!Single) {
        P.Draw_Style = platform::Line_Style::Solid;
        P.Fill_Style = platform::Fill_Mode::Transparent;
        const double Top = From_Device_Y(P, Box_Bottom);
        Window_Box(P, Geo, St.Dry_Row, St.Dry_Col, St, Top);
        Window_Box(P, Geo, St.Wet_Row, St.Wet_Col, St, Top);
    }
    // A water-audit grid has no heads of its own to show; the audit record
    // of a grid read elsewhere says nothing of the data evaluated here.
    const bool Audit_Grid =
        State.Spacing.Data_Source == Source_Full_Grid && !G.Audit_Record.empty();
    if (!Audit_Grid) {
        Draw_SC_Diagram(P, Diagram_Inputs(State, Geo, Mr, Mc, Part, Chk_Offset));
    }
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Draw_Width = 1;
    P.Set_Font_Size(10);
    if (!Single) {
        Panel_One_Page(P, State, Geo.Y0 + Rows * Geo.S + Panel_Gap);
    }
    Title_Line(P, State, Geo.Y0, QString());
}

void Half_Body(platform::Canvas& P, const Program_State& State, bool Upper, const QString& Suffix,
               double Box_Bottom) {
    const Grid_State& G = State.Grid;
    const Stat_Results& St = State.Stats;
    const int H = G.Grid_Rows / 2;
    const int First = Upper ? 1 : H + 1;
    const int Rows = Upper ? H : G.Grid_Rows - H;
    const int Cols = G.Grid_Cols;

    P.Scale_Default();
    P.Set_Font_Bold(false);
    P.Draw_Width = 1;
    Fit_Listing_Font(P, std::max({Cols, H, G.Grid_Rows - H}));
    Listing_Geometry Geo;
    Geo.S = P.Text_Width(QStringLiteral("0000 "));
    Geo.X0 = Centre_Line(P) - Cols * Geo.S / 2 - Geo.S;
    Geo.Y0 = Band_Top + (Band_Height - H * Geo.S) / 2;

    Print_Listing(
        P, State, Geo, Rows, Cols, [First](int I) { return First + I - 1; },
        [](int J) { return J; }, false);

    // A window spanning both halves is outlined on both pages.
    P.Draw_Style = platform::Line_Style::Solid;
    P.Fill_Style = platform::Fill_Mode::Transparent;
    const double Top = From_Device_Y(P, Box_Bottom);
    const auto Window = [&](std::int16_t Row, std::int16_t Col) {
        const bool On_Page = Upper ? Row <= H : Row + St.SC_Win_Rows >= H + 1;
        if (On_Page) {
            Window_Box(P, Geo, Row - First + 1, Col, St, Top);
        }
    };
    Window(St.Dry_Row, St.Dry_Col);
    Window(St.Wet_Row, St.Wet_Col);

    Draw_SC_Diagram_Half(P, Diagram_Inputs(State, Geo, 1, 1, 0, 0), Upper);
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Draw_Width = 1;
    P.Set_Font_Size(10);
    Panel_Half(P, State, Geo.Y0 + std::max(H, G.Grid_Rows - H) * Geo.S + Panel_Gap);
    Title_Line(P, State, Geo.Y0, Suffix);
}

// Runs a page after its header: a printer failure gets the header's
// treatment, any other failure is shown with its own text.
template <typename Body> void Guarded(platform::Canvas& P, Program_State& State, Body Page) {
    try {
        Page();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(P, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(P, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace

double Fit_Listing_Font(platform::Canvas& Printer, int N) {
    double Fs = 10;
    for (;;) {
        Printer.Set_Font_Size(Fs);
        const double S = Printer.Text_Width(QStringLiteral("0000 "));
        if (S * N <= Width_Budget || Fs <= 3) {
            return Fs;
        }
        Fs -= 0.25;
    }
}

QString Listing_Cell_Text(float Value, std::int16_t Depth_Round) {
    const QString T = Format(static_cast<double>(Value) * Depth_Round, "###0");
    return T.size() >= 4 ? T : QString(4 - T.size(), QLatin1Char(' ')) + T;
}

QString Ratio_To_Mean_Text(float Window_Mean, float Mean) {
    if (Mean == 0) {
        return QStringLiteral("N/A");
    }
    return Format(static_cast<double>(Window_Mean) / static_cast<double>(Mean), "##0%");
}

void Print_SC_Report(platform::Canvas& Printer, Program_State& State, std::int16_t Part,
                     std::int16_t Chk_Offset) {
    const Spacing_Inputs& S = State.Spacing;
    const bool Spaced =
        S.Spc_Type == Triangular || S.Spc_Type == Equilateral || S.Spc_Type == Offset;
    if (State.Grid.Grid_Rows > 60 && Spaced && S.Data_Source == Source_Full_Grid &&
        Arc_Of(State) == 360) {
        Print_SC_Report_Half(Printer, State, " (Upper Half)");
        if (!State.Reports.Print_Err) {
            Print_SC_Report_Half(Printer, State, " (Lower Half)");
        }
        return;
    }
    const bool Single = S.Spc_Type == Single_Head;
    Print_Report_Header(Printer, State, Single ? 0 : 1);
    if (State.Reports.Print_Err) {
        return;
    }
    Guarded(Printer, State, [&] {
        // Without a statistics box no window is framed.
        const double Box_Bottom = Stats_Box_Bottom_Device(Printer);
        if (!Single) {
            Print_Stats_Box(Printer, State);
        }
        One_Page_Body(Printer, State, Part, Chk_Offset, Box_Bottom);
    });
}

void Print_SC_Report_Half(platform::Canvas& Printer, Program_State& State,
                          const std::string& Suffix) {
    Print_Report_Header(Printer, State, 1);
    if (State.Reports.Print_Err) {
        return;
    }
    Guarded(Printer, State, [&] {
        const double Box_Bottom = Stats_Box_Bottom_Device(Printer);
        Print_Stats_Box(Printer, State);
        Half_Body(Printer, State, Suffix == " (Upper Half)", QString::fromStdString(Suffix),
                  Box_Bottom);
    });
}

} // namespace olpra
