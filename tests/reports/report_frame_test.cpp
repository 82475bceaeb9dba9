/*
 * Tests the shared report frame: the page header with its title lines and grey-labelled info box,
 * the statistics box, and the colour and placement of densogram cells. Each test prints into a
 * recording canvas and checks positions in the recorder's page units, 95 across and 76 down, or in
 * twips for the title lines. The ReportFrame fixture fills the report state through
 * test::Set_Report_State and three test fields. StatsBox and DensogramCells derive from it, adding
 * statistics and spacing or a palette whose red channel equals its index. Printer failures are
 * simulated with the recorder's Fail_At, and one test drives a real QPrinter that writes a PDF.
 */
#include "reports/report_frame.h"

#include <gtest/gtest.h>

#include "common/numbers.h"
#include "engine/units.h"

#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "support/pdf_tools.h"
#include "support/recorded_text.h"
#include "support/report_fixtures.h"

#include <QColor>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace olpra {
namespace {

using platform::Recorded_Op;
using platform::Recording_Canvas;
using test::Printed_Text;

// Page units of the recorder: 11880 x 15480 twips over 95 x 76 units.
constexpr double Twips_Per_Unit_Y = 15480.0 / 76.0;

class ReportFrame : public testing::Test {
protected:
    ReportFrame() {
        // The three fields below give the box the pressure, riser height and minutes per
        // revolution that LabelsAndValuesStandInTheirColumns looks for.
        test::Set_Report_State(State, "Spring tests");
        Test_Info_Rec& R = State.Cur_Test;
        R.Set(Test_Field::Base_Pressure, "40");
        R.Set(Test_Field::Riser_Height, "6");
        R.Set(Test_Field::Mins_Per_Rev, "2.5");
    }

    // The grey label cell of the box's left column: its top and bottom.
    static std::pair<double, double> Left_Label_Cell(const Recording_Canvas& P) {
        // The grey rectangle spanning x 3 to 17 is the box's left label column; its height in
        // units is the box's row count.
        for (const Recorded_Op& Op : P.Ops()) {
            if (Op.What == Recorded_Op::Kind::Rect && Op.Fill && *Op.Fill == Label_Grey &&
                std::abs(Op.A.x() - 3) < 1e-9 && std::abs(Op.B.x() - 17) < 1e-9) {
                return {Op.A.y(), Op.B.y()};
            }
        }
        // The failure is not fatal; the zero pair lets the calling test go on and report its own
        // mismatches.
        ADD_FAILURE() << "no label column";
        return {0, 0};
    }

