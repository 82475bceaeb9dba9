// The canvas's device primitives drawn with a QPainter: the one drawing code
// behind pictures and the printer.
#pragma once

#include "platform/canvas.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;
class QPaintDevice;

namespace olpra::platform {

// The Qt font for a canvas font.  The classic Windows families are drawn with
// their metric-compatible free counterparts when they are not installed.
QFont Device_Font(const Font_State& Font);

// The Qt pen for a canvas pen, flat caps.  Pen_Scale is the number of device
// units to one pixel of the pen's width: at 1, width 1 is a one-pixel
// cosmetic line; otherwise the line is Width x Pen_Scale device units wide
// (at least one pixel's worth).
QPen Device_Pen(const Pen_State& Pen, double Pen_Scale = 1.0);

// The pixel of a picture that point P (device units) lies in; a point a
// hair below a whole pixel, from a scale that does not divide evenly, still
// names that pixel.
QPoint Pixel_Of_Point(QPointF P);

// Width (advance) and height (line spacing) of Text on Device.
QSizeF Device_Text_Extent(const QString& Text, const Font_State& Font, const QPaintDevice* Device);

// Draws on an active painter, in the painter's device units with y downward.
class Painter_Device {
public:
    // Pixel_Grid: coordinates name the pixels of a picture; a point belongs
    // to the pixel it lies in, and boxes cover the pixels of both corners.
    // Pen_Scale: device units to one pixel of a line width or a point (1 on
    // a picture; more on a printer, whose dots are much smaller).
    Painter_Device(QPainter& Painter, bool Pixel_Grid, double Pen_Scale = 1.0);

    void Line(QPointF A, QPointF B, const Pen_State& Pen);
    void Rect(const QRectF& R, const Pen_State& Pen, std::optional<QColor> Fill);
    // Start and Span in degrees counterclockwise from 3 o'clock; a full
    // ellipse when Span is 360 or more.  Pie_Start / Pie_End draw the radius
    // to that end.  Fill is used for closed figures: the full ellipse and the
    // pie with both radii.
    void Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees, bool Pie_Start,
                 bool Pie_End, const Pen_State& Pen, std::optional<QColor> Fill);
    void Polygon(const QPolygonF& Points, const Pen_State& Pen, std::optional<QColor> Fill);
    // Text with its top-left corner at Top_Left, turned by Degrees
    // counterclockwise about that corner, over Background when given.
    void Text(QPointF Top_Left, const QString& Text, const Font_State& Font, QColor Color,
              std::optional<QColor> Background, double Degrees);
    // Glyphs laid out from a top-left corner at (0, 0), drawn in Color with
    // that corner at Top_Left.
    void Glyphs(QPointF Top_Left, const QList<QGlyphRun>& Runs, QColor Color);
    void Point(QPointF P, QColor Color);
    // Fills the whole device with Color.
    void Clear(QColor Color);

private:
    QPointF Snap(QPointF P) const;
    void Use_Pen(const Pen_State& Pen);

    QPainter& Painter_;
    bool Pixel_Grid_;
    double Pen_Scale_;
};

} // namespace olpra::platform
