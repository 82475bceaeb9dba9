// What each command of the working windows does to the program's state.
//
// Every window keeps an evaluation of its own, in force while its own events
// run; a command changes only what it owns of the state its window sees, and
// leaves the evaluation of every other window as it was.  Each row of the
// tables below names a command and the groups of Program_State it may
// change, and performs it from one starting point: the whole program with
// its grid window (an English and a metric grid file in its folder), its
// layout window (one of two layouts open) and its profile window (a file of
// two records), the row's own window made ready in English units with a 5 %
// SC window, then metric units and a 10 % SC window chosen for it and the
// window activated after another one.  Every step runs as an event of the
// window it acts on.  The fingerprint of every group, as the row's window
// sees it, is taken before and after the command, and so is the evaluation
// of every other open window; a group that changed without being owned fails
// the row, naming the fields that changed, and so does another window's
// evaluation that changed unless changing it is the command's job.
//
// A new command of these windows gets a row.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLatin1Char>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRgb>
#include <QSize>
#include <QSlider>
#include <QString>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/data_dir.h"
#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/layout_state.h"
#include "comparison/rqk_file.h"
#include "comparison/rqk_frm.h"
#include "grids/full_grids.h"
#include "grids/grid_export.h"
#include "grids/grid_file.h"
#include "grids/grid_print_dialogs.h"
#include "layout/fill_dialogs.h"
#include "layout/grid_frm.h"
#include "layout/layout_file.h"
#include "layout/sprinkler_list.h"
#include "layout/station_frm.h"
#include "layout_eval/frm_print.h"
#include "layout_eval/sc_frm.h"
#include "overlap/multi_spc.h"
#include "overlap/multi_spc_params.h"
#include "overlap/overlap_window.h"
#include "overlap/print_all_rpts.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/evaluation_switch.h"
#include "platform/picture_box.h"
#include "platform/printer.h"
#include "platform/printer_canvas.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/profiles_window.h"
#include "support/program_world.h"
#include "support/state_fingerprint.h"
#include "views/densogram_frm.h"
#include "views/histogram_frm.h"
#include "views/plot_frm.h"
#include "views/sliding_window.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;
using test::Answer_Export;
using test::Answer_Grid_Print;
using test::Answer_Layout_SC;
using test::Comparing;
using test::Comparison_Window;
using test::Entry;
using test::Grid_File;
using test::Group_Set;
using test::Put;
using test::Settle;
using test::State_Group;
using test::World;

// ---- The rows -------------------------------------------------------------------------

struct Effect_Row {
    const char* Name;
    // The groups the command may change, as the row's window sees them.
    Group_Set Owns;
    // Makes the command's window ready (in English units with a 5 % SC
    // window) and returns the row's window: the one that is active when the
    // command runs.
    std::function<platform::Mdi_Form&(World&)> Prepare;
    std::function<void(World&)> Command;
    // That the command did its work (a row whose command did nothing would
    // pass for nothing).
    std::function<void(World&)> Check = {};
    // The groups of another open window's evaluation that the command's
    // job is to change; every other window keeps its evaluation as it was.
    std::function<Group_Set(const QObject&)> Others_Own = {};
};

void PrintTo(const Effect_Row& Row, std::ostream* Out) {
    *Out << Row.Name;
}

constexpr auto Settings = State_Group::Settings;
constexpr auto Shell = State_Group::Shell;
constexpr auto Windows = State_Group::Windows;
constexpr auto Dialog_Return = State_Group::Dialog_Return;
constexpr auto Units = State_Group::Units;
constexpr auto Unit_System = State_Group::Unit_System;
constexpr auto Cur_Test = State_Group::Cur_Test;
constexpr auto Profile = State_Group::Profile;
constexpr auto Spacing = State_Group::Spacing;
constexpr auto Grid = State_Group::Grid;
constexpr auto Export_Mirror = State_Group::Export_Mirror;
constexpr auto Stats = State_Group::Stats;
constexpr auto Hist = State_Group::Hist;
constexpr auto Reports = State_Group::Reports;
constexpr auto Chart = State_Group::Chart;
constexpr auto Chart_Axes = State_Group::Chart_Axes;
constexpr auto Compare = State_Group::Compare;
constexpr auto Layout = State_Group::Layout;

// What an evaluation of a window keeps: its data, spacing, pattern,
// statistics and the report scratch of its drawing.
const Group_Set Evaluation{Cur_Test, Profile, Spacing, Grid, Export_Mirror, Stats, Hist, Reports};
// What reading and showing a grid file leaves: its name, its record and
// grid, the unit set it is shown in, its statistics and densogram.
const Group_Set Grid_Shown{Shell,         Units, Cur_Test, Profile, Grid,
                           Export_Mirror, Stats, Hist,     Reports};

// Every open window that keeps an evaluation of its own, the main window
// among them.
std::vector<QPointer<QObject>> Evaluating_Windows(World& W) {
    std::vector<QPointer<QObject>> Out;
    if (W.Switch->Enrolled(W.Main.get())) {
        Out.emplace_back(W.Main.get());
    }
    for (platform::Mdi_Form* F : W.Main->Children()) {
        if (W.Switch->Enrolled(F)) {
            Out.emplace_back(F);
        }
    }
    return Out;
}

// The groups of Changed that Owned does not hold.
Group_Set Not_Owned(const Group_Set& Changed, const Group_Set& Owned) {
    Group_Set Out;
    for (int I = 0; I < test::State_Group_Count; ++I) {
        const auto G = static_cast<State_Group>(I);
        if (Changed.Has(G) && !Owned.Has(G)) {
            Out.Add(G);
        }
    }
    return Out;
}

class State_Effects : public testing::TestWithParam<Effect_Row> {};

