/*
 * Tests the grid listing and grid densogram reports. Most tests print onto a recording canvas and
 * check the recorded operations by position, text, colour and count. The last two print real PDFs
 * through a Qt printer and inspect them with poppler's command-line tools. Each test builds grid
 * file bytes with Grid_Bytes, writes them to a temporary directory and reads them into the
 * fixture's Program_State. It prints the report header into the canvas first, and then the report,
 * which ends the document. Listing_Of and Field_Of rebuild cells, rules, squares and boxes from
 * the flat operation list, and the failure tests make the canvas fail at a chosen operation.
 */
#include "reports/grid_densogram_report.h"
#include "reports/grid_listing_report.h"

#include <QColor>
#include <QImage>
#include <QLatin1Char>
#include <QPointF>
#include <QPrinter>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/pdf_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "grids/read_grid.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "support/report_fixtures.h"

namespace olpra {
namespace {

using platform::Line_Style;
using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

// The recorder's paper and drawable area, in twips.
constexpr double Paper_W = 12240, Paper_H = 15840;
constexpr double Drawable_W = 11880, Drawable_H = 15480;
// Absolute tolerance, in twips, for every recorded position compared below.
constexpr double Tol = 1e-6;

// Fill colours are compared exactly against these, so the densogram's shading must land on whole
// channel values.
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);

// Recorder widths of the measured texts at Points.
double Width(const QString& Text, double Points) {
    // The recorder is fixed pitch: per the listing case comment, "0000 " is 50 twips a point wide,
    // so one character at 10 pt is 100 twips and "0.000 " is 600.
    return Text.size() * Recording_Canvas::Char_Width_Twips(Points);
}

// A recorder that also keeps the line width of every box and may have a
// narrower paper.
class Grid_Canvas : public Recording_Canvas {
public:
    // Defaults to the recorder's own paper width; the narrow width lets a wide listing run past
    // the left edge so its clamp to zero can be tested.
    explicit Grid_Canvas(double Paper_Width = Paper_W) : Paper_Width_(Paper_Width) {}
    // Only the width changes; the height stays Paper_H, so the vertical centring expectations hold
    // for every case.
    QSizeF Paper_Size_Twips() const override { return {Paper_Width_, Paper_H}; }
    // Field_Of indexes this list by counting Rect operations, so it relies on one Device_Rect call
    // for each recorded box.
    std::vector<int> Box_Widths;       // per recorded box
    // Only unfilled boxes land here, in device units after the page scale; the centring test reads
    // the last one as the field's frame.
    std::vector<QRectF> Device_Frames; // device rects of outline boxes

protected:
    void Device_Rect(const QRectF& R, const platform::Pen_State& Pen,
                     std::optional<QColor> Fill) override {
        // The base records the box first, so the operation list is the same as a plain
        // Recording_Canvas would make and only the extra lists are added.
        Recording_Canvas::Device_Rect(R, Pen, Fill);
        Box_Widths.push_back(Pen.Width);
        if (!Fill) {
            Device_Frames.push_back(R);
        }
    }

private:
    double Paper_Width_;
};

// The bytes of a grid file: Cols x Rows values row by row, the type code
// and the test duration in minutes.
std::string Grid_Bytes(int Cols, int Rows, const std::string& Code, const std::string& Minutes,
                       const std::vector<float>& Values) {
    // The first line holds columns, rows and a fixed 2; lines end in CRLF throughout.
    std::string B = std::to_string(Cols) + "," + std::to_string(Rows) + ",2\r\n" + Code + "\r\n";
    // Fixed fields between the type code and the duration; none of these tests checks their
    // values.
    for (const char* Line : {"17", "05-02-24", "grid", "Rotor R5", "40", "4"}) {
        B += std::string(Line) + "\r\n";
    }
    // Minutes may be empty or "0"; the listing cases use both to get a listing without rates.
    B += Minutes + "\r\n";
    for (const char* Line : {"6", "2.5", "7"}) {
        B += std::string(Line) + "\r\n";
    }
    // One value a line, in the row-major order Values_Of produces.
    for (float V : Values) {
        B += Float_Text(V) + "\r\n";
    }
    for (const char* Line : {"360", "A", "R5", "Lab", "10:30"}) {
        B += std::string(Line) + "\r\n";
    }
    return B;
}

// Rows x Cols values from Value(row, col), rows and columns from 1.
template <typename F> std::vector<float> Values_Of(int Rows, int Cols, F Value) {
    // Row-major, as Grid_Bytes writes them: Values_Of(2, 3, R * 10 + C) gives 11, 12, 13, 21, 22,
    // 23.
    std::vector<float> V;
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            V.push_back(static_cast<float>(Value(R, C)));
        }
    }
    return V;
}

// Each test gets a fresh State, a Script that collects the messages and beeps the reports raise,
// and a temporary directory for its grid and PDF files.
class GridReports : public testing::Test {
protected:
    GridReports() {
        // Black shading (Dens_Color 0) is the default; the shading tests set 1 to get blue.
        test::Set_Report_State(State, "Grid");
        State.Spacing.Data_Source = Source_Full_Grid;
        State.Settings.Dens_Color = 0;
    }

    // Writes a grid file and returns its path.
    std::string Write(const std::string& Bytes, const char* Name = "test.dtm") {
        // Written in binary so the CRLF line ends reach the reader unchanged.
        const std::string Path = Dir.filePath(QString::fromLatin1(Name)).toStdString();
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }

