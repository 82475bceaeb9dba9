// The overlap window as the user meets it when it opens over another child
// window: the keyboard goes to its first box at once.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/units.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/mdi_form.h"
#include "profiles/profile_loader.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// The window the overlap is asked from: a list with the focus, and a menu
// item and a toolbar button that open the overlap window.
class Asking_Form : public platform::Mdi_Form {
public:
    explicit Asking_Form(std::function<void()> Open_Overlap) {
        setWindowTitle(QStringLiteral("Profiles"));
        QMenu* File = Create_Menu_Bar()->addMenu(QStringLiteral("&File"));
        Menu_Item = File->addAction(QStringLiteral("O&verlap"));
        auto* Layout = new QVBoxLayout(this);
        Bar = new QToolBar(this);
        Button = Bar->addAction(QStringLiteral("Overlap"));
        Layout->addWidget(Bar);
        List = new QListWidget(this);
        List->addItems({QStringLiteral("record 1"), QStringLiteral("record 2")});
        Layout->addWidget(List);
        connect(Menu_Item, &QAction::triggered, this, Open_Overlap);
        connect(Button, &QAction::triggered, this, Open_Overlap);
        resize(300, 200);
    }
    QAction* Menu_Item;
    QAction* Button;
    QToolBar* Bar;
    QListWidget* List;
};

class OverlapOpening : public testing::Test {
protected:
    OverlapOpening() {
        Set_English_Units(State.Units);
        Path = (Dir.path() + "/test.prf").toStdString();
        test::Write_Profile_File(Path, {test::Profile_Record("360")});
        Main.resize(1000, 750);
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
        Asking = new Asking_Form([this] { Open_Overlap(); });
        Main.Show_Child(Asking);
        Asking->List->setFocus();
        QApplication::processEvents();
    }
    ~OverlapOpening() override { Main.Close_All_Children(); }

    // What the program does when a profile is to be overlapped: the record is
    // read, the window made (once) and shown, and it initialises itself.
    void Open_Overlap() {
        EXPECT_EQ(Load_Profile(Path, 1, State.Cur_Test, State.Units, State.Profile),
                  Load_Status::Ok);
        State.Spacing.Data_Source = Source_Profile;
        const bool New_Window = Window.isNull();
        if (New_Window) {
            Overlap_Services Services;
            Services.Main = &Main;
            Window = new Overlap(State, Services);
            Window->Form_Load();
        }
        Overlap_Source Source;
        Source.Data_File = Path;
        Source.Record_No = 1;
        Window->Request(Source);
        State.Shell.Dialog_Return = Dialog_Init_Overlap;
        const bool Was_Active = !New_Window && Main.Active_Child() == Window;
        Main.Show_Child(Window);
        if (Was_Active || Main.Active_Child() != Window) {
            Window->Form_Activate();
        }
    }

    // Keys typed as the user types them: to whatever has the keyboard.
    static void Type(const QString& Text) {
        QApplication::processEvents();
        QTest::keyClicks(nullptr, Text);
        QApplication::processEvents();
    }

    QTemporaryDir Dir;
    std::string Path;
    Program_State State;
    platform::Scoped_Script Script;
    platform::Mdi_Main_Window Main;
    Asking_Form* Asking = nullptr;
    QPointer<Overlap> Window;
};

TEST_F(OverlapOpening, KeysReachTheFirstBoxWhateverOpenedTheWindow) {
    struct Case {
        const char* How;
        std::function<void(Asking_Form&)> Open;
    };
    const Case Cases[] = {
        {"toolbar button clicked",
         [](Asking_Form& A) {
             QTest::mouseClick(A.Bar->widgetForAction(A.Button), Qt::LeftButton);
         }},
        {"menu item", [](Asking_Form& A) { A.Menu_Item->trigger(); }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.How);
        if (Window) {
            Window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Main.Show_Child(Asking);
        Asking->List->setFocus();
        QApplication::processEvents();
        C.Open(*Asking);
        ASSERT_TRUE(Window);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Window->Txt_Spc_Param[1]);
        Type(QStringLiteral("24"));
        EXPECT_EQ(Window->Txt_Spc_Param[1]->text(), QStringLiteral("24"));
    }

    // Asked again while it is open, from the other window: the new overlap
    // starts in the first box too.
    Window->Txt_Spc_Param[2]->setFocus();
    Main.Show_Child(Asking);
    Asking->List->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(Asking->Bar->widgetForAction(Asking->Button), Qt::LeftButton);
    QApplication::processEvents();
    Type(QStringLiteral("30"));
    EXPECT_EQ(Window->Txt_Spc_Param[1]->text(), QStringLiteral("30"));
}

} // namespace
} // namespace olpra