TEST_P(State_Effects, Only_The_Owned_Groups_Change) {
    const Effect_Row& Row = GetParam();
    World W;
    platform::Mdi_Form& Active = Row.Prepare(W);
    // The row's window in metric units with a 10 % SC window.
    W.Activate(Active);
    W.Choose_Non_Defaults();
    // Activated after another window, as the user comes back to it.
    platform::Mdi_Form& Other = &Active == static_cast<platform::Mdi_Form*>(&W.Grids())
                                    ? static_cast<platform::Mdi_Form&>(W.Layout())
                                    : static_cast<platform::Mdi_Form&>(W.Grids());
    W.Activate(Other);
    W.Activate(Active);
    if (W.Once_Active) {
        W.As(Active, W.Once_Active);
        Settle();
    }
    W.Script->Clear_Log();

    // The state as the row's window sees it, and as every other window
    // keeps its evaluation.
    const QPointer<QObject> Row_Window(&Active);
    const auto Seen = [&W] { return test::Fingerprint(W.State); };
    const auto Seen_Program_Wide = [&W] { return test::Program_Wide_Fingerprint(W.State); };
    const std::vector<QPointer<QObject>> Others_Open = [&] {
        std::vector<QPointer<QObject>> Out;
        for (const QPointer<QObject>& X : Evaluating_Windows(W)) {
            if (X != Row_Window) {
                Out.push_back(X);
            }
        }
        return Out;
    }();
    std::vector<test::State_Fingerprint> Others_Before;
    for (const QPointer<QObject>& X : Others_Open) {
        Others_Before.push_back(test::Fingerprint(W.Evaluation_Of_Window(*X)));
    }
    W.Pdfs_Before = W.Pdf_Count();
    const test::State_Fingerprint Before = W.As(Active, Seen);
    const test::State_Fingerprint Before_Program_Wide = W.As(Active, Seen_Program_Wide);

    Row.Command(W);
    Settle();

    // A command that closes its own window takes the window's evaluation
    // with it: what is left to compare is what the program holds for all.
    const bool Row_Window_Closed = Row_Window.isNull();
    const test::State_Fingerprint& Compared_Before =
        Row_Window_Closed ? Before_Program_Wide : Before;
    const test::State_Fingerprint After =
        Row_Window_Closed ? Seen_Program_Wide() : W.As(*Row_Window, Seen);
    std::string Shown;
    for (const platform::Shown& S : W.Script->Messages()) {
        Shown += "  \"" + S.Text.toStdString() + "\" (" + S.Title.toStdString() + ")\n";
    }
    if (Row.Check) {
        SCOPED_TRACE("messages shown:\n" + Shown);
        Row.Check(W);
    }

    const Group_Set Unowned = Not_Owned(test::Changed_Groups(Compared_Before, After), Row.Owns);
    EXPECT_TRUE(Unowned.Empty()) << Row.Name
                                 << " changed groups it does not own: " << Unowned.Names() << "\n"
                                 << test::Describe_Changes(Compared_Before, After, Unowned)
                                 << "owned: " << Row.Owns.Names()
                                 << (Row_Window_Closed ? "\n(its window closed)" : "")
                                 << (Shown.empty() ? "" : "\nmessages shown:\n") << Shown;

    // The other windows keep their evaluations, unless changing one is the
    // command's job.
    for (std::size_t K = 0; K < Others_Open.size(); ++K) {
        const QPointer<QObject>& X = Others_Open[K];
        if (X.isNull()) {
            continue;
        }
        const Group_Set Owned = Row.Others_Own ? Row.Others_Own(*X) : Group_Set{};
        const test::State_Fingerprint Other_After = test::Fingerprint(W.Evaluation_Of_Window(*X));
        const Group_Set Other_Unowned =
            Not_Owned(test::Changed_Groups(Others_Before[K], Other_After), Owned);
        EXPECT_TRUE(Other_Unowned.Empty())
            << Row.Name << " changed the evaluation of another window, "
            << X->metaObject()->className() << ": " << Other_Unowned.Names() << "\n"
            << test::Describe_Changes(Others_Before[K], Other_After, Other_Unowned)
            << "owned there: " << Owned.Names() << (Shown.empty() ? "" : "\nmessages shown:\n")
            << Shown;
    }
}

std::string Row_Name(const testing::TestParamInfo<Effect_Row>& Info) {
    return Info.param.Name;
}

// The window itself, as Prepare's result.
template <typename T> std::function<platform::Mdi_Form&(World&)> Window_Of() {
    return [](World& W) -> platform::Mdi_Form& { return W.Get<T>(); };
}

// Call, delivered as an event of the open window of type T: it runs as a
// click or a key there runs, under that window's evaluation.  Commands and
// the checks that read a window's evaluation go through it.
template <typename T> std::function<void(World&)> In(std::function<void(World&)> Call) {
    return [Call = std::move(Call)](World& W) { W.As(W.Get<T>(), [&] { Call(W); }); };
}

// The groups of the evaluation of the window of type T that a command may
// change, as a row's Others_Own.
template <typename T> std::function<Group_Set(const QObject&)> Window_Owns(Group_Set Groups) {
    return [Groups](const QObject& Window) {
        return dynamic_cast<const T*>(&Window) != nullptr ? Groups : Group_Set{};
    };
}

// Checks of what a command did.
std::function<void(World&)> Printed() {
    return [](World& W) { EXPECT_GT(W.Pdf_Count(), W.Pdfs_Before) << "nothing printed"; };
}
std::function<void(World&)> Said(const char* Text) {
    return [Text](World& W) { EXPECT_TRUE(W.Shown(QString::fromLatin1(Text))) << Text; };
}
std::function<void(World&)> Wrote(const char* Name) {
    return [Name](World& W) { EXPECT_TRUE(fs::exists(W.Data + Name)) << Name; };
}
template <typename T> std::function<void(World&)> Active() {
    return [](World& W) {
        EXPECT_NE(dynamic_cast<T*>(W.Main->Active_Child()), nullptr) << typeid(T).name();
    };
}

// Prepare, with the clipboard emptied first, so that a copy that does
// nothing shows.
std::function<platform::Mdi_Form&(World&)>
Clipboard_Cleared(std::function<platform::Mdi_Form&(World&)> Prepare) {
    return [Prepare = std::move(Prepare)](World& W) -> platform::Mdi_Form& {
        platform::Set_Clipboard_Text(QString());
        return Prepare(W);
    };
}

// The number of different colours in Image.
int Colours_Of(const QImage& Image) {
    std::set<QRgb> Colours;
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
            Colours.insert(Image.pixel(X, Y));
        }
    }
    return static_cast<int>(Colours.size());
}

// ---- The starting point -------------------------------------------------------------

// Every window's evaluation in the units and SC window of Chosen if it is
// Chosen, else in English units with a 5 % SC window.
void Expect_Units_And_SC(World& W, const QObject* Chosen) {
    for (const QPointer<QObject>& X : Evaluating_Windows(W)) {
        const Kept_Evaluation Kept = W.Evaluation_Of_Window(*X);
        const bool Is_Chosen = X == Chosen;
        EXPECT_EQ(Kept.Units.Unit_System, Is_Chosen ? Metric_System : English_System)
            << X->metaObject()->className();
        EXPECT_EQ(Kept.Units.Cur_Units.Dist_Mark, Is_Chosen ? "M" : "'")
            << X->metaObject()->className();
        EXPECT_EQ(Kept.Settings.SC_Window_Pct, Is_Chosen ? 10 : 5) << X->metaObject()->className();
    }
}

