// The comparison window: its lists and their pictures, the analysis and its
// refusals, the commands' enabled states, comparison files and printing,
// with a main window and scripted dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/tembrika.h"
#include "app/working_windows.h"
#include "common/state.h"
#include "comparison/compare_list.h"
#include "comparison/rqk_file.h"
#include "comparison/rqk_frm.h"
#include "comparison/system_icons.h"
#include "platform/dialogs.h"
#include "platform/settings_store.h"
#include "support/kept_recorder.h"

namespace olpra {
namespace {

namespace fs = std::filesystem;

// The spacing and window texts default to typical values; the list shows every text as it is
// given.
Compare_Entry Entry(const std::string& Description, float SC, std::int16_t Type,
                    const std::string& Spacing = "40.0 x 35.0",
                    const std::string& Window = " (5%)") {
    Compare_Entry E;
    E.Description = Description;
    E.Spacing_Text = Spacing;
    E.SC = SC;
    E.SC_Window_Text = Window;
    E.System_Type = Type;
    return E;
}

std::string Bytes_Of(const fs::path& Path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& Path, const std::string& Bytes) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Each test gets a temporary program folder, settings read from an in-memory store, a shown main
// window and scripted dialogs. Cur_Dir points into the temporary folder, which is where the open
// dialog is expected to start.
class Comparison_Window : public testing::Test {
protected:
    Comparison_Window() {
        Program.Program_Folder = Dir.path().toStdString() + "/";
        Program.Program_Drive = "/";
        Read_Settings(State.Settings, Store, Program);
        Main = std::make_unique<TEMBRIKA>(State, Store, Program, QString());
        Main->resize(1000, 800);
        Main->show();
        State.Shell.Cur_Dir = Dir.path().toStdString() + "/";
    }

    // The printer factory counts each printer it makes and records its output into Printed.
    // Replace is copied into the services here, so a test must set it before calling Open.
    // Form_Load runs before the window becomes a child of the main window.
    RQK_Frm& Open() {
        RQK_Frm_Services Services;
        Services.Main = Main.get();
        Services.Make_Printer = [this] {
            ++Printers_Made;
            return std::make_unique<test::Kept_Recorder>(Printed);
        };
        Services.Replace_File = Replace;
        Window = new RQK_Frm(State, Services);
        Window->Form_Load();
        Main->Show_Child(Window);
        return *Window;
    }

    // Adds to the shared comparison list that the window's lists are filled from.
    void Append(const Compare_Entry& E) { Append_Compare_Entry(State.Compare, E); }

    // Two overlaps, SC 1.5 and 1.2.
    RQK_Frm& Open_With_Two() {
        Append(Entry("ROTOR 3.5 nozzle 45 psi", 1.5f, 1));
        Append(Entry("SPRAY 12 ft 30 psi", 1.2f, 2));
        return Open();
    }

    // Makes a row current in each list, row numbers starting at 0.
    void Select(int Current_Row, int Optional_Row) {
        Window->ListEx1->setCurrentItem(Window->ListEx1->topLevelItem(Current_Row));
        Window->ListEx2->setCurrentItem(Window->ListEx2->topLevelItem(Optional_Row));
    }

    void Type(const QString& Annual, const QString& Replacement, const QString& Interest) {
        Window->Txt_Old[0]->setText(Annual);
        Window->Txt_Old[1]->setText(Replacement);
        Window->Txt_Old[2]->setText(Interest);
    }

    // The texts of the three columns of one row.
    static QStringList Row(const QTreeWidget& List, int Index) {
        const QTreeWidgetItem* Item = List.topLevelItem(Index);
        return {Item->text(0), Item->text(1), Item->text(2)};
    }

    // Cmd_Print, Mnu_Print, Mnu_Save and the toolbar's Save, enabled or not.
    std::vector<bool> Result_Commands() const {
        return {Window->Cmd_Print->isEnabled(), Window->Mnu_Print->isEnabled(),
                Window->Mnu_Save->isEnabled(), Window->Buttons.at("Save")->isEnabled()};
    }

    // Index 0 is the savings line and 1 the return line.
    QColor Colour(int I) const {
        return Window->Lbl_Tot[static_cast<std::size_t>(I)]->palette().color(QPalette::WindowText);
    }

