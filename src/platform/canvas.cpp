/*
 * Holds a drawing's user scale, current position and drawing settings, and turns each text or
 * figure call into device-unit calls on the virtual Device_ methods that a back end supplies.
 * Every call maps its user coordinates through To_Device, which reads Left_, Top_, Width_, Height_
 * and the back end's Device_Size. The current position is stored in device units and read back
 * through From_Device. While Noting() is true, most calls pass a text note to Note before drawing.
 * Pixel_Index and Clip_To_Device_Limit are free helpers that keep device coordinates within
 * Device_Coordinate_Limit.
 */
#include "platform/canvas.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace olpra::platform {

namespace {

// With a back end's dots per inch this turns device sizes into twips: 800 pixels at 96 dpi give
// 800 * 1440 / 96 = 12000 twips.
constexpr double Twips_Per_Inch = 1440.0;

// Uses the stream's default six significant digits, so 1234567 appears in a note as 1.23457e+06.
std::string Number(double V) {
    std::ostringstream S;
    S << V;
    return S.str();
}

std::string Colour(QColor C) {
    return C.name().toStdString();
}

} // namespace

// Floors rather than truncates, so -0.5 lies in pixel -1 and not 0, and 1e10 gives the positive
// limit 4194304.
int Pixel_Index(double V) {
    const double Pixel = std::floor(V);
    // Written as a negated comparison because a NaN fails every comparison, so it also lands here
    // at the negative limit.
    if (!(Pixel > -Device_Coordinate_Limit)) {
        return -static_cast<int>(Device_Coordinate_Limit);
    }
    if (Pixel > Device_Coordinate_Limit) {
        return static_cast<int>(Device_Coordinate_Limit);
    }
    return static_cast<int>(Pixel);
}

std::optional<std::pair<QPointF, QPointF>> Clip_To_Device_Limit(QPointF A, QPointF B) {
    // The segment is A + t (B - A), 0 <= t <= 1; each edge of the square
    // narrows the range of t that stays inside it.
    const double L = Device_Coordinate_Limit;
    // Dx and Dy are checked for finiteness below as well: two finite ends far apart on opposite
    // sides can differ by more than a double holds.
    const double Dx = B.x() - A.x();
    const double Dy = B.y() - A.y();
    double T0 = 0;
    double T1 = 1;
    // A negative P means the segment enters the kept side as t grows, so Q/P raises T0; a positive
    // P means it leaves, so Q/P lowers T1. For A = (0, 0), B = (2L, 0) the right edge gives T1 =
    // 0.5, so the result ends at (L, 0).
    const auto Keep_Inside = [&T0, &T1](double P, double Q) {
        // Inside where P t <= Q.
        if (P == 0) {
            // A segment parallel to this edge is kept or dropped whole, by which side its start
            // lies on.
            return Q >= 0;
        }
        const double T = Q / P;
        if (P < 0) {
            T0 = std::max(T0, T);
        } else {
            T1 = std::min(T1, T);
        }
        return T0 <= T1;
    };
    const bool Numbers = std::isfinite(A.x()) && std::isfinite(A.y()) && std::isfinite(B.x()) &&
                         std::isfinite(B.y()) && std::isfinite(Dx) && std::isfinite(Dy);
    // The four calls are the left, right, top and bottom edges of the square from -L to L;
    // evaluation stops at the first edge that leaves nothing.
    if (!Numbers || !Keep_Inside(-Dx, A.x() + L) || !Keep_Inside(Dx, L - A.x()) ||
        !Keep_Inside(-Dy, A.y() + L) || !Keep_Inside(Dy, L - A.y())) {
        return std::nullopt;
    }
    const auto At = [&](double T) {
        // The ends that were inside stay exactly where they were.
        if (T == 0) {
            return A;
        }
        if (T == 1) {
            return B;
        }
        // Clamped because rounding in A + T * D can land a hair beyond the limit.
        return QPointF(std::clamp(A.x() + T * Dx, -L, L), std::clamp(A.y() + T * Dy, -L, L));
    };
    return std::pair{At(T0), At(T1)};
}

void Canvas::Reset_Drawing_State() {
    Fore_Color = Qt::black;
    Back_Color = Qt::white;
    Fill_Color = Qt::black;
    Fill_Style = Fill_Mode::Transparent;
    Draw_Width = 1;
    Draw_Style = Line_Style::Solid;
    Font_Transparent = false;
    Font_ = Font_State{};
    Scale_Default();
    Current_Device_ = QPointF(0, 0);
}

void Canvas::Reset_Scale() {
    Scale_Default();
}

void Canvas::Scale_Default() {
    const QSizeF Size = Device_Size();
    Left_ = 0;
    Top_ = 0;
    Width_ = Size.width() * Twips_Per_Inch / Dpi_X();
    Height_ = Size.height() * Twips_Per_Inch / Dpi_Y();
}

void Canvas::Scale(double Left, double Top, double Width, double Height) {
    Left_ = Left;
    Top_ = Top;
    Width_ = Width;
    Height_ = Height;
}

