#include "comparison/comparison_print.h"

#include <QString>

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/spacing_names.h"
#include "platform/dialogs.h"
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

void Print_At(platform::Canvas& P, const QString& Text, double X, double Y) {
    P.Set_Current(X, Y);
    P.Print(Text, false);
}

void Print_Right(platform::Canvas& P, const QString& Text, double X, double Y) {
    Print_At(P, Text, X - P.Text_Width(Text), Y);
}

void Print_Centred(platform::Canvas& P, const QString& Text, double X, double Y) {
    Print_At(P, Text, X - P.Text_Width(Text) / 2, Y);
}

// A title line centred on the page in twips, both halves rounded to whole
// twips; the line ends after it.
void Print_Title_Line(platform::Canvas& P, const QString& Text) {
    P.Set_Current_X(Round_Half_Even(P.Scale_Width() / 2) - Round_Half_Even(P.Text_Width(Text) / 2));
    P.Print(Text, true);
}

// A system's three rows from Y: description, configuration and SC, each
// label with its colon in bold and the value plain.
void Print_System_Rows(platform::Canvas& P, const Compare_Entry& Entry, const char* Which,
                       double Y) {
    const std::array<QString, 3> Labels = {QString::fromLatin1(Which) + " System",
                                           QString::fromLatin1(Which) + " Configuration",
                                           QString::fromLatin1(Which) + " Scheduling Coefficient"};
    const std::array<QString, 3> Values = {Stored_Text(Entry.Description),
                                           Stored_Text(Configuration_Text(Entry)),
                                           Format(Entry.SC, "#0.00")};
    for (std::size_t I = 0; I < Labels.size(); ++I) {
        const double Row = Y + static_cast<double>(I);
        P.Set_Font_Bold(true);
        Print_At(P, Labels[I], 0, Row);
        Print_At(P, QStringLiteral(":"), 27, Row);
        P.Set_Font_Bold(false);
        Print_At(P, Values[I], 28, Row);
    }
}

// Where an economics row's colon stands, where its value ends, and the
// smallest size, in points, that a figure too wide for the room between them
// is printed in.
constexpr double Economics_Colon_X = 48;
constexpr double Economics_Value_End = 57;
constexpr double Smallest_Figure_Size = 4;
constexpr double Figure_Size_Step = 0.5;

// An economics row: the label in bold, ": " and the value plain, the value
// ending at x 57.  A figure wider than the room right of the colon (a huge
// cost) is printed smaller, centred on the row, so that it never runs into
// its label; it never starts left of the colon's end.
void Print_Economics_Row(platform::Canvas& P, const QString& Label, const QString& Value,
                         double Y) {
    P.Set_Font_Bold(true);
    Print_At(P, Label, 22, Y);
    P.Set_Font_Bold(false);
    Print_At(P, QStringLiteral(": "), Economics_Colon_X, Y);
    const double Value_Start = Economics_Colon_X + P.Text_Width(QStringLiteral(":"));
    const double Room = Economics_Value_End - Value_Start;
    const double Size = P.Font().Size;
    const double Height = P.Text_Height();
    while (P.Text_Width(Value) > Room && P.Font().Size > Smallest_Figure_Size) {
        P.Set_Font_Size(std::max(P.Font().Size - Figure_Size_Step, Smallest_Figure_Size));
    }
    const double Row_Y = Y + (Height - P.Text_Height()) / 2;
    Print_At(P, Value, std::max(Economics_Value_End - P.Text_Width(Value), Value_Start), Row_Y);
    P.Set_Font_Size(Size);
}

void Comparison_Page(platform::Canvas& P, const Program_State& State, const Compare_Entry& Current,
                     const Compare_Entry& Optional, const Economics& Figures) {
    // Title lines, in the printer's own twips.
    P.Scale_Default();
    P.Set_Current(0, 0);
    P.Set_Font_Name(QString::fromStdString(State.Settings.Title_Font));
    P.Set_Font_Size(20);
    P.Set_Font_Bold(true);
    Print_Title_Line(P, Stored_Text(State.Reports.Org_Name));
    Print_Title_Line(P, QStringLiteral("Economic Analysis"));

    P.Set_Font_Size(10);
    P.Set_Font_Name(QString::fromStdString(State.Settings.Body_Font));
    P.Scale_Corners(-5, 0, 90, 56);

    Print_System_Rows(P, Current, "Current", 6);
    Print_System_Rows(P, Optional, "Optional", 10);

    const bool Returns = Figures.Annual_Savings > 0 && Figures.No_Return == 0;
    Print_Economics_Row(P, QStringLiteral("Annual Cost of Current System"),
                        Format(Currency_Amount(Figures.Cur_Cost), "$###,##0"), 14);
    Print_Economics_Row(P, QStringLiteral("Cost to Replace Current System"),
                        Format(Currency_Amount(Figures.Repl_Cost), "$###,##0"), 15);
    Print_Economics_Row(P, QStringLiteral("Interest Rate"), Format(Figures.Interest_Frac, "#0%"),
                        16);
    Print_Economics_Row(P, QStringLiteral("Annual Savings"),
                        Format(Currency_Amount(Figures.Annual_Savings), "$###,##0;($###,##0)"), 17);
    Print_Economics_Row(P, QStringLiteral("Return on Investment (Years)"),
                        Returns ? Format(Figures.ROI_Years, "#0.0") : QStringLiteral("No Return"),
                        18);

    // Frames around the two systems and the economics, never filled.
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Box(-0.5, 5.85, 80, 9.0);
    P.Box(-0.5, 9.85, 80, 13.0);
    P.Box(21, 13.75, 58, 19.25);
    P.End_Doc();
}

