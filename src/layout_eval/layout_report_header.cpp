/*
 * Prints the parts shared by the layout reports: the centred title and sub-heading, the sprinkler
 * table and the boxed statistics block. Print_Layout_Header clears Print_Err, then hands a printer
 * failure to Report_Printer_Failure. Callers read Print_Err afterwards, and Print_Sprinkler_Table
 * returns at once when it is set, so the header must be printed first. All positions are in the
 * scale the caller leaves set on the canvas.
 */
#include "layout_eval/layout_report_header.h"

#include <QChar>
#include <QColor>
#include <QString>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "layout_eval/layout_evaluation.h"
#include "platform/canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// Stored texts are code page 1252; the canvas prints Unicode.
QString Stored_Text(std::string_view Bytes) {
    return QString::fromStdString(Cp1252_To_Utf8(Bytes));
}

QString Format(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

void Print_Centred(platform::Canvas& P, const QString& Text, double X, bool End_Line) {
    // For example, text 10 units wide centred at X 69 starts at 64.
    P.Set_Current_X(X - P.Text_Width(Text) / 2);
    P.Print(Text, End_Line);
}

void Print_Right(platform::Canvas& P, const QString& Text, double X) {
    P.Set_Current_X(X - P.Text_Width(Text));
    P.Print(Text, false);
}

// Rows of the sprinkler table that get a shaded band; rows beyond print on
// white.
constexpr int Shaded_Rows = 70;
const QColor Dark_Row(236, 236, 236);
const QColor Light_Row(250, 250, 250);

void Print_Table_Row(platform::Canvas& P, const Spr_Report_Rec& Rec, double Y) {
    // The columns are: flag at 9, profile number ending at 12, name and model from 14, nozzle from
    // 35, pressure ending at 60 and arc ending at 72.
    P.Set_Current(9, Y);
    P.Print(Rec.Tested_Flag != 0 ? QStringLiteral("*") : QStringLiteral(" "), false);
    Print_Right(P, QString::number(Rec.Profile_No), 12);
    P.Set_Current_X(14);
    // Only the name loses its trailing blanks, so a single blank parts it from the model.
    P.Print(Stored_Text(Trim_Trailing_Blanks(Rec.Sprinkler_Name)) + " " +
                Stored_Text(Rec.Sprinkler_Model),
            false);
    P.Set_Current_X(35);
    P.Print(Stored_Text(Rec.Nozzle_Size), false);
    Print_Right(P, Format(Rec.Pressure, "##0.0"), 60);
    Print_Right(P, Format(Rec.Arc, "###"), 72);
}

} // namespace

void Print_Layout_Header(platform::Canvas& Printer, Program_State& State) {
    // Cleared first so that a failure left from an earlier page or report does not stop this
    // header.
    State.Reports.Print_Err = false;
    try {
        // Starts from the default scale at (0, 0), whatever scale an earlier page left set.
        Printer.Scale_Default();
        Printer.Set_Current(0, 0);
        Printer.Set_Font_Name(QString::fromStdString(State.Settings.Title_Font));
        Printer.Set_Font_Size(20);
        Printer.Set_Font_Bold(true);
        const double Middle = Printer.Scale_Width() / 2;
        Print_Centred(Printer, Stored_Text(State.Reports.Org_Name), Middle, true);
        Printer.Set_Font_Size(16);
        Print_Centred(Printer, Stored_Text(State.Reports.Report_Sub_Head), Middle, true);
        Printer.Set_Font_Size(10);
        Printer.Set_Font_Bold(false);
    } catch (const platform::Printer_Failure&) {
        // The listing checks Print_Err after this call to stop printing.
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        // Not the printer: say what went wrong and let the report go on.
        Report_Error_Message(QString::fromLocal8Bit(Error.what()));
    }
}

void Print_Sprinkler_Table(platform::Canvas& Printer, const Program_State& State) {
    platform::Canvas& P = Printer;
    // The step down is taken even when Print_Err makes the table return at once.
    P.Set_Current_Y(P.Current_Y() + 0.2);
    if (State.Reports.Print_Err) {
        return;
    }
    const Layout_State& L = State.Layout;

    P.Set_Font_Bold(true);
    const auto Heading = [&](double X, const QString& Text, bool End_Line) {
        P.Set_Current_X(X);
        P.Print(Text, End_Line);
    };
    Heading(10, QStringLiteral("No."), false);
    Heading(14, QStringLiteral("Sprinkler Name"), false);
    Heading(35, QStringLiteral("Nozzle"), false);
    Heading(54, QStringLiteral("Pressure"), false);
    Heading(69.2, QStringLiteral("Arc"), true);
    P.Set_Font_Bold(false);
    // T is the top of the first row, and each row is one scale unit high.
    const double T = P.Current_Y();

    // Up to 70 bands are shaded, alternating dark and light, before any text. Font_Transparent
    // then keeps the text from blanking them.
    const int Shaded = std::clamp<int>(L.Num_Profiles, 0, Shaded_Rows);
    for (int I = 0; I < Shaded; ++I) {
        P.Filled_Box(8, T + I, 73, T + I + 1, I % 2 == 0 ? Dark_Row : Light_Row);
    }
    P.Font_Transparent = true;

    // One row per profile number, from the first head that carries it.
    const int Heads = std::min(L.Lay_Head_Count(), static_cast<int>(L.Head_Info.size()) - 1);
    // Rows print only for profile numbers 1, 2, 3 and so on, in head order. For example, heads
    // carrying 2 then 1 print only the row for 1, because the 2 comes before it. Head_Info's index
    // 0 is not read.
    int Wanted = 1;
    int Rows = 0;
    bool Marked = false;
    for (int J = 1; J <= Heads; ++J) {
        const Spr_Report_Rec& Rec = L.Head_Info[static_cast<std::size_t>(J)];
        if (Rec.Profile_No != Wanted) {
            continue;
        }
        Print_Table_Row(P, Rec, T + Rows);
        Marked = Marked || Rec.Tested_Flag != 0;
        ++Wanted;
        ++Rows;
    }
    // The footnote goes just under the last row, outside the frame that ends at T + Rows.
    if (Marked) {
        P.Set_Current(9, T + Rows);
        P.Print(QStringLiteral("*Sprinkler was not tested at QOV."), true);
    }
    P.Print(QString(), true);

    // The frame is an outline whatever fill the caller left set, so that it
    // never covers the rows.
    const platform::Fill_Mode Fill = P.Fill_Style;
    const int Width = P.Draw_Width;
    const platform::Line_Style Style = P.Draw_Style;
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Draw_Width = 1;
    P.Draw_Style = platform::Line_Style::Solid;
    // The box starts 1.25 above T to take in the headings, and the line at T parts them from the
    // rows.
    P.Box(8, T - 1.25, 73, T + Rows, QColor(Qt::black));
    P.Line(8, T, 73, T, QColor(Qt::black));
    P.Fill_Style = Fill;
    P.Draw_Width = Width;
    P.Draw_Style = Style;

    // Leaves the print position at the left edge, two units below the table.
    P.Set_Current(P.Scale_Left(), T + Rows + 2);
    P.Font_Transparent = false;
}

