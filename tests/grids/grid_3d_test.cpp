/*
 * Exercises the grid views through Qt widgets: Fill_GridC writes catch rates into a QTableWidget,
 * Draw_3D_View paints a sheared relief into a Picture_Box and lays out the controls around it,
 * Grid_3D_Stats_Line and Grid_3D_Title build the captions, and DensMod refines, places and colours
 * an orientation densogram. Each test builds a Program_State through Grid_State_Of, runs one entry
 * point, then reads back table text, widget geometry, user-scale bounds or pixel colours. Pixel
 * checks map each pixel centre back to user coordinates, so expected regions are written in grid
 * units. The Grid_3D fixture keeps one Grid_3D_Vars across draws, so state such as the saved form
 * height carries from one draw to the next.
 */
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "engine/units.h"
#include "grids/dens_mod.h"
#include "grids/grid_3d.h"
#include "grids/grid_table.h"
#include "platform/picture_box.h"
#include "views/three_d.h"

namespace olpra {
namespace {

// An English grid of Rows x Cols catches collected over an hour, so that a
// stored 1000 reads as 1.000 in/h.
Program_State Grid_State_Of(int Rows, int Cols, const std::function<float(int, int)>& Value) {
    Program_State S;
    Set_English_Units(S.Units);
    // Stored integers are divided by Value_Round, so 1500 becomes 1.5 in caught before it is
    // turned into a rate over the test duration.
    S.Units.Value_Round = 1000;
    // With 60 minutes the depth caught equals the hourly rate; tests that change the duration
    // scale every rate by 60 / duration.
    S.Cur_Test.Set(Test_Field::Test_Duration, "60");
    // The name is padded with spaces; the title check below expects "ROTOR" with none of them.
    S.Cur_Test.Set(Test_Field::Sprinkler_Name, "  ROTOR  ");
    S.Cur_Test.Set(Test_Field::Sprinkler_Model, "B2");
    S.Cur_Test.Set(Test_Field::Nozzle_Size, "#8");
    S.Cur_Test.Set(Test_Field::Base_Pressure, "50");
    S.Cur_Test.Set(Test_Field::Degree_Of_Arc, "360");
    S.Cur_Test.Set(Test_Field::Flow_Rate, "4.0");
    // Tests switch this to "3" or "6" for audit grids and to "9" for a grid whose head line names
    // a corner.
    S.Grid.Grid_Type_Code = "2";
    S.Grid.Grid_Rows = static_cast<std::int16_t>(Rows);
    S.Grid.Grid_Cols = static_cast<std::int16_t>(Cols);
    // One extra row and column on each side; only 1..Rows by 1..Cols is filled, so the border
    // stays 0.
    S.Grid.Cur_Grid.Redim(0, Rows + 1, 0, Cols + 1, 0.0f);
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            S.Grid.Cur_Grid(R, C) = Value(R, C);
        }
    }
    S.Spacing.Data_Source = Source_Full_Grid;
    return S;
}

float Zero(int, int) {
    return 0;
}

QString Cell_Text(const QTableWidget& T, int R, int C) {
    const QTableWidgetItem* Item = T.item(R - 1, C - 1);
    return Item != nullptr ? Item->text() : QStringLiteral("<none>");
}

// ---- The value table --------------------------------------------------

