#include "platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QObject>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/mdi_form.h"
#include "platform/printer.h"

#include <QStatusBar>

namespace olpra::platform {
namespace {

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown) {
    Scoped_Script Script;
    Script->Answer(Msg_Result::No).Answer(Msg_Result::Cancel).Answer_Input(QStringLiteral("Sub"));
    EXPECT_EQ(Ui().Message("File exists, Overwrite?", "OLPRA", Msg_Icon::Exclamation,
                           Msg_Buttons::Yes_No_Cancel),
              Msg_Result::No);
    Ui().Beep();
    EXPECT_EQ(Ui().Message("Verify delete?", "Profile", Msg_Icon::Question, Msg_Buttons::OK_Cancel),
              Msg_Result::Cancel);
    EXPECT_EQ(Ui().Input("Name", "New", ""), QStringLiteral("Sub"));
    EXPECT_TRUE(Script->All_Used());
    EXPECT_EQ(Script->Unanswered(), 0);
    EXPECT_EQ(Script->Beeps(), 1);
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("File exists, Overwrite?"));
    EXPECT_EQ(Messages[0].Title, QStringLiteral("OLPRA"));
    EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_EQ(Messages[0].Buttons, Msg_Buttons::Yes_No_Cancel);
    EXPECT_EQ(Script->Log().size(), 4u);
}

TEST(ScriptedDialogs, UnansweredQuestionsAreCounted) {
    Scoped_Script Script;
    EXPECT_EQ(Ui().Message("?", "t", Msg_Icon::None, Msg_Buttons::Yes_No), Msg_Result::Yes);
    EXPECT_EQ(Ui().Input("?", "t", ""), QString());
    EXPECT_FALSE(Ui().Open_File({}).has_value());
    EXPECT_FALSE(Ui().Choose_Font("Arial", true).has_value());
    EXPECT_FALSE(Ui().Printer_Setup());
    EXPECT_EQ(Script->Unanswered(), 5);
}

// An answer that the box has no button for is the script's mistake: the box
// refuses it and answers as if closed without a button (Cancel where it has
// one, else its last button), and the test fails naming the box.
TEST(ScriptedDialogs, AnAnswerThatIsNoneOfTheBoxsButtonsIsRefused) {
    struct Case {
        Msg_Buttons Buttons;
        Msg_Result Answer;
        Msg_Result Box_Answers;
    };
    for (const Case& C : {Case{Msg_Buttons::OK_Cancel, Msg_Result::Yes, Msg_Result::Cancel},
                          Case{Msg_Buttons::Yes_No, Msg_Result::OK, Msg_Result::No},
                          Case{Msg_Buttons::OK, Msg_Result::Cancel, Msg_Result::OK}}) {
        Scoped_Script Script;
        Script->Answer(C.Answer);
        Msg_Result Got = C.Answer;
        EXPECT_NONFATAL_FAILURE(
            Got = Ui().Message("Verify delete?", "Profile", Msg_Icon::Question, C.Buttons),
            "\"Verify delete?\" (Profile");
        EXPECT_EQ(Got, C.Box_Answers);
        EXPECT_TRUE(Script->All_Used());
    }
}

