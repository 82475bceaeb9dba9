// The layout window as a user sees it: Close Layout leaves the window as it
// was when it opened, and what is drawn on the canvas stays on the canvas.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/test_info_rec.h"
#include "grid_frm_fixture.h"
#include "layout/layout_canvas.h"
#include "layout/layout_file.h"
#include "layout/layout_geometry.h"
#include "profiles/profile_record.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

constexpr float Two_Pi = 6.2831853f;

// What a user meets of the window: its caption, every menu and item with
// its state, every toolbar button's state, the controls on show with their
// places, the colours of the toolbars and the strip, the tool the strip
// would start with, and the window's pixels.
struct Window_Look {
    std::string Caption;
    std::vector<std::string> Menus;
    std::vector<std::string> Buttons;
    std::vector<std::string> Shown;
    std::vector<std::string> Colours;
    std::string Tool;
    QImage Pixels;
};

std::string State_Of(const QAction& A) {
    return A.text().toStdString() + (A.isVisible() ? " shown" : " hidden") +
           (A.isEnabled() ? " on" : " off") + (A.isChecked() ? " checked" : "");
}

std::string Name_Of(const QColor& C) {
    return C.name().toStdString();
}

// How many pixels of the rows From..To - 1 differ between two images of one size.
int Pixels_Changed(const QImage& A, const QImage& B, int From, int To) {
    int Changed = 0;
    for (int Y = From; Y < To; ++Y) {
        for (int X = 0; X < A.width(); ++X) {
            Changed += A.pixel(X, Y) != B.pixel(X, Y) ? 1 : 0;
        }
    }
    return Changed;
}

class Layout_Window_Look : public test::Grid_Frm_Fixture {
protected:
    Window_Look Look() {
        QApplication::processEvents();
        Grid_Frm& F = *Window;
        Window_Look L;
        L.Caption = F.windowTitle().toStdString();
        for (QAction* Menu : F.Menu_Bar()->actions()) {
            L.Menus.push_back(State_Of(*Menu));
            if (Menu->menu() == nullptr) {
                continue;
            }
            for (QAction* Item : Menu->menu()->actions()) {
                L.Menus.push_back("  " + (Item->isSeparator() ? std::string("----") : "") +
                                  State_Of(*Item));
            }
        }
        for (const auto& [Key, Button] : F.Buttons) {
            L.Buttons.push_back(Key.toStdString() + ": " + State_Of(*Button));
        }
        for (const QWidget* W : F.findChildren<QWidget*>()) {
            if (W->isVisibleTo(&F)) {
                const QRect G = W->geometry();
                L.Shown.push_back(std::string(W->metaObject()->className()) + " " +
                                  W->objectName().toStdString() + " at " + std::to_string(G.x()) +
                                  "," + std::to_string(G.y()) + " " + std::to_string(G.width()) +
                                  "x" + std::to_string(G.height()));
            }
        }
        for (const QWidget* W :
             {static_cast<QWidget*>(&F), static_cast<QWidget*>(F.Toolbar1),
              static_cast<QWidget*>(F.Toolbar2), static_cast<QWidget*>(F.Toolbar3),
              static_cast<QWidget*>(F.Toolbar4), F.Pic_ToolBar}) {
            const QPalette& P = W->palette();
            L.Colours.push_back(std::string(W->metaObject()->className()) + " " +
                                Name_Of(P.color(QPalette::Window)) + " " +
                                Name_Of(P.color(QPalette::Button)) + " " +
                                Name_Of(P.color(QPalette::ButtonText)) + " " +
                                Name_Of(P.color(QPalette::WindowText)) +
                                (W->autoFillBackground() ? " filled" : ""));
        }
        L.Tool = std::to_string(F.Tool_Pic_Base) + "+" + std::to_string(F.Cur_Tool);
        L.Pixels = F.grab().toImage();
        return L;
    }

