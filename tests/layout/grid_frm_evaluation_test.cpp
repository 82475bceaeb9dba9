// The layout window's densogram view: the evaluation, its slider, the SC
// windows, the rate table, the copy, and the way back with Backup.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QRgb>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "app/startup.h"
#include "common/numbers.h"
#include "engine/layout_stats.h"
#include "grid_frm_fixture.h"
#include "grids/full_grids.h"
#include "grids/grid_file.h"
#include "layout/layout_canvas.h"
#include "layout/layout_file.h"
#include "layout/sprinkler_list.h"
#include "layout_eval/frm_print.h"
#include "layout_eval/layout_evaluation.h"
#include "layout_eval/sc_frm.h"
#include "platform/recording_canvas.h"
#include "reports/report_frame.h"
#include "support/kept_recorder.h"
#include "support/posted_input.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

constexpr float Two_Pi = 6.2831853f;
const QRgb Dry_Red = 0xff800000;
const QRgb Wet_Green = 0xff008000;
const QRgb Margin_Grey = 0xff808080;

class Evaluation_Test : public test::Grid_Frm_Fixture {
protected:
    Evaluation_Test() { State.Shell.Dens_Palette = Densogram_Palette(); }

    // A W x H layout at 10 points in the placing phase, every type's list
    // on record 1 of ROTOR.PRF; Blocked covers the units 2..5 x 2..4 with a
    // blocked area.
    Grid_Frm& Placing(int W = 20, int H = 10, bool Blocked = false) {
        test::Write_Profile_File(Data_Folder + "ROTOR.PRF", {test::Profile_Record()});
        Grid_Frm& F = Open();
        Setup_Layout(W, H);
        Layout_State& L = State.Layout;
        Select_All_Types();
        if (Blocked) {
            L.Poly_Info = {{4, 0}, {2, 2}, {5, 2}, {5, 4}, {2, 4}, {2, 2}, {0, 0}};
            L.Num_Poly = 1;
            F.Draw_Polygons();
        }
        F.Cmd_Spr_Click();
        EXPECT_TRUE(L.Place_Phase);
        return F;
    }

    void Select_All_Types() {
        Layout_State& L = State.Layout;
        for (int T = 0; T < Spr_Type_Count; ++T) {
            const auto S = static_cast<std::size_t>(T);
            L.Spr_Lists[S] = {{"ROTOR.PRF", 1}};
            L.Spr_List_Texts[S] = {"ROTOR"};
            L.Spr_Types[S].Sel_Index = 0;
        }
    }

    // A full-circle head of record 1 of ROTOR.PRF at (X, Y).
    static Layout_Sprinkler Rotor_Head(float X, float Y) {
        Layout_Sprinkler H;
        H.X = X;
        H.Y = Y;
        H.Type_Index = Full_Circle;
        H.Shape1 = 0;
        H.Shape2 = Two_Pi;
        H.Profile_File = "ROTOR.PRF";
        H.Record_No = 1;
        H.Radius = 40;
        return H;
    }

    void Place(float X, float Y) { State.Layout.Lay_Heads.push_back(Rotor_Head(X, Y)); }

    // Answers the SC dialog with Area and OK.
    void Answer_SC(const QString& Area) {
        Script->On_Modal([Area](QDialog& D) {
            auto& S = dynamic_cast<SC_Frm&>(D);
            S.Txt_Window->setText(Area);
            S.Cmd_OK_Click();
            return static_cast<int>(QDialog::Accepted);
        });
    }

    // The canvas's pixel rectangle of a window outline: from layout point
    // (Col, Row) Cols x Rows units on.
    QRect Window_Pixels(int Col, int Row, int Cols, int Rows) const {
        const Layout_State& L = State.Layout;
        const int P = L.Point_Size;
        const int B = L.Border_Units;
        return {(Col + B) * P, (Row + B) * P, Cols * P, Rows * P};
    }

    // Every pixel of Colour lies within 2 pixels of the outline of R, and
    // some do.
    static bool Only_Outline(const QImage& I, QRgb Colour, const QRect& R) {
        const QRect Outer = R.adjusted(-2, -2, 2, 2);
        const QRect Inner = R.adjusted(2, 2, -2, -2);
        bool Any = false;
        for (int Y = 0; Y < I.height(); ++Y) {
            for (int X = 0; X < I.width(); ++X) {
                if ((I.pixel(X, Y) | 0xff000000u) != Colour) {
                    continue;
                }
                if (!Outer.contains(X, Y) || Inner.contains(X, Y)) {
                    return false;
                }
                Any = true;
            }
        }
        return Any;
    }

    static bool Has(const QImage& I, QRgb Colour) {
        for (int Y = 0; Y < I.height(); ++Y) {
            for (int X = 0; X < I.width(); ++X) {
                if ((I.pixel(X, Y) | 0xff000000u) == Colour) {
                    return true;
                }
            }
        }
        return false;
    }

    QString Label(int I) const { return Window->Lbl_Xy[static_cast<std::size_t>(I)]->text(); }

    // A water-audit grid: catches over the area, no head among them.
    static void Put_Audit_Grid(const std::string& Path) {
        Grid_File_Image G;
        G.Grid_Rows = 4;
        G.Grid_Cols = 4;
        G.Catch_Spc = 5;
        G.Grid_Type_Code = "3";
        G.Info.Bytes.fill(' ');
        G.Info.Set(Test_Field::Sprinkler_Name, "AUDIT");
        G.Info.Set(Test_Field::Test_Duration, "60");
        G.Info.Set(Test_Field::Degree_Of_Arc, "360");
        G.Values.assign(16, 100.0f);
        Put(Path, Format_Grid_File(G));
    }
};

TEST_F(Evaluation_Test, The_View_Shows_The_Coverage_Over_Margins_Areas_And_Heads) {
    Grid_Frm& F = Placing(20, 10, true);
    Place(10, 5);
    Place(16, 5);
    Layout_State& L = State.Layout;
    F.Cmd_Close_Click();

    ASSERT_TRUE(L.Dens_View);
    EXPECT_FALSE(L.Lay_Cancel);
    EXPECT_EQ(L.Point_Size, 6);
    EXPECT_EQ(L.Set_Point_Size, 10);
    EXPECT_EQ(F.Pic_Grid->geometry(), QRect(10, 53, 180, 120));
    EXPECT_GT(L.Results.Stat_Mean, 0);
    EXPECT_EQ(Label(4).toStdString(), Uniformity_Text(L.Results));
    EXPECT_TRUE(Label(1).startsWith("Appl Rate(In/Hr): Min "));
    for (QWidget* Shown : {static_cast<QWidget*>(F.Cmd_SC), static_cast<QWidget*>(F.Cmd_Grid),
                           static_cast<QWidget*>(F.Slider1), static_cast<QWidget*>(F.Cmd_Clear),
                           static_cast<QWidget*>(F.Pic_Grid), static_cast<QWidget*>(F.Pic_Clrs)}) {
        EXPECT_FALSE(Shown->isHidden()) << Shown->metaObject()->className();
    }
    for (QWidget* Hidden : {static_cast<QWidget*>(F.Cmd_Compare),
                            static_cast<QWidget*>(F.Cmd_Close), static_cast<QWidget*>(F.Grid_APR),
                            static_cast<QWidget*>(F.Pic_XY), static_cast<QWidget*>(F.Cmd_Spr)}) {
        EXPECT_TRUE(Hidden->isHidden());
    }
    EXPECT_EQ(F.Cmd_Clear->property("Tag").toString(), "1");
    EXPECT_EQ(F.Cmd_Clear->toolTip(), "Print reports");
    EXPECT_EQ(F.Mnu_Clear->text(), "&Print");
    EXPECT_TRUE(F.Buttons.at("Copy Densogram")->isEnabled());
    EXPECT_FALSE(F.Buttons.at("Edit Grid")->isEnabled());
    EXPECT_TRUE(F.isEnabled());

    const QImage& I = F.Pic_Grid->Image();
    // The margins, every pixel of them, are grey; they reach over the
    // outer halves of the edge cells.
    for (int Y = 0; Y < I.height(); ++Y) {
        for (int X = 0; X < I.width(); ++X) {
            if (X < 30 || Y < 30 || X > 150 || Y > 90) {
                ASSERT_EQ(I.pixel(X, Y), Margin_Grey) << X << "," << Y;
            }
        }
    }
    // A cell away from the heads and the blocked area shows its palette
    // class all over its own pixels: point (13, 8), pixels 104..109 x
    // 74..79.
    const std::uint32_t Bgr = State.Shell.Dens_Palette[static_cast<std::size_t>(
        Palette_Class(L.Cell_Map(13, 8), L.Result_Units))];
    const QColor Expected(static_cast<int>(Bgr & 0xFF), static_cast<int>((Bgr >> 8) & 0xFF),
                          static_cast<int>((Bgr >> 16) & 0xFF));
    for (int Y = 74; Y <= 79; ++Y) {
        for (int X = 104; X <= 109; ++X) {
            ASSERT_EQ(I.pixelColor(X, Y).rgb(), Expected.rgb()) << X << "," << Y;
        }
    }
    // The blocked area is grey inside; a head carries its green dot.
    for (int Y = 45; Y <= 50; ++Y) {
        for (int X = 45; X <= 56; ++X) {
            ASSERT_EQ(I.pixel(X, Y), Margin_Grey) << X << "," << Y;
        }
    }
    EXPECT_EQ(I.pixel(90, 60), Wet_Green);

    // The rate table: headings 1..W and 1..H, each cell the rate of its point.
    const QTableWidget& Table = F.Rate_Table();
    EXPECT_EQ(Table.columnCount(), 21);
    EXPECT_EQ(Table.rowCount(), 11);
    EXPECT_EQ(Table.item(0, 20)->text(), "20");
    EXPECT_EQ(Table.item(10, 0)->text(), "10");
    EXPECT_EQ(Table.item(3, 3)->text(), "----");
    EXPECT_EQ(Table.item(8, 13)->text().toStdString(),
              Rate_Cell_Text(L.Cell_Map(13, 8), L.Result_Units));
    EXPECT_TRUE(Table.item(8, 13)->textAlignment() & Qt::AlignRight);

    F.Cmd_Grid_Click();
    EXPECT_FALSE(F.Grid_APR->isHidden());
    EXPECT_TRUE(F.Pic_Grid->isHidden());
    EXPECT_EQ(F.Cmd_Grid->toolTip(), "Hide Grid");
    F.Cmd_Grid_Click();
    EXPECT_TRUE(F.Grid_APR->isHidden());
    EXPECT_FALSE(F.Pic_Grid->isHidden());
    EXPECT_EQ(F.Cmd_Grid->toolTip(), "Show Grid");
}

