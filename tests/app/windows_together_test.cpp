// The working windows together in the main window, as a user handles them:
// which window keeps the front, how the Window menu arranges them, and what
// their toolbars tell on hover.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QStackedWidget>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "comparison/rqk_frm.h"
#include "grids/full_grids.h"
#include "layout/grid_frm.h"
#include "layout/layout_phases.h"
#include "overlap/overlap_window.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/profiles_window.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// The program's main window with its working windows registered, on a data
// folder of its own.
class Windows_Together : public testing::Test {
protected:
    Windows_Together() {
        Program.Program_Folder = Dir.path().toStdString() + "/";
        Program.Program_Drive = "/";
        Read_Settings(State.Settings, Store, Program);
        State.Shell.Cur_Dir = Program.Program_Folder;
        Main = std::make_unique<TEMBRIKA>(State, Store, Program, QString());
        Register_Working_Windows(*Main, State);
        Main->MDIForm_Load({QStringLiteral("olpra")}, &About);
        Main->resize(1024, 768);
        Main->show();
        QApplication::setActiveWindow(Main.get());
        QApplication::processEvents();
    }
    ~Windows_Together() override { Main->Close_All_Children(); }

    template <typename T> T* Child() const {
        for (platform::Mdi_Form* F : Main->Children()) {
            if (auto* W = dynamic_cast<T*>(F)) {
                return W;
            }
        }
        return nullptr;
    }
    QMenuBar* Current_Bar() const {
        return qobject_cast<QMenuBar*>(
            qobject_cast<QStackedWidget*>(Main->menuWidget())->currentWidget());
    }

    QTemporaryDir Dir;
    platform::Scoped_Script Script;
    Program_Folder_Info Program;
    Program_State State;
    platform::Memory_Settings_Store Store;
    AboutBox About;
    std::unique_ptr<TEMBRIKA> Main;
};

// Escape pressed in the next dialog shown, once it is up.
void Escape_Next_Dialog() {
    QTimer::singleShot(50, [] {
        if (QWidget* Box = QApplication::activeModalWidget()) {
            QTest::keyClick(Box, Qt::Key_Escape);
        }
    });
}