    void Save_Shot(const QImage& Image, const QString& Name) {
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            Image.save(QString::fromLocal8Bit(Dir) + "/" + Name + ".png");
        }
    }

    // A record of a spray: 20 catch cans 0.6 ft apart, a 12 ft radius.
    void Write_Spray_File() {
        Test_Info_Rec Spray = test::Profile_Record();
        Spray.Set(Test_Field::Sprinkler_Name, "SPRAY");
        Spray.Set(Test_Field::Catch_Spacing, Int_To_Str2(60));
        test::Write_Profile_File(Data_Folder + "SPRAY.PRF", {Spray});
    }

    static Layout_Sprinkler Spray_Head(float X, float Y) {
        Layout_Sprinkler H;
        H.X = X;
        H.Y = Y;
        H.Type_Index = Full_Circle;
        H.Shape2 = Two_Pi;
        H.Profile_File = "SPRAY.PRF";
        H.Record_No = 1;
        H.Radius = 12;
        H.Description = "SPRAY";
        return H;
    }

    // Writes Image as Name in the data folder and opens it in the window.
    void Open_Layout(const Layout_File_Image& Image, const std::string& Name) {
        Put(Data_Folder + Name, Format_Layout_File(Image));
        Script->Answer_File(QString::fromStdString(Data_Folder + Name));
        Window->Mnu_Open_Click();
        ASSERT_TRUE(State.Layout.Layout_Open);
        ASSERT_EQ(Window->windowTitle().toStdString(), "Layout - " + Data_Folder + Name);
    }

    // The window's pixels with the keys on the canvas, so that two grabs
    // differ only in what the canvas shows.
    QImage Grab() {
        Window->Pic_Grid->setFocus();
        QApplication::processEvents();
        return Window->grab().toImage();
    }

    // A Width x Height layout at Point points in the placing phase,
    // without heads.
    static Layout_File_Image Bare_Layout(std::int32_t Width, std::int32_t Height,
                                         std::int16_t Point) {
        Layout_File_Image Image;
        Image.Lay_Width = Width;
        Image.Lay_Height = Height;
        Image.Point_Size = Point;
        Image.Place_Phase = true;
        return Image;
    }

    // The canvas's first row as the window shows it: the window's row at
    // the canvas's top lies below the command strip and holds, across the
    // canvas's part of the window, the canvas's own first row.  Returns that
    // row's place in the window.
    int First_Row_Shown(const QImage& Shown) {
        const Grid_Frm& F = *Window;
        const int Strip_Bottom = F.Pic_ToolBar->geometry().bottom() + 1;
        const QRect Canvas = F.Pic_Grid->geometry();
        const int Right = std::min(Canvas.right(), F.VScroll1->isHidden() ? Shown.width() - 1
                                                                          : F.VScroll1->x() - 1);
        const int Left = std::max(Canvas.left(), 0);
        EXPECT_GE(Canvas.top(), Strip_Bottom);
        EXPECT_LT(Left, Right);
        const QImage Own = F.Pic_Grid->Composed_Image();
        int Differing = 0;
        for (int X = Left; X <= Right; ++X) {
            Differing += Shown.pixel(X, Canvas.top()) != Own.pixel(X - Canvas.left(), 0) ? 1 : 0;
        }
        EXPECT_EQ(Differing, 0);
        return Canvas.top();
    }
};

TEST_F(Layout_Window_Look, Close_Layout_Leaves_The_Window_As_It_Opened) {
    enum class Phase { Drawing, Placing, Densogram };
    for (const Phase P : {Phase::Drawing, Phase::Placing, Phase::Densogram}) {
        SCOPED_TRACE(static_cast<int>(P));
        Write_Spray_File();
        Grid_Frm& F = Open();
        const Window_Look New = Look();
        Save_Shot(New.Pixels, QStringLiteral("new_window"));

        Layout_File_Image Image;
        Image.Lay_Width = 30;
        Image.Lay_Height = 20;
        Image.Point_Size = 10;
        Image.Place_Phase = P != Phase::Drawing;
        Image.Num_Poly = 1;
        Image.Poly_Info = {{4, 0}, {2, 2}, {5, 2}, {5, 4}, {2, 4}, {2, 2}};
        if (Image.Place_Phase) {
            for (const float X : {10.0f, 20.0f}) {
                Image.Lay_Heads.push_back(Spray_Head(X, 10));
            }
        }
        Open_Layout(Image, "closed.lyt");
        if (P == Phase::Densogram) {
            F.Cmd_Close_Click();
            ASSERT_TRUE(State.Layout.Dens_View);
            F.Cmd_Grid_Click();
        }
        State.Layout.Lay_Saved = true;
        QApplication::processEvents();
        F.Mnu_Exit_Click(1);
        const Window_Look Closed = Look();
        Save_Shot(Closed.Pixels,
                  QStringLiteral("closed_window_") + QString::number(static_cast<int>(P)));

        EXPECT_EQ(Closed.Caption, New.Caption);
        EXPECT_EQ(Closed.Menus, New.Menus);
        EXPECT_EQ(Closed.Buttons, New.Buttons);
        EXPECT_EQ(Closed.Shown, New.Shown);
        EXPECT_EQ(Closed.Colours, New.Colours);
        EXPECT_EQ(Closed.Tool, New.Tool);
        ASSERT_EQ(Closed.Pixels.size(), New.Pixels.size());
        EXPECT_EQ(Pixels_Changed(Closed.Pixels, New.Pixels, 0, New.Pixels.height()), 0);

        Window.reset();
        State.Layout = Layout_State{};
    }
}

