/*
 * Checks the MDI layer. Mdi_Main_Window hosts Mdi_Form children in a QMdiArea and swaps the menu
 * bar shown in its stacked menu widget to the active child's own bar, or back to the main bar. It
 * reports the child count through On_Child_Count_Changed and calls each form's activation,
 * deactivation, close-query and unload hooks. Test_Form writes those hooks into a shared log, so
 * the tests can compare the order of calls exactly. The tests cover the closing paths, the return
 * to the previously active child, the Window menu list, and the geometry of tiling, cascading and
 * icon arrangement.
 */
#include "platform/mdi_form.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace olpra::platform {
namespace {

// A child that logs its activations and may refuse to close.
class Test_Form : public Mdi_Form {
public:
    // Log is held by reference, so the vector must outlive the form. With Own_Menu false the form
    // has no menu bar, which is the case where the main menus stay shown.
    Test_Form(std::string Name, std::vector<std::string>& Log, bool Own_Menu = true)
        : Name_(std::move(Name)), Log_(Log) {
        setWindowTitle(QString::fromStdString(Name_));
        if (Own_Menu) {
            Create_Menu_Bar()->addMenu(QString::fromStdString("&" + Name_));
        }
        resize(200, 150);
    }
    void Form_Activate() override { Log_.push_back(Name_ + " activate"); }
    void Form_Deactivate() override { Log_.push_back(Name_ + " deactivate"); }
    // The form allows or refuses a close according to Allow_Close, so tests can make a close fail.
    bool Query_Unload() override { return Allow_Close; }
    void Form_Unload() override { Log_.push_back(Name_ + " unload"); }
    bool Allow_Close = true;

private:
    std::string Name_;
    std::vector<std::string>& Log_;
};

class Test_Main : public Mdi_Main_Window {
public:
    Test_Main() {
        Main_Menu_Bar()->addMenu(QStringLiteral("&File"));
        // Every reported count is kept, so tests can check both the history and the latest value.
        On_Child_Count_Changed = [this](int N) { Counts.push_back(N); };
        resize(800, 600);
    }
    QMenuBar* Current_Bar() const {
        // The main window's menu widget is a QStackedWidget of menu bars, and its current page is
        // the bar on screen. The casts give null if the widget is not of that kind.
        return qobject_cast<QMenuBar*>(
            qobject_cast<QStackedWidget*>(menuWidget())->currentWidget());
    }
    std::vector<int> Counts;
};

TEST(MdiForm, ActiveChildBringsItsOwnMenuBar) {
    std::vector<std::string> Log;
    Test_Main Main;
    Main.show();
    auto* Profiles = new Test_Form("Profiles", Log);
    auto* Grids = new Test_Form("Grids", Log);
    auto* Plain = new Test_Form("Plain", Log, false);

    Main.Show_Child(Profiles);
    EXPECT_EQ(Main.Current_Bar(), Profiles->Menu_Bar());
    Main.Show_Child(Grids);
    EXPECT_EQ(Main.Current_Bar(), Grids->Menu_Bar());
    Main.Show_Child(Plain);
    EXPECT_EQ(Main.Current_Bar(), Main.Main_Menu_Bar())
        << "a child without menus keeps the main ones";
    // One count for each new child: 1, 2, 3.
    EXPECT_EQ(Main.Counts, (std::vector<int>{1, 2, 3}));
    // Each switch deactivates the previous child before activating the next one.
    EXPECT_EQ(Log,
              (std::vector<std::string>{"Profiles activate", "Profiles deactivate",
                                        "Grids activate", "Grids deactivate", "Plain activate"}));

    // Showing a child that is already open only brings it to the front.
    Log.clear();
    // A child already open adds no count; the log shows only the switch away from Plain.
    Main.Show_Child(Profiles);
    EXPECT_EQ(Main.Counts.size(), 3u);
    EXPECT_EQ(Main.Active_Child(), Profiles);
    EXPECT_EQ(Log, (std::vector<std::string>{"Plain deactivate", "Profiles activate"}));
}

TEST(MdiForm, ModalDialogsDoNotDeactivateTheChild) {
    std::vector<std::string> Log;
    Test_Main Main;
    Main.show();
    auto* Profiles = new Test_Form("Profiles", Log);
    Main.Show_Child(Profiles);
    Log.clear();
    // The area reports "no active window" when the main window loses the
    // focus to a dialog.
    emit Main.Mdi_Area()->subWindowActivated(nullptr);
    // The null activation is ignored: nothing is logged, and the child and its menu bar stay.
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Main.Active_Child(), Profiles);
    EXPECT_EQ(Main.Current_Bar(), Profiles->Menu_Bar());
}