    QTemporaryDir Dir;
    Program_Folder_Info Program;
    Program_State State;
    platform::Memory_Settings_Store Store;
    // Answers dialogs and logs the messages, beeps and dialogs shown.
    platform::Scoped_Script Script;
    std::unique_ptr<TEMBRIKA> Main;
    RQK_Frm* Window = nullptr;
    // Operations recorded by every printer that Open's factory made.
    std::vector<platform::Recorded_Op> Printed;
    int Printers_Made = 0;
    // Handed to each window at Open; it is empty unless a test sets it.
    Profile_Replacer Replace;
};

// ---- The lists ---------------------------------------------------------------------

TEST_F(Comparison_Window, Lists_Every_Entry_Twice_And_Adds_Later_Ones_On_Activation) {
    Append(Entry("ROTOR", 1.3f, 1));
    Append(Entry("Double", 1.25f, 7));
    // A type outside 1 to 6 and empty texts, as an entry from a damaged file might have.
    Append(Entry("From a damaged file", 2.0f, 99, "", ""));
    RQK_Frm& W = Open();
    for (const QTreeWidget* List : {W.ListEx1, W.ListEx2}) {
        ASSERT_EQ(List->topLevelItemCount(), 3);
        EXPECT_EQ(Row(*List, 0), (QStringList{"ROTOR", "40.0 x 35.0", "1.3 (5%)"}));
        EXPECT_EQ(Row(*List, 1), (QStringList{"Double", "40.0 x 35.0", "1.25 (5%)"}));
        // The third column joins the SC, written in its shortest form, with the window text; with
        // no window text only "2" is left.
        EXPECT_EQ(Row(*List, 2), (QStringList{"From a damaged file", "", "2"}));
        EXPECT_TRUE(List->topLevelItem(0)->textAlignment(2) & Qt::AlignRight);
        EXPECT_FALSE(List->rootIsDecorated());
        const auto Picture = [List](int I) {
            return List->topLevelItem(I)
                ->icon(0)
                .pixmap(System_Icon_Size)
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        EXPECT_EQ(Picture(0), System_Type_Image(1));
        // A double row and an unknown type get the generic picture.
        EXPECT_EQ(Picture(1), System_Type_Image(0));
        EXPECT_EQ(Picture(2), System_Type_Image(0));
    }
    // Nothing is selected, nothing computed, nothing to print or save.
    EXPECT_EQ(Result_Commands(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(W.Lbl_Tot[0]->text().isEmpty());

    // Two appended while the window was in the background come at the end,
    // in the order added, once.
    Append(Entry("Later one", 1.1f, 3));
    Append(Entry("Later two", 1.4f, 6, "100.0' x 60.0'", " (9.0 SQ Feet)"));
    // Calling Form_Activate twice shows that each new entry is added only once.
    W.Form_Activate();
    W.Form_Activate();
    for (const QTreeWidget* List : {W.ListEx1, W.ListEx2}) {
        ASSERT_EQ(List->topLevelItemCount(), 5);
        EXPECT_EQ(Row(*List, 3)[0], "Later one");
        EXPECT_EQ(Row(*List, 4), (QStringList{"Later two", "100.0' x 60.0'", "1.4 (9.0 SQ Feet)"}));
    }
}

TEST_F(Comparison_Window, Columns_Sit_At_The_Scaled_Tab_Positions) {
    // Each column scales with the argument, 385/8 = 48.125 and 175/8 = 21.875 per unit; for 6,
    // 21.875 × 6 = 131.25 gives 131.
    EXPECT_EQ(List_Column_Widths(8), (std::array<int, 2>{385, 175}));
    // 48.125 x 6 = 288.75 rounds up.
    EXPECT_EQ(List_Column_Widths(6), (std::array<int, 2>{289, 131}));
}

TEST(System_Icons, Each_Type_Has_Its_Own_Framed_Picture) {
    std::vector<QImage> Pictures;
    // Each of types 0 to 6 must be 17 by 13, framed in black, and differ from all the types before
    // it.
    for (int Type = 0; Type <= 6; ++Type) {
        const QImage I = System_Type_Image(Type);
        ASSERT_EQ(I.size(), QSize(17, 13));
        // The black frame, every pixel of it.
        for (int X = 0; X < 17; ++X) {
            for (int Y : {0, 12}) {
                ASSERT_EQ(I.pixel(X, Y), 0xff000000u) << Type << ": " << X << "," << Y;
            }
        }
        for (int Y = 0; Y < 13; ++Y) {
            for (int X : {0, 16}) {
                ASSERT_EQ(I.pixel(X, Y), 0xff000000u) << Type << ": " << X << "," << Y;
            }
        }
        for (const QImage& Other : Pictures) {
            EXPECT_NE(I, Other) << Type;
        }
        Pictures.push_back(I);
    }
    // Types outside 0 to 6 fall back to type 0's picture.
    EXPECT_EQ(System_Type_Image(7), System_Type_Image(0));
    EXPECT_EQ(System_Type_Image(-3), System_Type_Image(0));
    // The rectangle: heads black at its corners, grey lateral between, white
    // elsewhere inside.
    const QImage R = System_Type_Image(1);
    for (int Y = 1; Y < 12; ++Y) {
        for (int X = 1; X < 16; ++X) {
            const bool Head = ((Y >= 2 && Y <= 4) || (Y >= 8 && Y <= 10)) &&
                              ((X >= 2 && X <= 4) || (X >= 12 && X <= 14));
            const bool Lateral = (Y == 3 || Y == 9) && X >= 5 && X <= 11;
            const QRgb Expected = Head ? 0xff000000u : Lateral ? 0xff808080u : 0xffffffffu;
            ASSERT_EQ(R.pixel(X, Y), Expected) << X << "," << Y;
        }
    }
}

// ---- The analysis ----------------------------------------------------------------

TEST_F(Comparison_Window, Calculate_Refuses_In_Order_And_Changes_No_Command) {
    struct Case {
        const char* Label;
        int Current_Row; // -1: none selected
        int Optional_Row;
        const char* Annual;
        const char* Replacement;
        const char* Message;
        int Focus_Box;
    } Cases[] = {
        {"nothing selected", -1, -1, "", "", "No current system selected", 0},
        {"no optional system", 0, -1, "3000", "1000", "No optional system selected", 0},
        {"no annual cost", 0, 1, "abc", "1000", "Need Current Cost", 0},
        {"no replacement cost", 0, 1, "3000", "", "Need Replacement Cost", 1},
    };
    // Each case opens a fresh window with the two entries. At its end it closes the window and
    // empties the list, so the next Open_With_Two again starts from exactly two entries.
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Label);
        RQK_Frm& W = Open_With_Two();
        Main->activateWindow();
        if (K.Current_Row >= 0) {
            W.ListEx1->setCurrentItem(W.ListEx1->topLevelItem(K.Current_Row));
        }
        if (K.Optional_Row >= 0) {
            W.ListEx2->setCurrentItem(W.ListEx2->topLevelItem(K.Optional_Row));
        }
        Type(K.Annual, K.Replacement, "");
        // Focus starts on the third box so that a move to the box named by the refusal can be
        // seen.
        W.Txt_Old[2]->setFocus();
        Script->Clear_Log();
        W.Cmd_Calc_Click();
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1U);
        EXPECT_EQ(Messages[0].Text, K.Message);
        EXPECT_EQ(Messages[0].Title, "OLPRA");
        EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
        // Each refusal shows one message and beeps once.
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(Result_Commands(), (std::vector<bool>{false, false, false, false}));
        EXPECT_TRUE(W.Lbl_Tot[0]->text().isEmpty());
        // Focus is checked only when there is a focus widget, and there may be none while the test
        // window is not active.
        if (QApplication::focusWidget() != nullptr) {
            EXPECT_EQ(QApplication::focusWidget(),
                      W.Txt_Old[static_cast<std::size_t>(K.Focus_Box)]);
        }
        W.Mnu_Exit_Click();
        State.Compare = {};
    }
}

TEST_F(Comparison_Window, Results_Read_In_Green_For_Savings_And_Red_For_Losses) {
    struct Case {
        const char* Label;
        int Current_Row;
        int Optional_Row;
        const char* Interest;
        const char* Savings;
        const char* Return;
        QColor Colour;
    } Cases[] = {
        {"better optional system", 0, 1, "", "Annual Savings = $600", "ROI = 1.7 Years",
         QColor(0, 128, 0)},
        {"at 10 percent", 0, 1, "10", "Annual Savings = $600", "ROI = 1.9 Years",
         QColor(0, 128, 0)},
        {"swapped", 1, 0, "", "Annual Savings = ($750)", "No Return", QColor(255, 0, 0)},
        {"the same entry twice", 0, 0, "", "Annual Savings = $0", "No Return", QColor(0, 128, 0)},
    };
    // One window serves every case. $0 still reads green; only a loss turns red.
    RQK_Frm& W = Open_With_Two();
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Label);
        Select(K.Current_Row, K.Optional_Row);
        Type("3000", "1000", K.Interest);
        W.Mnu_Calc->trigger();
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_EQ(W.Lbl_Tot[0]->text(), K.Savings);
        EXPECT_EQ(W.Lbl_Tot[1]->text(), K.Return);
        EXPECT_EQ(Colour(0), K.Colour);
        EXPECT_EQ(Colour(1), K.Colour);
        EXPECT_EQ(Result_Commands(), (std::vector<bool>{true, true, true, true}));
        // The indices are one-based, so row 0 is system 1.
        EXPECT_EQ(W.Cur_Sys_Index, K.Current_Row + 1);
        EXPECT_EQ(W.Opt_Sys_Index, K.Optional_Row + 1);
    }
}