    Program_State State;
    platform::Scoped_Script Script;
};

TEST_F(ReportFrame, TitleLinesAndModeMoveTheBox) {
    struct Case {
        std::int16_t Mode;
        int Title_Lines;
        double Extra;
        bool Second_Title;
    };
    // Mode 0 prints two title lines; mode 1 adds "Uniformity Evaluation" as a third; mode 3 keeps
    // two lines but moves the box 3 units lower; mode -1 behaves like mode 0.
    for (const Case& C :
         {Case{0, 2, 0, false}, Case{1, 3, 0, true}, Case{3, 2, 3, false}, Case{-1, 2, 0, false}}) {
        SCOPED_TRACE(C.Mode);
        Recording_Canvas P;
        Print_Report_Header(P, State, C.Mode);
        EXPECT_FALSE(State.Reports.Print_Err);
        const Recorded_Op& Org = Printed_Text(P, "Irrigation Lab");
        // The title lines are placed in twips, unlike the box below them.
        EXPECT_EQ(Org.A.y(), 0);
        EXPECT_TRUE(Org.Font.Bold);
        EXPECT_EQ(Org.Font.Size, 20);
        EXPECT_EQ(Org.Font.Name, QStringLiteral("Times New Roman"));
        // Centred across the printable width, in twips.
        EXPECT_DOUBLE_EQ(Org.A.x(), 11880.0 / 2 - 14 * 200.0 / 2);
        EXPECT_EQ(P.Find_Text("Uniformity Evaluation") != nullptr, C.Second_Title);
        // Each title line is one 20-point line (480 twips) high.
        const double Y0 = C.Title_Lines * 480.0 / Twips_Per_Unit_Y + C.Extra;
        const auto [Top, Bottom] = Left_Label_Cell(P);
        // The grey cell starts 0.1 above the first row and is 7 rows high.
        EXPECT_NEAR(Top, Y0 - 0.1, 1e-9);
        EXPECT_NEAR(Bottom, Y0 - 0.1 + 7, 1e-9);
        EXPECT_NEAR(Printed_Text(P, "Sprinkler Name").A.y(), Y0, 1e-9);
        // The body starts two rows below the last row, in 10 points.
        EXPECT_NEAR(P.Current_Y(), Y0 + 8, 1e-9);
        EXPECT_EQ(P.Font().Size, 10);
        EXPECT_FALSE(P.Font().Bold);
        EXPECT_FALSE(P.Font_Transparent);
    }
}

TEST_F(ReportFrame, EmptySubHeadingStillTakesALine) {
    State.Reports.Report_Sub_Head.clear();
    Recording_Canvas P;
    Print_Report_Header(P, State, 0);
    // Two title lines, 960 twips, even though the sub-heading is empty.
    EXPECT_NEAR(Left_Label_Cell(P).first, 960.0 / Twips_Per_Unit_Y - 0.1, 1e-9);
}

TEST_F(ReportFrame, TitleLinesPrintTheStoredCodePageBytes) {
    // The print dialogs keep both lines in code page 1252: ü is 0xFC (octal
    // 374), ° is 0xB0 (octal 260).
    State.Reports.Org_Name = "Pr\374flabor";
    State.Reports.Report_Sub_Head = "D\374se 90\260 S\374d";
    Recording_Canvas P;
    Print_Report_Header(P, State, 0);
    // The stored bytes are read as code page 1252 when printed.
    EXPECT_NE(P.Find_Text(QStringLiteral("Prüflabor")), nullptr);
    const Recorded_Op& Sub = Printed_Text(P, QStringLiteral("Düse 90° Süd"));
    // The sub-heading stands on the second 480-twip title line.
    EXPECT_EQ(Sub.A.y(), 480);
    EXPECT_EQ(Sub.Font.Size, 20);
}

TEST_F(ReportFrame, BoxRowsFollowTheDataSourceAndAssumedArc) {
    struct Case {
        std::int16_t Source;
        std::int16_t Arc;
        int Rows;
    };
    // A profile box has 7 rows; a full-grid source adds the catchment-spacing row, and an assumed
    // arc adds a closing row.
    for (const Case& C : {Case{Source_Profile, 0, 7}, Case{Source_Full_Grid, 0, 8},
                          Case{Source_Full_Grid, 180, 9}, Case{Source_Profile, 180, 8}}) {
        SCOPED_TRACE(testing::Message() << C.Source << " " << C.Arc);
        State.Spacing.Data_Source = C.Source;
        State.Reports.Assumed_Arc = C.Arc;
        // Printed as "2.0'" when the spacing row is shown.
        State.Profile.Catch_Spc = 2;
        Recording_Canvas P;
        Print_Report_Header(P, State, 0);
        const auto [Top, Bottom] = Left_Label_Cell(P);
        EXPECT_NEAR(Bottom - Top, C.Rows, 1e-9);
        const double Y0 = Top + 0.1;
        const Recorded_Op* Spacing = P.Find_Text("Catchment Spacing");
        EXPECT_EQ(Spacing != nullptr, C.Source == Source_Full_Grid);
        if (Spacing != nullptr) {
            // The spacing row is row 8, 7 units below the first.
            EXPECT_NEAR(Spacing->A.y(), Y0 + 7, 1e-9);
            EXPECT_NE(P.Find_Text("2.0'"), nullptr);
        }
        const Recorded_Op* Assumed = P.Find_Text(
            QStringLiteral("Arc, mins/rev., and appl. rate modified to assume 180° arc"));
        EXPECT_EQ(Assumed != nullptr, C.Arc != 0);
        if (Assumed != nullptr) {
            // The assumed-arc note is the last row, in the value column at x 19.
            EXPECT_NEAR(Assumed->A.y(), Y0 + C.Rows - 1, 1e-9);
            EXPECT_NEAR(Assumed->A.x(), 19, 1e-9);
        }
        // Lines between the rows, none on the box's edges.
        int Row_Lines = 0;
        for (const Recorded_Op& Op : P.Ops()) {
            if (Op.What == Recorded_Op::Kind::Line && Op.A.x() == 3 && Op.B.x() == 80) {
                ++Row_Lines;
            }
        }
        // Lines span x 3 to 80 between rows only, so there is one fewer than the rows.
        EXPECT_EQ(Row_Lines, C.Rows - 1);
    }
}

TEST_F(ReportFrame, LabelsAndValuesStandInTheirColumns) {
    Recording_Canvas P;
    Print_Report_Header(P, State, 0);
    const Recorded_Op& Name = Printed_Text(P, "Sprinkler Name");
    // Labels are 8-point bold Arial at x 4, over grey cells.
    EXPECT_NEAR(Name.A.x(), 4, 1e-9);
    EXPECT_TRUE(Name.Font.Bold);
    EXPECT_EQ(Name.Font.Size, 8);
    EXPECT_EQ(Name.Font.Name, QStringLiteral("Arial"));
    EXPECT_FALSE(Name.Fill.has_value()) << "text over the grey cells is transparent";
    // The sprinkler name is padded to 20 characters.
    const Recorded_Op& Value = Printed_Text(P, "Rotor R5            ");
    EXPECT_NEAR(Value.A.x(), 19, 1e-9);
    EXPECT_FALSE(Value.Font.Bold);
    const Recorded_Op& Pressure = Printed_Text(P, "Base Pressure (PSI)");
    // The second pair of columns starts at 50 for labels and 65 for values, on the same rows.
    EXPECT_NEAR(Pressure.A.x(), 50, 1e-9);
    EXPECT_NEAR(Pressure.A.y(), Name.A.y(), 1e-9);
    EXPECT_NEAR(Printed_Text(P, "40.0").A.x(), 65, 1e-9);
    EXPECT_NE(P.Find_Text("Riser Height (IN)"), nullptr);
    // Riser height and pressure print with one decimal; flow and minutes per revolution print with
    // two.
    EXPECT_NE(P.Find_Text("6.0"), nullptr);
    EXPECT_NE(P.Find_Text("Flow Rate (GPM)"), nullptr);
    EXPECT_NE(P.Find_Text("4.00"), nullptr);
    EXPECT_NE(P.Find_Text("2.50"), nullptr);
    EXPECT_NE(P.Find_Text("360 "), nullptr);
}

TEST_F(ReportFrame, NumbersThroughTheUnitFactorsAndMissingValues) {
    struct Case {
        const char* Name;
        const char* Flow;
        const char* Pressure;
        bool Metric;
        const char* Flow_Text;
        const char* Pressure_Label;
        const char* Pressure_Text;
    };
    const Case Cases[] = {
        {"blank flow", "", "40", false, "N/A", "Base Pressure (PSI)", "40.0"},
        {"zero flow", "0", "40", false, "N/A", "Base Pressure (PSI)", "40.0"},
        {"flow not a number", "abc", "40", false, "N/A", "Base Pressure (PSI)", "40.0"},
        {"pressure not a number", "4", "high", false, "4.00", "Base Pressure (PSI)", "0.0"},
        // English data shown in metric: 40 psi is 275.8 kPa, 4 gpm 15.14 lpm.
        {"English shown in metric", "4", "40", true, "15.14", "Base Pressure (KPA)", "275.8"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        State.Cur_Test.Set(Test_Field::Flow_Rate, C.Flow);
        State.Cur_Test.Set(Test_Field::Base_Pressure, C.Pressure);
        // The unit factors are not reset here, so the data stays English and is converted for
        // display.
        if (C.Metric) {
            Set_Metric_Units(State.Units);
        } else {
            Set_English_Units(State.Units);
        }
        Recording_Canvas P;
        Print_Report_Header(P, State, 0);
        // A blank, zero or non-numeric flow prints "N/A", while a non-numeric pressure prints as
        // 0.0.
        EXPECT_NE(P.Find_Text(C.Flow_Text), nullptr);
        EXPECT_NE(P.Find_Text(C.Pressure_Label), nullptr);
        EXPECT_NE(P.Find_Text(C.Pressure_Text), nullptr);
    }
}

TEST_F(ReportFrame, PrinterFailureIsReportedOnceAndEndsTheDocument) {
    for (int Fail_At : {1, 3, 12}) {
        SCOPED_TRACE(Fail_At);
        Script->Clear_Log();
        Recording_Canvas P;
        P.Fail_At(Fail_At);
        Print_Report_Header(P, State, 1);
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
        EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(P.Ops().back().What, Recorded_Op::Kind::End_Doc);
        EXPECT_FALSE(P.Document_Open());
        // The operations before the failure, the document's start and its
        // end: nothing prints after the failure.
        const std::size_t Before = static_cast<std::size_t>(Fail_At - 1);
        EXPECT_EQ(P.Ops().size(), Before + (Before > 0 ? 2u : 1u));
    }
    // The next header clears the flag.
    Recording_Canvas P;
    Print_Report_Header(P, State, 0);
    EXPECT_FALSE(State.Reports.Print_Err);
}

// A printer without a system printer and without a file fails the report;
// once the printer setup gives it a file, the next report prints.
TEST_F(ReportFrame, ReportAfterAFailedOnePrintsOnTheSamePrinter) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QPrinter Printer(QPrinter::HighResolution);
    // A PDF format with no file name, so the first header fails on this printer.
    Printer.setOutputFormat(QPrinter::PdfFormat);
    {
        platform::Printer_Canvas P(Printer);
        Print_Report_Header(P, State, 1);
    }
    EXPECT_TRUE(State.Reports.Print_Err);
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("Printer Error"));

