// The printer as a canvas.
//
// Device units are the printer's dots, with the origin at the top-left corner
// of the printable area of the page.  Line widths are given in pixels of a
// screen (96 to the inch) and drawn as wide on paper.  The document starts
// with the first output; New_Page ejects the page and End_Doc finishes the
// document (a document that never had any output simply ends).  Whatever the
// printer refuses is thrown as Printer_Failure; the document is ended by
// End_Doc or the canvas's end all the same, and the printer takes the next
// document.
//
// A printer that prints to PDF files takes the file of each document from
// the job's file series when the canvas has one, named after the document
// (Name_Documents) or else the job: the first document of the series asks
// for it; when the user cancels that question, the canvas prints nothing
// more and says nothing.  A document written to a file is named in the
// status line; a file that cannot be written is named, with the reason, in
// Failure_Detail.
#pragma once

#include "platform/canvas.h"
#include "platform/painter_device.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace olpra::platform {

class Pdf_Job_Files;

// What a print command tells the printer about its documents.
struct Print_Job {
    // Where the documents go while the printer prints to PDF files; none: to
    // the printer's own output file.
    Pdf_Job_Files* Files = nullptr;
    // The name offered for the file: the printing window's caption.
    QString Title;
    // The folder offered for the file: the data folder.
    QString Folder;
};

// Pixels of the screen to the inch, the unit of line widths.
inline constexpr double Screen_Pixels_Per_Inch = 96.0;

class Printer_Canvas : public Canvas {
public:
    explicit Printer_Canvas(QPrinter& Printer, Print_Job Job = {});
    // Ends a document still open; a failure there is no longer reported.
    ~Printer_Canvas() override;
    Printer_Canvas(const Printer_Canvas&) = delete;
    Printer_Canvas& operator=(const Printer_Canvas&) = delete;

    // Sends the printer's output to a PDF file.
    static void Set_Pdf_Output(QPrinter& Printer, const QString& File);

    // True between the first output and End_Doc.
    bool Document_Open() const { return Painter_.isActive(); }
    // True once the user cancelled the question for the file.
    bool Cancelled() const { return Cancelled_; }

    double Dpi_X() const override;
    double Dpi_Y() const override;
    QSizeF Paper_Size_Twips() const override;
    void New_Page() override;
    void End_Doc() override;
    void Name_Documents(const QString& Name) override { Document_Name_ = Name; }
    QString Failure_Detail() const override { return Failure_Detail_; }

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
    // Starts the document if need be; false when the job was cancelled.
    bool Start_Document();
    // Device units to a pixel of a line width.
    double Pen_Scale() const;
    template <typename F> void Draw(F&& Draw_On);
    void Check_Printer();
    [[noreturn]] void Fail();
    // The document ended: its file is written, or not.
    void Finish_Job(bool Written);

    QPrinter& Printer_;
    Print_Job Job_;
    QPainter Painter_;
    // Draws on Painter_ while a document is open.
    std::optional<Painter_Device> Device_;
    // The printable page in device units while a document is open.
    std::optional<QSizeF> Page_Size_;
    bool Page_Pending_ = false;
    bool Cancelled_ = false;
    // The file of the document in progress, from the job's series.
    QString Job_File_;
    bool Failed_ = false;
    // The name of the documents from now on; empty: the job's title.
    QString Document_Name_;
    QString Failure_Detail_;
    // The files this command's documents were written to, in order; the
    // status line names them all.
    QStringList Written_Files_;

    // Text measured and laid out on this printer, by font.  A report
    // measures and prints the same labels and figures over and over (every
    // page header, every box, the line height after every line); each fresh
    // measurement loads the font again and each fresh text is shaped again.
    // The printer's resolution they were made at is kept with them.
    struct Measured_Font {
        Font_State Font;
        QFont Device;
        QFontMetricsF Metrics;
        QHash<QString, QSizeF> Extents;
        // The glyphs of a text as the painter places them, from its top-left
        // corner; none for a text that the painter draws every time.
        QHash<QString, QList<QGlyphRun>> Runs;
        // Texts printed once, not laid out yet.
        QSet<QString> Printed_Once;
    };
    Measured_Font& Measured(const Font_State& Font) const;
    // The kept glyphs of Text; none for a text printed for the first time,
    // one that needs characters from another font, or one whose characters
    // a line of a layout places otherwise than the painter (a soft hyphen
    // that ends it, a line separator, a tab, a right-to-left word).
    const QList<QGlyphRun>* Glyph_Runs(const QString& Text, const Font_State& Font);
    mutable std::vector<Measured_Font> Measured_;
    mutable int Measured_Resolution_ = 0;
};

// A canvas on the shared printer for one print command of the window titled
// Title; on a printer that prints to PDF files the documents go to the shared
// file series, asking first in Folder.  While an opener is installed, the
// canvas is the one it gives instead.
std::unique_ptr<Canvas> Open_Printer(const QString& Title, const QString& Folder);

// Gives the canvas of one print command, as Open_Printer does.
using Printer_Opener =
    std::function<std::unique_ptr<Canvas>(const QString& Title, const QString& Folder)>;

// Puts Opener in force for every print command of the rest of the run (a
// test records the prints of the whole program this way; an empty opener
// puts the shared printer back); returns the one it replaces.
Printer_Opener Install_Printer_Opener(Printer_Opener Opener);

} // namespace olpra::platform
