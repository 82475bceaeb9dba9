/*
 * Paints each toolbar icon onto a transparent 24-pixel square pixmap with an antialiased QPainter
 * and wraps the result in a QIcon. Blank supplies the empty square. The two printer icons open
 * their own painter and combine Draw_Printer with a printed sheet or with Draw_Cog. The other
 * icons go through Simple_Icon, which sets the 1.5-pixel ink pen before calling a drawing lambda.
 * All coordinates are pixels inside the 24 by 24 square, and each call paints a new pixmap.
 */
#include "platform/print_icons.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cmath>
#include <numbers>
#include <utility>

namespace olpra::platform {

namespace {

constexpr int Icon_Size = 24;
const QColor Ink(40, 60, 90);

QPixmap Blank() {
    QPixmap Pix(Icon_Size, Icon_Size);
    // A new QPixmap's contents are uninitialized, so it is filled transparent; otherwise the area
    // around the shapes would not show the toolbar behind it.
    Pix.fill(Qt::transparent);
    return Pix;
}

// A printer whose body spans Body; its paper tray shows above it.
void Draw_Printer(QPainter& P, const QRectF& Body) {
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(Qt::white);
    // The tray is inset 4 pixels on each side and 6 high, and it ends on the body's top edge. It
    // is drawn first so that the body covers its lower border. With Body (2,7,20,9) the tray spans
    // x 6 to 18 and y 1 to 7.
    P.drawRect(QRectF(Body.left() + 4, Body.top() - 6, Body.width() - 8, 6));
    P.setBrush(QColor(170, 175, 185));
    P.drawRect(Body);
    // The slot the sheets come out of.
    P.setPen(QPen(Ink, 1));
    // The slot is inset 3 pixels from each side and lies 2.5 pixels above the body's bottom edge.
    P.drawLine(QPointF(Body.left() + 3, Body.bottom() - 2.5),
               QPointF(Body.right() - 3, Body.bottom() - 2.5));
}

// A cog wheel about Centre: Teeth teeth between radii Inner and Outer, a hole
// in the middle.
void Draw_Cog(QPainter& P, QPointF Centre, double Inner, double Outer, int Teeth) {
    QPolygonF Rim;
    // Angle of one tooth plus its gap, in radians; 8 teeth give pi/4, about 0.785.
    const double Step = 2 * std::numbers::pi / Teeth;
    for (int I = 0; I < Teeth; ++I) {
        const double A = I * Step;
        // Each tooth: up the flank, across the top, down the flank, across
        // the gap.
        for (const auto& [Angle, Radius] :
             {std::pair{A, Inner}, std::pair{A + Step * 0.15, Outer},
              std::pair{A + Step * 0.5, Outer}, std::pair{A + Step * 0.65, Inner}}) {
            // Because QPainter's y axis grows downward, rising angles run clockwise on screen.
            Rim << Centre + QPointF(Radius * std::cos(Angle), Radius * std::sin(Angle));
        }
    }
    QPainterPath Wheel;
    Wheel.addPolygon(Rim);
    Wheel.closeSubpath();
    Wheel.addEllipse(Centre, Inner * 0.4, Inner * 0.4);
    // Odd-even filling leaves the small circle unpainted, because its points lie inside two
    // subpaths. With Inner 4.8 the hole has a radius of 1.92 pixels.
    Wheel.setFillRule(Qt::OddEvenFill);
    P.setPen(QPen(QColor(90, 45, 0), 1));
    P.setBrush(QColor(230, 140, 20));
    P.drawPath(Wheel);
}

} // namespace

QIcon Print_Icon() {
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    Draw_Printer(P, QRectF(2, 7, 20, 9));
    // The printed sheet, with lines of text, hanging out in front.
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(Qt::white);
    // The sheet is drawn after the printer, so it covers the body's lower part and slot: it spans
    // y 13 to 22.5, while the body ends at 16.
    P.drawRect(QRectF(6, 13, 12, 9.5));
    P.setPen(QPen(QColor(40, 110, 200), 1.5));
    for (double Y : {16.0, 19.0}) {
        P.drawLine(QPointF(8, Y), QPointF(16, Y));
    }
    return QIcon(Pix);
}

QIcon Printer_Setup_Icon() {
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    // The printer is smaller and set up and left so that the cog can take the lower right. Outer
    // radius 7.5 about (16,16) reaches 23.5, just inside the square, and the cog is drawn last,
    // over the printer.
    Draw_Printer(P, QRectF(1, 6, 16, 8));
    Draw_Cog(P, QPointF(16, 16), 4.8, 7.5, 8);
    return QIcon(Pix);
}

namespace {

// A blank picture with a painter set up for the simple drawings below.
template <typename Draw> QIcon Simple_Icon(Draw&& Drawing) {
    QPixmap Pix = Blank();
    {
        QPainter P(&Pix);
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(QPen(Ink, 1.5));
        // The brush is QPainter's default, no brush, unless the lambda sets one, so Delete and
        // Overlap draw strokes only.
        Drawing(P);
    }
    return QIcon(Pix);
}

const QColor Water(40, 110, 200);

} // namespace

QIcon Open_Icon() {
    return Simple_Icon([](QPainter& P) {
        P.setBrush(QColor(240, 200, 90));
        P.drawRect(QRectF(3, 8, 18, 12));
        P.drawRect(QRectF(3, 5, 8, 3));
    });
}

QIcon New_Icon() {
    return Simple_Icon([](QPainter& P) {
        P.setBrush(Qt::white);
        P.drawRect(QRectF(5, 3, 14, 18));
        P.setPen(QPen(QColor(0, 140, 0), 2.5));
        P.drawLine(QPointF(12, 8), QPointF(12, 16));
        P.drawLine(QPointF(8, 12), QPointF(16, 12));
    });
}

QIcon Edit_Icon() {
    return Simple_Icon([](QPainter& P) {
        P.setBrush(Qt::white);
        P.drawRect(QRectF(4, 3, 13, 18));
        P.setPen(QPen(QColor(200, 120, 0), 3));
        P.drawLine(QPointF(9, 18), QPointF(20, 7));
    });
}

QIcon Delete_Icon() {
    return Simple_Icon([](QPainter& P) {
        P.setPen(QPen(QColor(200, 30, 30), 3));
        P.drawLine(QPointF(6, 6), QPointF(18, 18));
        P.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QIcon Overlap_Icon() {
    return Simple_Icon([](QPainter& P) {
        P.setPen(QPen(Water, 2));
        // Two circles of radius 7 whose centres are 6 apart overlap over most of their width.
        P.drawEllipse(QPointF(9, 12), 7, 7);
        P.drawEllipse(QPointF(15, 12), 7, 7);
    });
}

QIcon Units_Icon(bool Metric) {
    return Simple_Icon([Metric](QPainter& P) {
        QFont F(QStringLiteral("Arial"));
        F.setPixelSize(12);
        F.setBold(true);
        P.setFont(F);
        // The label is centred in the whole square, for both the one-letter and the two-letter
        // unit.
        P.drawText(QRectF(0, 0, Icon_Size, Icon_Size), Qt::AlignCenter,
                   Metric ? QStringLiteral("m") : QStringLiteral("ft"));
    });
}

} // namespace olpra::platform