TEST(State_Effects_Start, Three_Windows_On_Their_Files) {
    World W;
    EXPECT_EQ(W.State.Shell.Cur_Dir, W.Data);
    ASSERT_NE(W.Find<Profiles>(), nullptr);
    Expect_Units_And_SC(W, nullptr);
    EXPECT_EQ(W.Grids().Selected_Path(), W.Data + "english.dta");
    EXPECT_TRUE(W.State.Layout.Layout_Open);
    EXPECT_EQ(W.State.Layout.Layout_File, W.Data + "first.lyt");
    EXPECT_EQ(W.State.Layout.Lay_Head_Count(), 4);
    EXPECT_TRUE(W.State.Layout.Place_Phase);
    EXPECT_TRUE(W.Script->Messages().empty()) << W.Script->Messages()[0].Text.toStdString();
    // The main window's menus choose for its active child alone.
    W.Activate(W.Grids());
    W.Choose_Non_Defaults();
    Expect_Units_And_SC(W, &W.Grids());
}

// ---- Grid window -------------------------------------------------------------------

// Writes Bytes as Name into the data folder and selects it in the grid
// window.
platform::Mdi_Form& Grid_Selecting(World& W, const std::string& Name, const std::string& Bytes) {
    Put(W.Data + Name, Bytes);
    W.Activate(W.Grids());
    W.As(W.Grids(), [&] { W.Grids().Show_File(W.Data, Name); });
    Settle();
    return W.Grids();
}

// The orientation mode, the file turned by 45 degrees.
void Turned_45(World& W) {
    W.Grids().Modify_Orientation();
    W.Grids().Txt_Rot->setText(QStringLiteral("45"));
    W.Grids().Cmd_Spin_Click();
}

// A file that cannot be read, selected once the window is active.
platform::Mdi_Form& Broken_Selected(World& W) {
    Put(W.Data + "broken.dta", "not a grid\r\n");
    W.Once_Active = [&W] { W.Grids().Show_File(W.Data, "broken.dta"); };
    return W.Grids();
}

