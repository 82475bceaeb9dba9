#include "platform/printer_canvas.h"

#include <QChar>
#include <QColor>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLatin1Char>
#include <QPaintEngine>
#include <QPointF>
#include <QPolygonF>
#include <QPrinter>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>
#include <QTextLine>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "common/read_only.h"
#include "platform/dialogs.h"
#include "platform/painter_device.h"
#include "platform/printer.h"

namespace olpra::platform {

namespace {

constexpr double Twips_Per_Inch = 1440.0;

// The most texts measured in one font that a canvas keeps.
constexpr qsizetype Most_Kept_Extents = 4096;

bool Same_Font(const Font_State& A, const Font_State& B) {
    return A.Name == B.Name && A.Size == B.Size && A.Bold == B.Bold && A.Italic == B.Italic &&
           A.Underline == B.Underline;
}

bool Prints_To_Pdf(const QPrinter& Printer) {
    return Printer.outputFormat() == QPrinter::PdfFormat;
}

// The normal pointer over a question asked while the hourglass shows.
class Arrow_Pointer {
public:
    Arrow_Pointer() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~Arrow_Pointer() { QGuiApplication::restoreOverrideCursor(); }
    Arrow_Pointer(const Arrow_Pointer&) = delete;
    Arrow_Pointer& operator=(const Arrow_Pointer&) = delete;
};

// Names File and the reason it cannot be written, as the system gives it.
QString Unwritable_File_Text(const QString& File) {
    // Opening to append finds the reason without harming a file that is
    // there; a file the probe made is removed again.
    const bool Was_There = QFileInfo::exists(File);
    QFile Probe(File);
    QString Reason;
    if (Probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Probe.close();
        if (!Was_There) {
            Probe.remove();
        }
        Reason = QStringLiteral("the file cannot be written");
    } else {
        Reason = Probe.errorString();
    }
    return QDir::toNativeSeparators(File) + QStringLiteral(": ") + Reason;
}

// True when the line of a text layout places the glyphs of Text exactly
// as the painter draws Text at a point.  A line follows rules of its own
// for some characters: it shows a soft hyphen that ends it as a hyphen,
// which the painter never shows; it ends at a line separator, where the
// painter draws on; it sets tabs at its own tab stops; and it takes the
// direction of the text from the text, the painter from its settings.  A
// text holding a control or format character (a tab, a line end, a soft
// hyphen, a direction mark), a line or paragraph separator, an object
// placeholder or a right-to-left letter is left to the painter.
bool Line_Draws_As_Painter(const QString& Text) {
    for (qsizetype I = 0; I < Text.size(); ++I) {
        char32_t Code = Text[I].unicode();
        if (Text[I].isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate()) {
            Code = QChar::surrogateToUcs4(Text[I], Text[I + 1]);
            ++I;
        }
        switch (QChar::category(Code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        const QChar::Direction Direction = QChar::direction(Code);
        if (Direction == QChar::DirR || Direction == QChar::DirAL ||
            Code == QChar::ObjectReplacementCharacter) {
            return false;
        }
    }
    return true;
}

Printer_Opener& Installed_Opener() {
    static Printer_Opener Opener;
    return Opener;
}

} // namespace

Printer_Opener Install_Printer_Opener(Printer_Opener Opener) {
    return std::exchange(Installed_Opener(), std::move(Opener));
}

std::unique_ptr<Canvas> Open_Printer(const QString& Title, const QString& Folder) {
    if (const Printer_Opener& Opener = Installed_Opener()) {
        return Opener(Title, Folder);
    }
    return std::make_unique<Printer_Canvas>(Shared_Printer(),
                                            Print_Job{&Shared_Pdf_Files(), Title, Folder});
}

Printer_Canvas::Printer_Canvas(QPrinter& Printer, Print_Job Job)
    : Printer_(Printer), Job_(std::move(Job)) {
    Reset_Scale();
}

Printer_Canvas::~Printer_Canvas() {
    if (Painter_.isActive()) {
        const bool Ended = Painter_.end() && Printer_.printerState() != QPrinter::Error;
        Finish_Job(Ended && !Failed_);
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

double Printer_Canvas::Pen_Scale() const {
    return Printer_.resolution() / Screen_Pixels_Per_Inch;
}

QSizeF Printer_Canvas::Paper_Size_Twips() const {
    return Printer_.paperRect(QPrinter::Inch).size() * Twips_Per_Inch;
}

QSizeF Printer_Canvas::Device_Size() const {
    if (Page_Size_ && Painter_.isActive()) {
        return *Page_Size_;
    }
    return Printer_.pageRect(QPrinter::DevicePixel).size();
}

void Printer_Canvas::Fail() {
    Failed_ = true;
    throw Printer_Failure("Printer Error");
}

void Printer_Canvas::Check_Printer() {
    if (Printer_.printerState() == QPrinter::Error) {
        Fail();
    }
}

bool Printer_Canvas::Start_Document() {
    if (Painter_.isActive()) {
        return true;
    }
    if (Cancelled_) {
        return false;
    }
    // The state of a document that failed before is no concern of this one:
    // starting a document resets it.
    Failed_ = false;
    Failure_Detail_.clear();
    Job_File_.clear();
    if (Job_.Files != nullptr && Prints_To_Pdf(Printer_)) {
        std::optional<QString> File;
        {
            const Arrow_Pointer Pointer;
            File = Job_.Files->Next_File(Document_Name_.isEmpty() ? Job_.Title : Document_Name_,
                                         Job_.Folder);
        }
        if (!File) {
            Cancelled_ = true;
            return false;
        }
        Job_File_ = *File;
        Printer_.setOutputFileName(Job_File_);
    }
    // A PDF printer without a file has nowhere to write; it would take the
    // document and then stay busy, refusing every later setting.
    if (Prints_To_Pdf(Printer_) && Printer_.outputFileName().isEmpty()) {
        Fail();
    }
    // A file that may not be written is refused as every writer of the
    // program refuses it, also where the system would let this user write it.
    if (Prints_To_Pdf(Printer_)) {
        const QString File = Printer_.outputFileName();
        const std::string Refusal =
            Read_Only_Refusal(std::filesystem::path(QFile::encodeName(File).toStdString()));
        if (!Refusal.empty()) {
            Failure_Detail_ = QDir::toNativeSeparators(File) + QStringLiteral(": ") +
                              QString::fromLocal8Bit(Refusal.c_str());
            Finish_Job(false);
            Fail();
        }
    }
    if (!Painter_.begin(&Printer_)) {
        if (Prints_To_Pdf(Printer_)) {
            Failure_Detail_ = Unwritable_File_Text(Printer_.outputFileName());
        }
        Finish_Job(false);
        Fail();
    }
    // The printer's paint engine serves every document the printer prints
    // and keeps the last state a painter told it, while a painter that
    // begins tells it only what then differs from a new painter's settings.
    // A document that ended on a text left the engine placing by that text's
    // position, and the first lines and boxes of the next one (a report
    // header without title lines starts with its box) went there until its
    // first text.  With the first output the painter tells the whole state.
    if (QPaintEngine* Engine = Painter_.paintEngine()) {
        Engine->setDirty(QPaintEngine::DirtyPen | QPaintEngine::DirtyBrush |
                         QPaintEngine::DirtyBrushOrigin | QPaintEngine::DirtyFont |
                         QPaintEngine::DirtyBackground | QPaintEngine::DirtyBackgroundMode |
                         QPaintEngine::DirtyTransform | QPaintEngine::DirtyHints |
                         QPaintEngine::DirtyCompositionMode | QPaintEngine::DirtyOpacity);
    }
    // One device for the whole document: its painter is set up once, not
    // again for every line and every text.
    Device_.emplace(Painter_, false, Pen_Scale());
    // The page keeps its size while the document is printed; every position
    // drawn asks for it.
    Page_Size_ = Printer_.pageRect(QPrinter::DevicePixel).size();
    return true;
}

template <typename F> void Printer_Canvas::Draw(F&& Draw_On) {
    if (!Start_Document()) {
        return;
    }
    // A page break takes effect with the first output after it, so a
    // document that ends with one has no empty last sheet.
    if (Page_Pending_) {
        Page_Pending_ = false;
        if (!Printer_.newPage()) {
            Fail();
        }
        Check_Printer();
    }
    Draw_On(*Device_);
    Check_Printer();
}

void Printer_Canvas::New_Page() {
    if (!Start_Document()) {
        return;
    }
    Check_Printer();
    Page_Pending_ = true;
    Set_Current(Scale_Left(), Scale_Top());
}

void Printer_Canvas::End_Doc() {
    Page_Pending_ = false;
    Set_Current(Scale_Left(), Scale_Top());
    if (!Painter_.isActive()) {
        // Nothing was printed, or the document failed to start and has
        // been reported.
        return;
    }
    Device_.reset();
    Page_Size_.reset();
    const bool Ended = Painter_.end() && Printer_.printerState() != QPrinter::Error;
    Finish_Job(Ended && !Failed_);
    if (!Ended) {
        Fail();
    }
}

void Printer_Canvas::Finish_Job(bool Written) {
    const QString File = Job_File_;
    Job_File_.clear();
    if (File.isEmpty() || Job_.Files == nullptr) {
        return;
    }
    if (!Written) {
        Job_.Files->Failed(File);
        return;
    }
    Job_.Files->Written(File);
    Written_Files_ << QDir::toNativeSeparators(File);
    Ui().Status(QStringLiteral("Printed to ") + Written_Files_.join(QStringLiteral(", ")));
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
    // Blanks at the end of a text leave no mark on paper unless an underline
    // or a background shows them; they are not sent to the printer, which
    // would write every one of them into the page.  A text of blanks alone
    // still starts the document and its page, as any output does.
    qsizetype Inked = Text.size();
    if (!Background && !Font.Underline) {
        while (Inked > 0 && Text[Inked - 1] == QLatin1Char(' ')) {
            --Inked;
        }
    }
    const QString Shown = Inked == Text.size() ? Text : Text.left(Inked);
    // Plain level text printed again is shaped once and its glyphs placed
    // again wherever it is printed, exactly where the painter would place
    // them.
    const QList<QGlyphRun>* Runs = nullptr;
    if (Inked > 0 && !Background && !Font.Underline && Degrees == 0) {
        Runs = Glyph_Runs(Shown, Font);
    }
    Draw([&](Painter_Device& D) {
        if (Runs != nullptr) {
            D.Glyphs(Top_Left, *Runs, Color);
        } else if (Inked > 0) {
            D.Text(Top_Left, Shown, Font, Color, Background, Degrees);
        }
    });
}

Printer_Canvas::Measured_Font& Printer_Canvas::Measured(const Font_State& Font) const {
    // The printer answers font metrics whether or not a document is open.
    const int Resolution = Printer_.resolution();
    if (Resolution != Measured_Resolution_) {
        Measured_.clear();
        Measured_Resolution_ = Resolution;
    }
    auto It = std::find_if(Measured_.begin(), Measured_.end(),
                           [&Font](const Measured_Font& M) { return Same_Font(M.Font, Font); });
    if (It == Measured_.end()) {
        QFont Device(Device_Font(Font), &Printer_);
        Measured_.push_back({Font, Device, QFontMetricsF(Device, &Printer_), {}, {}, {}});
        It = std::prev(Measured_.end());
    }
    return *It;
}

const QList<QGlyphRun>* Printer_Canvas::Glyph_Runs(const QString& Text, const Font_State& Font) {
    Measured_Font& M = Measured(Font);
    if (const auto Known = M.Runs.find(Text); Known != M.Runs.end()) {
        return Known->isEmpty() ? nullptr : &*Known;
    }
    if (!Line_Draws_As_Painter(Text)) {
        return nullptr;
    }
    // Laying out and keeping the glyphs costs more than drawing the text
    // once: a text met for the first time (most figures of a long report)
    // is drawn as it is.
    if (!M.Printed_Once.contains(Text)) {
        if (M.Printed_Once.size() >= Most_Kept_Extents) {
            M.Printed_Once.clear();
        }
        M.Printed_Once.insert(Text);
        return nullptr;
    }
    M.Printed_Once.remove(Text);
    if (M.Runs.size() >= Most_Kept_Extents) {
        M.Runs.clear();
    }
    // One line, as the painter lays out a text it draws at a point.  A text
    // that the one line does not hold whole is drawn by the painter every
    // time.
    QTextLayout Layout(Text, M.Device, &Printer_);
    Layout.beginLayout();
    QTextLine Line = Layout.createLine();
    Layout.endLayout();
    Line.setPosition(QPointF(0, 0));
    QList<QGlyphRun> Runs;
    if (Line.isValid() && Line.textStart() == 0 && Line.textLength() == Text.size()) {
        Runs = Layout.glyphRuns();
    }
    // A line sits on the tallest ascent of the fonts in it, while the
    // painter puts a text's baseline on its own font's ascent: a text that
    // takes some characters from another font would land lower than the
    // painter draws it.  Such texts are kept with no glyphs and drawn by the
    // painter every time.
    const QRawFont Main = QRawFont::fromFont(M.Device);
    const auto Main_Font = [&Main](const QGlyphRun& Run) {
        const QRawFont Used = Run.rawFont();
        return Used.familyName() == Main.familyName() && Used.styleName() == Main.styleName() &&
               Used.pixelSize() == Main.pixelSize();
    };
    if (!std::all_of(Runs.cbegin(), Runs.cend(), Main_Font)) {
        Runs.clear();
    }
    const auto Kept = M.Runs.insert(Text, Runs);
    return Kept->isEmpty() ? nullptr : &*Kept;
}

QSizeF Printer_Canvas::Device_Text_Size(const QString& Text, const Font_State& Font) const {
    Measured_Font& M = Measured(Font);
    if (const auto Known = M.Extents.constFind(Text); Known != M.Extents.cend()) {
        return *Known;
    }
    // The figures of a long report are mostly new texts; what is kept stays
    // within bounds.
    if (M.Extents.size() >= Most_Kept_Extents) {
        M.Extents.clear();
    }
    // As Device_Text_Extent measures.
    const QSizeF Size(M.Metrics.horizontalAdvance(Text), M.Metrics.lineSpacing());
    M.Extents.insert(Text, Size);
    return Size;
}

void Printer_Canvas::Device_Point(QPointF P, QColor Color) {
    Draw([&](Painter_Device& D) { D.Point(P, Color); });
}

// Paper cannot be wiped: clearing only moves the current position back to
// the corner, which the canvas does.
void Printer_Canvas::Device_Clear(QColor) {}

} // namespace olpra::platform