TEST(Grid_Value_Table, ShowsRatesHeadEmptyDryCellsAndHeadingsFromOne) {
    Program_State S = Grid_State_Of(2, 3, [](int R, int C) {
        // With a 30-minute test each rate doubles: 1500 reads 1.5 in, so 3.000 in/h; 250 gives
        // 0.500, 12000 gives 24.000, 0 is dry and 9999 marks the head.
        const float V[2][3] = {{9999, 0, 1500}, {250, 0.2f, 12000}};
        return V[R - 1][C - 1];
    });
    S.Cur_Test.Set(Test_Field::Test_Duration, "30");
    QTableWidget T;
    Fill_GridC(T, S);
    ASSERT_EQ(T.rowCount(), 2);
    ASSERT_EQ(T.columnCount(), 3);
    EXPECT_EQ(Cell_Text(T, 1, 1), "Head");
    EXPECT_EQ(T.item(0, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignTop));
    EXPECT_EQ(Cell_Text(T, 1, 2), ""); // dry
    EXPECT_EQ(Cell_Text(T, 1, 3), "3.000 ");
    EXPECT_EQ(T.item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Numeric cells keep a trailing space in their text.
    EXPECT_EQ(Cell_Text(T, 2, 1), "0.500 ");
    EXPECT_EQ(Cell_Text(T, 2, 2), ""); // 0.0004 in/h shows as nothing
    EXPECT_EQ(Cell_Text(T, 2, 3), "24.000 ");
    for (int K = 1; K <= 3; ++K) {
        EXPECT_EQ(T.horizontalHeaderItem(K - 1)->text(), QString::number(K));
    }
    EXPECT_EQ(T.verticalHeaderItem(0)->text(), "1");
    EXPECT_EQ(T.verticalHeaderItem(1)->text(), "2");
    // The table's own font stays regular.
    EXPECT_FALSE(T.font().bold());

    // Metric display of metric data: 125 tenths of a millimetre an hour.
    Set_Metric_Units(S.Units);
    // Resetting the factors makes the stored data metric as well, so no conversion applies; where
    // only Set_Metric_Units is called, an English grid is converted for display.
    Reset_Unit_Factors(S.Units);
    // 125 / 10 = 12.5 mm over 60 minutes, shown with one decimal as "12.5 ".
    S.Units.Value_Round = 10;
    S.Cur_Test.Set(Test_Field::Test_Duration, "60");
    S.Grid.Cur_Grid(1, 3) = 125;
    Fill_GridC(T, S);
    EXPECT_EQ(Cell_Text(T, 1, 3), "12.5 ");

    // A smaller grid read after leaves nothing of the larger one.
    S.Grid.Grid_Rows = 1;
    S.Grid.Grid_Cols = 1;
    // The same table is filled again; its row and column counts shrink to the new grid.
    Fill_GridC(T, S);
    EXPECT_EQ(T.rowCount(), 1);
    EXPECT_EQ(T.columnCount(), 1);
    EXPECT_EQ(Cell_Text(T, 1, 1), "Head");
}

TEST(Grid_Value_Table, TestWithoutDurationLeavesEveryRateEmpty) {
    // None of these parses as a positive duration, so no rate can be formed.
    for (const char* Duration : {"0", "", "    ", "abc", "-5"}) {
        SCOPED_TRACE(Duration);
        Program_State S =
            Grid_State_Of(2, 2, [](int R, int C) { return R == 2 && C == 2 ? 9999.0f : 800.0f; });
        S.Cur_Test.Set(Test_Field::Test_Duration, Duration);
        QTableWidget T;
        Fill_GridC(T, S);
        ASSERT_EQ(T.rowCount(), 2);
        EXPECT_EQ(Cell_Text(T, 1, 1), "");
        EXPECT_EQ(Cell_Text(T, 1, 2), "");
        EXPECT_EQ(Cell_Text(T, 2, 1), "");
        EXPECT_EQ(Cell_Text(T, 2, 2), "Head");
    }
}

// ---- The 3-D view -----------------------------------------------------

class Grid_3D : public ::testing::Test {
protected:
    // Every control is parented to Window, which deletes them when the fixture ends.
    Grid_3D() {
        Window.resize(700, 300);
        Table = new QTableWidget(&Window);
        Pic_Densogram = new platform::Picture_Box(&Window);
        Pic_Densogram->Set_Size(QSize(400, 300));
        Pic_3d = new platform::Picture_Box(&Window);
        Pic_3d->move(10, 20);
        Pic_3d->Set_Size(QSize(400, 300));
        // Pic_3d and Pic_Horz start hidden and the densogram visible; the tests check that a draw
        // swaps them.
        Pic_3d->hide();
        Pic_Horz = new platform::Picture_Box(&Window);
        Pic_Horz->Set_Size(QSize(400, 80));
        Pic_Horz->hide();
        HS_3D = new QScrollBar(Qt::Horizontal, &Window);
        // The bar starts at 2, so moving it to the test's factor would normally emit valueChanged.
        HS_3D->setRange(1, 10);
        HS_3D->setValue(2);
        // Counts every valueChanged emission, to show the draw sets the bar without emitting.
        QObject::connect(HS_3D, &QScrollBar::valueChanged, [this] { ++Scroll_Changes; });
        Lbl_3D = new QLabel(&Window);
        // Order follows the members of Grid_3D_Controls.
        Controls = {&Window, Table, Pic_3d, Pic_Horz, Pic_Densogram, HS_3D, Lbl_3D};
    }

    // The same Vars is passed on every call, so values one draw stores are seen by the next.
    void Draw(Program_State& S) { Draw_3D_View(S, Controls, Vars); }

    QColor Pixel_At(double X, double Y) const {
        // User coordinates go to device pixels and are truncated to the pixel that holds them.
        const QPointF P = Pic_3d->To_Device({X, Y});
        return Pic_3d->Image().pixelColor(static_cast<int>(P.x()), static_cast<int>(P.y()));
    }

    // Pixels of the relief whose centre satisfies Where.
    int Count(const std::function<bool(QColor)>& Colour,
              const std::function<bool(QPointF)>& Where = {}) const {
        const QImage Image = Pic_3d->Image();
        int N = 0;
        for (int Y = 0; Y < Image.height(); ++Y) {
            for (int X = 0; X < Image.width(); ++X) {
                // Each pixel is tested at its centre, hence the 0.5 offsets; an empty Where counts
                // every pixel.
                if (Where && !Where(Pic_3d->From_Device({X + 0.5, Y + 0.5}))) {
                    continue;
                }
                N += Colour(Image.pixelColor(X, Y)) ? 1 : 0;
            }
        }
        return N;
    }

    void Save_Shot(const char* Name) const {
        // Images are saved only when OLPRA_SHOT_DIR is set; otherwise nothing is written.
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            Pic_3d->Image().save(QString::fromLocal8Bit(Dir) + "/" + Name);
        }
    }

    QWidget Window;
    QTableWidget* Table;
    platform::Picture_Box* Pic_Densogram;
    platform::Picture_Box* Pic_3d;
    platform::Picture_Box* Pic_Horz;
    QScrollBar* HS_3D;
    QLabel* Lbl_3D;
    Grid_3D_Controls Controls;
    Grid_3D_Vars Vars;
    int Scroll_Changes = 0;
};