// Keys posted to a list as the keyboard delivers them: press and release.
void Post_Keys(QWidget* Target, const std::vector<QKeyCombination>& Keys) {
    // Events are posted, not sent, and then processed together, so the list handles them through
    // the event loop as keyboard input; Space also carries its text.
    for (const QKeyCombination Key : Keys) {
        for (const QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QCoreApplication::postEvent(
                Target,
                new QKeyEvent(Type, Key.key(), Key.keyboardModifiers(),
                              Key.key() == Qt::Key_Space ? QStringLiteral(" ") : QString()));
        }
    }
    QCoreApplication::processEvents();
}

TEST_F(Comparison_Window, Keyboard_Selection_Picks_The_Systems_That_Calculate_Compares) {
    Append(Entry("Old rotors", 1.5f, 1));
    Append(Entry("New sprays", 1.2f, 2));
    Append(Entry("Layout", 1.0f, 6));
    struct Case {
        const char* Label;
        std::vector<QKeyCombination> Current_Keys;
        std::vector<QKeyCombination> Optional_Keys;
        int Current_Row;
        int Optional_Row;
        const char* Savings;
        const char* Return;
    } Cases[] = {
        // The focus makes the first row current without selecting it; Space
        // selects it.
        {"Space on the first rows",
         {Qt::Key_Space},
         {Qt::Key_Down, Qt::Key_Space},
         0,
         1,
         "Annual Savings = $600",
         "ROI = 1.7 Years"},
        {"arrows",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         {Qt::Key_Down, Qt::Key_Down},
         1,
         2,
         "Annual Savings = $500",
         "ROI = 2.0 Years"},
        {"End and Home",
         {Qt::Key_End, Qt::Key_Home},
         {Qt::Key_Home, Qt::Key_End},
         0,
         2,
         "Annual Savings = $1,000",
         "ROI = 1.0 Years"},
        {"a row unselected and selected again",
         {Qt::Key_Down, Qt::ControlModifier | Qt::Key_Space, Qt::Key_Space},
         {Qt::Key_End, Qt::Key_Up, Qt::Key_Up},
         1,
         0,
         "Annual Savings = ($750)",
         "No Return"},
    };
    // The SCs are 1.5, 1.2 and 1.0. Rows 1 and 2 save 3000 × (1 − 1.0/1.2) = 500 and pay 1000 in 2
    // years. Rows 0 and 2 save 1000 and pay it in 1 year. Rows 1 and 0 lose 750.
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Label);
        RQK_Frm& W = Open();
        Main->activateWindow();
        QApplication::setActiveWindow(Main.get());
        Type("3000", "1000", "");
        // Snapshots of the shared state, to show that picking and calculating leave it as it was.
        const Compare_State List_Before = State.Compare;
        const Spacing_Inputs Spacing_Before = State.Spacing;
        for (QTreeWidget* List : {W.ListEx1, W.ListEx2}) {
            const bool Current = List == W.ListEx1;
            List->setFocus(Qt::TabFocusReason);
            // What a window without focus would not do: the focus makes a
            // row current.
            if (List->currentItem() == nullptr) {
                QFocusEvent In(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(List, &In);
            }
            ASSERT_TRUE(List->selectedItems().isEmpty());
            for (const QKeyCombination Key : Current ? K.Current_Keys : K.Optional_Keys) {
                Post_Keys(List, {Key});
                // After every key the index follows the selected row.
                const int Row = List->indexOfTopLevelItem(List->selectedItems().value(0));
                if (Row >= 0) {
                    EXPECT_EQ(Current ? W.Cur_Sys_Index : W.Opt_Sys_Index, Row + 1)
                        << QKeySequence(Key).toString().toStdString();
                }
            }
            EXPECT_EQ(List->indexOfTopLevelItem(List->selectedItems().value(0)),
                      Current ? K.Current_Row : K.Optional_Row);
        }
        W.Cmd_Calc->click();
        EXPECT_TRUE(Script->Messages().empty());
        EXPECT_EQ(W.Cur_Sys_Index, K.Current_Row + 1);
        EXPECT_EQ(W.Opt_Sys_Index, K.Optional_Row + 1);
        EXPECT_EQ(W.Lbl_Tot[0]->text(), K.Savings);
        EXPECT_EQ(W.Lbl_Tot[1]->text(), K.Return);
        // Picking and calculating change nothing of the shared state.
        EXPECT_EQ(State.Compare.Compare_Count, List_Before.Compare_Count);
        EXPECT_EQ(State.Compare.Compare_List, List_Before.Compare_List);
        EXPECT_EQ(State.Spacing, Spacing_Before);
        W.Mnu_Exit_Click();
        QCoreApplication::processEvents();
    }
}

