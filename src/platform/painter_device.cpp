#include "platform/painter_device.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>

namespace olpra::platform {

namespace {

// Coordinates a hair below a whole pixel, from a scale that does not divide
// evenly, still name that pixel.
constexpr double Pixel_Tolerance = 1e-6;

int Pixel_Of(double V) {
    return Pixel_Index(V + Pixel_Tolerance);
}

QPoint Pixel_Of(QPointF P) {
    return {Pixel_Of(P.x()), Pixel_Of(P.y())};
}

// The fonts the drawings ask for by their Windows names, and the free fonts
// with the same metrics that stand in for them.
void Install_Font_Substitutes() {
    static std::once_flag Once;
    std::call_once(Once, [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    });
}

int Sixteenths(double Degrees) {
    return static_cast<int>(std::lround(Degrees * 16));
}

} // namespace

QPoint Pixel_Of_Point(QPointF P) {
    return Pixel_Of(P);
}

QFont Device_Font(const Font_State& Font) {
    Install_Font_Substitutes();
    QFont F(Font.Name);
    F.setPointSizeF(Font.Size > 0 ? Font.Size : 8.25);
    F.setBold(Font.Bold);
    F.setItalic(Font.Italic);
    F.setUnderline(Font.Underline);
    // Pictures are compared pixel by pixel and printed charts are drawn in
    // flat colours: no grey edges on the glyphs.
    F.setStyleStrategy(QFont::NoAntialias);
    // Hinted glyphs at small sizes without antialiasing can grow into the
    // blank after them ("Window In/Hr" read as "WindowIn/Hr"): glyphs keep
    // their designed widths, so every blank stays visible.
    F.setHintingPreference(QFont::PreferNoHinting);
    return F;
}

QPen Device_Pen(const Pen_State& Pen, double Pen_Scale) {
    QPen P(Pen.Color);
    switch (Pen.Style) {
    case Line_Style::Solid:
    case Line_Style::Inside_Solid:
        P.setStyle(Qt::SolidLine);
        break;
    case Line_Style::Dash:
        P.setStyle(Qt::DashLine);
        break;
    case Line_Style::Dot:
        P.setStyle(Qt::DotLine);
        break;
    case Line_Style::Dash_Dot:
        P.setStyle(Qt::DashDotLine);
        break;
    case Line_Style::Dash_Dot_Dot:
        P.setStyle(Qt::DashDotDotLine);
        break;
    case Line_Style::Invisible:
        P.setStyle(Qt::NoPen);
        break;
    }
    if (Pen_Scale == 1.0 && Pen.Width <= 1) {
        P.setWidth(1);
        P.setCosmetic(true);
    } else {
        P.setWidthF(std::max(Pen.Width, 1) * Pen_Scale);
        P.setCosmetic(false);
    }
    P.setCapStyle(Qt::FlatCap);
    P.setJoinStyle(Qt::MiterJoin);
    return P;
}

QSizeF Device_Text_Extent(const QString& Text, const Font_State& Font, const QPaintDevice* Device) {
    const QFontMetricsF Metrics(Device_Font(Font), Device);
    return {Metrics.horizontalAdvance(Text), Metrics.lineSpacing()};
}

Painter_Device::Painter_Device(QPainter& Painter, bool Pixel_Grid, double Pen_Scale)
    : Painter_(Painter), Pixel_Grid_(Pixel_Grid), Pen_Scale_(Pen_Scale) {
    Painter_.setRenderHint(QPainter::Antialiasing, false);
    Painter_.setRenderHint(QPainter::TextAntialiasing, false);
    Painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QPointF Painter_Device::Snap(QPointF P) const {
    if (!Pixel_Grid_) {
        return P;
    }
    return QPointF(Pixel_Of(P));
}

void Painter_Device::Use_Pen(const Pen_State& Pen) {
    Painter_.setPen(Device_Pen(Pen, Pen_Scale_));
}

void Painter_Device::Line(QPointF A, QPointF B, const Pen_State& Pen) {
    if (Pen.Style == Line_Style::Invisible) {
        return;
    }
    // A line that runs far off the device is drawn as far as the device
    // limit, in its own direction.
    const auto Inside = Clip_To_Device_Limit(A, B);
    if (!Inside) {
        return;
    }
    Use_Pen(Pen);
    Painter_.drawLine(Snap(Inside->first), Snap(Inside->second));
}

void Painter_Device::Rect(const QRectF& R, const Pen_State& Pen, std::optional<QColor> Fill) {
    const QRectF N = R.normalized();
    // A wide inside-solid outline stays within the box (on a picture, by
    // whole pixels).
    double Inset = 0;
    if (Pen.Style == Line_Style::Inside_Solid && Pen.Width > 1) {
        Inset = Pixel_Grid_ ? Pen.Width / 2 : Pen.Width * Pen_Scale_ / 2;
    }
    if (Pixel_Grid_) {
        const QPoint Top_Left = Pixel_Of(N.topLeft());
        const QPoint Bottom_Right = Pixel_Of(N.bottomRight());
        if (Fill) {
            Painter_.fillRect(QRect(Top_Left, Bottom_Right), *Fill);
        }
        if (Pen.Style != Line_Style::Invisible) {
            Use_Pen(Pen);
            Painter_.setBrush(Qt::NoBrush);
            // An aliased outline of a w x h rectangle covers w + 1 x h + 1
            // pixels: those of both corners.
            const QRectF Outline(Top_Left, Bottom_Right);
            Painter_.drawRect(Outline.adjusted(Inset, Inset, -Inset, -Inset));
        }
        return;
    }
    if (Fill) {
        Painter_.fillRect(N, *Fill);
    }
    if (Pen.Style != Line_Style::Invisible) {
        Use_Pen(Pen);
        Painter_.setBrush(Qt::NoBrush);
        Painter_.drawRect(N.adjusted(Inset, Inset, -Inset, -Inset));
    }
}

void Painter_Device::Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                             bool Pie_Start, bool Pie_End, const Pen_State& Pen,
                             std::optional<QColor> Fill) {
    // On a picture the centre sits on the pixel it falls in, like every
    // other point.
    const QPointF Centre = Bounds.center();
    const QRectF B = Bounds.translated(Snap(Centre) - Centre);
    const QPointF C = B.center();
    const bool Full = Span_Degrees >= 360;
    const bool Closed = Full || (Pie_Start && Pie_End);
    Use_Pen(Pen);
    Painter_.setBrush(Fill && Closed ? QBrush(*Fill) : QBrush(Qt::NoBrush));
    if (Full) {
        Painter_.drawEllipse(B);
        return;
    }
    if (Closed) {
        Painter_.drawPie(B, Sixteenths(Start_Degrees), Sixteenths(Span_Degrees));
        return;
    }
    Painter_.drawArc(B, Sixteenths(Start_Degrees), Sixteenths(Span_Degrees));
    const auto End_Point = [&](double Degrees) {
        const double A = Degrees * std::numbers::pi / 180;
        return QPointF(C.x() + B.width() / 2 * std::cos(A), C.y() - B.height() / 2 * std::sin(A));
    };
    if (Pie_Start) {
        Painter_.drawLine(C, End_Point(Start_Degrees));
    }
    if (Pie_End) {
        Painter_.drawLine(C, End_Point(Start_Degrees + Span_Degrees));
    }
}

void Painter_Device::Polygon(const QPolygonF& Points, const Pen_State& Pen,
                             std::optional<QColor> Fill) {
    QPolygonF Device;
    for (const QPointF& P : Points) {
        Device << Snap(P);
    }
    Use_Pen(Pen);
    Painter_.setBrush(Fill ? QBrush(*Fill) : QBrush(Qt::NoBrush));
    Painter_.drawPolygon(Device, Qt::OddEvenFill);
}

void Painter_Device::Text(QPointF Top_Left, const QString& Text, const Font_State& Font,
                          QColor Color, std::optional<QColor> Background, double Degrees) {
    // The painter keeps a font already set: setting it again would look the
    // font up again for every text.
    const QFont F = Device_Font(Font);
    if (Painter_.font() != F) {
        Painter_.setFont(F);
    }
    const QFontMetricsF Metrics(Painter_.font(), Painter_.device());
    // Only the transformation changes for a text and is put back after it:
    // saving and restoring the painter's whole state around every text
    // costs more than the text (on a PDF printer, every restore writes the
    // graphics state again).
    const QTransform Before = Painter_.worldTransform();
    Painter_.translate(Snap(Top_Left));
    if (Degrees != 0) {
        Painter_.rotate(-Degrees);
    }
    if (Background) {
        Painter_.fillRect(QRectF(0, 0, Metrics.horizontalAdvance(Text), Metrics.lineSpacing()),
                          *Background);
    }
    Painter_.setPen(Color);
    Painter_.drawText(QPointF(0, Metrics.ascent()), Text);
    Painter_.setWorldTransform(Before);
}

void Painter_Device::Glyphs(QPointF Top_Left, const QList<QGlyphRun>& Runs, QColor Color) {
    const QTransform Before = Painter_.worldTransform();
    Painter_.translate(Snap(Top_Left));
    Painter_.setPen(Color);
    for (const QGlyphRun& Run : Runs) {
        Painter_.drawGlyphRun(QPointF(0, 0), Run);
    }
    Painter_.setWorldTransform(Before);
}

void Painter_Device::Point(QPointF P, QColor Color) {
    if (Pixel_Grid_) {
        Painter_.fillRect(QRect(Pixel_Of(P), QSize(1, 1)), Color);
    } else {
        Painter_.fillRect(QRectF(P, QSizeF(Pen_Scale_, Pen_Scale_)), Color);
    }
}

void Painter_Device::Clear(QColor Color) {
    const QPaintDevice* Device = Painter_.device();
    Painter_.save();
    Painter_.resetTransform();
    Painter_.setCompositionMode(QPainter::CompositionMode_Source);
    Painter_.fillRect(QRect(0, 0, Device->width(), Device->height()), Color);
    Painter_.restore();
}

} // namespace olpra::platform
