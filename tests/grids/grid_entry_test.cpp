/*
 * Exercises the full-grid catch entry through its two dialogs. Full_Grid_Test_Info collects the
 * test information and the grid's rows, columns and spacing; its Continue opens a Grid_Data entry
 * window over the same Program_State. That state's Cur_Grid holds each catch amount times a round
 * factor, 1000 for inches and 10 for millimetres in these cases. A platform::Scoped_Script answers
 * message boxes, file questions and modal runs from queued replies in call order, and logs
 * messages and beeps for the checks. Tests either call the handlers directly or post real key,
 * mouse and close events, to show that the widgets route them to those handlers.
 */
#include "grids/grid_data.h"
#include "grids/grid_info.h"

#include <QApplication>
#include <QChar>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRgb>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/cp1252.h"
#include "engine/units.h"
#include "grids/save_grid.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"

namespace olpra {
namespace {

// Builds the state each test starts from, with the unit tables and Unit_System agreeing on one
// system.
Program_State Entry_State(bool Metric = false) {
    Program_State S;
    if (Metric) {
        Set_Metric_Units(S.Units);
        S.Units.Unit_System = Metric_System;
    } else {
        Set_English_Units(S.Units);
        S.Units.Unit_System = English_System;
    }
    // Every slot up to the 60-row and 60-column limit exists, so tests can write past the shown
    // columns.
    S.Grid.Cur_Grid.Redim(0, 60, 0, 60);
    // The value the fixture and most tests start from; the edit cases set 1 instead, and a closed
    // dialog leaves 0.
    S.Grid.Grid_Entry_Mode = 2;
    return S;
}

// The test-information dialog with its size boxes filled and Continue
// pressed; the entry window it opens is left open for the test.
struct Entry_Fixture {
    // Declared first, so it is built before Info takes it and destroyed after Info.
    Program_State S;
    // Scripts the dialogs for the fixture's lifetime; Script-> reaches the log and the queued
    // answers.
    platform::Scoped_Script Script;
    std::unique_ptr<Full_Grid_Test_Info> Info;