// A label at (X, Y) with a line to write on, from the label's end to
// Line_End, one unit below the label's top.
void Print_Fill_In(platform::Canvas& P, const QString& Label, double X, double Y, double Line_End) {
    Print_At(P, Label, X, Y);
    P.Line(P.Current_X(), Y + 1, Line_End, Y + 1);
}

void Audit_Form_Page(platform::Canvas& P, const Program_State& State) {
    P.Scale_Corners(-5, -5, 90, 65);
    P.Set_Font_Name(QString::fromStdString(State.Settings.Title_Font));
    P.Set_Font_Size(20);
    P.Set_Font_Bold(true);
    Print_Centred(P, Stored_Text(State.Reports.Org_Name), 40, -2);
    P.Set_Font_Size(14);
    Print_Centred(P, QStringLiteral("Sprinkler Test Information"), 40, 0);
    P.Set_Font_Name(QString::fromStdString(State.Settings.Body_Font));
    P.Set_Font_Size(10);
    P.Set_Font_Bold(false);

    Print_Fill_In(P, QStringLiteral("Sprinkler Mfg."), 0, 4, 36);
    Print_Centred(P, QStringLiteral("Catchment Data"), 60, 4);
    Print_Fill_In(P, QStringLiteral("Sprinkler Model"), 0, 5.5, 36);
    const std::array<const char*, 5> Catch_Heads = {"Catch. #", "#1", "#2", "#3", "#4"};
    for (std::size_t I = 0; I < Catch_Heads.size(); ++I) {
        Print_Centred(P, QString::fromLatin1(Catch_Heads[I]), 44 + 8 * static_cast<double>(I), 6);
    }
    for (int I = 1; I <= 4; ++I) {
        Print_Centred(P, "#" + QString::number(I), 9 + 6 * I, 7);
    }
    // Row labels of the test-information table, 1 right of its edge and 0.25
    // below their rows' tops; the nozzle row is two rows tall.
    struct Row_Label {
        const char* Text;
        double Y;
    };
    const std::array<Row_Label, 14> Row_Labels = {{{"Test Date", 8.25},
                                                   {"Nozzle", 9.75},
                                                   {"Pressure", 12.75},
                                                   {"Flow Rate", 14.25},
                                                   {"Deg. of Arc", 15.75},
                                                   {"Riser Ht.", 17.25},
                                                   {"Mins/Rev", 18.75},
                                                   {"Set Screw", 20.25},
                                                   {"Start Time", 21.75},
                                                   {"End Time", 23.25},
                                                   {"Total Time", 24.75},
                                                   {"Head Spacing", 26.25},
                                                   {"Row Spacing", 27.75},
                                                   {"Layout Type", 29.25}}};
    for (const Row_Label& Label : Row_Labels) {
        Print_At(P, QString::fromLatin1(Label.Text), 1, Label.Y);
    }
    Print_Right(P, QStringLiteral("Revs"), 6, 36);
    Print_At(P, QStringLiteral("Comments:"), 0, 49);

    for (int N = 1; N <= 50; ++N) {
        Print_Right(P, QString::number(N), 45, N + 6);
    }

    // The catch-data table: a heading row and 50 rows of five columns.
    P.Fill_Style = platform::Fill_Mode::Transparent;
    P.Box(40, 6, 80, 57);
    for (const double X : {48.0, 56.0, 64.0, 72.0}) {
        P.Line(X, 6, X, 57);
    }
    for (int Y = 7; Y <= 56; ++Y) {
        P.Line(40, Y, 80, Y);
    }

    // The test-information table: no line through the nozzle row, and the
    // Revs block's bands across the data columns only.
    P.Box(0, 8, 36, 42.5);
    for (const double X : {12.0, 18.0, 24.0, 30.0}) {
        P.Line(X, 8, X, 42.5);
    }
    P.Line(0, 9.5, 36, 9.5);
    for (double Y = 12.5; Y <= 30.5; Y += 1.5) {
        P.Line(0, Y, 36, Y);
    }
    for (double Y = 32.5; Y <= 40.5; Y += 2) {
        P.Line(12, Y, 36, Y);
    }

    for (double Y = 47; Y <= 57; Y += 2) {
        P.Line(0, Y, 36, Y);
    }
    Print_Fill_In(P, QStringLiteral("Catchment Spacing"), 40, 58, 70);
    P.End_Doc();
}

// Runs a page; a printer failure is reported as every report does, any
// other failure with its own text.
template <typename F> void Run_Page(platform::Canvas& Printer, Program_State& State, F&& Page) {
    State.Reports.Print_Err = false;
    try {
        Page();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace

std::string Configuration_Text(const Compare_Entry& Entry) {
    std::string Name;
    if (Entry.System_Type == Layout_System_Type) {
        Name = "Layout";
    } else {
        Name = Spc_Type_Name(Entry.System_Type, Entry.Repeat_Offset);
    }
    return Name + " - " + Entry.Spacing_Text;
}

void Print_Comparison(platform::Canvas& Printer, Program_State& State, const Compare_Entry& Current,
                      const Compare_Entry& Optional, const Economics& Figures) {
    Printer.Name_Documents(QStringLiteral("economic-analysis"));
    Run_Page(Printer, State, [&] { Comparison_Page(Printer, State, Current, Optional, Figures); });
}

void Print_Audit_Form(platform::Canvas& Printer, Program_State& State) {
    const platform::Hourglass Wait;
    Printer.Name_Documents(QStringLiteral("field-survey-form"));
    Run_Page(Printer, State, [&] { Audit_Form_Page(Printer, State); });
}

} // namespace olpra
