// File > Download Data... and Defaults > URL for Data... of the main window.
//
// The web folder named by Data_URL publishes a list file, "qov.lst": comma-
// separated items, the first exactly "Sprinkler Data Files", the others the
// names of the data files.  The download fetches every named file into a data
// folder that the user picks, asking before it replaces a file that exists.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

#include "common/state.h"

class QLabel;
class QWidget;

namespace olpra {

// The name of the list file in the web folder.
inline constexpr const char* Data_List_Name = "qov.lst";
// The first item every list file starts with.
inline constexpr const char* Data_List_Header = "Sprinkler Data Files";

// The list file read into names.
struct Data_List {
    enum class Fault { None, No_Data, Not_Found };
    Fault Error = Fault::None;
    QStringList Names;   // the accepted file names, in the list's order
    QStringList Refused; // the items that are no plain file names
};

// Reads a list file, one character per byte.  Items are trimmed of blanks and
// line ends and empty items are skipped.  A content of at most one byte is
// No_Data; a first item other than Data_List_Header is Not_Found.
Data_List Parse_Data_List(const QByteArray& Content);

// The longest file name stored, in bytes of the file system's encoding.
inline constexpr qsizetype Max_File_Name_Bytes = 255;
// The largest data file or list file taken: test data are a few hundred
// kilobytes at most, so a larger reply is not test data.
inline constexpr qint64 Max_Download_Bytes = 16 * 1024 * 1024;

// Whether Name can be stored as a file of its own in a folder: not empty,
// not "." or "..", no "/", "\" or ":" (Qt reads a leading ":" as one of
// its resources, and "C:", "qrc:" or "file:" name drives and addresses), no
// control characters, and at most Max_File_Name_Bytes long.
bool Is_Plain_File_Name(const QString& Name);

// The path under which the file Name is stored in Folder: the absolute
// folder and Name joined, or no value when Folder is not an absolute path or
// Name could name anything but a file directly inside Folder.
std::optional<QString> Data_File_Path(const QString& Folder, const QString& Name);

// The web folder of an address the user gave: an http or https address with a
// host; its query and fragment are dropped.  No value for anything else.
std::optional<QUrl> Data_Folder_Url(const QString& Data_URL);

// The address of the file Name in the web folder Folder: Name is added to the
// folder's path as one percent-encoded segment.
QUrl Data_File_Url(const QUrl& Folder, const QString& Name);

struct Download_Options {
    // A transfer that receives nothing for this long is given up.
    int Transfer_Timeout_Ms = 30000;
    // A reply larger than this is abandoned as soon as that is known.
    qint64 Max_File_Bytes = Max_Download_Bytes;
};

// File > Download Data...: picks the target folder with the data-folder
// dialog (which becomes Init_Dir / Init_Drive, saved at the next settings
// write), reads the list file and fetches the files it names.  While it runs
// Progress_Label (may be null) shows what is being fetched and a progress
// dialog over Main_Window offers Cancel; Cancel keeps the files fetched so
// far.  Each file is written through a temporary file, so a failed transfer
// leaves the old file as it was; a reply larger than Max_File_Bytes is
// reported as "File too large" and ends the command.
void Download_Data(Program_State& State, QWidget* Main_Window, QLabel* Progress_Label,
                   Download_Options Options = {});

// Defaults > URL for Data...: an input box with the current Data_URL.  A
// non-empty http or https address replaces it; other addresses are refused
// with a message; an empty answer or Cancel leaves it.  Nothing is saved at
// once.
void Edit_Data_URL(Program_State& State);

} // namespace olpra
