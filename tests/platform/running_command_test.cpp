#include "platform/running_command.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/mdi_form.h"
#include "support/posted_input.h"

namespace olpra::platform {
namespace {

// A child window with two commands, counting their clicks.
class Two_Buttons : public Mdi_Form {
public:
    Two_Buttons() {
        Go = new QPushButton(QStringLiteral("Go"), this);
        Go->setGeometry(10, 10, 80, 30);
        Stop = new QPushButton(QStringLiteral("Stop"), this);
        Stop->setGeometry(100, 10, 80, 30);
        connect(Go, &QPushButton::clicked, this, [this] { ++Go_Clicks; });
        connect(Stop, &QPushButton::clicked, this, [this] { ++Stop_Clicks; });
    }
    QPushButton* Go = nullptr;
    QPushButton* Stop = nullptr;
    int Go_Clicks = 0;
    int Stop_Clicks = 0;
};

class RunningCommand : public testing::Test {
protected:
    RunningCommand() {
        Main.resize(800, 600);
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
        Main.Show_Child(B)->setGeometry(400, 0, 250, 150);
        Main.Show_Child(A)->setGeometry(0, 0, 250, 150);
        QApplication::processEvents();
    }

    test::Closing_Main Main;
    QPointer<Two_Buttons> A = new Two_Buttons;
    QPointer<Two_Buttons> B = new Two_Buttons;
};

// While A's command runs with its Stop left open: clicks on Stop count,
// those on A's other command and on the other window's are lost (the
// other window is not activated either); once the lock goes, they count
// again.
TEST_F(RunningCommand, OnlyTheOpenWidgetTakesInput) {
    {
        const Running_Command Lock(A, A->Stop);
        test::Post_Click(A->Go);
        test::Post_Click(B->Go);
        test::Post_Click(A->Stop);
        test::Post_Key(&Main, Qt::Key_Space);
        // The other window's close box is input to another window: lost,
        // not held.
        test::Post_Click(B->Sub_Window(), test::Close_Box(B->Sub_Window()));
        QApplication::processEvents();
        EXPECT_EQ(A->Go_Clicks, 0);
        EXPECT_EQ(B->Go_Clicks, 0);
        EXPECT_EQ(A->Stop_Clicks, 1);
        EXPECT_EQ(Main.Active_Child(), A.data());
        EXPECT_FALSE(Lock.Close_Held());
    }
    QApplication::processEvents();
    EXPECT_FALSE(B.isNull());
    test::Post_Click(B->Go);
    QApplication::processEvents();
    EXPECT_EQ(B->Go_Clicks, 1);
    EXPECT_EQ(Main.Active_Child(), B.data());
}

// A close of the main window, or of the command's window (also by the
// close box of its frame's title bar), waits for the command's end and is
// carried out then, once: the main window's close covers the child's.
TEST_F(RunningCommand, ClosesWaitForTheEnd) {
    enum class Child { None, Close, Close_Box };
    struct Case {
        const char* Name;
        Child How;
        bool Main;
    } Cases[] = {{"the child", Child::Close, false},
                 {"the child's close box", Child::Close_Box, false},
                 {"the main window", Child::None, true},
                 {"both", Child::Close, true},
                 {"the close box and the main window", Child::Close_Box, true}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        Main.show();
        if (A.isNull()) {
            A = new Two_Buttons;
            Main.Show_Child(A);
        }
        int Unloads = 0;
        QObject::connect(A, &Mdi_Form::Unloaded, &Main, [&Unloads] { ++Unloads; });
        {
            Running_Command Lock(A);
            int Told = 0;
            Lock.On_Close_Held = [&Told] { ++Told; };
            if (K.How == Child::Close) {
                A->Sub_Window()->close();
            } else if (K.How == Child::Close_Box) {
                test::Post_Click(A->Sub_Window(), test::Close_Box(A->Sub_Window()));
            }
            if (K.Main) {
                test::Post_Close(&Main);
            }
            QApplication::processEvents();
            EXPECT_TRUE(Lock.Close_Held());
            EXPECT_EQ(Told, static_cast<int>(K.How != Child::None) + static_cast<int>(K.Main));
            EXPECT_TRUE(Main.isVisible());
            EXPECT_TRUE(A->isVisible());
        }
        QTest::qWait(10);
        EXPECT_TRUE(A.isNull());
        EXPECT_EQ(Unloads, 1);
        EXPECT_EQ(Main.isVisible(), !K.Main);
        EXPECT_EQ(B.isNull(), K.Main);
    }
}

// A dialog the command shows while it runs takes input as usual.
TEST_F(RunningCommand, TheCommandsOwnDialogTakesInput) {
    const Running_Command Lock(A);
    QDialog Asked(&Main);
    auto* OK = new QPushButton(QStringLiteral("OK"), &Asked);
    OK->setGeometry(10, 10, 80, 30);
    QObject::connect(OK, &QPushButton::clicked, &Asked, &QDialog::accept);
    QTimer::singleShot(50, &Asked, [&] {
        test::Post_Click(OK);
        // Given up on after a while: the test fails, not hangs.
        QTimer::singleShot(5000, &Asked, &QDialog::reject);
    });
    EXPECT_EQ(Asked.exec(), QDialog::Accepted);
}

} // namespace
} // namespace olpra::platform
