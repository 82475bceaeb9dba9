/*
 * Implements the data-folder dialog and the Defaults > Directory command. The volumes come from an
 * installed source or the platform's mounts and fill the drive list. The open folder Open_ is the
 * dialog's central state: every change to it goes through Set_Dir_Path, which rebuilds the folder
 * list, moves the drive list to the folder's volume and records the folder per volume. Choosing a
 * drive goes back through Folder_On to Set_Dir_Path. Results leave through Shell_State (Cur_Dir on
 * OK, Dialog_Return on cancel) and User_Settings (Init_Dir and Init_Drive).
 */
#include "app/data_dir.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Ui;

namespace {

// Each list item keeps its full path under this role, apart from its indented display text.
constexpr int Path_Role = Qt::UserRole;
// The Enter key is passed to Dir1_KeyPress as ASCII 13.
constexpr int Key_Enter_Ascii = 13;

Volume_Source& Installed_Source() {
    // Empty by default, which selects the platform's mounted volumes.
    static Volume_Source Source;
    return Source;
}

std::vector<Volume> Listed_Volumes() {
    // An empty std::function tests false, so the platform's list is used.
    std::vector<Volume> Volumes = Installed_Source() ? Installed_Source()() : Mounted_Volumes();
    if (Volumes.empty()) {
        // With no volumes reported, "/" is listed as ready, so the drive list is never empty.
        Volumes.push_back({"/", {}, true});
    }
    return Volumes;
}

// An absolute, cleaned path without a closing "/" (except "/" itself), its
// case kept; empty for an empty text.
QString Clean_Path(const QString& Path) {
    if (Path.trimmed().isEmpty()) {
        return {};
    }
    // A relative path is resolved against the current working directory, and cleanPath drops ".",
    // ".." and the trailing "/": "a/../b/" from /home/u gives "/home/u/b".
    return QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
}

QString Child(const QString& Parent, const QString& Name) {
    // Child("/", "usr") is "/usr" and Child("/usr", "lib") is "/usr/lib", with no doubled slash.
    return Parent == QLatin1String("/") ? Parent + Name : Parent + '/' + Name;
}

// Whether Path is Root or lies below it.
bool Lies_On(const QString& Path, const QString& Root) {
    if (Root == QLatin1String("/")) {
        // Every absolute path lies on "/".
        return Path.startsWith('/');
    }
    // Requiring the "/" after Root keeps "/media/usb2" from counting as lying on "/media/usb".
    return Path == Root || Path.startsWith(Root + '/');
}

QString Path_Not_Found(const QString& Path) {
    return "Path not found: " + Path;
}

std::filesystem::path Native_Path(const QString& Path) {
    // encodeName gives the local 8-bit bytes of the name, so non-ASCII folder names reach the file
    // system the way Qt itself would pass them.
    return std::filesystem::path(QFile::encodeName(Path).toStdString());
}

} // namespace

std::vector<Volume> Mounted_Volumes() {
    std::vector<Volume> Volumes;
    for (const QStorageInfo& Info : QStorageInfo::mountedVolumes()) {
        // Roots are cleaned so that they compare equal to paths from Clean_Path.
        Volumes.push_back({QDir::cleanPath(Info.rootPath()), Info.name(), Info.isReady()});
    }
    // A stable sort keeps mounts on the same root in the order the platform reported them, which
    // the de-duplication below depends on.
    std::stable_sort(Volumes.begin(), Volumes.end(), [](const Volume& A, const Volume& B) {
        const bool A_Root = A.Root == QLatin1String("/");
        const bool B_Root = B.Root == QLatin1String("/");
        if (A_Root != B_Root) {
            // "/" sorts before any other root; the rest are ordered as strings.
            return A_Root;
        }
        return A.Root < B.Root;
    });
    // A root mounted over again is listed once, as the mount that is seen
    // there now (the one reported last).
    std::vector<Volume> Unique;
    for (Volume& V : Volumes) {
        if (!Unique.empty() && Unique.back().Root == V.Root) {
            Unique.back() = std::move(V);
        } else {
            Unique.push_back(std::move(V));
        }
    }
    return Unique;
}