    const QString File = Dir.filePath(QStringLiteral("report.pdf"));
    // The same printer object is reused with a file now set.
    Printer.setOutputFileName(File);
    {
        platform::Printer_Canvas P(Printer);
        Print_Report_Header(P, State, 1);
        EXPECT_FALSE(State.Reports.Print_Err);
        // The header leaves the document open, so it is ended here before the file is read.
        P.End_Doc();
    }
    // No new message from the second, successful report.
    EXPECT_EQ(Script->Messages().size(), 1u);
    const auto Text = test::Run_Tool(QStringLiteral("pdftotext"), {File, QStringLiteral("-")});
    // The skip comes after the printing checks, which run without poppler.
    if (!Text) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    EXPECT_TRUE(Text->contains(QStringLiteral("Uniformity Evaluation"))) << Text->toStdString();
    EXPECT_TRUE(Text->contains(QStringLiteral("Rotor R5"))) << Text->toStdString();
}

// ---------------------------------------------------------------------------

class StatsBox : public ReportFrame {
protected:
    StatsBox() {
        // DU 0.873 prints as "87%", CU 0.912 as "91%" and SC 1.234 as "1.2".
        State.Stats.Stat_DU = 0.873f;
        State.Stats.Stat_CU = 0.912f;
        State.Stats.Stat_SC = 1.234f;
        State.Stats.Stat_Min = 0.25f;
        State.Stats.Stat_Mean = 0.4f;
        State.Stats.Stat_Max = 0.6f;
        State.Settings.SC_Window_Pct = 5;
        // Spacing values follow the type; DoubleRowPrintsFourDistances shows all four distances in
        // this order.
        State.Spacing = {Rectangular, 30, 30, 0, 0, Source_Profile};
    }

