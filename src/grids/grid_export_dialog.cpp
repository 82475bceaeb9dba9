// The export dialog "Save Grid": a file-name box with its browse button and
// a toolbar of two buttons, the text file and the workbook.
#include <QAction>
#include <QChar>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QObject>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRectF>
#include <QShowEvent>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "grids/grid_export.h"
#include "platform/dialogs.h"
#include "platform/screen.h"

namespace olpra {

namespace {

// These are the same numbers the grid window uses to centre the dialog on the screen.
constexpr int Dialog_Width_Twips = 3315;
constexpr int Dialog_Height_Twips = 2430;

// The toolbar's pictures: a disk for the text file, a sheet of cells for the
// workbook.
QIcon Export_Icon(bool Worksheet) {
    // The 24-pixel square matches the icon size the constructor gives the toolbar.
    QPixmap Pix(24, 24);
    Pix.fill(Qt::transparent);
    QPainter P(&Pix);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(QPen(QColor(40, 60, 90), 1.5));
    // The blue square is the disk's body, and the two white rectangles are its shutter at the top
    // and its label at the bottom.
    if (!Worksheet) {
        P.setBrush(QColor(70, 90, 150));
        P.drawRect(QRectF(4, 4, 16, 16));
        P.setBrush(Qt::white);
        P.drawRect(QRectF(7, 4, 10, 6));
        P.drawRect(QRectF(7, 13, 10, 7));
    } else {
        P.setBrush(Qt::white);
        P.drawRect(QRectF(3, 3, 18, 18));
        P.setBrush(QColor(30, 130, 70));
        // The green band across the top is the header row of the sheet.
        P.drawRect(QRectF(3, 3, 18, 4));
        for (int I = 1; I < 4; ++I) {
            // The lines at y 10.5, 14 and 17.5 split the cells below the header (y 7 to 21) into
            // four rows; the two lines at x 9 and 15 make three columns.
            P.drawLine(QPointF(3, 7 + 3.5 * I), QPointF(21, 7 + 3.5 * I));
        }
        P.drawLine(QPointF(9, 7), QPointF(9, 21));
        P.drawLine(QPointF(15, 7), QPointF(15, 21));
    }
    return QIcon(Pix);
}

// The folder of a path, ending with a separator.
std::string Folder_Of(const QString& Path) {
    // absolutePath drops the file name, so "/data/a.txt" gives "/data/"; the separator is added so
    // that Cur_Dir always ends with one.
    std::string Folder = QFile::encodeName(QFileInfo(Path).absolutePath()).toStdString();
    if (Folder.empty() || Folder.back() != '/') {
        Folder += '/';
    }
    return Folder;
}

// A file name whose last part is no file (empty, ".", ".." or a folder) or
// holds a character that no file name may hold on the platforms the files
// travel to: a control character or one of \ / : * ? " < > |.
bool Bad_File_Name(const QFileInfo& Info) {
    const QString Name = Info.fileName();
    if (Name.isEmpty() || Name == QStringLiteral(".") || Name == QStringLiteral("..") ||
        Info.isDir()) {
        return true;
    }
    static const QString Reserved = QStringLiteral("\\/:*?\"<>|");
    return std::any_of(Name.begin(), Name.end(), [](QChar C) {
        // DEL (0x7F) is counted with the control characters below 0x20.
        return C.unicode() < 0x20 || C.unicode() == 0x7F || Reserved.contains(C);
    });
}

} // namespace

Save_Grid_Excel::Save_Grid_Excel(Program_State& State, Grid_Export_Services Services,
                                 QWidget* Parent)
    : QDialog(Parent), State_(State), Services_(std::move(Services)) {
    setWindowTitle(QStringLiteral("Save Grid"));
    // The dialog's size is fixed in twips and converted to the screen's pixels.
    setFixedSize(platform::Twips_To_Pixels_X(Dialog_Width_Twips),
                 platform::Twips_To_Pixels_Y(Dialog_Height_Twips));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setIconSize(QSize(24, 24));
    // Each Key serves as the button's label, tip and map key. Toolbar1_ButtonClick compares
    // against the same text, so a renamed button needs both places changed.
    for (const bool Worksheet : {false, true}) {
        const QString Key =
            Worksheet ? QStringLiteral("Create Excel Worksheet") : QStringLiteral("Save File");
        QAction* Button = Toolbar1->addAction(Export_Icon(Worksheet), Key);
        Button->setToolTip(Key);
        Button->setStatusTip(Key);
        connect(Button, &QAction::triggered, this, [this, Key] { Toolbar1_ButtonClick(Key); });
        Buttons[Key] = Button;
    }

    Lbl_File_Name = new QLabel(QStringLiteral("File &Name"), this);
    Txt_File_Name = new QLineEdit(this);
    Txt_File_Name->setToolTip(QStringLiteral("File name to save grid data to"));
    // The filter catches Enter in the box and its gaining focus.
    Txt_File_Name->installEventFilter(this);
    Lbl_File_Name->setBuddy(Txt_File_Name);
    Cmd_Open = new QPushButton(QStringLiteral("..."), this);
    Cmd_Open->setToolTip(QStringLiteral("Browse"));
    // Without auto-default, Enter does not fall through to the browse button; Enter in the box is
    // taken by eventFilter.
    Cmd_Open->setAutoDefault(false);
    Cmd_Open->setFixedWidth(platform::Twips_To_Pixels_X(375));
    connect(Cmd_Open, &QPushButton::clicked, this, &Save_Grid_Excel::Cmd_Open_Click);

    auto* Name_Row = new QHBoxLayout;
    Name_Row->addWidget(Txt_File_Name, 1);
    Name_Row->addWidget(Cmd_Open);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(6, 0, 6, 6);
    Layout->addWidget(Toolbar1);
    Layout->addStretch(1);
    Layout->addWidget(Lbl_File_Name);
    Layout->addLayout(Name_Row);
    Layout->addStretch(1);
}

void Save_Grid_Excel::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Until the user has chosen a file, each showing starts the save dialog from the current
    // folder, or from Init_Dir when none is set. Afterwards the last chosen file is kept.
    if (!Chosen_) {
        const std::string& Folder =
            State_.Shell.Cur_Dir.empty() ? State_.Settings.Init_Dir : State_.Shell.Cur_Dir;
        Start_Point_ = QFile::decodeName(Folder.c_str());
    }
    Focus_Name_Box();
}