TEST_F(Comparison_Window, Enter_Moves_Through_The_Boxes_And_Calculates_In_The_Last) {
    RQK_Frm& W = Open_With_Two();
    Main->activateWindow();
    Select(0, 1);
    Type("3000", "1000", "");
    W.Txt_Old[0]->setFocus();
    QTest::keyClick(W.Txt_Old[0], Qt::Key_Return);
    EXPECT_TRUE(W.Lbl_Tot[0]->text().isEmpty()) << "Enter in the cost box only moves on";
    // 13 is the carriage-return code; true means the window handled the key and the box does not
    // get it.
    EXPECT_TRUE(W.Txt_Old_KeyPress(1, 13));
    EXPECT_TRUE(W.Lbl_Tot[0]->text().isEmpty());
    EXPECT_FALSE(W.Txt_Old_KeyPress(1, 'a')) << "other keys reach the box";
    // Enter in the last box calculates, and the focus goes back to the first box.
    QTest::keyClick(W.Txt_Old[2], Qt::Key_Enter);
    EXPECT_EQ(W.Lbl_Tot[0]->text(), "Annual Savings = $600");
    EXPECT_TRUE(W.Txt_Old[2]->text().isEmpty()) << "the Enter key itself is dropped";
    if (QApplication::focusWidget() != nullptr) {
        EXPECT_EQ(QApplication::focusWidget(), W.Txt_Old[0]);
    }
    W.Txt_Old[1]->setText("1000");
    // Getting focus selects the whole text of the box.
    W.Txt_Old_GotFocus(1);
    EXPECT_EQ(W.Txt_Old[1]->selectedText(), "1000");
}

