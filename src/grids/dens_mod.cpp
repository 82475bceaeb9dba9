#include "grids/dens_mod.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <exception>

#include "common/numbers.h"
#include "engine/refine.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "views/densogram_drawing.h"

namespace olpra {

namespace {

constexpr double Pi = 3.141593;
constexpr int Cell = 6;
// A square of at most this many pixels, drawn at twice the resolution, still
// fits the picture.
constexpr int Refine_Limit = 375;

// The side of the square about the head, in cells: twice the larger distance
// from the head to the grid's far edge or its first row or column.
int Square_Side(int Head_Row, int Head_Col, int Rows, int Cols) {
    const int Hc = std::max(Head_Col, Cols - Head_Col);
    const int Hr = std::max(Head_Row, Rows - Head_Row);
    return std::max(2 * Hr, 2 * Hc);
}

void Set_Persistent(platform::Canvas& Pic, bool On) {
    if (auto* Box = dynamic_cast<platform::Picture_Box*>(&Pic)) {
        Box->Auto_Redraw = On;
    }
}

void Fill_White(platform::Canvas& Pic) {
    Pic.Back_Color = QColor(Qt::white);
    Pic.Cls();
}

std::int16_t Clamped16(long long V) {
    return static_cast<std::int16_t>(std::clamp<long long>(V, -32768, 32767));
}

void Draw(Program_State& State, platform::Canvas& Pic, Orientation_Vars& Vars) {
    Grid_State& G = State.Grid;
    Vars.Arc_Radius = 0;
    Vars.Head_Px_X = 0;
    Vars.Head_Px_Y = 0;
    Vars.Rot_Angle = 0;

    Pic.Scale_Pixels();
    Fill_White(Pic);
    State.Reports.Dens_Cell_Size = Cell;

    // A small square is drawn from the grid refined once; the head moves
    // with it, whatever data source the shared spacing names.
    if (Square_Side(G.Head_Row, G.Head_Col, G.Grid_Rows, G.Grid_Cols) * Cell * 2 <= Refine_Limit) {
        Spacing_Inputs Full_Grid = State.Spacing;
        Full_Grid.Data_Source = Source_Full_Grid;
        const int Rows_Before = G.Grid_Rows;
        const int Cols_Before = G.Grid_Cols;
        Double_Grid(G, Full_Grid);
        if (G.Grid_Rows != Rows_Before || G.Grid_Cols != Cols_Before) {
            State.Profile.Catch_Spc /= 2;
        }
    }

    // The drawing reads its own copy of the grid.
    const int Rows = std::max<int>(G.Grid_Rows, 0);
    const int Cols = std::max<int>(G.Grid_Cols, 0);
    Float_Grid Temp_Grid;
    Temp_Grid.Redim(0, Rows, 0, Cols, 0.0f);
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            Temp_Grid(R, C) = G.Cur_Grid(R, C);
        }
    }

    Vars.Mod_Head_Row = G.Head_Row;
    Vars.Mod_Head_Col = G.Head_Col;
    const float Data_Max = State.Reports.Data_Max;
    const float Scale = Data_Max != 0 ? 255.0f / Data_Max : 0.0f;
    State.Reports.Dens_Scale = Scale;

    const int N = Square_Side(Vars.Mod_Head_Row, Vars.Mod_Head_Col, Rows, Cols);
    Vars.Mod_Row_Off = Round_To_Int16(N / 2.0 - Vars.Mod_Head_Row);
    Vars.Mod_Col_Off = Round_To_Int16(N / 2.0 - Vars.Mod_Head_Col);

    Pic.Scale_Pixels();
    Pic.Draw_Style = platform::Line_Style::Invisible;
    Set_Persistent(Pic, true);
    Fill_White(Pic);

    // Each cell's box overlaps its neighbours by a pixel on every side.
    const long long Row_Off = Vars.Mod_Row_Off;
    const long long Col_Off = Vars.Mod_Col_Off;
    for (int R = 1; R <= Rows; ++R) {
        for (int C = 1; C <= Cols; ++C) {
            const float V = Temp_Grid(R, C);
            const long long X0 = (Col_Off + C - 1) * Cell;
            const long long Y0 = (Row_Off + R - 1) * Cell;
            QColor Colour;
            if (V == Head_Marker) {
                Vars.Head_Px_X = Clamped16(X0 + Cell / 2);
                Vars.Head_Px_Y = Clamped16(Y0 + Cell / 2);
                Colour = QColor(255, 0, 0);
            } else {
                Colour = Blue_Shade(V, Scale);
            }
            Pic.Filled_Box(static_cast<double>(X0 - 1), static_cast<double>(Y0 - 1),
                           static_cast<double>(X0 + Cell + 1), static_cast<double>(Y0 + Cell + 1),
                           Colour);
        }
    }

    // What the mode draws from here on goes over the densogram.
    Pic.Draw_Style = platform::Line_Style::Dot;
    Set_Persistent(Pic, false);

    Vars.Arc_Start = static_cast<float>(-2 * Pi);
    Vars.Arc_End = Arc_End_For(Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    Vars.Arc_Radius =
        std::max({Vars.Mod_Row_Off, Vars.Mod_Col_Off, Vars.Mod_Head_Col, Vars.Mod_Head_Row});
}

} // namespace

float Arc_End_For(double Degrees) {
    return static_cast<float>(-2 * Pi + Degrees * Pi / 180);
}

bool DensMod(Program_State& State, platform::Canvas& Pic, Orientation_Vars& Vars) {
    try {
        Draw(State, Pic, Vars);
        return true;
    } catch (const std::exception& Failure) {
        platform::Ui().Beep();
        platform::Ui().Message(QString::fromLocal8Bit(Failure.what()), QStringLiteral("Grids"),
                               platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
        return false;
    }
}

} // namespace olpra
