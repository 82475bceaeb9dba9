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
// asks for a folder and a name; later jobs are written beside that file with
// a number added to its name ("Report-2.pdf", "Report-3.pdf", ...), skipping
// names that are taken already, so that no job overwrites a file without
// the user having been asked.  A name given in the printer setup starts the
// series anew.
class Pdf_Job_Files {
public:
    // The file the next job writes.  Without a series yet, asks for it with
    // the file dialog, offering Folder and a name made of Title; none when
    // the user cancels.
    std::optional<QString> Next_File(const QString& Title, const QString& Folder);
    // The file the next job writes without asking; empty while there is no
    // series.
    QString Planned_File() const;
    // A job wrote File, the file Next_File gave it.
    void Written(const QString& File);
    // A job could not write File: a series whose first file could not be
    // written is forgotten, so that the next job asks again.
    void Failed(const QString& File);
    // The printer setup names File: a file other than the planned one starts
    // a new series with it.
    void Chosen(const QString& File);

    // The file name offered for a job titled Title: the title without the
    // characters that file names cannot hold, ".pdf" added.
    static QString Offered_Name(const QString& Title);

private:
    QString First_; // the series' first file; empty before the first job
    bool First_Written_ = false;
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