    explicit Entry_Fixture(int Rows, int Cols, bool Metric = false) : S(Entry_State(Metric)) {
        Info = std::make_unique<Full_Grid_Test_Info>(S, Grid_Entry_Hooks{});
        Info->Txt_Row_Col[0]->setText(QString::number(Rows));
        Info->Txt_Row_Col[1]->setText(QString::number(Cols));
        Info->Txt_CATSTEP->setText(QStringLiteral("1"));
        // The one queued modal answer is taken by the entry window that Continue runs. Returning 0
        // ends that run at once, so Continue returns and the window stays reachable through
        // Entry_Window().
        Script->On_Modal([](QDialog&) { return 0; });
        Info->Cmd_Continue_Click();
    }
    // Valid only after a Continue that opened the window; the pointer is dereferenced unchecked.
    Grid_Data& E() { return *Info->Entry_Window(); }
    float Cell(int R, int C) const { return S.Grid.Cur_Grid(R, C); }
    // List items are 0-based and columns 1-based, so column C is item C - 1.
    QString Line(int C) { return E().Ctch_Amts->item(C - 1)->text(); }
};

// Types an amount and presses Enter in the amount box.
void Enter_Amount(Grid_Data& E, const QString& Text) {
    E.Txt_Amt->setText(Text);
    // 13 is the Enter character code; the handler is called directly, so no key event or focus is
    // needed.
    E.Txt_Amt_KeyPress(13);
}

// Types Keys one by one into the amount box as the keyboard would.
QString Type_Keys(Grid_Data& E, const QString& Keys) {
    // Cleared first, so the result shows only what these keys let through.
    E.Txt_Amt->clear();
    for (const QChar K : Keys) {
        // Key code 0 with the character as text, so the box's key filter judges the character
        // alone.
        QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString(K));
        QApplication::sendEvent(E.Txt_Amt, &Press);
    }
    return E.Txt_Amt->text();
}

// The colours found in the square of map cell (Row, Col), in pixels.
std::set<QRgb> Cell_Colours(Grid_Data& E, int Row, int Col, bool Composed = true) {
    // The composed image adds the overlays, the red current-cell mark and the pointer guides, to
    // the drawn map; pass false to see the map alone.
    const QImage Img = Composed ? E.Pic_Grid->Composed_Image() : E.Pic_Grid->Image();
    const double W = E.Map_Cell_Width();
    const double H = E.Map_Cell_Height();
    std::set<QRgb> Found;
    // Cell (Row, Col) spans pixels (Col + 1) * W to (Col + 2) * W across, and the same way down,
    // so rows -1 and 0 fall in the top margin. Two pixels are skipped at the start and one at the
    // end to stay off the cell's borders; with W = 10 and Col = 3, X runs from 42 to 48.
    for (int Y = static_cast<int>((Row + 1) * H) + 2; Y < static_cast<int>((Row + 2) * H) - 1;
         ++Y) {
        for (int X = static_cast<int>((Col + 1) * W) + 2; X < static_cast<int>((Col + 2) * W) - 1;
             ++X) {
            // Alpha is masked off so the set compares equal with the RGB constants below.
            Found.insert(Img.pixel(X, Y) & 0xFFFFFFu);
        }
    }
    return Found;
}

// Shows a dialog as the active window, so that focus moves as it would for
// the user.
void Show_Active(QWidget& W) {
    // hasFocus answers true only inside the active window, so the window is made active and
    // pending events are run before any test moves focus.
    W.show();
    QApplication::setActiveWindow(&W);
    QApplication::processEvents();
}

// The colours the tests find on the map: a white ground, blue dots for stored amounts, green for
// the head cell holding 9999, and red for the current-cell mark.
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Blue = 0x000080;
constexpr QRgb Green = 0x008000;
constexpr QRgb Red = 0x800000;

// ---------------------------------------------------------------------------
// Pasting a grid

TEST(GridPaste, TextFillsTheGridInReadingOrder) {
    // Each case parses Text into a Rows x Cols grid with values times Round; Refused lists each
    // value over the limit with its text, row and column.
    struct Case {
        const char* Name;
        const char* Text;
        int Rows, Cols;
        std::int16_t Round;
        std::vector<float> Want; // row by row
        std::vector<Refused_Paste> Refused = {};
    };
    // In the third case the fifth value wraps to row 2, column 1, and the CR then ends that row,
    // so row 2 keeps only 50 and the next line fills row 3. At Round 1000, 9.999 would scale to
    // 9999, the head value, so it is refused, while 9999 itself is taken. At Round 10, 1000 scales
    // to 10000 and is refused.
    const Case Cases[] = {
        {"3 lines of 4 fill 3 x 4",
         "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t1\t2\t3\r\n",
         3,
         4,
         10,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 10, 20, 30}},
        {"the third line is dropped in 2 x 4",
         "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t1\t2\t3\r\n",
         2,
         4,
         10,
         {10, 20, 30, 40, 50, 60, 70, 80}},
        {"five values wrap and the CR skips a row",
         "1\t2\t3\t4\t5\r\n6\t7\t8\t9\r\n",
         3,
         4,
         10,
         {10, 20, 30, 40, 50, 0, 0, 0, 60, 70, 80, 90}},
        {"12 inches is over the limit", "12\t0.5\r", 1, 2, 1000, {0, 500}, {{"12", 1, 1}}},
        {"9999 is the head in inches", "0.1\t9999\r", 1, 2, 1000, {100, 9999}},
        {"9999 is the head in millimetres", "9999\t5\r", 1, 2, 10, {9999, 50}},
        {"9.999 inches would read as the head",
         "9.999\t9.998\r",
         1,
         2,
         1000,
         {0, 9998},
         {{"9.999", 1, 1}}},
        {"999.9 mm would read as the head",
         "999.9\t999.8\r",
         1,
         2,
         10,
         {0, 9998},
         {{"999.9", 1, 1}}},
        {"1000 mm and more give 0",
         "1000\t2\r\n3\t 2000 \r\n",
         2,
         2,
         10,
         {0, 20, 30, 0},
         {{"1000", 1, 1}, {"2000", 2, 2}}},
        {"the grid window's copy: rows end Tab CR",
         "0.1\t0.2\t\r0.3\t0.4\t\r",
         2,
         2,
         1000,
         {100, 200, 300, 400}},
        {"a text export: rows end Tab CR LF", "1\t2\t\r\n3\t4\t\r\n", 2, 2, 10, {10, 20, 30, 40}},
        {"an empty value between Tabs is 0", "1\t\t3\r", 1, 3, 10, {10, 0, 30}},
        {"text after the last separator is unused", "1\t2", 1, 2, 10, {10, 0}},
        // Other programs end lines with LF alone.
        {"LF ends a line as CR does", "1\t2\t3\n4\t5\t6\n", 2, 3, 10, {10, 20, 30, 40, 50, 60}},
        {"rows ending Tab LF", "1\t2\t\n3\t4\t\n", 2, 2, 10, {10, 20, 30, 40}},
        {"CR LF, LF and CR mixed", "1\t2\r\n3\t4\n5\t6\r", 3, 2, 10, {10, 20, 30, 40, 50, 60}},
        {"an empty line skips a row as CR CR does",
         "1\t2\n\n3\t4\n",
         3,
         2,
         10,
         {10, 20, 0, 0, 30, 40}},
        {"an LF line wraps and moves on as a CR line",
         "1\t2\t3\n4\t5\n",
         3,
         2,
         10,
         {10, 20, 30, 0, 40, 50}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // fromLatin1 because the case texts are single-byte.
        const Pasted_Grid P =
            Parse_Pasted_Grid(QString::fromLatin1(C.Text), C.Rows, C.Cols, C.Round);
        std::vector<float> Got;
        for (int R = 1; R <= C.Rows; ++R) {
            for (int K = 1; K <= C.Cols; ++K) {
                // Values is indexed from 1, like Cur_Grid.
                Got.push_back(P.Values(R, K));
            }
        }
        EXPECT_EQ(Got, C.Want);
        EXPECT_EQ(P.Refused, C.Refused);
    }
}

TEST(GridPaste, ReplacesTheGridAndListsTheLastRow) {
    Entry_Fixture F(3, 2);
    // A stale value that the paste must overwrite, showing that a paste replaces the whole grid
    // rather than merging into it.
    F.S.Grid.Cur_Grid(2, 2) = 777;
    platform::Set_Clipboard_Text(QStringLiteral("0.1\t0.2\r\n0.3\t9999\r\n"));
    // At Round 1000, 0.1 and 0.3 land in column 1, and 0.2 and 9999 in column 2; row 3 is absent
    // from the text and reads 0.
    F.E().Paste_Grid();
    EXPECT_FLOAT_EQ(F.Cell(1, 2), 200);
    EXPECT_FLOAT_EQ(F.Cell(2, 2), 9999);
    EXPECT_FLOAT_EQ(F.Cell(3, 1), 0);
    // After a paste the entry sits on the last row at column 1, and the row box says so.
    EXPECT_EQ(F.E().Entry_Row(), 3);
    EXPECT_EQ(F.E().Cur_Catch(), 1);
    EXPECT_EQ(F.E().Txt_Row_Pos->text(), "3");
    // The head cell (2, 2) is checked on the plain map, where it shows green; the current cell (3,
    // 1) is checked on the composed image, where the red mark lies.
    EXPECT_EQ(Cell_Colours(F.E(), 2, 2, false), std::set<QRgb>({White, Green}));
    EXPECT_EQ(Cell_Colours(F.E(), 3, 1), std::set<QRgb>({White, Red}));

    EXPECT_TRUE(F.Script->Messages().empty());

    platform::Set_Clipboard_Text(QString());
    // Cleared so that only the second paste's messages are counted.
    F.Script->Clear_Log();
    F.E().Paste_Grid();
    ASSERT_EQ(F.Script->Messages().size(), 1u);
    // An empty clipboard gives this one message and leaves the grid alone, so 9999 is still at (2,
    // 2).
    EXPECT_EQ(F.Script->Messages()[0].Text, "No data on clipboard");
    EXPECT_EQ(F.Script->Messages()[0].Title, "Grid");
    EXPECT_EQ(F.Script->Messages()[0].Icon, platform::Msg_Icon::Exclamation);
    EXPECT_FLOAT_EQ(F.Cell(2, 2), 9999);
}

TEST(GridPaste, ValuesOverTheLimitAreNamedInAMessage) {
    Entry_Fixture F(2, 3);
    // LF line ends, as other programs put them on the clipboard.
    platform::Set_Clipboard_Text(QStringLiteral("1\t12\t3\n4\t5\t6.5\n"));
    F.E().Paste_Grid();
    // At Round 1000, 6.5 is 6500; 12 is over 9.998 and is the one value refused, so its cell is 0.
    const float Want[2][3] = {{1000, 0, 3000}, {4000, 5000, 6500}};
    for (int R = 1; R <= 2; ++R) {
        for (int C = 1; C <= 3; ++C) {
            EXPECT_FLOAT_EQ(F.Cell(R, C), Want[R - 1][C - 1]) << R << "," << C;
        }
    }
    ASSERT_EQ(F.Script->Messages().size(), 1u);
    EXPECT_EQ(F.Script->Messages()[0].Text,
              "Catchment values can not be greater than 9.998 Inches. These pasted values were "
              "not stored; their cells are 0:\n12 (row 1, column 2)");
    EXPECT_EQ(F.Script->Messages()[0].Title, "Grid");
    EXPECT_EQ(F.Script->Messages()[0].Icon, platform::Msg_Icon::Exclamation);
}

TEST(GridPaste, ALongListOfRefusedValuesEndsWithTheirCount) {
    std::vector<Refused_Paste> Refused;
    for (int C = 1; C <= 12; ++C) {
        // Twelve refused values, 1001 to 1012, all on row 1.
        Refused.push_back({std::to_string(1000 + C), 1, C});
    }
    // At Round 10 the limit reads 999.8, and the unit text is used as given.
    const QString Text = Refused_Paste_Message(Refused, 10, "Milimeters");
    EXPECT_TRUE(Text.startsWith("Catchment values can not be greater than 999.8 Milimeters."));
    // Only the first ten refused values are listed, and the other two are counted, so 1011 never
    // appears.
    EXPECT_TRUE(Text.contains("\n1010 (row 1, column 10)\nand 2 more")) << Text.toStdString();
    EXPECT_FALSE(Text.contains("1011"));
}

// ---------------------------------------------------------------------------
// Test information

TEST(GridTestInfo, SizesOverSixtyAreRefusedOnEnterAndOnContinue) {
    // Enter in the rows box and Continue must refuse 75 in the same way.
    for (const bool On_Enter : {true, false}) {
        SCOPED_TRACE(On_Enter ? "Enter" : "Continue");
        Program_State S = Entry_State();
        // Set beforehand to show that the refused size never reaches the state.
        S.Grid.Grid_Rows = 7;
        platform::Scoped_Script Script;
        Full_Grid_Test_Info Info(S, {});
        Info.Txt_Row_Col[0]->setText(QStringLiteral("75"));
        Info.Txt_Row_Col[1]->setText(QStringLiteral("10"));
        Info.Txt_CATSTEP->setText(QStringLiteral("1"));
        if (On_Enter) {
            // A return of 0 means the key was consumed rather than passed to the box.
            EXPECT_EQ(Info.Txt_Row_Col_KeyPress(0, 13), 0);
        } else {
            Info.Cmd_Continue_Click();
        }
        ASSERT_EQ(Script->Messages().size(), 1u);
        EXPECT_EQ(Script->Messages()[0].Text, "Limit is 60 Rows");
        EXPECT_EQ(Script->Messages()[0].Title, "Grid");
        EXPECT_EQ(Script->Messages()[0].Icon, platform::Msg_Icon::None);
        EXPECT_EQ(Script->Beeps(), 1);
        // The refused size is cleared so the user types it again.
        EXPECT_TRUE(Info.Txt_Row_Col[0]->text().isEmpty());
        EXPECT_EQ(Info.Entry_Window(), nullptr);
        EXPECT_EQ(S.Grid.Grid_Rows, 7);
    }
}

TEST(GridTestInfo, EmptyOrNonPositiveSizesAndSpacingAreRefused) {
    struct Case {
        const char *Rows, *Cols, *Spacing;
        bool Accepted;
    };
    // Spacing must be a positive number and both sizes must be present and non-zero; every refusal
    // gives the same message.
    const Case Cases[] = {
        {"10", "10", "0.5", true}, {"10", "10", "", false}, {"10", "10", "0", false},
        {"10", "10", "-1", false}, {"", "10", "1", false},  {"10", "0", "1", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Rows) + " x " + C.Cols + " at " + C.Spacing);
        Program_State S = Entry_State();
        platform::Scoped_Script Script;
        // Queued so that an accepted case's entry window returns at once; refused cases never use
        // it.
        Script->On_Modal([](QDialog&) { return 0; });
        Full_Grid_Test_Info Info(S, {});
        Info.Txt_Row_Col[0]->setText(QString::fromLatin1(C.Rows));
        Info.Txt_Row_Col[1]->setText(QString::fromLatin1(C.Cols));
        Info.Txt_CATSTEP->setText(QString::fromLatin1(C.Spacing));
        Info.Cmd_Continue_Click();
        EXPECT_EQ(Info.Entry_Window() != nullptr, C.Accepted);
        if (C.Accepted) {
            EXPECT_TRUE(Script->Messages().empty());
            // The accepted spacing of 0.5 is stored in the profile.
            EXPECT_FLOAT_EQ(S.Profile.Catch_Spc, 0.5f);
        } else {
            ASSERT_EQ(Script->Messages().size(), 1u);
            EXPECT_EQ(Script->Messages()[0].Text, "Empty Data Field!");
            EXPECT_EQ(Script->Messages()[0].Title, "Grid");
            EXPECT_EQ(S.Grid.Grid_Rows, 0);
        }
    }
}