    Recording_Canvas Print() {
        Recording_Canvas P;
        // 95 units across and 76 down, as in the page units, with the box starting at row 20.
        P.Scale_Corners(-5, 0, 90, 76);
        P.Set_Current(0, 20);
        Print_Stats_Box(P, State);
        return P;
    }

    // The text printed right after the mean.
    static QString Theoretical(const Recording_Canvas& P, const QString& Mean) {
        const auto Texts = P.Texts();
        for (std::size_t I = 0; I + 1 < Texts.size(); ++I) {
            if (Texts[I].Text == Mean) {
                return Texts[I + 1].Text;
            }
        }
        return QStringLiteral("(no mean)");
    }
};

TEST_F(StatsBox, FiguresAreRightAlignedInTheirCells) {
    const Recording_Canvas P = Print();
    for (const auto& [Text_, Right] : std::vector<std::pair<QString, double>>{
             {"87%", 24.25}, {"91%", 24.25}, {"1.2", 24.25}, {"0.250 ", 45}, {"0.600 ", 45}}) {
        const Recorded_Op& Op = Printed_Text(P, Text_);
        EXPECT_NEAR(Op.A.x() + Text_.size() * 80.0 / (11880.0 / 95), Right, 1e-9)
            << Text_.toStdString();
    }
    EXPECT_NEAR(Printed_Text(P, "87%").A.y(), 20, 1e-9);
    EXPECT_NEAR(Printed_Text(P, "91%").A.y(), 21, 1e-9);
    EXPECT_NEAR(Printed_Text(P, "1.2").A.y(), 22, 1e-9);
    EXPECT_NE(P.Find_Text("Sched Coeff (5%)"), nullptr);
    EXPECT_NE(P.Find_Text("Mean(In/Hr)"), nullptr);
    EXPECT_NE(P.Find_Text("Min (In/Hr)"), nullptr);
    // Spacing title and texts centred on 69.
    for (const QString& T : {QStringLiteral("Spacing"), QStringLiteral("Rectangular"),
                             QStringLiteral("30.0' x 30.0'")}) {
        const Recorded_Op& Op = Printed_Text(P, T);
        // The spacing title and texts are centred on 69.
        EXPECT_NEAR(Op.A.x() + T.size() * 80.0 / (11880.0 / 95) / 2, 69, 1e-9) << T.toStdString();
    }
    // Ends one line below the third row, in 10 points, opaque.
    EXPECT_NEAR(P.Current_Y(), 22 + 8 * 24 / Twips_Per_Unit_Y, 1e-9);
    EXPECT_EQ(P.Font().Size, 10);
    EXPECT_FALSE(P.Font_Transparent);
}