// The rate table is filled when it is shown, from the evaluation in force:
// a second evaluation of a changed layout shows its own rates, never those
// of the table's earlier fill.
TEST_F(Evaluation_Test, The_Rate_Table_Shows_The_Coverage_Of_The_Last_Evaluation) {
    Grid_Frm& F = Placing(20, 10, true);
    Place(10, 5);
    const Layout_State& L = State.Layout;
    const auto Expect_Table_Of_Coverage = [&] {
        const QTableWidget& T = *F.Grid_APR;
        ASSERT_EQ(T.columnCount(), L.Lay_Width + 1);
        ASSERT_EQ(T.rowCount(), L.Lay_Height + 1);
        for (int Y = 0; Y <= L.Lay_Height; ++Y) {
            for (int X = 0; X <= L.Lay_Width; ++X) {
                const QTableWidgetItem* Item = T.item(Y, X);
                ASSERT_NE(Item, nullptr) << X << "," << Y;
                if (X == 0 || Y == 0) {
                    EXPECT_EQ(Item->text(), X + Y == 0 ? QString() : QString::number(X + Y));
                    continue;
                }
                const std::int16_t V = L.Cell_Map(X, Y);
                ASSERT_EQ(Item->text().toStdString(), Rate_Cell_Text(V, L.Result_Units))
                    << X << "," << Y;
                EXPECT_EQ(Item->textAlignment(), V < 0 ? int(Qt::AlignHCenter | Qt::AlignTop)
                                                       : int(Qt::AlignRight | Qt::AlignVCenter));
            }
        }
    };

    F.Cmd_Close_Click();
    ASSERT_TRUE(L.Dens_View);
    F.Cmd_Grid_Click();
    ASSERT_FALSE(F.Grid_APR->isHidden());
    Expect_Table_Of_Coverage();
    const std::int16_t First = L.Cell_Map(16, 5);

    F.Cmd_Grid_Click();
    F.Mnu_Undo_Click();
    ASSERT_FALSE(L.Dens_View);
    Place(16, 5);
    F.Cmd_Close_Click();
    ASSERT_TRUE(L.Dens_View);
    ASSERT_NE(L.Cell_Map(16, 5), First) << "the second head changes the coverage";
    F.Cmd_Grid_Click();
    ASSERT_FALSE(F.Grid_APR->isHidden());
    Expect_Table_Of_Coverage();
}

TEST_F(Evaluation_Test, The_Pointer_Reads_The_Cell_Drawn_Under_It) {
    struct System {
        const char* Name;
        bool Metric;
        double Depth_Round;
        int Decimals;
    } Systems[] = {{"English", false, 1000, 3}, {"metric", true, 10, 1}};
    for (const System& U : Systems) {
        SCOPED_TRACE(U.Name);
        State.Units.Unit_System = U.Metric ? Metric_System : English_System;
        if (U.Metric) {
            Set_Metric_Units(State.Units);
        } else {
            Set_English_Units(State.Units);
        }
        Grid_Frm& F = Placing(20, 10, true);
        Place(10, 5);
        Layout_State& L = State.Layout;
        L.Lay_Heads[1].Description = "ROTOR B2 #8 @ 50.0 psi";
        F.Cmd_Close_Click();
        ASSERT_TRUE(L.Dens_View);
        // Another window switching the units leaves the view as it was
        // computed.
        if (U.Metric) {
            Set_English_Units(State.Units);
        } else {
            Set_Metric_Units(State.Units);
        }
        F.Cur_Tool = Full_Circle; // the view reads whatever the tool
        QLabel& Amt = *F.Lbl_Amt;
        const auto Hover = [&F](double X, double Y) {
            QTest::mouseMove(F.Pic_Grid, F.Pic_Grid->To_Device(QPointF(X, Y)).toPoint());
        };
        const auto Rate = [&](int X, int Y) {
            return QString::number(L.Cell_Map(X, Y) / U.Depth_Round, 'f', U.Decimals);
        };
        ASSERT_NE(L.Cell_Map(13, 8), L.Cell_Map(14, 8));
        ASSERT_NE(L.Cell_Map(13, 8), L.Cell_Map(13, 9));

        // Each cell is drawn half a unit either side of its point: the
        // right half of the cell at 13 is the left half of the one at 14.
        struct Case {
            double X, Y;
            int Cell_X, Cell_Y;
        } Cells[] = {
            {13.0, 8.0, 13, 8}, {13.4, 7.6, 13, 8}, {13.6, 8.2, 14, 8}, {12.9, 8.7, 13, 9}};
        for (const Case& C : Cells) {
            SCOPED_TRACE(testing::Message() << C.X << ", " << C.Y);
            Hover(C.X, C.Y);
            ASSERT_TRUE(Amt.isVisible());
            EXPECT_EQ(Amt.text().trimmed(), Rate(C.Cell_X, C.Cell_Y));
            EXPECT_EQ(Amt.text().trimmed(),
                      F.Rate_Table().item(C.Cell_Y, C.Cell_X)->text().trimmed());
            EXPECT_TRUE(F.Pic_Clrs->isHidden());
        }
        // Near the top the value shows below the pointer, near the bottom
        // above it.
        const int Pointer_Y = F.Pic_Grid->To_Device(QPointF(13, 1.2)).toPoint().y();
        Hover(13, 1.2);
        EXPECT_GT(Amt.y(), Pointer_Y);
        // The pointer's moves over the label reach the canvas.
        const QPoint Into = Amt.geometry().center();
        QTest::mouseMove(F.Pic_Grid, Into);
        const QPointF On = F.Pic_Grid->From_Device(Into);
        EXPECT_EQ(Amt.text().trimmed(), Rate(static_cast<int>(std::floor(On.x() + 0.5)),
                                             static_cast<int>(std::floor(On.y() + 0.5))));
        Hover(13, 9.8);
        EXPECT_LT(Amt.y() + Amt.height(), F.Pic_Grid->To_Device(QPointF(13, 9.8)).y());

        // A blocked cell has no rate; a head is named.
        Hover(3.5, 3);
        EXPECT_TRUE(Amt.isVisible());
        EXPECT_EQ(Amt.text(), "----");
        Hover(10.3, 5.2);
        EXPECT_TRUE(Amt.isVisible());
        EXPECT_EQ(Amt.text(), "ROTOR B2 #8 @ 50.0 psi");

        // Off the drawn cells, over the grey margins, nothing is read; left
        // of the layout the legend comes back.
        for (const QPointF& Off : {QPointF(20.4, 5), QPointF(10, 10.4), QPointF(10, -0.4)}) {
            SCOPED_TRACE(testing::Message() << Off.x() << ", " << Off.y());
            Hover(Off.x(), Off.y());
            EXPECT_FALSE(Amt.isVisible());
            EXPECT_TRUE(F.Pic_Clrs->isHidden());
        }
        Hover(-0.4, 5);
        EXPECT_FALSE(Amt.isVisible());
        EXPECT_FALSE(F.Pic_Clrs->isHidden());
        Window.reset();
    }
}

TEST_F(Evaluation_Test, Blue_Shades_Bring_No_Legend_Back) {
    State.Settings.Dens_Multi = false;
    Grid_Frm& F = Placing();
    Place(10, 5);
    F.Cmd_Close_Click();
    QTest::mouseMove(F.Pic_Grid, F.Pic_Grid->To_Device(QPointF(12, 5)).toPoint());
    EXPECT_TRUE(F.Lbl_Amt->isVisible());
    QTest::mouseMove(F.Pic_Grid, F.Pic_Grid->To_Device(QPointF(-2, 5)).toPoint());
    EXPECT_FALSE(F.Lbl_Amt->isVisible());
    EXPECT_TRUE(F.Pic_Clrs->isHidden());
}

TEST_F(Evaluation_Test, Blue_Shades_Draw_No_Legend) {
    State.Settings.Dens_Multi = false;
    Grid_Frm& F = Placing();
    Place(10, 5);
    F.Cmd_Close_Click();
    ASSERT_TRUE(State.Layout.Dens_View);
    EXPECT_TRUE(F.Pic_Clrs->isHidden());
    // The wettest cell is pure blue; a cell far from the head paler.
    EXPECT_TRUE(Has(F.Pic_Grid->Image(), 0xff0000ff));
}

TEST_F(Evaluation_Test, The_Slider_Rebuilds_At_Its_Size_And_Backup_Restores_The_Layout) {
    Grid_Frm& F = Placing();
    Place(10, 5);
    Layout_State& L = State.Layout;
    F.Cmd_Close_Click();
    struct Case {
        int Value;
        int Points;
        const char* Tip;
    } Cases[] = {{1, 2, "20%"}, {10, 11, "Max"}, {5, 6, "100%"}, {0, 6, "Automatic"}};
    for (const Case& K : Cases) {
        F.Slider1->setValue(K.Value);
        EXPECT_EQ(L.Point_Size, K.Points) << K.Value;
        EXPECT_EQ(F.Pic_Grid->size(), QSize(30 * K.Points, 20 * K.Points)) << K.Value;
        EXPECT_TRUE(F.Slider1->isEnabled());
        F.Slider1_Scroll();
        EXPECT_EQ(F.Slider1->property("Text").toString(), K.Tip);
        EXPECT_EQ(L.Set_Point_Size, 10);
    }
    // A drag shows only the tip; the release rebuilds once.
    F.Slider1->setSliderDown(true);
    F.Slider1->setValue(3);
    EXPECT_EQ(L.Point_Size, 6);
    F.Slider1->setSliderDown(false);
    EXPECT_EQ(L.Point_Size, 4);

    F.Mnu_Undo_Click();
    EXPECT_FALSE(L.Dens_View);
    EXPECT_EQ(L.Point_Size, 10);
    EXPECT_EQ(Layout_File_From(L).Point_Size, 10);
    EXPECT_FALSE(F.Cmd_Close->isHidden());
    EXPECT_TRUE(F.Cmd_Close->isEnabled());
    EXPECT_TRUE(F.Slider1->isHidden());
}

// Backup from the view gives the placing picture back as it was, pixel for
// pixel, whether or not the view was rebuilt at another size meanwhile.
TEST_F(Evaluation_Test, Backup_From_The_View_Gives_The_Placing_Picture_Back_As_It_Was) {
    for (const int Slider : {-1, 8}) {
        SCOPED_TRACE(Slider);
        Grid_Frm& F = Placing(20, 10, true);
        Place(10, 5);
        Place(16, 5);
        F.Draw_Sprinklers();
        const QImage Before = F.Pic_Grid->Image().copy();
        F.Cmd_Close_Click();
        ASSERT_TRUE(State.Layout.Dens_View);
        ASSERT_NE(F.Pic_Grid->Image().size(), Before.size());
        if (Slider >= 0) {
            F.Slider1->setValue(Slider);
        }
        F.Mnu_Undo_Click();
        ASSERT_FALSE(State.Layout.Dens_View);
        const QImage After = F.Pic_Grid->Image();
        ASSERT_EQ(After.size(), Before.size());
        for (int Y = 0; Y < Before.height(); ++Y) {
            for (int X = 0; X < Before.width(); ++X) {
                ASSERT_EQ(After.pixel(X, Y), Before.pixel(X, Y)) << X << "," << Y;
            }
        }
        EXPECT_EQ(F.Pic_Grid->Composed_Image(), Before) << "nothing left on the transient layer";
    }
}