// Audit record shared by several tests; with a 4.0 flow over a full circle it yields a theoretical
// mean of 0.321 in/h.
const std::string Audit_Rect = "40        30        0                  1";

bool Is_Blue(QColor C) {
    // Full blue with equal red and green below 200, so every shade from pale to deep blue counts,
    // but not white.
    return C.blue() == 255 && C.red() == C.green() && C.red() < 200;
}
bool Is_Floor(QColor C) {
    // The floor fill must match this colour exactly.
    return C == QColor(0, 90, 20);
}
bool Is_Red(QColor C) {
    return C == QColor(255, 0, 0);
}
bool Is_Yellow(QColor C) {
    return C == QColor(255, 255, 0);
}

TEST_F(Grid_3D, PictureHeightFollowsTheGridShapeAndTheControlsStackUnderIt) {
    struct Case {
        int Rows, Cols;
        bool Audit;
        int Height;
    };
    // Height follows the grid's shape: 160 px for 19 x 19, 175 with an audit, and 500 for both
    // tall grids.
    for (const Case& K : {Case{19, 19, false, 160}, Case{19, 19, true, 175},
                          Case{40, 10, false, 500}, Case{5, 1, false, 500}}) {
        SCOPED_TRACE(std::to_string(K.Rows) + "x" + std::to_string(K.Cols));
        Program_State S = Grid_State_Of(
            K.Rows, K.Cols, [](int R, int C) { return static_cast<float>(100 * R + 10 * C); });
        if (K.Audit) {
            // An audit grid with a record adds 2 units below for its statistics.
            S.Grid.Grid_Type_Code = "3";
            S.Grid.Audit_Record = Audit_Rect;
        }
        Draw(S);
        EXPECT_EQ(Pic_3d->height(), K.Height);
        EXPECT_EQ(Pic_3d->width(), 400);
        // Controls stack under the relief: Pic_Horz 10 px below, the bar 5 px below that, the
        // label beside the bar, and the window ends 55 px under Pic_Horz.
        EXPECT_EQ(Pic_Horz->y(), Pic_3d->y() + Pic_3d->height() + 10);
        EXPECT_EQ(HS_3D->y(), Pic_Horz->y() + Pic_Horz->height() + 5);
        EXPECT_EQ(Lbl_3D->y(), HS_3D->y());
        EXPECT_EQ(Window.height(), Pic_Horz->y() + Pic_Horz->height() + 55);
        EXPECT_FALSE(Pic_3d->isHidden());
        EXPECT_FALSE(Pic_Horz->isHidden());
        EXPECT_TRUE(Pic_Densogram->isHidden());
        EXPECT_FALSE(Pic_3d->Auto_Redraw);
        // The user scale: -1 .. 0.2 nr + nc + D across, -D .. nr + 3 (+ 2
        // for an audit's statistics) down.
        EXPECT_DOUBLE_EQ(Pic_3d->Scale_Left(), -1);
        EXPECT_DOUBLE_EQ(Pic_3d->Scale_Top(), -2);
        // For 19 x 19: 0.2 x 19 + 19 + 3 = 25.8 units across, from -1 to 24.8.
        EXPECT_NEAR(Pic_3d->Scale_Width(), 0.2 * K.Rows + K.Cols + 3, 1e-9);
        // For 19 rows the bottom is at 22, or 24 with an audit.
        EXPECT_NEAR(Pic_3d->Scale_Top() + Pic_3d->Scale_Height(), K.Rows + (K.Audit ? 5 : 3), 1e-9);
        // The mesh is drawn, in blue where it stands high.
        EXPECT_GT(Count(Is_Blue), 0);
    }
    // Only the first entry saved the window's height.
    EXPECT_EQ(Vars.Saved_Form_Height, 300);
}

