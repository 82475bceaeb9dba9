/*
 * Draws the layout window's tool and button pictures with QPainter onto transparent 24-pixel
 * pixmaps and wraps them as icons. Draw_Sector is the shared head drawing: a filled sector or
 * circle with a green dot at its centre. Draw_Tool paints the tool shapes by number, and
 * Tool_Picture frames one as a raised or pressed button. Button_Picture and Key_Picture choose a
 * drawing by index or key, hand some cases to the platform's stock icons, and return a blank
 * picture for any value they don't match.
 */
#include "layout/layout_pictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>

#include <cmath>

#include "platform/print_icons.h"

namespace olpra {

namespace {

// Shared colours: Ink outlines pages and frames, Head_Blue edges the sectors, Dot_Green marks each
// head's centre and Block_Grey fills the blocking shapes.
const QColor Ink(40, 60, 90);
const QColor Head_Blue(0, 0, 128);
const QColor Dot_Green(0, 160, 0);
const QColor Block_Grey(96, 96, 96);

// Every picture starts transparent, so only what is drawn covers the button behind it.
QPixmap Blank(int Size = 24) {
    QPixmap Pix(Size, Size);
    Pix.fill(Qt::transparent);
    return Pix;
}

// A sprinkler's wetted sector from Start degrees over Span degrees, with
// its head as a green dot.
void Draw_Sector(QPainter& P, QPointF Centre, double Radius, double Start, double Span) {
    P.setPen(QPen(Head_Blue, 1));
    P.setBrush(QColor(70, 110, 200));
    const QRectF Box(Centre.x() - Radius, Centre.y() - Radius, 2 * Radius, 2 * Radius);
    // A span of 360 or more draws the whole circle, so the full-circle picture has no radius
    // lines.
    if (Span >= 360) {
        P.drawEllipse(Box);
    } else {
        // Qt takes pie angles in sixteenths of a degree, counter-clockwise from three o'clock. A
        // start of 90 with a span of 270, as the variable arc uses, leaves the quarter between
        // three and twelve o'clock open.
        P.drawPie(Box, static_cast<int>(Start * 16), static_cast<int>(Span * 16));
    }
    P.setPen(Qt::NoPen);
    P.setBrush(Dot_Green);
    P.drawEllipse(Centre, 2.0, 2.0);
}

// The picture of tool Tool (0-10) on a 24-pixel square.
void Draw_Tool(QPainter& P, int Tool) {
    // One pentagon serves the three drawing tools, which differ only by pen and brush: grey with a
    // border, grey without one, and outline only.
    const QPolygonF Shape(
        {QPointF(5, 17), QPointF(8, 6), QPointF(18, 5), QPointF(19, 15), QPointF(12, 19)});
    switch (Tool) {
    case 0: // blocking polygon with border
        P.setPen(QPen(Qt::black, 2));
        P.setBrush(Block_Grey);
        P.drawPolygon(Shape);
        break;
    case 1: // blocking polygon without border
        P.setPen(Qt::NoPen);
        P.setBrush(Block_Grey);
        P.drawPolygon(Shape);
        break;
    case 2: // line polygon
        P.setPen(QPen(Qt::black, 1.5));
        P.setBrush(Qt::NoBrush);
        P.drawPolygon(Shape);
        break;
    case 3: // quarter circle
        // The quarter's centre sits low and left with a span of 0 to 90, so the sector opens up
        // and to the right; radius 13 from (6, 18) reaches x 19 and y 5.
        Draw_Sector(P, QPointF(6, 18), 13, 0, 90);
        break;
    case 4: // half circle
        Draw_Sector(P, QPointF(12, 17), 10, 0, 180);
        break;
    case 5: // variable arc
        Draw_Sector(P, QPointF(12, 12), 9, 90, 270);
        break;
    case 6: // full circle
        Draw_Sector(P, QPointF(12, 12), 9, 0, 360);
        break;
    case 7: // half strip: the rectangle on one side of the head
    case 8: // full strip: the rectangle around the head
        P.setPen(QPen(Head_Blue, 1));
        P.setBrush(QColor(70, 110, 200));
        // The strip tools differ by rectangle height and dot position. The half strip's dot lies
        // on its rectangle's lower edge (8 + 7 = 15); the full strip's dot sits near the middle of
        // its 9-pixel rectangle.
        P.drawRect(Tool == 7 ? QRectF(4, 8, 16, 7) : QRectF(4, 8, 16, 9));
        P.setPen(Qt::NoPen);
        P.setBrush(Dot_Green);
        P.drawEllipse(Tool == 7 ? QPointF(12, 15) : QPointF(12, 12.5), 2.0, 2.0);
        break;
    case 9: // eraser
        P.setPen(QPen(Qt::black, 1));
        P.setBrush(QColor(230, 120, 150));
        // The eraser is two quadrilaterals that share the corners (4, 15) and (11, 20); the white
        // one, drawn second, covers the pink one's lower end.
        P.drawPolygon(
            QPolygonF({QPointF(4, 15), QPointF(13, 6), QPointF(20, 11), QPointF(11, 20)}));
        P.setBrush(Qt::white);
        P.drawPolygon(
            QPolygonF({QPointF(4, 15), QPointF(8, 11), QPointF(15, 16), QPointF(11, 20)}));
        break;
    case 10: // pointer
        P.setPen(QPen(Qt::black, 1));
        P.setBrush(Qt::white);
        P.drawPolygon(QPolygonF({QPointF(7, 3), QPointF(7, 19), QPointF(11, 15), QPointF(14, 21),
                                 QPointF(16, 20), QPointF(13, 14), QPointF(18, 14)}));
        break;
    // Any other tool number leaves the face empty.
    default:
        break;
    }
}

// A tool's picture as a button: raised, or pressed (sunken, shaded, the
// picture moved by a pixel).

} // namespace

QIcon Tool_Picture(int Tool, bool Pressed) {
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    // The face comes first, then a one-pixel bevel: light on top and left, dark on the right and
    // bottom. Pressed swaps the two colours, so the button reads as sunken.
    P.fillRect(QRect(0, 0, 24, 24), Pressed ? QColor(200, 200, 200) : QColor(230, 230, 230));
    const QColor Light = Pressed ? QColor(90, 90, 90) : Qt::white;
    const QColor Dark = Pressed ? Qt::white : QColor(90, 90, 90);
    P.setPen(Light);
    P.drawLine(0, 0, 23, 0);
    P.drawLine(0, 0, 0, 23);
    P.setPen(Dark);
    P.drawLine(23, 1, 23, 23);
    P.drawLine(1, 23, 23, 23);
    // Antialiasing is turned on only after the bevel, so the frame lines stay crisp and only the
    // picture is smoothed.
    P.setRenderHint(QPainter::Antialiasing);
    if (Pressed) {
        // The bevel is already drawn, so the one-pixel shift moves only the picture.
        P.translate(1, 1);
    }
    Draw_Tool(P, Tool);
    return QIcon(Pix);
}

// The command buttons' pictures: 0 anchor, 1 clear, 3 print, 4 place.
QIcon Button_Picture(int Index) {
    // Print comes from the platform's stock icon. Index 2 and any other unlisted index reach the
    // default case and return a blank picture.
    if (Index == 3) {
        return platform::Print_Icon();
    }
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    switch (Index) {
    case 0: // anchor: a cross-hair on a point
        P.setPen(QPen(Qt::black, 1.5));
        P.drawLine(QPointF(12, 3), QPointF(12, 21));
        P.drawLine(QPointF(3, 12), QPointF(21, 12));
        P.setBrush(QColor(220, 0, 0));
        P.drawEllipse(QPointF(12, 12), 3.0, 3.0);
        break;
    case 1: // clear: a page crossed out
        P.setPen(QPen(Ink, 1.5));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(5, 3, 14, 18));
        P.setPen(QPen(QColor(200, 0, 0), 2.5));
        P.drawLine(QPointF(6, 6), QPointF(18, 18));
        P.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case 4: // place: a head with a plus
        // The place picture reuses the full-circle head, shifted left and down to leave the top
        // right free for the plus.
        Draw_Sector(P, QPointF(10, 14), 8, 0, 360);
        P.setPen(QPen(Qt::black, 2));
        P.drawLine(QPointF(19, 2), QPointF(19, 10));
        P.drawLine(QPointF(15, 6), QPointF(23, 6));
        break;
    default:
        break;
    }
    return QIcon(Pix);
}