TEST_F(Evaluation_Test, A_Second_Evaluation_After_Backup_Shows_The_Moved_Head) {
    Grid_Frm& F = Placing();
    Place(5, 5);
    Layout_State& L = State.Layout;
    F.Cmd_Close_Click();
    const std::int16_t Near_First = L.Cell_Map(5, 5);
    F.Mnu_Undo_Click();
    L.Lay_Heads[1].X = 15;
    F.Cmd_Close_Click();
    ASSERT_TRUE(L.Dens_View);
    EXPECT_LT(L.Cell_Map(5, 5), Near_First);
    EXPECT_EQ(L.Cell_Map(15, 5), Near_First);
    EXPECT_EQ(L.Point_Size, 6);
    EXPECT_EQ(L.Set_Point_Size, 10);
}

TEST_F(Evaluation_Test, Data_Directory_And_Closing_The_Sprinkler_Frame_Leave_The_View_First) {
    struct Case {
        const char* Name;
        std::function<void(Grid_Frm&)> Command;
    } Cases[] = {
        {"data directory", [](Grid_Frm& F) { F.Toolbar1_ButtonClick("Data Directory"); }},
        {"edit sprinklers, close",
         [](Grid_Frm& F) {
             F.Toolbar1_ButtonClick("Edit Sprinklers");
             F.Cmd_Close_Head->click();
         }},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Grid_Frm& F = Placing();
        // The lists show the lines selected, as a list file leaves them.
        for (QComboBox* List : F.Cmb_Sprs) {
            const QSignalBlocker Quiet(List);
            List->addItem(QStringLiteral("ROTOR"));
            List->setCurrentIndex(0);
        }
        Place(10, 5);
        Layout_State& L = State.Layout;
        const QSize Layout_Canvas = F.Pic_Grid->size();
        F.Cmd_Close_Click();
        ASSERT_TRUE(L.Dens_View);
        ASSERT_EQ(L.Point_Size, 6);

        K.Command(F);
        // The layout is shown again at its own size, in the placing phase.
        EXPECT_FALSE(L.Dens_View);
        EXPECT_TRUE(L.Place_Phase);
        EXPECT_EQ(L.Point_Size, 10);
        EXPECT_EQ(F.Pic_Grid->size(), Layout_Canvas);
        EXPECT_TRUE(F.Slider1->isHidden());
        EXPECT_TRUE(F.Cmd_SC->isHidden());
        EXPECT_FALSE(F.Cmd_Close->isHidden());
        EXPECT_FALSE(F.Pic_XY->isHidden());
        EXPECT_EQ(F.Cmd_Clear->property("Tag").toString(), "0");
        EXPECT_FALSE(F.Buttons.at("Copy Densogram")->isEnabled());
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            QApplication::processEvents();
            F.grab().save(QString::fromLocal8Bit(Dir) + "/left_view_" +
                          QString::number(&K - Cases) + ".png");
        }
        // A click places on the layout; Backup takes that head back.
        float X = 15;
        float Y = 5;
        F.Pic_Grid_MouseDown(1, 0, X, Y);
        ASSERT_EQ(L.Lay_Head_Count(), 2);
        F.Mnu_Undo_Click();
        EXPECT_EQ(L.Lay_Head_Count(), 1);
        EXPECT_FALSE(L.Dens_View);
        // "Show densogram" again keeps the layout's own point size.
        F.Cmd_Close_Click();
        ASSERT_TRUE(L.Dens_View);
        EXPECT_EQ(L.Set_Point_Size, 10);
        Window.reset();
        State.Layout = Layout_State{};
    }
}

TEST_F(Evaluation_Test, A_Unit_Switch_In_The_Grid_Window_Changes_Neither_Label_Nor_Evaluation) {
    Grid_Frm& F = Placing(20, 10);
    Place(10, 5);
    Layout_State& L = State.Layout;
    F.Cmd_Close_Click();
    const Layout_Results English = L.Results;
    const Unit_Set English_Set = L.Result_Units;
    ASSERT_EQ(English_Set.Depth_Round, 1000);
    F.Mnu_Undo_Click();
    const QString Label = F.Lbl_Grid->text();
    ASSERT_EQ(Label.toStdString(), "&Grid Size: 20.0' x 10.0', 1 Unit = 1.0'");
    const float Radius = L.Spr_Types[Quarter_Circle].Radius;

    // The grid window switches the program to metric units.
    Full_Grids Grids(State, Full_Grids_Services{});
    Grids.Mnu_Metric_Click();
    ASSERT_EQ(State.Units.Unit_System, Metric_System);
    const Unit_Set Metric_Set = State.Units.Cur_Units;

    F.Cmd_Close_Click();
    ASSERT_TRUE(L.Dens_View);
    EXPECT_EQ(L.Result_Units, English_Set);
    EXPECT_EQ(L.Results.Stat_Mean, English.Stat_Mean);
    EXPECT_EQ(L.Results.Stat_CU, English.Stat_CU);
    EXPECT_TRUE(F.Lbl_Xy[1]->text().startsWith("Appl Rate(In/Hr): Min "));
    F.Mnu_Undo_Click();
    EXPECT_EQ(F.Lbl_Grid->text(), Label);
    // The area determination reloaded the quarter circle in feet.
    EXPECT_EQ(L.Spr_Types[Quarter_Circle].Radius, Radius);
    // The program's units are as the grid window left them.
    EXPECT_EQ(State.Units.Unit_System, Metric_System);
    EXPECT_EQ(State.Units.Cur_Units, Metric_Set);
    EXPECT_EQ(State.Units.Value_Round, 10);
}

TEST_F(Evaluation_Test, Sc_Windows_Follow_The_Last_Search_Only) {
    Grid_Frm& F = Placing(20, 10);
    Place(5, 5);
    Place(15, 5);
    Layout_State& L = State.Layout;
    F.Cmd_Close_Click();
    // No SC yet: no marks.
    EXPECT_FALSE(Has(F.Pic_Grid->Composed_Image(), Dry_Red));

    Answer_SC("16");
    F.Cmd_SC_Click();
    const Layout_Results First = L.Results;
    ASSERT_GE(First.Stat_SC, 1);
    EXPECT_EQ(First.Win_Rows, 4);
    EXPECT_EQ(Label(4).toStdString(), SC_Status_Text(First));
    EXPECT_FALSE(F.Cmd_Compare->isHidden());
    // The layout can now be added to the comparison list.
    EXPECT_TRUE(F.Cmd_Compare->isEnabled());
    EXPECT_TRUE(F.mnu_Ad_Comp->isEnabled());
    EXPECT_TRUE(Only_Outline(F.Pic_Grid->Composed_Image(), Dry_Red,
                             Window_Pixels(First.Dry_Col, First.Dry_Row, 4, 4)));

    Answer_SC("36");
    F.Cmd_SC_Click();
    const Layout_Results Second = L.Results;
    ASSERT_EQ(Second.Win_Rows, 6);
    const QImage Shown = F.Pic_Grid->Composed_Image();
    EXPECT_TRUE(Only_Outline(Shown, Dry_Red, Window_Pixels(Second.Dry_Col, Second.Dry_Row, 6, 6)));
    // The persistent image holds the densogram alone.
    EXPECT_FALSE(Has(F.Pic_Grid->Image(), Dry_Red));

    // A dialog closed without OK changes nothing.
    Script->On_Modal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    F.Cmd_SC_Click();
    EXPECT_EQ(L.Results.Stat_SC, Second.Stat_SC);
    EXPECT_EQ(L.Results.Lay_SC_Area, Second.Lay_SC_Area);
    EXPECT_EQ(Label(4).toStdString(), SC_Status_Text(Second));
    EXPECT_EQ(F.Pic_Grid->Composed_Image(), Shown);

    // A rebuild at another size keeps the SC and its windows.
    F.Slider1->setValue(8);
    EXPECT_EQ(L.Point_Size, 9);
    EXPECT_EQ(L.Results.Stat_SC, Second.Stat_SC);
    EXPECT_TRUE(Only_Outline(F.Pic_Grid->Composed_Image(), Dry_Red,
                             Window_Pixels(Second.Dry_Col, Second.Dry_Row, 6, 6)));

    // Backup forgets it.
    F.Mnu_Undo_Click();
    EXPECT_EQ(L.Results.Stat_SC, -1);
    EXPECT_TRUE(F.Cmd_Compare->isHidden());
    EXPECT_FALSE(F.mnu_Ad_Comp->isEnabled());
}

// ---- The comparison entry ----------------------------------------------------

TEST_F(Evaluation_Test, Adding_To_The_Comparison_List_Asks_A_Description_And_Stores_The_Sc) {
    struct Case {
        const char* Label;
        bool Metric;
        float Unit_Length;
        const char* Spacing;
        const char* Window_Unit;
        const char* Mark;
    } Cases[] = {{"English, 1 ft units", false, 1.0f, "20.0' x 10.0'", "Feet", "'"},
                 {"metric, 0.5 m units", true, 0.5f, "10.0M x 5.0M", "Meters", "M"}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Label);
        State.Compare = {};
        if (K.Metric) {
            State.Units.Unit_System = Metric_System;
            Set_Metric_Units(State.Units);
        } else {
            State.Units.Unit_System = English_System;
            Set_English_Units(State.Units);
        }
        Grid_Frm& F = Placing(20, 10);
        Layout_State& L = State.Layout;
        L.Unit_Length = K.Unit_Length;
        L.Layout_File = "/data/field one.lyt";
        Place(5, 5);
        Place(15, 5);
        F.Cmd_Close_Click();
        ASSERT_EQ(L.Result_Units.Dist_Mark, K.Mark);
        Answer_SC("4");
        F.Cmd_SC_Click();
        ASSERT_GE(L.Results.Stat_SC, 1);

        // Cancel and an emptied box add nothing.
        Script->Answer_Input(std::nullopt);
        F.Cmd_Compare_Click();
        Script->Answer_Input(QString());
        F.mnu_Ad_Comp->trigger();
        EXPECT_EQ(State.Compare.Compare_Count, 0);

        Script->Clear_Log();
        Script->Answer_Input(QStringLiteral("North field \u00e9"));
        F.mnu_Ad_Comp->trigger();
        const auto Asked = Script->Log();
        ASSERT_FALSE(Asked.empty());
        EXPECT_EQ(Asked[0].What, platform::Shown::Kind::Input);
        EXPECT_EQ(Asked[0].Text, "Enter a Description");
        EXPECT_EQ(Asked[0].Title, "OLPRA");
        ASSERT_EQ(State.Compare.Compare_Count, 1);
        const Compare_Entry& E = State.Compare.Compare_List[1];
        EXPECT_EQ(E.Description, "North field \xe9");
        EXPECT_EQ(E.Spacing_Text, K.Spacing);
        EXPECT_EQ(E.System_Type, 6);
        EXPECT_FLOAT_EQ(
            E.SC, static_cast<float>(Leading_Number(Format_Pattern(L.Results.Stat_SC, "#0.00"))));
        // The window actually searched: its cells times the square of a unit.
        const double Area = L.Results.Win_Rows * L.Results.Win_Cols * K.Unit_Length * K.Unit_Length;
        EXPECT_EQ(E.SC_Window_Text,
                  " (" + Format_Pattern(Area, "#0.0") + " SQ " + K.Window_Unit + ")");
        Window.reset();
    }
}