TEST_F(Grid_3D, HeadCellStandsAtItsNeighboursMeanAndIsMarkedOnTheFloor) {
    // The head in column 1: right, above and below count, nothing to its left.
    Program_State S = Grid_State_Of(3, 3, [](int R, int C) {
        // The head's neighbours are 1000 above, 3000 below and 2000 to the right, so its mean is
        // 2000, read as 2.000 in/h.
        const float V[3][3] = {{1000, 5000, 5000}, {9999, 2000, 5000}, {3000, 5000, 5000}};
        return V[R - 1][C - 1];
    });
    S.Grid.Head_Row = 2;
    S.Grid.Head_Col = 1;
    Draw(S);
    EXPECT_EQ(Cell_Text(*Table, 2, 1), "2.000 ");
    // The table's largest value sets the height scale.
    EXPECT_FLOAT_EQ(Vars.Height_Scale_3D, 2.0f / 5.0f);
    // The red dot at the head's floor point, F(1, 2) = (1.2, 2), on the
    // floor's left edge.
    const double Near = 8 * Pic_3d->Scale_Width() / Pic_3d->width();
    EXPECT_GT(Count(Is_Red,
                    [Near](QPointF P) {
                        // Row 2 is sheared by 0.2 x (2 - 1), so column 1 of row 2 sits at x = 1.2.
                        return std::abs(P.x() - 1.2) < Near && std::abs(P.y() - 2) < Near;
                    }),
              4);
    // Every red pixel lies inside that neighbourhood, so nothing else is drawn red.
    EXPECT_EQ(Count(Is_Red), Count(Is_Red, [Near](QPointF P) {
                  return std::abs(P.x() - 1.2) < Near && std::abs(P.y() - 2) < Near;
              }));

    // No statistics for a head grid: nothing printed below the title.
    EXPECT_EQ(Count([](QColor C) { return C.red() < 128 && C.green() < 128 && C.blue() < 128; },
                    [](QPointF P) { return P.y() > 4.5; }),
              0);
    Save_Shot("grid_3d_head.png");
}

TEST_F(Grid_3D, DryGridLiesFlatAndWhite) {
    Program_State S = Grid_State_Of(4, 4, Zero);
    S.Settings.Distort_3D = 3;
    Draw(S);
    // With every rate 0 there is no largest value to divide by, and the scale equals the factor
    // itself.
    EXPECT_FLOAT_EQ(Vars.Height_Scale_3D, 3.0f);
    EXPECT_EQ(Count(Is_Blue), 0);
    // The row lines lie on the floor: across its middle they are white.
    EXPECT_EQ(Pixel_At(2.5 + 0.2 * 1, 2), QColor(Qt::white));
    EXPECT_EQ(Pixel_At(3 + 0.2 * 1.5, 2.5), QColor(Qt::white));
    // And nothing rises above the back edge.
    EXPECT_EQ(Count([](QColor C) { return C != QColor(Qt::white); },
                    [](QPointF P) { return P.y() < 0.8; }),
              0);
}

