#include "layout_eval/layout_densogram.h"

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QSize>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "common/state.h"
#include "engine/units.h"
#include "platform/picture_box.h"
#include "platform/recording_canvas.h"

namespace olpra {
namespace {

Unit_Set Units_Of(bool Metric) {
    Unit_State U;
    if (Metric) {
        Set_Metric_Units(U);
    } else {
        Set_English_Units(U);
    }
    return U.Cur_Units;
}

constexpr QRgb Background = 0xff404040;
constexpr QRgb White = 0xffffffff;

// Class 0 white as the program's palette has it, every other class its own
// colour.
Dens_Palette_Colours Test_Palette() {
    Dens_Palette_Colours P{};
    P[0] = 0xFFFFFF;
    for (std::uint32_t K = 1; K <= 45; ++K) {
        P[K] = (K * 5) | ((200 - K * 4) << 8) | (0x30u << 16); // blue, green, red
    }
    return P;
}

QRgb Palette_Rgb(int K) {
    const std::uint32_t Bgr = Test_Palette()[static_cast<std::size_t>(K)];
    return qRgb(static_cast<int>(Bgr & 0xFF), static_cast<int>((Bgr >> 8) & 0xFF),
                static_cast<int>(Bgr >> 16));
}

// A W x H layout of the given point values inside a ring of -1, drawn at
// Point_Size with the view's margin of 5 units.
struct Densogram_Case {
    Layout_State Lay;
    platform::Picture_Box Pic;

    Densogram_Case(int W, int H, std::int16_t Point_Size,
                   const std::function<std::int16_t(int, int)>& Value) {
        Lay.Lay_Width = W;
        Lay.Lay_Height = H;
        Lay.Point_Size = Point_Size;
        Lay.Border_Units = 5;
        Lay.Cell_Map.Redim(-1, W + 1, -1, H + 1, -1);
        for (int Y = 0; Y <= H; ++Y) {
            for (int X = 0; X <= W; ++X) {
                Lay.Cell_Map(X, Y) = Value(X, Y);
            }
        }
        Pic.Set_Size(QSize((W + 10) * Point_Size, (H + 10) * Point_Size));
        Pic.Back_Color = QColor::fromRgb(Background);
        Pic.Cls();
    }