TEST_F(Evaluation_Test, The_Input_Box_Offers_The_Layout_File_And_Refuses_An_Overlong_Description) {
    Grid_Frm& F = Placing(20, 10);
    State.Layout.Layout_File = "/data/field one.lyt";
    Place(10, 5);
    F.Cmd_Close_Click();
    Answer_SC("4");
    F.Cmd_SC_Click();

    Script->Clear_Log();
    Script->Answer_Input(QString(32768, QLatin1Char('x')));
    F.Cmd_Compare_Click();
    EXPECT_EQ(State.Compare.Compare_Count, 0);
    ASSERT_GE(Script->Log().size(), 1U);
    EXPECT_EQ(Script->Log()[0].What, platform::Shown::Kind::Input);
    EXPECT_EQ(Script->Log()[0].File_Name, "/data/field one.lyt");
    ASSERT_EQ(Script->Messages().size(), 1U);
    EXPECT_EQ(Script->Beeps(), 1);
    // Exactly the longest a comparison file keeps is taken.
    Script->Answer_Input(QString(32767, QLatin1Char('x')));
    F.Cmd_Compare_Click();
    EXPECT_EQ(State.Compare.Compare_Count, 1);
    // Twice the same layout gives two entries.
    Script->Answer_Input(QStringLiteral("  "));
    F.Cmd_Compare_Click();
    ASSERT_EQ(State.Compare.Compare_Count, 2);
    EXPECT_EQ(State.Compare.Compare_List[2].Description, "  ");
}

TEST_F(Evaluation_Test, No_Window_Inside_The_Area_Marks_Nothing_And_Offers_Nothing) {
    Grid_Frm& F = Placing(20, 10);
    Place(10, 5);
    F.Cmd_Close_Click();
    // A search that finds a window offers the layout ...
    Answer_SC("16");
    F.Cmd_SC_Click();
    ASSERT_GE(State.Layout.Results.Stat_SC, 1);
    ASSERT_FALSE(F.Cmd_Compare->isHidden());
    // ... one that finds none takes the offer back: a window of 14 x 14
    // units cannot lie inside 10 rows.
    Answer_SC("200");
    F.Cmd_SC_Click();
    EXPECT_EQ(State.Layout.Results.Stat_SC, 0);
    EXPECT_EQ(Label(4).toStdString(), Uniformity_Text(State.Layout.Results) + " No window fits");
    EXPECT_TRUE(F.Cmd_Compare->isHidden());
    EXPECT_FALSE(F.mnu_Ad_Comp->isEnabled());
    Script->Answer_Input(QStringLiteral("No window"));
    F.mnu_Ad_Comp->trigger();
    F.Cmd_Compare_Click();
    EXPECT_EQ(State.Compare.Compare_Count, 0);
    F.Slider1->setValue(2);
    for (const QImage& I : {F.Pic_Grid->Composed_Image(), F.Pic_Grid->Image()}) {
        EXPECT_FALSE(Has(I, Dry_Red));
    }
}

TEST_F(Evaluation_Test, The_Copy_Holds_The_Marks_Less_A_Pixel_Each_Way_And_Freezes_The_View) {
    Grid_Frm& F = Placing();
    Place(5, 5);
    Place(15, 5);
    F.Cmd_Close_Click();
    Answer_SC("16");
    F.Cmd_SC_Click();
    F.Toolbar1_ButtonClick("Copy Densogram");
    const QImage Copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(Copied.size(), QSize(179, 119));
    EXPECT_TRUE(Has(Copied, Dry_Red));
    EXPECT_TRUE(Has(F.Pic_Grid->Image(), Dry_Red));
    for (QWidget* Hidden :
         {static_cast<QWidget*>(F.Cmd_SC), static_cast<QWidget*>(F.Cmd_Grid),
          static_cast<QWidget*>(F.Slider1), static_cast<QWidget*>(F.Cmd_Compare)}) {
        EXPECT_TRUE(Hidden->isHidden());
    }
    EXPECT_FALSE(F.Mnu_SC->isVisible());
}

// A failed evaluation says which file failed and why, and leaves the layout
// on screen in its placing phase, its canvas drawn, ready to be mended.
TEST_F(Evaluation_Test, A_Failed_Evaluation_Names_The_File_And_Leaves_The_Layout_On_Screen) {
    struct Case {
        const char* Name;
        const char* File;
        bool No_Area;
        const char* Text;
        const char* Detail; // in the text after the first line
        const char* Title;
        platform::Msg_Icon Icon;
        int Beeps;
    } Cases[] = {
        {"no area", "ROTOR.PRF", true, "No irrigated area to evaluate", "", "OLPRA",
         platform::Msg_Icon::Exclamation, 1},
        {"missing file", "NONE.PRF", false, "Invalid data in Sprinkler: ", "NONE.PRF", "OLPRA",
         platform::Msg_Icon::None, 1},
        {"damaged grid", "BAD.GRD", false, "", "BAD.GRD", "Olpra", platform::Msg_Icon::Exclamation,
         2},
        {"audit grid", "AUDIT.DTA", false, "Bad file - ", "water-audit", "OLPRA",
         platform::Msg_Icon::Exclamation, 1},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Grid_Frm& F = Placing();
        Put(Data_Folder + "BAD.GRD", "not a grid\r\n");
        Put_Audit_Grid(Data_Folder + "AUDIT.DTA");
        Place(10, 5);
        Layout_State& L = State.Layout;
        // The head names another file, as a layout file may: the window
        // knows no test of it yet.
        L.Lay_Heads[1].Profile_File = K.File;
        L.Lay_Heads[1].Placed_Test.reset();
        if (K.No_Area) {
            for (int Y = 1; Y <= L.Lay_Height; ++Y) {
                for (int X = 1; X <= L.Lay_Width; ++X) {
                    L.Cell_Map(X, Y) = -1;
                }
            }
        }
        F.Draw_Sprinklers();
        const QImage Layout_Picture = F.Pic_Grid->Image().copy();
        Script->Clear_Log();
        F.Cmd_Close_Click();
        EXPECT_TRUE(L.Lay_Cancel);
        EXPECT_FALSE(Has_Layout_Results(L));
        const auto Shown = Script->Messages();
        ASSERT_EQ(Shown.size(), 1U);
        const QString Text = Shown[0].Text;
        EXPECT_TRUE(Text.startsWith(K.Text)) << Text.toStdString();
        EXPECT_TRUE(Text.contains(K.Detail)) << Text.toStdString();
        // One separator between the folder and the file's name.
        EXPECT_FALSE(Text.contains("//")) << Text.toStdString();
        if (!K.No_Area && std::string(K.Name) != "damaged grid") {
            EXPECT_TRUE(Text.contains(QString::fromStdString(Data_Folder + K.File)))
                << Text.toStdString();
        }
        EXPECT_EQ(Shown[0].Title, K.Title);
        EXPECT_EQ(Shown[0].Icon, K.Icon);
        EXPECT_EQ(Script->Beeps(), K.Beeps);

        // The layout, as Backup brings it back.
        EXPECT_FALSE(L.Dens_View);
        EXPECT_TRUE(L.Place_Phase);
        EXPECT_EQ(L.Point_Size, 10);
        EXPECT_FALSE(F.Pic_Grid->isHidden());
        EXPECT_FALSE(F.Cmd_Close->isHidden());
        EXPECT_TRUE(F.Cmd_SC->isHidden());
        EXPECT_EQ(F.Cmd_Clear->property("Tag").toString(), "0");
        EXPECT_TRUE(F.isEnabled());
        EXPECT_EQ(L.Lay_Head_Count(), 1);
        // Its canvas shows the layout as it was, pixel for pixel.
        EXPECT_TRUE(F.Pic_Grid->Image() == Layout_Picture);
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            F.grab().save(QString::fromLocal8Bit(Dir) + "/failed_" + K.Name + ".png");
        }
        // Mended, it evaluates.
        if (!K.No_Area) {
            L.Lay_Heads[1].Profile_File = "ROTOR.PRF";
            L.Lay_Heads[1].Placed_Test.reset();
            F.Cmd_Close_Click();
            EXPECT_TRUE(L.Dens_View);
            EXPECT_TRUE(Has_Layout_Results(L));
        }
        Window.reset();
        State.Layout = Layout_State{};
    }
}

TEST_F(Evaluation_Test, Print_After_A_Failed_Evaluation_Is_Refused_Until_One_Succeeds) {
    Grid_Frm& F = Placing();
    Place(10, 5);
    Layout_State& L = State.Layout;
    F.Cmd_Close_Click();
    ASSERT_TRUE(Has_Layout_Results(L));
    F.Mnu_Undo_Click();
    L.Lay_Heads[1].Profile_File = "NONE.PRF";
    F.Cmd_Close_Click();
    ASSERT_TRUE(L.Lay_Cancel);
    EXPECT_FALSE(Has_Layout_Results(L));

    // The layout is back: Clear clears again, and the SC command shows no
    // dialog: there are no figures.
    int Shown = 0;
    Script->On_Modal([&Shown](QDialog&) {
        ++Shown;
        return static_cast<int>(QDialog::Rejected);
    });
    Script->Clear_Log();
    L.Lay_Saved = true;
    EXPECT_EQ(F.Mnu_Clear->text(), "&Clear");
    F.Cmd_SC_Click();
    EXPECT_EQ(Shown, 0);
    EXPECT_TRUE(L.Lay_Saved);

    // An evaluation that succeeds: print shows its dialog.
    L.Lay_Heads[1].Profile_File = "ROTOR.PRF";
    F.Cmd_Close_Click();
    ASSERT_TRUE(Has_Layout_Results(L));
    F.Mnu_Clear->trigger();
    EXPECT_EQ(Shown, 1);
}