TEST_F(Grid_3D, FloorIsFilledInsideItsOutlineAndNowhereElse) {
    Program_State S = Grid_State_Of(2, 2, Zero);
    Draw(S);
    // Width and height of one pixel in user units.
    const double Px = Pic_3d->Scale_Width() / Pic_3d->width();
    const double Py = Pic_3d->Scale_Height() / Pic_3d->height();
    // Sheared: column c of row r lies at c + 0.2 (r - 1).
    const auto Inside = [&](QPointF P, double Margin) {
        // Undoes the shear, so U is the column position along the point's row.
        const double U = P.x() - 0.2 * (P.y() - 1);
        // A margin of two pixels on each side keeps the outline itself out of the count.
        return P.y() > 1 + Margin * Py && P.y() < 2 - Margin * Py && U > 1 + Margin * Px &&
               U < 2 - Margin * Px;
    };
    const auto Outside = [&](QPointF P) {
        const double U = P.x() - 0.2 * (P.y() - 1);
        return P.y() < 1 - 2 * Py || P.y() > 2 + 2 * Py || U < 1 - 2 * Px || U > 2 + 2 * Px;
    };
    const int Interior =
        Count([](QColor) { return true; }, [&](QPointF P) { return Inside(P, 2); });
    // Guards against a vacuous pass when the interior region is empty.
    ASSERT_GT(Interior, 1000);
    EXPECT_EQ(Count(Is_Floor, [&](QPointF P) { return Inside(P, 2); }), Interior);
    EXPECT_EQ(Count(Is_Floor, Outside), 0);
}

TEST_F(Grid_3D, AuditGridOutlinesItsWindowsAndPrintsItsStatistics) {
    Program_State S = Grid_State_Of(
        7, 7, [](int R, int C) { return static_cast<float>(300 + 40 * ((R * 3 + C * 5) % 7)); });
    S.Grid.Grid_Type_Code = "3";
    S.Grid.Audit_Record = Audit_Rect;
    // The shared spacing holds the audit's, as the densogram left it.
    S.Spacing = {Rectangular, 40, 30, 0, 0, Source_Full_Grid};
    const Spacing_Inputs Before = S.Spacing;
    S.Stats.Stat_CU = 0.873f;
    S.Stats.Stat_DU = 0.8f;
    S.Stats.Stat_SC = 1.26f;
    S.Stats.Stat_Min = 0.1f;
    S.Stats.Stat_Mean = 0.5f;
    S.Stats.Stat_Max = 0.9f;
    // Window corners and the Audit_Stats flag; the later draws in this test clear the flag and
    // then the record.
    Vars.SC_Win_Corners = {1, 1, 3, 4, 3, 3, 6, 6};
    Vars.Audit_Stats = true;
    Draw(S);

    // Drawing must leave the shared spacing as it found it.
    EXPECT_EQ(S.Spacing, Before);
    // The driest window (red) and the wettest (yellow) on the floor: a point
    // on the back side of each.
    EXPECT_TRUE(Is_Red(Pixel_At(2.5 + 0.2 * 1, 2)));
    EXPECT_TRUE(Is_Yellow(Pixel_At(5 + 0.2 * 4, 5)));
    EXPECT_GT(Count(Is_Red), 20);
    EXPECT_GT(Count(Is_Yellow), 20);
    // The statistics line under the title.
    EXPECT_GT(Count([](QColor C) { return C.red() < 100 && C.green() < 100 && C.blue() < 100; },
                    [](QPointF P) { return P.y() > 9 && P.y() < 10.5; }),
              20);
    // 0.873 prints as 87%, 1.26 rounds to 1.3, and the theoretical mean is 4.0 x 96.3 / (40 x 30)
    // = 0.321.
    EXPECT_EQ(Grid_3D_Stats_Line(S), "CU: 87% DU: 80% SC (5%): 1.3 Min(In/Hr): 0.100  Mean(In/Hr): "
                                     "0.500  Mean(Theor.) : 0.321  Max(In/Hr):0.900 ");
    // Name, model and nozzle, then the pressure with one decimal and its unit.
    EXPECT_EQ(Grid_3D_Title(S), "ROTOR B2 #8 @ 50.0 psi");
    Save_Shot("grid_3d_audit.png");

    // An audit whose figures could not be computed (its duration was 0,
    // say): no windows and no statistics line from another grid.
    Vars.Audit_Stats = false;
    Draw(S);
    // Only the floor between y 1.5 and 7 is checked for red.
    EXPECT_EQ(Count(Is_Red, [](QPointF P) { return P.y() > 1.5 && P.y() < 7; }), 0);
    EXPECT_EQ(Count(Is_Yellow), 0);
    EXPECT_EQ(Count([](QColor C) { return C.red() < 100 && C.green() < 100 && C.blue() < 100; },
                    [](QPointF P) { return P.y() > 9 && P.y() < 10.5; }),
              0);

    // An audit grid whose record is empty: no windows, no statistics.
    Vars.Audit_Stats = true;
    S.Grid.Audit_Record.clear();
    Draw(S);
    EXPECT_EQ(Count(Is_Yellow), 0);
    // An empty record drops the 2 extra units: 7 rows + 3 = 10.
    EXPECT_NEAR(Pic_3d->Scale_Top() + Pic_3d->Scale_Height(), 10, 1e-9);
}