    // Reads the file as the grid window does, its duration taken along.
    void Load(const std::string& Path) {
        // ASSERT_TRUE only leaves this helper, which is why it returns void; the calling test
        // keeps running after a failed read.
        ASSERT_TRUE(Read_Grid_File(Path, State));
        // The listing turns stored values into rates with Profile.Test_Minutes, so the file's
        // duration field is copied here; the empty and zero cases print no rates.
        State.Profile.Test_Minutes =
            static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Test_Duration)));
    }

    // The header and the listing, as the print dialog prints them.
    void Print_Listing(Recording_Canvas& P) {
        // The header must succeed first, or the listing's operation counts and error checks would
        // mix in a header failure.
        Print_Report_Header(P, State, 1);
        ASSERT_FALSE(State.Reports.Print_Err);
        Print_Grid_Listing(P, State);
    }

    // The header and the densogram of the file at Path.
    bool Print_Densogram(Recording_Canvas& P, const std::string& Path) {
        Print_Report_Header(P, State, 1);
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns
        // bool.
        EXPECT_FALSE(State.Reports.Print_Err);
        // The densogram receives the read as a callback and performs it itself, so the reader
        // failure test can hand it a damaged file.
        return Print_Grid_Densogram(P, State, [&] { return Read_Grid_File(Path, State); });
    }

    Program_State State;
    platform::Scoped_Script Script;
    QTemporaryDir Dir;
};

// ---------------------------------------------------------------------------
// Grid listing

// What the listing printed, found by position: the headings give the
// columns' x, the row numbers the rows' y.
struct Listing {
    // Points into the canvas's operation list, so a Listing is valid only while that canvas lives.
    const Recorded_Op* Title = nullptr;
    std::vector<Recorded_Op> Headings;
    std::vector<Recorded_Op> Row_Numbers;
    // Keyed by (row, column), both from 1; the head's cell is included.
    std::map<std::pair<int, int>, Recorded_Op> Cells;
    std::vector<Recorded_Op> Rules;
};

// Walks past the header to the title, then sorts every later text by x. The first Cols texts are
// the headings, and every text at the x of the first text after them is a row number. Every other
// text is a cell in the column whose heading shares its x.
Listing Listing_Of(const Recording_Canvas& P, int Rows, int Cols) {
    Listing L;
    const auto& Ops = P.Ops();
    std::size_t I = 0;
    // Header texts come before the title and would otherwise be taken as headings.
    while (I < Ops.size() &&
           !(Ops[I].What == Kind::Text && Ops[I].Text.startsWith(QStringLiteral("Data Grid")))) {
        ++I;
    }
    if (I == Ops.size()) {
        ADD_FAILURE() << "no title line";
        return L;
    }
    L.Title = &Ops[I];
    std::vector<Recorded_Op> Texts;
    for (++I; I < Ops.size(); ++I) {
        if (Ops[I].What == Kind::Text) {
            Texts.push_back(Ops[I]);
        } else if (Ops[I].What == Kind::Line) {
            L.Rules.push_back(Ops[I]);
        }
    }
    if (Texts.size() < static_cast<std::size_t>(Cols)) {
        ADD_FAILURE() << "no heading";
        return L;
    }
    L.Headings.assign(Texts.begin(), Texts.begin() + Cols);
    // The first text after the headings is row 1's number; every row number must share its x, and
    // that is how later row numbers are told from cells.
    const double Number_X = Texts.size() > static_cast<std::size_t>(Cols) ? Texts[Cols].A.x() : 0;
    for (std::size_t K = static_cast<std::size_t>(Cols); K < Texts.size(); ++K) {
        const Recorded_Op& T = Texts[K];
        if (std::abs(T.A.x() - Number_X) < Tol) {
            L.Row_Numbers.push_back(T);
            continue;
        }
        int Col = 0;
        for (int C = 1; C <= Cols; ++C) {
            // Cells start at the same x as their column heading, so an exact match picks the
            // column; no match leaves Col at 0 and fails below.
            if (std::abs(L.Headings[C - 1].A.x() - T.A.x()) < Tol) {
                Col = C;
            }
        }
        // A cell's row is the number of row numbers seen so far, so the listing must print each
        // row's number before that row's cells.
        const int Row = static_cast<int>(L.Row_Numbers.size());
        EXPECT_NE(Col, 0) << "a cell off the columns: " << T.Text.toStdString();
        EXPECT_GE(Row, 1);
        EXPECT_LE(Row, Rows);
        if (Row >= 1) {
            // Each cell must sit on its row number's baseline.
            EXPECT_NEAR(T.A.y(), L.Row_Numbers.back().A.y(), Tol);
        }
        L.Cells[{Row, Col}] = T;
    }
    EXPECT_EQ(static_cast<int>(L.Row_Numbers.size()), Rows);
    return L;
}

