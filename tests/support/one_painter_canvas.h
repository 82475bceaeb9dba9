// A canvas over an image that draws every figure with a painter of its own,
// as pictures drew before they kept one painter for a drawing and copied
// figures drawn again: the reference their pixels are compared with.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cmath>
#include <optional>

#include "platform/canvas.h"
#include "platform/painter_device.h"

namespace olpra::test {

// Draws each figure into an image that is kept in the RGB32 format, as the reference that test
// pictures are compared with pixel by pixel. Each Device_ drawing call goes through Paint. Paint
// opens a new QPainter on the image, wraps it in a Painter_Device, draws the one figure and ends
// the painter when it returns. So no painter outlives a figure. Clearing fills the image directly.
// Text is measured against the image without painting. The constructor converts the start image,
// stamps its resolution from Dpi and then resets the scale.
class One_Painter_Canvas : public platform::Canvas {
public:
    // A white picture of Size.
    One_Painter_Canvas(QSize Size, double Dpi) : One_Painter_Canvas(White_Image(Size), Dpi) {}
    // A picture that starts as Start.
    One_Painter_Canvas(const QImage& Start, double Dpi)
        : Image_(Start.convertToFormat(QImage::Format_RGB32)), Dpi_(Dpi) {
        // A metre is 1/0.0254 inches, so 96 dpi gives 96 / 0.0254 ≈ 3779.5, rounded to 3780 dots
        // per metre.
        const int Dots_Per_Metre = static_cast<int>(std::lround(Dpi / 0.0254));
        Image_.setDotsPerMeterX(Dots_Per_Metre);
        Image_.setDotsPerMeterY(Dots_Per_Metre);
        Reset_Scale();
    }
    const QImage& Image() const { return Image_; }
    double Dpi_X() const override { return Dpi_; }
    double Dpi_Y() const override { return Dpi_; }

protected:
    QSizeF Device_Size() const override { return Image_.size(); }
    void Device_Line(QPointF A, QPointF B, const platform::Pen_State& Pen) override {
        Paint([&](platform::Painter_Device& D) { D.Line(A, B, Pen); });
    }
    void Device_Rect(const QRectF& R, const platform::Pen_State& Pen,
                     std::optional<QColor> Fill) override {
        Paint([&](platform::Painter_Device& D) { D.Rect(R, Pen, Fill); });
    }
    void Device_Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                        bool Pie_Start, bool Pie_End, const platform::Pen_State& Pen,
                        std::optional<QColor> Fill) override {
        Paint([&](platform::Painter_Device& D) {
            D.Ellipse(Bounds, Start_Degrees, Span_Degrees, Pie_Start, Pie_End, Pen, Fill);
        });
    }
    void Device_Polygon(const QPolygonF& Points, const platform::Pen_State& Pen,
                        std::optional<QColor> Fill) override {
        Paint([&](platform::Painter_Device& D) { D.Polygon(Points, Pen, Fill); });
    }
    void Device_Text(QPointF Top_Left, const QString& Text, const platform::Font_State& Font,
                     QColor Color, std::optional<QColor> Background, double Degrees) override {
        Paint([&](platform::Painter_Device& D) {
            D.Text(Top_Left, Text, Font, Color, Background, Degrees);
        });
    }
    QSizeF Device_Text_Size(const QString& Text, const platform::Font_State& Font) const override {
        // Measures with the image as the device, so it needs no painter and leaves the pixels
        // untouched.
        return platform::Device_Text_Extent(Text, Font, &Image_);
    }
    void Device_Point(QPointF P, QColor Color) override {
        Paint([&](platform::Painter_Device& D) { D.Point(P, Color); });
    }
    // Fills the pixels directly rather than through Paint, so no painter is opened.
    void Device_Clear(QColor Color) override { Image_.fill(Color); }

private:
    static QImage White_Image(QSize Size) {
        QImage I(Size, QImage::Format_RGB32);
        I.fill(Qt::white);
        return I;
    }
    // The painter and its device are locals, so each figure's painting ends before the next figure
    // starts.
    template <typename F> void Paint(F&& Draw) {
        QPainter P(&Image_);
        platform::Painter_Device D(P, true);
        Draw(D);
    }

    QImage Image_;
    double Dpi_;
};

} // namespace olpra::test
