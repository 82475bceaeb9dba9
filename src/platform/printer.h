// The printer that every report and the printer setup dialog share, and the
// files its jobs write while it prints to PDF files.
#pragma once

#include <QString>

#include <optional>

class QPrinter;

namespace olpra::platform {

// The one printer of the program, set up by File > Printer Setup... and used
// by every report.  On a system without a printer it prints to PDF files.
QPrinter& Shared_Printer();

// Where the jobs of a printer that prints to PDF files go.  The first job
// asks for a folder and a name; later jobs are written into that folder,
// each named after its own report ("Densogram.pdf", "Histogram.pdf"), with
// a number added to a name that is taken already ("Densogram-2.pdf",
// "Densogram-3.pdf", ...), so that no job overwrites a file without the
// user having been asked.  A name given in the printer setup is the file of
// the next job and its folder the folder of the later ones.
class Pdf_Job_Files {
public:
    // The file the next job, titled Title, writes.  Without a folder yet,
    // asks for it with the file dialog, offering Folder and a name made of
    // Title; none when the user cancels.
    std::optional<QString> Next_File(const QString& Title, const QString& Folder);
    // The file the next job writes without asking, named after the last
    // job's title; empty while there is no folder.
    QString Planned_File() const;
    // A job wrote File, the file Next_File gave it.
    void Written(const QString& File);
    // A job could not write File: the folder is forgotten, so that the
    // next job asks again.
    void Failed(const QString& File);
    // The printer setup names File: a file other than the planned one is
    // the next job's file, and its folder the folder of the later ones.
    void Chosen(const QString& File);

    // The file name offered for a job titled Title: the title without the
    // characters that file names cannot hold, ".pdf" added.
    static QString Offered_Name(const QString& Title);

private:
    // Name in Folder_, numbered past the names that are taken.
    QString Free_File(const QString& Name) const;

    QString Folder_; // where the jobs go; empty before the first question
    QString Chosen_; // the file the user named for the next job, if any
    QString Last_Name_ = QStringLiteral("Report.pdf"); // of the last job
};

// The series of the shared printer.
Pdf_Job_Files& Shared_Pdf_Files();

// The printer setup of the shared printer around its dialog: Before puts the
// file the next job would write into the printer, so that the dialog shows
// it as the choice in force; After takes a name changed there as the start
// of a new series, or puts the printer back as it was after Cancel.
class Printer_Setup_Scope {
public:
    Printer_Setup_Scope(QPrinter& Printer, Pdf_Job_Files& Files);
    void Accepted();
    ~Printer_Setup_Scope();
    Printer_Setup_Scope(const Printer_Setup_Scope&) = delete;
    Printer_Setup_Scope& operator=(const Printer_Setup_Scope&) = delete;

private:
    QPrinter& Printer_;
    Pdf_Job_Files& Files_;
    QString Kept_Name_;
    bool Accepted_ = false;
};

} // namespace olpra::platform