TEST_F(StatsBox, TheoreticalRate) {
    struct Case {
        const char* Name;
        const char* Units_Code;
        const char* Flow;
        const char* Arc;
        std::int16_t Type;
        float Head, Lat, Width;
        bool Show_Metric;
        const char* Grid_Code; // empty for a profile
        const char* Expected;
    };
    // English: 96.3 × 4 gpm / 900 ft² = 0.428 in/h. Metric: 15 lpm × 60 / 100 m² = 9.0 mm/h. A
    // part circle, no flow, a single row or a zero spacing gives "N/A", right-aligned in the same
    // width.
    const Case Cases[] = {
        {"English 4 gpm at 30 x 30 ft", " 4", "4", "360", Rectangular, 30, 30, 0, false, "",
         " 0.428 "},
        // 9.1 m is 29.86 ft: 96.3 x 4 / 891.3 = 0.4322 in/h = 10.98 mm/h.
        {"English shown in metric", " 4", "4", "360", Rectangular, 9.1f, 9.1f, 0, true, "",
         " 11.0 "},
        {"metric 15 lpm at 10 x 10 m", " 5", "15", "360", Rectangular, 10, 10, 0, true, "",
         " 9.0 "},
        {"double row over the pattern width", " 4", "4", "360", Double_Row, 30, 20, 60, false, "",
         " 0.428 "},
        {"part circle", " 4", "4", "180", Rectangular, 30, 30, 0, false, "", "   N/A "},
        {"no flow", " 4", "0", "360", Rectangular, 30, 30, 0, false, "", "   N/A "},
        {"single row", " 4", "4", "360", Single_Row, 30, 30, 0, false, "", "   N/A "},
        {"zero spacing", " 4", "4", "360", Rectangular, 0, 30, 0, false, "", "   N/A "},
        // A metric grid after an English profile record: the grid's code
        // decides.
        {"metric grid", " 4", "15", "360", Rectangular, 10, 10, 0, true, "6", " 9.0 "},
        {"English grid", " 5", "4", "360", Rectangular, 30, 30, 0, false, "3", " 0.428 "},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        State.Cur_Test.Set(Test_Field::Units_Code, C.Units_Code);
        State.Cur_Test.Set(Test_Field::Flow_Rate, C.Flow);
        State.Cur_Test.Set(Test_Field::Degree_Of_Arc, C.Arc);
        State.Spacing = {C.Type, C.Head, C.Lat, 0, C.Width, Source_Profile};
        State.Grid.Grid_Type_Code = C.Grid_Code;
        // A grid code switches the data source to the full grid, where that code decides the
        // data's units instead of the record's units code.
        if (*C.Grid_Code != '\0') {
            State.Spacing.Data_Source = Source_Full_Grid;
        }
        if (C.Show_Metric) {
            Set_Metric_Units(State.Units);
            // The factors are reset only when the data itself is metric: units code " 5" or grid
            // code "6".
            if (std::string(C.Units_Code) == " 5" || std::string(C.Grid_Code) == "6") {
                Reset_Unit_Factors(State.Units);
            }
        } else {
            Set_English_Units(State.Units);
        }
        const Recording_Canvas P = Print();
        // The mean is formatted just as the box formats it, so Theoretical can find it.
        const QString Mean =
            QString::fromStdString(Format_Pattern(0.4, State.Units.Cur_Units.Depth_Format));
        EXPECT_EQ(Theoretical(P, Mean).toStdString(), C.Expected);
    }
}

