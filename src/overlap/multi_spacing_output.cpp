/*
 * Builds the copied and printed output of a multiple-spacing search from the search record and the
 * texts a results window keeps. MS_Stats_Text rebuilds the list lines into clipboard text.
 * Graph_Body draws the graph page, and the stats pages print one statistics box per step; both run
 * through After_Header, so the report header comes first and the document ends only if no printer
 * error was flagged. Before each box the stats pages write that step's row and spacing into the
 * shared State, which therefore keeps the last step's values.
 */
#include "overlap/multi_spacing_output.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "overlap/multi_spacing_graph.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

QString Format(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

QString Blanks(int Count) {
    return QString(Count, QLatin1Char(' '));
}

// Where a rate of the graph stands: CU and DU from 50 % at 0 to 100 % at 5.
float Percent_Y(float Fraction) {
    // Worked number: a CU of 0.85 lands at (0.85 - 0.5) * 10 = 3.5, so 50 % sits on the frame's
    // bottom and 100 % on its top.
    return (Fraction - 0.5f) * 10.0f;
}

bool In_Plot(float Y) {
    // Both ends are inclusive, and a NaN fails both tests, so it is left out too.
    return Y >= 0.0f && Y <= 5.0f;
}

void Graph_Body(platform::Canvas& P, const Program_State& State, const Multi_Spc_Search& Search,
                const QString& Spc_Type_Caption, const QString& Best_Caption) {
    const int S = Search.Step_Count;
    const double Sd = S;
    const std::int16_t Type = Search.Walk.Spc_Type;

    // x is the step, y grows upwards; the plot area is x 1 to S, y 0 to 5.
    const float A = 0.175f * static_cast<float>(S);
    // With 20 steps A is 3.5, so x runs from -2.5 to 23.5, leaving room for the scales on both
    // sides. y runs from 10 at the top to -5 at the bottom, leaving room above for the title and
    // below for the labels, legend and best spacing.
    P.Scale_Corners(1.0 - A, 10, Sd + A, -5);

    P.Draw_Style = platform::Line_Style::Solid;
    P.Draw_Width = 4;
    P.Box(1, 0, Sd, 5);
    P.Draw_Width = 2;
    const QColor Grid_Colour(0, 128, 128);
    // The width in force is passed so that the thinning of the vertical lines is judged at the
    // width they are drawn with.
    Draw_MS_Step_Lines(P, S, P.Draw_Width, Grid_Colour);
    for (int Y = 1; Y <= 4; ++Y) {
        P.Line(1, Y, Sd, Y, Grid_Colour);
    }
    P.Draw_Width = 1;
    P.Set_Font_Bold(false);

    // The CU and DU scale left of the frame, the SC scale right of it, each
    // centred on its grid line.
    for (int K = 0; K <= 5; ++K) {
        const QString T = Format(K / 10.0 + 0.5, "##0% ");
        // The height is taken as an absolute value because y grows upwards here; half of it lowers
        // the label so it centres on grid line K (K 0 reads 50%, K 5 reads 100%).
        P.Set_Current(1 - P.Text_Width(T), K + std::abs(P.Text_Height(T)) / 2);
        P.Print(T, false);
        P.Set_Current_X(Sd + P.Text_Width(QStringLiteral(" ")));
        P.Print(" " + QString::number(K) + " ", false);
    }

    // The first and the last spacing under their steps.
    P.Set_Font_Bold(true);
    const std::vector<MS_Spacing> Walked = MS_Walk(Search.Walk, S);
    // When the walk yields no spacings, the step labels are skipped.
    if (!Walked.empty()) {
        const QString First = MS_Step_Label(Walked.front(), Type);
        P.Set_Current(1 - P.Text_Width(First) / 2, -0.25);
        P.Print(First, false);
        const QString Last = MS_Step_Label(Walked.back(), Type);
        P.Set_Current(Sd - P.Text_Width(Last) / 2, -0.25);
        P.Print(Last, false);
    }

    // The title over the plot.
    const double Centre = (Sd + 1) / 2;
    P.Set_Current(Centre - P.Text_Width(Spc_Type_Caption) / 2, 6);
    P.Print(Spc_Type_Caption, true);
    P.Set_Font_Bold(false);

    // The legend, below the labels: CU solid, DU dashed, SC dotted, each
    // sample after the end of the longest text.
    const double H = std::abs(P.Text_Height(QStringLiteral("H"))) / 2;
    // This is the longest legend text because it carries the SC window; printing it first lets X0,
    // taken right after it, fix where all three line samples begin.
    const QString L = "  Scheduling Coefficient (" + QString::number(State.Settings.SC_Window_Pct) +
                      QStringLiteral("%) ");
    const double X_L = Centre - P.Text_Width(L + Blanks(6)) / 2;
    const double Sample = P.Text_Width(Blanks(7));
    P.Set_Current(X_L, -1 - 8 * H);
    P.Print(L, false);
    const double X0 = P.Current_X();
    P.Draw_Style = platform::Line_Style::Dot;
    P.Line(X0, -1 - 9 * H, X0 + Sample, -1 - 9 * H);
    P.Set_Current(X_L, -1);
    P.Print(QStringLiteral("  Coefficient of Uniformity  "), false);
    P.Draw_Style = platform::Line_Style::Solid;
    P.Line(X0, -1 - H, X0 + Sample, -1 - H);
    P.Draw_Style = platform::Line_Style::Dash;
    P.Set_Current(X_L, -1 - 4 * H);
    P.Print(QStringLiteral("  Distribution Uniformity    "), false);
    P.Line(X0, -1 - 5 * H, X0 + Sample, -1 - 5 * H);
    P.Draw_Style = platform::Line_Style::Solid;
    P.Draw_Width = 4;
    // The box runs from 2H above the first legend line down past the last sample, 12H below it.
    P.Box(X_L, -1 + 2 * H, X0 + P.Text_Width(Blanks(10)), -1 - 12 * H);
    P.Draw_Width = 1;

    // The curves; a segment with an end outside the plot area is left out.
    const auto Segment = [&](int J, int Column, bool Percent, platform::Line_Style Style) {
        // Row 0 of Results is never plotted; steps are rows 1 to S, so each J from 2 joins step J
        // - 1 to step J.
        const auto& From = Search.Results[static_cast<std::size_t>(J - 1)];
        const auto& To = Search.Results[static_cast<std::size_t>(J)];
        const std::size_t C = static_cast<std::size_t>(Column);
        // CU and DU go through Percent_Y, while SC is plotted as its own value on the 0 to 5
        // scale.
        const float Y1 = Percent ? Percent_Y(From[C]) : From[C];
        const float Y2 = Percent ? Percent_Y(To[C]) : To[C];
        if (In_Plot(Y1) && In_Plot(Y2)) {
            P.Draw_Style = Style;
            P.Line(J - 1, Y1, J, Y2);
        }
    };
    // The loop is bounded by both Step_Count and the rows actually present, so a shorter Results
    // is never read past its end.
    const int Rows = std::min(S, static_cast<int>(Search.Results.size()) - 1);
    for (int J = 2; J <= Rows; ++J) {
        Segment(J, 1, true, platform::Line_Style::Solid);
        Segment(J, 2, true, platform::Line_Style::Dash);
        Segment(J, 3, false, platform::Line_Style::Dot);
    }
    P.Draw_Style = platform::Line_Style::Solid;

    // The best spacing under the legend.
    const QString Best = Best_Caption + QStringLiteral("  ");
    P.Set_Current(Centre - P.Text_Width(Best) / 2, -3);
    P.Print(Best, true);

    // The axis letters.
    const double Letters_X = 0.0875 * Sd - P.Text_Width(Blanks(8));
    P.Set_Current(Letters_X, 2.5 + 3 * H);
    P.Print(QStringLiteral("CU"), false);
    P.Set_Current(Letters_X, 2.5 - 2 * H);
    P.Print(QStringLiteral("DU"), false);
    P.Set_Current(Sd + 0.04375 * Sd, 2.5 + H);
    P.Print(QStringLiteral("SC"), false);
}

// Runs Draw after a header that printed; a printer failure is reported as
// the header reports it, any other failure with its own text.
template <typename F> void After_Header(platform::Canvas& Printer, Program_State& State, F&& Draw) {
    Print_Report_Header(Printer, State, 1);
    // If the header flagged Print_Err, the body is never drawn and the document is not ended.
    if (State.Reports.Print_Err) {
        return;
    }
    try {
        Draw();
        // End_Doc runs only when the drawing left no printer error behind.
        if (!State.Reports.Print_Err) {
            Printer.End_Doc();
        }
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace

QString MS_Stats_Text(const QStringList& List_Lines, std::int16_t SC_Window_Pct,
                      std::int16_t Spc_Type) {
    const QChar Tab(QLatin1Char('\t'));
    const QChar Cr(QLatin1Char('\r'));
    QString Text = QStringLiteral("Spacing\tCU\tDU\tSC(") + QString::number(SC_Window_Pct) +
                   QStringLiteral("%)\tMin\tMean\tTheor.\tMax");
    if (Spc_Type == Double_Row) {
        Text += QStringLiteral("\tWater in Pat.");
    }
    // Every line, the header included, ends in a lone carriage return, with no line feed.
    Text += Cr;
    for (const QString& Line : List_Lines) {
        // The first seven fields, then the rest of the line as it stands
        // (the maximum and its two trailing blanks).
        qsizetype Start = 0;
        double Mean = 0;
        double Theor = 0;
        // The fields in order are spacing, CU, DU, SC, minimum, mean and theoretical rate. A line
        // with fewer tabs stops early, and its remainder is appended unchanged.
        for (int Field = 1; Field <= 7; ++Field) {
            const qsizetype End = Line.indexOf(Tab, Start);
            if (End < 0) {
                break;
            }
            const QString Value = Line.mid(Start, End - Start);
            if (Field == 6) {
                Mean = Leading_Number(Value.toStdString());
            } else if (Field == 7) {
                Theor = Leading_Number(Value.toStdString());
            }
            Text += Value + Tab;
            Start = End + 1;
        }
        Text += Line.mid(Start);
        // The Theor test keeps the division from running on a zero rate. Example: a mean of 0.9
        // over a rate of 1.0 appends "90%".
        if (Spc_Type == Double_Row && Theor != 0) {
            Text += Tab + Format(Mean / Theor, "##0%");
        }
        Text += Cr;
    }
    return Text;
}

QString MS_Step_Label(const MS_Spacing& S, std::int16_t Spc_Type) {
    QString Text = Format(S.Head_Spc, "###.0") + " x " + Format(S.Lat_Spc, "###.0");
    if (Spc_Type == Offset || Spc_Type == Double_Row) {
        Text += " x " + Format(S.Offset_Dist, "##0.0");
    }
    if (Spc_Type == Double_Row) {
        Text += " x " + Format(S.Pattern_Width, "##0.0");
    }
    return Text;
}

void Print_MS_Graph_Page(platform::Canvas& Printer, Program_State& State,
                         const Multi_Spc_Search& Search, const QString& Spc_Type_Caption,
                         const QString& Best_Caption) {
    After_Header(Printer, State,
                 [&] { Graph_Body(Printer, State, Search, Spc_Type_Caption, Best_Caption); });
}

void Print_MS_Stats_Pages(platform::Canvas& Printer, Program_State& State,
                          const Multi_Spc_Search& Search) {
    After_Header(Printer, State, [&] {
        // This uses the same bound as the graph, so only steps with a results row get a box.
        const int S = std::min(static_cast<int>(Search.Step_Count),
                               static_cast<int>(Search.Results.size()) - 1);
        const std::vector<MS_Spacing> Walked = MS_Walk(Search.Walk, S);
        Spacing_Inputs& Sp = State.Spacing;
        Sp.Spc_Type = Search.Walk.Spc_Type;
        // Boxes starts at 1 and counts up after each box, so it reaches 13 after the twelfth box.
        // A new page with its own header then follows, unless that box was the last step.
        int Boxes = 1;
        for (int I = 1; I <= S; ++I) {
            const auto& Row = Search.Results[static_cast<std::size_t>(I)];
            Stat_Results& St = State.Stats;
            // Row 0 and Row 7 (the theoretical rate) are not copied. The statistics box works from
            // the stats and spacing written here.
            St.Stat_CU = Row[1];
            St.Stat_DU = Row[2];
            St.Stat_SC = Row[3];
            St.Stat_Min = Row[4];
            St.Stat_Mean = Row[5];
            St.Stat_Max = Row[6];
            const MS_Spacing& At = Walked[static_cast<std::size_t>(I - 1)];
            Sp.Head_Spc = At.Head_Spc;
            Sp.Lat_Spc = At.Lat_Spc;
            Sp.Offset_Dist = At.Offset_Dist;
            Sp.Pattern_Width = At.Pattern_Width;
            Print_Stats_Box(Printer, State);
            // The next box starts one unit below where this one ended, at the left edge.
            Printer.Set_Current(0, Printer.Current_Y() + 1);
            ++Boxes;
            if (Boxes == 13 && I != S) {
                Printer.New_Page();
                Print_Report_Header(Printer, State, 1);
                if (State.Reports.Print_Err) {
                    // Returning here skips End_Doc, because After_Header checks Print_Err before
                    // ending the document.
                    return;
                }
                Boxes = 1;
            }
        }
    });
}

} // namespace olpra
