// The densogram window's 3-D view: entering it from the densogram and the
// table, the distortion factor, the read-out under the pointer, and the way
// back.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/about_box.h"
#include "app/tembrika.h"
#include "common/numbers.h"
#include "platform/settings_store.h"
#include "views/densogram_test_support.h"
#include "views/three_d.h"
#include "views/three_d_report.h"

namespace olpra {
namespace {

using test::Densogram_Fixture;
using test::Profile_Record;
using test::Real_Main_Window;

class Densogram_3D : public Densogram_Fixture {
protected:
    Densogram_3D() { Profile_Path = Write_Profile({Profile_Record()}); }

    QString Table_Text(int C, int R) const {
        const QTableWidgetItem* Item = Window->Grid_APR->item(R - 1, C - 1);
        return Item != nullptr ? Item->text() : QString();
    }

    // Whether the user point P lies inside the base parallelogram, give or
    // take a pixel.
    bool On_Base(QPointF P, int Cols, int Rows) const {
        const double Pixel = Window->Pic_3d->Scale_Width() / Window->Pic_3d->width();
        const double Slack = 1.5 * Pixel;
        if (P.y() < 1 - Slack || P.y() > Rows + Slack) {
            return false;
        }
        const double Shift = 0.2 * P.y();
        return P.x() >= 1 + Shift - Slack && P.x() <= Cols + Shift + Slack;
    }

