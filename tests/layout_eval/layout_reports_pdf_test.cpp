// The layout reports printed to PDF files through the printer layer, read
// back with the poppler tools: page counts, texts, and the colours on the
// rendered pages.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <set>

#include "evaluated_layout.h"
#include "layout_eval/frm_print.h"
#include "layout_eval/layout_densogram_report.h"
#include "layout_eval/layout_drawing_report.h"
#include "layout_eval/layout_listing_report.h"
#include "platform/dialogs.h"
#include "platform/printer_canvas.h"
#include "support/pdf_tools.h"

namespace olpra {
namespace {

// Looks each of the three poppler tools up on the search path and gives false as soon as one is
// missing, so SetUp can skip every test instead of failing on an absent program.
bool Have_Poppler() {
    for (const char* Tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(Tool)).isEmpty()) {
            return false;
        }
    }
    return true;
}

// Each test gets a freshly evaluated layout in State and prints a report through Print into the
// temporary folder. It then reads the PDF back with Pages, Text or Page, and counts pixels of
// exact colours with Count and Is.
class LayoutReportsPdf : public testing::Test {
protected:
    // Members are built before this body runs, so State and Script already exist here; the sub
    // head set below is one of the texts the tests look for in the printed output.
    LayoutReportsPdf() {
        test::Set_Evaluated_Layout(State);
        State.Reports.Report_Sub_Head = "North field";
        // Levels of one colour, SC windows in red and green.
        State.Settings.Dens_Multi = false;
        State.Settings.Dens_Color = 1;
    }

    void SetUp() override {
        if (!Have_Poppler()) {
            GTEST_SKIP() << "poppler-utils are not installed";
        }
    }

    // Prints one report to Name.pdf and returns the file.
    QString Print(const QString& Name, const std::function<void(platform::Canvas&)>& Report) {
        const QString File = Dir.filePath(Name + QStringLiteral(".pdf"));
        QPrinter Printer(QPrinter::HighResolution);
        platform::Printer_Canvas::Set_Pdf_Output(Printer, File);
        {
            // The braces end the canvas before the error flag and the scripted messages are
            // checked and before any tool reads the file.
            platform::Printer_Canvas Canvas(Printer);
            Report(Canvas);
        }
        // A report must neither set the print error flag nor leave messages with the scripted
        // dialogs.
        EXPECT_FALSE(State.Reports.Print_Err);
        EXPECT_TRUE(Script->Messages().empty());
        return File;
    }

    static int Pages(const QString& File) {
        // Missing tool output reads as an empty string and a missing Pages line gives -1, so a
        // failed run shows as a wrong count rather than a crash.
        const auto Info = test::Run_Tool(QStringLiteral("pdfinfo"), {File});
        const auto Match =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Info.value_or(QString()));
        return Match.hasMatch() ? Match.captured(1).toInt() : -1;
    }

    static QString Text(const QString& File) {
        // The output name - makes pdftotext write the text to standard output, which Run_Tool
        // returns; a failed run gives an empty string.
        return test::Run_Tool(QStringLiteral("pdftotext"), {File, QStringLiteral("-")})
            .value_or(QString());
    }

    // The first page at 100 dots per inch, without smoothing, so that every
    // colour comes out as drawn.
    static QImage Page(const QString& File) {
        const QString Root = File + QStringLiteral("-page");
        // With -singlefile, pdftoppm renders only the first page and writes Root.png without a
        // page number, which the next line opens.
        test::Run_Tool(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
                        QStringLiteral("-aaVector"), QStringLiteral("no"), File, Root});
        // A missing PNG gives a null image, which the tests assert against; RGB32 makes every
        // pixel fully opaque, so QColor equality depends only on red, green and blue.
        return QImage(Root + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    static int Count(const QImage& Image, const std::function<bool(QColor)>& Wanted) {
        int N = 0;
        for (int Y = 0; Y < Image.height(); ++Y) {
            for (int X = 0; X < Image.width(); ++X) {
                // The predicate runs once per pixel, row by row, so a predicate with side effects,
                // like the level collector in the densogram test, sees every pixel.
                N += Wanted(Image.pixelColor(X, Y)) ? 1 : 0;
            }
        }
        return N;
    }

    static std::function<bool(QColor)> Is(QColor C) {
        // Exact equality works only because the pages are rendered without anti-aliasing; a
        // smoothed edge pixel would match nothing.
        return [C](QColor P) { return P == C; };
    }

    QTemporaryDir Dir;
    Program_State State;
    platform::Scoped_Script Script;
};

TEST_F(LayoutReportsPdf, SprinklerListIsOnePageOfTheTableUnderTheHeader) {
    const QString File =
        Print(QStringLiteral("list"), [&](platform::Canvas& P) { Print_Sprinkler_List(P, State); });
    EXPECT_EQ(Pages(File), 1);
    const QString T = Text(File);
    for (const char* Wanted : {"Irrigation Lab", "North field", "Sprinkler Name", "Nozzle",
                               "Pressure", "Rotor R5", "Spray S2", "45.0"}) {
        EXPECT_TRUE(T.contains(QString::fromLatin1(Wanted))) << Wanted << "\n" << T.toStdString();
    }
}