bool Save_Grid_Excel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Txt_File_Name) {
        if (Event->type() == QEvent::KeyPress) {
            const int Key = static_cast<QKeyEvent*>(Event)->key();
            // Both the main Return key and the keypad Enter key write the text file.
            if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
                Export_Text_File();
                return true; // the key goes no further
            }
        } else if (Event->type() == QEvent::FocusIn) {
            // After the box's own handling, which may select the text.
            QTimer::singleShot(0, Txt_File_Name, [Box = Txt_File_Name] { Box->end(false); });
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void Save_Grid_Excel::Focus_Name_Box() {
    Txt_File_Name->setFocus();
    // The cursor goes to the end with nothing selected, so typing appends a name to the folder
    // shown in the box.
    Txt_File_Name->end(false);
}

void Save_Grid_Excel::Complain(const QString& Text) {
    platform::Ui().Beep();
    platform::Ui().Message(Text, QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

std::optional<QString> Save_Grid_Excel::Ask_File_Name(bool Workbook) {
    platform::File_Dialog_Options Options;
    Options.Title = QStringLiteral("Save Grid");
    // Start_Point_ may hold a folder or the last chosen file.
    Options.Folder = Start_Point_;
    if (Workbook) {
        Options.Filter = QStringLiteral("Workbooks (*.xlsx);;All Files (*)");
        Options.Default_Suffix = QStringLiteral("xlsx");
    } else {
        Options.Filter = QStringLiteral("Text Files (*.txt);;All Files (*)");
        Options.Default_Suffix = QStringLiteral("txt");
    }
    // The export asks its own question before it replaces a file.
    Options.Confirm_Overwrite = false;
    std::optional<QString> Chosen = platform::Ui().Save_File(Options);
    // An empty answer counts as a cancel, so nothing below changes.
    if (!Chosen || Chosen->isEmpty()) {
        return std::nullopt;
    }
    Start_Point_ = *Chosen;
    Chosen_ = true;
    // Updating Cur_Dir means the next showing and Base_Folder start from this folder too.
    State_.Shell.Cur_Dir = Folder_Of(*Chosen);
    return Chosen;
}

void Save_Grid_Excel::Cmd_Open_Click() {
    const std::optional<QString> Chosen = Ask_File_Name();
    if (!Chosen) {
        return;
    }
    // The chosen path goes through File_To_Write like a typed one: its extension, folder and
    // existing-file checks.
    Txt_File_Name->setText(*Chosen);
    Export_Text_File();
}

void Save_Grid_Excel::Toolbar1_ButtonClick(const QString& Key) {
    if (Key == QStringLiteral("Save File")) {
        Export_Text_File();
    } else if (Key == QStringLiteral("Create Excel Worksheet")) {
        Export_Worksheet();
    }
}

void Save_Grid_Excel::Show_Folder(const std::string& Folder) {
    Folder_ = QFile::decodeName(Folder.c_str());
    // The box starts out holding the folder, and Folder_ is also where a name typed without a
    // folder is placed.
    Txt_File_Name->setText(Folder_);
}

QString Save_Grid_Excel::Base_Folder() const {
    if (!Folder_.isEmpty()) {
        return Folder_;
    }
    const std::string& Folder =
        State_.Shell.Cur_Dir.empty() ? State_.Settings.Init_Dir : State_.Shell.Cur_Dir;
    return QFile::decodeName(Folder.c_str());
}

std::optional<Save_Grid_Excel::Export_Target> Save_Grid_Excel::File_To_Write(bool Workbook) {
    QString Name = Txt_File_Name->text();
    // The box starts out holding a folder, so it is empty only when the user has cleared it.
    if (Name.isEmpty()) {
        const std::optional<QString> Chosen = Ask_File_Name(Workbook);
        if (!Chosen) {
            return std::nullopt;
        }
        Name = *Chosen;
    }
    // A name without a folder lies in the dialog's folder, not wherever the
    // program happened to start.
    QFileInfo Info(Name);
    if (Info.isRelative()) {
        // A relative name such as "grid" becomes Base_Folder plus "/grid".
        Info = QFileInfo(QDir(Base_Folder()), Name);
    }
    // The extension the save dialog offers: a workbook is one by its name; a
    // text file keeps any extension the user gave it.
    const QString Suffix = Workbook ? QStringLiteral(".xlsx") : QStringLiteral(".txt");
    // Workbook: "grid" and "grid.csv" lack the suffix, while "grid.XLSX" has it. Text: "grid"
    // lacks it, while "grid.csv" keeps its own.
    const bool Lacks_Suffix =
        Workbook ? !Info.fileName().endsWith(Suffix, Qt::CaseInsensitive) : Info.suffix().isEmpty();
    bool Extension_Added = false;
    // A bad name gets no suffix here, so ".." or a folder cannot become a valid-looking name by
    // gaining one; the check below rejects it.
    if (!Bad_File_Name(Info) && Lacks_Suffix) {
        QString Full = Info.absoluteFilePath();
        // A workbook typed with the older extension gets the one it is
        // written in, not both.
        if (Workbook && Full.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) {
            // Without this, "grid.xls" would become "grid.xls.xlsx"; with it, the name is
            // "grid.xlsx".
            Full.chop(4);
        }
        Info = QFileInfo(Full + Suffix);
        Extension_Added = true;
    }
    // The second check also covers names that needed no suffix, such as one holding a reserved
    // character.
    if (Bad_File_Name(Info)) {
        Complain(QStringLiteral("Bad File Name!"));
        Focus_Name_Box();
        return std::nullopt;
    }
    // The file's folder must already exist; nothing here creates it.
    if (!QFileInfo(Info.absolutePath()).isDir()) {
        Complain(QStringLiteral("Path ") + Info.absolutePath() + QStringLiteral(" not found!"));
        Focus_Name_Box();
        return std::nullopt;
    }
    const QString Path = Info.absoluteFilePath();
    // The save dialog's own overwrite question is turned off, so this is the only question asked.
    // Any answer but Yes returns to the box.
    if (Info.exists()) {
        platform::Ui().Beep();
        if (platform::Ui().Message(QStringLiteral("File ") + Path +
                                       QStringLiteral(" already exists!, Overwrite?"),
                                   QStringLiteral("Grid"), platform::Msg_Icon::None,
                                   platform::Msg_Buttons::Yes_No) != platform::Msg_Result::Yes) {
            Focus_Name_Box();
            return std::nullopt;
        }
    }
    return Export_Target{Path, Extension_Added};
}

void Save_Grid_Excel::Export_Text_File() {
    const std::optional<Export_Target> Target = File_To_Write(false);
    if (!Target) {
        return;
    }
    std::string Error;
    bool Written = false;
    {
        // The hourglass shows only while the text is built and written.
        platform::Hourglass Wait;
        const std::filesystem::path Path(QFile::encodeName(Target->Path).toStdString());
        Written = Services_.Replace(Path, Grid_Export_Text(State_.Grid), Error);
    }
    if (!Written) {
        // The old file is whole: the new text went to a file of its own.
        const bool Denied = Error.rfind("Cannot write in", 0) == 0 ||
                            Error == "Disk Full or Access Denied" ||
                            Error.find("ermission denied") != std::string::npos ||
                            Error.find("No space left") != std::string::npos;
        if (Denied) {
            Complain(QStringLiteral("Disk Full or Access Denied"));
            Focus_Name_Box();
        } else {
            Complain(QString::fromStdString(Error));
        }
        return;
    }
    // The added extension means the name on disk differs from the one typed.
    if (Target->Extension_Added) {
        // The file's name is not the one the user gave: say where it is.
        platform::Ui().Message(QStringLiteral("The grid is saved in ") + Target->Path,
                               QStringLiteral("OLPRA"), platform::Msg_Icon::Information,
                               platform::Msg_Buttons::OK);
    }
    accept();
}

bool Save_Grid_Excel::Open_With_Spreadsheet(const QString& File) {
    for (;;) {
        // The setting is read again on each pass, so a program just chosen is the one tried.
        const std::string Program = State_.Settings.Excel_Path;
        // A setting that names no executable, such as an empty one, goes to the desktop's opener
        // instead.
        if (Open_Workbook_File(QFile::decodeName(Program.c_str()), File)) {
            return true;
        }
        // The workbook is written: the question says where it is, and why
        // it did not open.
        const QString Why =
            Names_Executable(Program)
                ? QFile::decodeName(Program.c_str()) + QStringLiteral(" could not be started.")
                : QStringLiteral("No program is set to open .xlsx files.");
        platform::Ui().Beep();
        if (platform::Ui().Message(QStringLiteral("The worksheet is saved as ") +
                                       QDir::toNativeSeparators(File) + QStringLiteral("\n") + Why +
                                       QStringLiteral(" Choose the spreadsheet program?"),
                                   QStringLiteral("OLPRA"), platform::Msg_Icon::Question,
                                   platform::Msg_Buttons::Yes_No) != platform::Msg_Result::Yes) {
            return false;
        }
        platform::File_Dialog_Options Options;
        Options.Title = QStringLiteral("Spreadsheet Program");
        const QFileInfo Was(QFile::decodeName(State_.Settings.Excel_Path.c_str()));
        // The file dialog starts in the old setting when that is a folder, else in the folder
        // holding it.
        Options.Folder = Was.isDir() ? Was.absoluteFilePath() : Was.absolutePath();
        Options.Filter = QStringLiteral("All Files (*)");
        Options.Must_Exist = true;
        const std::optional<QString> Chosen = platform::Ui().Open_File(Options);
        if (!Chosen || Chosen->isEmpty()) {
            return false;
        }
        // The new program is kept and the settings are written before the loop tries to open the
        // file again.
        State_.Settings.Excel_Path = QFile::encodeName(*Chosen).toStdString();
        // The services' function is used first and the state's own second; with neither set, the
        // choice lasts only for this session.
        if (Services_.Save_Settings) {
            Services_.Save_Settings();
        } else if (State_.Shell.Save_Settings) {
            State_.Shell.Save_Settings();
        }
    }
}

void Save_Grid_Excel::Export_Worksheet() {
    const std::optional<Export_Target> Found = File_To_Write(true);
    if (!Found) {
        return;
    }
    const QString& Target = Found->Path;
    std::string Error;
    bool Written = false;
    {
        platform::Hourglass Wait;
        const QString Scratch =
            Services_.Scratch_Folder.isEmpty() ? QDir::tempPath() : Services_.Scratch_Folder;
        // With Sheet_Count 2 the sheet is "Sheet2"; the count grows only after a workbook is
        // written, so each saved workbook gets the next name.
        const std::string Sheet = "Sheet" + std::to_string(State_.Shell.Sheet_Count);
        std::string Bytes;
        // The replacer runs only when the bytes were made; either step leaves its reason in Error.
        Written = Grid_Workbook_Bytes(State_.Grid, Sheet, Scratch, Bytes, Error) &&
                  Services_.Replace(QFile::encodeName(Target).toStdString(), Bytes, Error);
    }
    if (!Written) {
        // The old file, if any, is whole; the user may name another file.
        Complain(QStringLiteral("The worksheet could not be saved as ") + Target +
                 QStringLiteral(": ") + QString::fromStdString(Error));
        Focus_Name_Box();
        return;
    }
    ++State_.Shell.Sheet_Count;
    // Where nothing opens it, the question has said where the workbook is.
    Open_With_Spreadsheet(Target);
    accept();
}

void Run_Save_Grid_Excel(Program_State& State, const std::string& Folder, QPoint Position_Twips,
                         QWidget* Parent, Grid_Export_Services Services) {
    // The dialog lives on the stack and is destroyed when Run_Modal returns.
    Save_Grid_Excel Dialog(State, std::move(Services), Parent);
    Dialog.Show_Folder(Folder);
    // The twips position is converted to pixels and offset from the screen's top-left corner,
    // which need not be the origin.
    Dialog.move(platform::Metrics().Screen.topLeft() + platform::Twips_To_Pixels(Position_Twips));
    platform::Ui().Run_Modal(Dialog);
}

} // namespace olpra