// Corners (0, 100) and (100, 0) give Left 0, Top 100, Width 100 and Height -100, so y runs upward
// from the bottom edge.
void Canvas::Scale_Corners(double X1, double Y1, double X2, double Y2) {
    Scale(X1, Y1, X2 - X1, Y2 - Y1);
}

void Canvas::Scale_Pixels() {
    const QSizeF Size = Device_Size();
    Scale(0, 0, Size.width(), Size.height());
}

// With Left 0, Width 12000 and an 800-unit-wide device, x = 6000 maps to 6000 / 12000 * 800 = 400;
// with Top 100 and Height -100, y = 0 maps to the full device height.
QPointF Canvas::To_Device(QPointF User) const {
    const QSizeF Size = Device_Size();
    return {(User.x() - Left_) / Width_ * Size.width(),
            (User.y() - Top_) / Height_ * Size.height()};
}

QPointF Canvas::From_Device(QPointF Device) const {
    const QSizeF Size = Device_Size();
    return {Left_ + Device.x() / Size.width() * Width_,
            Top_ + Device.y() / Size.height() * Height_};
}

double Canvas::To_Device_Dx(double Dx) const {
    return Dx / Width_ * Device_Size().width();
}

double Canvas::To_Device_Dy(double Dy) const {
    return Dy / Height_ * Device_Size().height();
}

double Canvas::Current_X() const {
    return From_Device(Current_Device_).x();
}

double Canvas::Current_Y() const {
    return From_Device(Current_Device_).y();
}

// Only the x of the result is kept; the x mapping never reads y, so the y passed has no effect.
void Canvas::Set_Current_X(double X) {
    Current_Device_.setX(To_Device({X, Top_}).x());
}

void Canvas::Set_Current_Y(double Y) {
    Current_Device_.setY(To_Device({Left_, Y}).y());
}

void Canvas::Set_Current(double X, double Y) {
    Current_Device_ = To_Device({X, Y});
}

Pen_State Canvas::Pen(std::optional<QColor> Color) const {
    return {Color.value_or(Fore_Color), Draw_Width, Draw_Style};
}

std::optional<QColor> Canvas::Box_Fill() const {
    if (Fill_Style == Fill_Mode::Solid) {
        return Fill_Color;
    }
    return std::nullopt;
}

void Canvas::Print(const QString& Text, bool End_Line) {
    if (Noting()) {
        Note("Print \"" + Text.toStdString() + "\" at " + Number(Current_X()) + "," +
             Number(Current_Y()) + (End_Line ? "" : " ;"));
    }
    const QSizeF Size = Device_Text_Size(Text, Font_);
    // An empty text draws nothing but still takes part in the line movement below.
    if (!Text.isEmpty()) {
        Device_Text(Current_Device_, Text, Font_, Fore_Color,
                    Font_Transparent ? std::nullopt : std::optional<QColor>(Back_Color), 0.0);
    }
    if (End_Line) {
        // Back to the device x of the scale's left edge; the line step measures "Ag", so it does
        // not depend on what Text holds.
        Current_Device_.setX(To_Device({Left_, Top_}).x());
        Current_Device_.setY(Current_Device_.y() +
                             Device_Text_Size(QStringLiteral("Ag"), Font_).height());
    } else {
        Current_Device_.setX(Current_Device_.x() + Size.width());
    }
}

double Canvas::Text_Width(const QString& Text) const {
    // The device width, as a fraction of the device, times |Width_|, so a flipped scale still
    // gives a positive width: 80 of 800 units with Width 12000 give 1200.
    return Device_Text_Size(Text, Font_).width() / Device_Size().width() * std::fabs(Width_);
}

double Canvas::Text_Height(const QString& Text) const {
    return Device_Text_Size(Text.isEmpty() ? QStringLiteral("Ag") : Text, Font_).height() /
           Device_Size().height() * std::fabs(Height_);
}

void Canvas::Print_Rotated(const QString& Text, double Degrees) {
    if (Noting()) {
        Note("Print_Rotated \"" + Text.toStdString() + "\" " + Number(Degrees));
    }
    Device_Text(Current_Device_, Text, Font_, Fore_Color,
                Font_Transparent ? std::nullopt : std::optional<QColor>(Back_Color), Degrees);
}

void Canvas::Line(double X1, double Y1, double X2, double Y2, std::optional<QColor> Color) {
    if (Noting()) {
        Note("Line " + Number(X1) + "," + Number(Y1) + " " + Number(X2) + "," + Number(Y2));
    }
    const QPointF B = To_Device({X2, Y2});
    Device_Line(To_Device({X1, Y1}), B, Pen(Color));
    Current_Device_ = B;
}

void Canvas::Line_To(double X2, double Y2, std::optional<QColor> Color) {
    const QPointF From = From_Device(Current_Device_);
    Line(From.x(), From.y(), X2, Y2, Color);
}

void Canvas::Box(double X1, double Y1, double X2, double Y2, std::optional<QColor> Color) {
    if (Noting()) {
        Note("Box " + Number(X1) + "," + Number(Y1) + " " + Number(X2) + "," + Number(Y2));
    }
    const QPointF B = To_Device({X2, Y2});
    // normalized() gives a positive width and height whatever order the corners come in, flipped
    // scales included.
    Device_Rect(QRectF(To_Device({X1, Y1}), B).normalized(), Pen(Color), Box_Fill());
    Current_Device_ = B;
}

