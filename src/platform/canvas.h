// One drawing model for pictures and the printer.
//
// A canvas draws in a user coordinate system that its owner sets:
//   - the default scale: twips (1/1440 inch) from the top-left corner of the
//     drawable area (the printable area of a page, the inside of a picture);
//   - a user scale given by its left, top, width and height, or by its
//     upper-left and lower-right corners; a negative height turns y upward;
//   - device pixels (dots of the printer), when asked for.
// The current position is kept on the device, so it stays where it is
// physically when the scale changes; reading it gives it in the scale in
// force.
//
// Text is printed with its top-left corner at the current position.  After a
// text that does not end the line, the current x moves to the text's right
// end; ending the line moves x back to the left edge of the scale and y down
// by one line of the current font (an empty text that ends the line still
// moves down one line).  Text widths and heights are measured in the scale in
// force.
//
// Lines, outline boxes, boxes filled with a colour, circles, arcs, pies and
// polygons are drawn in the current drawing colour, line width (pixels of a
// picture; on the printer as wide as that many pixels of the screen) and
// line style.  A circle's radius is measured in x units and the
// circle stays round under unequal scales.  Angles are in radians,
// counterclockwise on the screen from 0 pointing right; a negative start or
// end angle draws the radius line to that end as well (a pie).  Outline
// boxes, circles and polygons are filled with the fill colour while the fill
// style is solid.
//
// Texts are printed over an opaque background (the back colour) unless the
// text background is transparent.
//
// Pictures can read a pixel's colour, flood-fill a region bounded by a colour
// and copy a rectangle of themselves onto themselves; the printer cannot, and
// says so through Can_Flood_Fill.
//
// On the printer, the first output starts a document; New_Page and End_Doc
// continue and end it.  A printer failure (a document or page the printer
// refuses, a printer in an error state) is thrown as Printer_Failure.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace olpra::platform {

// The printer refused to go on.
class Printer_Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Line_Style { Solid, Dash, Dot, Dash_Dot, Dash_Dot_Dot, Invisible, Inside_Solid };
enum class Fill_Mode { Solid, Transparent };

struct Font_State {
    QString Name = QStringLiteral("Arial");
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

struct Pen_State {
    QColor Color = Qt::black;
    int Width = 1; // pixels (of the screen, on a printer)
    Line_Style Style = Line_Style::Solid;
};

// How far from the device's origin, in device units, a drawing is followed
// when its points are turned into whole pixels: far beyond any picture or
// page, and within what a pixel number and the painter's own arithmetic
// hold.  A chart scaled for a value of any size may name a point
// 10^10 pixels away; it is drawn up to this limit.
inline constexpr double Device_Coordinate_Limit = 4194304.0; // 2^22

// The number of the pixel that V (device units) lies in, V held within
// Device_Coordinate_Limit; a V that is no number names the pixel at the
// negative limit, outside every device.
int Pixel_Index(double V);

// The part of the segment A-B that lies within Device_Coordinate_Limit of
// the origin on both axes, its direction kept; none when no part does (or a
// coordinate is no number).
std::optional<std::pair<QPointF, QPointF>> Clip_To_Device_Limit(QPointF A, QPointF B);

class Canvas {
public:
    virtual ~Canvas() = default;

    // ---- Scale ------------------------------------------------------------
    // Twips from the top-left corner of the drawable area.
    void Scale_Default();
    // x from Left to Left + Width, y from Top to Top + Height.
    void Scale(double Left, double Top, double Width, double Height);
    // x from X1 (left edge) to X2 (right edge), y from Y1 (top) to Y2 (bottom).
    void Scale_Corners(double X1, double Y1, double X2, double Y2);
    void Scale_Pixels();
    double Scale_Left() const { return Left_; }
    double Scale_Top() const { return Top_; }
    double Scale_Width() const { return Width_; }
    double Scale_Height() const { return Height_; }

    // Converts between the scale in force and device units.
    QPointF To_Device(QPointF User) const;
    QPointF From_Device(QPointF Device) const;
    double To_Device_Dx(double Dx) const;
    double To_Device_Dy(double Dy) const;

    // ---- Current position -----------------------------------------------
    double Current_X() const;
    double Current_Y() const;
    void Set_Current_X(double X);
    void Set_Current_Y(double Y);
    void Set_Current(double X, double Y);

    // ---- Drawing state ---------------------------------------------------
    Font_State& Font() { return Font_; }
    const Font_State& Font() const { return Font_; }
    void Set_Font_Name(const QString& Name) { Font_.Name = Name; }
    void Set_Font_Size(double Points) { Font_.Size = Points; }
    void Set_Font_Bold(bool Bold) { Font_.Bold = Bold; }
    QColor Fore_Color = Qt::black;
    QColor Back_Color = Qt::white;
    QColor Fill_Color = Qt::black;
    Fill_Mode Fill_Style = Fill_Mode::Transparent;
    int Draw_Width = 1;
    Line_Style Draw_Style = Line_Style::Solid;
    bool Font_Transparent = false;

    // ---- Text ------------------------------------------------------------
    void Print(const QString& Text, bool End_Line = true);
    double Text_Width(const QString& Text) const;
    double Text_Height(const QString& Text = QStringLiteral("Ag")) const;
    // Text turned by Degrees (counterclockwise), starting at the current
    // position at the top of its characters; the current position stays.
    void Print_Rotated(const QString& Text, double Degrees);

