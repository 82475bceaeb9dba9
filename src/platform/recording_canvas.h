// A canvas for tests: it draws nothing, logs every operation in the user's
// coordinates and measures text by a fixed rule that no font changes, so that
// layout arithmetic can be asserted exactly.
#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace olpra::platform {

// One recorded operation, in the scale that was in force.
struct Recorded_Op {
    enum class Kind {
        Begin_Doc,
        Line,
        Rect,
        Ellipse,
        Polygon,
        Text,
        Point,
        Clear,
        New_Page,
        End_Doc,
    };
    Kind What = Kind::Line;
    QPointF A;                  // first point (top-left of texts)
    QPointF B;                  // second point of lines and boxes
    QString Text;               // printed text; of Begin_Doc, the documents' name in force
    QColor Color;               // pen or text colour
    std::optional<QColor> Fill; // fill of boxes, ellipses and polygons, or text background
    Line_Style Style = Line_Style::Solid;
    Font_State Font;    // font of texts
    double Degrees = 0; // rotation of texts
    int Page = 1;
};

class Recording_Canvas : public Canvas {
public:
    // A letter page at 1440 dots per inch, so device units are twips; the
    // drawable area leaves a quarter inch on every side.
    Recording_Canvas();

    // Text is measured as 10 twips per character and point of size, and
    // 24 twips per point of height, whatever the font.
    static double Char_Width_Twips(double Points) { return 10.0 * Points; }
    static double Line_Height_Twips(double Points) { return 24.0 * Points; }

    // The N-th device operation from now on (1 = the next) throws
    // Printer_Failure, as a printer in an error state would.
    void Fail_At(int N) { Fail_At_ = Count_ + N; }

    const std::vector<Recorded_Op>& Ops() const { return Ops_; }
    // The texts printed, in order.
    std::vector<Recorded_Op> Texts() const;
    // The first text op whose text equals Text.
    const Recorded_Op* Find_Text(const QString& Text) const;
    // Every operation noted in the user's terms, one line each.
    const std::vector<std::string>& Notes() const { return Notes_; }
    bool Document_Open() const { return Open_; }
    // The pages of the document under way, else of the last one ended.
    int Pages() const { return Open_ || Ended_Pages_ == 0 ? Page_ : Ended_Pages_; }

    double Dpi_X() const override { return 1440; }
    double Dpi_Y() const override { return 1440; }
    QSizeF Paper_Size_Twips() const override { return {12240, 15840}; }
    void New_Page() override;
    void End_Doc() override;
    void Name_Documents(const QString& Name) override { Document_Name_ = Name; }

protected:
    QSizeF Device_Size() const override { return {11880, 15480}; }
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
    bool Noting() const override { return true; }
    void Note(const std::string& Line) override { Notes_.push_back(Line); }

private:
    void Output(Recorded_Op Op);
    void Tick();

    std::vector<Recorded_Op> Ops_;
    std::vector<std::string> Notes_;
    int Count_ = 0;
    int Fail_At_ = -1;
    bool Open_ = false;
    int Page_ = 1;
    int Ended_Pages_ = 0;
    QString Document_Name_;
};

} // namespace olpra::platform