// ---- Enabled states and Clear ------------------------------------------------------

TEST_F(Comparison_Window, A_Cost_Box_Change_Disables_Print_And_File_Save_Only_And_Clear_All_Four) {
    RQK_Frm& W = Open_With_Two();
    Select(0, 1);
    Type("3000", "1000", "");
    W.Cmd_Calc->click();
    ASSERT_EQ(Result_Commands(), (std::vector<bool>{true, true, true, true}));

    // Editing a box turns off Cmd_Print and Mnu_Save but leaves Mnu_Print and the toolbar Save on.
    W.Txt_Old[2]->setText("5");
    EXPECT_EQ(Result_Commands(), (std::vector<bool>{false, true, false, true}));

    // A refused analysis changes none of the four.
    W.Txt_Old[0]->setText("0");
    W.Cmd_Calc_Click();
    EXPECT_EQ(Result_Commands(), (std::vector<bool>{false, true, false, true}));

    W.Txt_Old[0]->setText("3000");
    W.Cmd_Calc_Click();
    const QString Savings = W.Lbl_Tot[0]->text();
    // Clear empties the shared list and both lists and turns off all four commands.
    W.Cmd_Clear->click();
    EXPECT_EQ(State.Compare.Compare_Count, 0);
    EXPECT_EQ(W.ListEx1->topLevelItemCount(), 0);
    EXPECT_EQ(W.ListEx2->topLevelItemCount(), 0);
    EXPECT_EQ(Result_Commands(), (std::vector<bool>{false, false, false, false}));
    // The boxes, the result lines and the indices stay.
    EXPECT_EQ(W.Txt_Old[0]->text(), "3000");
    EXPECT_EQ(W.Lbl_Tot[0]->text(), Savings);
    EXPECT_EQ(W.Cur_Sys_Index, 1);
    EXPECT_EQ(W.Opt_Sys_Index, 2);

    // After Clear a new layout becomes entry 1 and the one row of each list.
    Append(Entry("Layout A", 1.2f, 6));
    W.Form_Activate();
    ASSERT_EQ(W.ListEx1->topLevelItemCount(), 1);
    ASSERT_EQ(W.ListEx2->topLevelItemCount(), 1);
    EXPECT_EQ(Row(*W.ListEx1, 0)[0], "Layout A");
    // Printing after Clear, had it been reached, finds no stale entry.
    W.Print_Comparison();
    EXPECT_EQ(Printers_Made, 0);
}

// ---- Comparison files ----------------------------------------------------------------