TEST(MdiForm, ClosingChildrenCountsDownAndRestoresTheMainMenus) {
    std::vector<std::string> Log;
    Test_Main Main;
    Main.show();
    auto* A = new Test_Form("A", Log);
    auto* B = new Test_Form("B", Log);
    Main.Show_Child(A);
    Main.Show_Child(B);
    Log.clear();

    // Closing B's frame counts down to 1, makes A active and shows A's menus.
    ASSERT_TRUE(B->Sub_Window()->close());
    EXPECT_EQ(Main.Counts.back(), 1);
    EXPECT_EQ(Main.Active_Child(), A);
    EXPECT_EQ(Main.Current_Bar(), A->Menu_Bar());

    A->Allow_Close = false;
    // A's refusal makes Close_All_Children return false and leaves A open, so the count stays at
    // 1.
    EXPECT_FALSE(Main.Close_All_Children());
    EXPECT_EQ(Main.Counts.back(), 1);

    A->Allow_Close = true;
    EXPECT_TRUE(Main.Close_All_Children());
    EXPECT_EQ(Main.Counts.back(), 0);
    EXPECT_EQ(Main.Current_Bar(), Main.Main_Menu_Bar());
    // The refused attempt leaves no log entry, because Query_Unload does not log.
    EXPECT_EQ(Log, (std::vector<std::string>{"B unload", "A activate", "A unload"}));
}

// A form that closes itself (its own Close command) takes its frame along:
// nothing empty stays in the area, and a new form shown later comes with
// its own menus.
TEST(MdiForm, AFormClosingItselfLeavesNoEmptyFrame) {
    std::vector<std::string> Log;
    Test_Main Main;
    Main.show();
    auto* A = new Test_Form("A", Log);
    // QPointer turns null once B is deleted, which shows that the form went away.
    QPointer<Test_Form> B = new Test_Form("B", Log);
    Main.Show_Child(A);
    Main.Show_Child(B);
    Log.clear();

    EXPECT_TRUE(B->close());
    // Deferred deletions are delivered by hand, since no event loop is running in the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(B.isNull());
    ASSERT_EQ(Main.Mdi_Area()->subWindowList().size(), 1);
    EXPECT_EQ(Main.Counts.back(), 1);
    EXPECT_EQ(Main.Active_Child(), A);
    EXPECT_EQ(Main.Current_Bar(), A->Menu_Bar());
    EXPECT_EQ(Log, (std::vector<std::string>{"B unload", "A activate"}));

    auto* C = new Test_Form("C", Log);
    Main.Show_Child(C);
    EXPECT_EQ(Main.Current_Bar(), C->Menu_Bar());
    EXPECT_EQ(Main.Counts.back(), 2);
}

TEST(MdiForm, ArrangementsTileStackAndCascade) {
    std::vector<std::string> Log;
    Test_Main Main;
    Main.show();
    std::vector<Test_Form*> Forms;
    for (const char* Name : {"One", "Two", "Three"}) {
        Forms.push_back(new Test_Form(Name, Log));
        Main.Show_Child(Forms.back());
    }
    // Subwindow geometry is measured in viewport coordinates, so this rect is the space to compare
    // against.
    const QRect Space = Main.Mdi_Area()->viewport()->rect();

    Main.Tile_Horizontally();
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        const QRect G = Forms[I]->Sub_Window()->geometry();
        EXPECT_EQ(G.width(), Space.width());
        // Rows of equal height. For example, a viewport 540 high gives tops 0, 180 and 360.
        EXPECT_EQ(G.top(), static_cast<int>(I) * (Space.height() / 3));
    }
    Main.Tile_Vertically();
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        const QRect G = Forms[I]->Sub_Window()->geometry();
        EXPECT_EQ(G.height(), Space.height());
        EXPECT_EQ(G.left(), static_cast<int>(I) * (Space.width() / 3));
    }
    Main.Cascade();
    EXPECT_LT(Forms[0]->Sub_Window()->geometry().top(), Forms[2]->Sub_Window()->geometry().top());

    Forms[0]->Sub_Window()->showMinimized();
    Forms[1]->Sub_Window()->showMinimized();
    Main.Arrange_Icons();
    const QRect I0 = Forms[0]->Sub_Window()->geometry();
    const QRect I1 = Forms[1]->Sub_Window()->geometry();
    // Minimised icons line up along the bottom edge, side by side from left to right in the order
    // the windows were shown.
    EXPECT_EQ(I0.bottom(), Space.bottom());
    EXPECT_EQ(I1.top(), I0.top());
    EXPECT_EQ(I1.left(), I0.right() + 1);
}