TEST(ScriptedDialogs, ModalDialogsAreActedOnWhileShown) {
    Scoped_Script Script;
    QDialog Dialog;
    Dialog.setWindowTitle(QStringLiteral("Data Directory"));
    auto* Ok = new QPushButton(QStringLiteral("OK"), &Dialog);
    QObject::connect(Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
    Script->On_Modal([](QDialog& Shown) {
        Shown.findChild<QPushButton*>()->click();
        return Shown.result();
    });
    EXPECT_EQ(Ui().Run_Modal(Dialog), QDialog::Accepted);
    ASSERT_EQ(Script->Log().size(), 1u);
    EXPECT_EQ(Script->Log()[0].What, Shown::Kind::Modal);
    EXPECT_EQ(Script->Log()[0].Text, QStringLiteral("Data Directory"));
}

TEST(ScriptedDialogs, ScopeRestoresThePreviousResponder) {
    Dialogs* Outer = &Ui();
    {
        Scoped_Script Script;
        EXPECT_NE(&Ui(), Outer);
        {
            Scoped_Script Inner;
            Ui().Beep();
            EXPECT_EQ(Inner->Beeps(), 1);
            EXPECT_EQ(Script->Beeps(), 0);
        }
        EXPECT_EQ(&Ui(), &*Script);
    }
    EXPECT_EQ(&Ui(), Outer);
}

TEST(Hourglass, RestoresTheCursorOnEveryExit) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        Hourglass Outer;
        {
            Hourglass Inner;
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Without a system printer, the printer setup shows printing to PDF files as
// the choice in force, with the file the next document would be written to,
// and a name typed there is where the next document goes.
TEST(QtDialogs, PrinterSetupShowsPrintToFileAndTakesTheName) {
    QPrinter& Printer = Shared_Printer();
    if (Printer.outputFormat() != QPrinter::PdfFormat) {
        GTEST_SKIP() << "a system printer is installed";
    }
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Chosen = QFileInfo(Dir.filePath(QStringLiteral("Setup.pdf"))).absoluteFilePath();
    const QString Renamed =
        QFileInfo(Dir.filePath(QStringLiteral("Renamed.pdf"))).absoluteFilePath();
    QString Choice;
    QString File_Shown;
    // Acts on the dialog once it shows: notes what it shows, types New_Name
    // and presses OK.
    const auto Act = [&](const QString& New_Name) {
        QTimer::singleShot(0, [&, New_Name] {
            auto* Box = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Box, nullptr);
            auto* Printers = Box->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* File = Box->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(Printers, nullptr);
            ASSERT_NE(File, nullptr);
            Choice = Printers->currentText();
            auto* Buttons = Box->findChild<QDialogButtonBox*>();
            ASSERT_NE(Buttons, nullptr);
            EXPECT_EQ(Buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
            File_Shown = File->text();
            File->setText(New_Name);
            Box->accept();
        });
    };
    Qt_Dialogs Dialogs;
    Act(Chosen);
    EXPECT_TRUE(Dialogs.Printer_Setup());
    EXPECT_EQ(Choice, QStringLiteral("Print to File (PDF)"));
    EXPECT_EQ(Shared_Pdf_Files().Planned_File(), Chosen);

    Act(Renamed);
    EXPECT_TRUE(Dialogs.Printer_Setup());
    EXPECT_EQ(File_Shown, Chosen);
    EXPECT_EQ(Shared_Pdf_Files().Planned_File(), Renamed);
}

TEST(QtDialogs, StatusGoesToTheMainWindowsStatusLine) {
    Mdi_Main_Window Main;
    Qt_Dialogs().Status(QStringLiteral("Printed to /data/Report.pdf"));
    EXPECT_EQ(Main.statusBar()->currentMessage(), QStringLiteral("Printed to /data/Report.pdf"));
}

// A child window with a box that takes the focus and a menu of its own.
class Box_Form : public Mdi_Form {
public:
    explicit Box_Form(const QString& Title) {
        setWindowTitle(Title);
        Create_Menu_Bar()->addMenu(Title);
        Box = new QLineEdit(this);
        resize(300, 200);
    }
    QLineEdit* Box;
};

// Escape pressed in the next dialog shown, once it is up.
void Escape_Next_Dialog() {
    QTimer::singleShot(20, [] {
        if (QWidget* Dialog = QApplication::activeModalWidget()) {
            QCoreApplication::postEvent(
                Dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
    });
}

// Whatever dialog a child window opens, the window system's return of the
// activation to the main window brings that child back to the front with
// its menus, maximised as it was, also when the child had lost its focus
// before the dialog (a control that had it hidden by a command).
TEST(QtDialogs, EveryDialogGivesTheFrontBackToTheWindowThatOpenedIt) {
    struct Case {
        const char* Name;
        std::function<void(QWidget& Front)> Run;
    };
    const std::vector<Case> Cases = {
        {"message",
         [](QWidget&) {
             Ui().Message("Refused", "OLPRA", Msg_Icon::Exclamation, Msg_Buttons::OK);
         }},
        {"input", [](QWidget&) { Ui().Input("Name", "OLPRA", "x"); }},
        {"file", [](QWidget&) { Ui().Save_File(File_Dialog_Options{}); }},
        {"own dialog",
         [](QWidget& Front) {
             QDialog Own(&Front);
             Ui().Run_Modal(Own);
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Mdi_Main_Window Main;
        Main.resize(800, 600);
        Main.show();
        QApplication::setActiveWindow(&Main);
        auto* First = new Box_Form(QStringLiteral("First"));
        auto* Front = new Box_Form(QStringLiteral("Front"));
        Main.Show_Child(First);
        Main.Show_Child(Front);
        Front->Sub_Window()->showMaximized();
        Front->Box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(Main.Active_Child(), Front);
        // A command of the front window took the focus away from its box.
        Front->Box->clearFocus();

        auto Previous = Install_Dialogs(std::make_unique<Qt_Dialogs>());
        Escape_Next_Dialog();
        C.Run(*Front);
        Install_Dialogs(std::move(Previous));
        // The window system hands the activation back to the main window.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&Main);
        QApplication::processEvents();

        EXPECT_EQ(Main.Active_Child(), Front);
        EXPECT_EQ(Main.Mdi_Area()->activeSubWindow(), Front->Sub_Window());
        EXPECT_TRUE(Front->Sub_Window()->isMaximized());
        EXPECT_TRUE(Front->Menu_Bar()->isVisible());
        EXPECT_TRUE(Front->Sub_Window()->isAncestorOf(QApplication::focusWidget()));
    }
}

// A file dialog whose command names no folder starts in the data folder,
// never in the folder the program runs in; the print-to-file question of a
// command that names none starts there too.
TEST(FileDialogs, StartInTheDataFolderUnlessTheCommandNamesOne) {
    struct Case {
        const char* Name;
        QString Folder;      // the command's
        QString Data_Folder; // empty: none known
        QString Start;
    };
    const Case Cases[] = {
        {"command's folder", QStringLiteral("/srv/grids"), QStringLiteral("/srv/data/"),
         QStringLiteral("/srv/grids")},
        {"data folder", QString(), QStringLiteral("/srv/data/"), QStringLiteral("/srv/data/")},
        {"no data folder", QString(), QString(), QDir::homePath()},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Scoped_Script Script;
        Set_Data_Folder_Source([&C] { return C.Data_Folder; });
        File_Dialog_Options Options;
        Options.Folder = C.Folder;
        Ui().Open_File(Options);
        Ui().Save_File(Options);
        Pdf_Job_Files Files;
        EXPECT_FALSE(Files.Next_File(QStringLiteral("Report"), C.Folder));
        Set_Data_Folder_Source(nullptr);
        ASSERT_EQ(Script->Log().size(), 3u);
        for (const Shown& Asked : Script->Log()) {
            EXPECT_EQ(Asked.Text, C.Start);
        }
    }
}

} // namespace
} // namespace olpra::platform