Volume_Source Set_Volume_Source(Volume_Source Source) {
    // The old source is handed back so that a test can put it back afterwards.
    Volume_Source Previous = std::move(Installed_Source());
    Installed_Source() = std::move(Source);
    return Previous;
}

// ---------------------------------------------------------------------------

Data_Dir::Data_Dir(Shell_State& Shell, User_Settings& Settings, QWidget* Parent)
    : QDialog(Parent), Shell_(Shell), Settings_(Settings) {
    setWindowTitle("Data Directory");

    Lbl_Drive = new QLabel("Dri&ves", this);
    Drive1 = new QComboBox(this);
    Lbl_Dir = new QLabel("Direc&tories", this);
    Dir1 = new QListWidget(this);
    Cmd_Close = new QPushButton("OK", this);
    Cmd_Cancel = new QPushButton("C&ancel", this);
    Cmd_New = new QPushButton("&New", this);
    Lbl_Drive->setBuddy(Drive1);
    Lbl_Dir->setBuddy(Dir1);
    // Enter anywhere else in the dialog presses OK; in Dir1 the event filter takes Enter first.
    Cmd_Close->setDefault(true);
    Cmd_New->setToolTip("Create a new data directory");
    Dir1->setMinimumSize(260, 220);

    auto* Buttons = new QVBoxLayout;
    Buttons->addWidget(Cmd_Close);
    Buttons->addWidget(Cmd_Cancel);
    Buttons->addSpacing(12);
    Buttons->addWidget(Cmd_New);
    Buttons->addStretch();
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(Lbl_Drive, 0, 0);
    Grid->addWidget(Drive1, 1, 0);
    Grid->addWidget(Lbl_Dir, 2, 0);
    Grid->addWidget(Dir1, 3, 0);
    Grid->addLayout(Buttons, 0, 1, 4, 1);
    Grid->setRowStretch(3, 1);

    // The list is read once, and combo index i always stands for Volumes_[i]; Drive_Index and
    // Drive1_Change depend on this.
    Volumes_ = Listed_Volumes();
    for (const Volume& V : Volumes_) {
        const bool Labelled = !V.Name.isEmpty() && V.Name != V.Root;
        // The item data holds the bare root, which Drive() returns; a labelled root shows as, for
        // example, "/media/usb  [DATA]".
        Drive1->addItem(Labelled ? V.Root + "  [" + V.Name + "]" : V.Root, V.Root);
    }

    // Until the data folder is shown the lists stand on the home folder.
    if (!Set_Dir_Path(QDir::homePath())) {
        Set_Dir_Path("/");
    }

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* Item) { Open_Entry(Item->data(Path_Role).toString()); });
    Dir1->installEventFilter(this);
    connect(Cmd_New, &QPushButton::clicked, this, [this] { Cmd_New_Click(); });
    connect(Cmd_Close, &QPushButton::clicked, this, [this] { Cmd_Close_Click(); });
    connect(Cmd_Cancel, &QPushButton::clicked, this, [this] { Cmd_Cancel_Click(); });

    // Cur_Dir ends in "/" as Cmd_Close_Click writes it; Clean_Path removes it again.
    const QString Cur = Clean_Path(QString::fromStdString(Shell_.Cur_Dir));
    if (!Cur.isEmpty()) {
        const int Index = Drive_Index(Volume_Of(Cur));
        QString Error;
        // A volume that is listed but not ready is reported as unavailable instead of as a missing
        // path; a root that is not listed (index -1) goes straight to Set_Dir_Path.
        if (Index >= 0 && !Volumes_[static_cast<std::size_t>(Index)].Ready) {
            Error = "Device " + Volume_Of(Cur) + " unavailable";
        } else if (!Set_Dir_Path(Cur)) {
            Error = Path_Not_Found(Cur);
        }
        // On either error the lists stay on the home folder opened above.
        if (!Error.isEmpty()) {
            Ui().Beep();
            Ui().Message(Error, "OLPRA", Msg_Icon::Exclamation, Msg_Buttons::OK);
        }
    }
    Dir1->setFocus();
}