// The working windows of a typical session: two densograms (as wide as the
// area), a profile window and an overlap window, shown in that order.
class MdiArrange : public testing::Test {
protected:
    MdiArrange() {
        Main.resize(1280, 960);
        Main.show();
        // Taken after show(), so the viewport already has its final size.
        Space = Main.Mdi_Area()->viewport()->rect();
        const std::vector<std::pair<const char*, QSize>> Windows = {
            {"Densogram 1", QSize(Space.width(), 520)},
            {"Densogram 2", QSize(Space.width(), 470)},
            {"Profiles", QSize(760, 520)},
            {"Overlap", QSize(610, 560)},
        };
        for (const auto& [Name, Size] : Windows) {
            Add(Name, Size);
        }
    }

    Test_Form* Add(const char* Name, QSize Size) {
        auto* Form = new Test_Form(Name, Log);
        QMdiSubWindow* Sub = Main.Show_Child(Form);
        // The frame is placed at (0, 20) with the given size after Show_Child, so the starting
        // sizes are known exactly.
        Sub->setGeometry(QRect(QPoint(0, 20), Size));
        Forms.push_back(Form);
        Sizes.push_back(Size);
        return Form;
    }

    QRect Geometry(std::size_t I) const { return Forms[I]->Sub_Window()->geometry(); }

    // The windows cover the area edge to edge without overlapping.
    void Expect_Tiled(const std::vector<std::size_t>& Which) const {
        // Every window lies inside the area, no two intersect, and their areas add up to the
        // viewport's area; together these mean the area is covered with no gap. The sum is a long
        // long so that it holds the products of large sizes.
        long long Covered = 0;
        for (std::size_t A = 0; A < Which.size(); ++A) {
            const QRect G = Geometry(Which[A]);
            EXPECT_TRUE(Space.contains(G)) << A;
            Covered += static_cast<long long>(G.width()) * G.height();
            for (std::size_t B = A + 1; B < Which.size(); ++B) {
                EXPECT_FALSE(G.intersects(Geometry(Which[B]))) << A << " and " << B;
            }
        }
        EXPECT_EQ(Covered, static_cast<long long>(Space.width()) * Space.height());
    }

    std::vector<std::string> Log;
    Test_Main Main;
    QRect Space;
    std::vector<Test_Form*> Forms;
    std::vector<QSize> Sizes;
};

TEST_F(MdiArrange, CascadeKeepsEachWindowsSizeCutToTheArea) {
    // One of them maximised, which brings it to the front: it takes part
    // with its normal size.
    Forms[2]->Sub_Window()->showMaximized();
    const QList<QMdiSubWindow*> Back_To_Front =
        Main.Mdi_Area()->subWindowList(QMdiArea::StackingOrder);
    Main.Cascade();
    // The step is taken from the first two windows. Each window is then expected at its stacking
    // index times the step, with its size cut to end at the area's edge. For example, the front
    // window at index 3 sits at 3 * Step.
    const int Step = Geometry(1).top() - Geometry(0).top();
    // Each caption shows below the one behind it, and no further apart.
    EXPECT_GT(Step, 0);
    // The form's top inside its frame is the caption and border height, so one step is never more
    // than that.
    EXPECT_LE(Step, Forms[0]->geometry().top());
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        SCOPED_TRACE(I);
        const int Offset = static_cast<int>(Back_To_Front.indexOf(Forms[I]->Sub_Window())) * Step;
        EXPECT_FALSE(Forms[I]->Sub_Window()->isMaximized());
        EXPECT_EQ(Geometry(I),
                  QRect(Offset, Offset, std::min(Sizes[I].width(), Space.width() - Offset),
                        std::min(Sizes[I].height(), Space.height() - Offset)));
    }
    // The one in front stays in front.
    EXPECT_EQ(Main.Mdi_Area()->subWindowList(QMdiArea::StackingOrder), Back_To_Front);

    // Cascading again changes nothing.
    std::vector<QRect> First;
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        First.push_back(Geometry(I));
    }
    // Cascading a second time must give the same geometry.
    Main.Cascade();
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        EXPECT_EQ(Geometry(I), First[I]) << I;
    }
}