void Print_Layout_Stats(platform::Canvas& Printer, const Program_State& State, std::int32_t Width,
                        std::int32_t Height, std::int16_t Grid_Refine) {
    platform::Canvas& P = Printer;
    const Layout_State& L = State.Layout;
    const Layout_Results& R = L.Results;
    const Unit_Set& U = L.Result_Units;

    // The block is three rows one unit high from Y0. Labels sit on grey from 3 to 19 and from 25
    // to 38, and values end at 24.25 and at 45. The overall size is centred at 69 under its grey
    // heading.
    const double Y0 = P.Current_Y();
    P.Set_Font_Size(8);
    P.Filled_Box(3, Y0, 19, Y0 + 3, Label_Grey);
    P.Filled_Box(25, Y0, 38, Y0 + 3, Label_Grey);
    P.Filled_Box(58, Y0, 80, Y0 + 1, Label_Grey);
    P.Box(3, Y0, 80, Y0 + 3);
    for (const double X : {19.0, 25.0, 38.0, 58.0}) {
        P.Line(X, Y0, X, Y0 + 3);
    }
    P.Line(3, Y0 + 1, 80, Y0 + 1);
    P.Line(3, Y0 + 2, 58, Y0 + 2);
    P.Font_Transparent = true;

    // Labels.
    P.Set_Font_Bold(true);
    std::string_view Rate_Unit = U.Rate_Unit;
    // For an all-blank unit find_first_not_of gives npos, and the min keeps remove_prefix within
    // the view, leaving it empty.
    Rate_Unit.remove_prefix(std::min(Rate_Unit.find_first_not_of(' '), Rate_Unit.size()));
    const QString Rate = Stored_Text(Rate_Unit);
    const QString Mark = Stored_Text(U.Dist_Mark);
    const auto Label = [&](double X, double Y, const QString& Text) {
        P.Set_Current(X, Y);
        P.Print(Text, false);
    };
    Label(5, Y0, QStringLiteral("Distr. Uniformity"));
    Label(27, Y0, "Min (" + Rate + ")");
    P.Set_Current_Y(Y0);
    Print_Centred(P, QStringLiteral("Overall Size"), 69, false);
    Label(5, Y0 + 1, QStringLiteral("CU (Christiansen)"));
    Label(27, Y0 + 1, "Mean(" + Rate + ")");
    Label(5, Y0 + 2,
          "Sched Coeff (" + Format(SC_Heading_Area(R), "#0.0") + Mark + QChar(0x00B2) + ")");
    Label(27, Y0 + 2, "Max (" + Rate + ")");

    // Values.
    P.Set_Font_Bold(false);
    const std::string& Depth = U.Depth_Format;
    // The overall size in the layout's own units, whatever resolution the
    // caller's coverage has.
    const double Refine = Grid_Refine > 0 ? Grid_Refine : 1;
    const double Scale = static_cast<double>(L.Unit_Length) * U.Layout_Factor;
    const double W = Width / Refine * Scale;
    const double H = Height / Refine * Scale;
    P.Set_Current_Y(Y0);
    Print_Right(P, Format(R.Stat_DU, "##0%"), 24.25);
    Print_Right(P, Format(R.Stat_Min, Depth), 45);
    P.Set_Current_Y(Y0 + 1);
    Print_Right(P, Format(R.Stat_CU, "##0%"), 24.25);
    Print_Right(P, Format(R.Stat_Mean, Depth), 45);
    // Half a row down centres the size across the two rows below its heading.
    P.Set_Current_Y(Y0 + 1.5);
    Print_Centred(P, Format(W, "##0.0") + Mark + " x " + Format(H, "##0.0") + Mark, 69, false);
    P.Set_Current_Y(Y0 + 2);
    // Any SC below 1 prints N/A. That includes the -1 of an unsearched layout and the 0 of a
    // search where no window fits.
    Print_Right(P, R.Stat_SC < 1.0f ? QStringLiteral("N/A") : Format(R.Stat_SC, "#0.0"), 24.25);
    Print_Right(P, Format(R.Stat_Max, Depth), 45);

    P.Set_Font_Size(10);
    P.Font_Transparent = false;
}

} // namespace olpra
