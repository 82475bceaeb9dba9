/*
 * Records each canvas operation as a Recorded_Op in user coordinates instead of drawing it. Every
 * device call builds an op and hands it to Output. Output counts the call against the point set by
 * Fail_At, opens a document with a Begin_Doc op on the first output, and stamps the current page.
 * New_Page is counted too but opens no document. End_Doc is never counted, so it cannot fail; it
 * resets the page to 1 and keeps the ended count for Pages.
 */
#include "platform/recording_canvas.h"

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <utility>

namespace olpra::platform {

Recording_Canvas::Recording_Canvas() {
    Reset_Scale();
}

// The count rises before the check, so the failing call itself counts and its op is never
// recorded. For example, with Count_ at 5, Fail_At(2) sets 7, and the second call after that
// throws.
void Recording_Canvas::Tick() {
    ++Count_;
    if (Count_ == Fail_At_) {
        throw Printer_Failure("Printer Error");
    }
}

void Recording_Canvas::Output(Recorded_Op Op) {
    Tick();
    // Begin_Doc carries the documents' name in force at the first output, not the one set when the
    // document ends.
    if (!Open_) {
        Open_ = true;
        Recorded_Op Begin;
        Begin.What = Recorded_Op::Kind::Begin_Doc;
        Begin.Text = Document_Name_;
        Begin.Page = Page_;
        Ops_.push_back(Begin);
    }
    Op.Page = Page_;
    Ops_.push_back(std::move(Op));
}

void Recording_Canvas::New_Page() {
    Tick();
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::New_Page;
    Op.Page = Page_;
    Ops_.push_back(Op);
    ++Page_;
}

void Recording_Canvas::End_Doc() {
    // An End_Doc op is recorded even when no output opened a document.
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::End_Doc;
    Op.Page = Page_;
    Ops_.push_back(Op);
    Open_ = false;
    // The next document starts on its own first page, as on a printer.
    Ended_Pages_ = Page_;
    Page_ = 1;
}

void Recording_Canvas::Device_Line(QPointF A, QPointF B, const Pen_State& Pen) {
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::Line;
    Op.A = From_Device(A);
    Op.B = From_Device(B);
    Op.Color = Pen.Color;
    Op.Style = Pen.Style;
    Output(Op);
}

void Recording_Canvas::Device_Rect(const QRectF& R, const Pen_State& Pen,
                                   std::optional<QColor> Fill) {
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::Rect;
    Op.A = From_Device(R.topLeft());
    Op.B = From_Device(R.bottomRight());
    Op.Color = Pen.Color;
    Op.Style = Pen.Style;
    Op.Fill = Fill;
    Output(Op);
}

// The pie flags are not recorded; only the bounds, pen, fill and the two angles are.
void Recording_Canvas::Device_Ellipse(const QRectF& Bounds, double Start_Degrees,
                                      double Span_Degrees, bool, bool, const Pen_State& Pen,
                                      std::optional<QColor> Fill) {
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::Ellipse;
    Op.A = From_Device(Bounds.topLeft());
    Op.B = From_Device(Bounds.bottomRight());
    Op.Color = Pen.Color;
    Op.Style = Pen.Style;
    Op.Fill = Fill;
    Op.Degrees = Start_Degrees; // the span goes in Text
    Op.Text = QString::number(Span_Degrees);
    Output(Op);
}

void Recording_Canvas::Device_Polygon(const QPolygonF& Points, const Pen_State& Pen,
                                      std::optional<QColor> Fill) {
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::Polygon;
    // Only the first and last points are kept. An empty polygon leaves both at (0,0). The pen
    // style is not recorded.
    if (!Points.isEmpty()) {
        Op.A = From_Device(Points.front());
        Op.B = From_Device(Points.back());
    }
    Op.Color = Pen.Color;
    Op.Fill = Fill;
    Output(Op);
}

void Recording_Canvas::Device_Text(QPointF Top_Left, const QString& Text, const Font_State& Font,
                                   QColor Color, std::optional<QColor> Background, double Degrees) {
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::Text;
    Op.A = From_Device(Top_Left);
    Op.Text = Text;
    Op.Font = Font;
    Op.Color = Color;
    Op.Fill = Background;
    Op.Degrees = Degrees;
    Output(Op);
}

QSizeF Recording_Canvas::Device_Text_Size(const QString& Text, const Font_State& Font) const {
    // Device units are twips here, so a 12-point "Total" measures 10·12·5 = 600 wide and 24·12 =
    // 288 high.
    return {Char_Width_Twips(Font.Size) * static_cast<double>(Text.size()),
            Line_Height_Twips(Font.Size)};
}

void Recording_Canvas::Device_Point(QPointF P, QColor Color) {
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::Point;
    Op.A = From_Device(P);
    Op.Color = Color;
    Output(Op);
}

// A clear counts as output: it opens a document and can be the failing call.
void Recording_Canvas::Device_Clear(QColor Color) {
    Recorded_Op Op;
    Op.What = Recorded_Op::Kind::Clear;
    Op.Color = Color;
    Output(Op);
}

std::vector<Recorded_Op> Recording_Canvas::Texts() const {
    std::vector<Recorded_Op> Out;
    for (const Recorded_Op& Op : Ops_) {
        if (Op.What == Recorded_Op::Kind::Text) {
            Out.push_back(Op);
        }
    }
    return Out;
}

// The pointer points into Ops_, and any later recorded op may move it.
const Recorded_Op* Recording_Canvas::Find_Text(const QString& Text) const {
    for (const Recorded_Op& Op : Ops_) {
        if (Op.What == Recorded_Op::Kind::Text && Op.Text == Text) {
            return &Op;
        }
    }
    return nullptr;
}

} // namespace olpra::platform