TEST_F(GridReports, ListingPrintsRatesPerHourInTheUnitsShown) {
    struct Case {
        const char* Name;
        std::int16_t System; // the unit system in force
        const char* Code;    // the file's type code
        const char* Minutes;
        float Stored;
        const char* Rate; // printed at cell (1, 1); empty: nothing printed
        const char* Title;
    };
    // English: 125 stored over 30 minutes is 250 an hour, printed in 0.001 units as "0.250".
    // Metric: 64 over 60 minutes prints "6.4" in 0.1 units. English under metric: 250 over 30
    // minutes is 500 thousandths of an inch an hour, 0.5 in/hr, printed as "12.7" mm/hr.
    const Case Cases[] = {
        {"English", English_System, "2", "30", 125, "0.250 ", "Data Grid in 0.001  IN/HR"},
        {"English dry", English_System, "2", "30", 0, "0.000 ", "Data Grid in 0.001  IN/HR"},
        {"metric", Metric_System, "5", "60", 64, "6.4 ", "Data Grid in 0.1  MM/HR"},
        {"metric wide", Metric_System, "5", "60", 1234, "123.4 ", "Data Grid in 0.1  MM/HR"},
        {"English under metric", Metric_System, "2", "30", 250, "12.7 ", "Data Grid in 0.1  MM/HR"},
        {"no duration", English_System, "2", "", 125, "", "Data Grid in 0.001  IN/HR"},
        {"zero duration", English_System, "2", "0", 125, "", "Data Grid in 0.001  IN/HR"},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        State.Units.Unit_System = K.System;
        // The type code decides the second argument: codes 5 and up pass true, which gives the
        // metric titles here.
        Set_Units_For_Data(State.Units, Leading_Number(K.Code) >= 5);
        // The head at (2, 3).
        Load(Write(Grid_Bytes(3, 2, K.Code, K.Minutes, {K.Stored, 0, 0, 0, 0, 9999})));
        Recording_Canvas P;
        Print_Listing(P);
        const Listing L = Listing_Of(P, 2, 3);
        ASSERT_NE(L.Title, nullptr);
        EXPECT_EQ(L.Title->Text, QString::fromLatin1(K.Title));
        EXPECT_TRUE(L.Title->Font.Bold);
        EXPECT_EQ(L.Title->Font.Size, 12);
        const auto Cell = L.Cells.find({1, 1});
        // An empty expected rate means no value is printed at all, so the head's "   *" is the
        // only cell left.
        if (*K.Rate == '\0') {
            EXPECT_EQ(Cell, L.Cells.end());
            // Only the head is printed.
            EXPECT_EQ(L.Cells.size(), 1u);
        } else {
            ASSERT_NE(Cell, L.Cells.end());
            EXPECT_EQ(Cell->second.Text, QString::fromLatin1(K.Rate));
            // Two rows of three: five rates and the head.
            EXPECT_EQ(L.Cells.size(), 6u);
        }
        const auto Head = L.Cells.find({2, 3});
        ASSERT_NE(Head, L.Cells.end());
        EXPECT_EQ(Head->second.Text, QStringLiteral("   *"));
        EXPECT_TRUE(Script->Messages().empty());
        // The listing ends the document the header opened.
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        EXPECT_FALSE(P.Document_Open());
    }
}

TEST_F(GridReports, ListingFitsItsFontAndLaysOutItsLines) {
    struct Case {
        const char* Name;
        int Rows, Cols;
        double Paper_Width;
        double Points; // the recorder's "0000 " is 50 twips a point wide
    };
    // Each case gives the font size the listing must choose for its grid and paper; at 3 pt the 60
    // x 60 grid still does not fit, and the test only checks that 3 pt is used.
    const Case Cases[] = {
        {"one can", 1, 1, Paper_W, 10},           {"16 fits at 10 pt", 16, 16, Paper_W, 10},
        {"17 at 9.25 pt", 17, 4, Paper_W, 9.25},  {"12 x 40 by its rows", 40, 12, Paper_W, 4},
        {"30 x 30", 30, 30, Paper_W, 5.25},       {"60 x 60 never fits", 60, 60, Paper_W, 3},
        {"wide on narrow paper", 5, 61, 9000, 3},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Load(Write(Grid_Bytes(K.Cols, K.Rows, "2", "60",
                              Values_Of(K.Rows, K.Cols, [](int R, int C) { return R * 10 + C; }))));
        Grid_Canvas P(K.Paper_Width);
        Print_Listing(P);
        const Listing L = Listing_Of(P, K.Rows, K.Cols);
        ASSERT_NE(L.Title, nullptr);
        ASSERT_EQ(static_cast<int>(L.Headings.size()), K.Cols);

        // Cells are "0.000 " apart each way.
        const double Fs = K.Points;
        const double S = Width(QStringLiteral("0.000 "), Fs);
        // Vertical centring of the heading row over the rows below 2800: for 1 x 1 at 10 pt, S is
        // 600 and Y0 = (15840 - 2800 - 600) / 2 + 2800 = 9020, with the title 400 above it at
        // 8620.
        const double Y0 = (Paper_H - 2800 - K.Rows * S) / 2 + 2800;
        // Clamped at zero: 61 columns at 3 pt give S = 180 and 61 x 180 + 120 = 11100, and 4500 -
        // 5550 - 360 is negative, so the narrow case starts at 0.
        const double X1 = std::max(
            0.0, K.Paper_Width / 2 - (K.Cols * S + Width(QStringLiteral("0000"), Fs)) / 2 - 360);
        // X0 sits two characters left of X1, and heading C is at X0 + C * S, so heading 1 starts
        // one cell width right of X0.
        const double X0 = X1 - Width(QStringLiteral("00"), Fs);
        if (K.Paper_Width != Paper_W) {
            EXPECT_EQ(X1, 0.0);
        }
        EXPECT_NEAR(L.Title->A.y(), Y0 - 400, Tol);
        EXPECT_NEAR(L.Title->A.x(), K.Paper_Width / 2 - Width(L.Title->Text, 12) / 2 - 360, Tol);
        for (int C = 1; C <= K.Cols; ++C) {
            const Recorded_Op& H = L.Headings[static_cast<std::size_t>(C - 1)];
            // Headings are right-justified to four characters, row numbers below to three.
            EXPECT_EQ(H.Text, QString::number(C).rightJustified(4, QLatin1Char(' ')));
            EXPECT_NEAR(H.A.x(), X0 + C * S, Tol);
            EXPECT_NEAR(H.A.y(), Y0, Tol);
            EXPECT_EQ(H.Font.Size, Fs);
            EXPECT_FALSE(H.Font.Bold);
        }
        for (int R = 1; R <= K.Rows; ++R) {
            const Recorded_Op& N = L.Row_Numbers[static_cast<std::size_t>(R - 1)];
            EXPECT_EQ(N.Text, QString::number(R).rightJustified(3, QLatin1Char(' ')));
            // Ends one blank before the end of "000".
            EXPECT_NEAR(N.A.x(),
                        X0 + Width(QStringLiteral("000"), Fs) -
                            Width(N.Text + QStringLiteral(" "), Fs),
                        Tol);
            EXPECT_NEAR(N.A.y(), Y0 + R * S, Tol);
        }
        EXPECT_EQ(static_cast<int>(L.Cells.size()), K.Rows * K.Cols);
        const auto Last = L.Cells.find({K.Rows, K.Cols});
        ASSERT_NE(Last, L.Cells.end());
        // With a 60-minute duration the rate equals the stored value in thousandths: 16 x 16 ends
        // with 176, printed "0.176".
        EXPECT_EQ(Last->second.Text.trimmed(),
                  QString::fromStdString(Format_Pattern((K.Rows * 10 + K.Cols) / 1000.0, "0.000")));

        // The rules under the heading and along the left of the values.
        const double Th = Recording_Canvas::Line_Height_Twips(Fs);
        // Exactly two lines: a horizontal rule under the headings, from X0 + S to X0 + (Cols + 1)
        // * S, and a vertical one at X0 + S running down Rows * S.
        ASSERT_EQ(L.Rules.size(), 2u);
        EXPECT_NEAR(L.Rules[0].A.x(), X0 + S, Tol);
        EXPECT_NEAR(L.Rules[0].B.x(), X0 + (K.Cols + 1) * S, Tol);
        EXPECT_NEAR(L.Rules[0].A.y(), Y0 + Th, Tol);
        EXPECT_NEAR(L.Rules[0].B.y(), Y0 + Th, Tol);
        EXPECT_NEAR(L.Rules[1].A.x(), X0 + S, Tol);
        EXPECT_NEAR(L.Rules[1].B.x(), X0 + S, Tol);
        EXPECT_NEAR(L.Rules[1].A.y(), Y0 + Th, Tol);
        EXPECT_NEAR(L.Rules[1].B.y(), Y0 + Th + K.Rows * S, Tol);

        // Left in the printer's own twips, 10 pt, not bold; one page.
        EXPECT_EQ(P.Scale_Left(), 0);
        EXPECT_EQ(P.Scale_Top(), 0);
        EXPECT_NEAR(P.Scale_Width(), Drawable_W, Tol);
        EXPECT_EQ(P.Font().Size, 10);
        EXPECT_FALSE(P.Font().Bold);
        EXPECT_EQ(P.Pages(), 1);
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    }
}

