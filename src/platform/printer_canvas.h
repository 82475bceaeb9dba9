// The printer as a canvas.
//
// Device units are the printer's dots, with the origin at the top-left corner
// of the printable area of the page.  The document starts with the first
// output; New_Page ejects the page and End_Doc finishes the document (a
// document that never had any output simply ends).  Whatever the printer
// refuses is thrown as Printer_Failure.
#pragma once

#include "platform/canvas.h"

#include <QPainter>

class QPrinter;

namespace olpra::platform {

class Printer_Canvas : public Canvas {
public:
    explicit Printer_Canvas(QPrinter& Printer);
    // Ends a document still open; a failure there is no longer reported.
    ~Printer_Canvas() override;
    Printer_Canvas(const Printer_Canvas&) = delete;
    Printer_Canvas& operator=(const Printer_Canvas&) = delete;

    // Sends the printer's output to a PDF file.
    static void Set_Pdf_Output(QPrinter& Printer, const QString& File);

    // True between the first output and End_Doc.
    bool Document_Open() const { return Painter_.isActive(); }

    double Dpi_X() const override;
    double Dpi_Y() const override;
    QSizeF Paper_Size_Twips() const override;
    void New_Page() override;
    void End_Doc() override;

protected:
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

private:
    // The painter on the document, starting the document if need be.
    QPainter& Document();
    template <typename F> void Draw(F&& Draw_On);
    void Check_Printer() const;

    QPrinter& Printer_;
    QPainter Painter_;
    bool Page_Pending_ = false;
};

} // namespace olpra::platform