// The drawing of a large layout reaches beyond the layout's area into the
// canvas's margin, which lies partly under the command strip while the
// canvas is scrolled down: the strip, its label and the toolbars above it
// show the same pixels as over an empty layout of the same size.  At the top
// position the canvas's first row, arcs and all, shows below the strip.
TEST_F(Layout_Window_Look, A_Layout_Drawn_Beyond_Its_Area_Stays_Inside_The_Canvas) {
    Write_Spray_File();
    Grid_Frm& F = Open();
    const Layout_File_Image Empty = Bare_Layout(200, 200, 6);
    Layout_File_Image Sprays = Empty;
    for (int Row = 0; Row <= 40; ++Row) {
        for (int Col = 0; Col <= 40; ++Col) {
            Sprays.Lay_Heads.push_back(
                Spray_Head(static_cast<float>(5 * Col), static_cast<float>(5 * Row)));
        }
    }
    ASSERT_EQ(Sprays.Lay_Heads.size(), 1682U);

    // Both grabs a few steps down from the top.
    const auto Scrolled_Grab = [&F, this] {
        F.VScroll1->setValue(F.VScroll1->minimum() + 3);
        return Grab();
    };
    Open_Layout(Empty, "empty.lyt");
    ASSERT_FALSE(F.VScroll1->isHidden());
    EXPECT_EQ(F.VScroll1->value(), F.VScroll1->minimum());
    EXPECT_EQ(First_Row_Shown(Grab()), Hidden_Bar_Canvas_Top);
    const QImage Bare = Scrolled_Grab();
    Open_Layout(Sprays, "sprays.lyt");
    ASSERT_EQ(State.Layout.Lay_Head_Count(), 1681);
    const QImage Top = Grab();
    Save_Shot(Top, QStringLiteral("sprays_200_top"));
    EXPECT_EQ(First_Row_Shown(Top), Hidden_Bar_Canvas_Top);
    const QImage Drawn = Scrolled_Grab();
    Save_Shot(Bare, QStringLiteral("empty_200"));
    Save_Shot(Drawn, QStringLiteral("sprays_200"));
    ASSERT_EQ(Drawn.size(), Bare.size());

    // The canvas's top lies under the strip.
    ASSERT_FALSE(F.VScroll1->isHidden());
    const int Strip_Bottom = F.Pic_ToolBar->geometry().bottom() + 1;
    ASSERT_LT(F.Pic_Grid->y(), Strip_Bottom);
    ASSERT_FALSE(F.Lbl_Grid->isHidden());
    ASSERT_LT(F.Lbl_Grid->mapTo(&F, F.Lbl_Grid->rect().bottomLeft()).y(), Strip_Bottom);

    // The toolbars, the strip and its label: not a pixel changed.
    EXPECT_EQ(Pixels_Changed(Drawn, Bare, 0, Strip_Bottom), 0);

    // The canvas shows the arcs, those of the top row up to its visible
    // edge right under the strip.
    const QRgb Symbol = layout_colours::Symbol.rgb();
    const QRect View(QPoint(0, Strip_Bottom), QPoint(F.VScroll1->x() - 1, F.HScroll1->y() - 1));
    int Arcs = 0;
    int Arcs_At_Edge = 0;
    for (int Y = View.top(); Y <= View.bottom(); ++Y) {
        for (int X = View.left(); X <= View.right(); ++X) {
            if (Drawn.pixel(X, Y) == Symbol) {
                ++Arcs;
                Arcs_At_Edge += Y < View.top() + 3 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(Arcs, 10000);
    EXPECT_GT(Arcs_At_Edge, 20);
}

// Whatever the point size, a canvas taller than the window starts, at the
// top position of its bar, where one without a bar is drawn: its first row
// right below the strip.
TEST_F(Layout_Window_Look, At_The_Top_The_Canvas_Lies_Wholly_Below_The_Strip) {
    const struct {
        std::int32_t Width, Height;
        std::int16_t Point_Size;
        bool Bars;
    } Cases[] = {{100, 100, 10, true}, {60, 60, 15, true}, {30, 20, 10, false}};
    Grid_Frm& F = Open();
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Width << " x " << C.Height << " at " << C.Point_Size);
        State.Layout.Lay_Saved = true;
        Open_Layout(Bare_Layout(C.Width, C.Height, C.Point_Size), "top.lyt");
        ASSERT_EQ(F.VScroll1->isHidden(), !C.Bars);
        ASSERT_EQ(F.HScroll1->isHidden(), !C.Bars);
        EXPECT_EQ(F.Pic_Grid->pos(), QPoint(C.Point_Size, Hidden_Bar_Canvas_Top));
        EXPECT_EQ(First_Row_Shown(Grab()), Hidden_Bar_Canvas_Top);
    }
}

} // namespace
} // namespace olpra
