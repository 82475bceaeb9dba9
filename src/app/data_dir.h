// The data-folder dialog: the user picks the data folder from a drive list
// (the mounted volumes) and a folder list, and can create a new sub-folder.
// OK makes the open folder the current data folder Cur_Dir; Cancel, Esc and
// the close box answer Dialog_Cancel through Dialog_Return.
//
// The folder list works like the classic one: it shows the open folder's
// ancestors from the volume root down, then the open folder's subfolders.  One
// click only highlights an entry; double-click or Enter opens it.  The open
// folder (Dir_Path) and the highlighted entry (Highlighted_Dir) differ until
// the highlighted entry is opened.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "common/settings_state.h"
#include "common/shell_state.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace olpra {

// One entry of the drive list.
struct Volume {
    QString Root; // the root path the volume is mounted on: "/", "/media/usb"
    QString Name; // its label, or empty
    bool Ready = true;
};

// The mounted volumes as the platform reports them, "/" first, then the
// others by root path.
std::vector<Volume> Mounted_Volumes();

// Where the drive list takes its volumes from.  Tests put a list of their own
// in force; an empty function puts the platform's back.  Returns the source
// it replaces.
using Volume_Source = std::function<std::vector<Volume>()>;
Volume_Source Set_Volume_Source(Volume_Source Source);

class Data_Dir : public QDialog {
    Q_OBJECT

public:
    // Loads the dialog: the drive list on Cur_Dir's volume, the folder list
    // on Cur_Dir.  When Cur_Dir cannot be shown the error is reported and the
    // lists stay on the home folder.
    Data_Dir(Shell_State& Shell, User_Settings& Settings, QWidget* Parent = nullptr);

    QLabel* Lbl_Drive = nullptr;
    QComboBox* Drive1 = nullptr;
    QLabel* Lbl_Dir = nullptr;
    QListWidget* Dir1 = nullptr;
    QPushButton* Cmd_New = nullptr;
    QPushButton* Cmd_Close = nullptr;
    QPushButton* Cmd_Cancel = nullptr;

    // A volume chosen in the drive list: the folder list goes to the folder
    // last open on it in this dialog, else to its root.
    void Drive1_Change();
    // The open folder changed: the drive list follows it to its volume.
    void Dir1_Change();
    // Enter (13) opens the highlighted entry; other keys are left to the
    // list's own navigation.
    void Dir1_KeyPress(int Key_Ascii);
    void Cmd_New_Click();
    void Cmd_Close_Click();
    void Cmd_Cancel_Click();

    // The open folder, without a closing "/" except at "/".
    QString Dir_Path() const { return Open_; }
    // The highlighted entry, or the open folder when no other is highlighted.
    QString Highlighted_Dir() const;
    // The root path of the volume chosen in the drive list.
    QString Drive() const;
    // Chooses a volume by its root path and opens its folder, without any
    // message; false when the volume is not listed or not ready.
    bool Set_Drive(const QString& Root);
    // Opens a folder; false, with the list unchanged, when it does not exist.
    bool Set_Dir_Path(const QString& Path);
    // Highlights the listed entry with this path, as one click does.
    void Highlight(const QString& Path);
    // The paths of the folder list's entries, top to bottom.
    QStringList Listed_Dirs() const;

    // Esc and the close box act as Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    int Drive_Index(const QString& Root) const;
    QString Volume_Of(const QString& Path) const;
    QString Folder_On(const QString& Root) const;
    void Show_Drive(const QString& Root);
    void Fill_List();
    void Open_Entry(const QString& Path);

    Shell_State& Shell_;
    User_Settings& Settings_;
    std::vector<Volume> Volumes_;
    QString Open_;
    // The folder last open on each volume, by root path.
    QHash<QString, QString> Folder_On_Drive_;
};

// Defaults > Directory... of the main window: shows the dialog at the saved
// default folder and, unless it is cancelled, saves the highlighted folder and
// its volume as the new default.
void Defaults_Directory(Shell_State& Shell, User_Settings& Settings, QWidget* Main_Window,
                        const std::function<void()>& Save_Settings);

} // namespace olpra
