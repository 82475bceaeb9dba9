/*
 * Loads, activates and closes the profile window, and recognises the maker's reference records and
 * lists a folder's profile files. Form_Load settles the data folder, offering the folder dialog
 * when it is missing. It then picks the file to open: the command line's profile file when one is
 * named, otherwise the folder's first. It either opens that file and lists the folder, or leaves
 * the record commands disabled. Open_.Prof_File_Path is set before Open_Profile_File runs.
 * Form_Activate reads the file again when another program changed it, and Form_Unload closes it.
 */
#include "profiles/profiles_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/cp1252.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "engine/units.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/print_icons.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "profiles/axis_scaling.h"
#include "profiles/profile_chart.h"
#include "profiles/profile_editor.h"
#include "profiles/profile_record.h"
#include "profiles/profiles_window_parts.h"
#include "reports/profile_report.h"

namespace olpra {

using namespace profiles_window_parts;

bool Carries_Protected_Mark(const Test_Info_Rec& Rec) {
    // At most the first 8 bytes of the facility field are compared with the 8-character mark, so a
    // shorter field can never match.
    const std::string_view Facility = Rec.Get(Test_Field::Testing_Facility).substr(0, 8);
    return QString::fromLatin1(Facility.data(), static_cast<qsizetype>(Facility.size()))
               .compare(QLatin1String(Protected_Mark), Qt::CaseInsensitive) == 0;
}

bool Passes_Integrity_Check(const Test_Info_Rec& As_Read) {
    // Records without the mark are not checked at all.
    if (!Carries_Protected_Mark(As_Read)) {
        return true;
    }
    // Every byte of the record as read is folded into one byte by XOR, starting from 0.
    unsigned char Check = 0;
    for (const char Byte : As_Read.Bytes) {
        Check = static_cast<unsigned char>(Check ^ static_cast<unsigned char>(Byte));
    }
    return Check == Protected_Check;
}

QStringList Profile_Files_In(const QString& Folder) {
    QDir Dir(Folder);
    QStringList Names;
    // QDir already returns readable regular files sorted by name; the extension is tested here
    // without regard to case, so "X.PRF" is listed too.
    for (const QFileInfo& Info : Dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (Info.fileName().endsWith(QLatin1String(".prf"), Qt::CaseInsensitive)) {
            Names << Info.fileName();
        }
    }
    return Names;
}

Profiles::Profiles(Program_State& State, Profiles_Services Services, QWidget* Parent)
    : Mdi_Form(Parent), State_(State), Services_(std::move(Services)) {
    setWindowTitle(QStringLiteral("Profiles"));
    setMouseTracking(true);
    // The order matters: Build_Menus reads Services_, which the initialiser list has already moved
    // in, and Build_Layout places the toolbars that Build_Toolbars creates.
    Build_Menus();
    Build_Toolbars();
    Build_Layout();
    resize(760, 520);
}

Profiles::~Profiles() = default;

// ---------------------------------------------------------------------------
// Load, activation and closing

void Profiles::Form_Load() {
    Filling_Files_ = false;
    State_.Spacing.Data_Source = Source_Profile;
    Rec_Num_Busy_ = false;
    // English only when Spc_Choice1 is exactly 1.0; any other value ticks metric on both the
    // toolbar buttons and the Units menu.
    const bool English = State_.Units.Cur_Units.Spc_Choice1 == 1.0f;
    Buttons[QStringLiteral("English Units")]->setChecked(English);
    Buttons[QStringLiteral("Metric Units")]->setChecked(!English);
    Mnu_English->setChecked(English);
    Mnu_Metric->setChecked(!English);
    Enable(Mnu_Paste, false);
    Enable(Buttons[QStringLiteral("Paste Profile Data")], false);

    // An empty current folder falls back to the settings' initial folder.
    if (State_.Shell.Cur_Dir.empty()) {
        State_.Shell.Cur_Dir = State_.Settings.Init_Dir;
    }
    Folder_ = QString::fromStdString(State_.Shell.Cur_Dir);
    // After a successful folder choice Cur_Dir holds the new folder, so Folder_ is read from it
    // again.
    if (Missing_Folder_Chosen()) {
        Folder_ = QString::fromStdString(State_.Shell.Cur_Dir);
    }
    const QStringList Files = Profile_Files_In(Folder_);
    // A profile file named on the command line opens in place of the
    // folder's first file; when the folder holds no such profile file,
    // nothing opens in its place and the user is told.
    QString To_Open = Files.isEmpty() ? QString() : Files.front();
    const QString Startup = QString::fromStdString(State_.Shell.Startup_File);
    bool Startup_Refused = false;
    // Only a startup name ending in ".prf" takes over, matched against the listed names without
    // regard to case: with Startup "a.PRF" and files {"A.prf"}, "A.prf" opens. A name not in the
    // list leaves To_Open empty and marks the startup refused.
    if (Startup.endsWith(QLatin1String(".prf"), Qt::CaseInsensitive)) {
        To_Open.clear();
        for (const QString& Name : Files) {
            if (Name.compare(Startup, Qt::CaseInsensitive) == 0) {
                To_Open = Name;
                break;
            }
        }
        Startup_Refused = To_Open.isEmpty();
    }
    if (!To_Open.isEmpty()) {
        Open_.Prof_File_Path = QDir(Folder_).filePath(To_Open).toStdString();
        Open_Profile_File(false, 0);
        // The full path is passed so the file list can select the file just opened.
        Fill_Files(QString::fromStdString(Open_.Prof_File_Path));
        Tell_If_No_Records();
    } else {
        Fill_Files(QString());
        Set_Profile_Buttons();
        // With no file open there is no record, so every record command is disabled.
        for (const char* Key : {"Add New Profile", "Copy Profile Data", "Delete Profile", "Overlap",
                                "Edit Profile", "Print Profile", "Change Scale", "Copy Profile"}) {
            Enable(Buttons[QString::fromLatin1(Key)], false);
        }
        for (QAction* A : {Mnu_Add, Mnu_Edit, Mnu_Delete, Mnu_Scale, Mnu_Copy, Mnu_Copy_Prof,
                           Mnu_Overlap, Mnu_PEdit, Mnu_PDelete, Mnu_POverlap, mnu_Pprint}) {
            Enable(A, false);
        }
    }

    if (Startup_Refused) {
        // Told once: a later load finds the command line's file no more.
        State_.Shell.Startup_File.clear();
        // The name is resolved inside Folder_: a file that exists there but was not listed is
        // called "not a profile file", and otherwise the full native path is reported as not
        // found.
        const QString Path = QDir(Folder_).filePath(Startup);
        platform::Ui().Beep();
        platform::Ui().Message(
            QFileInfo::exists(Path)
                ? Startup + QStringLiteral(" is not a profile file")
                : QStringLiteral("File not found: ") + QDir::toNativeSeparators(Path),
            QStringLiteral("Profiles"), platform::Msg_Icon::Exclamation, platform::Msg_Buttons::OK);
    }
}

void Profiles::Form_Activate() {
    // Set on every activation so that the shared spacing data names the profile window as its
    // source while it is active.
    State_.Spacing.Data_Source = Source_Profile;
    // The window's records carry no arc that the overlap window assumed.
    State_.Reports.Assumed_Arc = 0;
    if (Open_.File.Changed_Since_Open()) {
        // Another program wrote the file since the window read it: its
        // records are listed again as the file holds them now.
        platform::Ui().Message(QString::fromStdString(Open_.Prof_File_Path) +
                                   QStringLiteral(" was changed by another program since this "
                                                  "window read it.  The window shows it as it "
                                                  "is now."),
                               QStringLiteral("Profiles"), platform::Msg_Icon::Information,
                               platform::Msg_Buttons::OK);
        Open_Profile_File(false, std::max(Current_Line(), 0));
    }
    // The current record is redrawn only when the list holds lines.
    if (Lst_Recs->topLevelItemCount() > 0) {
        Lst_Recs_Click();
        Lst_Recs->setFocus();
    }
}

void Profiles::Form_Unload() {
    Open_.File.Close();
}

} // namespace olpra
