#include "platform/printer_canvas.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLatin1Char>
#include <QMarginsF>
#include <QPageLayout>
#include <QPointF>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "common/cp1252.h"
#include "platform/dialogs.h"
#include "platform/painter_device.h"
#include "platform/printer.h"
#include "support/pdf_tools.h"
#include "support/unprivileged.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>
#include <vector>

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

// A printer that prints to PDF files and has no file yet, as on a system
// without a printer.
void No_System_Printer(QPrinter& Printer) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
}

QString Text_Of(const QString& File) {
    return Run_Tool(QStringLiteral("pdftotext"), {File, QStringLiteral("-")}).value_or(QString());
}

bool Have_Pdf_Tools() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

struct Failure_Case {
    const char* Name;
    // The output file of the failing document, relative to the folder; none
    // for a printer without a file.
    const char* File;
};

class PrinterCanvasFailure : public testing::TestWithParam<Failure_Case> {};

// A document the printer refuses is reported, and the printer takes its
// next setting and the next document as if nothing had happened.
TEST_P(PrinterCanvasFailure, FailedDocumentLeavesThePrinterForTheNext) {
    if (!Have_Pdf_Tools()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QPrinter Printer(QPrinter::HighResolution);
    No_System_Printer(Printer);
    if (GetParam().File != nullptr) {
        Printer.setOutputFileName(Dir.filePath(QString::fromLatin1(GetParam().File)));
    }
    {
        Printer_Canvas Canvas(Printer);
        EXPECT_THROW(Canvas.Print(QStringLiteral("Lost")), Printer_Failure);
        EXPECT_NO_THROW(Canvas.End_Doc());
        EXPECT_FALSE(Canvas.Document_Open());
    }
    EXPECT_NE(Printer.printerState(), QPrinter::Active);

    const QString Good = Dir.filePath(QStringLiteral("good.pdf"));
    Printer.setOutputFileName(Good);
    EXPECT_EQ(Printer.outputFileName(), Good);
    for (const char* Text : {"First after the failure", "Second after the failure"}) {
        Printer_Canvas Canvas(Printer);
        EXPECT_NO_THROW(Canvas.Print(QString::fromLatin1(Text)));
        EXPECT_NO_THROW(Canvas.End_Doc());
        EXPECT_TRUE(Text_Of(Good).contains(QString::fromLatin1(Text)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PrinterCanvas, PrinterCanvasFailure,
    testing::Values(Failure_Case{"NoFileAtAll", nullptr},
                    Failure_Case{"FolderMissing", "no such folder/report.pdf"}),
    [](const testing::TestParamInfo<Failure_Case>& Info) { return std::string(Info.param.Name); });

class PrinterCanvasPdfJobs : public testing::Test {
protected:
    PrinterCanvasPdfJobs() { No_System_Printer(Printer); }

    QString In_Dir(const QString& Name) const {
        return QFileInfo(Dir.filePath(Name)).absoluteFilePath();
    }

    // One print command of the window titled Title: Pages documents of one
    // line each.
    void Print_Command(const QStringList& Documents,
                       const QString& Title = QStringLiteral("Densogram: Rectangular 40 x 40")) {
        Printer_Canvas Canvas(Printer, Print_Job{&Files, Title, Dir.path()});
        for (const QString& Text : Documents) {
            Canvas.Print(Text);
            Canvas.New_Page();
            Canvas.Print(Text + QStringLiteral(", page 2"));
            Canvas.End_Doc();
        }
    }

    std::vector<Shown> Of_Kind(Shown::Kind Kind) {
        std::vector<Shown> Out;
        for (const Shown& S : Script->Log()) {
            if (S.What == Kind) {
                Out.push_back(S);
            }
        }
        return Out;
    }

    QTemporaryDir Dir;
    QPrinter Printer{QPrinter::HighResolution};
    Pdf_Job_Files Files;
    Scoped_Script Script;
};

// The first document asks for the file, offering the data folder and the
// window's caption; the later ones are written into that folder, each named
// after its own report (the job's title, or the name the report gives its
// documents), numbered past names that are taken, each named in the status
// line.
TEST_F(PrinterCanvasPdfJobs, FirstDocumentAsksAndTheNextAreNamedForTheirReports) {
    if (!Have_Pdf_Tools()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    ASSERT_TRUE(Dir.isValid());
    const QString First = In_Dir(QStringLiteral("Densogram.pdf"));
    Script->Answer_File(First);
    Print_Command({QStringLiteral("Report one"), QStringLiteral("Report two")});
    QFile Taken(In_Dir(QStringLiteral("Histogram.pdf")));
    ASSERT_TRUE(Taken.open(QIODevice::WriteOnly));
    Taken.write("someone else's");
    Taken.close();
    Print_Command({QStringLiteral("Report three")}, QStringLiteral("Histogram"));
    Print_Command({QStringLiteral("Report four")}, QStringLiteral("Histogram"));
    {
        Printer_Canvas Canvas(Printer, Print_Job{&Files, QStringLiteral("Overlap"), Dir.path()});
        Canvas.Name_Documents(QStringLiteral("overlap-profile"));
        Canvas.Print(QStringLiteral("Report five"));
        Canvas.End_Doc();
        Canvas.Name_Documents(QStringLiteral("overlap-densogram"));
        Canvas.Print(QStringLiteral("Report six"));
        Canvas.End_Doc();
    }

    const auto Asked = Of_Kind(Shown::Kind::Save_File);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, Dir.path());
    EXPECT_EQ(Asked[0].File_Name, QStringLiteral("Densogram Rectangular 40 x 40.pdf"));
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(Script->Unanswered(), 0);

    const std::vector<std::pair<QString, QString>> Written = {
        {First, QStringLiteral("Report one")},
        {In_Dir(QStringLiteral("Densogram Rectangular 40 x 40.pdf")), QStringLiteral("Report two")},
        {In_Dir(QStringLiteral("Histogram-2.pdf")), QStringLiteral("Report three")},
        {In_Dir(QStringLiteral("Histogram-3.pdf")), QStringLiteral("Report four")},
        {In_Dir(QStringLiteral("overlap-profile.pdf")), QStringLiteral("Report five")},
        {In_Dir(QStringLiteral("overlap-densogram.pdf")), QStringLiteral("Report six")}};
    // Each status line names every file the command has written so far.
    const auto Native = [&](std::size_t I) { return QDir::toNativeSeparators(Written[I].first); };
    const QStringList Wanted_Status = {Native(0), Native(0) + ", " + Native(1),
                                       Native(2), Native(3),
                                       Native(4), Native(4) + ", " + Native(5)};
    const auto Status = Of_Kind(Shown::Kind::Status);
    ASSERT_EQ(Status.size(), Written.size());
    for (std::size_t I = 0; I < Written.size(); ++I) {
        const auto& [File, Text] = Written[I];
        const QString Content = Text_Of(File);
        EXPECT_TRUE(Content.contains(Text)) << File.toStdString();
        EXPECT_EQ(Status[I].Text,
                  QStringLiteral("Printed to ") + Wanted_Status[static_cast<qsizetype>(I)]);
    }
    EXPECT_TRUE(Text_Of(First).contains(QStringLiteral("Report one, page 2")));
    QFile Kept(In_Dir(QStringLiteral("Histogram.pdf")));
    ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(Kept.readAll(), QByteArray("someone else's"));
    EXPECT_EQ(Files.Planned_File(), In_Dir(QStringLiteral("overlap-densogram-2.pdf")));
}

// A file that cannot be written fails the document with the file's name and
// the reason the system gives; the next command asks again.
TEST_F(PrinterCanvasPdfJobs, FileThatCannotBeWrittenIsNamedWithTheReason) {
    struct Case {
        const char* Name;
        const char* File;   // relative to the folder
        bool Read_Only_Dir; // the file's folder may not be written
        const char* Reason;
    };
    const Case Cases[] = {
        {"folder missing", "gone/Report.pdf", false, "No such file or directory"},
        {"folder read-only", "locked/Report.pdf", true, "Permission denied"},
    };
    ASSERT_TRUE(Dir.isValid());
    // Everyone may reach the folder, so that only the locked folder's own
    // permissions stand in the way of the user the check runs as.
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString File = In_Dir(QString::fromLatin1(C.File));
        if (C.Read_Only_Dir) {
            ASSERT_TRUE(QDir(Dir.path()).mkpath(QFileInfo(File).path()));
            ASSERT_TRUE(QFile::setPermissions(QFileInfo(File).path(),
                                              QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
        }
        // The print, as a user whom the folder's permissions stop; its
        // findings as lines of text.
        const auto Print_Into = [&]() -> std::string {
            std::string Faults;
            Script->Answer_File(File);
            {
                Printer_Canvas Canvas(Printer,
                                      Print_Job{&Files, QStringLiteral("Report"), Dir.path()});
                try {
                    Canvas.Print(QStringLiteral("Lost"));
                    Faults += "the print did not fail\n";
                } catch (const Printer_Failure&) {
                }
                const QString Wanted = QDir::toNativeSeparators(File) + QStringLiteral(": ") +
                                       QString::fromLatin1(C.Reason);
                if (Canvas.Failure_Detail() != Wanted) {
                    Faults += "detail: " + Canvas.Failure_Detail().toStdString() + "\n";
                }
                try {
                    Canvas.End_Doc();
                } catch (const Printer_Failure&) {
                    Faults += "End_Doc failed again\n";
                }
            }
            if (QFileInfo::exists(File)) {
                Faults += "the file was written\n";
            }
            if (!Of_Kind(Shown::Kind::Status).empty()) {
                Faults += "a status line was shown\n";
            }
            if (!Files.Planned_File().isEmpty()) {
                Faults += "a next file was planned\n";
            }
            return Faults;
        };
        const std::optional<std::string> Faults =
            C.Read_Only_Dir ? test::Run_Unprivileged(Print_Into) : Print_Into();
        if (C.Read_Only_Dir) {
            QFile::setPermissions(QFileInfo(File).path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (!Faults) {
            GTEST_SKIP() << "cannot print as a user whom permissions stop";
        }
        EXPECT_EQ(*Faults, "");
    }
}

// A file whose permissions let no one write it is refused by its name, also
// where the system would let this user (the superuser) write it, and kept
// byte for byte with its permissions.
TEST_F(PrinterCanvasPdfJobs, AFileNoOneMayWriteIsRefusedAndKept) {
    ASSERT_TRUE(Dir.isValid());
    const QString File = In_Dir(QStringLiteral("Report.pdf"));
    {
        QFile Old(File);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("kept");
    }
    const std::filesystem::path Native(QFile::encodeName(File).toStdString());
    std::filesystem::permissions(Native, std::filesystem::perms(0444));
    Script->Answer_File(File);
    {
        Printer_Canvas Canvas(Printer, Print_Job{&Files, QStringLiteral("Report"), Dir.path()});
        EXPECT_THROW(Canvas.Print(QStringLiteral("Lost")), Printer_Failure);
        EXPECT_EQ(Canvas.Failure_Detail(),
                  QDir::toNativeSeparators(File) + QStringLiteral(": Report.pdf is read-only"));
    }
    QFile Kept(File);
    ASSERT_TRUE(Kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(Kept.readAll(), QByteArray("kept"));
    EXPECT_EQ(std::filesystem::status(Native).permissions(), std::filesystem::perms(0444));
    EXPECT_TRUE(Of_Kind(Shown::Kind::Status).empty());
    EXPECT_TRUE(Files.Planned_File().isEmpty()) << "the next command asks again";
}

// Cancelling the question prints nothing and says nothing for the rest of
// the command; the next command asks again.
TEST_F(PrinterCanvasPdfJobs, CancelledQuestionPrintsNothingAndSaysNothing) {
    ASSERT_TRUE(Dir.isValid());
    Script->Answer_File(std::nullopt);
    {
        Printer_Canvas Canvas(Printer, Print_Job{&Files, QStringLiteral("Profile"), Dir.path()});
        EXPECT_NO_THROW(Canvas.Print(QStringLiteral("Not printed")));
        EXPECT_TRUE(Canvas.Cancelled());
        EXPECT_NO_THROW(Canvas.Line(0, 0, 1440, 1440));
        EXPECT_NO_THROW(Canvas.New_Page());
        EXPECT_NO_THROW(Canvas.End_Doc());
        EXPECT_NO_THROW(Canvas.Print(QStringLiteral("A second report of the command")));
        EXPECT_NO_THROW(Canvas.End_Doc());
    }
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(Script->Log().size(), 1u);
    EXPECT_EQ(Script->Log()[0].What, Shown::Kind::Save_File);

    const QString File = In_Dir(QStringLiteral("Profile.pdf"));
    Script->Answer_File(File);
    Print_Command({QStringLiteral("Printed")});
    EXPECT_TRUE(QFileInfo::exists(File));
    EXPECT_EQ(Of_Kind(Shown::Kind::Save_File).size(), 2u);
}

// A first file that cannot be written is a printer failure; the next command
// asks again instead of failing on the same file.
TEST_F(PrinterCanvasPdfJobs, FirstFileThatCannotBeWrittenIsAskedForAgain) {
    ASSERT_TRUE(Dir.isValid());
    Script->Answer_File(In_Dir(QStringLiteral("gone/Report.pdf")));
    EXPECT_THROW(Print_Command({QStringLiteral("Lost")}), Printer_Failure);
    EXPECT_TRUE(Of_Kind(Shown::Kind::Status).empty());
    EXPECT_TRUE(Files.Planned_File().isEmpty());

    const QString File = In_Dir(QStringLiteral("Report.pdf"));
    Script->Answer_File(File);
    Print_Command({QStringLiteral("Printed")});
    EXPECT_TRUE(QFileInfo::exists(File));
    EXPECT_EQ(Of_Kind(Shown::Kind::Save_File).size(), 2u);
}

// The printer setup shows the file the next document would be written to; a
// name changed there starts the series anew, an unchanged one keeps it, and
// Cancel leaves the printer as it was.
TEST_F(PrinterCanvasPdfJobs, PrinterSetupShowsAndRenamesTheSeries) {
    ASSERT_TRUE(Dir.isValid());
    Script->Answer_File(In_Dir(QStringLiteral("Run.pdf")));
    Print_Command({QStringLiteral("One")});
    const QString Next = In_Dir(QStringLiteral("Densogram Rectangular 40 x 40.pdf"));
    {
        Printer_Setup_Scope Setup(Printer, Files);
        EXPECT_EQ(Printer.outputFileName(), Next);
        Setup.Accepted();
    }
    EXPECT_EQ(Files.Planned_File(), Next);
    {
        Printer_Setup_Scope Setup(Printer, Files);
        Printer.setOutputFileName(In_Dir(QStringLiteral("Other.pdf")));
    }
    EXPECT_EQ(Files.Planned_File(), Next);
    EXPECT_EQ(Printer.outputFileName(), Next);
    {
        Printer_Setup_Scope Setup(Printer, Files);
        Printer.setOutputFileName(In_Dir(QStringLiteral("Other.pdf")));
        Setup.Accepted();
    }
    EXPECT_EQ(Files.Planned_File(), In_Dir(QStringLiteral("Other.pdf")));
    Print_Command({QStringLiteral("Two"), QStringLiteral("Three")});
    EXPECT_TRUE(QFileInfo::exists(In_Dir(QStringLiteral("Other.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(Next));
    EXPECT_EQ(Of_Kind(Shown::Kind::Save_File).size(), 1u);
}

TEST(PdfJobFiles, OfferedNameIsTheCaptionAsAFileName) {
    const std::vector<std::pair<QString, QString>> Cases = {
        {QStringLiteral("Profile Comparison"), QStringLiteral("Profile Comparison.pdf")},
        {QStringLiteral("Densogram: 40' x 40'"), QStringLiteral("Densogram 40' x 40'.pdf")},
        {QStringLiteral("a/b\\c*?\"<>|d\t"), QStringLiteral("a b c d.pdf")},
        {QString(), QStringLiteral("Report.pdf")},
        {QStringLiteral(".."), QStringLiteral("Report.pdf")},
    };
    for (const auto& [Title, Name] : Cases) {
        EXPECT_EQ(Pdf_Job_Files::Offered_Name(Title), Name) << Title.toStdString();
    }
}

// Rows of a rendered page darker than mid-grey in column X, from Top down.
int Dark_Rows(const QImage& Page, int X, int Top, int Bottom) {
    int Rows = 0;
    for (int Y = Top; Y < Bottom; ++Y) {
        Rows += qGray(Page.pixel(X, Y)) < 128 ? 1 : 0;
    }
    return Rows;
}

// Line widths are pixels of the screen: on paper a line is as wide as on a
// 96-dpi screen, whatever the printer's resolution.
TEST(PrinterCanvas, LineWidthsAreScreenPixelsOnPaper) {
    if (!Have_Pdf_Tools()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("widths.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    Printer_Canvas::Set_Pdf_Output(Printer, File);
    const std::vector<int> Widths = {1, 2, 4};
    {
        Printer_Canvas Canvas(Printer);
        // One inch per unit.
        Canvas.Scale(0, 0, Canvas.Scale_Width() / 1440, Canvas.Scale_Height() / 1440);
        for (std::size_t I = 0; I < Widths.size(); ++I) {
            Canvas.Draw_Width = Widths[I];
            const double Y = 1.0 + static_cast<double>(I);
            Canvas.Line(1, Y, 5, Y);
        }
        Canvas.End_Doc();
    }
    // Rendered at twice the screen's resolution: a pixel of the screen is two
    // pixels of the page.
    const QString Base = Dir.filePath(QStringLiteral("page"));
    ASSERT_TRUE(Run_Tool(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("192"), QStringLiteral("-gray"),
                          QStringLiteral("-singlefile"), File, Base}));
    const QImage Page(Base + QStringLiteral(".pgm"));
    ASSERT_FALSE(Page.isNull());
    const double Per_Inch = 192;
    const QMarginsF Margins = Printer.pageLayout().margins(QPageLayout::Inch);
    for (std::size_t I = 0; I < Widths.size(); ++I) {
        SCOPED_TRACE(Widths[I]);
        const int Centre =
            static_cast<int>((Margins.top() + 1.0 + static_cast<double>(I)) * Per_Inch);
        const int Left = static_cast<int>((Margins.left() + 1.2) * Per_Inch);
        const int Right = static_cast<int>((Margins.left() + 4.8) * Per_Inch);
        for (int X = Left; X < Right; ++X) {
            const int Rows = Dark_Rows(Page, X, Centre - 40, Centre + 40);
            ASSERT_GE(Rows, 2 * Widths[I] - 1) << "x " << X;
            ASSERT_LE(Rows, 2 * Widths[I] + 1) << "x " << X;
        }
    }
}

// A printer canvas whose text measures a test can read.
class Measuring_Canvas : public Printer_Canvas {
public:
    using Printer_Canvas::Device_Size;
    using Printer_Canvas::Device_Text_Size;
    using Printer_Canvas::Printer_Canvas;
};

// The canvas keeps what it measured: every text in every font measures as
// the printer measures it, the second time too, and after the printer's
// resolution changed.
TEST(PrinterCanvas, KeptTextMeasuresFollowTheFontAndTheResolution) {
    QPrinter Printer(QPrinter::HighResolution);
    Measuring_Canvas Canvas(Printer);
    Font_State Regular;
    Regular.Size = 8;
    Font_State Bold = Regular;
    Bold.Bold = true;
    Font_State Larger = Regular;
    Larger.Size = 20;
    Font_State Serif = Regular;
    Serif.Name = QStringLiteral("Times New Roman");
    const std::vector<Font_State> Fonts = {Regular, Bold, Larger, Serif};
    const QStringList Texts = {QStringLiteral("Spacing"), QStringLiteral("Mean(In/Hr)"),
                               QStringLiteral("0.102 "), QString()};
    for (const int Resolution : {1200, 300}) {
        SCOPED_TRACE(Resolution);
        Printer.setResolution(Resolution);
        for (int Round = 1; Round <= 2; ++Round) {
            for (std::size_t F = 0; F < Fonts.size(); ++F) {
                for (const QString& Text : Texts) {
                    SCOPED_TRACE(Text.toStdString() + " in font " + std::to_string(F));
                    EXPECT_EQ(Canvas.Device_Text_Size(Text, Fonts[F]),
                              Device_Text_Extent(Text, Fonts[F], &Printer));
                }
            }
        }
    }
}

// A document's page keeps its size while it is printed; the next document
// takes the page as the printer then sets it.
TEST(PrinterCanvas, EachDocumentTakesThePageAsThePrinterSetsIt) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    QPrinter Printer(QPrinter::HighResolution);
    Printer_Canvas::Set_Pdf_Output(Printer, Dir.filePath(QStringLiteral("pages.pdf")));
    Measuring_Canvas Canvas(Printer);
    for (const auto Orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(Orientation);
        ASSERT_TRUE(Printer.setPageOrientation(Orientation));
        const QSizeF Page = Printer.pageRect(QPrinter::DevicePixel).size();
        EXPECT_EQ(Canvas.Device_Size(), Page);
        Canvas.Print(QStringLiteral("Page"));
        EXPECT_EQ(Canvas.Device_Size(), Page);
        Canvas.End_Doc();
    }
}

// A document starts from a clean printer whatever the document before it
// ended on, printed by the same canvas or by another one on the same
// printer: the first figures of a page whose first text comes later (a
// report header without title lines starts with its box) lie where they
// are drawn.
TEST(PrinterCanvas, FirstFiguresOfADocumentLieWhereTheyAreDrawnAfterAnyDocument) {
    if (!Have_Pdf_Tools()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // Boxes, a grey one and its outline, and a line before a text, in the
    // page units of a report.
    const auto Figures_First = [](Canvas& C) {
        C.Scale_Corners(-5, 0, 90, 76);
        C.Filled_Box(3, 4, 17, 11, QColor(220, 220, 220));
        C.Box(3, 4, 80, 11);
        C.Line(17, 4, 17, 11);
        C.Set_Current(4, 4.1);
        C.Print(QStringLiteral("Sprinkler Name"), false);
        C.End_Doc();
    };
    const auto Page_Of = [](const QString& File) {
        const QString Base = File + QStringLiteral("-page");
        EXPECT_TRUE(
            Run_Tool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-aa"),
                      QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                      QStringLiteral("-png"), QStringLiteral("-singlefile"), File, Base}));
        return QImage(Base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    };
    QPrinter Fresh(QPrinter::HighResolution);
    const QString Alone_File = Dir.filePath(QStringLiteral("alone.pdf"));
    Printer_Canvas::Set_Pdf_Output(Fresh, Alone_File);
    {
        Printer_Canvas Canvas(Fresh);
        Figures_First(Canvas);
    }
    const QImage Alone = Page_Of(Alone_File);
    ASSERT_FALSE(Alone.isNull());

    struct Case {
        const char* Name;
        // What the document before draws last: far down the page, as a
        // listing's last figures stand.
        std::function<void(Canvas&)> Last;
    };
    const auto Text_At = [](Canvas& C, const QString& Text) {
        C.Set_Current(C.Scale_Width() * 0.7, C.Scale_Height() * 0.8);
        C.Print(Text, false);
    };
    const Case Cases[] = {
        {"a text printed once", [&](Canvas& C) { Text_At(C, QStringLiteral("0.123")); }},
        {"a text printed again",
         [&](Canvas& C) {
             Text_At(C, QStringLiteral("0.250"));
             Text_At(C, QStringLiteral("0.250"));
         }},
        {"a text over its background",
         [&](Canvas& C) {
             C.Back_Color = Qt::yellow;
             Text_At(C, QStringLiteral("Back"));
         }},
        {"a turned text",
         [&](Canvas& C) {
             C.Set_Current(C.Scale_Width() * 0.7, C.Scale_Height() * 0.8);
             C.Print_Rotated(QStringLiteral("Turned"), 90);
         }},
        {"a wide dashed line and a filled circle",
         [](Canvas& C) {
             C.Draw_Width = 4;
             C.Draw_Style = Line_Style::Dash;
             C.Fill_Style = Fill_Mode::Solid;
             C.Fill_Color = Qt::blue;
             C.Circle(C.Scale_Width() * 0.7, C.Scale_Height() * 0.8, 500);
         }},
    };
    int Files = 0;
    for (const Case& K : Cases) {
        for (const bool Same_Canvas : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << K.Name << (Same_Canvas ? ", the same canvas" : ", a new canvas"));
            QPrinter Printer(QPrinter::HighResolution);
            const QString Before = Dir.filePath(QStringLiteral("before-%1.pdf").arg(++Files));
            const QString After = Dir.filePath(QStringLiteral("after-%1.pdf").arg(Files));
            Printer_Canvas::Set_Pdf_Output(Printer, Before);
            std::optional<Printer_Canvas> Printing(std::in_place, Printer);
            Printing->Print(QStringLiteral("Before"));
            K.Last(*Printing);
            Printing->End_Doc();
            if (!Same_Canvas) {
                Printing.emplace(Printer);
            }
            Printer.setOutputFileName(After);
            Printing->Reset_Drawing_State();
            Figures_First(*Printing);
            Printing.reset();
            EXPECT_TRUE(Page_Of(After) == Alone);
        }
    }
}

// Blanks that end a text are left off the page only where they leave no
// mark: an underline and a background still show under them, and a text of
// blanks alone still makes its page.
TEST(PrinterCanvas, BlanksThatEndATextShowOnlyUnderAnUnderlineOrABackground) {
    if (!Have_Pdf_Tools()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    struct Case {
        const char* Name;
        bool Underline;
        bool Transparent;
        bool Marked;
    };
    const std::vector<Case> Cases = {
        {"plain", false, true, false},
        {"underlined", true, true, true},
        {"over a background", false, false, true},
    };
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QString File = Dir.filePath(QString::fromLatin1(C.Name) + QStringLiteral(".pdf"));
        QPrinter Printer(QPrinter::HighResolution);
        Printer_Canvas::Set_Pdf_Output(Printer, File);
        const QString Text = QStringLiteral("AB") + QString(30, QLatin1Char(' '));
        double Inked_To = 0;
        double Ends_At = 0;
        {
            Printer_Canvas Canvas(Printer);
            // One inch per unit.
            Canvas.Scale(0, 0, Canvas.Scale_Width() / 1440, Canvas.Scale_Height() / 1440);
            Canvas.Set_Font_Size(12);
            Canvas.Font().Underline = C.Underline;
            Canvas.Font_Transparent = C.Transparent;
            Canvas.Back_Color = QColor(128, 128, 128);
            Canvas.Set_Current(1, 1);
            Inked_To = 1 + Canvas.Text_Width(QStringLiteral("AB"));
            Ends_At = 1 + Canvas.Text_Width(Text);
            Canvas.Print(Text, false);
            Canvas.New_Page();
            Canvas.Set_Current(1, 1);
            Canvas.Print(QString(5, QLatin1Char(' ')));
            Canvas.End_Doc();
        }
        const auto Info = Run_Tool(QStringLiteral("pdfinfo"), {File});
        ASSERT_TRUE(Info);
        EXPECT_TRUE(Info->contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))))
            << Info->toStdString();
        const QString Base = Dir.filePath(QString::fromLatin1(C.Name));
        ASSERT_TRUE(Run_Tool(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"),
                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1"), QStringLiteral("-singlefile"), File, Base}));
        const QImage Page(Base + QStringLiteral(".pgm"));
        ASSERT_FALSE(Page.isNull());
        const QMarginsF Margins = Printer.pageLayout().margins(QPageLayout::Inch);
        const double Per_Inch = 96;
        // Under the blanks, from the line's top to below its underline.
        int Marks = 0;
        const int Top = static_cast<int>((Margins.top() + 1) * Per_Inch);
        for (int X = static_cast<int>((Margins.left() + Inked_To + 0.1) * Per_Inch);
             X < static_cast<int>((Margins.left() + Ends_At - 0.1) * Per_Inch); ++X) {
            for (int Y = Top; Y < Top + 24; ++Y) {
                Marks += qGray(Page.pixel(X, Y)) < 240 ? 1 : 0;
            }
        }
        EXPECT_EQ(Marks > 0, C.Marked) << Marks;
    }
}

// The printer places every text as the painter places it, glyph for glyph:
// texts met again, in other fonts and colours and at points between the
// printer's dots, look on paper and read as the same texts drawn by the
// painter itself.
TEST(PrinterCanvas, TextsLookAndReadAsThePainterDrawsThem) {
    if (!Have_Pdf_Tools()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    Font_State Regular;
    Regular.Size = 8;
    Font_State Bold = Regular;
    Bold.Bold = true;
    Font_State Title = Bold;
    Title.Name = QStringLiteral("Times New Roman");
    Title.Size = 20;
    struct Text_Case {
        QString Text;
        Font_State Font;
        QColor Color;
    };
    const std::vector<Text_Case> Cases = {
        {QStringLiteral("Distr. Uniformity"), Bold, Qt::black},
        {QStringLiteral("Distr. Uniformity"), Regular, Qt::black},
        {QStringLiteral("12.5' x 40.0'"), Regular, Qt::black},
        {QStringLiteral("Mean(In/Hr)"), Bold, QColor(200, 0, 0)},
        {QStringLiteral("Irrigation Lab"), Title, Qt::black},
        {QStringLiteral("Arc 270° / Größe"), Regular, Qt::black},
        {QStringLiteral("Distr. Uniformity"), Bold, QColor(0, 0, 200)},
        {QStringLiteral("12.5' x 40.0'"), Regular, Qt::black},
        // Texts that take characters from a fallback font, printed twice:
        // the second time as the first.
        {QStringLiteral("Daten 東京 xyz"), Regular, Qt::black},
        {QStringLiteral("Daten 東京 xyz"), Regular, Qt::black},
        {QStringLiteral("w\n\uFFFDx"), Regular, Qt::black},
        {QStringLiteral("w\n\uFFFDx"), Regular, Qt::black},
        // A line separator (as a path or a setting may hold), printed twice:
        // the second time whole, as the first.
        {QStringLiteral("C:\\Data\u2028Rotor 12.prf"), Regular, Qt::black},
        {QStringLiteral("C:\\Data\u2028Rotor 12.prf"), Regular, Qt::black},
    };
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Printed = Dir.filePath(QStringLiteral("printed.pdf"));
    const QString Drawn = Dir.filePath(QStringLiteral("drawn.pdf"));
    // Points a fraction of a dot apart, as a report's scale puts them.
    const auto At = [](std::size_t I) {
        return QPointF(300.3 + 97.61 * static_cast<double>(I % 3),
                       400.7 + 311.37 * static_cast<double>(I));
    };
    {
        QPrinter Printer(QPrinter::HighResolution);
        Printer_Canvas::Set_Pdf_Output(Printer, Printed);
        Printer_Canvas Canvas(Printer);
        Canvas.Scale_Pixels();
        Canvas.Font_Transparent = true;
        for (std::size_t I = 0; I < Cases.size(); ++I) {
            Canvas.Font() = Cases[I].Font;
            Canvas.Fore_Color = Cases[I].Color;
            Canvas.Set_Current(At(I).x(), At(I).y());
            Canvas.Print(Cases[I].Text, false);
        }
        Canvas.End_Doc();
    }
    {
        QPrinter Printer(QPrinter::HighResolution);
        Printer_Canvas::Set_Pdf_Output(Printer, Drawn);
        QPainter Painter(&Printer);
        Painter_Device Device(Painter, false, Printer.resolution() / Screen_Pixels_Per_Inch);
        for (std::size_t I = 0; I < Cases.size(); ++I) {
            Device.Text(At(I), Cases[I].Text, Cases[I].Font, Cases[I].Color, std::nullopt, 0);
        }
    }
    EXPECT_EQ(Text_Of(Printed), Text_Of(Drawn));
    const auto Page_Of = [&Dir](const QString& File, const QString& Name) {
        const QString Base = Dir.filePath(Name);
        EXPECT_TRUE(
            Run_Tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                                  QStringLiteral("-singlefile"), File, Base}));
        return QImage(Base + QStringLiteral(".ppm"));
    };
    const QImage Printed_Page = Page_Of(Printed, QStringLiteral("printed"));
    const QImage Drawn_Page = Page_Of(Drawn, QStringLiteral("drawn"));
    ASSERT_FALSE(Printed_Page.isNull());
    EXPECT_EQ(Printed_Page, Drawn_Page);
}

// A text printed again looks on paper as it did the first time, whatever
// characters it holds: a soft hyphen that ends it stays unseen, and tabs,
// line ends, separators, format characters and right-to-left words stand
// where they first stood.  Page 2 prints page 1's texts again, each where
// it stood on page 1.
TEST(PrinterCanvas, TextPrintedAgainLooksAsTheFirstTime) {
    if (!Have_Pdf_Tools()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    // Every text differs from the others as printed (blanks that end it
    // left off), so that page 1 shows each as printed the first time.
    struct Case {
        const char* Name;
        // Code page 1252 bytes, as a record's field holds them, or UTF-8.
        std::string Text;
        bool Cp1252;
        const char* Font_Name;
    };
    const std::vector<Case> Cases = {
        {"soft hyphen at the end", "Regne\xAD", true, nullptr},
        {"soft hyphen before blanks", "Spray\xAD   ", true, nullptr},
        {"soft hyphen alone", "\xAD", true, nullptr},
        {"soft hyphen inside", "Reg\xADne 12Q", true, nullptr},
        {"hyphen", "Regne-", true, nullptr},
        {"tab", "Nozzle\t12Q\t40.0", true, nullptr},
        {"line ends", "Spray\r\n12 S12\n", true, nullptr},
        {"control characters", "A\001B\201C\177", true, nullptr},
        {"no-break space", "12.5\240ft", true, nullptr},
        {"line separator", "Rotor\u202812", false, nullptr},
        {"paragraph separator", "Rotor\u202912", false, nullptr},
        {"format characters", "a\u200Bb\u200Fc\u202Ede\uFEFF", false, nullptr},
        {"right to left first", "\u05E9\u05DC\u05D5\u05DD abc", false, "DejaVu Sans"},
        {"right to left after blanks", "  \u05E9\u05DC\u05D5\u05DD", false, "DejaVu Sans"},
    };
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("again.pdf"));
    QPrinter Printer(QPrinter::HighResolution);
    Printer_Canvas::Set_Pdf_Output(Printer, File);
    // Rows of dots, at points a fraction of a dot apart.
    const double Row = 240;
    const auto At = [&](std::size_t I) {
        return QPointF(300.3 + 37.61 * static_cast<double>(I % 3),
                       300.7 + Row * static_cast<double>(I));
    };
    {
        Printer_Canvas Canvas(Printer);
        Canvas.Scale_Pixels();
        Canvas.Font_Transparent = true;
        Canvas.Set_Font_Size(12);
        for (int Page = 1; Page <= 2; ++Page) {
            if (Page == 2) {
                Canvas.New_Page();
            }
            for (std::size_t I = 0; I < Cases.size(); ++I) {
                const Case& C = Cases[I];
                Canvas.Font().Name = C.Font_Name != nullptr ? QString::fromLatin1(C.Font_Name)
                                                            : QStringLiteral("Arial");
                Canvas.Set_Current(At(I).x(), At(I).y());
                Canvas.Print(QString::fromStdString(C.Cp1252 ? Cp1252_To_Utf8(C.Text) : C.Text),
                             false);
            }
        }
        Canvas.End_Doc();
    }
    const int Per_Inch = 150;
    const QString Base = Dir.filePath(QStringLiteral("again"));
    ASSERT_TRUE(
        Run_Tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Per_Inch),
                                              QStringLiteral("-gray"), File, Base}));
    const QImage First(Base + QStringLiteral("-1.pgm"));
    const QImage Second(Base + QStringLiteral("-2.pgm"));
    ASSERT_FALSE(First.isNull());
    ASSERT_EQ(First.size(), Second.size());
    // Each text's row of the pages, which holds its line.
    const double Top = Printer.pageRect(QPrinter::Inch).top() * Per_Inch;
    const double Pixels_Per_Dot = static_cast<double>(Per_Inch) / Printer.resolution();
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        SCOPED_TRACE(Cases[I].Name);
        const QRect Band(0, static_cast<int>(Top + At(I).y() * Pixels_Per_Dot), First.width(),
                         static_cast<int>(Row * Pixels_Per_Dot));
        EXPECT_TRUE(First.copy(Band) == Second.copy(Band));
    }
    EXPECT_TRUE(First == Second);
}

} // namespace
} // namespace olpra::platform