// The layout window, maximised over the profile window, evaluates its layout
// (which hides the canvas that had the focus) and opens the SC dialog.  When
// the dialog closes and the window system gives the activation back to the
// main window, the layout window keeps the front, its menus and its state.
TEST_F(Windows_Together, TheLayoutWindowKeepsTheFrontAfterItsDialogs) {
    Main->Single_leg->trigger();
    auto* Profile = Child<Profiles>();
    ASSERT_NE(Profile, nullptr);
    QApplication::processEvents();
    QTest::mouseClick(Profile->Lst_Recs->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    Main->Mnu_Layout->trigger();
    auto* F = Child<Grid_Frm>();
    ASSERT_NE(F, nullptr);
    F->Sub_Window()->showMaximized();
    QApplication::processEvents();
    // A new 40 x 30 feet layout in its drawing phase.
    Layout_State& L = State.Layout;
    L.Lay_Width = 40;
    L.Lay_Height = 30;
    L.Point_Size = 10;
    L.Set_Point_Size = 10;
    L.Draw_Pts.assign(1, Draw_Point{});
    L.Poly_Info.assign(1, Poly_Pair{});
    L.Lay_Heads.assign(1, Layout_Sprinkler{});
    L.Head_Info.assign(1, Spr_Report_Rec{});
    L.Layout_Open = true;
    F->Set_Mode();
    F->Size_Layout_Grid();
    F->Draw_Grid();
    F->Apply_Phase(static_cast<int>(Layout_Phase::Drawing));
    F->Pic_Grid->show();
    F->Form_Resize();
    F->Pic_Grid->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(Main->Active_Child(), F);

    auto Previous = platform::Install_Dialogs(std::make_unique<platform::Qt_Dialogs>());
    F->Mnu_Done_Click();
    ASSERT_TRUE(L.Dens_View);
    Escape_Next_Dialog();
    F->Mnu_SC_Click();
    platform::Install_Dialogs(std::move(Previous));
    // The window system hands the activation back to the main window.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(Main.get());
    QApplication::processEvents();

    EXPECT_EQ(Main->Active_Child(), F);
    EXPECT_EQ(Main->Mdi_Area()->activeSubWindow(), F->Sub_Window());
    EXPECT_EQ(Current_Bar(), F->Menu_Bar());
    EXPECT_TRUE(F->Sub_Window()->isMaximized());
    EXPECT_TRUE(F->isAncestorOf(QApplication::focusWidget()));
}

// Window > Tile Horizontally with the five working windows open squashes
// none of them below what its controls need (the area scrolls instead), and
// Cascade afterwards gives each its own laid-out size back.
TEST_F(Windows_Together, TilingAndCascadeKeepEveryWindowUsable) {
    test::Write_Profile_File(Program.Program_Folder + "rotors.prf", {test::Profile_Record()});
    Main->resize(1280, 1000);
    Main->Single_leg->trigger();
    Main->Full_Grids_Sub->trigger();
    Main->Mnu_Layout->trigger();
    Main->Mnu_Compare->trigger();
    Child<Profiles>()->Toolbar1_ButtonClick(QStringLiteral("Overlap"));
    ASSERT_EQ(Main->Children().size(), 5u);
    auto* Overlap_Window = Child<Overlap>();
    auto* Comparison = Child<RQK_Frm>();
    ASSERT_NE(Overlap_Window, nullptr);
    ASSERT_NE(Comparison, nullptr);

    // Whether W shows whole inside its child window.
    const auto Shown_Whole = [](QWidget* W, QMdiSubWindow* Sub) {
        const QRect At(W->mapTo(Sub, QPoint(0, 0)), W->size());
        return W->isVisible() && !W->size().isEmpty() && Sub->rect().contains(At);
    };
    const auto Expect_Usable = [&](const char* Arrangement) {
        SCOPED_TRACE(Arrangement);
        for (platform::Mdi_Form* Form : Main->Children()) {
            SCOPED_TRACE(Form->windowTitle().toStdString());
            QMdiSubWindow* Sub = Form->Sub_Window();
            EXPECT_GE(Sub->width(), Sub->minimumSizeHint().width());
            EXPECT_GE(Sub->height(), Sub->minimumSizeHint().height());
        }
        QMdiSubWindow* Sub = Overlap_Window->Sub_Window();
        EXPECT_TRUE(Shown_Whole(Overlap_Window->Txt_SC, Sub));
        EXPECT_TRUE(Shown_Whole(Overlap_Window->Opt_OVS[0], Sub));
        EXPECT_TRUE(Shown_Whole(Overlap_Window->Opt_OVS[1], Sub));
        for (QTreeWidget* List : {Comparison->ListEx1, Comparison->ListEx2}) {
            EXPECT_TRUE(Shown_Whole(List, Comparison->Sub_Window()));
            EXPECT_GE(List->height(), List->minimumSizeHint().height());
        }
    };

    Main->Mnu_Arrange_Icons[0]->trigger(); // Tile Horizontally
    QApplication::processEvents();
    if (const char* Shots = std::getenv("OLPRA_SHOT_DIR")) {
        Main->grab().save(QString::fromLocal8Bit(Shots) + "/tiled.png");
    }
    Expect_Usable("tiled");

    Main->Mnu_Arrange_Icons[2]->trigger(); // Cascade
    QApplication::processEvents();
    if (const char* Shots = std::getenv("OLPRA_SHOT_DIR")) {
        Main->grab().save(QString::fromLocal8Bit(Shots) + "/cascaded.png");
    }
    Expect_Usable("cascaded");
    const QSize Area = Main->Mdi_Area()->viewport()->size();
    for (platform::Mdi_Form* Form : Main->Children()) {
        SCOPED_TRACE(Form->windowTitle().toStdString());
        QMdiSubWindow* Sub = Form->Sub_Window();
        const QSize Laid_Out = Sub->sizeHint().boundedTo(Area - QSize(Sub->x(), Sub->y()));
        EXPECT_GE(Sub->width(), Laid_Out.width());
        EXPECT_GE(Sub->height(), Laid_Out.height());
    }
}

// Hovering over a toolbar button of any working window shows its tip (the
// text the status line shows for it) as a tooltip beside the pointer: the
// pointer really moved over the first button of each window, and the
// tooltip event the hover brings for every other.
TEST_F(Windows_Together, ToolbarButtonsShowTheirTipsOnHover) {
    test::Write_Profile_File(Program.Program_Folder + "rotors.prf", {test::Profile_Record()});
    Main->Single_leg->trigger();
    Main->Full_Grids_Sub->trigger();
    Main->Mnu_Layout->trigger();
    Main->Mnu_Compare->trigger();
    Child<Profiles>()->Toolbar1_ButtonClick(QStringLiteral("Overlap"));
    ASSERT_EQ(Main->Children().size(), 5u);
    for (platform::Mdi_Form* Form : Main->Children()) {
        SCOPED_TRACE(Form->windowTitle().toStdString());
        Main->Show_Child(Form);
        Form->Sub_Window()->showMaximized();
        QApplication::processEvents();
        int Buttons = 0;
        for (QToolBar* Bar : Form->findChildren<QToolBar*>()) {
            if (!Bar->isVisible()) {
                continue;
            }
            for (QAction* Action : Bar->actions()) {
                auto* Button = qobject_cast<QToolButton*>(Bar->widgetForAction(Action));
                if (Button == nullptr || !Button->isVisible()) {
                    continue;
                }
                const QString Tip =
                    Action->statusTip().isEmpty() ? Action->toolTip() : Action->statusTip();
                SCOPED_TRACE(Tip.toStdString());
                ASSERT_FALSE(Tip.isEmpty());
                const QPoint At = Button->rect().center();
                if (Buttons++ == 0) {
                    const QPointF In_Window(Button->mapTo(Main.get(), At));
                    const QPointF Global(Button->mapToGlobal(At));
                    QCoreApplication::postEvent(Main->windowHandle(),
                                                new QMouseEvent(QEvent::MouseMove, In_Window,
                                                                In_Window, Global, Qt::NoButton,
                                                                Qt::NoButton, Qt::NoModifier));
                    for (int Waited = 0; Waited < 3000 && !QToolTip::isVisible(); Waited += 50) {
                        QTest::qWait(50);
                    }
                } else {
                    QCoreApplication::postEvent(
                        Button, new QHelpEvent(QEvent::ToolTip, At, Button->mapToGlobal(At)));
                    QApplication::processEvents();
                }
                EXPECT_TRUE(QToolTip::isVisible());
                EXPECT_EQ(QToolTip::text(), Tip);
                QToolTip::hideText();
            }
        }
        EXPECT_GT(Buttons, 0);
    }
}

} // namespace
} // namespace olpra