    void Draw(bool Metric, bool Multi) {
        Draw_Densogram_Cells(Pic, Lay, Units_Of(Metric), Multi, Test_Palette());
    }
    QRgb At(int X, int Y) const { return Pic.Image().pixel(X, Y) | 0xff000000u; }
};

TEST(LayoutDensogram, PointZeroCoversPixels26To34AtSixPixels) {
    Densogram_Case C(0, 0, 6, [](int, int) -> std::int16_t { return 1000; });
    C.Pic.Draw_Width = 2; // as the window marks leave it
    C.Draw(false, true);
    for (int Y = 20; Y <= 40; ++Y) {
        for (int X = 20; X <= 40; ++X) {
            const bool Inside = X >= 26 && X <= 34 && Y >= 26 && Y <= 34;
            ASSERT_EQ(C.At(X, Y), Inside ? Palette_Rgb(25) : Background) << X << "," << Y;
        }
    }
}

TEST(LayoutDensogram, OddPointSizesCentreTheBoxOnThePointsPixel) {
    // At 7 pixels the point's pixel is 35 and the box runs from 30.5 to 39.5.
    Densogram_Case C(0, 0, 7, [](int, int) -> std::int16_t { return 135; });
    C.Draw(true, true);
    for (int X = 25; X <= 45; ++X) {
        const bool Inside = X >= 30 && X <= 39;
        ASSERT_EQ(C.At(X, 35), Inside ? Palette_Rgb(14) : Background) << X;
        ASSERT_EQ(C.At(35, X), Inside ? Palette_Rgb(14) : Background) << X;
    }
}

// Four points: (0, 0) wet, (1, 0) outside, (0, 1) half as wet, (1, 1) dry.
// Later boxes cover the overlap of earlier ones, so point 0 shows on pixels
// 26..31 and point 1 on 32..40 each way.
TEST(LayoutDensogram, EveryPixelOfFourCellsInBothColourModes) {
    const auto Value = [](int X, int Y) -> std::int16_t {
        static const std::int16_t V[2][2] = {{1000, -1}, {500, 0}};
        return V[Y][X];
    };
    const auto Point_Of = [](int P) { return P < 26 || P > 40 ? -1 : (P <= 31 ? 0 : 1); };
    struct Mode {
        bool Multi;
        QRgb Colours[2][2]; // [y][x]
    };
    const Mode Modes[] = {
        {true, {{Palette_Rgb(25), White}, {Palette_Rgb(13), White}}},
        {false, {{qRgb(0, 0, 255), White}, {qRgb(128, 128, 255), White}}},
    };
    for (const Mode& M : Modes) {
        Densogram_Case C(1, 1, 6, Value);
        C.Draw(false, M.Multi);
        for (int Y = 20; Y <= 46; ++Y) {
            for (int X = 20; X <= 46; ++X) {
                const int Px = Point_Of(X);
                const int Py = Point_Of(Y);
                const QRgb Want = Px < 0 || Py < 0 ? Background : M.Colours[Py][Px];
                ASSERT_EQ(C.At(X, Y), Want) << (M.Multi ? "palette " : "blue ") << X << "," << Y;
            }
        }
    }
}

TEST(LayoutDensogram, AllDryLayoutIsWhiteInBothModes) {
    for (bool Multi : {true, false}) {
        Densogram_Case C(2, 1, 6, [](int X, int) -> std::int16_t { return X == 1 ? -1 : 0; });
        C.Draw(true, Multi);
        for (int Y = 26; Y <= 40; ++Y) {
            for (int X = 26; X <= 40; ++X) {
                ASSERT_EQ(C.At(X, Y), White) << Multi << " " << X << "," << Y;
            }
        }
    }
}

// The cells drawn as they were before the picture took them as one image:
// box by box, each centred on its point's pixel and one pixel into its
// neighbours, the later box over the earlier.
void Draw_Box_By_Box(platform::Picture_Box& Pic, const Layout_State& Lay, const QImage& Cells) {
    Pic.Scale_Pixels();
    const double P = Lay.Point_Size;
    const double B = Lay.Border_Units;
    const double Half = P / 2;
    for (int Y = 0; Y <= Lay.Lay_Height; ++Y) {
        for (int X = 0; X <= Lay.Lay_Width; ++X) {
            Pic.Filled_Box(X * P + B * P - 1 - Half, Y * P + B * P - 1 - Half,
                           (X + 1) * P + B * P + 1 - Half, (Y + 1) * P + B * P + 1 - Half,
                           QColor(Cells.pixel(X, Y)));
        }
    }
}

// Every pixel of the scaled image is the pixel the boxes gave, at every
// point size the view offers, odd and even, for layouts of one point and
// more, in both colour modes; also when the picture cuts the last boxes off.
TEST(LayoutDensogram, TheScaledCellsAreTheBoxesPixelForPixel) {
    const auto Value = [](int X, int Y) -> std::int16_t {
        const int V = (X * 7919 + Y * 104729 + X * Y * 31) % 1300;
        return static_cast<std::int16_t>(V < 100 ? -1 : V - 150);
    };
    struct Size {
        int W, H;
        int Cut; // pixels taken off the picture's right and bottom
    };
    for (const Size Sz :
         {Size{0, 0, 0}, Size{1, 1, 0}, Size{13, 7, 0}, Size{40, 25, 0}, Size{9, 12, 34}}) {
        for (std::int16_t P = 2; P <= 11; ++P) {
            for (bool Multi : {true, false}) {
                Densogram_Case New(Sz.W, Sz.H, P, Value);
                Densogram_Case Old(Sz.W, Sz.H, P, Value);
                for (Densogram_Case* C : {&New, &Old}) {
                    const QSize Full = C->Pic.Image().size();
                    C->Pic.Set_Size(Full - QSize(Sz.Cut, Sz.Cut));
                    C->Pic.Cls();
                }
                New.Draw(false, Multi);
                Draw_Box_By_Box(
                    Old.Pic, Old.Lay,
                    Densogram_Cell_Image(Old.Lay, Units_Of(false), Multi, Test_Palette()));
                const QImage& Got = New.Pic.Image();
                const QImage& Want = Old.Pic.Image();
                ASSERT_EQ(Got.size(), Want.size());
                if (Got == Want) {
                    continue;
                }
                for (int Y = 0; Y < Want.height(); ++Y) {
                    for (int X = 0; X < Want.width(); ++X) {
                        ASSERT_EQ(New.At(X, Y), Old.At(X, Y))
                            << Sz.W << " x " << Sz.H << " at " << P << " points, "
                            << (Multi ? "palette" : "blue") << ", pixel " << X << "," << Y;
                    }
                }
            }
        }
    }
}

TEST(LayoutDensogram, LegendLabelsEachClassInItsUnits) {
    struct Case {
        bool Metric;
        const char* First;
        const char* Class_25;
        const char* Last;
    };
    const Case Cases[] = {
        {false, "0.039 ", "0.984 ", "1.772 "},
        {true, "1.0 ", "25.0 ", "45.0 "},
    };
    for (const Case& Cs : Cases) {
        platform::Recording_Canvas R;
        Draw_Densogram_Legend(R, Units_Of(Cs.Metric), Test_Palette());
        const std::vector<platform::Recorded_Op> Texts = R.Texts();
        ASSERT_EQ(Texts.size(), 45u);
        EXPECT_EQ(Texts.front().Text.toStdString(), Cs.First);
        EXPECT_EQ(Texts[24].Text.toStdString(), Cs.Class_25);
        EXPECT_EQ(Texts.back().Text.toStdString(), Cs.Last);
        for (std::size_t I = 0; I < Texts.size(); ++I) {
            const int K = static_cast<int>(I) + 1;
            const platform::Recorded_Op& T = Texts[I];
            EXPECT_EQ(T.Color, K == 45 ? QColor(Qt::white) : QColor(Qt::black)) << K;
            EXPECT_EQ(T.Font.Size, 6);
            EXPECT_FALSE(T.Font.Bold);
            EXPECT_FALSE(T.Fill.has_value()) << "label " << K << " hides its box";
        }
    }
}

TEST(LayoutDensogram, LegendBoxesFillThreeColumnsOfFifteen) {
    platform::Picture_Box Pic;
    Pic.Set_Size(QSize(111, 255)); // boxes of 37 x 17 pixels
    Pic.Cls();
    Draw_Densogram_Legend(Pic, Units_Of(false), Test_Palette());
    const QImage& Image = Pic.Image();
    for (int Col = 0; Col <= 2; ++Col) {
        for (int Row = 1; Row <= 15; ++Row) {
            const int K = 15 * Col + Row;
            // The strips left and right of the centred label.
            for (int Y = 17 * (Row - 1) + 1; Y <= 17 * Row - 1; ++Y) {
                for (int X : {37 * Col + 1, 37 * Col + 2, 37 * Col + 35}) {
                    ASSERT_EQ(Image.pixel(X, Y) | 0xff000000u, Palette_Rgb(K))
                        << "class " << K << " at " << X << "," << Y;
                }
            }
        }
    }
}

} // namespace
} // namespace olpra