// Fails the recorder at the listing's N-th operation: "Printer Error" once,
// the document ended, nothing drawn after the failure.
TEST_F(GridReports, ListingPrinterFailureIsReportedOnceAndEndsTheDocument) {
    Load(Write(Grid_Bytes(4, 3, "2", "30", Values_Of(3, 4, [](int R, int C) { return R + C; }))));
    int Header_Ops = 0;
    int Listing_Ops = 0;
    {
        Recording_Canvas P;
        Print_Listing(P);
        // Start and end of document excluded, so this counts the header's operations plus the
        // listing's.
        Listing_Ops = static_cast<int>(P.Ops().size()) - 2; // without the start and end
        Recording_Canvas Q;
        Print_Report_Header(Q, State, 1);
        // The header alone leaves the document open, so only its start is subtracted.
        Header_Ops = static_cast<int>(Q.Ops().size()) - 1;
    }
    // Fails at the first, second and sixth listing operations and at the last one, since
    // Listing_Ops - Header_Ops is the listing's own count.
    for (const int At : {1, 2, 6, Listing_Ops - Header_Ops}) {
        SCOPED_TRACE(At);
        Script->Clear_Log();
        Recording_Canvas P;
        Print_Report_Header(P, State, 1);
        ASSERT_FALSE(State.Reports.Print_Err);
        // The count runs from this call: the At-th operation fails and is not recorded, so At - 1
        // listing operations remain between the header and End_Doc.
        P.Fail_At(At);
        Print_Grid_Listing(P, State);
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        // One error message and one beep, however far the listing had gone.
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_FALSE(P.Document_Open());
        EXPECT_EQ(static_cast<int>(P.Ops().size()), 1 + Header_Ops + (At - 1) + 1);
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    }
}

// ---------------------------------------------------------------------------
// Grid densogram

// The painted squares (no outline) and the outline boxes after the header.
struct Field {
    // Squares are the rectangles drawn with invisible lines; boxes are the visible outlines, with
    // the frame first.
    std::vector<Recorded_Op> Squares;
    std::vector<Recorded_Op> Boxes;
    std::vector<int> Box_Widths;
};

Field Field_Of(const Grid_Canvas& P) {
    const auto& Ops = P.Ops();
    std::size_t Start = 0;
    // The field starts after the last text operation, which leaves out every header rectangle as
    // well as the header text.
    for (std::size_t I = 0; I < Ops.size(); ++I) {
        if (Ops[I].What == Kind::Text) {
            Start = I + 1;
        }
    }
    // Box widths are kept per box, in order.
    std::size_t Box = 0;
    // Skips the Box_Widths entries of the header's rectangles, so Box indexes the same box as the
    // operation being read.
    for (std::size_t I = 0; I < Start; ++I) {
        Box += Ops[I].What == Kind::Rect ? 1 : 0;
    }
    Field F;
    for (std::size_t I = Start; I < Ops.size(); ++I) {
        if (Ops[I].What != Kind::Rect) {
            continue;
        }
        // Line style is what tells a painted square from an outline box.
        if (Ops[I].Style == Line_Style::Invisible) {
            F.Squares.push_back(Ops[I]);
        } else {
            F.Boxes.push_back(Ops[I]);
            F.Box_Widths.push_back(P.Box_Widths[Box]);
        }
        ++Box;
    }
    return F;
}