TEST(GridTestInfo, EnterMovesOnAndKeysAreSorted) {
    Program_State S = Entry_State();
    platform::Scoped_Script Script;
    Full_Grid_Test_Info Info(S, {});
    Show_Active(Info);
    Info.Txt_Row_Col[0]->setText(QStringLiteral("12"));
    Info.Txt_Row_Col[0]->setFocus();
    // Enter in the rows box moves focus to the columns box, and Enter there moves it to the
    // spacing box.
    EXPECT_EQ(Info.Txt_Row_Col_KeyPress(0, 13), 0);
    EXPECT_TRUE(Info.Txt_Row_Col[1]->hasFocus());
    EXPECT_EQ(Info.Txt_Row_Col_KeyPress(1, 13), 0);
    EXPECT_TRUE(Info.Txt_CATSTEP->hasFocus());
    EXPECT_TRUE(Script->Messages().empty());
    // The size boxes drop '.' by returning 0 and pass digits; the spacing box passes '.' but drops
    // '-'.
    EXPECT_EQ(Info.Txt_Row_Col_KeyPress(0, '.'), 0);
    EXPECT_EQ(Info.Txt_Row_Col_KeyPress(0, '7'), '7');
    EXPECT_EQ(Info.Txt_CATSTEP_KeyPress('.'), '.');
    EXPECT_EQ(Info.Txt_CATSTEP_KeyPress('-'), 0);
    EXPECT_EQ(Info.Txt_CATSTEP_KeyPress(13), 0);

    // Pasting reaches none of the three boxes.
    platform::Set_Clipboard_Text(QStringLiteral("45"));
    // Ctrl+V, the context menu and drops are all shut off, so the 45 on the clipboard never
    // reaches any of the boxes.
    for (QLineEdit* Box : {Info.Txt_Row_Col[0], Info.Txt_Row_Col[1], Info.Txt_CATSTEP}) {
        Box->clear();
        Box->setFocus();
        QKeyEvent Paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(Box, &Paste);
        EXPECT_TRUE(Box->text().isEmpty());
        EXPECT_EQ(Box->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_FALSE(Box->acceptDrops());
    }
    // Enter in the comment box goes on to the rows box.
    Info.Txt_Test_Info[13]->setFocus();
    // The comment box is Txt_Test_Info[13], the last one; Enter there wraps to the rows box.
    EXPECT_EQ(Info.Txt_Test_Info_KeyPress(13, 13), 0);
    EXPECT_TRUE(Info.Txt_Row_Col[0]->hasFocus());
}

TEST(GridTestInfo, RepeatAndPasteAllTakeThePreviousEntries) {
    Program_State S = Entry_State();
    for (int I = 1; I <= 14; ++I) {
        // Prev_Entries[1..14] hold the previous record's 14 fields, so field I's previous value is
        // Prev_Entries[I + 1], here "P" followed by I.
        S.Shell.Prev_Entries[static_cast<std::size_t>(I)] = "P" + std::to_string(I - 1);
    }
    platform::Scoped_Script Script;
    Full_Grid_Test_Info Info(S, {});
    Show_Active(Info);
    Info.Txt_Test_Info[0]->setText(QStringLiteral("keep0"));
    Info.Txt_Test_Info[1]->setText(QStringLiteral("keep1"));
    Info.Txt_Test_Info[2]->setFocus();
    ASSERT_EQ(Info.Cur_Field(), 2);
    // Fills from the focused field to the last field and leaves the fields before it.
    Info.Paste_All_Entries();
    EXPECT_EQ(Info.Txt_Test_Info[0]->text(), "keep0");
    EXPECT_EQ(Info.Txt_Test_Info[1]->text(), "keep1");
    for (int I = 2; I < 14; ++I) {
        EXPECT_EQ(Info.Txt_Test_Info[static_cast<std::size_t>(I)]->text(),
                  QStringLiteral("P%1").arg(I));
    }

    // Repeat in the comment box stays there.
    Info.Txt_Test_Info[13]->clear();
    Info.Txt_Test_Info[13]->setFocus();
    // In the last box Repeat fills it and keeps focus there.
    Info.Repeat_Entry();
    EXPECT_EQ(Info.Txt_Test_Info[13]->text(), "P13");
    EXPECT_EQ(Info.Cur_Field(), 13);
    // Repeat elsewhere fills the box and moves on.
    Info.Txt_Test_Info[4]->setFocus();
    Info.Txt_Test_Info[4]->clear();
    // In any other box Repeat fills it and moves focus to the next box.
    Info.Repeat_Entry();
    EXPECT_EQ(Info.Txt_Test_Info[4]->text(), "P4");
    EXPECT_EQ(Info.Cur_Field(), 5);
    EXPECT_TRUE(Info.Txt_Test_Info[5]->hasFocus());
}

TEST(GridTestInfo, RepeatBeforeAnyRecordEmptiesTheBox) {
    Program_State S = Entry_State();
    platform::Scoped_Script Script;
    Full_Grid_Test_Info Info(S, {});
    Info.Txt_Test_Info[0]->setText(QStringLiteral("typed"));
    // With no previous record, Repeat still empties the box.
    Info.Repeat_Entry();
    EXPECT_TRUE(Info.Txt_Test_Info[0]->text().isEmpty());
}

TEST(GridTestInfo, ContinueKeepsTheEntriesForTheNextRecord) {
    Program_State S = Entry_State();
    platform::Scoped_Script Script;
    Script->On_Modal([](QDialog&) { return 0; });
    Full_Grid_Test_Info Info(S, {});
    Info.Txt_Test_Info[0]->setText(QStringLiteral("Rotor \u00e9"));
    Info.Txt_Row_Col[0]->setText(QStringLiteral("2"));
    Info.Txt_Row_Col[1]->setText(QStringLiteral("3"));
    Info.Txt_CATSTEP->setText(QStringLiteral("1"));
    // Continue copies each box into Prev_Entries, which then has 15 slots with field 0 at index 1,
    // and stores the sizes in the grid state. Texts() still reports what the boxes hold.
    Info.Cmd_Continue_Click();
    ASSERT_EQ(S.Shell.Prev_Entries.size(), 15u);
    EXPECT_EQ(S.Shell.Prev_Entries[1], "Rotor \u00e9");
    EXPECT_EQ(S.Grid.Grid_Rows, 2);
    EXPECT_EQ(S.Grid.Grid_Cols, 3);
    const Grid_Test_Texts T = Info.Texts();
    EXPECT_EQ(T.Txt_Test_Info[0], "Rotor \u00e9");
    EXPECT_EQ(T.Rows, "2");
    EXPECT_EQ(T.Cols, "3");
    EXPECT_EQ(T.Spacing, "1");
}

TEST(GridTestInfo, EditFillsTheBoxesFromTheGridRead) {
    Program_State S = Entry_State();
    S.Grid.Grid_Entry_Mode = 1;
    // Blank-filled so that unset fields hold spaces rather than zero bytes.
    S.Cur_Test.Bytes.fill(' ');
    // The record's bytes are cp1252, so the \xe9 byte must come out in the box as é.
    S.Cur_Test.Set(Test_Field::Sprinkler_Name, "Caf\xe9 rotor");
    S.Cur_Test.Set(Test_Field::Comment, "windy");
    S.Cur_Test.Set(Test_Field::Test_Time, "09:30");
    S.Grid.Grid_Rows = 12;
    S.Grid.Grid_Cols = 41;
    S.Profile.Catch_Spc = 2.5f;
    platform::Scoped_Script Script;
    Full_Grid_Test_Info* Seen = nullptr;
    QString Caption;
    QString Name, Comment, Time, Rows, Cols, Spacing;
    // The hook runs while the dialog is shown, so it reads the boxes as the user sees them;
    // returning 0 closes the dialog.
    Script->On_Modal([&](QDialog& D) {
        auto& Info = dynamic_cast<Full_Grid_Test_Info&>(D);
        Seen = &Info;
        Caption = D.windowTitle();
        Name = Info.Txt_Test_Info[0]->text();
        Comment = Info.Txt_Test_Info[13]->text();
        Time = Info.Txt_Test_Info[12]->text();
        Rows = Info.Txt_Row_Col[0]->text();
        Cols = Info.Txt_Row_Col[1]->text();
        Spacing = Info.Txt_CATSTEP->text();
        return 0;
    });
    // The given path becomes the dialog's caption.
    Run_Test_Info_Dialog(S, "C:/data/a.dta", {});
    ASSERT_NE(Seen, nullptr);
    EXPECT_EQ(Caption, "C:/data/a.dta");
    EXPECT_EQ(Name, QStringLiteral("Caf\u00e9 rotor"));
    EXPECT_EQ(Comment, "windy");
    EXPECT_EQ(Time, "09:30");
    EXPECT_EQ(Rows, "12");
    EXPECT_EQ(Cols, "41");
    EXPECT_EQ(Spacing, "2.5");
    // Closing ends the entry and reports the dialog closed.
    EXPECT_EQ(S.Grid.Grid_Entry_Mode, 0);
    EXPECT_EQ(S.Shell.Dialog_Return, Dialog_Info_Closed);
}

TEST(GridTestInfo, ClosingPutsTheChosenUnitsBack) {
    // An English file edited while metric units are chosen.
    Program_State S = Entry_State(true);
    // Metric is chosen but English tables are loaded, as when an English file is edited; closing
    // must restore the chosen metric tables, whose Value_Round is 10.
    Set_English_Units(S.Units);
    S.Grid.Grid_Entry_Mode = 1;
    platform::Scoped_Script Script;
    Script->On_Modal([](QDialog&) { return 0; });
    Run_Test_Info_Dialog(S, "x", {});
    EXPECT_EQ(S.Units.Value_Round, 10);
    EXPECT_EQ(S.Grid.Grid_Entry_Mode, 0);
}

// ---------------------------------------------------------------------------
// The map

TEST(GridMap, CellSizeFollowsTheGridSize) {
    struct Case {
        int Rows, Cols;
        double Points;
    };
    // Grids up to 40 by 40 use 10-point cells; 41 rows or 41 columns drop to 5.5.
    for (const Case& C : {Case{10, 41, 5.5}, Case{40, 40, 10}, Case{41, 3, 5.5}}) {
        SCOPED_TRACE(std::to_string(C.Rows) + " x " + std::to_string(C.Cols));
        Entry_Fixture F(C.Rows, C.Cols);
        EXPECT_DOUBLE_EQ(F.E().Map_Cell_Points(), C.Points);
        // The picture is Cols + 3 cells wide: two margin cells on the left, the grid, and one
        // margin cell on the right.
        EXPECT_EQ(F.E().Pic_Grid->width(),
                  static_cast<int>(std::lround((C.Cols + 3) * F.E().Map_Cell_Width())));
    }
}

TEST(GridMap, TensDigitsStandOverColumnsTenAndTwenty) {
    Entry_Fixture F(3, 20);
    // The tens band is the row of cells -1 (the top margin's first cell).
    std::vector<int> With_Ink;
    for (int C = 1; C <= 20; ++C) {
        const auto Colours = Cell_Colours(F.E(), -1, C, false);
        if (Colours != std::set<QRgb>({White})) {
            With_Ink.push_back(C);
        }
    }
    // Only columns 10 and 20 get a tens digit in row -1.
    EXPECT_EQ(With_Ink, std::vector<int>({10, 20}));
    // Every column has its units digit in the row of cells 0.
    for (int C = 1; C <= 20; ++C) {
        EXPECT_NE(Cell_Colours(F.E(), 0, C, false), std::set<QRgb>({White})) << C;
    }
}

TEST(GridMap, DotsShowValuesHeadAndTheCurrentCell) {
    Entry_Fixture F(3, 4);
    F.S.Grid.Cur_Grid(2, 3) = 250;
    F.S.Grid.Cur_Grid(3, 4) = 9999;
    F.E().Draw_Grid_Map();
    // 250 shows a blue dot, the head shows green, and the empty current cell (1, 1) shows only the
    // red mark.
    EXPECT_EQ(Cell_Colours(F.E(), 2, 3), std::set<QRgb>({White, Blue}));
    EXPECT_EQ(Cell_Colours(F.E(), 3, 4), std::set<QRgb>({White, Green}));
    EXPECT_EQ(Cell_Colours(F.E(), 1, 1), std::set<QRgb>({White, Red}));
    EXPECT_EQ(Cell_Colours(F.E(), 2, 2), std::set<QRgb>({White}));
    // The mark follows the current cell; the old cell shows its value again.
    F.E().Ctch_Amts_Click(2);
    EXPECT_EQ(Cell_Colours(F.E(), 1, 1), std::set<QRgb>({White}));
    EXPECT_EQ(Cell_Colours(F.E(), 1, 3), std::set<QRgb>({White, Red}));
    // Pointer guides lie over the map only.
    const QImage Before = F.E().Pic_Grid->Image();
    // Moving the pointer changes only the composed image, and the drawn map stays equal; a pointer
    // in the top-left margin reports row 1, padded to two characters.
    F.E().Pic_Grid_MouseMove(5, 5);
    EXPECT_EQ(F.E().Pic_Grid->Image(), Before);
    EXPECT_NE(F.E().Pic_Grid->Composed_Image(), Before);
    EXPECT_EQ(F.E().Lbl_Row_Pos->text(), " 1");
    EXPECT_EQ(Cell_Colours(F.E(), 2, 3, false), std::set<QRgb>({White, Blue}));
}

TEST(GridMap, APressSelectsTheCellUnderThePointer) {
    Entry_Fixture F(5, 6);
    F.S.Grid.Cur_Grid(4, 2) = 125;
    const double W = F.E().Map_Cell_Width();
    const double H = F.E().Map_Cell_Height();
    struct Case {
        double X, Y;
        int Row, Col;
    };
    // Cell (4, 2) spans 3W to 4W across and 5H to 6H down, so a point one pixel inside each corner
    // must select it. Points in the margin, or past the grid, land on (1, 1) or on (5, 6).
    const Case Cases[] = {
        {(2 + 1) * W + 1, (4 + 1) * H + 1, 4, 2}, // top left corner of the cell
        {(2 + 2) * W - 1, (4 + 2) * H - 1, 4, 2}, // its bottom right corner
        {1, 1, 1, 1},                             // left of and above the grid
        {F.E().Pic_Grid->width() - 1.0, F.E().Pic_Grid->height() - 1.0, 5, 6}, // beyond
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.X) + ", " + std::to_string(C.Y));
        F.E().Pic_Grid_MouseDown(C.X, C.Y);
        EXPECT_EQ(F.E().Entry_Row(), C.Row);
        EXPECT_EQ(F.E().Cur_Catch(), C.Col);
        EXPECT_EQ(F.E().Txt_Row_Pos->text(), QString::number(C.Row));
        EXPECT_EQ(Cell_Colours(F.E(), C.Row, C.Col), std::set<QRgb>({White, Red}));
    }
    // A press at the cell's centre loads its amount, 125 at Round 1000, as 0.125.
    F.E().Pic_Grid_MouseDown((2 + 1.5) * W, (4 + 1.5) * H);
    EXPECT_EQ(F.E().Txt_Amt->text(), "0.125");
}