TEST_F(Grid_3D, TheoreticalMeanComesFromTheAuditRecord) {
    struct Case {
        const char* Code;
        std::string Record;
        const char* Arc;
        const char* Flow;
        std::string Shown;
        bool Metric_Display = false;
    };
    const Case Cases[] = {
        {"3", Audit_Rect, "360", "4.0", "0.321 "},
        {"3", Audit_Rect, "180", "4.0", "N/A"},
        {"3", Audit_Rect, "360", "0", "N/A"},
        {"3", "40        30        0                  5", "360", "4.0", "N/A"},
        // Equilateral: laterals at 0.866025 of the head spacing.
        {"3", "40        99        0                  3", "360", "4.0",
         Format_Pattern(4 * 96.3 / (40 * 0.866025 * 40), "0.000 ")},
        // Metric: litres per minute over square metres, in mm/h.
        {"6", "10        12        0                  1", "360", "30", "15.0 "},
        // An English grid under metric units: its feet are converted before
        // the rate is taken, 3.0 x 96.3 / (16 x 12) inches an hour in mm.
        {"3", "16        12        0                  1", "360", "3.0", "38.2 ", true},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Record + " arc " + K.Arc);
        Program_State S = Grid_State_Of(2, 2, Zero);
        if (std::string(K.Code) == "6") {
            // Code "6" holds metric data, so the factors are reset as well.
            Set_Metric_Units(S.Units);
            Reset_Unit_Factors(S.Units);
        } else if (K.Metric_Display) {
            // Metric display only: English feet and gallons are converted.
            Set_Metric_Units(S.Units);
        }
        S.Grid.Grid_Type_Code = K.Code;
        S.Grid.Audit_Record = K.Record;
        S.Cur_Test.Set(Test_Field::Degree_Of_Arc, K.Arc);
        S.Cur_Test.Set(Test_Field::Flow_Rate, K.Flow);
        const std::string Line = Grid_3D_Stats_Line(S);
        const std::string Lead = " Mean(Theor.) : ";
        const auto At = Line.find(Lead);
        ASSERT_NE(At, std::string::npos);
        // The figure sits between the lead text and " Max(", trailing space included.
        EXPECT_EQ(Line.substr(At + Lead.size(), Line.find(" Max(") - At - Lead.size()), K.Shown);
    }
}

TEST_F(Grid_3D, ScrollBarAndLabelShowTheFactorWithoutRedrawingAgain) {
    // Largest catch 3 x 3 x 100 = 900, read as 0.9 in/h.
    Program_State S = Grid_State_Of(3, 3, [](int R, int C) { return float(R * C * 100); });
    S.Settings.Distort_3D = 7;
    Draw(S);
    // The bar moves from 2 to 7 without a counted valueChanged.
    EXPECT_EQ(HS_3D->value(), 7);
    EXPECT_EQ(Scroll_Changes, 0);
    EXPECT_EQ(Lbl_3D->text(), "Distortion factor: 7");
    EXPECT_FLOAT_EQ(Vars.Height_Scale_3D, 7.0f / 0.9f);
    // The top of the scale sits at minus the distortion factor.
    EXPECT_DOUBLE_EQ(Pic_3d->Scale_Top(), -7);

    // Redrawn while showing: the saved height stays the one from before.
    const int Saved = Vars.Saved_Form_Height;
    // A second draw with the view already showing.
    S.Settings.Distort_3D = 4;
    Draw(S);
    EXPECT_EQ(Vars.Saved_Form_Height, Saved);
    EXPECT_FLOAT_EQ(Vars.Height_Scale_3D, 4.0f / 0.9f);
}