TEST_F(GridReports, DensogramRefinesOnceToThreeTimes) {
    struct Case {
        int Rows, Cols;
        int Refined_Rows, Refined_Cols;
        std::int16_t Refine;
    };
    // The refined size is (n - 1) * Refine + 1: 60 doubled once gives 119, and 10 with Refine 8
    // gives 73. A 1 x 1 grid stays 1 x 1 although Refine still reaches 8.
    const Case Cases[] = {
        {60, 60, 119, 119, 2}, // 239 x 239 x 4 bytes is too many
        {30, 30, 117, 117, 4}, // 59, then 117
        {33, 33, 65, 65, 2},   // 131 x 131 x 4 is too many
        {10, 10, 73, 73, 8},   // 19, 37, then 73
        {60, 10, 119, 19, 2},  // 119 rows are not below 110
        {55, 10, 217, 37, 4},  // 109 rows are
        {1, 1, 1, 1, 8},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(testing::Message() << K.Rows << " x " << K.Cols);
        // The head in the middle of the grid.
        const int Hr = (K.Rows + 1) / 2;
        const int Hc = (K.Cols + 1) / 2;
        const std::string Path = Write(
            Grid_Bytes(K.Cols, K.Rows, "2", "60", Values_Of(K.Rows, K.Cols, [&](int R, int C) {
                           // A 1 x 1 grid gets no head, so its only value is the ordinary R + C.
                           return R == Hr && C == Hc && K.Rows > 1 ? 9999 : R + C;
                       })));
        Grid_Canvas P;
        EXPECT_TRUE(Print_Densogram(P, Path));
        const Grid_State& G = State.Grid;
        EXPECT_EQ(G.Grid_Rows, K.Refined_Rows);
        EXPECT_EQ(G.Grid_Cols, K.Refined_Cols);
        EXPECT_EQ(G.Grid_Refine, K.Refine);
        EXPECT_EQ(State.Reports.Dens_Cell_Size, 50);
        const Field F = Field_Of(P);
        ASSERT_EQ(static_cast<int>(F.Squares.size()), K.Refined_Rows * K.Refined_Cols);
        // Row by row, each square 50 units and 4 more each way.
        for (std::size_t N = 0; N < F.Squares.size(); ++N) {
            // Squares are recorded row by row, so the N-th one is row N / Cols + 1, column N %
            // Cols + 1.
            const int I = static_cast<int>(N) / K.Refined_Cols + 1;
            const int J = static_cast<int>(N) % K.Refined_Cols + 1;
            const Recorded_Op& Sq = F.Squares[N];
            // Each square covers its 50-unit cell and runs 4 past it on every side: column 1 spans
            // -4 to 54.
            ASSERT_NEAR(Sq.A.x(), (J - 1) * 50 - 4, Tol) << I << "," << J;
            ASSERT_NEAR(Sq.A.y(), (I - 1) * 50 - 4, Tol) << I << "," << J;
            ASSERT_NEAR(Sq.B.x(), J * 50 + 4, Tol) << I << "," << J;
            ASSERT_NEAR(Sq.B.y(), I * 50 + 4, Tol) << I << "," << J;
        }
        // The head keeps its marker on its refined cell, printed black.
        if (K.Rows > 1) {
            // Original row r becomes refined row (r - 1) * Refine + 1: in 30 x 30 the head at row
            // 15 moves to row 57.
            const int Ri = (Hr - 1) * K.Refine + 1;
            const int Rj = (Hc - 1) * K.Refine + 1;
            EXPECT_EQ(G.Cur_Grid(Ri, Rj), Head_Marker);
            EXPECT_EQ(F.Squares[static_cast<std::size_t>((Ri - 1) * K.Refined_Cols + Rj - 1)].Fill,
                      Black);
        }
        // The frame around the field.
        ASSERT_FALSE(F.Boxes.empty());
        // Field coordinates start at the field's corner; the frame covers exactly the refined
        // cells.
        EXPECT_EQ(F.Boxes[0].A, QPointF(0, 0));
        EXPECT_EQ(F.Boxes[0].B, QPointF(K.Refined_Cols * 50, K.Refined_Rows * 50));
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    }
}

TEST_F(GridReports, DensogramShadesFromWhiteToTheMostWater) {
    // Row 1 runs 0, 200, 200; the head sits at (3, 2), away from row 1,
    // which the refinement keeps as a straight run from 0 to 200.
    const std::string Path =
        Write(Grid_Bytes(3, 3, "2", "60", {0, 200, 200, 200, 200, 200, 200, 9999, 200}));
    struct Case {
        std::int16_t Colour;
        QColor Wettest;
        // The head's 9999 does not count toward Data_Max, so the wettest value is 200 and
        // Dens_Scale is 255 / 200.
        QColor Half; // the refined cell of 100: 255 - 1.275 x 100 = 127.5, to even 128
    };
    for (const Case& K :
         {Case{0, Black, QColor(128, 128, 128)}, Case{1, Blue, QColor(128, 128, 255)}}) {
        SCOPED_TRACE(K.Colour);
        State.Settings.Dens_Color = K.Colour;
        Grid_Canvas P;
        ASSERT_TRUE(Print_Densogram(P, Path));
        // 3 x 3 refines three times: 3, 5, 9, 17.
        ASSERT_EQ(State.Grid.Grid_Refine, 8);
        ASSERT_EQ(State.Grid.Grid_Cols, 17);
        EXPECT_EQ(State.Reports.Data_Max, 200.0f);
        EXPECT_FLOAT_EQ(State.Reports.Dens_Scale, 255.0f / 200.0f);
        const Field F = Field_Of(P);
        ASSERT_EQ(F.Squares.size(), 17u * 17u);
        const auto Square = [&](int I, int J) {
            return *F.Squares[static_cast<std::size_t>((I - 1) * 17 + J - 1)].Fill;
        };
        EXPECT_EQ(Square(1, 1), White);
        // Refined column 5 lies halfway between original columns 1 (refined column 1) and 2
        // (refined column 9), so the straight run gives it 100.
        EXPECT_EQ(Square(1, 5), K.Half);
        EXPECT_EQ(Square(1, 9), K.Wettest);
        EXPECT_EQ(Square(1, 17), K.Wettest);
        // The head at original (3, 2) lands on refined ((3 - 1) * 8 + 1, (2 - 1) * 8 + 1) = (17,
        // 9) and is black in both colour modes.
        EXPECT_EQ(Square(17, 9), Black); // the head
        EXPECT_EQ(Square(17, 17), K.Wettest);
    }
}

