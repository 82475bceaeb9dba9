/*
 * Keeps one high-resolution QPrinter and one Pdf_Job_Files for the whole program as function-local
 * statics, and decides which file each PDF job writes. Pdf_Job_Files holds a folder, a file the
 * user named and the last offered name. Next_File opens the save dialog only while no file or
 * folder is known; Written drops a named file once it is used, Failed forgets both, and Chosen
 * takes a name from the printer setup. Printer_Setup_Scope loads the planned file into the printer
 * before the setup dialog and, unless Accepted is called, restores the earlier name on
 * destruction.
 */
#include "platform/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/dialogs.h"

namespace olpra::platform {

QPrinter& Shared_Printer() {
    static QPrinter Printer(QPrinter::HighResolution);
    return Printer;
}

Pdf_Job_Files& Shared_Pdf_Files() {
    static Pdf_Job_Files Files;
    return Files;
}

// ---------------------------------------------------------------------------
// Pdf_Job_Files

namespace {

// File with Number added to its name: "Report.pdf" and 2 give "Report-2.pdf".
QString Numbered(const QString& File, int Number) {
    const QFileInfo Info(File);
    // completeBaseName keeps every suffix but the last, so "Report.v1.pdf" gives
    // "Report.v1-2.pdf", and a name without a suffix gets no dot.
    QString Name = Info.completeBaseName() + QLatin1Char('-') + QString::number(Number);
    if (!Info.suffix().isEmpty()) {
        Name += QLatin1Char('.') + Info.suffix();
    }
    return Info.dir().filePath(Name);
}

} // namespace

QString Pdf_Job_Files::Offered_Name(const QString& Title) {
    // Each forbidden character becomes a space, and simplified then collapses runs and trims:
    // "A/B: C" gives "A B C".
    static const QRegularExpression Not_In_Names(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString Name = QString(Title).replace(Not_In_Names, QStringLiteral(" ")).simplified();
    // A name made only of dots would name a folder.
    if (Name.isEmpty() || Name.count(QLatin1Char('.')) == Name.size()) {
        Name = QStringLiteral("Report");
    }
    return Name + QStringLiteral(".pdf");
}

QString Pdf_Job_Files::Free_File(const QString& Name) const {
    const QString File = QDir(Folder_).filePath(Name);
    if (!QFileInfo::exists(File)) {
        return File;
    }
    // Numbering starts at 2 and takes the first free number: if Report.pdf and Report-2.pdf exist,
    // the result is Report-3.pdf.
    int Number = 2;
    while (QFileInfo::exists(Numbered(File, Number))) {
        ++Number;
    }
    return Numbered(File, Number);
}

QString Pdf_Job_Files::Planned_File() const {
    if (!Chosen_.isEmpty()) {
        return Chosen_;
    }
    if (Folder_.isEmpty()) {
        return {};
    }
    return Free_File(Last_Name_);
}

std::optional<QString> Pdf_Job_Files::Next_File(const QString& Title, const QString& Folder) {
    // The name is recorded even when the dialog is later cancelled, so Planned_File follows the
    // latest title.
    Last_Name_ = Offered_Name(Title);
    // A file the user named is returned as it stands, without numbering.
    if (!Chosen_.isEmpty()) {
        return Chosen_;
    }
    if (!Folder_.isEmpty()) {
        return Free_File(Last_Name_);
    }
    File_Dialog_Options Options;
    Options.Title = QStringLiteral("Print to File");
    Options.Folder = Folder;
    Options.File_Name = Last_Name_;
    Options.Filter = QStringLiteral("PDF files (*.pdf);;All files (*)");
    Options.Default_Suffix = QStringLiteral("pdf");
    Options.Must_Exist = false;
    std::optional<QString> File = Ui().Save_File(Options);
    if (!File || File->isEmpty()) {
        return std::nullopt;
    }
    // Planned_File is empty here because both the folder and the named file are empty, so Chosen
    // always stores the answer and sets Folder_ for the later jobs.
    Chosen(*File);
    return Chosen_;
}

void Pdf_Job_Files::Written(const QString& File) {
    // The file the user named is used once; the later jobs take names of
    // their own beside it.
    if (File == Chosen_) {
        Chosen_.clear();
    }
}

void Pdf_Job_Files::Failed(const QString&) {
    // With the folder empty, Planned_File returns empty and the next Next_File opens the dialog
    // again.
    Chosen_.clear();
    Folder_.clear();
}

void Pdf_Job_Files::Chosen(const QString& File) {
    if (File.isEmpty()) {
        return;
    }
    const QString Absolute = QFileInfo(File).absoluteFilePath();
    // If the setup is accepted with the planned name unchanged, the series goes on, and later jobs
    // are still numbered by their own titles.
    if (Absolute == Planned_File()) {
        return;
    }
    Chosen_ = Absolute;
    Folder_ = QFileInfo(Absolute).absolutePath();
}

// ---------------------------------------------------------------------------
// Printer_Setup_Scope

Printer_Setup_Scope::Printer_Setup_Scope(QPrinter& Printer, Pdf_Job_Files& Files)
    : Printer_(Printer), Files_(Files), Kept_Name_(Printer.outputFileName()) {
    const QString Planned = Files_.Planned_File();
    // The output name is touched only while the printer writes PDF.
    if (Printer_.outputFormat() == QPrinter::PdfFormat && !Planned.isEmpty()) {
        Printer_.setOutputFileName(Planned);
    }
}

void Printer_Setup_Scope::Accepted() {
    Accepted_ = true;
    if (Printer_.outputFormat() == QPrinter::PdfFormat) {
        // Chosen ignores an empty name and a name equal to the planned file.
        Files_.Chosen(Printer_.outputFileName());
    }
}

Printer_Setup_Scope::~Printer_Setup_Scope() {
    // The earlier name comes back only after Cancel, and only if the dialog changed it and the
    // earlier name was not empty.
    if (!Accepted_ && Printer_.outputFormat() == QPrinter::PdfFormat &&
        Printer_.outputFileName() != Kept_Name_ && !Kept_Name_.isEmpty()) {
        Printer_.setOutputFileName(Kept_Name_);
    }
}

} // namespace olpra::platform