    // ---- Figures ---------------------------------------------------------
    void Line(double X1, double Y1, double X2, double Y2, std::optional<QColor> Color = {});
    // A line from the current position; the position moves to its end.
    void Line_To(double X2, double Y2, std::optional<QColor> Color = {});
    // Outline box, filled with the fill colour while the fill style is solid.
    void Box(double X1, double Y1, double X2, double Y2, std::optional<QColor> Color = {});
    // Box filled with Color (and outlined in it).
    void Filled_Box(double X1, double Y1, double X2, double Y2, std::optional<QColor> Color = {});
    // Circle of radius R (x units) about (X, Y); an arc or pie between Start
    // and End (radians) when given.  Aspect stretches it vertically.
    void Circle(double X, double Y, double R, std::optional<QColor> Color = {},
                std::optional<double> Start = {}, std::optional<double> End = {},
                double Aspect = 1.0);
    void Polygon(const std::vector<QPointF>& Points, std::optional<QColor> Color = {});
    // Sets one pixel at (X, Y) (on a printer, a dot the size of a pixel of
    // the screen).
    void Pset(double X, double Y, std::optional<QColor> Color = {});
    // Clears the drawing to the back colour and the current position to the
    // top-left corner.
    void Cls();
    // Puts every drawing setting back as a new canvas has it: the colours,
    // fill, line width and style, text background and font, the default
    // scale and the current position at the top-left corner.  The drawing
    // itself stays.
    void Reset_Drawing_State();

    // ---- Picture services (not on the printer) ---------------------------
    virtual bool Can_Flood_Fill() const { return false; }
    // The colour at (X, Y), or none outside the drawing or on a printer.
    std::optional<QColor> Point(double X, double Y) const;
    // Fills the region around (X, Y) bounded by Border with the fill colour.
    void Flood_Fill(double X, double Y, QColor Border);
    // Copies a rectangle of the drawing (device pixels) to Dest (pixels).
    virtual void Copy_Rect(const QRect& Source, QPoint Dest);
    // Puts Image on the drawing, pixel for pixel, with its top-left pixel at
    // Dest (device pixels); false, with nothing drawn, on a canvas that
    // holds no pixels (the printer).
    virtual bool Put_Image(const QImage& Image, QPoint Dest);

    // ---- Sizes -----------------------------------------------------------
    // The drawable area, in twips.
    QSizeF Drawable_Size_Twips() const;
    // The paper, in twips (the drawable area on a picture).
    virtual QSizeF Paper_Size_Twips() const;
    // Device units per inch.
    virtual double Dpi_X() const = 0;
    virtual double Dpi_Y() const = 0;

    // ---- Documents (printer) ---------------------------------------------
    virtual void New_Page() {}
    virtual void End_Doc() {}
    // The name of the documents that follow, where a printer writes each
    // document to a file of its own; empty gives back the print job's name.
    virtual void Name_Documents(const QString&) {}
    // What the printer knows of its last failure beyond the failure itself
    // (the file it could not write and why); empty when nothing.
    virtual QString Failure_Detail() const { return {}; }

protected:
    Canvas() = default;
    // Back ends call this once they know their size.
    void Reset_Scale();

    // The device side, in device units with y downward.
    virtual QSizeF Device_Size() const = 0;
    virtual void Device_Line(QPointF A, QPointF B, const Pen_State& Pen) = 0;
    virtual void Device_Rect(const QRectF& R, const Pen_State& Pen, std::optional<QColor> Fill) = 0;
    // Full ellipse when Span is 360; Pie draws the radius lines too.
    virtual void Device_Ellipse(const QRectF& Bounds, double Start_Degrees, double Span_Degrees,
                                bool Pie_Start, bool Pie_End, const Pen_State& Pen,
                                std::optional<QColor> Fill) = 0;
    virtual void Device_Polygon(const QPolygonF& Points, const Pen_State& Pen,
                                std::optional<QColor> Fill) = 0;
    virtual void Device_Text(QPointF Top_Left, const QString& Text, const Font_State& Font,
                             QColor Color, std::optional<QColor> Background, double Degrees) = 0;
    virtual QSizeF Device_Text_Size(const QString& Text, const Font_State& Font) const = 0;
    virtual void Device_Point(QPointF P, QColor Color) = 0;
    virtual void Device_Clear(QColor Color) = 0;
    virtual std::optional<QColor> Device_Pixel(QPoint) const { return std::nullopt; }
    virtual void Device_Flood_Fill(QPoint, QColor /*Border*/, QColor /*Fill*/) {}
    // Called with every operation in the user's own terms while Noting()
    // says the canvas listens; the recorder logs them.  The notes are made
    // only for a canvas that listens: drawings of many small figures do not
    // pay for text nobody reads.
    virtual bool Noting() const { return false; }
    virtual void Note(const std::string&) {}

private:
    Pen_State Pen(std::optional<QColor> Color) const;
    std::optional<QColor> Box_Fill() const;

    double Left_ = 0, Top_ = 0, Width_ = 1, Height_ = 1;
    QPointF Current_Device_{0, 0};
    Font_State Font_;
};

} // namespace olpra::platform