TEST_F(GridReports, DensogramOnlyWaterAtTheHeadPrintsWhiteAndABlackHead) {
    const std::string Path = Write(Grid_Bytes(3, 3, "2", "60", {0, 0, 0, 0, 9999, 0, 0, 0, 0}));
    Grid_Canvas P;
    ASSERT_TRUE(Print_Densogram(P, Path));
    // With no water apart from the head, the maximum is zero and the scale is left at zero rather
    // than 255 / 0.
    EXPECT_EQ(State.Reports.Data_Max, 0.0f);
    EXPECT_EQ(State.Reports.Dens_Scale, 0.0f);
    const Field F = Field_Of(P);
    int Heads = 0;
    for (const Recorded_Op& Sq : F.Squares) {
        if (*Sq.Fill == Black) {
            ++Heads;
        } else {
            EXPECT_EQ(*Sq.Fill, White);
        }
    }
    EXPECT_EQ(Heads, 1);
}

TEST_F(GridReports, DensogramCentresTheFieldBelowTheHeaderBand) {
    // 10 x 10 refines to 73 x 73 squares.
    const std::string Path =
        Write(Grid_Bytes(10, 10, "2", "60", Values_Of(10, 10, [](int R, int C) { return R * C; })));
    Grid_Canvas P;
    ASSERT_TRUE(Print_Densogram(P, Path));
    const double Side = 73 * 50;
    // Side is 3650, so A = (12240 - 3650) / 2 - 360 = 3935 and B = (15840 - 2800 - 3650) / 2 +
    // 2800 = 7495; both are whole here, and rounding half to even only decides ties.
    const double A = Round_Half_Even((Paper_W - Side) / 2 - 360);
    const double B = Round_Half_Even((Paper_H - 2800 - Side) / 2 + 2800);
    // The frame on the device: the page scale spans the paper over the
    // drawable area.
    ASSERT_FALSE(P.Device_Frames.empty());
    const QRectF Frame = P.Device_Frames.back();
    // The device frame is the twip frame scaled by drawable over paper in each direction.
    EXPECT_NEAR(Frame.left(), A * Drawable_W / Paper_W, 1e-6);
    EXPECT_NEAR(Frame.top(), B * Drawable_H / Paper_H, 1e-6);
    EXPECT_NEAR(Frame.width(), Side * Drawable_W / Paper_W, 1e-6);
    EXPECT_NEAR(Frame.height(), Side * Drawable_H / Paper_H, 1e-6);
    // Back in the printer's own twips, solid lines of width 1.
    EXPECT_EQ(P.Scale_Left(), 0);
    EXPECT_EQ(P.Scale_Top(), 0);
    EXPECT_NEAR(P.Scale_Width(), Drawable_W, Tol);
    // The densogram leaves the draw style solid and the draw width 1 when it is done.
    EXPECT_EQ(P.Draw_Style, Line_Style::Solid);
    EXPECT_EQ(P.Draw_Width, 1);
}

TEST_F(GridReports, DensogramOutlinesTheScWindows) {
    // 60 rows x 10 columns: doubled once.
    const std::string Path =
        Write(Grid_Bytes(10, 60, "2", "60", Values_Of(60, 10, [](int R, int C) { return R + C; })));
    struct Case {
        const char* Name;
        std::int16_t Win_Cols;
        std::int16_t Type;
        bool Windows;
    };
    for (const Case& K :
         {Case{"windows", 4, Rectangular, true}, Case{"no SC result", 0, Rectangular, false},
          Case{"single head", 4, Single_Head, false}}) {
        SCOPED_TRACE(K.Name);
        State.Spacing.Spc_Type = K.Type;
        State.Stats.SC_Win_Cols = K.Win_Cols;
        State.Stats.SC_Win_Rows = 3;
        State.Stats.Dry_Col = 3;
        State.Stats.Dry_Row = 2;
        State.Stats.Wet_Col = 1;
        State.Stats.Wet_Row = 10;
        Grid_Canvas P;
        ASSERT_TRUE(Print_Densogram(P, Path));
        ASSERT_EQ(State.Grid.Grid_Refine, 2);
        const Field F = Field_Of(P);
        // Only the rectangular spacing type with a window width above zero draws the two windows
        // after the frame.
        ASSERT_EQ(F.Boxes.size(), K.Windows ? 3u : 1u);
        EXPECT_EQ(F.Boxes[0].B, QPointF(19 * 50, 119 * 50));
        EXPECT_EQ(F.Boxes[0].Style, Line_Style::Solid);
        EXPECT_EQ(F.Box_Widths[0], 1);
        EXPECT_FALSE(F.Boxes[0].Fill);
        if (K.Windows) {
            // The arithmetic: 300 = Dry_Col 3 x Refine 2 x 50 and 200 = Dry_Row 2 x 2 x 50; the
            // width 350 = ((Win_Cols 4 - 1) x 2 + 1) x 50 and the height 250 = ((3 - 1) x 2 + 1) x
            // 50.
            EXPECT_EQ(F.Boxes[1].A, QPointF(300, 200));
            EXPECT_EQ(F.Boxes[1].B, QPointF(650, 450));
            EXPECT_EQ(F.Boxes[1].Style, Line_Style::Solid);
            EXPECT_EQ(F.Box_Widths[1], 4);
            // The wet window follows the same arithmetic from Wet_Col 1 and Wet_Row 10, drawn
            // dashed instead of solid.
            EXPECT_EQ(F.Boxes[2].A, QPointF(100, 1000));
            EXPECT_EQ(F.Boxes[2].B, QPointF(450, 1250));
            EXPECT_EQ(F.Boxes[2].Style, Line_Style::Dash);
            EXPECT_EQ(F.Box_Widths[2], 4);
            EXPECT_FALSE(F.Boxes[1].Fill);
            EXPECT_FALSE(F.Boxes[2].Fill);
        }
        EXPECT_EQ(P.Draw_Style, Line_Style::Solid);
        EXPECT_EQ(P.Draw_Width, 1);
    }
}