TEST_F(Comparison_Window, Open_Replaces_List_Boxes_And_Rows_Then_Calculates) {
    Comparison_File File;
    File.Header.Annual_Cost = 25000000;      // 2500
    File.Header.Replacement_Cost = 40000000; // 4000
    File.Header.Interest_Rate = 80000;       // 8
    File.Current = Entry("Old heads", 1.6f, 1);
    File.Optional = Entry("New layout", 1.2f, 6, "100.0' x 60.0'", " (9.0 SQ Feet)");
    const fs::path Path = fs::path(Dir.path().toStdString()) / "field.RQK";
    std::string Error;
    ASSERT_TRUE(Write_Comparison_File(Path, File, Error)) << Error;

    // Five entries already listed, to show that opening a file replaces the list rather than
    // adding to it.
    for (int I = 0; I < 5; ++I) {
        Append(Entry("Entry " + std::to_string(I), 1.3f, 2));
    }
    RQK_Frm& W = Open();
    Script->Answer_File(QString::fromStdString(Path.string()));
    W.Buttons.at("Open")->trigger();
    // The window remembers the path it opened.
    EXPECT_EQ(W.Compare_File, Path.string());
    ASSERT_EQ(State.Compare.Compare_Count, 2);
    EXPECT_EQ(State.Compare.Compare_List[1], File.Current);
    EXPECT_EQ(State.Compare.Compare_List[2], File.Optional);
    for (const QTreeWidget* List : {W.ListEx1, W.ListEx2}) {
        ASSERT_EQ(List->topLevelItemCount(), 2);
        EXPECT_EQ(Row(*List, 0)[0], "Old heads");
        EXPECT_EQ(Row(*List, 1)[2], "1.2 (9.0 SQ Feet)");
    }
    EXPECT_EQ(W.ListEx1->indexOfTopLevelItem(W.ListEx1->selectedItems().value(0)), 0);
    EXPECT_EQ(W.ListEx2->indexOfTopLevelItem(W.ListEx2->selectedItems().value(0)), 1);
    EXPECT_EQ(W.Cur_Sys_Index, 1);
    EXPECT_EQ(W.Opt_Sys_Index, 2);
    // The header amounts come back as box text: 25000000 gives "2500" and 80000 gives "8".
    EXPECT_EQ(W.Txt_Old[0]->text(), "2500");
    EXPECT_EQ(W.Txt_Old[1]->text(), "4000");
    EXPECT_EQ(W.Txt_Old[2]->text(), "8");
    EXPECT_EQ(W.Lbl_Tot[0]->text(), "Annual Savings = $625");
    EXPECT_EQ(W.Lbl_Tot[1]->text(), "ROI = 9.3 Years");
    EXPECT_EQ(Result_Commands(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(Script->Messages().empty());
    // The dialog starts in the data folder.
    EXPECT_EQ(Script->Log().front().What, platform::Shown::Kind::Open_File);
    EXPECT_EQ(Script->Log().front().Text.toStdString(), State.Shell.Cur_Dir);
}

TEST_F(Comparison_Window, A_Damaged_File_Leaves_List_Window_And_Print_As_They_Were) {
    Comparison_File File;
    File.Header.Annual_Cost = 30000000;
    File.Header.Replacement_Cost = 10000000;
    File.Current = Entry("A", 1.5f, 1);
    File.Optional = Entry("B", 1.2f, 2);
    std::string Error;
    const std::string Good = *Encode_Comparison(File, Error);
    std::string Lower = Good;
    Lower.replace(0, 8, "version2");
    std::string Bad_Type = Good;
    // This is the low byte of the little-endian type; the high byte is already 0 for type 2.
    Bad_Type[Bad_Type.size() - 2] = 9; // the optional system's type
    struct Case {
        const char* Label;
        std::string Bytes;
        QString Message;
    } Cases[] = {
        {"small letters", Lower, "bad.rqk cannot be opened: it is not a comparison file."},
        {"cut in the second record", Good.substr(0, Good.size() - 3),
         "bad.rqk cannot be opened: it is too short: entry 2 is cut off."},
        {"a bad system type", Bad_Type,
         "bad.rqk cannot be opened: entry 2 is damaged (system type 9)."},
        {"bytes after the end", Good + "x",
         "bad.rqk cannot be opened: it goes on after its second entry."},
        {"empty", "", "bad.rqk cannot be opened: it is empty."},
    };

    RQK_Frm& W = Open_With_Two();
    Select(0, 1);
    Type("3000", "1000", "");
    W.Cmd_Calc_Click();
    const Compare_State Before = State.Compare;
    const QString Savings = W.Lbl_Tot[0]->text();
    const fs::path Path = fs::path(Dir.path().toStdString()) / "bad.rqk";
    // Each message is the file name, "cannot be opened:", the decoder's reason and a full stop.
    // Every case must leave the list, the boxes, the result lines and the commands as the accepted
    // analysis left them.
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Label);
        Put(Path, K.Bytes);
        Script->Clear_Log();
        Script->Answer_File(QString::fromStdString(Path.string()));
        W.Mnu_Open->trigger();
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 1U);
        EXPECT_EQ(Messages[0].Text, K.Message);
        EXPECT_EQ(Messages[0].Title, "OLPRA");
        EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
        EXPECT_EQ(Script->Beeps(), 1);
        EXPECT_EQ(State.Compare.Compare_Count, Before.Compare_Count);
        EXPECT_EQ(State.Compare.Compare_List, Before.Compare_List);
        EXPECT_EQ(W.ListEx1->topLevelItemCount(), 2);
        EXPECT_EQ(W.ListEx2->topLevelItemCount(), 2);
        EXPECT_EQ(W.Txt_Old[0]->text(), "3000");
        EXPECT_EQ(W.Lbl_Tot[0]->text(), Savings);
        EXPECT_EQ(Result_Commands(), (std::vector<bool>{true, true, true, true}));
    }

    // Cancel changes nothing and says nothing.
    Script->Clear_Log();
    Script->Answer_File(std::nullopt);
    W.Open_Comparison();
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_EQ(State.Compare.Compare_List, Before.Compare_List);
}

