#include "layout_eval/layout_listing_report.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string_view>

#include "common/numbers.h"
#include "layout_eval/layout_report_header.h"
#include "layout_eval/layout_resample.h"
#include "platform/canvas.h"
#include "reports/report_frame.h"

namespace olpra {

namespace {

// The font sizes the table may take, in points, and the margin kept below
// and right of it, in twips.
constexpr double Largest_Size = 10;
constexpr double Smallest_Size = 5;
constexpr double Size_Step = 0.25;
constexpr double Page_Margin = 500;

QString Format(double Value, std::string_view Pattern) {
    return QString::fromStdString(Format_Pattern(Value, Pattern));
}

// "Data Grid in 0.001   In/Hr": the value of one stored unit and the rate
// unit.
QString Caption_Text(const Unit_Set& U) {
    const double One = U.Depth_Round != 0 ? 1.0 / U.Depth_Round : 0.0;
    return QStringLiteral("Data Grid in ") + Format(One, U.Depth_Format) + QStringLiteral(" ") +
           QString::fromStdString(U.Rate_Unit);
}

// One band of the table: columns C0..C1 and rows R0..R1.
struct Band {
    int C0 = 0, C1 = 0, R0 = 0, R1 = 0;
};

class Listing {
public:
    Listing(platform::Canvas& P, Program_State& State)
        : P_(P), State_(State), Lay_(State.Layout), G_(Unit_Grid(State.Layout)) {}

    void Run();

private:
    bool Page_Header();
    void Choose_Font();
    void Print_Band(const Band& B);
    void Draw_Window(const Band& B, int C, int R, int C2, int R2);
    double Xb(int I) const { return X0_ - 20 + (I + 1) * Cw_; }
    double Yb(int J) const { return Y0_ - 10 + (J + 1) * Rh_; }

