/*
 * Draws the small pictures for the comparison window: one per system type and three 24-pixel
 * toolbar icons. System_Type_Image paints a type's picture on an opaque white image of
 * System_Icon_Size with antialiasing off, using grey laterals and 3×3 black heads, then frames it
 * with a one-pixel black border. System_Type_Icon wraps that image in an icon. The toolbar icons
 * are antialiased drawings on a transparent pixmap.
 */
#include "comparison/system_icons.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <initializer_list>
#include <utility>

namespace olpra {

namespace {

// Used both for the laterals and for the patterned blocks of type 6.
const QColor Lateral_Grey(128, 128, 128);
const QColor Ink(40, 60, 90);

// Whole pixels only: the pictures are tiny and must stay crisp.
void Lateral(QPainter& P, int X1, int Y1, int X2, int Y2) {
    P.setPen(QPen(Lateral_Grey, 1));
    P.drawLine(X1, Y1, X2, Y2);
}

void Heads(QPainter& P, std::initializer_list<std::pair<int, int>> Centres) {
    for (const auto& [X, Y] : Centres) {
        // A 3×3 square centred on the point: a head at (8, 9) fills x 7 to 9 and y 8 to 10.
        P.fillRect(X - 1, Y - 1, 3, 3, Qt::black);
    }
}

// Transparent, so the toolbar's own background shows around the drawing.
QPixmap Blank_24() {
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    return Pix;
}

} // namespace

QImage System_Type_Image(int System_Type) {
    // RGB32 has no alpha, so the white fill makes every pixel opaque.
    QImage Image(System_Icon_Size, QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, false);
    switch (System_Type) {
    case 1: // the corners of a rectangle
        Lateral(P, 3, 3, 13, 3);
        Lateral(P, 3, 9, 13, 9);
        Heads(P, {{3, 3}, {13, 3}, {3, 9}, {13, 9}});
        break;
    case 2: // a head in the middle of the lower lateral
    case 3: // the same, joined to the upper heads
        Lateral(P, 3, 3, 13, 3);
        Lateral(P, 3, 9, 13, 9);
        // Type 3 adds two diagonals from the lower middle head (8, 9) to the upper heads at (3, 3)
        // and (13, 3).
        if (System_Type == 3) {
            Lateral(P, 8, 9, 3, 3);
            Lateral(P, 8, 9, 13, 3);
        }
        Heads(P, {{3, 3}, {13, 3}, {8, 9}});
        break;
    case 4: // the lower lateral's heads shifted sideways
        Lateral(P, 2, 3, 14, 3);
        Lateral(P, 2, 9, 14, 9);
        // Each head is shifted 3 pixels from the rectangle corners: 3 and 10 above, 6 and 13
        // below.
        Heads(P, {{3, 3}, {10, 3}, {6, 9}, {13, 9}});
        break;
    case 5: // one lateral across
        Lateral(P, 8, 3, 8, 9);
        Heads(P, {{8, 3}, {8, 9}});
        break;
    case 6: { // a small layout: four patterned blocks in two rows
        const std::pair<int, int> Corners[] = {{2, 2}, {9, 2}, {2, 7}, {9, 7}};
        const Qt::BrushStyle Patterns[] = {Qt::Dense4Pattern, Qt::BDiagPattern, Qt::FDiagPattern,
                                           Qt::CrossPattern};
        for (int I = 0; I < 4; ++I) {
            // Blocks are 6×4 at x 2 and 9, y 2 and 7, so they cover x 2 to 7 and 9 to 14 with a
            // one-pixel gap.
            const QRect Block(Corners[I].first, Corners[I].second, 6, 4);
            P.fillRect(Block, QBrush(Lateral_Grey, Patterns[I]));
            P.setPen(QPen(Qt::black, 1));
            P.setBrush(Qt::NoBrush);
            // With a one-pixel aliased pen, the outline of a QRect reaches one pixel past its
            // width and height; the shrink keeps the outline on the block's own last pixels.
            P.drawRect(Block.adjusted(0, 0, -1, -1));
        }
        break;
    }
    // Includes 0, negative numbers and numbers above 6.
    default: // any other type: a lone head on a lateral
        Lateral(P, 3, 6, 13, 6);
        Heads(P, {{8, 6}});
        break;
    }
    P.setPen(QPen(Qt::black, 1));
    P.setBrush(Qt::NoBrush);
    // Drawn after the switch, so the frame lies over any drawing that reaches the edge; the minus
    // one keeps it on the outermost pixels.
    P.drawRect(0, 0, System_Icon_Size.width() - 1, System_Icon_Size.height() - 1);
    return Image;
}

QIcon System_Type_Icon(int System_Type) {
    return QIcon(QPixmap::fromImage(System_Type_Image(System_Type)));
}

QIcon Save_Comparison_Icon() { // a disk
    QPixmap Pix = Blank_24();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(QColor(70, 90, 150));
    P.drawRect(QRectF(4, 4, 16, 16));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(7, 4, 10, 6));
    P.drawRect(QRectF(7, 13, 10, 7));
    return QIcon(Pix);
}

QIcon Calculate_Icon() { // a pocket calculator
    QPixmap Pix = Blank_24();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(QColor(210, 210, 200));
    P.drawRoundedRect(QRectF(5, 2, 14, 20), 2, 2);
    P.setBrush(QColor(170, 210, 170));
    P.drawRect(QRectF(7, 4, 10, 5));
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    for (int Row = 0; Row < 3; ++Row) {
        for (int Col = 0; Col < 3; ++Col) {
            // Nine keys 2.2 pixels wide, 3.5 pixels apart: columns start at 7.5, 11 and 14.5.
            P.drawRect(QRectF(7.5 + Col * 3.5, 11 + Row * 3.5, 2.2, 2.2));
        }
    }
    return QIcon(Pix);
}

QIcon Clear_List_Icon() { // a list struck through
    QPixmap Pix = Blank_24();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Ink, 1.5));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(4, 3, 14, 18));
    P.setPen(QPen(QColor(40, 110, 200), 1.5));
    for (double Y : {7.0, 11.0, 15.0}) {
        P.drawLine(QPointF(6.5, Y), QPointF(15.5, Y));
    }
    P.setPen(QPen(QColor(200, 0, 0), 2.5));
    // The cross reaches past the sheet's right edge at 18, out to 21.
    P.drawLine(QPointF(9, 10), QPointF(21, 22));
    P.drawLine(QPointF(21, 10), QPointF(9, 22));
    return QIcon(Pix);
}

} // namespace olpra