TEST_F(LayoutReportsPdf, LayoutDrawingShowsItsCaptionBlueSymbolsAndNumberedCircles) {
    const QString Caption = QStringLiteral("&Grid Size: 20.0' x 10.0', 1 Unit = 1.0'");
    const QString File = Print(QStringLiteral("layout"),
                               [&](platform::Canvas& P) { Print_Layout(P, State, Caption); });
    EXPECT_EQ(Pages(File), 1);
    const QString T = Text(File);
    EXPECT_TRUE(T.contains(QStringLiteral("Irrigation Lab")));
    // mid(1) drops the leading ampersand, so the page must show Grid Size: 20.0' x 10.0', 1 Unit =
    // 1.0' without it.
    EXPECT_TRUE(T.contains(Caption.mid(1))) << T.toStdString();
    const QImage Image = Page(File);
    ASSERT_FALSE(Image.isNull());
    EXPECT_GT(Count(Image, Is(QColor(0, 0, 128))), 50) << "the coverage symbols";
    EXPECT_GT(Count(Image, Is(QColor(0, 128, 0))), 10) << "the number circles' rims";
}

TEST_F(LayoutReportsPdf, ListingIsOnePageWithItsCaptionAndStatistics) {
    const QString File = Print(QStringLiteral("listing"),
                               [&](platform::Canvas& P) { Print_Layout_Listing(P, State); });
    EXPECT_EQ(Pages(File), 1);
    const QString T = Text(File);
    // \\s+ lets pdftotext break the caption across lines or widen the gaps between its words.
    EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("Data Grid in\\s+0\\.001\\s+In/Hr"))))
        << T.toStdString();
    for (const char* Wanted : {"Distr. Uniformity", "CU (Christiansen)", "Overall Size", "81%",
                               "1.2", "20.0' x 10.0'"}) {
        EXPECT_TRUE(T.contains(QString::fromLatin1(Wanted))) << Wanted << "\n" << T.toStdString();
    }
    EXPECT_TRUE(T.contains(QStringLiteral("Sched Coeff (12.0'")));
}

TEST_F(LayoutReportsPdf, DensogramPaintsItsCellsWindowsAndHeadCircles) {
    // Sets the head numbering flag on the shared State before printing, and names the file after
    // the flag so the two prints do not overwrite each other.
    const auto Densogram = [&](bool Identify) {
        State.Layout.Identify_Heads = Identify;
        return Print(Identify ? QStringLiteral("densogram_heads") : QStringLiteral("densogram"),
                     [&](platform::Canvas& P) { Print_Layout_Densogram(P, State, [] {}); });
    };
    const QString Plain = Densogram(false);
    EXPECT_EQ(Pages(Plain), 1);
    const QString T = Text(Plain);
    for (const char* Wanted : {"Irrigation Lab", "North field", "Distr. Uniformity", "81%",
                               "Sched Coeff (12.0'", "Rotor R5"}) {
        EXPECT_TRUE(T.contains(QString::fromLatin1(Wanted))) << Wanted << "\n" << T.toStdString();
    }

    const QImage Image = Page(Plain);
    ASSERT_FALSE(Image.isNull());
    // The cells in levels of blue by their values: the coverage rises from
    // left to right, so many levels show.
    std::set<int> Levels;
    const int Cells = Count(Image, [&Levels](QColor C) {
        // A cell pixel has full blue and equal red and green below 255, so (200, 200, 255) counts
        // at level 200 while white and greys do not; the red value is recorded as the level.
        const bool Cell = C.blue() == 255 && C.red() == C.green() && C.red() < 255;
        if (Cell) {
            Levels.insert(C.red());
        }
        return Cell;
    });
    EXPECT_GT(Cells, 2000);
    EXPECT_GE(Levels.size(), 8u);
    EXPECT_GT(Count(Image, Is(QColor(255, 0, 0))), 20) << "the dry window";
    EXPECT_GT(Count(Image, Is(QColor(0, 255, 0))), 20) << "the wet window";

    // Numbered heads: white circles where the plain print has cells.
    const QImage Heads = Page(Densogram(true));
    // Both renders must be the same size so that one coordinate names the same spot on each page.
    ASSERT_EQ(Heads.size(), Image.size());
    int Whitened = 0;
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
            const QColor Was = Image.pixelColor(X, Y);
            Whitened +=
                Heads.pixelColor(X, Y) == QColor(Qt::white) && Was.blue() == 255 && Was.red() < 255
                    ? 1
                    : 0;
        }
    }
    EXPECT_GT(Whitened, 20);
}

} // namespace
} // namespace olpra
