#include "platform/mdi_form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace olpra::platform {
namespace {

// A child that logs its activations and may refuse to close.
class Test_Form : public Mdi_Form {
public:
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
        On_Child_Count_Changed = [this](int N) { Counts.push_back(N); };
        resize(800, 600);
    }
    QMenuBar* Current_Bar() const {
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
    EXPECT_EQ(Main.Counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Log,
              (std::vector<std::string>{"Profiles activate", "Profiles deactivate",
                                        "Grids activate", "Grids deactivate", "Plain activate"}));

    // Showing a child that is already open only brings it to the front.
    Log.clear();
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

    ASSERT_TRUE(B->Sub_Window()->close());
    EXPECT_EQ(Main.Counts.back(), 1);
    EXPECT_EQ(Main.Active_Child(), A);
    EXPECT_EQ(Main.Current_Bar(), A->Menu_Bar());

    A->Allow_Close = false;
    EXPECT_FALSE(Main.Close_All_Children());
    EXPECT_EQ(Main.Counts.back(), 1);

    A->Allow_Close = true;
    EXPECT_TRUE(Main.Close_All_Children());
    EXPECT_EQ(Main.Counts.back(), 0);
    EXPECT_EQ(Main.Current_Bar(), Main.Main_Menu_Bar());
    EXPECT_EQ(Log, (std::vector<std::string>{"B unload", "A activate", "A unload"}));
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
    const QRect Space = Main.Mdi_Area()->viewport()->rect();

    Main.Tile_Horizontally();
    for (std::size_t I = 0; I < Forms.size(); ++I) {
        const QRect G = Forms[I]->Sub_Window()->geometry();
        EXPECT_EQ(G.width(), Space.width());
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
    EXPECT_EQ(I0.bottom(), Space.bottom());
    EXPECT_EQ(I1.top(), I0.top());
    EXPECT_EQ(I1.left(), I0.right() + 1);
}

TEST(MdiForm, WindowMenuListsTheOpenChildren) {
    std::vector<std::string> Log;
    Test_Main Main;
    Main.show();
    QMenu Window_Menu;
    Window_Menu.addAction(QStringLiteral("&Cascade"));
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
    EXPECT_EQ(Texts, (QStringList{"&Cascade", "", "&1 Profiles", "&2 Grids"}));
    EXPECT_TRUE(Window_Menu.actions().back()->isChecked());
    Window_Menu.actions()[2]->trigger();
    EXPECT_EQ(Main.Active_Child(), A);
    // Shown again, the list is rebuilt, not appended.
    emit Window_Menu.aboutToShow();
    EXPECT_EQ(Window_Menu.actions().size(), 4);
}

} // namespace
} // namespace olpra::platform