void Data_Dir::Drive1_Change() {
    const int Index = Drive1->currentIndex();
    // The combo reports -1 when nothing is selected.
    if (Index < 0 || Index >= static_cast<int>(Volumes_.size())) {
        return;
    }
    const Volume Chosen = Volumes_[static_cast<std::size_t>(Index)];
    // Only a ready volume whose folder opens ends here quietly; every other case beeps and is
    // reported.
    if (Chosen.Ready && Set_Dir_Path(Folder_On(Chosen.Root))) {
        return;
    }
    Ui().Beep();
    if (!Chosen.Ready) {
        Ui().Message("Device " + Chosen.Root + " Unavailable", "Grid", Msg_Icon::Exclamation,
                     Msg_Buttons::OK);
        // After an unavailable device the saved Init_Drive is tried; if it opens, the lists stay
        // on it.
        if (Set_Drive(QString::fromStdString(Settings_.Init_Drive))) {
            return;
        }
    } else {
        Ui().Message(Path_Not_Found(Chosen.Root), "Grid", Msg_Icon::None, Msg_Buttons::OK);
    }
    // The saved drive cannot be shown either: the drive list goes back to the
    // open folder's volume.
    Show_Drive(Volume_Of(Open_));
}

void Data_Dir::Dir1_Change() {
    const QString Root = Volume_Of(Open_);
    // Remembered for Folder_On: after opening /media/usb/a, switching to "/" and back returns to
    // /media/usb/a if it still exists.
    Folder_On_Drive_.insert(Root, Open_);
    Show_Drive(Root);
}

void Data_Dir::Dir1_KeyPress(int Key_Ascii) {
    if (Key_Ascii == Key_Enter_Ascii) {
        Open_Entry(Highlighted_Dir());
    }
}

void Data_Dir::Cmd_New_Click() {
    const QString Parent = Dir_Path();
    const std::optional<QString> Answer =
        Ui().Input("Enter new sub directory for " + Parent, "Create New Data Directory", QString(),
                   QPoint(400, 400));
    if (!Answer || Answer->isEmpty()) {
        return;
    }
    QString Name = *Answer;
    // A leading "/" lets the name be appended to the parent: "a/b" becomes "/a/b".
    if (!Name.startsWith('/')) {
        Name.prepend('/');
    }
    // With Parent "/home/u" and the answer "new", New_Dir is "/home/u/new"; under "/" the name
    // alone is used.
    const QString New_Dir = Clean_Path(Parent == QLatin1String("/") ? Name : Parent + Name);

    // A name is taken below the open folder only: "." and ".." parts, which
    // would lead elsewhere, make it invalid.
    const QStringList Parts = Name.split('/', Qt::SkipEmptyParts);
    // An answer that is only slashes leaves no parts and is invalid, as is any answer with a NUL
    // character.
    const bool Invalid = Parts.isEmpty() || Name.contains(QChar(0)) ||
                         std::any_of(Parts.begin(), Parts.end(), [](const QString& Part) {
                             return Part == QLatin1String(".") || Part == QLatin1String("..");
                         });
    QString Error;
    if (Invalid) {
        Error = "Invalid directory name: " + *Answer;
    } else if (QFileInfo::exists(New_Dir)) {
        Error = New_Dir + " already exists";
    } else {
        std::error_code Code;
        // create_directory makes only the last level, so "a/b" fails when "a" is missing; it
        // returns false with no error code when the folder appeared meanwhile.
        if (!std::filesystem::create_directory(Native_Path(New_Dir), Code)) {
            Error = "Cannot create " + New_Dir + ": " +
                    (Code ? QString::fromStdString(Code.message()) : QString("it already exists"));
        }
    }
    if (!Error.isEmpty()) {
        Ui().Beep();
        Ui().Message(Error, "OLPRA", Msg_Icon::Exclamation, Msg_Buttons::OK);
        return;
    }
    // The new folder becomes the saved default and is opened.
    Settings_.Init_Dir = New_Dir.toStdString();
    Set_Dir_Path(New_Dir);
}

void Data_Dir::Cmd_Close_Click() {
    // Cur_Dir always ends in "/": "/home/u" becomes "/home/u/", and "/" stays "/".
    Shell_.Cur_Dir = (Open_.endsWith('/') ? Open_ : Open_ + '/').toStdString();
    accept();
}

void Data_Dir::Cmd_Cancel_Click() {
    // Dialog_Return is set before the dialog closes, so Defaults_Directory reads the cancel once
    // Run_Modal returns.
    Shell_.Dialog_Return = Dialog_Cancel;
    QDialog::reject();
}