TEST_F(Grid_3D, GridWithoutRowsLeavesThePicturesCleared) {
    Program_State S = Grid_State_Of(3, 3, [](int, int) { return 2000.0f; });
    Draw(S);
    ASSERT_GT(Count(Is_Blue), 0);
    S.Grid.Grid_Rows = 0;
    Draw(S);
    // A grid with no rows leaves only the background colour and an empty table.
    EXPECT_EQ(Count([this](QColor C) { return C != Pic_3d->Back_Color; }), 0);
    EXPECT_EQ(Table->rowCount(), 0);
}

// ---- The orientation densogram -----------------------------------------

class Orientation : public ::testing::Test {
protected:
    // 420 px square, the size DensMod's cell sizes below are measured against.
    Orientation() { Pic.Set_Size(QSize(420, 420)); }

    // The bounding box of the pixels of colour C.
    QRect Extent(QColor C) const {
        // An empty QRect united with each matching pixel grows to their bounding box.
        QRect Box;
        const QImage& I = Pic.Image();
        for (int Y = 0; Y < I.height(); ++Y) {
            for (int X = 0; X < I.width(); ++X) {
                if (I.pixelColor(X, Y) == C) {
                    Box |= QRect(X, Y, 1, 1);
                }
            }
        }
        return Box;
    }

    platform::Picture_Box Pic;
    Orientation_Vars Vars;
};

TEST_F(Orientation, SmallGridIsRefinedAndCentredOnItsHead) {
    Program_State S = Grid_State_Of(21, 21, [](int R, int C) {
        // Head at the centre cell; the other values rise with R + C.
        return R == 11 && C == 11 ? 9999.0f : static_cast<float>(10 * (R + C));
    });
    S.Grid.Head_Row = 11;
    S.Grid.Head_Col = 11;
    // A spacing of 2 is halved to 1 as the 21 rows become 2 x 21 - 1 = 41.
    S.Profile.Catch_Spc = 2;
    // Dens_Scale becomes 255 / Data_Max.
    S.Reports.Data_Max = 420;
    // The head follows the refinement whatever data source the spacing
    // names.
    S.Spacing.Data_Source = Source_Profile;
    // Set to 35 beforehand; the draw resets it to 0.
    Vars.Rot_Angle = 35;
    ASSERT_TRUE(DensMod(S, Pic, Vars));

    EXPECT_EQ(S.Grid.Grid_Rows, 41);
    EXPECT_EQ(S.Grid.Grid_Cols, 41);
    EXPECT_EQ(S.Grid.Head_Row, 21);
    EXPECT_EQ(S.Grid.Head_Col, 21);
    EXPECT_FLOAT_EQ(S.Profile.Catch_Spc, 1);
    EXPECT_EQ(S.Spacing.Data_Source, Source_Profile);
    EXPECT_EQ(Vars.Mod_Head_Row, 21);
    EXPECT_EQ(Vars.Mod_Head_Col, 21);
    EXPECT_EQ(Vars.Mod_Row_Off, 0);
    EXPECT_EQ(Vars.Mod_Col_Off, 0);
    // Head cell 21 at 6 px a cell, centred: (21 - 1) x 6 + 3 = 123.
    EXPECT_EQ(Vars.Head_Px_X, 123);
    EXPECT_EQ(Vars.Head_Px_Y, 123);
    EXPECT_EQ(Vars.Arc_Radius, 21);
    EXPECT_EQ(Vars.Rot_Angle, 0);
    EXPECT_EQ(S.Reports.Dens_Cell_Size, 6);
    EXPECT_FLOAT_EQ(S.Reports.Dens_Scale, 255.0f / 420.0f);
    // The head's box runs from 119 to 127; the cells after it in its row and
    // below it overlap its last two pixels.
    EXPECT_EQ(Extent(QColor(255, 0, 0)), QRect(QPoint(119, 119), QPoint(124, 124)));
    // The grid fills the square from its corner: the first cell's box starts
    // one pixel outside the picture.
    EXPECT_NE(Pic.Image().pixelColor(0, 0), QColor(Qt::white));
    // 41 cells of 6 px from -1 end before 245, so 248 is past the grid.
    EXPECT_EQ(Pic.Image().pixelColor(41 * 6 + 2, 10), QColor(Qt::white));
    EXPECT_FALSE(Pic.Auto_Redraw);
    EXPECT_EQ(Pic.Draw_Style, platform::Line_Style::Dot);
}