// ---------------------------------------------------------------------------
// Rows and amounts

TEST(GridRows, ListShowsTheRowInTheDepthFormat) {
    for (const bool Metric : {false, true}) {
        SCOPED_TRACE(Metric ? "metric" : "English");
        Entry_Fixture F(2, 12, Metric);
        // Metric stores 64 at Round 10 and shows 6.4; English stores 250 at Round 1000 and shows
        // 0.250 with three decimals.
        F.S.Grid.Cur_Grid(2, 1) = Metric ? 64 : 250;
        F.S.Grid.Cur_Grid(2, 3) = 9999;
        F.E().Show_Grid_Row(2);
        ASSERT_EQ(F.E().Ctch_Amts->count(), 12);
        EXPECT_EQ(F.Line(1), Metric ? " 1 = \t6.4" : " 1 = \t0.250");
        // Stored zeros are listed with an empty amount.
        EXPECT_EQ(F.Line(2), " 2 = \t");
        EXPECT_EQ(F.Line(3), Metric ? " 3 = \t999.9" : " 3 = \t9.999");
        EXPECT_EQ(F.Line(12), " 12 = \t");
        EXPECT_EQ(F.E().Txt_Amt->text(), Metric ? "6.4" : "0.250");
        EXPECT_EQ(F.E().Lbl_Col->text(), "Col.  1 = ");
        // The first column's amount is also loaded into the box and into Catch_Vals[1].
        EXPECT_FLOAT_EQ(F.S.Profile.Catch_Vals[1], Metric ? 6.4f : 0.25f);
        // A column holding 0 shows an empty amount box.
        F.E().Ctch_Amts_Click(1);
        EXPECT_TRUE(F.E().Txt_Amt->text().isEmpty());
        EXPECT_EQ(F.E().Lbl_Col->text(), "Col.  2 = ");
    }
}