TEST_F(GridReports, DensogramReaderFailureEndsTheJobWithoutTheField) {
    // A good grid is current; the file to print is damaged.
    Load(Write(Grid_Bytes(2, 2, "2", "30", {1, 2, 3, 4}), "good.dtm"));
    // Cut off after three lines.
    const std::string Damaged = Write("2,2,2\r\n2\r\n17\r\n", "bad.dtm");
    Grid_Canvas P;
    EXPECT_FALSE(Print_Densogram(P, Damaged));
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("bad.dtm is not a Grid file"));
    // A read failure gives its own message and is not a printer error.
    EXPECT_FALSE(State.Reports.Print_Err);
    EXPECT_TRUE(Field_Of(P).Squares.empty());
    EXPECT_TRUE(Field_Of(P).Boxes.empty());
    EXPECT_FALSE(P.Document_Open());
    EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    // The grid read before is left as it was, unrefined.
    EXPECT_EQ(State.Grid.Grid_Rows, 2);
    EXPECT_EQ(State.Grid.Cur_Grid(2, 2), 4.0f);
}

TEST_F(GridReports, DensogramPrinterFailureIsReportedOnceAndEndsTheDocument) {
    const std::string Path =
        Write(Grid_Bytes(3, 3, "2", "60", {0, 200, 200, 200, 200, 200, 200, 9999, 200}));
    State.Stats.SC_Win_Cols = 2;
    State.Stats.SC_Win_Rows = 2;
    // 289 squares, then the frame, then two windows.
    int Body_Ops = 0; // squares, frame and two windows
    {
        Grid_Canvas P;
        Print_Densogram(P, Path);
        Body_Ops = static_cast<int>(Field_Of(P).Squares.size() + Field_Of(P).Boxes.size());
        ASSERT_EQ(Body_Ops, 17 * 17 + 3);
    }
    // Fails at the first square, a middle square, the frame (290 = 289 + 1) and the last window
    // (292).
    for (const int At : {1, 100, Body_Ops - 2, Body_Ops}) {
        SCOPED_TRACE(At);
        Script->Clear_Log();
        Grid_Canvas P;
        Print_Report_Header(P, State, 1);
        const int Header_Ops = static_cast<int>(P.Ops().size()) - 1;
        P.Fail_At(At);
        // Still true: a printer failure does not change the result, which only a failed read makes
        // false.
        EXPECT_TRUE(Print_Grid_Densogram(P, State, [&] { return Read_Grid_File(Path, State); }));
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_FALSE(P.Document_Open());
        // As in the listing test, the failed operation is not recorded and End_Doc follows the At
        // - 1 recorded ones.
        EXPECT_EQ(static_cast<int>(P.Ops().size()), 1 + Header_Ops + (At - 1) + 1);
    }
}

// ---------------------------------------------------------------------------
// Real PDFs

bool Have_Poppler() {
    // All three tools are needed; without any one of them the PDF tests are skipped.
    for (const char* Tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            return false;
        }
    }
    return true;
}

int Pdf_Pages(const QString& File) {
    const auto Info = test::Run_Tool(QStringLiteral("pdfinfo"), {File});
    const QRegularExpressionMatch M =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Info.value_or(QString()));
    // -1 when the tool gives no output or no Pages line.
    return M.hasMatch() ? M.captured(1).toInt() : -1;
}

QString Pdf_Text(const QString& File) {
    // "-raw" keeps content order, and "-" sends the text to standard output for Run_Tool to
    // collect.
    return test::Run_Tool(QStringLiteral("pdftotext"),
                          {QStringLiteral("-raw"), File, QStringLiteral("-")})
        .value_or(QString());
}

