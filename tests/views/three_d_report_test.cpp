#include "views/three_d_report.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QPrinter>
#include <QRectF>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "platform/recording_canvas.h"
#include "support/pdf_tools.h"

namespace olpra {
namespace {

using platform::Line_Style;
using platform::Recorded_Op;
using platform::Recording_Canvas;
using Kind = Recorded_Op::Kind;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Grey(100, 100, 100);
const QColor Green(0, 120, 20);

// The recorder's printable area in device units, and its paper's width.
constexpr double Area_W = 11880, Area_H = 15480;
constexpr double Paper_W = 12240;

// A recorder that also keeps the line width of every figure it draws, and
// whose printable area can collapse to nothing once Collapse_At operations
// are recorded.
class Width_Canvas : public Recording_Canvas {
public:
    std::map<std::size_t, int> Widths; // by index in Ops()
    std::size_t Collapse_At = 0;       // 0: never

    int Width_Of(std::size_t I) const {
        const auto It = Widths.find(I);
        return It == Widths.end() ? -1 : It->second;
    }

protected:
    QSizeF Device_Size() const override {
        if (Collapse_At != 0 && Ops().size() >= Collapse_At) {
            return {0, 0};
        }
        return Recording_Canvas::Device_Size();
    }
    void Device_Line(QPointF A, QPointF B, const platform::Pen_State& Pen) override {
        Recording_Canvas::Device_Line(A, B, Pen);
        Widths[Ops().size() - 1] = Pen.Width;
    }
    void Device_Ellipse(const QRectF& Bounds, double Start, double Span, bool Pie_Start,
                        bool Pie_End, const platform::Pen_State& Pen,
                        std::optional<QColor> Fill) override {
        Recording_Canvas::Device_Ellipse(Bounds, Start, Span, Pie_Start, Pie_End, Pen, Fill);
        Widths[Ops().size() - 1] = Pen.Width;
    }
    void Device_Polygon(const QPolygonF& Points, const platform::Pen_State& Pen,
                        std::optional<QColor> Fill) override {
        Recording_Canvas::Device_Polygon(Points, Pen, Fill);
        Widths[Ops().size() - 1] = Pen.Width;
    }
};

// A table of Rows x Cols whose values all differ, the largest 0.99 at the
// last cell.
Relief_Table Ramp(int Rows, int Cols) {
    return Relief_Table(Rows, Cols, [Rows, Cols](int R, int C) {
        return Format_Pattern(0.99 * ((R - 1) * Cols + C) / (Rows * Cols), "0.000 ");
    });
}

void Expect_Point(QPointF Got, QPointF Want, const std::string& What) {
    EXPECT_NEAR(Got.x(), Want.x(), 1e-6) << What;
    EXPECT_NEAR(Got.y(), Want.y(), 1e-6) << What;
}

class ThreeDReport : public testing::Test {
protected:
    ThreeDReport() {
        Set_English_Units(State.Units);
        State.Reports.Org_Name = "Irrigation Lab";
        State.Reports.Report_Sub_Head = "Relief";
        Test_Info_Rec& R = State.Cur_Test;
        R.Bytes.fill(' ');
        R.Set(Test_Field::Sprinkler_Name, "Rotor R5");
        R.Set(Test_Field::Flow_Rate, "4");
        R.Set(Test_Field::Degree_Of_Arc, "360");
        State.Spacing = {Rectangular, 30, 30, 0, 0, Source_Profile};
        Marks.Spc_Type = Rectangular;
        Marks.Source = Source_Profile;
        Marks.Head_Spc = 40;
        Marks.Lat_Spc = 30;
        Marks.SC_Bounds = {1, 0, 3, 2, 3, 2, 5, 4};
    }

    // The index of the first operation of the relief (its base), or the
    // number of operations when there is none.
    static std::size_t Relief_Start(const Recording_Canvas& P) {
        const auto& Ops = P.Ops();
        for (std::size_t I = 0; I < Ops.size(); ++I) {
            if (Ops[I].What == Kind::Polygon) {
                return I;
            }
        }
        return Ops.size();
    }

