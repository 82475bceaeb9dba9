/*
 * Turns a table of texts into numbers and draws them as a sheared relief. Relief_Table keeps each
 * cell's value and text together with the largest value. Relief_Scales_For derives a height scale
 * and a shade scale from that largest value, and Relief_Point and Relief_Shade use them for every
 * surface line. Draw_Relief and Draw_Relief_Traces draw in the canvas's current scale and set none
 * of their own, so Set_Relief_Scale and Set_Section_Scale set it beforehand. Under the pointer,
 * Relief_Cell_At undoes the shear to find a cell, and that cell feeds the label placement and both
 * traces.
 */
#include "views/three_d.h"

#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "platform/canvas.h"

namespace olpra {

int Relief_Factor(int Distort) {
    // For example, 0 becomes 1 and 15 becomes 10.
    return std::clamp(Distort, 1, 10);
}

Relief_Table::Relief_Table(int Rows, int Cols,
                           const std::function<std::string(int Row, int Col)>& Texts)
    : Cols_(std::max(Cols, 0)), Rows_(std::max(Rows, 0)) {
    const std::size_t N = static_cast<std::size_t>(Cols_) * static_cast<std::size_t>(Rows_);
    Values_.assign(N, 0.0f);
    Texts_.assign(N, std::string());
    // Row by row, each from its first column; only a strictly larger value
    // replaces the maximum, which starts at 0.
    for (int R = 1; R <= Rows_; ++R) {
        for (int C = 1; C <= Cols_; ++C) {
            std::string Text = Texts(R, C);
            const auto V = static_cast<float>(Leading_Number(Text));
            Values_[Index(C, R)] = V;
            Texts_[Index(C, R)] = std::move(Text);
            // Because the maximum starts at 0, a table of negative or zero values keeps Max at 0.
            if (V > Max_) {
                Max_ = V;
            }
        }
    }
}

std::size_t Relief_Table::Index(int C, int R) const {
    // The storage is row by row and counted from 1, so C 3 and R 2 with 5 columns gives 1 x 5 + 2
    // = 7. There is no bounds check here; Value and Text check first.
    return static_cast<std::size_t>(R - 1) * static_cast<std::size_t>(Cols_) +
           static_cast<std::size_t>(C - 1);
}

float Relief_Table::Value(int C, int R) const {
    if (C < 1 || C > Cols_ || R < 1 || R > Rows_) {
        // Cells outside the table read as 0, so callers may pass neighbours at the edge.
        return 0.0f;
    }
    return Values_[Index(C, R)];
}

const std::string& Relief_Table::Text(int C, int R) const {
    // A static empty string keeps the returned reference valid after an out-of-range call.
    static const std::string None;
    if (C < 1 || C > Cols_ || R < 1 || R > Rows_) {
        return None;
    }
    return Texts_[Index(C, R)];
}

Relief_Table Read_Relief_Table(const QTableWidget& Table) {
    return Relief_Table(Table.rowCount(), Table.columnCount(), [&Table](int Row, int Col) {
        // Widget cells are counted from 0 and table cells from 1. A missing item reads as an empty
        // text.
        const QTableWidgetItem* Item = Table.item(Row - 1, Col - 1);
        return Item != nullptr ? Item->text().toStdString() : std::string();
    });
}

Relief_Scales Relief_Scales_For(float Max, int Factor) {
    // This test also covers a NaN maximum. For a positive one, Max 5 and Factor 2 give a height
    // scale of 0.4 and a shade scale of 51.
    if (!(Max > 0)) {
        return {};
    }
    return {static_cast<float>(Factor) / Max, 255.0f / Max};
}

QPointF Relief_Point(int C, int R, float V, float Height_Scale) {
    const double Rise = static_cast<double>(V * Height_Scale);
    // For example, C 3, R 2, V 5 and H 0.4 rise by 2, giving (3 + 0.2 + 2, 2 - 2) = (5.2, 0).
    return {C + 0.2 * (R - 1) + Rise, R - Rise};
}

QColor Relief_Shade(float V, float Shade_Scale) {
    // A value of 0 gives g = 255, which is white; the largest value gives 255 - 255 = 0, which is
    // pure blue.
    const double G = Round_Half_Even(255.0 - static_cast<double>(Shade_Scale * V));
    const int Level = Shade_Level(G, V);
    return QColor(Level, Level, 255);
}

std::array<QPointF, 4> Relief_Base_Frame(int Cols, int Rows) {
    // Each corner sits at x = c + 0.2 r for the corner cells of the table.
    return {QPointF(1.2, 1), QPointF(Cols + 0.2, 1), QPointF(Cols + 0.2 * Rows, Rows),
            QPointF(1 + 0.2 * Rows, Rows)};
}

std::vector<QPointF> Relief_Head_Markers(int Cols, int Rows, const Relief_Marks& Marks) {
    const double Nc = Cols;
    const double Nr = Rows;
    // Off is the offset distance measured in columns: 20 columns, an offset of 10 and a spacing of
    // 40 give 5.
    const double Off =
        Marks.Head_Spc != 0 ? static_cast<double>(Cols * Marks.Offset_Dist / Marks.Head_Spc) : 0.0;
    switch (Marks.Spc_Type) {
    case Rectangular:
        return {{1.2, 1}, {Nc + 0.2, 1}, {1 + 0.2 * Nr, Nr}, {Nc + 0.2 * Nr, Nr}};
    case Triangular:
    case Equilateral:
    case Offset:
        if (Marks.Source == Source_Full_Grid) {
            return {
                {Off, 1}, {Off + 0.2 * Nr, Nr}, {1 + 0.1 * Nr, Nr / 2}, {Nc + 0.1 * Nr, Nr / 2}};
        }
        return {{1.2, 1}, {Nc + 0.2, 1}, {Off + 0.2 * Nr, Nr}};
    case Single_Row:
        return {{Nc / 2 + 0.2 * Nr, Nr}, {Nc / 2, 1}};
    case Single_Head:
        return {{Nc / 2 + 0.1 * Nr, Nr / 2}};
    case Double_Row: {
        const double W = Marks.Pattern_Width;
        if (W == 0) {
            return {};
        }
        // A is the margin on each side of the two laterals. For example, width 60 and Lat_Spc 20
        // give A = 20 and B = 40, and with 30 rows Ya = 10 and Yb = 20.
        const double A = (W - static_cast<double>(Marks.Lat_Spc)) / 2;
        const double B = static_cast<double>(Marks.Lat_Spc) + A;
        const double Ya = Nr * A / W;
        const double Yb = Nr * B / W;
        std::vector<QPointF> Centres = {
            {1 + 0.2 * Yb, Yb}, {Nc + 0.2 * Yb, Yb}, {1 + Off + 0.2 * Ya, Ya}};
        // The fourth head is added only when the rows are not offset.
        if (Marks.Offset_Dist == 0) {
            Centres.emplace_back(Nc + 0.2 * Ya, Ya);
        }
        return Centres;
    }
    default:
        return {};
    }
}

std::array<QLineF, 4> Relief_SC_Window(int First_Col, int First_Row, int Last_Col, int Last_Row) {
    // The bounds name the column and row before the window, so the left and back sides sit one
    // cell further in.
    const QPointF Back_Left(First_Col + 1 + 0.2 * First_Row, First_Row + 1);
    const QPointF Back_Right(Last_Col + 0.2 * First_Row, First_Row + 1);
    const QPointF Front_Left(First_Col + 1 + 0.2 * Last_Row, Last_Row);
    const QPointF Front_Right(Last_Col + 0.2 * Last_Row, Last_Row);
    return {QLineF(Back_Left, Back_Right), QLineF(Back_Left, Front_Left),
            QLineF(Back_Right, Front_Right), QLineF(Front_Left, Front_Right)};
}

void Set_Relief_Scale(platform::Canvas& Pic, int Cols, int Rows, int Factor) {
    // The highest point rises by M x D / M = D both up and to the right, which is why the x range
    // grows by Factor and the y range starts at -Factor.
    Pic.Scale_Corners(-1, -Factor, Cols + 0.2 * Rows + Factor, Rows + 2);
}

double Relief_Marker_Radius(int Cols, double Picture_Width, double Twips_Per_Pixel) {
    if (!(Picture_Width > 0) || !(Twips_Per_Pixel > 0)) {
        return 0;
    }
    // For example, 20 columns on a picture 400 pixels wide at 15 twips per pixel gives 0.05 x 5 =
    // 0.25 x units.
    return Cols / Picture_Width * 75.0 / Twips_Per_Pixel;
}

int Relief_Picture_Height(int Cols, int Rows, int Width) {
    const double Ratio = Cols > 0 && Rows > 0 ? static_cast<double>(Rows) / Cols : 1.0;
    // A non-positive count falls back to a ratio of 1. For example, 20 columns, 10 rows and a
    // width of 500 give 0.5 x 500 x 0.4 = 100.
    return static_cast<int>(Round_Half_Even(Ratio * Width * 0.4));
}

void Draw_Relief_Surface(platform::Canvas& Pic, const Relief_Table& Table, float Height_Scale,
                         float Shade_Scale) {
    const int Nc = Table.Cols();
    const int Nr = Table.Rows();
    const auto Segment = [&](int C0, int R0, int C1, int R1) {
        const QPointF A = Relief_Point(C0, R0, Table.Value(C0, R0), Height_Scale);
        const QPointF B = Relief_Point(C1, R1, Table.Value(C1, R1), Height_Scale);
        Pic.Line(A.x(), A.y(), B.x(), B.y(), Relief_Shade(Table.Value(C1, R1), Shade_Scale));
    };
    for (int R = 1; R <= Nr; ++R) {
        // Starting at 2 means a one-column table has no row lines, and a one-row table likewise
        // gets no column lines below.
        for (int C = 2; C <= Nc; ++C) {
            Segment(C - 1, R, C, R);
        }
    }
    for (int C = 1; C <= Nc; ++C) {
        for (int R = 2; R <= Nr; ++R) {
            Segment(C, R - 1, C, R);
        }
    }
}

namespace {

void Draw_Frame_Lines(platform::Canvas& Pic, const std::array<QPointF, 4>& Frame) {
    for (std::size_t I = 0; I < Frame.size(); ++I) {
        const QPointF& A = Frame[I];
        // The modulo joins the last corner back to the first, which closes the frame.
        const QPointF& B = Frame[(I + 1) % Frame.size()];
        Pic.Line(A.x(), A.y(), B.x(), B.y(), QColor(Qt::black));
    }
}

void Draw_Window(platform::Canvas& Pic, const std::array<QLineF, 4>& Sides, const QColor& Colour) {
    for (const QLineF& L : Sides) {
        Pic.Line(L.x1(), L.y1(), L.x2(), L.y2(), Colour);
    }
}

} // namespace

void Draw_Relief(platform::Canvas& Pic, const Relief_Table& Table, const Relief_Marks& Marks,
                 int Factor, double Marker_Radius, const Relief_Look& Look) {
    // An empty table draws nothing at all, not even the base.
    if (Table.Empty()) {
        return;
    }
    const int Nc = Table.Cols();
    const int Nr = Table.Rows();
    const Relief_Scales S = Relief_Scales_For(Table.Max(), Factor);

    // The base: a polygon filled inside its black frame.
    const std::array<QPointF, 4> Frame = Relief_Base_Frame(Nc, Nr);
    Pic.Fill_Style = platform::Fill_Mode::Solid;
    Pic.Fill_Color = Look.Base;
    Pic.Polygon(std::vector<QPointF>(Frame.begin(), Frame.end()), QColor(Qt::black));

    // The markers are drawn after the base, so they lie on it, and the surface is drawn over both.
    Pic.Fill_Color = Relief_Marker_Colour;
    for (const QPointF& Centre : Relief_Head_Markers(Nc, Nr, Marks)) {
        Pic.Circle(Centre.x(), Centre.y(), Marker_Radius);
    }

    Draw_Relief_Surface(Pic, Table, S.Height, S.Shade);

    if (Marks.Spc_Type == Single_Head) {
        Draw_Frame_Lines(Pic, Frame);
        return;
    }
    const auto& B = Marks.SC_Bounds;
    // Items 0, 1, 4 and 5 bound the driest window, and items 2, 3, 6 and 7 bound the wettest.
    Draw_Window(Pic, Relief_SC_Window(B[0], B[1], B[4], B[5]), Relief_Driest_Colour);
    // The dash and width are set only after the driest window has been drawn, so only the wettest
    // window takes them.
    if (Look.Dashed_Wettest) {
        Pic.Draw_Width = 1;
        Pic.Draw_Style = platform::Line_Style::Dash;
    }
    Draw_Window(Pic, Relief_SC_Window(B[2], B[3], B[6], B[7]), Relief_Wettest_Colour);
}

Relief_Spans Relief_Section_Spans(std::int16_t Spc_Type, float Head_Spc, float Lat_Spc) {
    if (Spc_Type == Single_Row) {
        return {Lat_Spc, Head_Spc};
    }
    return {Head_Spc, Lat_Spc};
}

std::optional<Relief_Cell> Relief_Cell_At(const Relief_Table& Table, double X, double Y) {
    // This undoes the x = c + 0.2 r shear of the base. For example, X 5.6 and Y 3 give C = 5.0 and
    // R = 3.
    const double C = Round_Half_Even(X - 0.2 * Y);
    const double R = Round_Half_Even(Y);
    if (C < 1 || C > Table.Cols() || R < 1 || R > Table.Rows()) {
        return std::nullopt;
    }
    return Relief_Cell{static_cast<int>(C), static_cast<int>(R)};
}

QPointF Relief_Label_Place(Relief_Cell Cell, double Label_Width, double Label_Height,
                           double Scale_Width, double Scale_Height) {
    const double Top = Cell.R + 1.5 * Label_Height;
    // C / Scale_Width of the label's width is moved left, so the label lies right of a cell near
    // the left edge and left of it near the right edge.
    const double Left = Cell.C - Cell.C * Label_Width / Scale_Width + 0.2 * Top;
    if (Top > Scale_Height - 3 * Label_Height) {
        return {Left, Top - 3 * Label_Height};
    }
    return {Left, Top};
}

void Set_Section_Scale(platform::Canvas& Horz, const Relief_Table& Table) {
    const int N = std::max(Table.Cols(), Table.Rows());
    // The y range spans two halves of up to M each, one per section. The 5 units left of x = 0
    // hold the distance texts.
    Horz.Scale_Corners(-5, 2.0 * static_cast<double>(Table.Max()) + 1, N + 1, 0);
}

std::string Section_Distance_Text(const char* Lead, int Index, float Span, int Count,
                                  const std::string& Dist_Mark) {
    const float Distance =
        Count > 0 ? (static_cast<float>(Index) - 0.5f) * Span / static_cast<float>(Count) : 0.0f;
    return std::string(Lead) + Format_Pattern(Distance, "#0.0") + Dist_Mark;
}

void Draw_Relief_Traces(platform::Canvas& Pic, platform::Canvas& Horz, const Relief_Table& Table,
                        float Height_Scale, Relief_Cell Cell, float Across, float Along,
                        const std::string& Dist_Mark) {
    const int Nc = Table.Cols();
    const int Nr = Table.Rows();
    const int C = Cell.C;
    const int R = Cell.R;
    // In the section scale this is (2M + 1) / 2, which divides the picture into the row's lower
    // half and the column's upper half.
    const double Half = std::fabs(Horz.Scale_Height()) / 2;

    // The row: on the relief 0.2 to the right of the row it follows.
    const double Shift = 0.2 * R;
    for (int K = 2; K <= Nc; ++K) {
        const double V0 = Table.Value(K - 1, R) * Height_Scale;
        const double V1 = Table.Value(K, R) * Height_Scale;
        Pic.Line(K - 1 + Shift + V0, R - V0, K + Shift + V1, R - V1, Row_Trace_Colour);
        Horz.Line(K - 1, Table.Value(K - 1, R), K, Table.Value(K, R), Row_Trace_Colour);
    }
    // The column, on the surface itself, and in the upper half.
    for (int K = 2; K <= Nr; ++K) {
        const QPointF A = Relief_Point(C, K - 1, Table.Value(C, K - 1), Height_Scale);
        const QPointF B = Relief_Point(C, K, Table.Value(C, K), Height_Scale);
        Pic.Line(A.x(), A.y(), B.x(), B.y(), Column_Trace_Colour);
        Horz.Line(K - 1, Table.Value(C, K - 1) + Half, K, Table.Value(C, K) + Half,
                  Column_Trace_Colour);
    }
    // The column's position is marked in the lower half and the row's position in the upper half,
    // so each one crosses the other section.
    Horz.Line(C, 0, C, Half, Column_Trace_Colour);
    Horz.Line(R, Half, R, 2 * Half, Row_Trace_Colour);
    Horz.Line(-5, Half, Horz.Scale_Width(), Half);

    // The y axis points up: a text hangs below its top.
    const double Th = Horz.Text_Height();
    Horz.Set_Current(-4.8, 1.5 * Half + Th / 2);
    Horz.Print(QString::fromStdString(Section_Distance_Text("V: ", C, Across, Nc, Dist_Mark)));
    Horz.Set_Current(-4.8, Half - Th);
    Horz.Print(QString::fromStdString(Section_Distance_Text("H: ", R, Along, Nr, Dist_Mark)));
}

} // namespace olpra