TEST(GridRows, AmountsReachingTheHeadMarkerAreRefused) {
    struct Case {
        bool Metric;
        const char* Typed;
        bool Accepted;
    };
    // 9.998 and 999.8 both scale to 9998, the largest amount stored; one step more reaches 9999,
    // the head value, and is refused.
    const Case Cases[] = {
        {false, "9.998", true}, {false, "9.999", false}, {false, "10", false},
        {true, "999.8", true},  {true, "999.9", false},  {true, "1000", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Entry_Fixture F(2, 3, C.Metric);
        Enter_Amount(F.E(), QString::fromLatin1(C.Typed));
        if (C.Accepted) {
            EXPECT_FLOAT_EQ(F.Cell(1, 1), 9998);
            EXPECT_TRUE(F.Script->Messages().empty());
            EXPECT_EQ(F.E().Cur_Catch(), 2);
            EXPECT_EQ(F.Line(1), C.Metric ? " 1 = \t999.8" : " 1 = \t9.998");
        } else {
            EXPECT_FLOAT_EQ(F.Cell(1, 1), 0);
            ASSERT_EQ(F.Script->Messages().size(), 1u);
            const auto M = F.Script->Messages()[0];
            // The message ends with the depth unit's name taken from the current units.
            EXPECT_EQ(M.Text.toStdString(),
                      std::string("Catchment values can not be greater than ") +
                          (C.Metric ? "999.8 " : "9.998 ") + F.S.Units.Cur_Units.Depth_Unit);
            EXPECT_EQ(M.Title, "Grid");
            EXPECT_EQ(M.Icon, platform::Msg_Icon::None);
            EXPECT_TRUE(F.E().Txt_Amt->text().isEmpty());
            // On refusal the box is emptied and the column stays current.
            EXPECT_EQ(F.E().Cur_Catch(), 1);
        }
    }
}

TEST(GridRows, TheHeadCellKeepsItsMarkerThroughEnterRowCommandsAndSave) {
    for (const bool Metric : {false, true}) {
        SCOPED_TRACE(Metric ? "metric" : "English");
        Entry_Fixture F(2, 3, Metric);
        F.E().show();
        F.S.Grid.Cur_Grid(1, 2) = Head_Marker;
        F.E().Show_Grid_Row(1);
        // List item 1 selects the head's column 2.
        F.E().Ctch_Amts_Click(1);
        const QString Shown = F.E().Txt_Amt->text();
        // Typing over the head's amount changes nothing.
        F.E().Txt_Amt->setFocus();
        F.E().Txt_Amt->selectAll();
        // A digit over the selected text, then Backspace and Delete, must all leave the shown head
        // value as it was.
        for (const QString& Key : {QStringLiteral("5"), QStringLiteral("\b")}) {
            QKeyEvent Press(QEvent::KeyPress, Key == QStringLiteral("\b") ? Qt::Key_Backspace : 0,
                            Qt::NoModifier, Key);
            QApplication::sendEvent(F.E().Txt_Amt, &Press);
        }
        QKeyEvent Del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(F.E().Txt_Amt, &Del);
        EXPECT_EQ(F.E().Txt_Amt->text(), Shown);
        // Enter: the head stays, the next column is taken; Enter there ends
        // the row and goes on to the next one.
        F.E().Txt_Amt_KeyPress(13);
        EXPECT_EQ(F.Cell(1, 2), Head_Marker);
        EXPECT_EQ(F.E().Cur_Catch(), 3);
        F.E().Txt_Amt_KeyPress(13);
        EXPECT_EQ(F.Cell(1, 2), Head_Marker);
        EXPECT_EQ(F.E().Entry_Row(), 2);
        EXPECT_EQ(F.E().Cur_Catch(), 1);
        F.E().Show_Grid_Row(1);
        // Next Row and Previous Row from the head's cell.
        for (int Step = 0; Step < 2; ++Step) {
            F.E().Ctch_Amts_Click(1);
            if (Step == 0) {
                F.E().Next_Row();
            } else {
                F.E().Show_Grid_Row(1);
                F.E().Ctch_Amts_Click(1);
                F.E().Previous_Row();
            }
            EXPECT_EQ(F.Cell(1, 2), Head_Marker) << Step;
        }
        // Save from the head's cell (its file dialog cancelled).
        F.E().Show_Grid_Row(1);
        F.E().Ctch_Amts_Click(1);
        // A nullopt answer cancels the file dialog; the save still records where the head is.
        F.Script->Answer_File(std::nullopt);
        F.E().Save_Grid_Click();
        EXPECT_EQ(F.Cell(1, 2), Head_Marker);
        EXPECT_EQ(F.S.Grid.Head_Row, 1);
        EXPECT_EQ(F.S.Grid.Head_Col, 2);
        EXPECT_TRUE(F.Script->Messages().empty());
        // Another column takes amounts as before.
        F.E().Ctch_Amts_Click(0);
        // Column 1 still stores amounts: 0.5 is 5 at Round 10 and 500 at Round 1000.
        Enter_Amount(F.E(), QStringLiteral("0.5"));
        EXPECT_FLOAT_EQ(F.Cell(1, 1), Metric ? 5.0f : 500.0f);
    }
}

TEST(GridRows, EnglishTypingRules) {
    Entry_Fixture F(2, 3);
    F.E().show();
    // English amounts take one digit before the point and three after; a lone point becomes 0.,
    // and a second point and letters are dropped.
    EXPECT_EQ(Type_Keys(F.E(), QStringLiteral("12")), "1");
    EXPECT_EQ(Type_Keys(F.E(), QStringLiteral(".")), "0.");
    EXPECT_EQ(Type_Keys(F.E(), QStringLiteral("0.1234")), "0.123");
    EXPECT_EQ(Type_Keys(F.E(), QStringLiteral("1.2.")), "1.2");
    EXPECT_EQ(Type_Keys(F.E(), QStringLiteral("a1")), "1");
    // Metric amounts take more digits before the point.
    Entry_Fixture M(2, 3, true);
    M.E().show();
    // Metric amounts take three digits before the point and one after, so 123.45 stops at 123.4.
    EXPECT_EQ(Type_Keys(M.E(), QStringLiteral("123.45")), "123.4");

    // No paste reaches the amount or row boxes.
    platform::Set_Clipboard_Text(QStringLiteral("5"));
    // Ctrl+V, the context menu and drops are all shut off for both boxes.
    for (QLineEdit* Box : {F.E().Txt_Amt, F.E().Txt_Row_Pos}) {
        Box->clear();
        Box->setFocus();
        QKeyEvent Paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(Box, &Paste);
        EXPECT_TRUE(Box->text().isEmpty());
        EXPECT_EQ(Box->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_FALSE(Box->acceptDrops());
    }
}

TEST(GridRows, EnterStoresAndMovesToTheNextColumnButNotPastTheLast) {
    // With one row, Enter at the last column stores the amount but stays on column 2.
    Entry_Fixture F(1, 2); // one row: the last column is the end of the grid
    Enter_Amount(F.E(), QStringLiteral("0.5"));
    EXPECT_FLOAT_EQ(F.Cell(1, 1), 500);
    EXPECT_EQ(F.E().Cur_Catch(), 2);
    Enter_Amount(F.E(), QStringLiteral("0.25"));
    EXPECT_FLOAT_EQ(F.Cell(1, 2), 250);
    EXPECT_EQ(F.E().Cur_Catch(), 2);
    EXPECT_EQ(F.Line(2), " 2 = \t0.250");
    // A value entered as 0 is listed with its value.
    F.E().Ctch_Amts_Click(0);
    Enter_Amount(F.E(), QStringLiteral("0"));
    EXPECT_EQ(F.Line(1), " 1 = \t0.000");
}

TEST(GridRows, RowCommandsCommitTheTypedAmount) {
    Entry_Fixture F(3, 2);
    // Typed without Enter, then Next Row.
    F.E().Txt_Amt->setText(QStringLiteral("0.12"));
    // Next_Row and Previous_Row first store the box's amount in the current cell; 0.12 at Round
    // 1000 is 120.
    F.E().Next_Row();
    EXPECT_FLOAT_EQ(F.Cell(1, 1), 120);
    EXPECT_EQ(F.E().Entry_Row(), 2);
    EXPECT_EQ(F.E().Txt_Row_Pos->text(), "2");
    F.E().Txt_Amt->setText(QStringLiteral("0.3"));
    F.E().Previous_Row();
    EXPECT_FLOAT_EQ(F.Cell(2, 1), 300);
    EXPECT_EQ(F.E().Entry_Row(), 1);
    // Previous at row 1 stays there.
    F.E().Previous_Row();
    EXPECT_EQ(F.E().Entry_Row(), 1);
    // A press on the map does not commit.
    F.E().Txt_Amt->setText(QStringLiteral("0.7"));
    // X = 3W + 1 is column 2 and Y = 4H + 1 is row 3, by the map's margin offset; the press moves
    // to row 3 but does not store 0.7.
    F.E().Pic_Grid_MouseDown(3 * F.E().Map_Cell_Width() + 1, 4 * F.E().Map_Cell_Height() + 1);
    EXPECT_FLOAT_EQ(F.Cell(1, 1), 120);
    EXPECT_EQ(F.E().Entry_Row(), 3);
}

TEST(GridRows, ClearNextRowZeroesEverySlotOfTheNextRow) {
    Entry_Fixture F(2, 3);
    // All 60 slots are filled, past the 3 shown columns, to show that the whole next row is
    // zeroed.
    for (int C = 1; C <= 60; ++C) {
        F.S.Grid.Cur_Grid(2, C) = 100;
        F.S.Grid.Cur_Grid(1, C) = 200;
    }
    F.E().Show_Grid_Row(1);
    F.E().Clear_Next_Row();
    EXPECT_EQ(F.E().Entry_Row(), 2);
    for (int C = 1; C <= 60; ++C) {
        EXPECT_FLOAT_EQ(F.Cell(2, C), 0) << C;
    }
    // The cleared row's cells show no dot.
    EXPECT_EQ(Cell_Colours(F.E(), 2, 3, false), std::set<QRgb>({White}));
    // At the last row nothing changes.
    F.S.Grid.Cur_Grid(2, 2) = 50;
    F.E().Show_Grid_Row(2);
    // At the last row there is no next row, so both rows keep their values.
    F.E().Clear_Next_Row();
    EXPECT_EQ(F.E().Entry_Row(), 2);
    EXPECT_FLOAT_EQ(F.Cell(2, 2), 50);
    EXPECT_FLOAT_EQ(F.Cell(1, 2), 200);
}

TEST(GridRows, RowBoxGoesToARowInRange) {
    struct Case {
        const char* Typed;
        int Row;
        bool Beep;
    };
    // Rows outside 1 to 4 beep and put the current row 2 back in the box; 3 moves to row 3.
    const Case Cases[] = {{"3", 3, false}, {"0", 2, true}, {"5", 2, true}, {"99999", 2, true}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Entry_Fixture F(4, 2);
        F.E().Show_Grid_Row(2);
        F.E().Txt_Amt->setText(QStringLiteral("0.4"));
        F.E().Txt_Row_Pos->setText(QString::fromLatin1(C.Typed));
        EXPECT_EQ(F.E().Txt_Row_Pos_KeyPress(13), 0);
        EXPECT_EQ(F.E().Entry_Row(), C.Row);
        EXPECT_EQ(F.E().Txt_Row_Pos->text(), QString::number(C.Row));
        EXPECT_EQ(F.Script->Beeps(), C.Beep ? 1 : 0);
        // The typed amount is not committed.
        EXPECT_FLOAT_EQ(F.Cell(2, 1), 0);
    }
}

TEST(GridRows, InsertPushesIntoAHiddenSlotAndDeleteBringsItBack) {
    Entry_Fixture F(1, 5);
    for (int C = 1; C <= 5; ++C) {
        F.S.Grid.Cur_Grid(1, C) = static_cast<float>(C * 100);
    }
    F.S.Grid.Cur_Grid(1, 60) = 6000;
    F.E().Show_Grid_Row(1);
    // List item 2 is column 3.
    F.E().Ctch_Amts_Click(2);
    // Slots 3 to 59 shift one place right, so 500 reaches slot 6 and the 6000 in slot 60 is lost.
    // The new slot 3 holds 0 and is current, so it shows 0.000 and the red mark.
    F.E().Cmd_Insert_Click();
    EXPECT_FLOAT_EQ(F.Cell(1, 3), 0);
    EXPECT_FLOAT_EQ(F.Cell(1, 4), 300);
    EXPECT_FLOAT_EQ(F.Cell(1, 5), 400);
    EXPECT_FLOAT_EQ(F.Cell(1, 6), 500);
    EXPECT_FLOAT_EQ(F.Cell(1, 60), 0); // pushed out of the row
    EXPECT_EQ(F.E().Cur_Catch(), 3);
    EXPECT_EQ(F.E().Txt_Amt->text(), "0.000");
    EXPECT_EQ(F.E().Lbl_Col->text(), "Col. 3 = ");
    EXPECT_EQ(F.Line(5), " 5 = \t0.400");
    EXPECT_EQ(Cell_Colours(F.E(), 1, 3), std::set<QRgb>({White, Red}));
    // On the plain map slot 3 has no dot, since it holds 0.
    EXPECT_EQ(Cell_Colours(F.E(), 1, 3, false), std::set<QRgb>({White}));

    // Delete shifts the slots back, so slot 6 takes what slot 7 held, which is 0.
    F.E().Cmd_Delete_Click();
    for (int C = 1; C <= 5; ++C) {
        EXPECT_FLOAT_EQ(F.Cell(1, C), static_cast<float>(C * 100)) << C;
    }
    EXPECT_FLOAT_EQ(F.Cell(1, 6), 0);
    EXPECT_EQ(F.Line(5), " 5 = \t0.500");
    // Column 3 holds 300 again and shows its blue dot.
    EXPECT_EQ(Cell_Colours(F.E(), 1, 3, false), std::set<QRgb>({White, Blue}));
}

TEST(GridRows, SlotShiftsAtTheEnds) {
    Float_Grid G;
    // Sized to 61 columns so that slot 61 shows the shifts stop at slot 60.
    G.Redim(0, 1, 0, 61);
    for (int C = 1; C <= 60; ++C) {
        G(1, C) = static_cast<float>(C);
    }
    G(1, 61) = 99; // beyond the row's slots: never touched
    // Deleting at slot 60 only zeroes the last slot.
    Delete_Row_Slot(G, 1, 60);
    EXPECT_FLOAT_EQ(G(1, 60), 0);
    // Inserting at slot 1 moves slots 1 to 59 into slots 2 to 60, so slot 60 takes 59 and slot 1
    // becomes 0.
    Insert_Row_Slot(G, 1, 1);
    EXPECT_FLOAT_EQ(G(1, 1), 0);
    EXPECT_FLOAT_EQ(G(1, 60), 59);
    EXPECT_FLOAT_EQ(G(1, 61), 99);
}

// ---------------------------------------------------------------------------
// Seams with the commands after the entry

TEST(GridEntry, EditedBoxesReachTheSaveAndASaveEndsTheDialog) {
    Program_State S = Entry_State();
    platform::Scoped_Script Script;
    std::string Name_In_Entry;
    // The modal hooks are taken in order: this first one runs the test information dialog itself.
    Script->On_Modal([&](QDialog& D) {
        auto& Info = dynamic_cast<Full_Grid_Test_Info&>(D);
        Info.Txt_Row_Col[0]->setText(QStringLiteral("2"));
        Info.Txt_Row_Col[1]->setText(QStringLiteral("2"));
        Info.Txt_CATSTEP->setText(QStringLiteral("1"));
        Info.Txt_Test_Info[0]->setText(QStringLiteral("first"));
        // This Continue runs the second hook, which returns 0 without a save, so control comes
        // back here.
        Info.Cmd_Continue_Click();
        // The entry closed without a save: the dialog is still open, and its
        // boxes can be edited before the next Continue.
        EXPECT_FALSE(S.Shell.Dialog_Return == Dialog_Grid_Saved);
        Info.Txt_Test_Info[0]->setText(QStringLiteral("second"));
        Info.Cmd_Continue_Click();
        return 0;
    });
    Script->On_Modal([](QDialog&) { return 0; });
    // The third hook runs the entry window opened by the second Continue and acts as a save: it
    // sets Dialog_Return and returns 1.
    Script->On_Modal([&](QDialog& D) {
        auto& E = dynamic_cast<Grid_Data&>(D);
        E.Txt_Amt->setText(QStringLiteral("0.2"));
        // The save reads what the dialog's boxes hold now.
        auto* Info = dynamic_cast<Full_Grid_Test_Info*>(E.parentWidget());
        Name_In_Entry = Info->Texts().Txt_Test_Info[0];
        S.Shell.Dialog_Return = Dialog_Grid_Saved; // as a save leaves it
        return 1;
    });
    Run_Test_Info_Dialog(S, "Sprinkler Test Information", {});
    EXPECT_EQ(Name_In_Entry, "second");
    EXPECT_EQ(S.Shell.Dialog_Return, Dialog_Grid_Saved);
    EXPECT_EQ(S.Grid.Grid_Entry_Mode, 0);
    // Confirms that each queued hook was taken.
    EXPECT_TRUE(Script->All_Used());
}

TEST(GridEntry, EntryCaptionComesFromTheTestInformation) {
    Program_State S = Entry_State();
    platform::Scoped_Script Script;
    Script->On_Modal([](QDialog&) { return 0; });
    Full_Grid_Test_Info Info(S, {});
    Info.Txt_Test_Info[0]->setText(QStringLiteral("Rotor  "));
    Info.Txt_Test_Info[1]->setText(QStringLiteral("R5"));
    Info.Txt_Test_Info[2]->setText(QStringLiteral("#8"));
    Info.Txt_Test_Info[3]->setText(QStringLiteral("45"));
    Info.Txt_Row_Col[0]->setText(QStringLiteral("2"));
    Info.Txt_Row_Col[1]->setText(QStringLiteral("2"));
    Info.Txt_CATSTEP->setText(QStringLiteral("1"));
    Info.Cmd_Continue_Click();
    ASSERT_NE(Info.Entry_Window(), nullptr);
    // The first four boxes are trimmed and joined as "name model nozzle @ pressure psi"; the
    // trailing spaces of "Rotor  " are dropped.
    EXPECT_EQ(Info.Entry_Window()->windowTitle(), "Rotor R5 #8 @ 45 psi");
    // Continue starts at row 1, column 1.
    EXPECT_EQ(Info.Entry_Window()->Entry_Row(), 1);
    EXPECT_EQ(Info.Entry_Window()->Cur_Catch(), 1);
    EXPECT_EQ(Info.Entry_Window()->Txt_Row_Pos->text(), "1");
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// Posts a key press and its release to W and lets them run, as the
// keyboard delivers them.
void Post_Key(QWidget* W, Qt::Key Key, const QString& Text = {}) {
    // Posted, not sent, so the events take the event loop's path as typing does; processEvents
    // delivers them before returning.
    QCoreApplication::postEvent(W, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, Text));
    QCoreApplication::postEvent(W, new QKeyEvent(QEvent::KeyRelease, Key, Qt::NoModifier, Text));
    QCoreApplication::processEvents();
}

void Post_Text(QWidget* W, const QString& Text) {
    for (const QChar C : Text) {
        // Covers digits and the point, the only characters the tests post; a digit maps to Key_0
        // plus its value.
        const auto Key = C == QLatin1Char('.')
                             ? Qt::Key_Period
                             : static_cast<Qt::Key>(Qt::Key_0 + (C.unicode() - '0'));
        Post_Key(W, Key, QString(C));
    }
}

// Values typed with Enter after each run on across the end of a row into
// the next row's first cell; at the end of the grid the next value
// replaces the last one instead of running into it.
TEST(GridRows, EnterAtTheEndOfARowGoesOnToTheNextRow) {
    Entry_Fixture F(2, 2);
    Show_Active(F.E());
    F.E().Txt_Amt->setFocus();
    QCoreApplication::processEvents();
    // Four values fill the 2 x 2 grid. The second Enter on row 1 runs into row 2, and the fourth
    // reaches the end of the grid and beeps once.
    for (const char* Value : {"0.5", "0.25", "0.8", "0.125"}) {
        Post_Text(F.E().Txt_Amt, QString::fromLatin1(Value));
        Post_Key(F.E().Txt_Amt, Qt::Key_Return);
    }
    EXPECT_FLOAT_EQ(F.Cell(1, 1), 500);
    EXPECT_FLOAT_EQ(F.Cell(1, 2), 250);
    EXPECT_FLOAT_EQ(F.Cell(2, 1), 800);
    EXPECT_FLOAT_EQ(F.Cell(2, 2), 125);
    EXPECT_EQ(F.E().Entry_Row(), 2);
    EXPECT_EQ(F.E().Cur_Catch(), 2);
    EXPECT_EQ(F.Script->Beeps(), 1); // the end of the grid

    // A fifth value replaces (2, 2) and leaves the earlier cells alone.
    Post_Text(F.E().Txt_Amt, QStringLiteral("0.3"));
    Post_Key(F.E().Txt_Amt, Qt::Key_Return);
    EXPECT_FLOAT_EQ(F.Cell(2, 2), 300);
    EXPECT_FLOAT_EQ(F.Cell(2, 1), 800);
    EXPECT_FLOAT_EQ(F.Cell(1, 1), 500);
}

// Letters typed as real keys never reach the riser height.
TEST(GridTestInfo, RiserHeightTakesNoLetters) {
    Program_State S = Entry_State();
    platform::Scoped_Script Script;
    Full_Grid_Test_Info Info(S, {});
    Show_Active(Info);
    QLineEdit* Riser = Info.Txt_Test_Info[8];
    Riser->setFocus();
    // keyClicks sends real key events, so the box's own filter drops a, b and c.
    QTest::keyClicks(Riser, QStringLiteral("1a2.b5c"));
    EXPECT_EQ(Riser->text(), "12.5");
}

// ---------------------------------------------------------------------------
// Closing with typed work

// The window's close box: a close event posted to W and delivered.
void Post_Close(QWidget& W) {
    // A posted close event goes through the window's close handling as the close box does.
    QCoreApplication::postEvent(&W, new QCloseEvent);
    QCoreApplication::processEvents();
}

// The question both windows ask on closing with typed work.
const QString Unsaved_Grid = QStringLiteral("The current grid has not been saved, save it now?");

// Whether the save question was asked, as the layout window asks it.
bool Asked_To_Save(const platform::Scripted_Dialogs& Script) {
    // Checks the title, icon and three buttons of the matching message; returns false when no such
    // message was logged.
    for (const auto& M : Script.Messages()) {
        if (M.Text == Unsaved_Grid) {
            EXPECT_EQ(M.Title, "OLPRA");
            EXPECT_EQ(M.Icon, platform::Msg_Icon::Exclamation);
            EXPECT_EQ(M.Buttons, platform::Msg_Buttons::Yes_No_Cancel);
            return true;
        }
    }
    return false;
}

TEST(GridEntryClosing, TheTestInformationAsksBeforeTypedEntriesAreLost) {
    using R = platform::Msg_Result;
    struct Case {
        const char* Name;
        bool Edit;     // the boxes filled from an edited file first
        QString Typed; // typed into the name box
        bool Sizes;    // rows, columns and spacing typed
        std::vector<R> Answers;
        bool Asked;
        bool Open;
        bool Written;
    };
    const std::vector<Case> Cases = {
        {"nothing typed", false, "", false, {}, false, false, false},
        {"an edited file as it was read", true, "", false, {}, false, false, false},
        {"Cancel keeps the dialog", false, "Rotor", false, {R::Cancel}, true, true, false},
        {"No discards", true, "Rotor", false, {R::No}, true, false, false},
        // Yes, then No to the audit question, then the file's name.
        {"Yes saves", false, "Rotor", true, {R::Yes, R::No}, true, false, true},
        {"Yes without a size is refused", false, "Rotor", false, {R::Yes}, true, true, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        QTemporaryDir Dir;
        const QString Path = Dir.path() + QStringLiteral("/typed.dta");
        Program_State S = Entry_State();
        platform::Scoped_Script Script;
        // Answers are taken in order by the questions asked. "Yes saves" meets a second question,
        // answered No, before the file dialog.
        for (R Answer : C.Answers) {
            Script->Answer(Answer);
        }
        // Queued in every case, but used only when a save runs.
        Script->Answer_File(Path);
        Full_Grid_Test_Info Info(S, {});
        if (C.Edit) {
            S.Grid.Grid_Entry_Mode = 1;
            S.Cur_Test.Bytes.fill(' ');
            S.Cur_Test.Set(Test_Field::Sprinkler_Name, "Old rotor");
            S.Grid.Grid_Rows = 2;
            S.Grid.Grid_Cols = 2;
            S.Profile.Catch_Spc = 1;
            // Fills the boxes from the record, so that text counts as unchanged when the dialog
            // closes.
            Info.Fill_From_State();
        }
        Show_Active(Info);
        QTest::keyClicks(Info.Txt_Test_Info[0], C.Typed);
        if (C.Sizes) {
            QTest::keyClicks(Info.Txt_Row_Col[0], QStringLiteral("2"));
            QTest::keyClicks(Info.Txt_Row_Col[1], QStringLiteral("2"));
            QTest::keyClicks(Info.Txt_CATSTEP, QStringLiteral("1"));
        }
        Post_Close(Info);
        EXPECT_EQ(Asked_To_Save(*Script), C.Asked);
        EXPECT_EQ(Info.isVisible(), C.Open);
        EXPECT_EQ(std::filesystem::exists(Path.toStdString()), C.Written);
        if (C.Open) {
            // endsWith covers both an empty box and one filled from a record.
            EXPECT_TRUE(Info.Txt_Test_Info[0]->text().endsWith(C.Typed));
        } else {
            // A closed dialog reports Dialog_Grid_Saved after a write and Dialog_Info_Closed
            // otherwise.
            EXPECT_EQ(S.Shell.Dialog_Return, C.Written ? Dialog_Grid_Saved : Dialog_Info_Closed);
        }
        // Closes the dialog whatever the case left, so no window outlives its case.
        Info.done(QDialog::Rejected);
    }
}

TEST(GridEntryClosing, TheValuesWindowAsksBeforeTypedValuesAreLost) {
    using R = platform::Msg_Result;
    struct Case {
        const char* Name;
        QString Entered; // typed and Enter pressed in the first cell
        QString Pending; // then typed without Enter
        std::vector<R> Answers;
        bool Asked;
        bool Open;
        float Cell; // cell (1, 1) afterwards
        bool Written;
    };
    const std::vector<Case> Cases = {
        {"nothing typed", "", "", {}, false, false, 0, false},
        {"Cancel keeps the window and the value", "0.5", "", {R::Cancel}, true, true, 500, false},
        {"No puts the grid back", "0.5", "", {R::No}, true, false, 0, false},
        {"a value waiting for Enter", "", "0.3", {R::Cancel}, true, true, 0, false},
        // Yes, then No to the audit question, then the file's name.
        {"Yes saves and ends the entry", "0.5", "", {R::Yes, R::No}, true, false, 500, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        QTemporaryDir Dir;
        const QString Path = Dir.path() + QStringLiteral("/typed.dta");
        Program_State S = Entry_State();
        platform::Scoped_Script Script;
        Full_Grid_Test_Info Info(S, {});
        Show_Active(Info);
        QTest::keyClicks(Info.Txt_Row_Col[0], QStringLiteral("2"));
        QTest::keyClicks(Info.Txt_Row_Col[1], QStringLiteral("2"));
        QTest::keyClicks(Info.Txt_CATSTEP, QStringLiteral("1"));
        bool Open = false;
        // The hook plays the entry window's modal run. It types, closes through the close box,
        // notes whether the window stayed open, and returns the window's result to the Continue
        // that ran it.
        Script->On_Modal([&](QDialog& D) {
            auto& E = dynamic_cast<Grid_Data&>(D);
            Show_Active(E);
            E.Txt_Amt->setFocus();
            if (!C.Entered.isEmpty()) {
                QTest::keyClicks(E.Txt_Amt, C.Entered);
                QTest::keyClick(E.Txt_Amt, Qt::Key_Return);
            }
            // Column 1 is made current again, so the pending text is typed over that cell's
            // amount.
            E.Ctch_Amts_Click(0);
            QTest::keyClicks(E.Txt_Amt, C.Pending);
            for (R Answer : C.Answers) {
                Script->Answer(Answer);
            }
            Script->Answer_File(Path);
            Post_Close(E);
            Open = E.isVisible();
            E.hide();
            return E.result();
        });
        // A real click on Continue opens the entry window, which the hook above runs.
        QTest::mouseClick(Info.Cmd_Continue, Qt::LeftButton);
        EXPECT_EQ(Asked_To_Save(*Script), C.Asked);
        EXPECT_EQ(Open, C.Open);
        // No puts the grid back as it was before the window opened, so the entered 500 is gone; a
        // pending 0.3 is never stored.
        EXPECT_FLOAT_EQ(S.Grid.Cur_Grid(1, 1), C.Cell);
        EXPECT_EQ(std::filesystem::exists(Path.toStdString()), C.Written);
        // A save ends the test information too; otherwise it stays.
        EXPECT_EQ(Info.isVisible(), !C.Written);
        Info.done(QDialog::Rejected);
    }
}

// The test date is checked as soon as the user leaves its box, not only by
// the save after every value is typed.
TEST(GridTestInfo, TestDateIsCheckedWhenItsBoxIsLeft) {
    struct Case {
        const char* Typed;
        bool Refused;
    };
    // Dates are written mm/dd/yy: month 13 and February 30 are refused, while an empty box and 7/4
    // pass.
    for (const Case& C : {Case{"7/4/98", false}, Case{"", false}, Case{"13/05/97", true},
                          Case{"02/30/98", true}, Case{"7/4", false}}) {
        SCOPED_TRACE(C.Typed);
        Program_State S = Entry_State();
        platform::Scoped_Script Script;
        Full_Grid_Test_Info Info(S, {});
        Show_Active(Info);
        QLineEdit* Date = Info.Txt_Test_Info[7];
        Date->setFocus();
        QTest::keyClicks(Date, QString::fromLatin1(C.Typed));
        // Tab leaves the box through the focus chain; when the date passes, focus lands on the
        // riser box, index 8.
        QTest::keyClick(Date, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (!C.Refused) {
            EXPECT_TRUE(Script->Messages().empty());
            EXPECT_TRUE(Info.Txt_Test_Info[8]->hasFocus());
            continue;
        }
        ASSERT_EQ(Script->Messages().size(), 1u);
        const auto M = Script->Messages()[0];
        EXPECT_EQ(M.Text, "Test Date must be a date written mm/dd/yy.");
        EXPECT_EQ(M.Title, "Grid");
        EXPECT_EQ(Script->Beeps(), 1);
        // The box keeps what was typed and has the focus back to mend it.
        EXPECT_TRUE(Date->hasFocus());
        EXPECT_EQ(Date->text(), QString::fromLatin1(C.Typed));
        // All the text is selected, so the next keys replace it.
        EXPECT_EQ(Date->selectedText(), Date->text());

        // Another window taking the focus is no leaving of the box.
        QWidget Other;
        Show_Active(Other);
        QCoreApplication::processEvents();
        EXPECT_EQ(Script->Messages().size(), 1u);
    }
}

} // namespace
} // namespace olpra