    static int Count(const QImage& Image, QColor Colour) {
        int N = 0;
        for (int Y = 0; Y < Image.height(); ++Y) {
            for (int X = 0; X < Image.width(); ++X) {
                N += Image.pixelColor(X, Y) == Colour ? 1 : 0;
            }
        }
        return N;
    }
};

TEST_F(Densogram_3D, EntersTheViewRedrawsItForAFactorAndComesBackAsItWas) {
    State.Settings.Dens_Multi = true;
    State.Settings.Distort_3D = 2;
    Densogram_Frm& W = Open(Triangular, {"", "40", "40", "20", "0"});
    const QSize Before = W.size();
    ASSERT_FALSE(W.Pic_Clrs->isHidden());
    ASSERT_TRUE(W.Buttons["3D"]->isEnabled());

    W.Toolbar1_ButtonClick("3D");
    EXPECT_FALSE(W.Pic_3d->isHidden());
    EXPECT_FALSE(W.Pic_Horz->isHidden());
    EXPECT_FALSE(W.HS_3D->isHidden());
    EXPECT_FALSE(W.Lbl_3D->isHidden());
    EXPECT_TRUE(W.Pic_Densogram->isHidden());
    EXPECT_TRUE(W.Pic_Clrs->isHidden());
    EXPECT_TRUE(W.Grid_APR->isHidden());
    EXPECT_TRUE(W.Buttons["3D"]->isChecked());
    EXPECT_FALSE(W.Buttons["Grid"]->isChecked());
    // The 3-D view prints its own report.
    EXPECT_TRUE(W.Mnu_Print->isEnabled());
    EXPECT_TRUE(W.Buttons["Print"]->isEnabled());
    EXPECT_EQ(W.Lbl_3D->text(), "Distortion factor: 2");
    EXPECT_EQ(W.HS_3D->value(), 2);
    EXPECT_EQ(W.HS_3D->minimum(), 1);
    EXPECT_EQ(W.HS_3D->maximum(), 10);
    EXPECT_EQ(W.Saved_Width, Before.width());
    EXPECT_EQ(W.Saved_Height, Before.height());
    EXPECT_TRUE(W.Legend_Was_Visible);

    // The window's own copy of the table as shown.
    const int Nc = W.Grid_APR->columnCount();
    const int Nr = W.Grid_APR->rowCount();
    ASSERT_EQ(W.Table_3D.Cols(), Nc);
    ASSERT_EQ(W.Table_3D.Rows(), Nr);
    EXPECT_EQ(QString::fromStdString(W.Table_3D.Text(Nc, Nr)), Table_Text(Nc, Nr));
    EXPECT_FLOAT_EQ(W.Table_3D.Value(2, 3),
                    static_cast<float>(Leading_Number(Table_Text(2, 3).toStdString())));
    EXPECT_FLOAT_EQ(W.Height_Scale, 2 / W.Table_3D.Max());
    // Laid out for the table's shape.
    EXPECT_EQ(W.Pic_3d->height(),
              static_cast<int>(std::nearbyint(0.4 * W.Pic_3d->width() * Nr / Nc)));
    EXPECT_EQ(W.Pic_Horz->y(), W.Pic_3d->y() + W.Pic_3d->height() + 10);
    EXPECT_EQ(W.HS_3D->y(), W.Pic_Horz->y() + W.Pic_Horz->height() + 5);
    EXPECT_EQ(W.height(), W.Pic_Horz->y() + W.Pic_Horz->height() + 55);

    // The base is green inside its frame and nowhere else, every pixel of
    // the picture considered.
    const QImage Relief = W.Pic_3d->Image();
    int Green = 0;
    for (int Y = 0; Y < Relief.height(); ++Y) {
        for (int X = 0; X < Relief.width(); ++X) {
            if (Relief.pixelColor(X, Y) == Relief_Base_Colour) {
                ++Green;
                const QPointF At = W.Pic_3d->From_Device({X + 0.5, Y + 0.5});
                ASSERT_TRUE(On_Base(At, Nc, Nr)) << X << "," << Y;
            }
        }
    }
    EXPECT_GT(Green, 100);
    // The largest value is pure blue somewhere on the surface.
    EXPECT_GT(Count(Relief, QColor(0, 0, 255)), 0);

    // A new factor: stored for every later view, drawn at once, the saved
    // size kept.
    W.HS_3D->setValue(5);
    EXPECT_EQ(State.Settings.Distort_3D, 5);
    EXPECT_EQ(W.Lbl_3D->text(), "Distortion factor: 5");
    EXPECT_DOUBLE_EQ(W.Pic_3d->Scale_Top(), -5);
    EXPECT_FLOAT_EQ(W.Height_Scale, 5 / W.Table_3D.Max());
    EXPECT_EQ(W.Saved_Width, Before.width());
    EXPECT_EQ(W.Saved_Height, Before.height());
    EXPECT_FALSE(W.Pic_3d->isHidden());

    // Back: the window, the legend and the print as before.
    W.Toolbar1_ButtonClick("3D");
    EXPECT_EQ(W.size(), Before);
    EXPECT_TRUE(W.Pic_3d->isHidden());
    EXPECT_TRUE(W.Pic_Horz->isHidden());
    EXPECT_TRUE(W.HS_3D->isHidden());
    EXPECT_TRUE(W.Lbl_3D->isHidden());
    EXPECT_FALSE(W.Pic_Densogram->isHidden());
    EXPECT_FALSE(W.Pic_Clrs->isHidden());
    EXPECT_TRUE(W.Grid_APR->isHidden());
    EXPECT_FALSE(W.Buttons["3D"]->isChecked());
    EXPECT_TRUE(W.Mnu_Print->isEnabled());
    EXPECT_TRUE(W.Buttons["Print"]->isEnabled());

    // 3-D, then the table: the table over the densogram at the old size.
    W.Toolbar1_ButtonClick("3D");
    EXPECT_EQ(W.HS_3D->value(), 5);
    W.Toolbar1_ButtonClick("Grid");
    EXPECT_EQ(W.size(), Before);
    EXPECT_FALSE(W.Grid_APR->isHidden());
    EXPECT_FALSE(W.Pic_Densogram->isHidden());
    EXPECT_TRUE(W.Pic_3d->isHidden());
    EXPECT_TRUE(W.HS_3D->isHidden());
    EXPECT_TRUE(W.Buttons["Grid"]->isChecked());
    EXPECT_FALSE(W.Buttons["3D"]->isChecked());
    EXPECT_TRUE(W.Mnu_Print->isEnabled());
    // From the table into the 3-D view again: the table is hidden.
    W.Toolbar1_ButtonClick("3D");
    EXPECT_TRUE(W.Grid_APR->isHidden());
    EXPECT_FALSE(W.Buttons["Grid"]->isChecked());
}

TEST_F(Densogram_3D, TheChildWindowFollowsTheViewAndComesBackToItsSize) {
    Real_Main_Window Real(State, Dir.path());
    TEMBRIKA& Main = *Real.Main;
    Services.Main = &Main;
    QApplication::processEvents();

    Densogram_Frm* W = Run(Triangular, {"", "40", "40", "20", "0"});
    ASSERT_NE(W, nullptr);
    QApplication::processEvents();
    QMdiSubWindow* Sub = W->Sub_Window();
    ASSERT_NE(Sub, nullptr);
    const QRect Before = Sub->geometry();
    const QSize Frame = Sub->size() - W->size();

    W->Toolbar1_ButtonClick("3D");
    QApplication::processEvents();
    // The window holds the relief, the sections and the scroll bar, its
    // frame around them.
    EXPECT_EQ(W->height(), W->Pic_Horz->y() + W->Pic_Horz->height() + 55);
    EXPECT_EQ(Sub->size(), W->size() + Frame);
    EXPECT_LE(W->Pic_3d->x() + W->Pic_3d->width(), W->width());
    EXPECT_EQ(W->Lbl_Stats->x() + W->Lbl_Stats->width(), W->width());

    W->Toolbar1_ButtonClick("3D");
    QApplication::processEvents();
    EXPECT_EQ(Sub->geometry(), Before);
    W->Mnu_Close->trigger();
    QApplication::processEvents();
    Services.Main = nullptr;
}

TEST_F(Densogram_3D, AStoredFactorOutsideTheBarIsHeldToIt) {
    State.Settings.Distort_3D = 40;
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    W.Toolbar1_ButtonClick("3D");
    EXPECT_EQ(W.HS_3D->value(), 10);
    EXPECT_EQ(W.Lbl_3D->text(), "Distortion factor: 10");
    EXPECT_DOUBLE_EQ(W.Pic_3d->Scale_Top(), -10);
}

TEST_F(Densogram_3D, ReadOutLabelsTheCellAndTracesItsRowAndColumn) {
    Densogram_Frm& W = Open(Triangular, {"", "40", "40", "20", "0"});
    const Float_Grid Pattern = State.Grid.Cur_Grid;
    const Spacing_Inputs Spacing = State.Spacing;
    W.Toolbar1_ButtonClick("3D");
    const QImage Plain = W.Pic_3d->Composed_Image();
    ASSERT_EQ(Count(Plain, Row_Trace_Colour), 0);

    // Column 2, row 3, through the picture's own mouse move.
    const QPointF At = W.Pic_3d->To_Device({2 + 0.2 * 3, 3});
    QMouseEvent Move(QEvent::MouseMove, At, W.Pic_3d->mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(W.Pic_3d, &Move);
    EXPECT_FALSE(W.Lbl_Amt3d->isHidden());
    EXPECT_EQ(W.Lbl_Amt3d->text(), Table_Text(2, 3));
    // Placed below the cell.
    EXPECT_GT(W.Lbl_Amt3d->y(), W.Pic_3d->To_Device({0, 3}).y());
    EXPECT_GT(Count(W.Pic_3d->Composed_Image(), Row_Trace_Colour), 0);
    EXPECT_GT(Count(W.Pic_3d->Composed_Image(), Column_Trace_Colour), 0);
    // The traces are not part of the relief.
    EXPECT_EQ(W.Pic_3d->Image(), Plain);
    const QImage Sections = W.Pic_Horz->Composed_Image();
    EXPECT_GT(Count(Sections, Row_Trace_Colour), 0);
    EXPECT_GT(Count(Sections, Column_Trace_Colour), 0);

    // The read-out reads the window's own copy of the table, and the view
    // leaves the shared pattern and spacing alone.
    const QString Shown = Table_Text(2, 3);
    W.Grid_APR->item(2, 1)->setText(QStringLiteral("9.999 "));
    W.Pic_3d_MouseMove(2 + 0.2 * 3, 3);
    EXPECT_EQ(W.Lbl_Amt3d->text(), Shown);
    EXPECT_EQ(State.Grid.Cur_Grid, Pattern);
    EXPECT_EQ(State.Spacing, Spacing);

    // Half-way between two cells: the even one.
    W.Pic_3d_MouseMove(4.5, 5); // c = 4.5 - 1 = 3.5 -> 4
    EXPECT_EQ(W.Lbl_Amt3d->text(), Table_Text(4, 5));
    W.Pic_3d_MouseMove(3.5, 5); // c = 2.5 -> 2
    EXPECT_EQ(W.Lbl_Amt3d->text(), Table_Text(2, 5));

    // Outside the table: the label goes and the sections are cleared, the
    // last traces stay on the relief.
    W.Pic_3d_MouseMove(-0.5, 3);
    EXPECT_TRUE(W.Lbl_Amt3d->isHidden());
    EXPECT_EQ(Count(W.Pic_Horz->Composed_Image(), Row_Trace_Colour), 0);
    EXPECT_EQ(Count(W.Pic_Horz->Composed_Image(), Column_Trace_Colour), 0);
    EXPECT_GT(Count(W.Pic_3d->Composed_Image(), Row_Trace_Colour), 0);

    // A redraw for a new factor starts from a clean relief.
    W.HS_3D->setValue(3);
    EXPECT_EQ(Count(W.Pic_3d->Composed_Image(), Row_Trace_Colour), 0);
}

TEST_F(Densogram_3D, SingleRowDistancesAreThoseThePatternUses) {
    // 30 between heads, 60 wide: the pattern's columns span the 60 and its
    // rows the 30, as the pattern uses them.
    Densogram_Frm& W = Open(Single_Row, {"", "30", "60", "0", "0"}, 1, 3);
    ASSERT_EQ(State.Grid.Grid_Refine, 1);
    W.Toolbar1_ButtonClick("3D");
    const Relief_Spans Spans =
        Relief_Section_Spans(W.Snapshot.Spc_Type, W.Snapshot.Head_Spc, W.Snapshot.Lat_Spc);
    EXPECT_NEAR(W.Table_3D.Cols() * State.Grid.Row_Catch_Spc, Spans.Across, 1e-3);
    EXPECT_NEAR(W.Table_3D.Rows() * State.Grid.Col_Catch_Spc, Spans.Along, 1e-3);
    EXPECT_FLOAT_EQ(Spans.Across, 60);
    EXPECT_FLOAT_EQ(Spans.Along, 30);
    // Its two heads, and the SC windows on the base.
    EXPECT_GT(Count(W.Pic_3d->Image(), Relief_Marker_Colour), 0);
    EXPECT_GT(Count(W.Pic_3d->Image(), Relief_Driest_Colour), 0);
    EXPECT_GT(Count(W.Pic_3d->Image(), Relief_Wettest_Colour), 0);
}

TEST_F(Densogram_3D, PrintsTheReportOfTheViewItShows) {
    using platform::Recorded_Op;
    // Whether a print was the 3-D view's: its green base polygon; the
    // densogram's: its painted cells.
    const auto Base_Polygons = [this] {
        return std::count_if(Printed.begin(), Printed.end(), [](const Recorded_Op& Op) {
            return Op.What == Recorded_Op::Kind::Polygon && Op.Fill == Printed_Base_Colour;
        });
    };
    const auto Painted_Cells = [this] {
        return std::count_if(Printed.begin(), Printed.end(), [](const Recorded_Op& Op) {
            return Op.What == Recorded_Op::Kind::Rect && Op.Fill &&
                   Op.Style == platform::Line_Style::Invisible;
        });
    };
    struct Case {
        const char* Name;
        std::vector<const char*> Keys; // toolbar buttons pressed before the print
        bool Relief;
    };
    const Case Cases[] = {
        {"densogram", {}, false},
        {"table", {"Grid"}, false},
        {"3-D", {"3D"}, true},
        {"3-D from the table", {"Grid", "3D"}, true},
        {"3-D and back", {"3D", "3D"}, false},
        {"3-D, then the table", {"3D", "Grid"}, false},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
        for (const char* Key : K.Keys) {
            W.Toolbar1_ButtonClick(Key);
        }
        Printed.clear();
        Printers_Made = 0;
        W.Toolbar1_ButtonClick("Print");
        EXPECT_EQ(Printers_Made, 1);
        EXPECT_EQ(Base_Polygons(), K.Relief ? 1 : 0);
        EXPECT_EQ(Painted_Cells() > 0, !K.Relief);
        ASSERT_FALSE(Printed.empty());
        EXPECT_EQ(Printed.back().What, Recorded_Op::Kind::End_Doc);
        EXPECT_FALSE(State.Reports.Print_Err);
        EXPECT_TRUE(Script->Messages().empty());
    }
}

TEST_F(Densogram_3D, ThePrintTakesTheScrollBarsFactorAndTheTableAsShown) {
    using platform::Recorded_Op;
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    W.Toolbar1_ButtonClick("3D");
    W.HS_3D->setValue(4);
    // Another view changed the shared factor meanwhile.
    State.Settings.Distort_3D = 7;
    // The table's last cell as shown holds the largest value.
    const int Nc = W.Grid_APR->columnCount();
    const int Nr = W.Grid_APR->rowCount();
    W.Grid_APR->item(Nr - 1, Nc - 1)->setText(QStringLiteral("99.000 "));
    W.Mnu_Print->trigger();
    EXPECT_EQ(State.Settings.Distort_3D, 4);
    // The last surface segment ends at the top of that cell, 4 up and right.
    const auto Last_Blue =
        std::find_if(Printed.rbegin(), Printed.rend(), [](const Recorded_Op& Op) {
            return Op.What == Recorded_Op::Kind::Line && Op.Color == QColor(0, 0, 255);
        });
    ASSERT_NE(Last_Blue, Printed.rend());
    EXPECT_NEAR(Last_Blue->B.x(), Nc + 0.2 * (Nr - 1) + 4, 1e-6);
    EXPECT_NEAR(Last_Blue->B.y(), Nr - 4, 1e-6);
    // The windows the load took: the print is no Single Head.
    EXPECT_TRUE(std::any_of(Printed.begin(), Printed.end(), [](const Recorded_Op& Op) {
        return Op.Color == Relief_Driest_Colour && Op.What == Recorded_Op::Kind::Line;
    }));
}

TEST_F(Densogram_3D, CopyInTheViewTakesTheRelief) {
    Densogram_Frm& W = Open(Rectangular, {"", "40", "40", "0", "0"});
    W.Toolbar1_ButtonClick("3D");
    W.Copy_Picture();
    const QImage Copied = QApplication::clipboard()->image();
    EXPECT_EQ(Copied.size(), W.Pic_3d->size() - QSize(2, 2));
}

} // namespace
} // namespace olpra
