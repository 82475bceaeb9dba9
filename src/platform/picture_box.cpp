#include "platform/picture_box.h"

#include "platform/painter_device.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace olpra::platform {

namespace {

constexpr double Twips_Per_Inch = 1440.0;
constexpr double Metres_Per_Inch = 0.0254;

bool Nearly(double A, double B) {
    return std::fabs(A - B) <= 1e-9 * std::max(1.0, std::fabs(B));
}

QRgb Opaque(QRgb C) {
    return C | 0xff000000u;
}

} // namespace

class Picture_Box::Open_Painter {
public:
    explicit Open_Painter(QImage& On) : On_(&On), Painter_(&On), Device_(Painter_, true) {}
    const QImage* On() const { return On_; }
    QPainter& Painter() { return Painter_; }
    Painter_Device& Device() { return Device_; }

private:
    QImage* On_;
    QPainter Painter_;
    Painter_Device Device_;
};

Picture_Box::Picture_Box(QWidget* Parent) : QWidget(Parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Follow_Size(size());
    Reset_Scale();
}

Picture_Box::~Picture_Box() = default;

void Picture_Box::End_Painting() const {
    Painter_.reset();
}

const QImage& Picture_Box::Image() const {
    End_Painting();
    return Image_;
}

void Picture_Box::Match_Resolution(QImage& I) const {
    // Fonts on the image come out the size the widget measures them.
    I.setDotsPerMeterX(static_cast<int>(std::lround(Dpi_X() / Metres_Per_Inch)));
    I.setDotsPerMeterY(static_cast<int>(std::lround(Dpi_Y() / Metres_Per_Inch)));
}

void Picture_Box::Follow_Size(QSize Size) {
    // A widget squeezed to nothing still has one pixel to scale over.
    Size = Size.expandedTo(QSize(1, 1));
    if (Size == Image_.size()) {
        return;
    }
    End_Painting();
    // A picture that goes back to the size it had before (a view shown in
    // its place and left again) takes back that size's images instead of
    // making new ones: a large picture's memory is not given up and
    // claimed again page by page.
    QImage New_Image;
    QImage New_Overlay;
    if (Spare_Image_.size() == Size && Spare_Overlay_.size() == Size) {
        New_Image = std::move(Spare_Image_);
        New_Overlay = std::move(Spare_Overlay_);
    } else {
        New_Image = QImage(Size, QImage::Format_RGB32);
        New_Overlay = QImage(Size, QImage::Format_ARGB32_Premultiplied);
    }
    Match_Resolution(New_Image);
    New_Image.fill(Back_Color);
    Match_Resolution(New_Overlay);
    New_Overlay.fill(Qt::transparent);
    if (!Image_.isNull()) {
        QPainter P(&New_Image);
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.drawImage(0, 0, Image_);
    }
    if (!Overlay_.isNull() && Overlay_Used_) {
        QPainter P(&New_Overlay);
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.drawImage(0, 0, Overlay_);
    }
    Spare_Image_ = std::exchange(Image_, std::move(New_Image));
    Spare_Overlay_ = std::exchange(Overlay_, std::move(New_Overlay));
}

bool Picture_Box::Is_Default_Scale(QSizeF Device) const {
    return Scale_Left() == 0 && Scale_Top() == 0 &&
           Nearly(Scale_Width(), Device.width() * Twips_Per_Inch / Dpi_X()) &&
           Nearly(Scale_Height(), Device.height() * Twips_Per_Inch / Dpi_Y());
}

void Picture_Box::Set_Size(QSize Size) {
    const bool Was_Default = Is_Default_Scale(Device_Size());
    resize(Size);
    Follow_Size(Size);
    if (Was_Default) {
        Reset_Scale();
    }
}

void Picture_Box::resizeEvent(QResizeEvent* Event) {
    const bool Was_Default = Is_Default_Scale(Device_Size());
    Follow_Size(Event->size());
    if (Was_Default) {
        Reset_Scale();
    }
    QWidget::resizeEvent(Event);
}

void Picture_Box::paintEvent(QPaintEvent* Event) {
    End_Painting();
    QPainter P(this);
    P.drawImage(Event->rect(), Image_, Event->rect());
    if (Overlay_Used_) {
        P.drawImage(Event->rect(), Overlay_, Event->rect());
    }
}

void Picture_Box::Refresh() {
    if (Overlay_Used_) {
        End_Painting();
        Overlay_.fill(Qt::transparent);
        Overlay_Used_ = false;
    }
    update();
}

QImage Picture_Box::Composed_Image() const {
    End_Painting();
    QImage Result = Image_.copy();
    if (Overlay_Used_) {
        QPainter P(&Result);
        P.drawImage(0, 0, Overlay_);
    }
    return Result;
}

double Picture_Box::Dpi_X() const {
    return logicalDpiX();
}

double Picture_Box::Dpi_Y() const {
    return logicalDpiY();
}

QSizeF Picture_Box::Device_Size() const {
    return Image_.size();
}

QImage& Picture_Box::Target() {
    if (Auto_Redraw) {
        return Image_;
    }
    Overlay_Used_ = true;
    return Overlay_;
}

template <typename F> void Picture_Box::Draw(F&& Draw_On) {
    QImage& On = Target();
    if (Painter_ && Painter_->On() != &On) {
        End_Painting();
    }
    if (!Painter_) {
        Painter_ = std::make_unique<Open_Painter>(On);
        // The repaint this asks for ends the painter before it shows the
        // image; until then every figure drawn joins the same repaint.
        update();
    }
    Draw_On(*Painter_);
}