const std::vector<Effect_Row> Grid_Rows{
    {"Select_Other_File", Grid_Shown, Window_Of<Full_Grids>(),
     In<Full_Grids>([](World& W) { W.Grids().Show_File(W.Data, "metric.dta"); }),
     In<Full_Grids>([](World& W) { EXPECT_EQ(W.State.Grid.Grid_Type_Code, "5"); })},
    // A file that cannot be read is reported; the selection moves to it,
    // and nothing of another file is put in its place.
    {"Select_Unreadable_File",
     {Shell, Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         Put(W.Data + "broken.dta", "not a grid\r\n");
         return W.Grids();
     },
     In<Full_Grids>([](World& W) { W.Grids().Show_File(W.Data, "broken.dta"); }),
     Said("broken.dta")},
    // The overlap window opens on the grid with an evaluation of its own
    // and becomes the active window; the grid window's stays as it was.
    {"Overlap_English_Grid",
     {Windows, Dialog_Return},
     Window_Of<Full_Grids>(),
     In<Full_Grids>([](World& W) { W.Grids().Grid_Overlap(); }),
     Active<Overlap>()},
    {"Overlap_Metric_Grid",
     {Windows, Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         W.As(W.Grids(), [&W] { W.Grids().Show_File(W.Data, "metric.dta"); });
         return W.Grids();
     },
     In<Full_Grids>([](World& W) { W.Grids().Grid_Overlap(); }),
     Active<Overlap>()},
    // Refusals change nothing.
    {"Overlap_Refused_Part_Circle",
     {Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         return Grid_Selecting(W, "half.dta", Grid_File("2", 2.0f, "HALF", "180"));
     },
     In<Full_Grids>([](World& W) { W.Grids().Grid_Overlap(); }),
     Said("will need to be modified")},
    {"Overlap_Refused_No_Head",
     {Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         return Grid_Selecting(W, "nohead.dta", Grid_File("2", 2.0f, "NOHEAD", "360", false));
     },
     In<Full_Grids>([](World& W) { W.Grids().Grid_Overlap(); }),
     Said("head location")},
    // The export writes the file's rates; the shared grid stays as shown.
    // The export writes the file unmirrored and leaves its flags so.
    {"Save_Catchment_Data",
     {Dialog_Return, Export_Mirror},
     Window_Of<Full_Grids>(),
     In<Full_Grids>([](World& W) {
         Answer_Export(W, "export.txt");
         W.Grids().Save_Catchment_Data();
     }),
     Wrote("export.txt")},
    // The copy holds the English file's rates in the metric units in force,
    // row by row, the head marked.
    {"Copy_Grid",
     {},
     Clipboard_Cleared(Window_Of<Full_Grids>()),
     In<Full_Grids>([](World& W) { W.Grids().Cmd_Copy_Grid_Click(); }),
     [](World&) {
         const QString Text = platform::Clipboard_Text();
         EXPECT_TRUE(Text.startsWith(QStringLiteral("10.7 \t12.2 \t")))
             << Text.left(40).toStdString();
         // Nine rows, each ending with CR LF; no CR or LF stands alone.
         EXPECT_EQ(Text.count(QStringLiteral("\r\n")), 9);
         EXPECT_EQ(Text.count(QLatin1Char('\r')), 9);
         EXPECT_EQ(Text.count(QLatin1Char('\n')), 9);
         EXPECT_TRUE(Text.endsWith(QStringLiteral("\r\n")));
         EXPECT_EQ(Text.count(QLatin1Char('*')), 1);
     }},
    // The copy is the densogram as drawn, less the picture's frame.
    {"Copy_Densogram",
     {},
     Clipboard_Cleared(Window_Of<Full_Grids>()),
     In<Full_Grids>([](World& W) { W.Grids().Copy_Grid_Densogram(); }),
     [](World& W) {
         const QImage Image = QGuiApplication::clipboard()->image();
         EXPECT_EQ(Image.size(), W.Grids().Pic_Densogram->size() - QSize(2, 2));
         EXPECT_GT(Colours_Of(Image), 2) << "a blank picture";
     }},
    {"Print_Listing_And_Densogram",
     {Dialog_Return, Reports},
     Window_Of<Full_Grids>(),
     In<Full_Grids>([](World& W) {
         Answer_Grid_Print(W, true, true);
         W.Grids().Print_Grid();
     }),
     Printed()},
    {"Print_Value_Table",
     {Dialog_Return, Reports},
     [](World& W) -> platform::Mdi_Form& {
         W.Once_Active = [&W] { W.Grids().Show_Grid_Table(); };
         return W.Grids();
     },
     In<Full_Grids>([](World& W) {
         Answer_Grid_Print(W, true, false);
         W.Grids().Print_Grid();
     }),
     Printed()},
    {"Print_3D_View",
     {Reports},
     [](World& W) -> platform::Mdi_Form& {
         W.Once_Active = [&W] { W.Grids().Show_3D_View(); };
         return W.Grids();
     },
     In<Full_Grids>([](World& W) { W.Grids().Print_Grid(); }),
     Printed()},
    // The orientation mode shows the file as stored, turned about its head;
    // refining a small grid for it halves the catchment spacing.
    {"Modify_Orientation",
     {Grid, Profile, Reports},
     Window_Of<Full_Grids>(),
     In<Full_Grids>([](World& W) { W.Grids().Modify_Orientation(); }),
     [](World& W) { EXPECT_TRUE(W.Grids().Orientation_Mode()); }},
    {"Modify_Orientation_Spin",
     {Grid, Profile, Reports},
     [](World& W) -> platform::Mdi_Form& {
         W.Once_Active = [&W] { W.Grids().Modify_Orientation(); };
         return W.Grids();
     },
     In<Full_Grids>([](World& W) {
         W.Grids().Txt_Rot->setText(QStringLiteral("45"));
         W.Grids().Cmd_Spin_Click();
     }),
     [](World& W) { EXPECT_TRUE(W.Grids().Orientation_Mode()); }},
    // The turned copy is written and listed; the window shows it.
    {"Modify_Orientation_Save", Grid_Shown | Group_Set{Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         W.Once_Active = [&W] { Turned_45(W); };
         return W.Grids();
     },
     In<Full_Grids>([](World& W) { W.Grids().Cmd_Save_Click(); }), Wrote("english.dtM")},
    // A file that cannot be read is refused by every command on it, which
    // changes nothing.
    {"Overlap_Unreadable_File",
     {Dialog_Return},
     Broken_Selected,
     In<Full_Grids>([](World& W) { W.Grids().Grid_Overlap(); }),
     Said("broken.dta")},
    {"Copy_Grid_Unreadable_File",
     {Dialog_Return},
     Broken_Selected,
     In<Full_Grids>([](World& W) { W.Grids().Cmd_Copy_Grid_Click(); }),
     Said("broken.dta")},
    {"Save_Catchment_Data_Unreadable_File",
     {Dialog_Return, Export_Mirror},
     Broken_Selected,
     In<Full_Grids>([](World& W) {
         Answer_Export(W, "broken.txt");
         W.Grids().Save_Catchment_Data();
     }),
     Said("broken.dta")},
    // A file that cannot be read has no print: nothing of another file is
    // printed under its name.
    {"Print_Unreadable_File",
     {},
     Broken_Selected,
     In<Full_Grids>([](World& W) {
         Answer_Grid_Print(W, true, true);
         W.Grids().Print_Grid();
     }),
     [](World& W) { EXPECT_EQ(W.Pdf_Count(), W.Pdfs_Before) << "printed"; }},
    // A print reads the file again, so it ends the orientation mode and the
    // window shows the file as stored.
    {"Print_In_Orientation_Mode", Grid_Shown | Group_Set{Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         W.Once_Active = [&W] { Turned_45(W); };
         return W.Grids();
     },
     In<Full_Grids>([](World& W) {
         Answer_Grid_Print(W, true, true);
         W.Grids().Print_Grid();
     }),
     [](World& W) {
         Printed()(W);
         EXPECT_FALSE(W.Grids().Orientation_Mode());
     }},
    // The unit switch is the user's choice of units for the window.
    {"English_Units", Grid_Shown | Group_Set{Unit_System}, Window_Of<Full_Grids>(),
     In<Full_Grids>([](World& W) { W.Grids().Mnu_English_Click(); }),
     In<Full_Grids>([](World& W) { EXPECT_EQ(W.State.Units.Unit_System, English_System); })},
};

INSTANTIATE_TEST_SUITE_P(Grid_Window, State_Effects, testing::ValuesIn(Grid_Rows), Row_Name);

// ---- Layout window ---------------------------------------------------------------------

// The layout window with its sprinklers selected and one head placed by a
// press at (5, 5), as a fill starts from.
platform::Mdi_Form& Layout_Placed(World& W) {
    W.Activate(W.Layout());
    W.Select_Sprinklers();
    Grid_Frm& F = W.Layout();
    W.As(F, [&F] {
        F.Cur_Tool = Full_Circle;
        float X = 5;
        float Y = 5;
        F.Pic_Grid_MouseDown(1, 0, X, Y);
    });
    Settle();
    return F;
}

platform::Mdi_Form& Layout_Densogram(World& W) {
    W.Layout_Densogram();
    return W.Layout();
}

void Answer_Fill(World& W, const QString& Distance) {
    W.Script->On_Modal([Distance](QDialog& D) {
        if (auto* Fill = dynamic_cast<Fill_Frm*>(&D)) {
            Fill->Txt_Fill->setText(Distance);
            Fill->Cmd_OK->click();
            return Fill->result();
        }
        auto& Both = dynamic_cast<ACDN_Frm&>(D);
        for (QLineEdit* Box : Both.Txt_Fill) {
            Box->setText(Distance);
        }
        Both.Cmd_OK->click();
        return Both.result();
    });
}

// Choosing a line of a sprinkler list reads its record as the current
// record and its file name as the current file name, to take the
// sprinkler's radius and description; so do the commands that choose the
// lines again (entering the placing phase, the unit switch, leaving the
// densogram view).
const Group_Set List_Line_Read{Shell, Cur_Test};