TEST_F(StatsBox, DoubleRowPrintsFourDistances) {
    State.Spacing = {Double_Row, 30, 20, 10, 60, Source_Profile};
    const Recording_Canvas P = Print();
    // A double row prints four distances; an offset pattern prints three.
    EXPECT_NE(P.Find_Text("30.0' x 20.0' x 10.0' x 60.0'"), nullptr);
    EXPECT_NE(P.Find_Text("Double Row"), nullptr);
    State.Spacing = {Offset, 30, 20, 10, 0, Source_Profile};
    EXPECT_NE(Print().Find_Text("30.0' x 20.0' x 10.0'"), nullptr);
}

// ---------------------------------------------------------------------------

class DensogramCells : public ReportFrame {
protected:
    DensogramCells() {
        State.Shell.Dens_Palette = {};
        for (std::size_t I = 0; I < State.Shell.Dens_Palette.size(); ++I) {
            State.Shell.Dens_Palette[I] = static_cast<std::uint32_t>(I); // red = index
        }
    }
    int Palette_Index(float V) {
        const auto C = Densogram_Cell_Colour(State, V);
        // -1 stands for a cell left without a colour.
        return C ? C->red() : -1;
    }
};

TEST_F(DensogramCells, PaletteIndexCountsMillimetresPerHour) {
    State.Settings.Dens_Multi = true;
    Set_English_Units(State.Units);
    // 1.0 in/h is 25.4 mm/h, index 25; 2.0 in/h is 50.8 mm/h, capped at 45.
    EXPECT_EQ(Palette_Index(1.0f), 25);
    EXPECT_EQ(Palette_Index(2.0f), 45);
    EXPECT_EQ(Palette_Index(0.0f), 0);
    Set_Metric_Units(State.Units); // English data shown in metric
    // 12.6 rounds to 13 and 12.5 rounds to even, 12.
    EXPECT_EQ(Palette_Index(12.6f), 13);
    EXPECT_EQ(Palette_Index(12.5f), 12);
    // 100 mm/h is also capped at index 45.
    EXPECT_EQ(Palette_Index(100.0f), 45);
    Reset_Unit_Factors(State.Units); // metric data
    EXPECT_EQ(Palette_Index(12.6f), 13);
}

