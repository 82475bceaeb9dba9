#include "platform/printer_canvas.h"

#include "platform/painter_device.h"

#include <QPrinter>

namespace olpra::platform {

namespace {

constexpr double Twips_Per_Inch = 1440.0;

[[noreturn]] void Fail() {
    throw Printer_Failure("Printer Error");
}

} // namespace

Printer_Canvas::Printer_Canvas(QPrinter& Printer) : Printer_(Printer) {
    Reset_Scale();
}

Printer_Canvas::~Printer_Canvas() {
    if (Painter_.isActive()) {
        Painter_.end();
    }
}

void Printer_Canvas::Set_Pdf_Output(QPrinter& Printer, const QString& File) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(File);
}

double Printer_Canvas::Dpi_X() const {
    return Printer_.resolution();
}

double Printer_Canvas::Dpi_Y() const {
    return Printer_.resolution();
}

QSizeF Printer_Canvas::Paper_Size_Twips() const {
    return Printer_.paperRect(QPrinter::Inch).size() * Twips_Per_Inch;
}

QSizeF Printer_Canvas::Device_Size() const {
    return Printer_.pageRect(QPrinter::DevicePixel).size();
}

void Printer_Canvas::Check_Printer() const {
    if (Printer_.printerState() == QPrinter::Error) {
        Fail();
    }
}

QPainter& Printer_Canvas::Document() {
    if (!Painter_.isActive()) {
        Check_Printer();
        if (!Painter_.begin(&Printer_)) {
            Fail();
        }
    }
    return Painter_;
}

template <typename F> void Printer_Canvas::Draw(F&& Draw_On) {
    QPainter& Painter = Document();
    // A page break takes effect with the first output after it, so a
    // document that ends with one has no empty last sheet.
    if (Page_Pending_) {
        Page_Pending_ = false;
        if (!Printer_.newPage()) {
            Fail();
        }
        Check_Printer();
    }
    Painter_Device Device(Painter, false);
    Draw_On(Device);
    Check_Printer();
}

void Printer_Canvas::New_Page() {
    Document();
    Check_Printer();
    Page_Pending_ = true;
    Set_Current(Scale_Left(), Scale_Top());
}

void Printer_Canvas::End_Doc() {
    Page_Pending_ = false;
    if (Painter_.isActive() && !Painter_.end()) {
        Fail();
    }
    Check_Printer();
    Set_Current(Scale_Left(), Scale_Top());
}

void Printer_Canvas::Device_Line(QPointF A, QPointF B, const Pen_State& Pen) {
    Draw([&](Painter_Device& D) { D.Line(A, B, Pen); });
}

void Printer_Canvas::Device_Rect(const QRectF& R, const Pen_State& Pen,
                                 std::optional<QColor> Fill) {
    Draw([&](Painter_Device& D) { D.Rect(R, Pen, Fill); });
}

void Printer_Canvas::Device_Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                                    bool Pie_Start, bool Pie_End, const Pen_State& Pen,
                                    std::optional<QColor> Fill) {
    Draw([&](Painter_Device& D) {
        D.Ellipse(Bounds, Start_Degrees, Span_Degrees, Pie_Start, Pie_End, Pen, Fill);
    });
}

void Printer_Canvas::Device_Polygon(const QPolygonF& Points, const Pen_State& Pen,
                                    std::optional<QColor> Fill) {
    Draw([&](Painter_Device& D) { D.Polygon(Points, Pen, Fill); });
}

void Printer_Canvas::Device_Text(QPointF Top_Left, const QString& Text, const Font_State& Font,
                                 QColor Color, std::optional<QColor> Background, double Degrees) {
    Draw([&](Painter_Device& D) { D.Text(Top_Left, Text, Font, Color, Background, Degrees); });
}

QSizeF Printer_Canvas::Device_Text_Size(const QString& Text, const Font_State& Font) const {
    // The printer answers font metrics whether or not a document is open.
    return Device_Text_Extent(Text, Font, &Printer_);
}

void Printer_Canvas::Device_Point(QPointF P, QColor Color) {
    Draw([&](Painter_Device& D) { D.Point(P, Color); });
}

// Paper cannot be wiped: clearing only moves the current position back to
// the corner, which the canvas does.
void Printer_Canvas::Device_Clear(QColor) {}

} // namespace olpra::platform