const std::vector<Effect_Row> Layout_Rows{
    {"Open_Other_Layout", Group_Set{Layout, Dialog_Return} | List_Line_Read, Window_Of<Grid_Frm>(),
     In<Grid_Frm>([](World& W) {
         W.Script->Answer_File(QString::fromStdString(W.Data + "second.lyt"));
         W.Layout().Mnu_Open_Click();
     }),
     [](World& W) { EXPECT_EQ(W.State.Layout.Layout_File, W.Data + "second.lyt"); }},
    {"Open_Cancelled", {}, Window_Of<Grid_Frm>(), In<Grid_Frm>([](World& W) {
         W.Script->Answer_File(std::nullopt);
         W.Layout().Mnu_Open_Click();
     })},
    // A layout file that cannot be read is reported and changes nothing.
    {"Open_Damaged_Layout",
     {Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         Put(W.Data + "damaged.lyt", "\"VERSION2\"\r\nnot a layout\r\n");
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) {
         W.Script->Answer_File(QString::fromStdString(W.Data + "damaged.lyt"));
         W.Layout().Mnu_Open_Click();
     }),
     Said("damaged")},
    // Also when it lies in another folder, with its own sprinkler list.
    {"Open_Damaged_Layout_Elsewhere",
     {Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         fs::create_directories(W.Data + "other");
         Put(W.Data + "other/damaged.lyt", "\"VERSION2\"\r\nnot a layout\r\n");
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) {
         W.Script->Answer_File(QString::fromStdString(W.Data + "other/damaged.lyt"));
         W.Layout().Mnu_Open_Click();
     }),
     Said("damaged")},
    {"Save",
     {Layout},
     [](World& W) -> platform::Mdi_Form& {
         fs::remove(W.Data + "first.lyt");
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_Save_Click(0); }),
     Wrote("first.lyt")},
    {"Save_As",
     {Layout},
     Window_Of<Grid_Frm>(),
     In<Grid_Frm>([](World& W) {
         W.Script->Answer_File(QString::fromStdString(W.Data + "copy.lyt"));
         W.Layout().Mnu_Save_Click(1);
     }),
     Wrote("copy.lyt")},
    // The data folder is the user's setting; the lists are the new folder's.
    {"Data_Directory",
     {Shell, Settings, Layout, Dialog_Return},
     [](World& W) -> platform::Mdi_Form& {
         fs::create_directories(W.Data + "other");
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) {
         const QString Other = QString::fromStdString(W.Data + "other");
         W.Script->On_Modal([Other](QDialog& D) {
             auto& Dialog = dynamic_cast<Data_Dir&>(D);
             Dialog.Set_Dir_Path(Other);
             Dialog.Cmd_Close_Click();
             return static_cast<int>(QDialog::Accepted);
         });
         W.Layout().Mnu_Data_Click(1);
     }),
     [](World& W) { EXPECT_EQ(W.State.Shell.Cur_Dir, W.Data + "other/"); }},
    {"Edit_Sprinklers_Close",
     {Layout},
     [](World& W) -> platform::Mdi_Form& {
         W.Activate(W.Layout());
         W.As(W.Layout(), [&W] { W.Layout().Mnu_Edit_Spr_Click(); });
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) { W.Layout().Cmd_Close_Head_Click(); }),
     [](World& W) { EXPECT_TRUE(W.Layout().Frm_Sprs->isHidden()); }},
    {"Backup",
     {Layout},
     Window_Of<Grid_Frm>(),
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_Undo_Click(); }),
     [](World& W) { EXPECT_EQ(W.State.Layout.Lay_Head_Count(), 3); }},
    {"Close_Layout",
     {Layout},
     Window_Of<Grid_Frm>(),
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_Exit_Click(1); }),
     [](World& W) { EXPECT_FALSE(W.State.Layout.Layout_Open); }},
    {"Choose_Sprinkler", Group_Set{Layout} | List_Line_Read,
     [](World& W) -> platform::Mdi_Form& {
         W.Activate(W.Layout());
         W.Select_Sprinklers();
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) {
         Grid_Frm& F = W.Layout();
         F.Cmb_Sprs[Quarter_Circle]->setCurrentIndex(1);
         F.Cmb_Sprs_Click(Quarter_Circle);
     }),
     [](World& W) { EXPECT_EQ(W.State.Layout.Spr_Types[Quarter_Circle].Sel_Index, 1); }},
    // The heads of the quarter-circle type become the list's second line.
    {"Change_Heads",
     {Layout},
     [](World& W) -> platform::Mdi_Form& {
         W.Activate(W.Layout());
         W.Select_Sprinklers();
         Grid_Frm& F = W.Layout();
         W.As(F, [&F] {
             F.Mnu_Heads_Click();
             F.Chk_Head[Quarter_Circle]->setChecked(true);
             F.Cmb_Sprs[Quarter_Circle]->setCurrentIndex(1);
             F.Cmb_Sprs_Click(Quarter_Circle);
         });
         return F;
     },
     In<Grid_Frm>([](World& W) { W.Layout().Cmd_Close_Head_Click(); }),
     [](World& W) { EXPECT_EQ(W.State.Layout.Lay_Heads[1].Record_No, 2); }},
    {"Run_Time",
     {Layout, Dialog_Return},
     Window_Of<Grid_Frm>(),
     In<Grid_Frm>([](World& W) {
         W.Script->On_Modal([](QDialog& D) {
             auto& S = dynamic_cast<Station_Frm&>(D);
             S.Lst_Sprs->setCurrentRow(0);
             S.Lst_Sprs->item(0)->setSelected(true);
             S.Txt_Runtime->setText(QStringLiteral("80"));
             S.Txt_Runtime_Change();
             S.Cmd_Close->click();
             return static_cast<int>(QDialog::Accepted);
         });
         W.Layout().Mnu_Run_Time_Click();
     }),
     [](World& W) { EXPECT_EQ(W.State.Layout.Lay_Heads[1].Run_Time_Pct, 80); }},
    {"Fill_Across",
     {Layout, Dialog_Return},
     Layout_Placed,
     In<Grid_Frm>([](World& W) {
         Answer_Fill(W, QStringLiteral("5"));
         W.Layout().Mnu_Across_Click();
     }),
     [](World& W) { EXPECT_GT(W.State.Layout.Lay_Head_Count(), 5); }},
    {"Fill_Down",
     {Layout, Dialog_Return},
     Layout_Placed,
     In<Grid_Frm>([](World& W) {
         Answer_Fill(W, QStringLiteral("4"));
         W.Layout().Mnu_Down_Click();
     }),
     [](World& W) { EXPECT_GT(W.State.Layout.Lay_Head_Count(), 5); }},
    {"Fill_Across_And_Down",
     {Layout, Dialog_Return},
     Layout_Placed,
     In<Grid_Frm>([](World& W) {
         Answer_Fill(W, QStringLiteral("5"));
         W.Layout().Mnu_AandD_Click();
     }),
     [](World& W) { EXPECT_GT(W.State.Layout.Lay_Head_Count(), 5); }},
    // The unit buttons (no layout shown) are the user's choice of units.
    {"English_Units", Group_Set{Units, Unit_System, Layout} | List_Line_Read,
     [](World& W) -> platform::Mdi_Form& {
         W.Activate(W.Layout());
         W.As(W.Layout(), [&W] { W.Layout().Mnu_Exit_Click(1); });
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_English_Click(); }),
     In<Grid_Frm>([](World& W) { EXPECT_EQ(W.State.Units.Unit_System, English_System); })},
    {"Metric_Units", Group_Set{Units, Unit_System, Layout} | List_Line_Read,
     [](World& W) -> platform::Mdi_Form& {
         W.Activate(W.Layout());
         W.As(W.Layout(), [&W] { W.Layout().Mnu_Exit_Click(1); });
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_Metric_Click(); }),
     In<Grid_Frm>([](World& W) { EXPECT_EQ(W.State.Units.Unit_System, Metric_System); })},
    // The evaluation keeps its results in the layout's own state.
    {"Done_Evaluation",
     {Layout},
     Window_Of<Grid_Frm>(),
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_Done_Click(); }),
     [](World& W) { EXPECT_TRUE(W.State.Layout.Dens_View); }},
    {"Scheduling_Coefficient",
     {Layout, Dialog_Return},
     Layout_Densogram,
     In<Grid_Frm>([](World& W) {
         Answer_Layout_SC(W, QStringLiteral("4"));
         W.Layout().Cmd_SC_Click();
     }),
     [](World& W) { EXPECT_GT(W.State.Layout.Results.Win_Rows, 0); }},
    {"Densogram_Slider", {Layout}, Layout_Densogram, In<Grid_Frm>([](World& W) {
         W.Layout().Slider1->setValue(W.Layout().Slider1->value() == 1 ? 2 : 1);
         W.Layout().Slider1_Click();
     })},
    {"Densogram_Table", {}, Layout_Densogram, In<Grid_Frm>([](World& W) {
         W.Layout().Cmd_Grid_Click();
     })},
    {"Densogram_Copy", {}, Layout_Densogram, In<Grid_Frm>([](World& W) {
         W.Layout().Copy_Densogram();
     })},
    {"Densogram_Backup", Group_Set{Layout} | List_Line_Read, Layout_Densogram,
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_Undo_Click(); }),
     [](World& W) { EXPECT_FALSE(W.State.Layout.Dens_View); }},
    // The window goes, and its evaluation with it; the window that comes
    // forward shows its own data again: here the profile window, with its
    // record and chart.
    {"Densogram_Close_Window",
     {Layout, Windows, Dialog_Return, Chart, Chart_Axes},
     Layout_Densogram,
     In<Grid_Frm>([](World& W) { W.Layout().Mnu_Exit_Click(2); }),
     [](World& W) { EXPECT_EQ(W.Find<Grid_Frm>(), nullptr); }},
    {"Densogram_Open_Other_Layout", Group_Set{Layout, Dialog_Return} | List_Line_Read,
     Layout_Densogram, In<Grid_Frm>([](World& W) {
         W.Script->Answer_File(QString::fromStdString(W.Data + "second.lyt"));
         W.Layout().Mnu_Open_Click();
     }),
     [](World& W) {
         EXPECT_EQ(W.State.Layout.Layout_File, W.Data + "second.lyt");
         EXPECT_FALSE(W.State.Layout.Dens_View);
     }},
    // Coming back to the window shows its own densogram from its own state.
    {"Densogram_Activation",
     {Layout},
     [](World& W) -> platform::Mdi_Form& {
         Layout_Densogram(W);
         return W.Grids();
     },
     [](World& W) { W.Activate(W.Layout()); },
     Active<Grid_Frm>()},
    {"Densogram_Close_Layout",
     {Layout},
     Layout_Densogram,
     In<Grid_Frm>([](World& W) { W.Layout().Cmd_X_Click(); }),
     [](World& W) { EXPECT_FALSE(W.State.Layout.Layout_Open); }},
    {"Add_To_Comparison",
     {Compare},
     [](World& W) -> platform::Mdi_Form& {
         Layout_Densogram(W);
         Answer_Layout_SC(W, QStringLiteral("4"));
         W.As(W.Layout(), [&W] { W.Layout().Cmd_SC_Click(); });
         return W.Layout();
     },
     In<Grid_Frm>([](World& W) {
         W.Script->Answer_Input(QStringLiteral("North field layout"));
         W.Layout().Cmd_Compare_Click();
     }),
     [](World& W) { EXPECT_EQ(W.State.Compare.Compare_Count, 1); }},
    {"Print",
     {Layout, Reports, Dialog_Return},
     Layout_Densogram,
     In<Grid_Frm>([](World& W) {
         W.Script->On_Modal([](QDialog& D) {
             auto& P = dynamic_cast<Frm_Print&>(D);
             for (QCheckBox* Box : P.Chk_Prnt) {
                 Box->setChecked(true);
             }
             P.Txt_Heading->setText(QStringLiteral("North field"));
             P.Cmd_Print_Click();
             return static_cast<int>(QDialog::Accepted);
         });
         W.Layout().Show_Frm_Print();
     }),
     Printed()},
};