TEST_F(DensogramCells, GreyAndBlueShades) {
    State.Settings.Dens_Multi = false;
    State.Reports.Dens_Scale = Density_Scale(2.0f);
    EXPECT_EQ(Densogram_Cell_Colour(State, 2.0f), QColor(0, 0, 0));
    // With a maximum of 2, the shade follows 255 − 127.5 × value: 2 gives 0 and 1 gives 127.5.
    EXPECT_EQ(Densogram_Cell_Colour(State, 1.0f), QColor(128, 128, 128)); // 127.5 to even
    EXPECT_FALSE(Densogram_Cell_Colour(State, 0.0f)) << "a dry cell stays white";
    // -1 gives 382.5, which is clamped to white.
    EXPECT_EQ(Densogram_Cell_Colour(State, -1.0f), QColor(255, 255, 255)) << "above 255 is white";
    State.Settings.Dens_Color = -1;
    // -1 in Dens_Color shades in blue instead of grey.
    EXPECT_EQ(Densogram_Cell_Colour(State, 2.0f), QColor(0, 0, 255));
    // No water anywhere: a zero scale and white cells, never a division.
    EXPECT_EQ(Density_Scale(0), 0.0f);
    State.Reports.Dens_Scale = Density_Scale(0);
    // With a zero scale even a dry cell gets no colour.
    EXPECT_FALSE(Densogram_Cell_Colour(State, 0.0f));
}

TEST_F(DensogramCells, MirroredCopiesLandAfterTheBlock) {
    State.Settings.Dens_Multi = true;
    // The data is metric, so a value of v mm/h picks palette index v.
    Set_Metric_Units(State.Units);
    Reset_Unit_Factors(State.Units);
    const int N = 3;
    State.Grid.Grid_Rows = 2;
    State.Grid.Grid_Cols = N;
    State.Grid.Cur_Grid.Redim(0, 2, 0, N, 0.0f);
    for (int C = 1; C <= N; ++C) {
        // Row 1 holds 1 to N and row 2 holds 11 to 10 + N, so each cell's colour identifies its
        // source.
        State.Grid.Cur_Grid(1, C) = static_cast<float>(C);
        State.Grid.Cur_Grid(2, C) = static_cast<float>(10 + C);
    }
    Recording_Canvas P;
    Print_Densogram_Cells(P, State, 1, -1, 0, N, 50);
    // Column 1 lands in paper column 2n, column n in paper column n + 1.
    std::map<int, double> Left_Of_Value;
    for (const Recorded_Op& Op : P.Ops()) {
        if (Op.What == Recorded_Op::Kind::Rect) {
            Left_Of_Value[Op.Fill->red()] = Op.A.x();
            // A cell is 50 units wide plus 4 on each side, 58 in all.
            EXPECT_NEAR(Op.B.x() - Op.A.x(), 58, 1e-6) << "squares overlap 4 units each way";
        }
    }
    // For N = 3, value 1 lands at 5 × 50 − 4 = 246 and value 3 at 146; row 2's value 11 shares
    // column 1's place.
    EXPECT_NEAR(Left_Of_Value[1], (2 * N - 1) * 50 - 4, 1e-6);
    EXPECT_NEAR(Left_Of_Value[N], N * 50 - 4, 1e-6);
    EXPECT_NEAR(Left_Of_Value[11], (2 * N - 1) * 50 - 4, 1e-6);
}

} // namespace
} // namespace olpra
