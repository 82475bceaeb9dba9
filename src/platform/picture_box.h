// A picture: a widget whose drawing is kept in an image.
//
// While Auto_Redraw is on (the default) everything is drawn on the persistent
// image, which the widget shows and which survives being covered and resized.
// While it is off, drawing goes to a transient layer shown over the
// persistent image; Refresh() throws that layer away and shows the persistent
// image alone again (marks, rubber bands, cursors).
//
// Device units are pixels.  The picture follows the widget's size through
// its resize events (a hidden widget receives them when it is shown): the
// image keeps what it holds and the new area is painted in the back colour;
// the default twips scale is recomputed for the new size, a user scale is
// kept.
//
// A drawing of many figures is made with one painter: it stays open from one
// figure to the next and is ended before the picture is read, resized, wiped
// or shown.
#pragma once

#include "platform/canvas.h"

#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QResizeEvent>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace olpra::platform {

class Picture_Box : public QWidget, public Canvas {
    Q_OBJECT

public:
    explicit Picture_Box(QWidget* Parent = nullptr);
    ~Picture_Box() override;

    // Drawing goes to the persistent image while true, to the transient
    // layer while false.
    bool Auto_Redraw = true;

    // Shows the persistent image alone, dropping the transient layer.
    void Refresh();

    // The persistent drawing.
    const QImage& Image() const;
    // What the widget shows: the persistent drawing with the transient layer
    // over it.
    QImage Composed_Image() const;

    // Sizes the picture at once, also while it is hidden (Qt holds the resize
    // of a hidden widget back until it is shown), so that a drawing made
    // before showing it fits.
    void Set_Size(QSize Size);

    bool Can_Flood_Fill() const override { return true; }
    void Copy_Rect(const QRect& Source, QPoint Dest) override;
    bool Put_Image(const QImage& Image, QPoint Dest) override;
    double Dpi_X() const override;
    double Dpi_Y() const override;

signals:
    // The picture has followed a change of the widget's size.
    void Resized();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

    QSizeF Device_Size() const override;
    void Device_Line(QPointF A, QPointF B, const Pen_State& Pen) override;
    void Device_Rect(const QRectF& R, const Pen_State& Pen, std::optional<QColor> Fill) override;
    void Device_Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                        bool Pie_Start, bool Pie_End, const Pen_State& Pen,
                        std::optional<QColor> Fill) override;
    void Device_Polygon(const QPolygonF& Points, const Pen_State& Pen,
                        std::optional<QColor> Fill) override;
    void Device_Text(QPointF Top_Left, const QString& Text, const Font_State& Font, QColor Color,
                     std::optional<QColor> Background, double Degrees) override;
    QSizeF Device_Text_Size(const QString& Text, const Font_State& Font) const override;
    void Device_Point(QPointF P, QColor Color) override;
    void Device_Clear(QColor Color) override;
    std::optional<QColor> Device_Pixel(QPoint P) const override;
    void Device_Flood_Fill(QPoint Start, QColor Border, QColor Fill) override;

private:
    // The image the next drawing goes to.
    QImage& Target();
    // Runs Draw_On with the open painter of the target image (opened, and
    // a repaint asked for, when none is).
    template <typename F> void Draw(F&& Draw_On);
    // Sizes both images to Size, keeping their content.
    void Follow_Size(QSize Size);
    bool Is_Default_Scale(QSizeF Device) const;
    void Match_Resolution(QImage& I) const;

    // Ends the painter of the drawing under way, if any, so that the images
    // hold every figure drawn and may be read, copied or replaced.
    void End_Painting() const;

    QImage Image_;   // persistent
    QImage Overlay_; // transient, transparent where nothing is drawn
    bool Overlay_Used_ = false;
    // The images of the size before the last change of size, kept for a
    // return to it.
    QImage Spare_Image_;
    QImage Spare_Overlay_;
    // The painter of the drawing under way, on the image it draws on.
    class Open_Painter;
    mutable std::unique_ptr<Open_Painter> Painter_;
    // Circles, arcs and pies drawn again and again at other places (the
    // heads of a layout) are drawn once, kept as the runs of pixels they
    // set, and copied from there.
    class Figure_Cache;
    std::unique_ptr<Figure_Cache> Figures_;
    bool Put_Cached_Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                            bool Pie_Start, bool Pie_End, const Pen_State& Pen,
                            std::optional<QColor> Fill);
};

} // namespace olpra::platform