INSTANTIATE_TEST_SUITE_P(Layout_Window, State_Effects, testing::ValuesIn(Layout_Rows), Row_Name);

// ---- Multiple-spacing results window ---------------------------------------------------

platform::Mdi_Form& Searched(World& W) {
    return W.Search();
}

// Row 2 of the list (35 x 30) chosen.
void Choose_Row(World& W) {
    Multi_Spc& M = W.Get<Multi_Spc>();
    M.Lst_Stats->setCurrentRow(1);
}

// Its rows' views open a window that becomes the active one, with an
// evaluation of its own: the row is evaluated in the search window's
// evaluation, which shows nothing of it (its list, graph and prints are made
// from the search's own data).
const Group_Set Row_View{Windows, Spacing, Grid, Stats, Hist, Reports};

const std::vector<Effect_Row> Search_Rows{
    {"Print_Graph",
     {Reports},
     Searched,
     In<Multi_Spc>([](World& W) { W.Get<Multi_Spc>().Print_Graph(); }),
     Printed()},
    // The statistics walk the searched spacings: the window's spacing and
    // statistics are left at its last row.
    {"Print_Stats",
     {Reports, Spacing, Stats},
     Searched,
     In<Multi_Spc>([](World& W) { W.Get<Multi_Spc>().Print_Stats(); }),
     Printed()},
    {"Copy_Graph", {}, Searched, In<Multi_Spc>([](World& W) { W.Get<Multi_Spc>().Copy_Graph(); })},
    {"Copy_Stats", {}, Searched, In<Multi_Spc>([](World& W) { W.Get<Multi_Spc>().Copy_Stats(); })},
    {"Row_Densogram", Row_View, Searched, In<Multi_Spc>([](World& W) {
         Choose_Row(W);
         W.Get<Multi_Spc>().Densogram();
     }),
     Active<Densogram_Frm>()},
    {"Row_Histogram", Row_View, Searched, In<Multi_Spc>([](World& W) {
         Choose_Row(W);
         W.Get<Multi_Spc>().Histogram();
     }),
     Active<Histogram_Window>()},
    {"Row_Double_Click", Row_View, Searched, In<Multi_Spc>([](World& W) {
         Choose_Row(W);
         W.Get<Multi_Spc>().Lst_Stats_DblClick();
     }),
     Active<Densogram_Frm>()},
    // Coming back to the search's window changes nothing that the window
    // it leaves sees; the search's window puts its data and spacing back
    // in its own evaluation for its views.
    {"Activation",
     {},
     [](World& W) -> platform::Mdi_Form& {
         W.Search();
         return W.Grids();
     },
     [](World& W) { W.Activate(W.Get<Multi_Spc>()); },
     Active<Multi_Spc>(),
     Window_Owns<Multi_Spc>({Cur_Test, Profile, Spacing})},
};