TEST_F(GridReports, ListingPdfHasItsTitleAndRates) {
    if (!Have_Poppler()) {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    // Over 30 minutes these print 0.250, 0.000, 0.100, 0.000, the head's * and 2.000.
    Load(Write(Grid_Bytes(3, 2, "2", "30", {125, 0, 50, 0, 9999, 1000})));
    const QString File = Dir.filePath(QStringLiteral("listing.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
    {
        platform::Printer_Canvas Canvas(Printer);
        Print_Report_Header(Canvas, State, 1);
        ASSERT_FALSE(State.Reports.Print_Err);
        Print_Grid_Listing(Canvas, State);
        EXPECT_FALSE(Canvas.Document_Open());
    }
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Pdf_Pages(File), 1);
    const QString Text = Pdf_Text(File);
    EXPECT_TRUE(Text.contains(QStringLiteral("Data Grid in 0.001 IN/HR"))) << Text.toStdString();
    // The text tool shows any gap as one blank; its word boxes show the two
    // blanks before the unit as twice the gap before the number.
    const QString Boxes = test::Run_Tool(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), File, QStringLiteral("-")})
                              .value_or(QString());
    // try_emplace keeps the first box of each word, which is the title's, since header words may
    // recur.
    std::map<QString, std::pair<double, double>> Word; // first box of each word: xMin, xMax
    const QRegularExpression Box_Line(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
    for (auto It = Box_Line.globalMatch(Boxes); It.hasNext();) {
        const QRegularExpressionMatch M = It.next();
        Word.try_emplace(M.captured(3), M.captured(1).toDouble(), M.captured(2).toDouble());
    }
    ASSERT_TRUE(Word.contains(QStringLiteral("in")) && Word.contains(QStringLiteral("0.001")) &&
                Word.contains(QStringLiteral("IN/HR")));
    const double One_Blank =
        Word[QStringLiteral("0.001")].first - Word[QStringLiteral("in")].second;
    const double Before_Unit =
        Word[QStringLiteral("IN/HR")].first - Word[QStringLiteral("0.001")].second;
    EXPECT_GT(One_Blank, 0);
    // The gap before the unit must be twice the gap between words, within a tenth.
    EXPECT_NEAR(Before_Unit, 2 * One_Blank, 0.1 * One_Blank);
    for (const char* Rate : {"0.250", "0.100", "2.000", "*"}) {
        EXPECT_TRUE(Text.contains(QString::fromLatin1(Rate))) << Rate;
    }
}

TEST_F(GridReports, DensogramPdfPaintsItsSquaresInTheirColours) {
    if (!Have_Poppler()) {
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    // Columns 1 and 2 dry, column 3 half, columns 4 and 5 the most water;
    // the head in row 5, away from rows 1 to 3.
    const std::string Path = Write(Grid_Bytes(5, 5, "2", "60", Values_Of(5, 5, [](int R, int C) {
                                                  if (R == 5 && C == 3) {
                                                      return 9999;
                                                  }
                                                  // Refined columns 1 to 9 come from original columns
                                                  // 1 and 2 (both 0); refined 17 is column 3 (100);
                                                  // refined 25 to 33 are columns 4 and 5 (200).
                                                  return C <= 2 ? 0 : C == 3 ? 100 : 200;
                                              })));
    struct Case {
        std::int16_t Colour;
        QColor Wettest;
        QColor Half;
    };
    for (const Case& K :
         {Case{0, Black, QColor(128, 128, 128)}, Case{1, Blue, QColor(128, 128, 255)}}) {
        SCOPED_TRACE(K.Colour);
        State.Settings.Dens_Color = K.Colour;
        const QString File = Dir.filePath(QStringLiteral("densogram%1.pdf").arg(K.Colour));
        QPrinter Printer(QPrinter::HighResolution);
        platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
        {
            platform::Printer_Canvas Canvas(Printer);
            Print_Report_Header(Canvas, State, 1);
            ASSERT_FALSE(State.Reports.Print_Err);
            ASSERT_TRUE(
                Print_Grid_Densogram(Canvas, State, [&] { return Read_Grid_File(Path, State); }));
            EXPECT_FALSE(Canvas.Document_Open());
        }
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_EQ(Pdf_Pages(File), 1);
        EXPECT_TRUE(Pdf_Text(File).contains(QStringLiteral("Uniformity Evaluation")));
        ASSERT_EQ(State.Grid.Grid_Cols, 33); // 5 -> 9 -> 17 -> 33

        // 288 dpi with anti-aliasing off, so pixels carry the fill colours, allowing a difference
        // of 1 per channel.
        constexpr int Dpi = 288;
        const QString Root = File + QStringLiteral("-page");
        ASSERT_TRUE(test::Run_Tool(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
             QStringLiteral("-aaVector"), QStringLiteral("no"), File, Root}));
        const QImage Page(Root + QStringLiteral(".png"));
        ASSERT_FALSE(Page.isNull());
        const QRectF Paper = Printer.paperRect(QPrinter::Inch);
        const QRectF Area = Printer.pageRect(QPrinter::Inch);
        // The paper size is converted to twips, so the field's placement is computed as in the
        // centring test but for this printer's paper.
        const double Pw = Paper.width() * 1440;
        const double Ph = Paper.height() * 1440;
        const double Side = 33 * 50;
        const double A = Round_Half_Even((Pw - Side) / 2 - 360);
        const double B = Round_Half_Even((Ph - 2800 - Side) / 2 + 2800);
        // Every pixel of the field region from (X1, Y1) to (X2, Y2), two
        // pixels in from its edges (the rendering's rounding), has Expected.
        const auto Expect_Region = [&](double X1, double Y1, double X2, double Y2,
                                       const QColor& Expected, const char* What) {
            const auto Px = [&](double X) {
                // Field x plus A gives paper twips; these scale onto the printable area in inches,
                // shift by its left edge and convert to pixels.
                return (Area.left() + (X + A) / Pw * Area.width()) * Dpi;
            };
            const auto Py = [&](double Y) {
                return (Area.top() + (Y + B) / Ph * Area.height()) * Dpi;
            };
            // Rounding inward and then two more pixels keeps square edges and overlaps out of the
            // sampled region.
            const int Left = static_cast<int>(std::ceil(Px(X1))) + 2;
            const int Right = static_cast<int>(std::floor(Px(X2))) - 2;
            const int Top = static_cast<int>(std::ceil(Py(Y1))) + 2;
            const int Bottom = static_cast<int>(std::floor(Py(Y2))) - 2;
            ASSERT_LT(Left, Right) << What;
            ASSERT_LT(Top, Bottom) << What;
            int Wrong = 0;
            for (int Y = Top; Y <= Bottom; ++Y) {
                for (int X = Left; X <= Right; ++X) {
                    const QColor C = Page.pixelColor(X, Y);
                    if (std::abs(C.red() - Expected.red()) > 1 ||
                        std::abs(C.green() - Expected.green()) > 1 ||
                        std::abs(C.blue() - Expected.blue()) > 1) {
                        ++Wrong;
                    }
                }
            }
            EXPECT_EQ(Wrong, 0) << What;
        };
        // Refined columns 1 to 9 dry, 17 half, 25 to 33 wettest, rows 1 to
        // 17; each square runs 4 units over its neighbours; the frame's
        // line along the field's edges is kept out.
        constexpr double Edge = 12;
        Expect_Region(Edge, Edge, 9 * 50 - 4, 17 * 50 - 4, White, "dry");
        Expect_Region(16 * 50 + 4, Edge, 17 * 50 - 4, 17 * 50 - 4, K.Half, "half");
        Expect_Region(24 * 50 + 4, Edge, 33 * 50 - Edge, 17 * 50 - 4, K.Wettest, "wettest");
        // The head at original (5, 3) is refined (33, 17), so its square runs from 32 * 50 + 4
        // down to the frame.
        Expect_Region(16 * 50 + 4, 32 * 50 + 4, 17 * 50 - 4, 33 * 50 - Edge, Black, "head");
    }
}

} // namespace
} // namespace olpra