// The pictures of the command strip's own buttons and of the toolbars.
QIcon Key_Picture(const QString& Key) {
    // Keys compare exactly with the Latin-1 names, case included.
    const auto Is = [&Key](const char* Name) { return Key == QLatin1String(Name); };
    if (Is("New Layout File")) {
        return platform::New_Icon();
    }
    if (Is("Open Layout File")) {
        return platform::Open_Icon();
    }
    if (Is("Printer Setup")) {
        return platform::Printer_Setup_Icon();
    }
    if (Is("English Units") || Is("Metric Units")) {
        // One platform call serves both unit keys, told apart by the flag.
        return platform::Units_Icon(Is("Metric Units"));
    }
    QPixmap Pix = Blank();
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(Ink, 1.5));
    // Draws N small full-circle heads, each one Step from the last: From (5, 12) with Step (7, 0)
    // puts three heads at x 5, 12 and 19.
    const auto Heads_In_Row = [&P](QPointF From, QPointF Step, int N) {
        for (int I = 0; I < N; ++I) {
            Draw_Sector(P, From + Step * I, 3, 0, 360);
        }
    };
    // Draws a shaft with its tip at B. D is the unit direction from A to B and N is perpendicular
    // to it; each barb runs back 4 along D and 3 to one side. A and B must differ, since the
    // direction divides by their distance.
    const auto Arrow = [&P](QPointF A, QPointF B) {
        P.setPen(QPen(Qt::black, 1.5));
        P.drawLine(A, B);
        const QPointF D = (B - A) / std::hypot(B.x() - A.x(), B.y() - A.y());
        const QPointF N(-D.y(), D.x());
        P.drawLine(B, B - D * 4 + N * 3);
        P.drawLine(B, B - D * 4 - N * 3);
    };
    if (Is("Save Layout File")) { // a disk
        P.setBrush(QColor(70, 90, 150));
        P.drawRect(QRectF(4, 4, 16, 16));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(7, 4, 10, 6));
        P.drawRect(QRectF(7, 13, 10, 7));
    } else if (Is("Data Directory")) { // a folder with a sheet
        P.setBrush(QColor(240, 200, 80));
        P.drawRect(QRectF(3, 8, 18, 12));
        P.drawRect(QRectF(3, 5, 8, 3));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(9, 3, 9, 9));
    } else if (Is("Edit Sprinklers")) { // a list beside a head
        P.setBrush(Qt::white);
        P.drawRect(QRectF(10, 3, 11, 18));
        for (int I = 0; I < 4; ++I) {
            P.drawLine(QPointF(12, 7 + 4 * I), QPointF(19, 7 + 4 * I));
        }
        Draw_Sector(P, QPointF(6, 12), 5, 0, 360);
    } else if (Is("Edit Grid")) { // a grid
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 18, 18));
        for (int I = 1; I < 3; ++I) {
            P.drawLine(QPointF(3 + 6 * I, 3), QPointF(3 + 6 * I, 21));
            P.drawLine(QPointF(3, 3 + 6 * I), QPointF(21, 3 + 6 * I));
        }
    } else if (Is("Change Heads")) { // a head with a turning arrow
        Draw_Sector(P, QPointF(12, 12), 6, 0, 360);
        P.setPen(QPen(Qt::black, 1.5));
        P.setBrush(Qt::NoBrush);
        // An arc from 20 to 140 degrees on a radius of 10 around the head, ending at the upper
        // left near the arrow's tip at (4, 9).
        P.drawArc(QRectF(2, 2, 20, 20), 20 * 16, 120 * 16);
        Arrow(QPointF(6, 6), QPointF(4, 9));
    } else if (Is("Run Time")) { // a clock
        P.setBrush(Qt::white);
        P.drawEllipse(QRectF(3, 3, 18, 18));
        P.drawLine(QPointF(12, 12), QPointF(12, 6));
        P.drawLine(QPointF(12, 12), QPointF(16, 14));
    } else if (Is("Backup")) { // a turning-back arrow
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(Ink, 2));
        // From -90 degrees (six o'clock), a span of 270 runs counter-clockwise round to nine
        // o'clock, leaving the lower-left quarter open. The arrow starts near the arc's start and
        // points left into that gap.
        P.drawArc(QRectF(5, 5, 14, 14), -90 * 16, 270 * 16);
        Arrow(QPointF(10, 19), QPointF(6, 19));
    } else if (Is("Fill Across")) {
        Heads_In_Row(QPointF(5, 12), QPointF(7, 0), 3);
    } else if (Is("Fill Down")) {
        Heads_In_Row(QPointF(12, 5), QPointF(0, 7), 3);
    } else if (Is("Fill Across Down")) {
        Heads_In_Row(QPointF(6, 6), QPointF(12, 0), 2);
        Heads_In_Row(QPointF(6, 18), QPointF(12, 0), 2);
    } else if (Is("Degree")) { // an angle with its arc
        P.drawLine(QPointF(4, 20), QPointF(21, 20));
        P.drawLine(QPointF(4, 20), QPointF(16, 6));
        P.setBrush(Qt::NoBrush);
        // The angle's arc is centred on its vertex (4, 20) with radius 8, spanning 0 to 50
        // degrees; the sloped side rises 14 over 12, about 49 degrees.
        P.drawArc(QRectF(-4, 12, 16, 16), 0, 50 * 16);
        P.drawEllipse(QRectF(16, 3, 4, 4));
    } else if (Is("Copy Densogram")) { // two pictures, one of cells
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 12, 12));
        for (int I = 0; I < 3; ++I) {
            for (int J = 0; J < 3; ++J) {
                // Shades step by 60 along the diagonals: (I + J) % 4 gives 255, 195, 135 and 75.
                // The 3x3 cells sit over the white square's lower right.
                const int Shade = 255 - 60 * ((I + J) % 4);
                P.setBrush(QColor(Shade, Shade, 255));
                P.drawRect(QRectF(9 + 4 * J, 9 + 4 * I, 4, 4));
            }
        }
    } else if (Is("RQK")) { // a list of bars
        P.setBrush(QColor(70, 110, 200));
        P.drawRect(QRectF(3, 4, 16, 4));
        P.drawRect(QRectF(3, 10, 11, 4));
        P.drawRect(QRectF(3, 16, 18, 4));
    } else if (Is("Auto Rotate")) { // a quarter circle turning
        Draw_Sector(P, QPointF(7, 17), 11, 0, 90);
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(Qt::black, 1.5));
        P.drawArc(QRectF(6, 3, 16, 16), 300 * 16, 100 * 16);
        Arrow(QPointF(21, 9), QPointF(19, 5));
    } else if (Is("Outside Place")) { // a head outside a boundary
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 12, 12));
        Draw_Sector(P, QPointF(17, 17), 4, 0, 360);
    } else if (Is("Place sprinklers")) {
        Draw_Sector(P, QPointF(7, 18), 12, 0, 90);
        Draw_Sector(P, QPointF(17, 8), 5, 0, 360);
    } else if (Is("Show densogram")) {
        for (int I = 0; I < 4; ++I) {
            for (int J = 0; J < 4; ++J) {
                // Here the step is 50 over five levels, 255 down to 55, on a 4x4 grid of 4.5-pixel
                // cells filling 3 to 21.
                const int Shade = 255 - 50 * ((I + J) % 5);
                P.setBrush(QColor(Shade, Shade, 255));
                P.drawRect(QRectF(3 + 4.5 * J, 3 + 4.5 * I, 4.5, 4.5));
            }
        }
    } else if (Is("Scheduling Coefficient")) {
        // The font is requested by family name; Qt substitutes another when Arial is absent, and
        // the 11-pixel bold size keeps "SC" inside the square.
        QFont F(QStringLiteral("Arial"));
        F.setPixelSize(11);
        F.setBold(true);
        P.setFont(F);
        P.setPen(Qt::black);
        P.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("SC"));
    } else if (Is("Show Grid")) {
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 4, 18, 16));
        for (int I = 1; I < 4; ++I) {
            P.drawLine(QPointF(3, 4 + 4 * I), QPointF(21, 4 + 4 * I));
        }
        P.drawLine(QPointF(9, 4), QPointF(9, 20));
        P.drawLine(QPointF(15, 4), QPointF(15, 20));
    } else if (Is("Add to comparison list")) {
        P.setBrush(QColor(70, 110, 200));
        P.drawRect(QRectF(3, 10, 10, 4));
        P.drawRect(QRectF(3, 16, 14, 4));
        P.setPen(QPen(Qt::black, 2));
        P.drawLine(QPointF(17, 2), QPointF(17, 10));
        P.drawLine(QPointF(13, 6), QPointF(21, 6));
    } else if (Is("Close Layout")) {
        P.setPen(QPen(Qt::black, 2));
        P.drawLine(QPointF(7, 7), QPointF(17, 17));
        P.drawLine(QPointF(17, 7), QPointF(7, 17));
    }
    // Keys that match no branch return the blank picture, with the pen set but nothing drawn.
    return QIcon(Pix);
}

} // namespace olpra