TEST_F(Comparison_Window, Save_Writes_The_Boxes_As_Typed_And_Asks_Before_Replacing) {
    RQK_Frm& W = Open_With_Two();
    Select(0, 1);
    Type("1500", "4000", "7.5");
    W.Cmd_Calc_Click();
    // Typed after the analysis: saved as typed, the leading number.
    W.Txt_Old[1]->setText("4,000");
    const fs::path Path = fs::path(Dir.path().toStdString()) / "saved.rqk";
    Script->Answer_File(QString::fromStdString(Path.string()));
    W.Buttons.at("Save")->trigger();
    EXPECT_TRUE(Script->Messages().empty()) << "a new file is not asked about";
    Comparison_File Expected;
    Expected.Header.Annual_Cost = 15000000;
    // "4,000" reads as 4, which is stored as 40000.
    Expected.Header.Replacement_Cost = 40000;
    Expected.Header.Interest_Rate = 75000;
    Expected.Current = State.Compare.Compare_List[1];
    Expected.Optional = State.Compare.Compare_List[2];
    std::string Error;
    const std::string Written = *Encode_Comparison(Expected, Error);
    EXPECT_EQ(Bytes_Of(Path), Written);
    EXPECT_EQ(W.Compare_File, Path.string());

    // No keeps the file; Yes replaces it.
    Type("9000", "4000", "7.5");
    Script->Clear_Log();
    // The chained answer replies to the overwrite question that follows the file dialog.
    Script->Answer_File(QString::fromStdString(Path.string())).Answer(platform::Msg_Result::No);
    W.Save_Comparison();
    const auto Asked = Script->Messages();
    ASSERT_EQ(Asked.size(), 1U);
    EXPECT_EQ(Asked[0].Text, "File Exists, Overwrite?");
    EXPECT_EQ(Asked[0].Title, "OLPRA Irrigation Survey");
    EXPECT_EQ(Asked[0].Icon, platform::Msg_Icon::Critical);
    EXPECT_EQ(Asked[0].Buttons, platform::Msg_Buttons::Yes_No);
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_EQ(Bytes_Of(Path), Written);
    // The dialog proposes the last file.
    EXPECT_EQ(Script->Log().front().File_Name.toStdString(), Path.string());

    Script->Answer_File(QString::fromStdString(Path.string())).Answer(platform::Msg_Result::Yes);
    W.Save_Comparison();
    const Comparison_Read Back = Read_Comparison_File(Path);
    ASSERT_TRUE(Back.File.has_value()) << Back.Message;
    EXPECT_EQ(Back.File->Header.Annual_Cost, 90000000);

    // A replacement that fails says so and keeps the old file.
    const std::string Old = Bytes_Of(Path);
    // Set before the window is reopened, because Open copies Replace into the window's services.
    Replace = [](const fs::path&, const std::string&, std::string& Why) {
        Why = "Disk full";
        return false;
    };
    W.Mnu_Exit_Click();
    RQK_Frm& Again = Open();
    Select(0, 1);
    Type("3000", "1000", "");
    Again.Cmd_Calc_Click();
    Script->Clear_Log();
    Script->Answer_File(QString::fromStdString(Path.string())).Answer(platform::Msg_Result::Yes);
    Again.Save_Comparison();
    const auto Told = Script->Messages();
    // Two messages: the overwrite question, answered Yes, and then the replacer's reason.
    ASSERT_EQ(Told.size(), 2U);
    EXPECT_EQ(Told[1].Text, "Disk full");
    EXPECT_EQ(Bytes_Of(Path), Old);
}

// ---- Printing ---------------------------------------------------------------------------

TEST_F(Comparison_Window, Print_Prints_The_Analysis_Of_The_Picked_Systems_And_The_Form) {
    RQK_Frm& W = Open_With_Two();
    Select(0, 1);
    Type("3000", "1000", "");
    W.Cmd_Calc_Click();
    W.Cmd_Print->click();
    // One printer is made for each print.
    EXPECT_EQ(Printers_Made, 1);
    bool Named = false;
    for (const platform::Recorded_Op& Op : Printed) {
        Named = Named || (Op.What == platform::Recorded_Op::Kind::Text &&
                          Op.Text.contains(QStringLiteral("ROTOR 3.5 nozzle 45 psi")));
    }
    EXPECT_TRUE(Named);
    // Each printout is named after its report, for the file it is printed to.
    ASSERT_FALSE(Printed.empty());
    EXPECT_EQ(Printed.front().What, platform::Recorded_Op::Kind::Begin_Doc);
    EXPECT_EQ(Printed.front().Text, QStringLiteral("economic-analysis"));
    EXPECT_EQ(Printed.back().What, platform::Recorded_Op::Kind::End_Doc);

    Printed.clear();
    // The toolbar Print prints the form rather than the analysis.
    W.Buttons.at("Print")->trigger();
    EXPECT_EQ(Printers_Made, 2);
    ASSERT_FALSE(Printed.empty());
    EXPECT_EQ(Printed.front().Text, QStringLiteral("field-survey-form"));
    EXPECT_EQ(Printed.back().What, platform::Recorded_Op::Kind::End_Doc);

    // The printer setup is cancelled, and nothing is reported.
    Script->Answer_Printer(false);
    W.Buttons.at("Print Set")->trigger();
    EXPECT_EQ(Script->Log().back().What, platform::Shown::Kind::Printer_Setup);
    EXPECT_TRUE(Script->Messages().empty());
}