void Data_Dir::reject() {
    // Esc calls reject(); routing it through Cmd_Cancel_Click sets Dialog_Return as Cancel does.
    Cmd_Cancel_Click();
}

void Data_Dir::closeEvent(QCloseEvent* Event) {
    // The close box cancels; a dialog already closed with OK is only hidden.
    if (result() != QDialog::Accepted) {
        // After OK the result is Accepted, so closing leaves Dialog_Return as it is.
        Cmd_Cancel_Click();
    }
    Event->accept();
}

bool Data_Dir::eventFilter(QObject* Watched, QEvent* Event) {
    // Enter in the folder list opens the highlighted entry instead of
    // pressing the default button.
    if (Watched == Dir1 && Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            Dir1_KeyPress(Key_Enter_Ascii);
            // Returning true consumes the key, so neither the list nor the default button sees it.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

QString Data_Dir::Highlighted_Dir() const {
    if (const QListWidgetItem* Item = Dir1->currentItem()) {
        return Item->data(Path_Role).toString();
    }
    return Open_;
}

QString Data_Dir::Drive() const {
    return Drive1->currentData().toString();
}

bool Data_Dir::Set_Drive(const QString& Root) {
    // Cleaning lets "/media/usb/" match the listed root "/media/usb".
    const int Index = Drive_Index(QDir::cleanPath(Root));
    if (Index < 0 || !Volumes_[static_cast<std::size_t>(Index)].Ready) {
        return false;
    }
    const QString Chosen = Volumes_[static_cast<std::size_t>(Index)].Root;
    // Already on that volume, the open folder is kept and only the combo is synchronised.
    if (Volume_Of(Open_) == Chosen) {
        Show_Drive(Chosen);
        return true;
    }
    return Set_Dir_Path(Folder_On(Chosen));
}

bool Data_Dir::Set_Dir_Path(const QString& Path) {
    const QString Folder = Clean_Path(Path);
    // A file or a missing path returns false with Open_ and the list untouched.
    if (Folder.isEmpty() || !QFileInfo(Folder).isDir()) {
        return false;
    }
    // Open_ is set first because Fill_List and Dir1_Change both read it.
    Open_ = Folder;
    Fill_List();
    Dir1_Change();
    return true;
}

void Data_Dir::Highlight(const QString& Path) {
    const QString Wanted = Clean_Path(Path);
    for (int I = 0; I < Dir1->count(); ++I) {
        // The wanted path is cleaned too, so a trailing "/" still matches; with no match the
        // highlight stays where it was.
        if (Dir1->item(I)->data(Path_Role).toString() == Wanted) {
            Dir1->setCurrentRow(I);
            return;
        }
    }
}

QStringList Data_Dir::Listed_Dirs() const {
    QStringList Paths;
    for (int I = 0; I < Dir1->count(); ++I) {
        Paths << Dir1->item(I)->data(Path_Role).toString();
    }
    return Paths;
}

int Data_Dir::Drive_Index(const QString& Root) const {
    for (std::size_t I = 0; I < Volumes_.size(); ++I) {
        if (Volumes_[I].Root == Root) {
            return static_cast<int>(I);
        }
    }
    return -1;
}

// The listed volume whose root is the longest leading part of the path.
QString Data_Dir::Volume_Of(const QString& Path) const {
    // The search starts at "/", so a path on no other listed volume maps to "/"; "/media/usb/x"
    // with roots "/" and "/media/usb" maps to "/media/usb".
    QString Best = "/";
    for (const Volume& V : Volumes_) {
        if (V.Root.size() > Best.size() && Lies_On(Path, V.Root)) {
            Best = V.Root;
        }
    }
    return Best;
}

// The folder last open on a volume, while it still exists; else its root.
QString Data_Dir::Folder_On(const QString& Root) const {
    const QString Last = Folder_On_Drive_.value(Root);
    // A remembered folder that has since gone falls back to the volume root.
    return !Last.isEmpty() && QFileInfo(Last).isDir() ? Last : Root;
}

void Data_Dir::Show_Drive(const QString& Root) {
    const int Index = Drive_Index(Root);
    if (Index >= 0) {
        // The blocker keeps this programmatic change from reaching Drive1_Change.
        const QSignalBlocker Quiet(Drive1);
        Drive1->setCurrentIndex(Index);
    }
}

void Data_Dir::Fill_List() {
    const QString Root = Volume_Of(Open_);
    QStringList Chain{Root};
    if (Open_ != Root) {
        // With root "/media/usb" and Open_ "/media/usb/a/b", Rest is "a/b" and Chain is
        // "/media/usb", "/media/usb/a", "/media/usb/a/b"; under "/" only the leading slash is
        // skipped.
        const QString Rest = Open_.mid(Root == QLatin1String("/") ? 1 : Root.size() + 1);
        for (const QString& Part : Rest.split('/', Qt::SkipEmptyParts)) {
            Chain << Child(Chain.back(), Part);
        }
    }
    const QIcon Open_Icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon Closed_Icon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto Add = [this](const QString& Path, const QString& Text, int Depth,
                            const QIcon& Icon) {
        // Each level is indented by three spaces.
        auto* Item = new QListWidgetItem(Icon, QString(Depth * 3, ' ') + Text, Dir1);
        Item->setData(Path_Role, Path);
        Item->setToolTip(Path);
        return Item;
    };

    Dir1->clear();
    QListWidgetItem* Open_Item = nullptr;
    for (int I = 0; I < Chain.size(); ++I) {
        const QString& Path = Chain[I];
        // The root shows its full path and each deeper entry only its last name; Open_Item ends on
        // the open folder, the last link of the chain.
        Open_Item = Add(Path, I == 0 ? Path : QFileInfo(Path).fileName(), I, Open_Icon);
    }
    const QStringList Subfolders =
        QDir(Open_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& Name : Subfolders) {
        Add(Child(Open_, Name), Name, static_cast<int>(Chain.size()), Closed_Icon);
    }
    // Highlighting the open folder makes Highlighted_Dir equal Dir_Path until the user moves the
    // highlight.
    Dir1->setCurrentItem(Open_Item);
}

// Opens a listed entry; one that has gone meanwhile is reported and the list
// is read anew.
void Data_Dir::Open_Entry(const QString& Path) {
    if (Set_Dir_Path(Path)) {
        return;
    }
    Ui().Beep();
    Ui().Message(Path_Not_Found(Path), "OLPRA", Msg_Icon::Exclamation, Msg_Buttons::OK);
    // Reopening Open_ reads the list anew, which drops the entry that has gone.
    Set_Dir_Path(Open_);
}

// ---------------------------------------------------------------------------

void Defaults_Directory(Shell_State& Shell, User_Settings& Settings, QWidget* Main_Window,
                        const std::function<void()>& Save_Settings) {
    // Reset so that a cancel left from an earlier run is not read as this one.
    Shell.Dialog_Return = Dialog_Nothing;
    Data_Dir Dialog(Shell, Settings, Main_Window);
    // A saved drive or folder that is gone is passed over: the dialog then
    // shows the folder it loaded, the current data folder.
    const QString Loaded = Dialog.Dir_Path();
    // The result is ignored: a saved drive that cannot be shown leaves the lists on Loaded.
    Dialog.Set_Drive(QString::fromStdString(Settings.Init_Drive));
    // An empty or missing Init_Dir fails here and the dialog returns to Loaded, whatever volume
    // Set_Drive moved to.
    if (!Dialog.Set_Dir_Path(QString::fromStdString(Settings.Init_Dir))) {
        Dialog.Set_Dir_Path(Loaded);
    }
    if (Main_Window != nullptr) {
        const QPoint Corner =
            Main_Window->isWindow() ? Main_Window->pos() : Main_Window->mapToGlobal(QPoint(0, 0));
        // The dialog is offset from that corner by 900 by 500 twips, converted to pixels.
        Dialog.move(Corner + platform::Twips_To_Pixels(QPoint(900, 500)));
    }
    platform::Ui().Run_Modal(Dialog);
    if (Shell.Dialog_Return == Dialog_Cancel) {
        return;
    }
    // The highlighted entry is saved, not the open folder, with the volume shown in the drive
    // list.
    Settings.Init_Dir = Dialog.Highlighted_Dir().toStdString();
    Settings.Init_Drive = Dialog.Drive().toStdString();
    Save_Settings();
}

} // namespace olpra