TEST_F(Evaluation_Test, The_Window_Is_Locked_While_The_Evaluation_Runs) {
    Grid_Frm& F = Placing();
    Place(10, 5);
    bool Checked = false;
    QTimer::singleShot(0, &F, [&] {
        Checked = true;
        EXPECT_FALSE(F.isEnabled());
        EXPECT_FALSE(F.Menu_Bar()->isEnabled());
        // A second start while the first runs does nothing.
        const std::string Text = F.Lbl_Xy[4]->text().toStdString();
        F.Cmd_Close_Click();
        EXPECT_EQ(F.Lbl_Xy[4]->text().toStdString(), Text);
    });
    F.Cmd_Close_Click();
    EXPECT_TRUE(Checked);
    EXPECT_TRUE(F.isEnabled());
    EXPECT_TRUE(F.Menu_Bar()->isEnabled());
    EXPECT_GT(State.Layout.Results.Stat_Mean, 0);
}

TEST_F(Evaluation_Test, An_Opened_Layout_Shows_The_Engines_Figures) {
    test::Write_Profile_File(Data_Folder + "ROTOR.PRF", {test::Profile_Record()});
    Layout_File_Image Image;
    Image.Lay_Width = 24;
    Image.Lay_Height = 16;
    Image.Point_Size = 8;
    Image.Place_Phase = true;
    for (const auto& [X, Y] : std::vector<std::pair<float, float>>{{4, 4}, {20, 4}, {4, 12}}) {
        Image.Lay_Heads.push_back(Rotor_Head(X, Y));
    }
    Put(Data_Folder + "three.lyt", Format_Layout_File(Image));
    Grid_Frm& F = Open();
    Select_All_Types();
    Script->Answer_File(QString::fromStdString(Data_Folder + "three.lyt"));
    F.Mnu_Open_Click();
    Layout_State& L = State.Layout;
    ASSERT_TRUE(L.Place_Phase);
    ASSERT_EQ(L.Lay_Head_Count(), 3);
    F.Cmd_Close_Click();
    ASSERT_TRUE(L.Dens_View);

    Layout_Coverage Coverage;
    Coverage.Cell_Map = L.Cell_Map;
    Coverage.Lay_Width = L.Lay_Width;
    Coverage.Lay_Height = L.Lay_Height;
    Coverage.Unit_Length = L.Unit_Length;
    Stat_Results Stats;
    Hist_State Hist;
    Calc_Layout_Stats(Coverage, State.Units.Cur_Units, Stats, Hist);
    ASSERT_GT(Stats.Stat_Mean, 0);
    EXPECT_EQ(Label(4).toStdString(), "DU = " + Format_Pattern(Stats.Stat_DU, "#0%") +
                                          " CU = " + Format_Pattern(Stats.Stat_CU, "#0%"));
    EXPECT_EQ(L.Set_Point_Size, 8);
}

TEST_F(Evaluation_Test, A_Placing_Layout_Opened_Without_A_Selected_Line_Opens_With_The_Pointer) {
    Layout_File_Image Image;
    Image.Lay_Width = 20;
    Image.Lay_Height = 10;
    Image.Point_Size = 10;
    Image.Place_Phase = true;
    Image.Lay_Heads.push_back(Rotor_Head(10, 5));
    Put(Data_Folder + "one.lyt", Format_Layout_File(Image));
    Grid_Frm& F = Open();
    Layout_State& L = State.Layout;
    for (const Spr_Type& T : L.Spr_Types) {
        ASSERT_LT(T.Sel_Index, 0);
    }
    Script->Answer_File(QString::fromStdString(Data_Folder + "one.lyt"));
    F.Mnu_Open_Click();
    ASSERT_EQ(L.Lay_Head_Count(), 1);

    // One phase: placing, by the flags and by the controls.
    EXPECT_TRUE(L.Place_Phase);
    EXPECT_FALSE(L.Dens_View);
    EXPECT_EQ(F.Tool_Pic_Base, 3);
    EXPECT_EQ(F.Cur_Tool, 7);
    EXPECT_TRUE(F.Cmd_Spr->isHidden());
    EXPECT_FALSE(F.Cmd_Close->isHidden());
    for (int I = 0; I <= 10; ++I) {
        EXPECT_EQ(F.Mnu_Spr[static_cast<std::size_t>(I)]->isVisible(), I >= 3) << I;
    }
    for (QToolButton* Tool : F.Img_Tools) {
        EXPECT_FALSE(Tool->isHidden());
    }
    // The area was determined: the outer ring is outside.
    EXPECT_EQ(L.Cell_Map(-1, 5), -1);
    EXPECT_EQ(L.Cell_Map(21, 5), -1);
    EXPECT_EQ(L.Cell_Map(10, 5), 0);
    // A click picks the head; a click elsewhere draws nothing and places
    // nothing.
    float X = 10;
    float Y = 5;
    F.Pic_Grid_MouseDown(1, 0, X, Y);
    F.Pic_Grid_MouseUp(1, 0, X, Y);
    EXPECT_EQ(L.Picked_Head, 1);
    X = 4;
    Y = 4;
    F.Pic_Grid_MouseDown(1, 0, X, Y);
    F.Pic_Grid_MouseUp(1, 0, X, Y);
    EXPECT_EQ(L.Num_Pts(), 0);
    EXPECT_EQ(L.Lay_Head_Count(), 1);
    // A sprinkler tool is refused until a line is selected.
    Script->Clear_Log();
    F.Img_Tools_Click(Full_Circle);
    EXPECT_EQ(F.Cur_Tool, 7);
    ASSERT_EQ(Script->Messages().size(), 1U);
    EXPECT_EQ(Script->Messages()[0].Text, "No sprinkler selected");
    // The coverage is computed from the heads' own data.
    test::Write_Profile_File(Data_Folder + "ROTOR.PRF", {test::Profile_Record()});
    F.Cmd_Close_Click();
    EXPECT_TRUE(L.Dens_View);
    EXPECT_TRUE(Has_Layout_Results(L));
}

TEST_F(Evaluation_Test, Close_Layout_Turns_Off_Every_Layout_Command_And_Nothing_Brings_It_Back) {
    enum class Phase { Drawing, Placing, Densogram };
    for (const Phase P : {Phase::Drawing, Phase::Placing, Phase::Densogram}) {
        SCOPED_TRACE(static_cast<int>(P));
        Grid_Frm& F = Placing();
        Layout_State& L = State.Layout;
        Place(10, 5);
        if (P == Phase::Drawing) {
            Setup_Layout(20, 10);
            L.Poly_Info = {{4, 0}, {2, 2}, {5, 2}, {5, 4}, {2, 4}, {2, 2}, {0, 0}};
            L.Num_Poly = 1;
        } else if (P == Phase::Densogram) {
            F.Cmd_Close_Click();
            ASSERT_TRUE(L.Dens_View);
        }
        L.Lay_Saved = true;
        const Layout_State Before = L;
        F.Mnu_Exit_Click(1);
        ASSERT_FALSE(L.Layout_Open);

        for (const char* Key :
             {"Edit Grid", "Backup", "Change Heads", "Run Time", "Fill Across", "Fill Down",
              "Fill Across Down", "Degree", "Save Layout File", "Copy Densogram"}) {
            EXPECT_FALSE(F.Buttons.at(Key)->isEnabled()) << Key;
        }
        for (QAction* Item :
             {F.Mnu_Undo, F.Mnu_Heads, F.Mnu_Grid_Size, F.Mnu_Run_Time, F.Mnu_Across, F.Mnu_Down,
              F.Mnu_AandD, F.Mnu_Save[0], F.Mnu_Save[1], F.Mnu_Command->menuAction(),
              F.Mnu_Tool->menuAction(), F.Mnu_Fill->menuAction()}) {
            EXPECT_FALSE(Item->isEnabled()) << Item->text().toStdString();
        }
        // The unit switch belongs to the no-layout state.
        EXPECT_TRUE(F.Buttons.at("English Units")->isEnabled());
        EXPECT_TRUE(F.Buttons.at("Metric Units")->isEnabled());

        // However they are reached, the commands leave the closed layout
        // closed and as it was, and show no dialog.
        Script->Clear_Log();
        F.Mnu_Undo_Click();
        F.Cmd_Close_Click();
        F.Cmd_Clear_Click();
        F.Cmd_Spr_Click();
        F.Cmd_Anchor_Click();
        F.Cmd_SC_Click();
        F.Mnu_Across_Click();
        F.Mnu_Heads_Click();
        F.Mnu_Run_Time_Click();
        F.Mnu_Grid_Size_Click();
        F.Mnu_Spr_Click(10);
        EXPECT_TRUE(Script->Log().empty());
        EXPECT_FALSE(L.Layout_Open);
        EXPECT_TRUE(F.Pic_Grid->isHidden());
        EXPECT_TRUE(F.Pic_ToolBar->isHidden());
        EXPECT_EQ(L.Lay_Heads, Before.Lay_Heads);
        EXPECT_EQ(L.Poly_Info, Before.Poly_Info);
        EXPECT_EQ(L.Place_Phase, Before.Place_Phase);
        EXPECT_EQ(L.Point_Size, Before.Point_Size);
        EXPECT_TRUE(L.Lay_Saved);

        // Open shows a layout and gives the commands back.
        Put(Data_Folder + "back.lyt", Format_Layout_File(Layout_File_From(Before)));
        Script->Answer_File(QString::fromStdString(Data_Folder + "back.lyt"));
        F.Mnu_Open_Click();
        EXPECT_TRUE(L.Layout_Open);
        EXPECT_TRUE(F.Mnu_Command->menuAction()->isEnabled());
        EXPECT_TRUE(F.Mnu_Tool->menuAction()->isEnabled());
        EXPECT_TRUE(F.Buttons.at("Backup")->isEnabled());
        EXPECT_TRUE(F.Mnu_Save[0]->isEnabled());
        EXPECT_EQ(F.Cmd_Close->isHidden(), P == Phase::Drawing);
        Window.reset();
        State.Layout = Layout_State{};
    }
}