INSTANTIATE_TEST_SUITE_P(Search_Results, State_Effects, testing::ValuesIn(Search_Rows), Row_Name);

// ---- Result windows ------------------------------------------------------------------------

// A print evaluates again in the window's own evaluation, which holds the
// evaluation afterwards; the units, the unit system and the SC window stay
// the ones the user chose for the window.
const Group_Set Result_Print = Evaluation;

template <typename T>
std::function<platform::Mdi_Form&(World&)> Result_Of(const char* Key, bool Hist_Pct = true) {
    return [Key, Hist_Pct](World& W) -> platform::Mdi_Form& {
        W.State.Settings.Hist_Pct = Hist_Pct;
        return W.Overlap_Result<T>(QString::fromLatin1(Key));
    };
}

template <typename T> std::function<void(World&)> Result_Key(const char* Key) {
    return In<T>([Key](World& W) { W.Get<T>().Toolbar1_ButtonClick(QString::fromLatin1(Key)); });
}

const std::vector<Effect_Row> Result_Rows{
    {"Densogram_Print", Result_Print, Result_Of<Densogram_Frm>("Densogram"),
     Result_Key<Densogram_Frm>("Print"), Printed()},
    {"Densogram_Copy",
     {},
     Result_Of<Densogram_Frm>("Densogram"),
     Result_Key<Densogram_Frm>("Copy to Clipboard")},
    {"Densogram_3D_Print", Result_Print,
     [](World& W) -> platform::Mdi_Form& {
         Densogram_Frm& D = W.Overlap_Result<Densogram_Frm>(QStringLiteral("Densogram"));
         W.As(D, [&D] { D.Toolbar1_ButtonClick(QStringLiteral("3D")); });
         return D;
     },
     Result_Key<Densogram_Frm>("Print"), Printed()},
    {"Histogram_Print", Result_Print, Result_Of<Histogram_Frm>("Histogram", false),
     Result_Key<Histogram_Frm>("Print"), Printed()},
    {"Histogram_Copy",
     {},
     Result_Of<Histogram_Frm>("Histogram", false),
     Result_Key<Histogram_Frm>("Copy to Clipboard")},
    {"Percent_Histogram_Print", Result_Print, Result_Of<HistogramA_Frm>("Histogram"),
     Result_Key<HistogramA_Frm>("Print"), Printed()},
    {"Percent_Histogram_Copy",
     {},
     Result_Of<HistogramA_Frm>("Histogram"),
     Result_Key<HistogramA_Frm>("Copy to Clipboard")},
    {"SC_Window_Print", Result_Print, Result_Of<Sliding_Window>("Scheduling Coefficient"),
     Result_Key<Sliding_Window>("Print"), Printed()},
    // Coming back to a result window changes nothing: it evaluates again
    // only for its prints.
    {"Densogram_Activation",
     {},
     [](World& W) -> platform::Mdi_Form& {
         W.Overlap_Result<Densogram_Frm>(QStringLiteral("Densogram"));
         return W.Grids();
     },
     [](World& W) { W.Activate(W.Get<Densogram_Frm>()); },
     Active<Densogram_Frm>()},
    {"Plot_Print", Result_Print, Result_Of<Plot_Frm>("Plot"), Result_Key<Plot_Frm>("Print"),
     Printed()},
    {"Plot_Copy", {}, Result_Of<Plot_Frm>("Plot"), Result_Key<Plot_Frm>("Copy to Clipboard")},
};

INSTANTIATE_TEST_SUITE_P(Result_Windows, State_Effects, testing::ValuesIn(Result_Rows), Row_Name);

// ---- Overlap window --------------------------------------------------------------------------

platform::Mdi_Form& Overlapping(World& W) {
    return W.Profile_Overlap();
}

Overlap& Overlap_Window(World& W) {
    return W.Get<Overlap>();
}