    platform::Canvas& P_;
    Program_State& State_;
    const Layout_State& Lay_;
    Layout_Grid G_;
    double Fs_ = Largest_Size, Cw_ = 0, Rh_ = 0;
    double Pw_ = 0, Ph_ = 0;
    double X0_ = 0, Y0_ = 0;
};

// The header, the statistics block and the caption; Y0 below them.  False
// when the header met a printer failure (the job is ended then).
bool Listing::Page_Header() {
    State_.Reports.Print_Err = false;
    Print_Layout_Header(P_, State_);
    if (State_.Reports.Print_Err) {
        return false;
    }
    P_.Scale_Corners(-5, 0, 90, 75);
    P_.Set_Current_Y(P_.Current_Y() + 1);
    Print_Layout_Stats(P_, State_, G_.Width, G_.Height, 1);
    P_.Print(QString());
    P_.Print(QString());
    P_.Scale_Default();

    P_.Set_Font_Bold(true);
    const QString Caption = Caption_Text(Lay_.Result_Units);
    P_.Set_Current_X(P_.Scale_Width() / 2 - P_.Text_Width(Caption) / 2);
    P_.Print(Caption);
    P_.Set_Font_Bold(false);
    P_.Print(QString());
    Y0_ = P_.Current_Y();
    return true;
}

// The largest quarter-point size at which the whole grid fits on the page.
void Listing::Choose_Font() {
    const int W = G_.Width;
    const int H = G_.Height;
    Fs_ = Fit_Font_Size(P_, Largest_Size, Smallest_Size, Size_Step, [&] {
        Cw_ = P_.Text_Width(QStringLiteral("0000 "));
        Rh_ = P_.Text_Height(QStringLiteral("0"));
        return Cw_ * (W + 2) <= Pw_ && Rh_ * H <= Ph_;
    });
}

// The part of one SC window that lies in the band: each edge only where it
// falls inside the band.  C2 and R2 are the column and row just past it.
void Listing::Draw_Window(const Band& B, int C, int R, int C2, int R2) {
    const int X1 = std::max(C, B.C0) - B.C0;
    const int Y1 = std::max(R, B.R0) - B.R0;
    int X2 = std::min(C2, B.C1 + 1) - B.C0;
    int Y2 = std::min(R2, B.R1 + 1) - B.R0;
    if (X1 == X2) {
        ++X2;
    }
    if (Y1 == Y2) {
        ++Y2;
    }
    const bool Left_In = B.C0 <= C && C <= B.C1;
    const bool Right_In = B.C0 < C2 && C2 <= B.C1 + 1;
    const bool Top_In = B.R0 <= R && R <= B.R1;
    const bool Bottom_In = B.R0 < R2 && R2 <= B.R1 + 1;
    if (Left_In || (B.C0 < C2 && C2 <= B.C1)) {
        if (Top_In) {
            P_.Line(Xb(X1), Yb(Y1), Xb(X2), Yb(Y1));
        }
        if (Bottom_In) {
            P_.Line(Xb(X1), Yb(Y2), Xb(X2), Yb(Y2));
        }
    }
    if (Top_In || (B.R0 < R2 && R2 <= B.R1)) {
        if (Left_In) {
            P_.Line(Xb(X1), Yb(Y1), Xb(X1), Yb(Y2));
        }
        if (Right_In) {
            P_.Line(Xb(X2), Yb(Y1), Xb(X2), Yb(Y2));
        }
    }
}

void Listing::Print_Band(const Band& B) {
    P_.Set_Font_Size(Fs_);
    P_.Set_Font_Bold(false);
    X0_ = P_.Scale_Width() / 2 - ((B.C1 - B.C0) * Cw_ + Cw_) / 2;

    // Column numbers, each ending at its column's right edge.
    P_.Set_Current_Y(Y0_);
    for (int C = B.C0; C <= B.C1; ++C) {
        const QString Text = Format(C, "##0") + QStringLiteral(" ");
        P_.Set_Current_X(X0_ + (C - B.C0 + 2) * Cw_ - P_.Text_Width(Text));
        P_.Print(Text, false);
    }
    const double Xr = P_.Current_X();

    for (int R = B.R0; R <= B.R1; ++R) {
        const double Y = Y0_ + (R - B.R0 + 1) * Rh_;
        const QString Number = Format(R, "##0") + QStringLiteral("  ");
        P_.Set_Current(X0_ + Cw_ - P_.Text_Width(Number), Y);
        P_.Print(Number, false);
        for (int C = B.C0; C <= B.C1; ++C) {
            const std::int16_t V = G_.Cell_Map.In_Bounds(C, R) ? G_.Cell_Map(C, R) : -1;
            if (V < 0) {
                continue;
            }
            const QString Text = Format(V, "###0") + QStringLiteral(" ");
            P_.Set_Current(X0_ + (C - B.C0 + 2) * Cw_ - P_.Text_Width(Text), Y);
            P_.Print(Text, false);
        }
    }
    const double Bottom = Y0_ + (B.R1 - B.R0 + 2) * Rh_;
    P_.Set_Current_Y(Bottom);

    P_.Draw_Style = platform::Line_Style::Solid;
    P_.Fill_Style = platform::Fill_Mode::Transparent;
    P_.Line(X0_ + Cw_ - 40, Y0_ + Rh_, X0_ + Cw_ - 40, Bottom);
    P_.Line(X0_ + Cw_ - 40, Y0_ + Rh_, Xr, Y0_ + Rh_);

    // A box round the value of every head's point.
    for (int I = 1; I <= Lay_.Lay_Head_Count(); ++I) {
        const Layout_Sprinkler& H = Lay_.Lay_Heads[static_cast<std::size_t>(I)];
        const int Hx = Round_To_Int16(H.X);
        const int Hy = Round_To_Int16(H.Y);
        if (B.C0 <= Hx && Hx <= B.C1 && B.R0 <= Hy && Hy <= B.R1) {
            P_.Box(Xb(Hx - B.C0), Yb(Hy - B.R0), Xb(Hx - B.C0 + 1), Yb(Hy - B.R0 + 1));
        }
    }

    const Layout_Results& Res = Lay_.Results;
    if (Res.Stat_SC >= 0 && Res.Win_Rows != 0) {
        Draw_Window(B, Res.Dry_Col, Res.Dry_Row, Res.Dry_Col + Res.Win_Cols,
                    Res.Dry_Row + Res.Win_Rows);
        P_.Draw_Style = platform::Line_Style::Dash;
        Draw_Window(B, Res.Wet_Col, Res.Wet_Row, Res.Wet_Col + Res.Win_Cols,
                    Res.Wet_Row + Res.Win_Rows);
        P_.Draw_Style = platform::Line_Style::Solid;
    }
}

void Listing::Run() {
    const int W = G_.Width;
    const int H = G_.Height;
    if (!Page_Header()) {
        return;
    }
    Ph_ = Round_Half_Even(P_.Scale_Height() - Y0_ - Page_Margin);
    Pw_ = Round_Half_Even(P_.Scale_Width() - Page_Margin);
    Choose_Font();

    // Every band holds at least one column and one row, so that the pages
    // run out even when a single value does not fit the page.
    const int Nf = std::max(0, static_cast<int>(Round_Half_Even((Pw_ - 2 * Cw_) / Cw_)));
    const int Nr = Rh_ * H <= Ph_ ? H : std::clamp(static_cast<int>(std::floor(Ph_ / Rh_)), 0, H);

    Band B{0, std::min(Nf, W), 0, Nr};
    Print_Band(B);
    if (Nr == H && W > B.C1 && 2 * (Nr + 3) * Rh_ <= Ph_) {
        Y0_ += (Nr + 3) * Rh_;
        P_.Set_Current_Y(Y0_);
        B.C0 = B.C1 + 1;
        B.C1 = std::min(B.C0 + Nf, W);
        Print_Band(B);
    }
    for (;;) {
        if (B.C1 < W) {
            B.C0 = B.C1 + 1;
            B.C1 = std::min(B.C0 + Nf, W);
        } else if (B.R1 < H) {
            B.R0 = B.R1 + 1;
            B.R1 = std::min(B.R0 + Nr, H);
            B.C0 = 0;
            B.C1 = std::min(Nf, W);
        } else {
            break;
        }
        P_.New_Page();
        if (!Page_Header()) {
            return;
        }
        Print_Band(B);
    }
    P_.End_Doc();
}

} // namespace

void Print_Layout_Listing(platform::Canvas& Printer, Program_State& State) {
    // The listing shows one value per unit, whatever resolution a densogram
    // print used.
    State.Layout.Lay_Refined = false;
    Listing Report(Printer, State);
    try {
        Report.Run();
    } catch (const platform::Printer_Failure&) {
        Report_Printer_Failure(Printer, State);
    } catch (const std::exception& Error) {
        Report_Other_Failure(Printer, QString::fromLocal8Bit(Error.what()));
    }
}

} // namespace olpra
