#include "platform/printer_canvas.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/pdf_tools.h"

#include <optional>

namespace olpra::platform {
namespace {

using test::Run_Tool;

TEST(PrinterCanvas, PrintsPagesToPdf) {
    for (const char* Tool : {"pdfinfo", "pdftotext", "pdffonts"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            GTEST_SKIP() << Tool << " (poppler-utils) is not installed";
        }
    }
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("report.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    Printer_Canvas::Set_Pdf_Output(Printer, File);
    {
        Printer_Canvas Canvas(Printer);
        // The default scale is twips of the printable area, in printer dots.
        EXPECT_DOUBLE_EQ(Canvas.Dpi_X(), Printer.resolution());
        EXPECT_NEAR(Canvas.To_Device_Dx(1440), Printer.resolution(), 1e-9);
        EXPECT_NEAR(Canvas.To_Device_Dy(1440), Printer.resolution(), 1e-9);
        EXPECT_EQ(Canvas.To_Device({0, 0}), QPointF(0, 0));
        const QSizeF Drawable = Canvas.Drawable_Size_Twips();
        const QSizeF Paper = Canvas.Paper_Size_Twips();
        EXPECT_LT(Drawable.width(), Paper.width());
        EXPECT_LT(Drawable.height(), Paper.height());
        EXPECT_NEAR(Canvas.Scale_Width(), Drawable.width(), 1e-6);
        // A4 or Letter.
        EXPECT_NEAR(Paper.width(), 8.5 * 1440, 0.3 * 1440);
        EXPECT_NEAR(Paper.height(), 11.4 * 1440, 0.4 * 1440);

        // Text is measured before the document starts, and measures the same
        // once it has.
        const double Width_Before = Canvas.Text_Width(QStringLiteral("Distribution"));
        EXPECT_GT(Width_Before, 0);
        EXPECT_FALSE(Canvas.Document_Open());

        Canvas.Set_Font_Name(QStringLiteral("Arial"));
        Canvas.Set_Font_Size(12);
        Canvas.Set_Current(1440, 1440);
        Canvas.Print(QStringLiteral("Sprinkler uniformity"));
        EXPECT_TRUE(Canvas.Document_Open());
        EXPECT_NEAR(Canvas.Current_Y(), 1440 + Canvas.Text_Height(), 1e-6);
        Canvas.Line(1440, 2880, 2880, 2880);
        Canvas.Fill_Style = Fill_Mode::Solid;
        Canvas.Circle(2000, 4000, 300);
        Canvas.Filled_Box(3000, 3000, 3500, 3500, QColor(Qt::red));

        Canvas.New_Page();
        EXPECT_EQ(Canvas.Current_X(), 0);
        EXPECT_EQ(Canvas.Current_Y(), 0);
        Canvas.Set_Font_Name(QStringLiteral("Times New Roman"));
        Canvas.Set_Font_Size(12);
        Canvas.Print(QStringLiteral("Second page"));
        // Upward from a point well down the page.
        Canvas.Set_Current(1440, 5000);
        Canvas.Print_Rotated(QStringLiteral("Turned"), 90);
        EXPECT_NEAR(Canvas.Current_Y(), 5000, 1e-9);
        EXPECT_NEAR(Canvas.Text_Width(QStringLiteral("Distribution")), Width_Before * 12 / 8.25,
                    Width_Before * 0.2);
        Canvas.End_Doc();
        EXPECT_FALSE(Canvas.Document_Open());
    }

    const auto Info = Run_Tool(QStringLiteral("pdfinfo"), {File});
    ASSERT_TRUE(Info);
    EXPECT_TRUE(Info->contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))))
        << Info->toStdString();

    const auto Page = [&](int Number) {
        const QString N = QString::number(Number);
        return Run_Tool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), N, QStringLiteral("-l"),
                                                      N, File, QStringLiteral("-")})
            .value_or(QString());
    };
    const QString First = Page(1);
    const QString Second = Page(2);
    EXPECT_TRUE(First.contains(QStringLiteral("Sprinkler uniformity"))) << First.toStdString();
    EXPECT_FALSE(First.contains(QStringLiteral("Second page")));
    EXPECT_TRUE(Second.contains(QStringLiteral("Second page"))) << Second.toStdString();
    EXPECT_TRUE(Second.contains(QStringLiteral("Turned"))) << Second.toStdString();

    // The Windows families come out in their metric-compatible stand-ins.
    const auto Fonts = Run_Tool(QStringLiteral("pdffonts"), {File});
    ASSERT_TRUE(Fonts);
    EXPECT_TRUE(Fonts->contains(QStringLiteral("LiberationSans")) ||
                Fonts->contains(QStringLiteral("Arial")))
        << Fonts->toStdString();
    EXPECT_TRUE(Fonts->contains(QStringLiteral("LiberationSerif")) ||
                Fonts->contains(QStringLiteral("TimesNewRoman")))
        << Fonts->toStdString();
}

TEST(PrinterCanvas, DocumentWithoutOutputSimplyEnds) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("empty.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    Printer_Canvas::Set_Pdf_Output(Printer, File);
    Printer_Canvas Canvas(Printer);
    EXPECT_GT(Canvas.Text_Height(), 0);
    EXPECT_NO_THROW(Canvas.End_Doc());
    EXPECT_FALSE(QFile::exists(File));
    EXPECT_FALSE(Canvas.Can_Flood_Fill());
    EXPECT_EQ(Canvas.Point(0, 0), std::nullopt);
}

TEST(PrinterCanvas, RefusedDocumentThrows) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QPrinter Printer(QPrinter::HighResolution);
    Printer_Canvas::Set_Pdf_Output(Printer,
                                   Dir.filePath(QStringLiteral("no such folder/report.pdf")));
    Printer_Canvas Canvas(Printer);
    // Measuring needs no document.
    EXPECT_NO_THROW(Canvas.Text_Width(QStringLiteral("Total")));
    EXPECT_THROW(Canvas.Print(QStringLiteral("Total")), Printer_Failure);
    EXPECT_THROW(Canvas.Line(0, 0, 1440, 0), Printer_Failure);
    EXPECT_THROW(Canvas.New_Page(), Printer_Failure);
    EXPECT_FALSE(Canvas.Document_Open());
}

} // namespace
} // namespace olpra::platform