// The strip's "x" closes the layout shown as a densogram: nothing of the
// view stays painted on the window, neither the canvas nor the legend nor
// the rate table.
TEST_F(Evaluation_Test, The_Strips_X_Leaves_Nothing_Of_The_View_Painted) {
    State.Settings.Dens_Multi = true;
    Grid_Frm& F = Placing(30, 20);
    Place(10, 10);
    Place(20, 10);
    F.Cmd_Close_Click();
    ASSERT_TRUE(State.Layout.Dens_View);
    F.Cmd_Grid_Click();
    ASSERT_FALSE(F.Pic_Clrs->isHidden());
    ASSERT_FALSE(F.Grid_APR->isHidden());
    State.Layout.Lay_Saved = true;
    QApplication::processEvents();

    QTest::mouseClick(F.Cmd_X, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(State.Layout.Layout_Open);
    for (QWidget* View : std::initializer_list<QWidget*>{F.Pic_Grid, F.Pic_ToolBar, F.Pic_Clrs,
                                                         F.Grid_APR, F.HScroll1, F.VScroll1}) {
        EXPECT_FALSE(View->isVisible()) << View->metaObject()->className();
    }
    // Below the toolbars the window shows its own background only.
    const QImage Shot = F.grab().toImage();
    if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
        Shot.save(QString::fromLocal8Bit(Dir) + "/closed_layout.png");
    }
    const int Top = F.Toolbar1->geometry().bottom() + 40;
    const QRgb Background = Shot.pixel(Shot.width() / 2, Shot.height() - 5);
    int Painted = 0;
    for (int Y = Top; Y < Shot.height(); ++Y) {
        for (int X = 0; X < Shot.width(); ++X) {
            Painted += Shot.pixel(X, Y) != Background ? 1 : 0;
        }
    }
    EXPECT_EQ(Painted, 0);
}

// The description of the sprinkler of the chosen tool stays in its place in
// the strip: it is drawn over none of the strip's boxes and buttons, and a
// description too long for its place ends elided.
TEST_F(Evaluation_Test, The_Tools_Description_Keeps_To_Its_Place_In_The_Strip) {
    Test_Info_Rec Spray = test::Profile_Record();
    Spray.Set(Test_Field::Sprinkler_Name, "SPRAY 12");
    Spray.Set(Test_Field::Sprinkler_Model, "S12");
    Spray.Set(Test_Field::Nozzle_Size, "12F");
    Spray.Set(Test_Field::Base_Pressure, "40");
    test::Write_Profile_File(Data_Folder + "SPRAY.PRF", {Spray});
    Grid_Frm& F = Placing();
    State.Layout.Spr_Lists[Full_Circle] = {{"SPRAY.PRF", 1}};
    State.Layout.Spr_List_Texts[Full_Circle] = {"SPRAY 12"};
    F.Cmb_Sprs[Full_Circle]->addItem(QStringLiteral("SPRAY 12"));
    F.Cmb_Sprs[Full_Circle]->setCurrentIndex(0);
    QTest::mouseClick(F.Img_Tools[Full_Circle], Qt::LeftButton);
    QApplication::processEvents();
    QLabel* Label = F.Lbl_Xy[4];
    ASSERT_TRUE(Label->isVisible());
    // The label keeps the whole text, which placing reads back.
    EXPECT_EQ(Label->text(), QStringLiteral("SPRAY 12 S12 12F @ 40.0 psi"));
    for (const int Width : {900, 640}) {
        SCOPED_TRACE(Width);
        F.resize(Width, 700);
        QApplication::processEvents();
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            F.grab().save(QString::fromLocal8Bit(Dir) +
                          QStringLiteral("/tool_label_%1.png").arg(Width));
        }
        const QRect Place = Label->geometry();
        EXPECT_TRUE(F.Pic_ToolBar->rect().contains(Place));
        for (QWidget* Other : F.Pic_ToolBar->findChildren<QWidget*>()) {
            if (Other == Label || !Other->isVisible()) {
                continue;
            }
            const QRect At(Other->mapTo(F.Pic_ToolBar, QPoint(0, 0)), Other->size());
            EXPECT_FALSE(Place.intersects(At)) << Other->toolTip().toStdString();
        }
    }
}

// The command strip in every phase and at every width: no control, button or
// icon stands over another, the close button keeps right of the strip's
// controls, and every label's text fits where the window leaves room.
TEST_F(Evaluation_Test, Nothing_In_The_Strip_Stands_Over_Anything_Else) {
    test::Write_Profile_File(Data_Folder + "ROTOR.PRF", {test::Profile_Record()});
    Grid_Frm& F = Open();
    Setup_Layout(20, 10);
    // Every visible widget of the strip, in the strip's coordinates.
    const auto Check = [&F](const char* Phase) {
        for (const int Width : {1100, 900, 640, 420, 300}) {
            SCOPED_TRACE(testing::Message() << Phase << ", " << Width << " px");
            F.resize(Width, 700);
            QApplication::processEvents();
            std::vector<QWidget*> Shown;
            for (QWidget* W : F.Pic_ToolBar->findChildren<QWidget*>()) {
                // A box's own parts and the coordinate strip's frame are
                // not controls of their own; a label left no room draws
                // nothing.
                if (W->isVisible() && W->width() > 0 && W != F.Pic_XY &&
                    W->parentWidget() != nullptr &&
                    (W->parentWidget() == F.Pic_ToolBar || W->parentWidget() == F.Pic_XY)) {
                    Shown.push_back(W);
                }
            }
            ASSERT_GT(Shown.size(), 3u);
            const auto At = [&F](QWidget* W) {
                return QRect(W->mapTo(F.Pic_ToolBar, QPoint(0, 0)), W->size());
            };
            const auto Name = [](QWidget* W) {
                const auto* L = qobject_cast<QLabel*>(W);
                return (L != nullptr ? L->text() : W->toolTip()).toStdString();
            };
            for (std::size_t I = 0; I < Shown.size(); ++I) {
                for (std::size_t J = I + 1; J < Shown.size(); ++J) {
                    EXPECT_FALSE(At(Shown[I]).intersects(At(Shown[J])))
                        << Name(Shown[I]) << " / " << Name(Shown[J]);
                }
                // The labels end elided where their text is longer than
                // their room; a window of a usual width has room for them.
                auto* L = qobject_cast<QLabel*>(Shown[I]);
                if (L != nullptr && Width >= 900) {
                    const QString Text = QString(L->text()).remove(QLatin1Char('&'));
                    EXPECT_LE(L->fontMetrics().horizontalAdvance(Text), L->width()) << Name(L);
                }
            }
        }
    };
    Check("drawing");
    Select_All_Types();
    F.Cmd_Spr_Click();
    ASSERT_TRUE(State.Layout.Place_Phase);
    Place(10, 5);
    Check("placing");
    F.Cmd_Close_Click();
    ASSERT_TRUE(State.Layout.Dens_View);
    Check("densogram");
    F.Mnu_Undo_Click();
    ASSERT_FALSE(State.Layout.Dens_View);
    Check("placing again");
}

TEST_F(Evaluation_Test, An_Open_From_Another_Folder_Moves_The_Lists_Only_When_It_Opens) {
    struct Case {
        const char* Name;
        bool Damaged;
        bool Has_List;
        platform::Msg_Result Answer;
        bool Opens;
    } Cases[] = {
        {"damaged file", true, true, platform::Msg_Result::Yes, false},
        {"no list, No", false, false, platform::Msg_Result::No, false},
        {"no list, Cancel", false, false, platform::Msg_Result::Cancel, false},
        {"no list, Yes", false, false, platform::Msg_Result::Yes, true},
        {"a list", false, true, platform::Msg_Result::Yes, true},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        QTemporaryDir Other_Dir;
        const std::string Other = Folder_Of(Other_Dir);
        if (K.Has_List) {
            Layout_State Theirs;
            Theirs.Spr_Lists[Full_Circle] = {{"THEIRS.PRF", 2}};
            Theirs.Spr_List_Texts[Full_Circle] = {"Theirs"};
            Put(Other + "sprinklers.ini", Format_Sprinkler_List(Sprinkler_List_From(Theirs)));
        }
        Layout_File_Image Image;
        Image.Lay_Width = 12;
        Image.Lay_Height = 8;
        Image.Point_Size = 10;
        Put(Other + "there.lyt",
            K.Damaged ? std::string("\"VERSION2\"\r\n12,8\r\n") : Format_Layout_File(Image));
        Grid_Frm& F = Placing();
        Layout_State& L = State.Layout;
        L.Lay_Saved = true;
        const auto Lists = L.Spr_Lists;
        Script->Clear_Log();
        if (!K.Has_List) {
            Script->Answer(K.Answer);
        }
        Script->Answer_File(QString::fromStdString(Other + "there.lyt"));
        F.Mnu_Open_Click();

        EXPECT_EQ(L.Lay_Width, K.Opens ? 12 : 20);
        EXPECT_EQ(State.Shell.Cur_Dir, K.Opens ? Other : Data_Folder);
        // Nothing is written for a layout that does not open.
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(Data_Folder + "sprinklers.ini")),
                  K.Opens);
        if (!K.Opens) {
            EXPECT_EQ(L.Spr_Lists, Lists);
        } else if (K.Has_List) {
            EXPECT_EQ(L.Spr_Lists[Full_Circle], (std::vector<Spr_List_Entry>{{"THEIRS.PRF", 2}}));
            EXPECT_TRUE(L.Spr_Lists[Quarter_Circle].empty());
        } else {
            for (const auto& List : L.Spr_Lists) {
                EXPECT_TRUE(List.empty());
            }
        }
        Window.reset();
        State.Layout = Layout_State{};
        State.Shell.Cur_Dir = Data_Folder;
        QFile::remove(QString::fromStdString(Data_Folder + "sprinklers.ini"));
    }
}

