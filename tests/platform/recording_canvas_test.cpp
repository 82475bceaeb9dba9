// The drawing model itself, seen through the recorder (device units are
// twips there, and text is measured by a fixed rule).
#include <QColor>
#include <QPointF>
#include <QString>

#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace olpra::platform {
namespace {

TEST(CanvasModel, ScalesMapOntoTheDrawableArea) {
    Recording_Canvas P;
    EXPECT_DOUBLE_EQ(P.Scale_Width(), 11880);
    EXPECT_DOUBLE_EQ(P.Scale_Height(), 15480);
    EXPECT_LT(P.Drawable_Size_Twips().width(), P.Paper_Size_Twips().width());

    struct Case {
        double X1, Y1, X2, Y2;
        QPointF User, Device;
    };
    const Case Cases[] = {
        {-5, 0, 90, 76, {-5, 0}, {0, 0}},
        {-5, 0, 90, 76, {90, 76}, {11880, 15480}},
        {-5, 0, 90, 76, {42.5, 38}, {5940, 7740}},
        // y upward: the top edge is the larger value.
        {0, 10, 100, 0, {0, 10}, {0, 0}},
        {0, 10, 100, 0, {50, 0}, {5940, 15480}},
    };
    for (const Case& C : Cases) {
        P.Scale_Corners(C.X1, C.Y1, C.X2, C.Y2);
        const QPointF D = P.To_Device(C.User);
        EXPECT_NEAR(D.x(), C.Device.x(), 1e-9);
        EXPECT_NEAR(D.y(), C.Device.y(), 1e-9);
        const QPointF Back = P.From_Device(D);
        EXPECT_NEAR(Back.x(), C.User.x(), 1e-9);
        EXPECT_NEAR(Back.y(), C.User.y(), 1e-9);
    }
}

TEST(CanvasModel, CurrentPositionSurvivesAScaleChange) {
    Recording_Canvas P;
    P.Set_Current(5940, 7740); // twips: the middle of the area
    P.Scale_Corners(-5, 0, 90, 76);
    EXPECT_NEAR(P.Current_X(), 42.5, 1e-9);
    EXPECT_NEAR(P.Current_Y(), 38, 1e-9);
    P.Scale_Pixels();
    EXPECT_NEAR(P.Current_X(), 5940, 1e-9);
    P.Scale(0, 100, 10, -100); // y upward from 0 at the bottom
    EXPECT_NEAR(P.Current_Y(), 50, 1e-9);
}

TEST(CanvasModel, PrintingAdvancesThePosition) {
    Recording_Canvas P;
    P.Set_Font_Size(10); // 100 twips a character, 240 a line
    P.Set_Current(1000, 500);
    P.Print(QStringLiteral("abc"), false);
    EXPECT_DOUBLE_EQ(P.Current_X(), 1300);
    EXPECT_DOUBLE_EQ(P.Current_Y(), 500);
    P.Print(QStringLiteral("de"));
    EXPECT_DOUBLE_EQ(P.Current_X(), 0) << "a line end goes back to the left edge";
    EXPECT_DOUBLE_EQ(P.Current_Y(), 740);
    P.Print(QString());
    EXPECT_DOUBLE_EQ(P.Current_Y(), 980) << "an empty print still moves down a line";
    ASSERT_EQ(P.Texts().size(), 2u) << "but draws nothing";
    EXPECT_EQ(P.Texts()[1].A, QPointF(1300, 500));

    // Measured in the scale in force.
    P.Scale_Corners(-5, 0, 90, 76);
    EXPECT_NEAR(P.Text_Width(QStringLiteral("abcd")), 400.0 / 11880 * 95, 1e-12);
    EXPECT_NEAR(P.Text_Height(), 240.0 / 15480 * 76, 1e-12);
    P.Scale(0, 10, 100, -10);
    EXPECT_GT(P.Text_Height(), 0) << "heights are positive under an upward y";
}

TEST(CanvasModel, TextBackgroundAndColours) {
    Recording_Canvas P;
    P.Fore_Color = Qt::red;
    P.Back_Color = Qt::yellow;
    P.Print(QStringLiteral("opaque"));
    P.Font_Transparent = true;
    P.Print(QStringLiteral("clear"));
    const auto T = P.Texts();
    EXPECT_EQ(T[0].Fill, std::optional<QColor>(Qt::yellow));
    EXPECT_FALSE(T[1].Fill.has_value());
    EXPECT_EQ(T[1].Color, QColor(Qt::red));
}

TEST(CanvasModel, BoxesFollowTheFillStyle) {
    Recording_Canvas P;
    P.Scale_Corners(0, 0, 100, 100);
    P.Fill_Color = Qt::green;
    P.Box(10, 10, 20, 20, QColor(Qt::blue));
    P.Fill_Style = Fill_Mode::Solid;
    P.Box(30, 30, 20, 20);
    P.Filled_Box(40, 40, 50, 50, QColor(Qt::gray));
    const auto& Ops = P.Ops();
    ASSERT_EQ(Ops.size(), 4u); // the document's start, then the boxes
    EXPECT_FALSE(Ops[1].Fill.has_value());
    EXPECT_EQ(Ops[1].Color, QColor(Qt::blue));
    EXPECT_EQ(Ops[2].Fill, std::optional<QColor>(Qt::green));
    EXPECT_NEAR(Ops[2].A.x(), 20, 1e-9) << "corners are normalised";
    EXPECT_EQ(Ops[3].Fill, std::optional<QColor>(Qt::gray));
    EXPECT_EQ(Ops[3].Color, QColor(Qt::gray));
}

TEST(CanvasModel, CirclesStayRoundUnderUnequalScales) {
    Recording_Canvas P;
    // 100 x units and 10 y units over the same kind of area: a radius of 10
    // x units must be as tall as it is wide on paper.
    P.Scale_Corners(0, 10, 100, 0);
    P.Circle(50, 5, 10);
    const Recorded_Op& Op = P.Ops().back();
    const QPointF A = P.To_Device(Op.A);
    const QPointF B = P.To_Device(Op.B);
    EXPECT_NEAR(std::abs(B.x() - A.x()), 2 * 1188.0, 1e-6);
    EXPECT_NEAR(std::abs(B.y() - A.y()), 2 * 1188.0, 1e-6);
    EXPECT_EQ(Op.Text, QStringLiteral("360"));

    // An arc from 0 to a quarter turn; a pie (negative ends) is filled.
    P.Fill_Style = Fill_Mode::Solid;
    P.Circle(50, 5, 10, {}, 0.0, std::numbers::pi / 2);
    EXPECT_EQ(P.Ops().back().Text, QStringLiteral("90"));
    EXPECT_FALSE(P.Ops().back().Fill.has_value()) << "an open arc is not filled";
    P.Circle(50, 5, 10, {}, -std::numbers::pi / 2, -std::numbers::pi);
    EXPECT_EQ(P.Ops().back().Text, QStringLiteral("90"));
    EXPECT_DOUBLE_EQ(P.Ops().back().Degrees, 90);
    EXPECT_TRUE(P.Ops().back().Fill.has_value());
    // An end before the start wraps round.
    P.Circle(50, 5, 10, {}, 3 * std::numbers::pi / 2, std::numbers::pi / 2);
    EXPECT_EQ(P.Ops().back().Text, QStringLiteral("180"));
}

TEST(CanvasModel, DocumentsAndFailures) {
    Recording_Canvas P;
    EXPECT_FALSE(P.Document_Open());
    P.Line(0, 0, 10, 10);
    EXPECT_TRUE(P.Document_Open()) << "the first output starts the document";
    EXPECT_EQ(P.Ops().front().What, Recorded_Op::Kind::Begin_Doc);
    P.New_Page();
    P.Print(QStringLiteral("page two"));
    EXPECT_EQ(P.Texts().back().Page, 2);
    P.End_Doc();
    EXPECT_FALSE(P.Document_Open());

    Recording_Canvas Failing;
    Failing.Fail_At(2);
    Failing.Line(0, 0, 1, 1);
    EXPECT_THROW(Failing.Line(0, 0, 1, 1), Printer_Failure);
    EXPECT_FALSE(Failing.Can_Flood_Fill());
    EXPECT_FALSE(Failing.Point(5, 5).has_value());
}

// The recorder hears every figure in the user's terms, also from a recorder
// of its own kind; the notes are made only for a canvas that listens.
TEST(CanvasModel, TheRecorderNotesEveryFigure) {
    struct Own_Recorder : Recording_Canvas {
        std::vector<std::string> Heard;
        void Note(const std::string& Line) override {
            Heard.push_back(Line);
            Recording_Canvas::Note(Line);
        }
    };
    Own_Recorder P;
    P.Scale_Corners(0, 0, 100, 100);
    P.Print(QStringLiteral("a"), false);
    P.Print_Rotated(QStringLiteral("b"), 90);
    P.Line(1, 2, 3, 4);
    P.Box(1, 2, 3, 4);
    P.Filled_Box(5, 6, 7, 8, QColor(255, 0, 0));
    P.Circle(10, 20, 5);
    P.Polygon({{0, 0}, {1, 0}, {1, 1}});
    P.Flood_Fill(2, 3, Qt::black);
    P.Cls();
    const std::vector<std::string> Want = {
        "Print \"a\" at 0,0 ;",
        "Print_Rotated \"b\" 90",
        "Line 1,2 3,4",
        "Box 1,2 3,4",
        "Filled_Box 5,6 7,8 #ff0000",
        "Circle 10,20 r 5",
        "Polygon 3",
        "Flood_Fill 2,3",
        "Cls",
    };
    EXPECT_EQ(P.Notes(), Want);
    EXPECT_EQ(P.Heard, Want);
}

} // namespace
} // namespace olpra::platform