// Its evaluation commands leave their evaluation in the window's own; those
// that show it open a window for it.
const std::vector<Effect_Row> Overlap_Rows{
    {"Densogram", Group_Set{Windows} | Evaluation, Overlapping, In<Overlap>([](World& W) {
         Overlap_Window(W).Toolbar3_ButtonClick(QStringLiteral("Densogram"));
     }),
     Active<Densogram_Frm>()},
    {"Histogram", Group_Set{Windows} | Evaluation, Overlapping, In<Overlap>([](World& W) {
         Overlap_Window(W).Toolbar3_ButtonClick(QStringLiteral("Histogram"));
     }),
     Active<Histogram_Window>()},
    {"Scheduling_Coefficient", Group_Set{Windows} | Evaluation, Overlapping,
     In<Overlap>([](World& W) {
         Overlap_Window(W).Toolbar3_ButtonClick(QStringLiteral("Scheduling Coefficient"));
     }),
     Active<Sliding_Window>()},
    {"Plot", Group_Set{Windows} | Evaluation, Overlapping,
     In<Overlap>([](World& W) { Overlap_Window(W).Cmd_Plot_Click(); }), Active<Plot_Frm>()},
    {"Copy_Grid", Evaluation, Overlapping, In<Overlap>([](World& W) {
         Overlap_Window(W).Toolbar3_ButtonClick(QStringLiteral("Copy Grid"));
     })},
    {"Save_Grid", Evaluation | Group_Set{Dialog_Return}, Overlapping, In<Overlap>([](World& W) {
         Answer_Export(W, "overlap.txt");
         Overlap_Window(W).Toolbar3_ButtonClick(QStringLiteral("Save Grid"));
     }),
     Wrote("overlap.txt")},
    // The profile report leaves its page extents in the chart bounds.
    {"Print", Evaluation | Group_Set{Dialog_Return, Chart}, Overlapping, In<Overlap>([](World& W) {
         W.Script->On_Modal([](QDialog& D) {
             auto& P = dynamic_cast<Print_All_Rpts&>(D);
             for (QCheckBox* Box : {P.Chk_Profile, P.Chk_Grid_List, P.Chk_Grid_Part,
                                    P.Chk_Densogram, P.Chk_Histogram, P.Chk_Sld_Window}) {
                 Box->setChecked(Box->isEnabled());
             }
             P.Txt_Sub_Head->setText(QStringLiteral("North field"));
             P.Cmd_Print_Click();
             return static_cast<int>(QDialog::Accepted);
         });
         Overlap_Window(W).Toolbar3_ButtonClick(QStringLiteral("Print"));
     }),
     Printed()},
    // The search walks the spacings and opens its results window, which
    // becomes the active one.
    {"Multiple_Spacings", Group_Set{Windows} | Evaluation, Overlapping,
     [](World& W) { W.Run_Search(Overlap_Window(W)); }, Active<Multi_Spc>()},
    {"Add_To_Comparison", Evaluation | Group_Set{Compare}, Overlapping,
     In<Overlap>([](World& W) { Overlap_Window(W).Mnu_Add_Click(); }),
     [](World& W) { EXPECT_EQ(W.State.Compare.Compare_Count, 1); }},
    {"Assume_180", Evaluation, Overlapping,
     In<Overlap>([](World& W) { Overlap_Window(W).Mnu_180_Click(); })},
    // The profile window comes forward and draws its record's chart again,
    // with its automatic axes; the overlap window's evaluation stays as it
    // was.
    {"Single_Leg_Profiles",
     {Chart, Chart_Axes},
     Overlapping,
     In<Overlap>([](World& W) { Overlap_Window(W).Mnu_Single->trigger(); }),
     Active<Profiles>()},
};

INSTANTIATE_TEST_SUITE_P(Overlap_Window, State_Effects, testing::ValuesIn(Overlap_Rows), Row_Name);

// ---- Comparison window ------------------------------------------------------------------------

void Key_Click(QWidget* Target, int Key) {
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier);
    QApplication::sendEvent(Target, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier);
    QApplication::sendEvent(Target, &Release);
}

const std::vector<Effect_Row> Comparison_Rows{
    {"Calculate", {}, Comparing, In<RQK_Frm>([](World& W) {
         Comparison_Window(W).Cmd_Calc_Click();
     })},
    // Opening a comparison file replaces the list.
    {"Open",
     {Compare},
     [](World& W) -> platform::Mdi_Form& {
         Comparison_File File;
         File.Header.Annual_Cost = 25000000;
         File.Header.Replacement_Cost = 40000000;
         File.Header.Interest_Rate = 80000;
         File.Current = Entry("Filed old", 1.7f, Rectangular);
         File.Optional = Entry("Filed new", 1.1f, Offset);
         std::string Error;
         Write_Comparison_File(W.Data + "field.rqk", File, Error);
         return Comparing(W);
     },
     In<RQK_Frm>([](World& W) {
         W.Script->Answer_File(QString::fromStdString(W.Data + "field.rqk"));
         Comparison_Window(W).Open_Comparison();
     }),
     [](World& W) { EXPECT_EQ(W.State.Compare.Compare_List.at(1).Description, "Filed old"); }},
    {"Save",
     {},
     Comparing,
     In<RQK_Frm>([](World& W) {
         Comparison_Window(W).Cmd_Calc_Click();
         W.Script->Answer_File(QString::fromStdString(W.Data + "saved.rqk"));
         Comparison_Window(W).Save_Comparison();
     }),
     Wrote("saved.rqk")},
    {"Print",
     {Reports},
     Comparing,
     In<RQK_Frm>([](World& W) {
         Comparison_Window(W).Cmd_Calc_Click();
         Comparison_Window(W).Print_Comparison();
     }),
     Printed()},
    {"Activation",
     {},
     [](World& W) -> platform::Mdi_Form& {
         Comparing(W);
         return W.Grids();
     },
     [](World& W) { W.Activate(Comparison_Window(W)); },
     Active<RQK_Frm>()},
    {"Print_Survey_Form",
     {Reports},
     Comparing,
     In<RQK_Frm>([](World& W) { Comparison_Window(W).Print_Audit_Form(); }),
     Printed()},
    {"Select_By_Click",
     {},
     Comparing,
     In<RQK_Frm>([](World& W) {
         RQK_Frm& R = Comparison_Window(W);
         R.ListEx2->setCurrentItem(R.ListEx2->topLevelItem(2));
         R.ListEx2_Click();
     }),
     [](World& W) { EXPECT_EQ(Comparison_Window(W).Opt_Sys_Index, 3); }},
    {"Select_By_Keyboard",
     {},
     Comparing,
     In<RQK_Frm>([](World& W) {
         RQK_Frm& R = Comparison_Window(W);
         R.ListEx1->setFocus();
         Key_Click(R.ListEx1, Qt::Key_Down);
         Key_Click(R.ListEx2, Qt::Key_Up);
     }),
     [](World& W) {
         EXPECT_EQ(Comparison_Window(W).Cur_Sys_Index, 2);
         EXPECT_EQ(Comparison_Window(W).Opt_Sys_Index, 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Comparison_Window, State_Effects, testing::ValuesIn(Comparison_Rows),
                         Row_Name);

} // namespace
} // namespace olpra