void Picture_Box::Device_Line(QPointF A, QPointF B, const Pen_State& Pen) {
    Draw([&](Open_Painter& O) { O.Device().Line(A, B, Pen); });
}

void Picture_Box::Device_Rect(const QRectF& R, const Pen_State& Pen, std::optional<QColor> Fill) {
    Draw([&](Open_Painter& O) { O.Device().Rect(R, Pen, Fill); });
}

void Picture_Box::Device_Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                                 bool Pie_Start, bool Pie_End, const Pen_State& Pen,
                                 std::optional<QColor> Fill) {
    Draw([&](Open_Painter& O) {
        O.Device().Ellipse(Bounds, Start_Degrees, Span_Degrees, Pie_Start, Pie_End, Pen, Fill);
    });
}

void Picture_Box::Device_Polygon(const QPolygonF& Points, const Pen_State& Pen,
                                 std::optional<QColor> Fill) {
    Draw([&](Open_Painter& O) { O.Device().Polygon(Points, Pen, Fill); });
}

void Picture_Box::Device_Text(QPointF Top_Left, const QString& Text, const Font_State& Font,
                              QColor Color, std::optional<QColor> Background, double Degrees) {
    Draw([&](Open_Painter& O) {
        O.Device().Text(Top_Left, Text, Font, Color, Background, Degrees);
    });
}

QSizeF Picture_Box::Device_Text_Size(const QString& Text, const Font_State& Font) const {
    return Device_Text_Extent(Text, Font, &Image_);
}

void Picture_Box::Device_Point(QPointF P, QColor Color) {
    Draw([&](Open_Painter& O) { O.Device().Point(P, Color); });
}

void Picture_Box::Device_Clear(QColor Color) {
    // Clearing the transient layer uncovers the persistent drawing; with
    // Auto_Redraw on, the persistent drawing itself is wiped.
    End_Painting();
    if (Auto_Redraw) {
        Image_.fill(Color);
    }
    Overlay_.fill(Qt::transparent);
    Overlay_Used_ = false;
    update();
}

std::optional<QColor> Picture_Box::Device_Pixel(QPoint P) const {
    End_Painting();
    if (!Image_.rect().contains(P)) {
        return std::nullopt;
    }
    const QColor Below = Image_.pixelColor(P);
    if (!Overlay_Used_) {
        return Below;
    }
    const QColor Above = Overlay_.pixelColor(P);
    const double A = Above.alphaF();
    if (A <= 0) {
        return Below;
    }
    const auto Mix = [A](int Top, int Bottom) {
        return static_cast<int>(std::lround(Top * A + Bottom * (1 - A)));
    };
    return QColor(Mix(Above.red(), Below.red()), Mix(Above.green(), Below.green()),
                  Mix(Above.blue(), Below.blue()));
}

void Picture_Box::Device_Flood_Fill(QPoint Start, QColor Border, QColor Fill) {
    End_Painting();
    if (!Image_.rect().contains(Start)) {
        return;
    }
    const QRgb Border_Rgb = Opaque(Border.rgb());
    const QRgb Fill_Rgb = Opaque(Fill.rgb());
    const auto Is_Border = [&](int X, int Y) { return Opaque(Image_.pixel(X, Y)) == Border_Rgb; };
    if (Is_Border(Start.x(), Start.y())) {
        return;
    }
    // Four-connected, with an explicit stack and a record of the pixels
    // reached, so a fill colour already present in the region cannot loop.
    const int Width = Image_.width();
    const int Height = Image_.height();
    std::vector<bool> Reached(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
    const auto Index = [Width](int X, int Y) {
        return static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
               static_cast<std::size_t>(X);
    };
    std::vector<QPoint> Stack{Start};
    Reached[Index(Start.x(), Start.y())] = true;
    while (!Stack.empty()) {
        const QPoint P = Stack.back();
        Stack.pop_back();
        Image_.setPixel(P, Fill_Rgb);
        const QPoint Neighbours[] = {
            {P.x() - 1, P.y()}, {P.x() + 1, P.y()}, {P.x(), P.y() - 1}, {P.x(), P.y() + 1}};
        for (const QPoint& N : Neighbours) {
            if (N.x() < 0 || N.y() < 0 || N.x() >= Width || N.y() >= Height) {
                continue;
            }
            const std::size_t I = Index(N.x(), N.y());
            if (Reached[I] || Is_Border(N.x(), N.y())) {
                continue;
            }
            Reached[I] = true;
            Stack.push_back(N);
        }
    }
    update();
}

bool Picture_Box::Put_Image(const QImage& Image, QPoint Dest) {
    Draw([&](Open_Painter& O) { O.Painter().drawImage(Dest, Image); });
    return true;
}

void Picture_Box::Copy_Rect(const QRect& Source, QPoint Dest) {
    const QRect From = Source.intersected(Image_.rect());
    if (From.isEmpty()) {
        return;
    }
    End_Painting();
    // The copy is taken before anything is written, so overlapping
    // rectangles come out right.
    const QImage Part = Image_.copy(From);
    {
        QPainter P(&Image_);
        P.setCompositionMode(QPainter::CompositionMode_Source);
        P.drawImage(Dest + (From.topLeft() - Source.topLeft()), Part);
    }
    update();
}

} // namespace olpra::platform
