/*
 * Draws the program's icon and logo with QPainter at run time. Program_Icon paints a shaded water
 * drop at five square sizes into one QIcon. Logo_Pixmap paints a sky gradient, a turf band from
 * 62% of the height down, two sprinklers from the Draw_Sprinkler helper and a row of catch cans
 * between them. Its sizes follow one Scale factor taken from the picture's size.
 */
#include "app/artwork.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace olpra {

namespace {

// A sprinkler head at Base throwing arcs of water to both sides.
void Draw_Sprinkler(QPainter& P, QPointF Base, double Reach, double Scale) {
    const QColor Water(40, 110, 200);
    P.setBrush(Qt::NoBrush);
    for (int Arc = 0; Arc < 4; ++Arc) {
        // The four arcs reach 0.45, 0.63, 0.81 and 0.99 of Reach.
        const double R = Reach * (0.45 + 0.18 * Arc);
        // At Scale 1 the pens are 2.4, 2.0, 1.6 and 1.2 pixels wide, outer arcs thinner, and never
        // below 1 pixel.
        QPen Pen(Water, std::max(1.0, Scale * (2.4 - 0.4 * Arc)));
        Pen.setCapStyle(Qt::RoundCap);
        Pen.setDashPattern({2.0, 2.2});
        P.setPen(Pen);
        for (int Side : {-1, 1}) {
            QPainterPath Jet(Base);
            // The control point lies 0.45 R to the side and 0.55 R above the base, with y growing
            // downwards, so each jet rises and lands back on the ground line R away.
            Jet.quadTo(Base + QPointF(Side * R * 0.45, -R * 0.55), Base + QPointF(Side * R, 0));
            P.drawPath(Jet);
        }
    }
    // The riser and the head.
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(70, 70, 70));
    // The riser hangs below Base, 5 by 14 units of Scale and centred on it.
    P.drawRect(QRectF(Base.x() - 2.5 * Scale, Base.y(), 5 * Scale, 14 * Scale));
    P.setBrush(QColor(20, 20, 20));
    // The head is drawn after the riser so it covers the riser's top.
    P.drawEllipse(Base, 4.5 * Scale, 4 * Scale);
}

} // namespace

QIcon Program_Icon() {
    QIcon Icon;
    // Each size is painted on its own, so QIcon can pick a matching pixmap instead of scaling one
    // picture.
    for (int Side : {16, 24, 32, 48, 64}) {
        QPixmap Pix(Side, Side);
        // A transparent fill leaves the corners outside the drop see-through.
        Pix.fill(Qt::transparent);
        QPainter P(&Pix);
        P.setRenderHint(QPainter::Antialiasing);
        QRadialGradient Drop(QPointF(Side * 0.42, Side * 0.55), Side * 0.5);
        Drop.setColorAt(0, QColor(140, 200, 255));
        Drop.setColorAt(1, QColor(20, 90, 190));
        QPainterPath Path;
        Path.moveTo(Side * 0.5, Side * 0.06);
        // The outline runs from the tip at the top centre down the left side, along the lower half
        // of an ellipse reaching 0.96 of the side, and back up the right side to the tip.
        Path.cubicTo(Side * 0.5, Side * 0.06, Side * 0.12, Side * 0.5, Side * 0.12, Side * 0.64);
        Path.arcTo(QRectF(Side * 0.12, Side * 0.26, Side * 0.76, Side * 0.7), 180, 180);
        Path.cubicTo(Side * 0.88, Side * 0.5, Side * 0.5, Side * 0.06, Side * 0.5, Side * 0.06);
        // The outline width grows with the size: 2 pixels at 48, 1 pixel at 16 and 24.
        P.setPen(QPen(QColor(10, 50, 120), std::max(1.0, Side / 24.0)));
        P.setBrush(Drop);
        P.drawPath(Path);
        Icon.addPixmap(Pix);
    }
    return Icon;
}

QPixmap Logo_Pixmap(QSize Size, int Centre_X) {
    QPixmap Pix(Size);
    Pix.fill(QColor(180, 180, 180));
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    const double W = Size.width();
    const double H = Size.height();
    // A 900 by 600 picture has Scale 1; 450 by 300 gives 0.5; anything at 1800 by 1200 or larger
    // is clamped to 2.
    const double Scale = std::clamp(std::min(W / 900.0, H / 600.0), 0.5, 2.0);

    // A field of turf under a pale sky band.
    QLinearGradient Sky(0, 0, 0, H);
    Sky.setColorAt(0, QColor(196, 206, 214));
    Sky.setColorAt(0.62, QColor(186, 190, 192));
    Sky.setColorAt(1, QColor(176, 178, 176));
    P.fillRect(QRectF(0, 0, W, H), Sky);

    // The ground line at 62% of the height matches the sky gradient's middle stop.
    const double Ground = H * 0.62;
    QLinearGradient Turf(0, Ground, 0, H);
    Turf.setColorAt(0, QColor(120, 150, 110));
    Turf.setColorAt(1, QColor(150, 165, 140));
    P.fillRect(QRectF(0, Ground, W, H - Ground), Turf);

    // Two sprinklers whose throws overlap, and the row of catch cans between
    // them.
    // The outer jets of both heads stay inside the picture.
    const double Reach = std::min(Centre_X / 1.6, 260.0 * Scale);
    const QPointF Left(Centre_X - Reach * 0.55, Ground);
    const QPointF Right(Centre_X + Reach * 0.55, Ground);
    Draw_Sprinkler(P, Left, Reach, Scale);
    Draw_Sprinkler(P, Right, Reach, Scale);
    P.setPen(QPen(QColor(60, 60, 60), 1));
    P.setBrush(QColor(230, 230, 230));
    const int Cans = 11;
    for (int I = 0; I < Cans; ++I) {
        // The cans sit at the centres of 11 equal slots between the heads: with heads at 307 and
        // 593 the slots are 26 wide and the first can is at 320.
        const double X = Left.x() + (Right.x() - Left.x()) * (I + 0.5) / Cans;
        // Each can stands 6 units of Scale below the ground line and is 6 by 9 units.
        P.drawRect(QRectF(X - 3 * Scale, Ground + 6 * Scale, 6 * Scale, 9 * Scale));
    }
    return Pix;
}

} // namespace olpra