    Program_State State;
    Relief_Marks Marks;
    platform::Scoped_Script Script;
};

TEST_F(ThreeDReport, HeaderAndStatisticsBoxFollowTheSpacingType) {
    struct Case {
        std::int16_t Type;
        bool Full_Header; // "Uniformity Evaluation" and the statistics box
    };
    for (const Case& K :
         {Case{Rectangular, true}, Case{Single_Row, true}, Case{Single_Head, false}}) {
        SCOPED_TRACE(K.Type);
        Marks.Spc_Type = K.Type;
        Recording_Canvas P;
        Print_3D_View(P, State, Ramp(4, 6), Marks, 2);
        EXPECT_NE(P.Find_Text("Irrigation Lab"), nullptr);
        EXPECT_EQ(P.Find_Text("Uniformity Evaluation") != nullptr, K.Full_Header);
        EXPECT_EQ(P.Find_Text("Distr. Uniformity") != nullptr, K.Full_Header);
        // The window's spacing as typed, also for Single Row.
        EXPECT_EQ(State.Spacing.Spc_Type, K.Type);
        EXPECT_FLOAT_EQ(State.Spacing.Head_Spc, 40);
        EXPECT_FLOAT_EQ(State.Spacing.Lat_Spc, 30);
        if (K.Full_Header) {
            EXPECT_NE(P.Find_Text("40.0' x 30.0'"), nullptr) << "the spacing in the box";
        }
        // One page, ended once, nothing reported.
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
        EXPECT_FALSE(P.Document_Open());
        EXPECT_EQ(P.Pages(), 1);
        EXPECT_FALSE(State.Reports.Print_Err);
        EXPECT_TRUE(Script->Messages().empty());
    }
}

TEST_F(ThreeDReport, ReliefInThePagesScaleWithBaseMarkersSurfaceAndWindows) {
    const int Nc = 6, Nr = 4;
    const Relief_Table T = Ramp(Nr, Nc);
    Width_Canvas P;
    Print_3D_View(P, State, T, Marks, 2);

    // x from -4 to 0.2 x 4 + 6 + 4; Q = 11880 x 4 / 6 x 0.4 = 3168, E =
    // 15480 x 6 / 3168 = 29.3182, Yt = -8.795 -> -9, Yb = 20.318 -> 20.
    EXPECT_DOUBLE_EQ(P.Scale_Left(), -4);
    EXPECT_NEAR(P.Scale_Left() + P.Scale_Width(), 10.8, 1e-9);
    EXPECT_DOUBLE_EQ(P.Scale_Top(), -9);
    EXPECT_DOUBLE_EQ(P.Scale_Top() + P.Scale_Height(), 20);

    const auto& Ops = P.Ops();
    std::size_t I = Relief_Start(P);
    ASSERT_LT(I, Ops.size());
    // The base: one polygon filled green inside its black frame, 4 wide.
    const Recorded_Op& Base = Ops[I];
    EXPECT_EQ(Base.Color, Black);
    EXPECT_EQ(Base.Fill, std::optional<QColor>(Green));
    EXPECT_EQ(P.Width_Of(I), 4);
    Expect_Point(Base.A, {1.2, 1}, "first corner");
    Expect_Point(Base.B, {1 + 0.2 * Nr, Nr}, "last corner");
    EXPECT_EQ(std::count_if(P.Notes().begin(), P.Notes().end(),
                            [](const std::string& N) { return N.rfind("Flood_Fill", 0) == 0; }),
              0);
    ++I;

    // The four heads: grey discs outlined 4 wide, radius 6 / 12240 x 100
    // x units at 1440 dots per inch.
    const std::vector<QPointF> Centres = Relief_Head_Markers(Nc, Nr, Marks);
    ASSERT_EQ(Centres.size(), 4u);
    for (const QPointF& Centre : Centres) {
        ASSERT_LT(I, Ops.size());
        const Recorded_Op& M = Ops[I];
        ASSERT_EQ(M.What, Kind::Ellipse);
        Expect_Point((M.A + M.B) / 2, Centre, "marker centre");
        EXPECT_NEAR((M.B.x() - M.A.x()) / 2, 600.0 / Paper_W, 1e-6);
        EXPECT_EQ(M.Fill, std::optional<QColor>(Grey));
        EXPECT_EQ(M.Color, Black);
        EXPECT_EQ(P.Width_Of(I), 4);
        ++I;
    }

    // The surface: rows, then columns, each segment 4 wide in the shade of
    // its second end.
    const Relief_Scales S = Relief_Scales_For(T.Max(), 2);
    const auto Expect_Segment = [&](int C0, int R0, int C1, int R1) {
        ASSERT_LT(I, Ops.size());
        const Recorded_Op& L = Ops[I];
        ASSERT_EQ(L.What, Kind::Line);
        Expect_Point(L.A, Relief_Point(C0, R0, T.Value(C0, R0), S.Height), "segment from");
        Expect_Point(L.B, Relief_Point(C1, R1, T.Value(C1, R1), S.Height), "segment to");
        EXPECT_EQ(L.Color, Relief_Shade(T.Value(C1, R1), S.Shade));
        EXPECT_EQ(L.Style, Line_Style::Solid);
        EXPECT_EQ(P.Width_Of(I), 4);
        ++I;
    };
    for (int R = 1; R <= Nr; ++R) {
        for (int C = 2; C <= Nc; ++C) {
            Expect_Segment(C - 1, R, C, R);
        }
    }
    for (int C = 1; C <= Nc; ++C) {
        for (int R = 2; R <= Nr; ++R) {
            Expect_Segment(C, R - 1, C, R);
        }
    }
    // The last segment holds the largest value: pure blue, D up and right.
    EXPECT_EQ(Ops[I - 1].Color, QColor(0, 0, 255));
    Expect_Point(Ops[I - 1].B, {Nc + 0.2 * (Nr - 1) + 2, Nr - 2.0}, "the top");

    // The driest window red, solid, 4 wide; the wettest yellow, dashed, 1
    // wide; both on the base where their bounds put them.
    const auto Expect_Window = [&](QColor Colour, Line_Style Style, int Width, int B0, int B1,
                                   int B4, int B5) {
        const std::array<QLineF, 4> Sides = Relief_SC_Window(B0, B1, B4, B5);
        for (const QLineF& Side : Sides) {
            ASSERT_LT(I, Ops.size());
            const Recorded_Op& L = Ops[I];
            ASSERT_EQ(L.What, Kind::Line);
            EXPECT_EQ(L.Color, Colour);
            EXPECT_EQ(L.Style, Style);
            EXPECT_EQ(P.Width_Of(I), Width);
            Expect_Point(L.A, Side.p1(), "window side from");
            Expect_Point(L.B, Side.p2(), "window side to");
            ++I;
        }
    };
    Expect_Window(Red, Line_Style::Solid, 4, 1, 0, 3, 2);
    Expect_Window(Yellow, Line_Style::Dash, 1, 3, 2, 5, 4);
    // Then only the document's end.
    ASSERT_EQ(I + 1, Ops.size());
    EXPECT_EQ(Ops[I].What, Kind::End_Doc);
}

TEST_F(ThreeDReport, SingleHeadHasNoWindowsAndItsFrameOverTheSurface) {
    const int Nc = 5, Nr = 5;
    Marks.Spc_Type = Single_Head;
    // What an earlier evaluation left: a Single Head computes no windows.
    Marks.SC_Bounds = {0, 0, 1, 1, 2, 2, 3, 3};
    Width_Canvas P;
    Print_3D_View(P, State, Ramp(Nr, Nc), Marks, 3);
    const auto& Ops = P.Ops();
    const std::size_t Start = Relief_Start(P);
    for (std::size_t I = Start; I < Ops.size(); ++I) {
        EXPECT_NE(Ops[I].Color, Red) << I;
        EXPECT_NE(Ops[I].Color, Yellow) << I;
    }
    // Base, one marker at the centre, the surface, the frame again.
    ASSERT_EQ(Ops.size(), Start + 1 + 1 + 2 * Nr * (Nc - 1) + 4 + 1);
    Expect_Point((Ops[Start + 1].A + Ops[Start + 1].B) / 2, {2.5 + 0.5, 2.5}, "marker");
    const auto Frame = Relief_Base_Frame(Nc, Nr);
    for (std::size_t K = 0; K < 4; ++K) {
        const std::size_t I = Ops.size() - 5 + K;
        EXPECT_EQ(Ops[I].Color, Black);
        EXPECT_EQ(P.Width_Of(I), 4);
        Expect_Point(Ops[I].A, Frame[K], "frame from");
        Expect_Point(Ops[I].B, Frame[(K + 1) % 4], "frame to");
    }
    EXPECT_EQ(Ops.back().What, Kind::End_Doc);
}

TEST_F(ThreeDReport, AnAllDryTablePrintsAFlatWhiteMesh) {
    const Relief_Table T(3, 4, [](int, int) { return std::string("0.000 "); });
    ASSERT_FLOAT_EQ(T.Max(), 0);
    Recording_Canvas P;
    Print_3D_View(P, State, T, Marks, 10);
    const auto& Ops = P.Ops();
    const std::size_t Start = Relief_Start(P);
    ASSERT_LT(Start, Ops.size());
    const std::size_t Surface = Start + 1 + 4; // after the base and the heads
    const std::size_t Segments = 3 * 3 + 4 * 2;
    ASSERT_EQ(Ops.size(), Surface + Segments + 8 + 1);
    for (std::size_t I = Surface; I < Surface + Segments; ++I) {
        EXPECT_EQ(Ops[I].Color, White) << I;
        // Flat: every end on its row, 0.2 left of the base's line.
        for (const QPointF& End : {Ops[I].A, Ops[I].B}) {
            ASSERT_TRUE(std::isfinite(End.x()) && std::isfinite(End.y()));
            EXPECT_NEAR(End.y(), std::round(End.y()), 1e-9);
        }
    }
    EXPECT_EQ(Ops.back().What, Kind::End_Doc);
    EXPECT_TRUE(Script->Messages().empty());
}

TEST_F(ThreeDReport, PageScaleNeedsATableAndAPrintableArea) {
    EXPECT_FALSE(Printed_Relief_Scale_For(0, 4, Area_W, Area_H));
    EXPECT_FALSE(Printed_Relief_Scale_For(6, 0, Area_W, Area_H));
    EXPECT_FALSE(Printed_Relief_Scale_For(6, 4, 0, Area_H));
    EXPECT_FALSE(Printed_Relief_Scale_For(6, 4, Area_W, 0));
    // A deep table on a wide page: E = 100 x 42 / (10000 x 40 x 0.4) is
    // under one unit, and both edges round to 0.
    EXPECT_FALSE(Printed_Relief_Scale_For(1, 40, 10000, 100));
    const auto S = Printed_Relief_Scale_For(6, 4, Area_W, Area_H);
    ASSERT_TRUE(S);
    EXPECT_DOUBLE_EQ(S->Top, -9);
    EXPECT_DOUBLE_EQ(S->Bottom, 20);
}

TEST_F(ThreeDReport, PrinterFailuresEndTheJobOnceWithOneMessage) {
    std::size_t Header_Ops = 0; // operations before the relief
    std::size_t Page_Ops = 0;   // all, the document's end excluded
    {
        Recording_Canvas P;
        Print_3D_View(P, State, Ramp(4, 6), Marks, 2);
        Header_Ops = Relief_Start(P);
        Page_Ops = P.Ops().size() - 1;
        ASSERT_LT(Header_Ops, Page_Ops);
    }
    struct Case {
        const char* Name;
        int Fail_At;       // the failing device operation (0: none)
        bool Collapse;     // the printable area is gone after the header
        std::size_t Drawn; // operations recorded before the end
    };
    // Device operations count without the document's start.
    const int Relief_Op = static_cast<int>(Header_Ops);
    for (const Case& K : {
             Case{"header", 1, false, 0},
             Case{"base", Relief_Op, false, Header_Ops},
             Case{"last window side", static_cast<int>(Page_Ops) - 1, false, Page_Ops - 1},
             Case{"no printable area", 0, true, Header_Ops},
         }) {
        SCOPED_TRACE(K.Name);
        Script->Clear_Log();
        Width_Canvas P;
        if (K.Fail_At > 0) {
            P.Fail_At(K.Fail_At);
        }
        if (K.Collapse) {
            P.Collapse_At = Header_Ops;
        }
        Print_3D_View(P, State, Ramp(4, 6), Marks, 2);
        EXPECT_TRUE(State.Reports.Print_Err);
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QStringLiteral("Printer Error"));
        EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_FALSE(P.Document_Open());
        // Nothing after the failure but the document's end.
        ASSERT_EQ(P.Ops().size(), K.Drawn + 1);
        EXPECT_EQ(P.Ops().back().What, Kind::End_Doc);
    }
}

// ---------------------------------------------------------------------------

TEST_F(ThreeDReport, PdfShowsTheBaseGreenInsideItsFrame) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    }
    // Low values, so that the surface stays close over the base.
    const int Nc = 12, Nr = 8;
    const Relief_Table T(Nr, Nc, [](int R, int C) {
        return Format_Pattern(R == 1 && C == 1 ? 1.0 : 0.05 * ((R + C) % 3), "0.000 ");
    });
    Marks.SC_Bounds = {1, 1, 6, 3, 4, 4, 9, 6};
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("relief.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
    double Left = 0, Top = 0, Width = 0, Height = 0;
    {
        platform::Printer_Canvas Canvas(Printer);
        Print_3D_View(Canvas, State, T, Marks, 2);
        EXPECT_FALSE(Canvas.Document_Open());
        Left = Canvas.Scale_Left();
        Top = Canvas.Scale_Top();
        Width = Canvas.Scale_Width();
        Height = Canvas.Scale_Height();
    }
    EXPECT_TRUE(Script->Messages().empty());

    constexpr int Dpi = 100;
    const QString Root = File + QStringLiteral("-page");
    ASSERT_TRUE(
        test::Run_Tool(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
                        QStringLiteral("-aaVector"), QStringLiteral("no"), File, Root}));
    const QImage Page(Root + QStringLiteral(".png"));
    ASSERT_FALSE(Page.isNull());

    // From a pixel of the page to the drawing's units.
    const QRectF Area = Printer.pageRect(QPrinter::Inch);
    const auto User = [&](int X, int Y) {
        const double Ix = (X + 0.5) / Dpi - Area.left();
        const double Iy = (Y + 0.5) / Dpi - Area.top();
        return QPointF(Left + Ix / Area.width() * Width, Top + Iy / Area.height() * Height);
    };
    const double Px_X = Area.width() * Dpi / Width; // pixels per unit
    const double Px_Y = Area.height() * Dpi / Height;
    const double Slack = 3.0 / Px_Y;
    int Green_Pixels = 0;
    for (int Y = 0; Y < Page.height(); ++Y) {
        for (int X = 0; X < Page.width(); ++X) {
            const QColor C = Page.pixelColor(X, Y);
            if (std::abs(C.red() - 0) > 1 || std::abs(C.green() - 120) > 1 ||
                std::abs(C.blue() - 20) > 1) {
                continue;
            }
            ++Green_Pixels;
            const QPointF U = User(X, Y);
            ASSERT_GE(U.y(), 1 - Slack) << X << "," << Y;
            ASSERT_LE(U.y(), Nr + Slack) << X << "," << Y;
            const double Shift = 0.2 * U.y();
            ASSERT_GE(U.x(), 1 + Shift - 3.0 / Px_X) << X << "," << Y;
            ASSERT_LE(U.x(), Nc + Shift + 3.0 / Px_X) << X << "," << Y;
        }
    }
    // Most of the base shows between the mesh's lines.
    const double Base_Pixels = (Nc - 1) * (Nr - 1) * Px_X * Px_Y;
    EXPECT_GT(Green_Pixels, 0.4 * Base_Pixels) << Green_Pixels << " of " << Base_Pixels;
}

} // namespace
} // namespace olpra