TEST_F(MdiArrange, CascadeOfManyWindowsStartsAgainAtTheTop) {
    for (int I = 0; I < 40; ++I) {
        // With these 40 the area holds 44 windows, far more than one cascade run fits.
        Add("More", QSize(Space.width(), 500));
    }
    Main.Cascade();
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        SCOPED_TRACE(I);
        const QRect G = Geometry(I);
        EXPECT_TRUE(Space.contains(G));
        // Never less than half the area, nor than the window's own size.
        EXPECT_GE(G.width(), std::min(Sizes[I].width(), Space.width() / 2));
        EXPECT_GE(G.height(), std::min(Sizes[I].height(), Space.height() / 2));
    }
    int At_Top = 0;
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        At_Top += Geometry(I).topLeft() == Space.topLeft() ? 1 : 0;
    }
    // A cascade that runs out of room starts again at the top left, so at least two windows sit
    // there.
    EXPECT_GE(At_Top, 2);
}

TEST_F(MdiArrange, TilingsShareTheAreaInUsableWindows) {
    const std::vector<std::size_t> Four = {0, 1, 2, 3};
    Main.Tile_Horizontally();
    Expect_Tiled(Four);
    for (std::size_t I : Four) {
        EXPECT_EQ(Geometry(I).width(), Space.width()) << I;
        // With four windows the rows start at multiples of a quarter of the height.
        EXPECT_EQ(Geometry(I).top(), static_cast<int>(I) * (Space.height() / 4)) << I;
    }
    Main.Tile_Vertically();
    Expect_Tiled(Four);
    for (std::size_t I : Four) {
        EXPECT_EQ(Geometry(I).height(), Space.height()) << I;
        EXPECT_EQ(Geometry(I).left(), static_cast<int>(I) * (Space.width() / 4)) << I;
    }

    // More windows than fit in one column or row: they share it in several,
    // none smaller than the smallest tile.
    for (int I = 0; I < 16; ++I) {
        // These make 20 windows, more than fit in one column or row at Min_Tile_Size. Because
        // Expect_Tiled demands full cover, the last row or column must take up the remainder.
        Add("More", QSize(300, 200));
    }
    std::vector<std::size_t> All(Forms.size());
    for (std::size_t I = 0; I < All.size(); ++I) {
        All[I] = I;
    }
    for (const bool Side_By_Side : {false, true}) {
        SCOPED_TRACE(Side_By_Side ? "vertically" : "horizontally");
        if (Side_By_Side) {
            Main.Tile_Vertically();
        } else {
            Main.Tile_Horizontally();
        }
        Expect_Tiled(All);
        for (std::size_t I : All) {
            EXPECT_GE(Geometry(I).width(), Mdi_Main_Window::Min_Tile_Size.width()) << I;
            EXPECT_GE(Geometry(I).height(), Mdi_Main_Window::Min_Tile_Size.height()) << I;
        }
    }
}

TEST_F(MdiArrange, ArrangeIconsMovesOnlyTheIconsAndRestoringGivesTheSizeBack) {
    Main.Cascade();
    // These are the cascade geometries that the windows left normal must keep.
    const QRect Profile = Geometry(2);
    const QRect Overlap = Geometry(3);
    const QSize Densogram_1 = Geometry(0).size();
    const QSize Densogram_2 = Geometry(1).size();
    Forms[0]->Sub_Window()->showMinimized();
    Forms[1]->Sub_Window()->showMinimized();
    Main.Arrange_Icons();
    EXPECT_EQ(Geometry(2), Profile);
    EXPECT_EQ(Geometry(3), Overlap);
    EXPECT_EQ(Geometry(0).bottom(), Space.bottom());
    EXPECT_EQ(Geometry(1).top(), Geometry(0).top());
    EXPECT_EQ(Geometry(1).left(), Geometry(0).right() + 1);
    // Tiling and cascading leave the icons alone.
    const QRect Icon = Geometry(0);
    Main.Tile_Vertically();
    Main.Cascade();
    EXPECT_EQ(Geometry(0), Icon);
    EXPECT_TRUE(Forms[0]->Sub_Window()->isMinimized());

    // Restoring gives back the size from before minimising, which is the cascade size.
    Forms[0]->Sub_Window()->showNormal();
    Forms[1]->Sub_Window()->showNormal();
    EXPECT_EQ(Geometry(0).size(), Densogram_1);
    EXPECT_EQ(Geometry(1).size(), Densogram_2);
}