TEST_F(Orientation, QuarterGridLiesInTheLowerRightOfItsSquare) {
    Program_State S =
        Grid_State_Of(30, 30, [](int R, int C) { return R == 1 && C == 1 ? 9999.0f : 500.0f; });
    S.Grid.Head_Row = 1;
    S.Grid.Head_Col = 1;
    S.Profile.Catch_Spc = 2;
    S.Reports.Data_Max = 500;
    ASSERT_TRUE(DensMod(S, Pic, Vars));
    EXPECT_EQ(S.Grid.Grid_Rows, 30);
    EXPECT_FLOAT_EQ(S.Profile.Catch_Spc, 2);
    // A 30-row grid is not refined: its spacing stays 2 and it is offset 28 cells into the square.
    EXPECT_EQ(Vars.Mod_Row_Off, 28);
    EXPECT_EQ(Vars.Mod_Col_Off, 28);
    // (28 + 1 - 1) x 6 + 3 = 171.
    EXPECT_EQ(Vars.Head_Px_X, 28 * 6 + 3);
    EXPECT_EQ(Vars.Head_Px_Y, 28 * 6 + 3);
    EXPECT_EQ(Vars.Arc_Radius, 28);
    EXPECT_EQ(Extent(QColor(255, 0, 0)).topLeft(), QPoint(28 * 6 - 1, 28 * 6 - 1));
    // Above and left of the grid the square stays white, pixel for pixel.
    const QImage& I = Pic.Image();
    for (int Y = 0; Y < I.height(); ++Y) {
        for (int X = 0; X < I.width(); ++X) {
            if (X < 28 * 6 - 1 || Y < 28 * 6 - 1) {
                ASSERT_EQ(I.pixelColor(X, Y), QColor(Qt::white)) << X << "," << Y;
            }
        }
    }
    // Every catch at the largest value: pure blue.
    EXPECT_EQ(I.pixelColor(40 * 6, 40 * 6), QColor(0, 0, 255));
}

TEST_F(Orientation, ArcIndicatorTurnsByTheArc) {
    const std::pair<const char*, float> Cases[] = {
        {"90", -4.7123895f}, {"360", 0.0f}, {"180", -3.1415930f}, {"", -6.283186f}};
    for (const auto& [Arc, End] : Cases) {
        SCOPED_TRACE(Arc);
        Program_State S = Grid_State_Of(40, 40, Zero);
        S.Grid.Head_Row = 20;
        S.Grid.Head_Col = 20;
        S.Cur_Test.Set(Test_Field::Degree_Of_Arc, Arc);
        ASSERT_TRUE(DensMod(S, Pic, Vars));
        EXPECT_FLOAT_EQ(Vars.Arc_Start, -6.283186f);
        EXPECT_FLOAT_EQ(Vars.Arc_End, End);
    }
}

TEST_F(Orientation, HeadBetweenCellsAndDryGridsDrawNoRedAndNoBlue) {
    // Code "9": no cell holds 9999, the head line names a corner.
    Program_State S = Grid_State_Of(10, 10, [](int R, int C) { return float(R * C); });
    S.Grid.Grid_Type_Code = "9";
    S.Grid.Head_Row = 4;
    S.Grid.Head_Col = 7;
    S.Reports.Data_Max = 0;
    ASSERT_TRUE(DensMod(S, Pic, Vars));
    EXPECT_EQ(Vars.Head_Px_X, 0);
    EXPECT_EQ(Vars.Head_Px_Y, 0);
    // Head row 4 and column 7 become 2 x 4 - 1 = 7 and 2 x 7 - 1 = 13.
    EXPECT_EQ(Vars.Mod_Head_Row, 7);
    EXPECT_EQ(Vars.Mod_Head_Col, 13);
    // A Data_Max of 0 gives a scale of 0 rather than a division.
    EXPECT_FLOAT_EQ(S.Reports.Dens_Scale, 0);
    const QImage& I = Pic.Image();
    // Every pixel is white: neither a red head box nor any blue catch is drawn.
    for (int Y = 0; Y < I.height(); ++Y) {
        for (int X = 0; X < I.width(); ++X) {
            ASSERT_EQ(I.pixelColor(X, Y), QColor(Qt::white)) << X << "," << Y;
        }
    }
}

} // namespace
} // namespace olpra
