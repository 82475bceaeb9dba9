#include "platform/picture_box.h"

#include "platform/painter_device.h"

#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QResizeEvent>
#include <QRgb>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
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

namespace {

// What decides the pixels of a circle, an arc or a pie on a picture: its
// bounds from the pixel its centre lies in, its angles, pen and fill.
struct Ellipse_Key {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double Start = 0;
    double Span = 0;
    bool Pie_Start = false;
    bool Pie_End = false;
    QRgb Pen_Colour = 0;
    int Pen_Width = 1;
    Line_Style Pen_Style = Line_Style::Solid;
    bool Filled = false;
    QRgb Fill_Colour = 0;
    bool operator==(const Ellipse_Key&) const = default;
};

// A row's run of pixels of one colour, from the centre's pixel.
struct Pixel_Run {
    int Dx = 0;
    int Dy = 0;
    int Length = 0;
    QRgb Colour = 0;
};

struct Cached_Figure {
    Ellipse_Key Key;
    // False where the figure cannot be copied (pixels partly covered): it
    // is drawn each time.
    bool Usable = false;
    std::vector<Pixel_Run> Runs;
    // The pixels the runs cover, from the centre's pixel.
    QRect Extent;
};

// Figures larger than this (pixels across) are drawn each time: their
// outline costs less to draw than their box to look through.
constexpr double Largest_Cached_Figure = 600;
constexpr std::size_t Cached_Figures = 32;

// Draws the figure of Key about the middle pixel of an image of its own and
// keeps the runs of pixels it sets.
Cached_Figure Make_Figure(const Ellipse_Key& Key, const Pen_State& Pen,
                          std::optional<QColor> Fill) {
    Cached_Figure F;
    F.Key = Key;
    const int Margin = std::max(Key.Pen_Width, 1) + 2;
    const int Half_Width = static_cast<int>(std::ceil(Key.Width / 2)) + Margin;
    const int Half_Height = static_cast<int>(std::ceil(Key.Height / 2)) + Margin;
    const QPoint Middle(Half_Width, Half_Height);
    const QRectF Bounds(Middle.x() + Key.Left, Middle.y() + Key.Top, Key.Width, Key.Height);
    if (Pixel_Of_Point(Bounds.center()) != Middle) {
        return F;
    }
    QImage Figure(2 * Half_Width + 1, 2 * Half_Height + 1, QImage::Format_ARGB32_Premultiplied);
    Figure.fill(Qt::transparent);
    {
        QPainter P(&Figure);
        Painter_Device(P, true).Ellipse(Bounds, Key.Start, Key.Span, Key.Pie_Start, Key.Pie_End,
                                        Pen, Fill);
    }
    for (int Y = 0; Y < Figure.height(); ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Figure.constScanLine(Y));
        for (int X = 0; X < Figure.width();) {
            const QRgb C = Row[X];
            if (qAlpha(C) == 0) {
                ++X;
                continue;
            }
            const bool Edge = X == 0 || Y == 0 || Y == Figure.height() - 1;
            if (qAlpha(C) != 255 || Edge) {
                F.Runs.clear();
                return F;
            }
            int End = X + 1;
            while (End < Figure.width() && Row[End] == C) {
                ++End;
            }
            if (End == Figure.width()) {
                F.Runs.clear();
                return F;
            }
            F.Runs.push_back({X - Middle.x(), Y - Middle.y(), End - X, C});
            F.Extent |= QRect(X - Middle.x(), Y - Middle.y(), End - X, 1);
            X = End;
        }
    }
    F.Usable = true;
    return F;
}

} // namespace