// A layout opened from another folder is evaluated from the data files
// that it names, which lie in that folder, whatever lists the folder holds.
TEST_F(Evaluation_Test, A_Layout_From_Another_Folder_Evaluates_With_Its_Own_Data_Files) {
    struct Case {
        const char* Name;
        bool Has_List;  // the folder has its sprinkler list file
        bool Placing;   // saved in the placing phase
        bool Has_Head;  // a head is placed
        bool Evaluates; // otherwise the message says what to do
    } Cases[] = {
        {"a list, placing", true, true, true, true},
        {"no list, placing", false, true, true, true},
        {"no list, drawing with a head", false, false, true, true},
        {"no list, drawing without heads", false, false, false, false},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        QTemporaryDir Other_Dir;
        const std::string Other = Folder_Of(Other_Dir);
        // Only the layout's folder holds the sprinkler's data.
        test::Write_Profile_File(Other + "ROTOR.PRF", {test::Profile_Record()});
        if (K.Has_List) {
            Layout_State Theirs;
            Theirs.Spr_Lists[Full_Circle] = {{"ROTOR.PRF", 1}};
            Theirs.Spr_List_Texts[Full_Circle] = {"ROTOR"};
            Put(Other + "sprinklers.ini", Format_Sprinkler_List(Sprinkler_List_From(Theirs)));
        }
        Layout_File_Image Image;
        Image.Lay_Width = 20;
        Image.Lay_Height = 10;
        Image.Point_Size = 10;
        Image.Place_Phase = K.Placing;
        if (K.Has_Head) {
            Image.Lay_Heads.push_back(Rotor_Head(10, 5));
        }
        Put(Other + "there.lyt", Format_Layout_File(Image));
        Grid_Frm& F = Open();
        Layout_State& L = State.Layout;
        Script->Clear_Log();
        if (!K.Has_List) {
            Script->Answer(platform::Msg_Result::Yes);
        }
        Script->Answer_File(QString::fromStdString(Other + "there.lyt"));
        F.Mnu_Open_Click();
        ASSERT_TRUE(L.Layout_Open);
        ASSERT_EQ(State.Shell.Cur_Dir, Other);
        Script->Clear_Log();
        if (!L.Place_Phase) {
            F.Cmd_Spr_Click();
        }
        if (K.Evaluates) {
            ASSERT_TRUE(L.Place_Phase);
            ASSERT_TRUE(F.Mnu_Done->isVisible());
            ASSERT_TRUE(F.Mnu_Done->isEnabled());
            F.Mnu_Done->trigger();
            EXPECT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
            EXPECT_TRUE(L.Dens_View);
            EXPECT_TRUE(Has_Layout_Results(L));
            EXPECT_GT(L.Results.Stat_Mean, 0);
        } else {
            EXPECT_FALSE(L.Place_Phase);
            EXPECT_FALSE(F.Mnu_Done->isVisible());
            const auto Shown = Script->Messages();
            ASSERT_EQ(Shown.size(), 1U);
            EXPECT_TRUE(Shown[0].Text.startsWith("No sprinklers available\n"));
            EXPECT_TRUE(Shown[0].Text.contains(QString::fromStdString(Other)));
        }
        Window.reset();
        State.Layout = Layout_State{};
        State.Shell.Cur_Dir = Data_Folder;
    }
}

// The layout keeps the folder its lists and data come from.  The grid
// window's Open moves the shared data folder to another folder, whose list
// file and same-named data file differ; no command of the layout writes its
// lists there or evaluates with that folder's data unless it opens a layout
// that lies there.
TEST_F(Evaluation_Test, Another_Windows_Folder_Neither_Takes_The_Lists_Nor_Gives_The_Data) {
    const auto Own_Layout = [](const std::string& Path) {
        Layout_File_Image Image;
        Image.Lay_Width = 20;
        Image.Lay_Height = 10;
        Image.Point_Size = 10;
        Image.Place_Phase = true;
        Image.Lay_Heads.push_back(Rotor_Head(10, 5));
        Put(Path, Format_Layout_File(Image));
    };
    struct Case {
        const char* Name;
        std::function<void(Grid_Frm&, const std::string& Other)> Command;
        bool Moves; // the layout goes over to the other folder
    } Cases[] = {
        {"show densogram", [](Grid_Frm& F, const std::string&) { F.Cmd_Close_Click(); }, false},
        {"data directory, cancelled",
         [](Grid_Frm& F, const std::string&) { F.Toolbar1_ButtonClick("Data Directory"); }, false},
        {"open a layout of its own folder",
         [this, &Own_Layout](Grid_Frm& F, const std::string&) {
             Own_Layout(Data_Folder + "own.lyt");
             Script->Answer_File(QString::fromStdString(Data_Folder + "own.lyt"));
             F.Mnu_Open_Click();
         },
         false},
        {"open a layout of the other folder",
         [this, &Own_Layout](Grid_Frm& F, const std::string& Other) {
             Own_Layout(Other + "there.lyt");
             Script->Answer_File(QString::fromStdString(Other + "there.lyt"));
             F.Mnu_Open_Click();
         },
         true},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        QTemporaryDir Other_Dir;
        const std::string Other = Folder_Of(Other_Dir);
        // The other folder: its own list, a rotor of the same name that
        // applies twice as fast, a grid for the grid window.
        Test_Info_Rec Fast = test::Profile_Record();
        Fast.Set(Test_Field::Test_Duration, "30");
        test::Write_Profile_File(Other + "ROTOR.PRF", {Fast});
        Layout_State Theirs;
        Theirs.Spr_Lists[Full_Circle] = {{"ROTOR.PRF", 1}};
        Theirs.Spr_List_Texts[Full_Circle] = {"THEIRS"};
        Theirs.Spr_Types[Full_Circle].Sel_Index = 0;
        const std::string Their_Bytes = Format_Sprinkler_List(Sprinkler_List_From(Theirs));
        Put(Other + "sprinklers.ini", Their_Bytes);
        Put_Audit_Grid(Other + "audit.dta");

        Grid_Frm& F = Placing();
        Layout_State& L = State.Layout;
        Place(10, 5);
        F.Cmd_Close_Click();
        ASSERT_TRUE(L.Dens_View);
        const float Own_Mean = L.Results.Stat_Mean;
        ASSERT_GT(Own_Mean, 0);
        F.Mnu_Undo_Click();
        L.Lay_Saved = true;
        const auto Own_Lists = L.Spr_Lists;

        Full_Grids Grids(State, Full_Grids_Services{});
        Script->Answer_File(QString::fromStdString(Other + "audit.dta"));
        Grids.Cmd_Open_Click();
        ASSERT_EQ(State.Shell.Cur_Dir, Other);
        Script->Clear_Log();

        K.Command(F, Other);
        if (!L.Dens_View) {
            F.Cmd_Close_Click();
        }
        ASSERT_TRUE(L.Dens_View);
        EXPECT_TRUE(Script->Messages().empty()) << Script->Messages()[0].Text.toStdString();
        // The other folder's list file is never written.
        std::string Bytes;
        ASSERT_TRUE(Read_File_Content(Other + "sprinklers.ini", Bytes));
        EXPECT_EQ(Bytes, Their_Bytes);
        if (K.Moves) {
            // The layout's lists went to its own folder's file, the other
            // folder's came in, and its data evaluate the layout.
            ASSERT_TRUE(Read_File_Content(Data_Folder + "sprinklers.ini", Bytes));
            auto Kept = Parse_Sprinkler_List(Bytes);
            ASSERT_TRUE(std::holds_alternative<Sprinkler_List_Image>(Kept));
            EXPECT_EQ(std::get<Sprinkler_List_Image>(Kept).Entries, Own_Lists);
            EXPECT_EQ(L.Spr_Lists, Theirs.Spr_Lists);
            EXPECT_GT(L.Results.Stat_Mean, 1.5f * Own_Mean);
        } else {
            EXPECT_EQ(L.Spr_Lists, Own_Lists);
            EXPECT_EQ(L.Results.Stat_Mean, Own_Mean);
        }
        Window.reset();
        State.Layout = Layout_State{};
        State.Shell.Cur_Dir = Data_Folder;
        QFile::remove(QString::fromStdString(Data_Folder + "sprinklers.ini"));
    }
}

// Both colour modes of a layout with a blocked area, four heads and an SC:
// a cell in its colour (a palette class, or a shade of blue by the largest
// rate), the blocked area grey, every head's green dot, the driest window's
// outline, the figures' labels and, for the palette, the legend's boxes with
// their labels.  Saved for a look when OLPRA_SHOT_DIR names a folder.
TEST_F(Evaluation_Test, Both_Colour_Modes_Show_Cells_Marks_And_Labels) {
    const std::vector<std::pair<int, int>> Heads = {{8, 6}, {22, 6}, {8, 16}, {22, 16}};
    for (const bool Multi : {true, false}) {
        SCOPED_TRACE(Multi ? "palette" : "blue shades");
        State.Settings.Dens_Multi = Multi;
        Grid_Frm& F = Placing(30, 20, true);
        for (const auto& [X, Y] : Heads) {
            Place(static_cast<float>(X), static_cast<float>(Y));
        }
        F.Cmd_Close_Click();
        Answer_SC("16");
        F.Cmd_SC_Click();
        const Layout_State& L = State.Layout;
        ASSERT_GE(L.Results.Stat_SC, 1);
        QApplication::processEvents();

        const QImage& I = F.Pic_Grid->Image();
        const int P = L.Point_Size;
        const int B = L.Border_Units;
        // The pixels a point's box keeps as its own, less its edges.
        const auto Own = [&](int X, int Y) {
            const int Cx = (X + B) * P;
            const int Cy = (Y + B) * P;
            return QRect(QPoint(Cx - P / 2, Cy - P / 2), QPoint(Cx + P / 2 - 3, Cy + P / 2 - 3));
        };
        const auto All_Of = [&I](const QRect& R, QRgb Colour) {
            for (int Y = R.top(); Y <= R.bottom(); ++Y) {
                for (int X = R.left(); X <= R.right(); ++X) {
                    if ((I.pixel(X, Y) | 0xff000000u) != (Colour | 0xff000000u)) {
                        return false;
                    }
                }
            }
            return true;
        };
        // A cell between the heads.
        const std::int16_t V = L.Cell_Map(15, 11);
        QRgb Cell_Colour = 0;
        if (Multi) {
            Cell_Colour = Palette_Colour(State.Shell.Dens_Palette[static_cast<std::size_t>(
                                             Palette_Class(V, L.Result_Units))])
                              .rgb();
        } else {
            std::int16_t Largest = 0;
            for (int Y = 0; Y <= L.Lay_Height; ++Y) {
                for (int X = 0; X <= L.Lay_Width; ++X) {
                    Largest = std::max(Largest, L.Cell_Map(X, Y));
                }
            }
            const int Level = Blue_Level(V, Largest);
            Cell_Colour = qRgb(Level, Level, 255);
        }
        EXPECT_TRUE(All_Of(Own(15, 11), Cell_Colour));
        // Inside the blocked area, grey; every head its green dot.
        EXPECT_TRUE(All_Of(Own(3, 3), Margin_Grey));
        for (const auto& [X, Y] : Heads) {
            EXPECT_EQ(I.pixel((X + B) * P, (Y + B) * P), Wet_Green) << X << "," << Y;
        }
        // The driest window outlined where the search found it.
        const Layout_Results& R = L.Results;
        EXPECT_TRUE(Only_Outline(F.Pic_Grid->Composed_Image(), Dry_Red,
                                 Window_Pixels(R.Dry_Col, R.Dry_Row, R.Win_Cols, R.Win_Rows)));
        // The figures' labels.
        EXPECT_TRUE(Label(1).startsWith("Appl Rate(In/Hr): Min "));
        EXPECT_EQ(Label(4).toStdString(), SC_Status_Text(R));

        // The legend: its 45 boxes in their palette colours, each with its
        // label over it; none in blue shades.
        EXPECT_EQ(F.Pic_Clrs->isHidden(), !Multi);
        if (Multi) {
            const QImage& Legend = F.Pic_Clrs->Image();
            const double W = Legend.width() / 3.0;
            const double H = Legend.height() / 15.0;
            for (int K = 1; K <= 45; ++K) {
                const int Col = (K - 1) / 15;
                const int Row = (K - 1) % 15;
                const QRect Box(
                    QPoint(static_cast<int>(Col * W) + 2, static_cast<int>(Row * H) + 2),
                    QPoint(static_cast<int>((Col + 1) * W) - 3,
                           static_cast<int>((Row + 1) * H) - 3));
                const QRgb Fill =
                    Palette_Colour(State.Shell.Dens_Palette[static_cast<std::size_t>(K)]).rgb();
                EXPECT_EQ(Legend.pixel(Box.topLeft()) | 0xff000000u, Fill) << K;
                EXPECT_EQ(Legend.pixel(Box.bottomRight()) | 0xff000000u, Fill) << K;
                int Text = 0;
                for (int Y = Box.top(); Y <= Box.bottom(); ++Y) {
                    for (int X = Box.left(); X <= Box.right(); ++X) {
                        Text += (Legend.pixel(X, Y) | 0xff000000u) != Fill ? 1 : 0;
                    }
                }
                EXPECT_GT(Text, 10) << "the label of box " << K;
            }
        }
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            F.grab().save(QString::fromLocal8Bit(Dir) +
                          (Multi ? "/eC_shot_multi.png" : "/eC_shot_blue.png"));
        }
        Window.reset();
        State.Layout = Layout_State{};
    }
}

