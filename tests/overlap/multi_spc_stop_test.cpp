// The multiple-spacing dialog inside the main window, driven as the user
// drives it: clicks and keys are posted to the main window's own window and
// reach the controls the way the window system's input does, through the
// run's own event processing while a search runs.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/units.h"
#include "overlap/multi_spc.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/mdi_form.h"
#include "profiles/profile_loader.h"
#include "support/posted_input.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

class MultiSpcStop : public testing::Test {
protected:
    MultiSpcStop() {
        Set_English_Units(State.Units);
        Path = (Dir.path() + "/test.prf").toStdString();
        test::Write_Profile_File(Path, {test::Profile_Record("360")});
        Main.resize(1000, 750);
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));

        EXPECT_EQ(Load_Profile(Path, 1, State.Cur_Test, State.Units, State.Profile),
                  Load_Status::Ok);
        State.Spacing.Data_Source = Source_Profile;
        Overlap_Services Services;
        Services.Main = &Main;
        Services.Results.Main = &Main;
        Window = new Overlap(State, Services);
        Window->Form_Load();
        Overlap_Source Source;
        Source.Data_File = Path;
        Source.Record_No = 1;
        Window->Request(Source);
        State.Shell.Dialog_Return = Dialog_Init_Overlap;
        Main.Show_Child(Window);
        if (Main.Active_Child() != Window) {
            Window->Form_Activate();
        }
        Window->Txt_Spc_Param[1]->setText(QStringLiteral("30"));
        Window->Txt_Spc_Param[2]->setText(QStringLiteral("30"));
        QApplication::processEvents();
    }
    ~MultiSpcStop() override {
        Main.Close_All_Children();
        QApplication::processEvents();
    }

    // The dialog as Multiple Spacings opens it, its boxes 1 to 9 filled.
    Multi_Spc_Params* Open_Dialog(const std::array<const char*, 10>& Values, bool All) {
        Window->Show_Multi_Spacing();
        Multi_Spc_Params* D = nullptr;
        for (auto* Found : Main.findChildren<Multi_Spc_Params*>()) {
            if (!Found->Unloaded()) {
                D = Found;
            }
        }
        EXPECT_NE(D, nullptr) << State.Spacing.Spc_Type << " " << Script->Messages().size();
        if (D != nullptr) {
            for (int K = 1; K <= 9; ++K) {
                D->Txt_Params[static_cast<std::size_t>(K)]->setText(
                    QString::fromLatin1(Values[static_cast<std::size_t>(K)]));
            }
            D->Chk_Iter->setChecked(All);
            QApplication::processEvents();
        }
        return D;
    }

    // Posted input reaches the main window's window, as the window system
    // hands it over.
    void Post_Click(const QWidget* W, std::optional<QPoint> At = std::nullopt) const {
        test::Post_Click(W, At);
    }
    void Post_Key(Qt::Key Key, const QString& Text = {}) const { test::Post_Key(&Main, Key, Text); }

    // Clicks Calculate and runs the search inside the event processing of
    // that click; When_Running is called once the progress label shows the
    // first step.  A run that goes on Give_Up_Ms after the stop was posted is
    // stopped from here and reported.
    void Run(Multi_Spc_Params* D, const std::function<void()>& When_Running,
             qint64 Give_Up_Ms = 20000) {
        QPointer<Multi_Spc_Params> Dialog(D);
        bool Posted = false;
        QElapsedTimer Since_Post;
        std::function<void()> Poll;
        Poll = [&] {
            if (Dialog.isNull() || Dialog->Unloaded()) {
                return;
            }
            Last_Label = Dialog->Lbl_Calc_Status->text();
            if (!Posted && !Dialog->Lbl_Calc_Status->text().isEmpty()) {
                Posted = true;
                Seen_Label = Dialog->Lbl_Calc_Status->text();
                When_Running();
                Since_Post.start();
            } else if (Posted && Since_Post.elapsed() > Give_Up_Ms) {
                ADD_FAILURE() << "the posted stop did not stop the run";
                State.Shell.Dialog_Return = 1;
                return;
            }
            QTimer::singleShot(1, Poll);
        };
        QTimer::singleShot(0, Poll);
        Post_Click(D->Cmd_Begin);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(Posted) << "the search did not start";
    }

    bool Results_Opened() const {
        if (!Main.findChildren<Multi_Spc*>().isEmpty()) {
            return true;
        }
        for (QWidget* W : QApplication::topLevelWidgets()) {
            if (qobject_cast<Multi_Spc*>(W) != nullptr) {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir Dir;
    std::string Path;
    Program_State State;
    platform::Scoped_Script Script;
    test::Closing_Main Main;
    QPointer<Overlap> Window;
    // The progress text when the run was first seen, and the last one.
    QString Seen_Label;
    QString Last_Label;
};

// 441 spacings (heads and laterals 20 to 40 by 1, every combination): a
// click on Cancel, Escape or the close box stops the run before the next
// step.  No results window opens, the dialog closes, other windows take
// input again; meanwhile they took none.
TEST_F(MultiSpcStop, CancelEscapeAndTheCloseBoxStopARun) {
    struct Way {
        const char* Name;
        std::function<void(Multi_Spc_Params&)> Stop;
    };
    const Way Ways[] = {
        {"Cancel clicked", [this](Multi_Spc_Params& D) { Post_Click(D.Cmd_Cancel); }},
        {"Escape", [this](Multi_Spc_Params&) { Post_Key(Qt::Key_Escape); }},
        {"close box",
         [this](Multi_Spc_Params& D) {
             const QPoint P = test::Close_Box(D.Sub_Window());
             Post_Click(D.Sub_Window(), P);
         }},
    };
    for (const Way& W : Ways) {
        SCOPED_TRACE(W.Name);
        QPointer<Multi_Spc_Params> D =
            Open_Dialog({"", "20", "20", "", "1", "1", "", "40", "40", ""}, true);
        ASSERT_FALSE(D.isNull());
        bool Held = false;
        Run(D, [&] {
            Held = D->Cmd_Cancel->isVisible() && !D->Cmd_Begin->isVisible();
            // A click on the overlap window's Plot button neither activates
            // that window nor opens a plot.
            Post_Click(Window->Cmd_Plot);
            // The stop comes after that click has been handled: the window
            // system makes each event when it delivers it.
            QTimer::singleShot(20, [&] { W.Stop(*D); });
        });
        EXPECT_TRUE(Held);
        EXPECT_EQ(Seen_Label, QStringLiteral("Calculating 20.0 x 20.0"));
        // Stopped within the first heads of the first laterals.
        EXPECT_TRUE(Last_Label.endsWith(QStringLiteral(" x 20.0"))) << Last_Label.toStdString();
        EXPECT_FALSE(Results_Opened());
        EXPECT_TRUE(D.isNull() || D->Unloaded());
        EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
        ASSERT_EQ(Main.Children().size(), 1u);
        EXPECT_EQ(Main.Children()[0], Window.data());
        EXPECT_TRUE(Script->Messages().empty());

        // The same click reaches the overlap window now.
        Post_Click(Window->Cmd_Plot);
        QApplication::processEvents();
        ASSERT_EQ(Main.Children().size(), 2u);
        EXPECT_EQ(Main.Children()[1]->metaObject()->className(), std::string("olpra::Plot_Frm"));
        Main.Children()[1]->close();
        QApplication::processEvents();
    }
}

// A close of the main window during a run asks it to stop, as the close
// box does; the main window closes, with its windows, once it has stopped.
TEST_F(MultiSpcStop, TheMainWindowsCloseStopsARunAndIsCarriedOutAfterIt) {
    QPointer<Multi_Spc_Params> D =
        Open_Dialog({"", "20", "20", "", "1", "1", "", "40", "40", ""}, true);
    ASSERT_FALSE(D.isNull());
    Run(D, [this] { test::Post_Close(&Main); });
    QTest::qWait(20);
    EXPECT_TRUE(Last_Label.endsWith(QStringLiteral(" x 20.0"))) << Last_Label.toStdString();
    EXPECT_FALSE(Results_Opened());
    EXPECT_TRUE(D.isNull());
    EXPECT_FALSE(Main.isVisible());
    EXPECT_TRUE(Window.isNull());
    EXPECT_TRUE(Script->Messages().empty());
}

// The overlap window's close box clicked during its search: the close
// waits, asks the search to stop, and is carried out once it has stopped,
// through the window's own closing; the main window stays.
TEST_F(MultiSpcStop, TheOverlapWindowsCloseBoxStopsItsSearchAndClosesItAfterwards) {
    QPointer<Multi_Spc_Params> D =
        Open_Dialog({"", "20", "20", "", "1", "1", "", "40", "40", ""}, true);
    ASSERT_FALSE(D.isNull());
    QMdiSubWindow* Frame = Window->Sub_Window();
    ASSERT_NE(Frame, nullptr);
    // Whether the overlap window was still open when the search had ended
    // and its dialog closed.
    bool Waited = false;
    QObject::connect(D, &platform::Mdi_Form::Unloaded, &Main,
                     [&] { Waited = !Window.isNull() && !Window->Is_Unloaded(); });
    Run(D, [&] { Post_Click(Frame, test::Close_Box(Frame)); });
    QTest::qWait(20);
    QApplication::processEvents();
    EXPECT_TRUE(Waited) << "the overlap window closed while its search ran";
    EXPECT_TRUE(Last_Label.endsWith(QStringLiteral(" x 20.0"))) << Last_Label.toStdString();
    EXPECT_FALSE(Results_Opened());
    EXPECT_TRUE(D.isNull() || D->Unloaded());
    EXPECT_TRUE(Window.isNull() || Window->Is_Unloaded());
    EXPECT_TRUE(Main.isVisible());
    EXPECT_TRUE(Main.Children().empty());
    EXPECT_TRUE(Script->Messages().empty());
}

// Watches a label's painting, as the user sees it: Painted is called with
// each text it shows anew.
class Shown_Texts : public QObject {
public:
    Shown_Texts(QLabel* Label, std::function<void(const QString&)> Painted)
        : Label_(Label), Painted_(std::move(Painted)) {
        Label_->installEventFilter(this);
    }
    ~Shown_Texts() override {
        if (!Label_.isNull()) {
            Label_->removeEventFilter(this);
        }
    }
    Shown_Texts(const Shown_Texts&) = delete;
    Shown_Texts& operator=(const Shown_Texts&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Only a paint is looked at: the label may be going.
        if (Event->type() == QEvent::Paint) {
            const auto* Label = qobject_cast<const QLabel*>(Watched);
            if (Label != nullptr && Label->text() != Last_) {
                Last_ = Label->text();
                Painted_(Last_);
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QPointer<QObject> Label_;
    std::function<void(const QString&)> Painted_;
    QString Last_;
};

// A fine manual overlap catchment spacing makes every step heavy (the
// largest pattern the engine builds, the largest SC window), so that a long
// run must stay stoppable.  The user clicks Cancel as the first step's
// progress shows: the click reaches Cancel through the run's own event
// processing, before that step computes or right after it, and the run ends
// there; the progress never shows the next step.
TEST_F(MultiSpcStop, CancelDuringAHeavyStepEndsTheRunBeforeTheNext) {
    Window->Opt_OVS[1]->setChecked(true);
    Window->Txt_OVS->setText(QStringLiteral("0.085"));
    QPointer<Multi_Spc_Params> D =
        Open_Dialog({"", "30", "30", "", "0.1", "", "", "39.9", "30", ""}, false);
    ASSERT_FALSE(D.isNull());
    QStringList Shown;
    const Shown_Texts Watch(D->Lbl_Calc_Status, [&](const QString& Text) {
        if (Text.isEmpty()) {
            return;
        }
        Shown.push_back(Text);
        if (Shown.size() == 1) {
            Post_Click(D->Cmd_Cancel);
        } else if (Shown.size() == 3) {
            // The stop was lost: the run is ended from here, not waited for.
            State.Shell.Dialog_Return = 1;
        }
    });
    Post_Click(D->Cmd_Begin);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Shown, QStringList{QStringLiteral("Calculating 30.0 x 30.0")});
    EXPECT_FALSE(Results_Opened());
    EXPECT_TRUE(D.isNull() || D->Unloaded());
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Nothing);
}

} // namespace
} // namespace olpra