// A figure met for the first time is drawn as it is; met again, it is drawn
// once more into a figure of its own and copied from then on.
class Picture_Box::Figure_Cache {
public:
    // The figure of Key, or null where it is to be drawn as it is.
    const Cached_Figure* Find(const Ellipse_Key& Key, const Pen_State& Pen,
                              std::optional<QColor> Fill) {
        for (const Cached_Figure& F : Figures_) {
            if (F.Key == Key) {
                return &F;
            }
        }
        if (std::find(Seen_.begin(), Seen_.end(), Key) == Seen_.end()) {
            Keep(Seen_, Oldest_Seen_, Key);
            return nullptr;
        }
        return &Keep(Figures_, Oldest_Figure_, Make_Figure(Key, Pen, Fill));
    }

private:
    // Adds Item, in place of the oldest when the list is full.
    template <typename T> static T& Keep(std::vector<T>& List, std::size_t& Oldest, T Item) {
        if (List.size() < Cached_Figures) {
            List.push_back(std::move(Item));
            return List.back();
        }
        T& Slot = List[Oldest];
        Oldest = (Oldest + 1) % Cached_Figures;
        Slot = std::move(Item);
        return Slot;
    }

    std::vector<Cached_Figure> Figures_;
    std::size_t Oldest_Figure_ = 0;
    std::vector<Ellipse_Key> Seen_;
    std::size_t Oldest_Seen_ = 0;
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
    emit Resized();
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

bool Picture_Box::Put_Cached_Ellipse(const QRectF& Bounds, double Start_Degrees,
                                     double Span_Degrees, bool Pie_Start, bool Pie_End,
                                     const Pen_State& Pen, std::optional<QColor> Fill) {
    const bool Solid = Pen.Style == Line_Style::Solid || Pen.Style == Line_Style::Inside_Solid ||
                       Pen.Style == Line_Style::Invisible;
    if (!Solid || Pen.Color.alpha() != 255 || (Fill && Fill->alpha() != 255) ||
        !(Bounds.width() >= 0 && Bounds.width() <= Largest_Cached_Figure) ||
        !(Bounds.height() >= 0 && Bounds.height() <= Largest_Cached_Figure) ||
        !std::isfinite(Bounds.x()) || !std::isfinite(Bounds.y())) {
        return false;
    }
    const QPoint Centre = Pixel_Of_Point(Bounds.center());
    if (std::abs(Centre.x()) >= Device_Coordinate_Limit ||
        std::abs(Centre.y()) >= Device_Coordinate_Limit) {
        return false;
    }
    Ellipse_Key Key;
    Key.Left = Bounds.x() - Centre.x();
    Key.Top = Bounds.y() - Centre.y();
    Key.Width = Bounds.width();
    Key.Height = Bounds.height();
    Key.Start = Start_Degrees;
    Key.Span = Span_Degrees;
    Key.Pie_Start = Pie_Start;
    Key.Pie_End = Pie_End;
    Key.Pen_Colour = Pen.Color.rgba();
    Key.Pen_Width = Pen.Width;
    Key.Pen_Style = Pen.Style;
    Key.Filled = Fill.has_value();
    Key.Fill_Colour = Fill ? Fill->rgba() : 0;
    if (!Figures_) {
        Figures_ = std::make_unique<Figure_Cache>();
    }
    const Cached_Figure* Figure = Figures_->Find(Key, Pen, Fill);
    if (Figure == nullptr || !Figure->Usable) {
        return false;
    }
    // A figure the picture's edge cuts is drawn: the painter draws the lines
    // it cuts short a little otherwise than whole ones.
    if (!Image_.rect().contains(Figure->Extent.translated(Centre))) {
        return false;
    }
    // The painter stays open over the copy: the image is its own then, and
    // its repaint is asked for.
    Draw([](Open_Painter&) {});
    QImage& On = Target();
    for (const Pixel_Run& Run : Figure->Runs) {
        auto* Row = reinterpret_cast<QRgb*>(On.scanLine(Centre.y() + Run.Dy));
        std::fill_n(Row + Centre.x() + Run.Dx, Run.Length, Run.Colour);
    }
    return true;
}

void Picture_Box::Device_Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                                 bool Pie_Start, bool Pie_End, const Pen_State& Pen,
                                 std::optional<QColor> Fill) {
    if (Put_Cached_Ellipse(Bounds, Start_Degrees, Span_Degrees, Pie_Start, Pie_End, Pen, Fill)) {
        return;
    }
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