void Canvas::Filled_Box(double X1, double Y1, double X2, double Y2, std::optional<QColor> Color) {
    // Resolved before the note so the note names the colour actually used; it outlines and fills
    // the box whatever Fill_Style says.
    const QColor C = Color.value_or(Fore_Color);
    if (Noting()) {
        Note("Filled_Box " + Number(X1) + "," + Number(Y1) + " " + Number(X2) + "," + Number(Y2) +
             " " + Colour(C));
    }
    const QPointF B = To_Device({X2, Y2});
    Pen_State P = Pen(C);
    Device_Rect(QRectF(To_Device({X1, Y1}), B).normalized(), P, C);
    Current_Device_ = B;
}

void Canvas::Circle(double X, double Y, double R, std::optional<QColor> Color,
                    std::optional<double> Start, std::optional<double> End, double Aspect) {
    if (Noting()) {
        Note("Circle " + Number(X) + "," + Number(Y) + " r " + Number(R));
    }
    const QPointF Centre = To_Device({X, Y});
    // The radius is measured along x and the circle stays round on the
    // device, whatever the scale does to y.
    const double Rx = std::fabs(To_Device_Dx(R));
    // On a device with equal dpi, R = 1440 twips in a 12000-twip, 800-unit-wide scale gives Rx =
    // Ry = 96.
    const double Ry = Rx * Dpi_Y() / Dpi_X() * Aspect;
    const QRectF Bounds(Centre.x() - Rx, Centre.y() - Ry, 2 * Rx, 2 * Ry);
    double Start_Deg = 0;
    double Span_Deg = 360;
    bool Pie_Start = false;
    bool Pie_End = false;
    if (Start || End) {
        const double S = Start.value_or(0);
        const double E = End.value_or(2 * std::numbers::pi);
        // The sign only asks for a radius line; the angle itself is the absolute value, and a
        // missing End is 2 pi.
        Pie_Start = S < 0;
        Pie_End = E < 0;
        double A = std::fabs(S);
        double B = std::fabs(E);
        // An end below the start wraps once: Start 3 pi / 2 and End pi / 2 give a 180-degree span
        // from 270 degrees.
        if (B < A) {
            B += 2 * std::numbers::pi;
        }
        Start_Deg = A * 180 / std::numbers::pi;
        Span_Deg = (B - A) * 180 / std::numbers::pi;
    }
    // A plain arc is drawn unfilled; Box_Fill applies only to pies and whole circles.
    Device_Ellipse(Bounds, Start_Deg, Span_Deg, Pie_Start, Pie_End, Pen(Color),
                   Pie_Start || Pie_End || Span_Deg >= 360 ? Box_Fill() : std::nullopt);
    Current_Device_ = Centre;
}

void Canvas::Polygon(const std::vector<QPointF>& Points, std::optional<QColor> Color) {
    if (Noting()) {
        Note("Polygon " + std::to_string(Points.size()));
    }
    QPolygonF Device;
    for (const QPointF& P : Points) {
        Device << To_Device(P);
    }
    Device_Polygon(Device, Pen(Color), Box_Fill());
}

void Canvas::Pset(double X, double Y, std::optional<QColor> Color) {
    Current_Device_ = To_Device({X, Y});
    Device_Point(Current_Device_, Color.value_or(Fore_Color));
}

void Canvas::Cls() {
    if (Noting()) {
        Note("Cls");
    }
    Device_Clear(Back_Color);
    Current_Device_ = QPointF(0, 0);
}

std::optional<QColor> Canvas::Point(double X, double Y) const {
    const QPointF D = To_Device({X, Y});
    // Pixel_Index floors and limits each axis, so a point far off the device still names an int
    // pixel; the base Device_Pixel answers none.
    return Device_Pixel(QPoint(Pixel_Index(D.x()), Pixel_Index(D.y())));
}

void Canvas::Flood_Fill(double X, double Y, QColor Border) {
    if (Noting()) {
        Note("Flood_Fill " + Number(X) + "," + Number(Y));
    }
    const QPointF D = To_Device({X, Y});
    // The region takes Fill_Color whatever Fill_Style is.
    Device_Flood_Fill(QPoint(Pixel_Index(D.x()), Pixel_Index(D.y())), Border, Fill_Color);
}

// The base does nothing; both are virtual so a back end holding pixels can replace them.
void Canvas::Copy_Rect(const QRect&, QPoint) {}

bool Canvas::Put_Image(const QImage&, QPoint) {
    return false;
}

QSizeF Canvas::Drawable_Size_Twips() const {
    const QSizeF Size = Device_Size();
    return {Size.width() * Twips_Per_Inch / Dpi_X(), Size.height() * Twips_Per_Inch / Dpi_Y()};
}

QSizeF Canvas::Paper_Size_Twips() const {
    return Drawable_Size_Twips();
}

} // namespace olpra::platform