// A form that places its controls itself, as the result views do: a
// picture at its top left, the form its own size around it.
class Picture_Form : public Mdi_Form {
public:
    // The picture sits at the top left, and the form is 20 pixels larger each way: 460 by 220
    // gives 480 by 240.
    explicit Picture_Form(QSize Picture_Size) {
        Picture = new QWidget(this);
        Picture->setGeometry(QRect(QPoint(0, 0), Picture_Size));
        resize(Picture_Size + QSize(20, 20));
    }
    QWidget* Picture = nullptr;
};

// Five such windows need more height (width) than the area has.  A tiling
// leaves every picture whole, the area scrolling to the windows beyond it;
// a cascade afterwards, with the area scrolled down, starts at the top left
// of the area and gives every window its own size back.
TEST(MdiForm, TilingKeepsTheContentWholeAndCascadeGivesTheOwnSizesBack) {
    for (const bool Side_By_Side : {false, true}) {
        SCOPED_TRACE(Side_By_Side ? "vertically" : "horizontally");
        // Each direction gets a fresh main window, so the first run's scrolling and geometry don't
        // carry over.
        Test_Main Main;
        Main.show();
        QMdiArea* Area = Main.Mdi_Area();
        std::vector<Picture_Form*> Forms;
        std::vector<QSize> Own;
        for (int I = 0; I < 5; ++I) {
            Forms.push_back(new Picture_Form(QSize(460, 220)));
            QMdiSubWindow* Sub = Main.Show_Child(Forms.back());
            Sub->setGeometry(QRect(QPoint(10 * I, 10 * I), QSize(500, 280)));
            // The size is recorded after setGeometry, as the frame actually took it.
            Own.push_back(Sub->size());
        }
        if (Side_By_Side) {
            Main.Tile_Vertically();
        } else {
            Main.Tile_Horizontally();
        }
        // Lets the subwindows and scroll bars settle before they are measured.
        QApplication::processEvents();
        for (std::size_t I = 0; I < Forms.size(); ++I) {
            // A tile must never cut into what the form holds, even when the tiles then reach past
            // the area.
            EXPECT_TRUE(Forms[I]->rect().contains(Forms[I]->Picture->geometry()))
                << I << ": " << Forms[I]->width() << " x " << Forms[I]->height();
            for (std::size_t J = I + 1; J < Forms.size(); ++J) {
                EXPECT_FALSE(Forms[I]->Sub_Window()->geometry().intersects(
                    Forms[J]->Sub_Window()->geometry()))
                    << I << " and " << J;
            }
        }
        QScrollBar* Bar = Side_By_Side ? Area->horizontalScrollBar() : Area->verticalScrollBar();
        ASSERT_GT(Bar->maximum(), 0) << "the windows beyond the area scroll into view";
        // The area is scrolled to its end, so the cascade below must start from a scrolled
        // position.
        Bar->setValue(Bar->maximum());

        Main.Cascade();
        QApplication::processEvents();
        // Starts at the viewport's size, so the minimum over the windows finds the top-left corner
        // used.
        int Left = Area->viewport()->width();
        int Top = Area->viewport()->height();
        for (std::size_t I = 0; I < Forms.size(); ++I) {
            const QRect G = Forms[I]->Sub_Window()->geometry();
            EXPECT_EQ(G.size(), Own[I]) << I;
            EXPECT_TRUE(Area->viewport()->rect().contains(G)) << I;
            Left = std::min(Left, G.left());
            Top = std::min(Top, G.top());
        }
        // The cascade starts at the area's top left and scrolls the area back to its start.
        EXPECT_EQ(QPoint(Left, Top), QPoint(0, 0));
        EXPECT_EQ(Area->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(Area->verticalScrollBar()->value(), 0);
    }
}

TEST(MdiForm, WindowMenuListsTheOpenChildren) {
    std::vector<std::string> Log;
    Test_Main Main;
    Main.show();
    QMenu Window_Menu;
    Window_Menu.addAction(QStringLiteral("&Cascade"));
    // When the menu is about to show, it is rebuilt: its own entries stay, then a separator, then
    // "&N title" for each child in the order shown, with the active child ticked.
    Main.Attach_Window_List(&Window_Menu);
    auto* A = new Test_Form("Profiles", Log);
    auto* B = new Test_Form("Grids", Log);
    Main.Show_Child(A);
    Main.Show_Child(B);
    emit Window_Menu.aboutToShow();
    QStringList Texts;
    for (QAction* Item : Window_Menu.actions()) {
        Texts << Item->text();
    }
    // The separator's text is empty.
    EXPECT_EQ(Texts, (QStringList{"&Cascade", "", "&1 Profiles", "&2 Grids"}));
    EXPECT_TRUE(Window_Menu.actions().back()->isChecked());
    // Triggering an entry activates its child: entry 2 is Profiles.
    Window_Menu.actions()[2]->trigger();
    EXPECT_EQ(Main.Active_Child(), A);
    // Shown again, the list is rebuilt, not appended.
    emit Window_Menu.aboutToShow();
    EXPECT_EQ(Window_Menu.actions().size(), 4);
}

// Closing the child in front hands the area back to the child that was
// active before it, not to the oldest one: its menus, its tick in the
// Window menu and the keyboard focus go with it, whichever way the child
// closes.
TEST(MdiForm, ClosingTheFrontChildReturnsToThePreviousOne) {
    struct Close_Case {
        const char* Name;
        bool Through_Frame; // the frame's close box, else the child's own Close
    };
    for (const Close_Case& C : {Close_Case{"own Close", false}, Close_Case{"close box", true}}) {
        SCOPED_TRACE(C.Name);
        std::vector<std::string> Log;
        Test_Main Main;
        Main.show();
        // Makes the main window active, so keyboard focus can land in its children without the
        // window system activating it.
        QApplication::setActiveWindow(&Main);
        QMenu Window_Menu;
        Main.Attach_Window_List(&Window_Menu);
        auto* Profiles = new Test_Form("Profiles", Log);
        auto* Overlap = new Test_Form("Overlap", Log);
        // Overlap has no children that take focus, so it must be able to take focus itself for the
        // check below.
        Overlap->setFocusPolicy(Qt::StrongFocus);
        Main.Show_Child(Profiles);
        Main.Show_Child(Overlap);
        QPointer<Test_Form> Result = new Test_Form("Result", Log);
        Main.Show_Child(Result);
        Log.clear();

        if (C.Through_Frame) {
            ASSERT_TRUE(Result->Sub_Window()->close());
        } else {
            ASSERT_TRUE(Result->close());
        }
        QCoreApplication::processEvents();
        // Posted events run first, then the deferred deletions that remove the closed form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(Result.isNull());
        EXPECT_EQ(Main.Active_Child(), Overlap);
        EXPECT_EQ(Main.Current_Bar(), Overlap->Menu_Bar());
        EXPECT_EQ(Main.Mdi_Area()->activeSubWindow(), Overlap->Sub_Window());
        emit Window_Menu.aboutToShow();
        QStringList Ticked;
        for (QAction* Item : Window_Menu.actions()) {
            if (Item->isChecked()) {
                Ticked << Item->text();
            }
        }
        // Overlap is second in the list because Profiles was shown first. Only its entry carries a
        // tick.
        EXPECT_EQ(Ticked, QStringList{QStringLiteral("&2 Overlap")});
        QWidget* Focus = QApplication::focusWidget();
        EXPECT_TRUE(Focus != nullptr && (Focus == Overlap || Overlap->isAncestorOf(Focus)))
            << (Focus != nullptr ? Focus->metaObject()->className() : "no focus");
        // Only the closed child's unload and the previous child's activation are logged; Profiles
        // is not touched.
        EXPECT_EQ(Log, (std::vector<std::string>{"Result unload", "Overlap activate"}));
    }
}

} // namespace
} // namespace olpra::platform