// The result lines and the printout belong to the systems they name.  A row
// picked after the analysis, or a comparison opened whose own analysis is
// refused, leaves no figures of other systems on screen or on paper.
TEST_F(Comparison_Window, Results_And_Printout_Belong_To_The_Picked_Systems) {
    // Each text piece is followed by '|', so a contains check can match the whole end of a piece.
    const auto Printed_Text = [this] {
        QString Text;
        for (const platform::Recorded_Op& Op : Printed) {
            if (Op.What == platform::Recorded_Op::Kind::Text) {
                Text += Op.Text + QLatin1Char('|');
            }
        }
        return Text;
    };
    Append(Entry("Old heads", 1.6f, 1));
    Append(Entry("New heads", 1.2f, 2));
    Append(Entry("Layout", 0.8f, 6));
    RQK_Frm& W = Open();
    Type("2500", "4000", "8");
    struct Case {
        const char* Label;
        int Current_Row;
        int Optional_Row;
    } Cases[] = {{"another current system", 2, 1}, {"another optional system", 0, 2}};
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Label);
        Select(0, 1);
        W.Cmd_Calc->click();
        ASSERT_EQ(W.Lbl_Tot[0]->text(), "Annual Savings = $625");
        ASSERT_EQ(Result_Commands(), (std::vector<bool>{true, true, true, true}));

        // Picking other rows clears both result lines and turns off the four commands; neither the
        // menu nor Print_Comparison then makes a printer.
        Select(K.Current_Row, K.Optional_Row);
        EXPECT_TRUE(W.Lbl_Tot[0]->text().isEmpty());
        EXPECT_TRUE(W.Lbl_Tot[1]->text().isEmpty());
        EXPECT_EQ(Result_Commands(), (std::vector<bool>{false, false, false, false}));
        const int Made = Printers_Made;
        W.Mnu_Print->trigger();
        W.Print_Comparison();
        EXPECT_EQ(Printers_Made, Made);
    }
    // Calculated for the systems picked now, the printout names them.
    W.Cmd_Calc->click();
    ASSERT_EQ(W.Lbl_Tot[0]->text(), "Annual Savings = $1,250");
    Printed.clear();
    W.Cmd_Print->click();
    EXPECT_TRUE(Printed_Text().contains("Old heads|")) << Printed_Text().toStdString();
    EXPECT_TRUE(Printed_Text().contains("Layout|")) << Printed_Text().toStdString();
    EXPECT_TRUE(Printed_Text().contains("$1,250")) << Printed_Text().toStdString();

    // A comparison file without an annual cost: its analysis is refused.
    Comparison_File File;
    // The header's annual cost is left at its default, so the analysis run after opening is
    // refused.
    File.Header.Replacement_Cost = 40000000;
    File.Current = Entry("Their heads", 1.5f, 1);
    File.Optional = Entry("Their layout", 1.1f, 6);
    const fs::path Path = fs::path(Dir.path().toStdString()) / "nocost.rqk";
    std::string Error;
    ASSERT_TRUE(Write_Comparison_File(Path, File, Error)) << Error;
    Script->Clear_Log();
    Script->Answer_File(QString::fromStdString(Path.string()));
    W.Mnu_Open->trigger();
    const auto Shown = Script->Messages();
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Shown[0].Text, "Need Current Cost");
    EXPECT_TRUE(W.Lbl_Tot[0]->text().isEmpty());
    EXPECT_TRUE(W.Lbl_Tot[1]->text().isEmpty());
    EXPECT_EQ(Result_Commands(), (std::vector<bool>{false, false, false, false}));
    const int Made = Printers_Made;
    W.Print_Comparison();
    EXPECT_EQ(Printers_Made, Made);
}

// ---- In the program ------------------------------------------------------------------------

TEST(Comparison_In_Program, The_Main_Windows_Item_And_Label_Open_One_Window) {
    QTemporaryDir Dir;
    platform::Scoped_Script Script;
    Program_Folder_Info Program;
    Program.Program_Folder = Dir.path().toStdString() + "/";
    Program.Program_Drive = "/";
    Program_State State;
    platform::Memory_Settings_Store Store;
    Read_Settings(State.Settings, Store, Program);
    TEMBRIKA Main(State, Store, Program, QString());
    // Registers the working windows, which is what lets the menu item and label 3 open the
    // comparison.
    Register_Working_Windows(Main, State);
    EXPECT_TRUE(Main.Mnu_Compare->isEnabled());
    EXPECT_TRUE(Main.Lbl_Cmd[3]->isEnabled());
    Append_Compare_Entry(State.Compare, Entry("A", 1.5f, 1));
    Append_Compare_Entry(State.Compare, Entry("B", 1.2f, 2));

    const auto Windows = [&Main] {
        std::vector<RQK_Frm*> Found;
        for (platform::Mdi_Form* F : Main.Children()) {
            if (auto* W = dynamic_cast<RQK_Frm*>(F)) {
                Found.push_back(W);
            }
        }
        return Found;
    };
    // Both ways of opening are used; the second must bring up no second window.
    Main.Mnu_Compare->trigger();
    Main.Lbl_Cmd_Click(3);
    const std::vector<RQK_Frm*> Open = Windows();
    ASSERT_EQ(Open.size(), 1U);
    EXPECT_EQ(Open[0]->ListEx1->topLevelItemCount(), 2);
    EXPECT_EQ(Open[0]->ListEx2->topLevelItemCount(), 2);
    EXPECT_EQ(Open[0]->windowTitle(), "System Comparison");
    EXPECT_EQ(State.Shell.Open_Child_Count, 1);
    // The window is placed at the top left of the main window's work area.
    EXPECT_EQ(Open[0]->Sub_Window()->pos(), QPoint(0, 0));
}

} // namespace
} // namespace olpra