// ---- Input while a command runs ----------------------------------------------

// The layout window's commands that let events run while they work:
// "Show densogram" (Done) and the SC search of the view.
enum class Command { Done, SC };

// The layout window as a child of the main window, beside another window.
class Layout_In_Main : public Evaluation_Test {
protected:
    Layout_In_Main() {
        Main.resize(1100, 800);
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
    }

    // The placing layout with one head as a child of the main window, the
    // other window beside it, the layout in front.
    Grid_Frm& In_Main() {
        Grid_Frm& F = Placing();
        Place(10, 5);
        Form = Window.release();
        Other = new test::Other_Window;
        Main.Show_Child(Other)->setGeometry(820, 0, 250, 200);
        Main.Show_Child(&F)->setGeometry(0, 0, 800, 700);
        F.Form_Resize();
        QApplication::processEvents();
        return F;
    }

    QWidget* Backup_Button() const {
        for (QToolBar* Bar : {Form->Toolbar1, Form->Toolbar2, Form->Toolbar3, Form->Toolbar4}) {
            if (QWidget* W = Bar->widgetForAction(Form->Buttons.at(QStringLiteral("Backup")))) {
                return W;
            }
        }
        return nullptr;
    }

    test::Closing_Main Main;
    QPointer<Grid_Frm> Form;
    QPointer<test::Other_Window> Other;
};

class Running_Layout_Command
    : public Layout_In_Main,
      public testing::WithParamInterface<std::tuple<Command, test::During>> {};

class Running_Layout_Print : public Layout_In_Main,
                             public testing::WithParamInterface<test::During> {};

// Whatever comes while the command runs, the command runs once and to its
// end; meanwhile nothing closes and no other command runs.  A close of the
// main window, or by the close box of the layout's frame, is carried out
// afterwards, with the save question of the unsaved layout; a close after
// the run asks the question from the densogram view and from its rate
// table alike.
TEST_P(Running_Layout_Command, RunsOnceToItsEndAndClosesOnlyAfterwards) {
    const auto [What, When] = GetParam();
    SCOPED_TRACE(test::During_Name(When));
    Grid_Frm& F = In_Main();
    Layout_State& L = State.Layout;
    QWidget* Start = What == Command::SC ? F.Cmd_SC : F.Cmd_Close;
    QWidget* Backup = Backup_Button();
    ASSERT_NE(Backup, nullptr);
    // What comes while the command runs.
    const test::During Mid_Run_Event = When;
    const auto Mid_Run = [&] {
        switch (Mid_Run_Event) {
        case test::During::Close_Box:
            Script->Answer(platform::Msg_Result::No);
            test::Post_Click(F.Sub_Window(), test::Close_Box(F.Sub_Window()));
            break;
        case test::During::Main_Close:
            Script->Answer(platform::Msg_Result::No);
            test::Post_Close(&Main);
            break;
        case test::During::Same_Again:
            test::Post_Click(Start);
            break;
        case test::During::Other_Command:
            test::Post_Click(Backup);
            break;
        case test::During::Other_Window:
            test::Post_Click(Other->Button);
            break;
        }
    };
    // The window system makes each event as it delivers it: what comes
    // during the run is made once the click that starts it has been
    // delivered (the SC search: once its dialog has been answered).
    if (What == Command::SC) {
        F.Cmd_Close_Click();
        ASSERT_TRUE(L.Dens_View);
    }
    ASSERT_TRUE(Start->isVisible());
    Script->Clear_Log();
    test::Post_Click(Start);
    if (What == Command::SC) {
        Script->On_Modal([&Mid_Run](QDialog& D) {
            auto& S = dynamic_cast<SC_Frm&>(D);
            S.Txt_Window->setText(QStringLiteral("16"));
            S.Cmd_OK_Click();
            Mid_Run();
            return static_cast<int>(QDialog::Accepted);
        });
    } else {
        QMetaObject::invokeMethod(&Main, Mid_Run, Qt::QueuedConnection);
    }
    QApplication::processEvents();
    const Layout_Results Results = L.Results;
    const bool Held = When == test::During::Main_Close || When == test::During::Close_Box;
    QTest::qWait(20);
    QApplication::processEvents();

    // The run went to its end, once.
    EXPECT_TRUE(L.Dens_View);
    if (What == Command::SC) {
        EXPECT_GE(Results.Stat_SC, 1);
        EXPECT_EQ(Script->Log().front().What, platform::Shown::Kind::Modal);
    } else {
        EXPECT_GT(Results.Stat_Mean, 0);
    }
    EXPECT_EQ(Script->Unanswered(), 0);
    if (!Other.isNull()) {
        EXPECT_EQ(Other->Clicks, 0);
    }
    if (Held) {
        // The window (with the main window, when that was closed) closed
        // after the run, asking about the layout.
        EXPECT_TRUE(Form.isNull());
        EXPECT_EQ(Main.isVisible(), When != test::During::Main_Close);
        if (!Other.isNull()) {
            EXPECT_TRUE(Other->isVisible());
        }
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text,
                  QStringLiteral("The current file has not been saved, save it now?"));
        return;
    }
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(F.Lbl_Xy[4]->text().toStdString(),
              What == Command::SC ? SC_Status_Text(L.Results) : Uniformity_Text(L.Results));

    // The same click reaches the other window now.
    test::Post_Click(Other->Button);
    QApplication::processEvents();
    EXPECT_EQ(Other->Clicks, 1);

    // Closing now asks, from the densogram and from its rate table.
    Script->Clear_Log();
    for (const bool Table : {false, true}) {
        if (Table) {
            F.Cmd_Grid_Click();
            ASSERT_TRUE(F.Pic_Grid->isHidden());
        }
        Script->Answer(platform::Msg_Result::Cancel);
        test::Post_Click(F.Sub_Window(), test::Close_Box(F.Sub_Window()));
        QApplication::processEvents();
        EXPECT_EQ(Script->Messages().size(), Table ? 2u : 1u);
        EXPECT_FALSE(Form.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Running_Layout_Command,
    testing::Combine(testing::Values(Command::Done, Command::SC),
                     testing::Values(test::During::Close_Box, test::During::Main_Close,
                                     test::During::Same_Again, test::During::Other_Command,
                                     test::During::Other_Window)));

// The report dialog of the densogram view prints the sprinkler list and the
// grid listing as ever, once, whatever comes while it prints; a close of
// the main window or of the dialog is refused (the dialog's own event loop
// still runs when the print ends), the other window takes no click.
TEST_P(Running_Layout_Print, PrintsOnceAndNothingCloses) {
    const test::During When = GetParam();
    SCOPED_TRACE(test::During_Name(When));
    std::vector<platform::Recorded_Op> Printed;
    QPointer<Frm_Print> Dialog;
    int Printers = 0;
    Make_Printer = [&]() -> std::unique_ptr<platform::Canvas> {
        if (++Printers == 1) {
            // The first report is under way.
            switch (When) {
            case test::During::Close_Box:
                test::Post_Close(Dialog);
                break;
            case test::During::Main_Close:
                test::Post_Close(&Main);
                break;
            case test::During::Same_Again:
                test::Post_Click(Dialog->Cmd_Print);
                break;
            case test::During::Other_Command:
                test::Post_Click(Dialog->Chk_Prnt[2]);
                break;
            case test::During::Other_Window:
                test::Post_Click(Other->Button);
                break;
            }
        }
        return std::make_unique<test::Kept_Recorder>(Printed);
    };
    Grid_Frm& F = In_Main();
    F.Cmd_Close_Click();
    ASSERT_TRUE(State.Layout.Dens_View);
    // Nothing to ask when the layout closes.
    State.Layout.Lay_Saved = true;
    int Result = -1;
    Script->On_Modal([&](QDialog& D) {
        Dialog = &dynamic_cast<Frm_Print&>(D);
        Dialog->Chk_Prnt[1]->setChecked(true);
        Dialog->Chk_Prnt[3]->setChecked(true);
        QMetaObject::invokeMethod(
            &D, [&D] { test::Post_Click(dynamic_cast<Frm_Print&>(D).Cmd_Print); },
            Qt::QueuedConnection);
        // A run that never ends fails the test, not hangs it.
        QTimer::singleShot(20000, &D, &QDialog::reject);
        Result = D.exec();
        return Result;
    });
    F.Mnu_Clear->trigger();
    QTest::qWait(20);

    EXPECT_EQ(Result, QDialog::Accepted);
    EXPECT_EQ(Printers, 1);
    int Begun = 0;
    for (const auto& Op : Printed) {
        Begun += Op.What == platform::Recorded_Op::Kind::Begin_Doc ? 1 : 0;
    }
    EXPECT_EQ(Begun, 2);
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_TRUE(Main.isVisible());
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->isVisible());
    ASSERT_FALSE(Other.isNull());
    EXPECT_EQ(Other->Clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Layout, Running_Layout_Print,
                         testing::Values(test::During::Close_Box, test::During::Main_Close,
                                         test::During::Same_Again, test::During::Other_Command,
                                         test::During::Other_Window));

} // namespace
} // namespace olpra
