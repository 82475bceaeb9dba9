// The head-position and water-audit dialogs of the grid entry, and the save
// of an entered grid: what they leave in the shared grid, and the file the
// save writes, compared byte for byte with files written out by hand.
#include <QApplication>
#include <QChar>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/state.h"
#include "engine/units.h"
#include "grids/grid_file.h"
#include "grids/head_pos.h"
#include "grids/save_grid.h"
#include "grids/water_audit.h"
#include "platform/dialogs.h"
#include "profiles/profile_save.h"
#include "profiles/test_files.h"

namespace olpra {
namespace {

using platform::Msg_Buttons;
using platform::Msg_Icon;
using platform::Msg_Result;
using platform::Scoped_Script;
using platform::Shown;

// Ends every line, the last one too, with CRLF, so {"a", "b"} gives "a\r\nb\r\n". Expected files
// built this way are compared byte for byte with what the save wrote.
std::string Lines(const std::vector<std::string>& All) {
    std::string Out;
    for (const std::string& Line : All) {
        Out += Line + "\r\n";
    }
    return Out;
}

// Binary mode keeps the CRLF pairs as they were written, so the comparisons see the real line
// ends.
std::string Read_All(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// Splits on CRLF only, and bytes after the last CRLF are dropped, so the number of lines equals
// the number of terminators. The size checks below rely on this.
std::vector<std::string> File_Lines(const std::filesystem::path& Path) {
    std::vector<std::string> Out;
    const std::string Bytes = Read_All(Path);
    std::size_t Start = 0;
    // Start moves two past each match to skip the whole CRLF terminator.
    for (std::size_t End; (End = Bytes.find("\r\n", Start)) != std::string::npos; Start = End + 2) {
        Out.push_back(Bytes.substr(Start, End - Start));
    }
    return Out;
}

// A time written with ":" in the separator the system uses for the
// records.
std::string Time_Form(std::string Text) {
    // Takes the character at index 2 of the record form of a sample time as the separator, so the
    // expectations follow whatever separator that function writes.
    const char Sep = Record_Time_Text("1:02")[2];
    for (char& C : Text) {
        // Every ':' is swapped, so with a separator of '.' the text "07:45" would become "07.45".
        C = C == ':' ? Sep : C;
    }
    return Text;
}

// The entry of a 3-column, 2-row grid at 2.5 feet in English units, the
// user's tag "User data".
class Grid_Save_Test : public testing::Test {
protected:
    void SetUp() override {
        Set_English_Units(State.Units);
        // Rows and columns run from 0 to 60, far beyond the 2 by 3 grid, so tests can plant values
        // outside the grid's columns and check that they are cleared or ignored.
        State.Grid.Cur_Grid.Redim(0, 60, 0, 60);
        State.Grid.Grid_Rows = 2;
        State.Grid.Grid_Cols = 3;
        // Entry mode 2 is a newly typed grid. The tests set 1 for a grid being edited, which
        // brings the old-head message and the proposed file name.
        State.Grid.Grid_Entry_Mode = 2;
        State.Profile.Catch_Spc = 2.5f;
        State.Shell.User_Created_Tag = "User data";
        State.Shell.Cur_Dir = Folder.Path().string() + "/";
        // Index 7 is the date and index 12 the time, which later tests clear or replace. The UTF-8
        // é in the first text is written to the file as the single byte 0xE9.
        Texts.Txt_Test_Info = {"Rotor caf\xC3\xA9",
                               "B2",
                               "#8 blue",
                               "45",
                               "3.5",
                               "360",
                               "30",
                               "7/4/98",
                               "12",
                               "2",
                               "1.5",
                               "R-17",
                               "7:45",
                               "North lawn"};
        Texts.Rows = "2";
        Texts.Cols = "3";
        Texts.Spacing = "2.5";
        // The hooks only count or record their calls, so tests can check that the amount is
        // committed once, that the map is redrawn, and which full path is shown as saved.
        Hooks.Commit_Amount = [this] { ++Commits; };
        Hooks.Draw_Grid_Map = [this] { ++Map_Draws; };
        Hooks.Show_Saved_File = [this](const std::string& Dir, const std::string& Name) {
            Shown_Files.push_back(Dir + Name);
        };
    }

    // Rows of the nested vector land at 1-based cells, so Rows[0][2] goes to cell (1, 3). Row 0
    // and column 0 of the grid are left as they are.
    void Put_Values(const std::vector<std::vector<float>>& Rows) {
        for (std::size_t R = 0; R < Rows.size(); ++R) {
            for (std::size_t C = 0; C < Rows[R].size(); ++C) {
                State.Grid.Cur_Grid(static_cast<int>(R) + 1, static_cast<int>(C) + 1) = Rows[R][C];
            }
        }
    }

    // Every path is built in the scratch folder, so each file a test writes lands there.
    std::string Path_Of(const std::string& Name) const { return (Folder.Path() / Name).string(); }

    // The head dialog answered: the kind chosen, the two boxes typed, OK.
    static std::function<int(QDialog&)> Head_At(bool Between, const QString& Row,
                                                const QString& Col) {
        // The kind's radio is clicked before typing, so the typed boxes belong to the kind chosen.
        // Index 0 is the row box and 1 the column box. The dialog's result after OK is handed back
        // as the modal's return, so a refused position comes back as not accepted.
        return [=](QDialog& Dialog) {
            auto& Head = dynamic_cast<Head_Pos&>(Dialog);
            (Between ? Head.Opt_Btwn_Pos : Head.Opt_In_Pos)->click();
            auto& Boxes = Between ? Head.Txt_Btwn : Head.Txt_In;
            Boxes[0]->setText(Row);
            Boxes[1]->setText(Col);
            Head.Cmd_Close->click();
            return Dialog.result();
        };
    }

    // The water-audit dialog answered: layout type and three distances, OK.
    static std::function<int(QDialog&)> Audit_Of(int Type, const std::vector<QString>& Distances) {
        // Layout_Type is indexed by the type number itself, 1 through 5 in these tests. Only as
        // many boxes are filled as distances are given.
        return [=](QDialog& Dialog) {
            auto& Audit = dynamic_cast<Water_Audit&>(Dialog);
            Audit.Layout_Type[static_cast<std::size_t>(Type)]->click();
            for (std::size_t I = 0; I < Distances.size(); ++I) {
                Audit.Txt_Layout[I]->setText(Distances[I]);
            }
            Audit.Cmd_Close->click();
            return Dialog.result();
        };
    }

    test::Scratch_Dir Folder;
    Program_State State;
    Grid_Test_Texts Texts;
    Save_Grid_Hooks Hooks;
    int Commits = 0;
    int Map_Draws = 0;
    std::vector<std::string> Shown_Files;
};

// ---- Water-audit record ---------------------------------------------------------

TEST_F(Grid_Save_Test, Audit_Record_Is_Built_From_The_Boxes_Whatever_Their_State) {
    struct Case {
        int Type;
        std::vector<QString> Distances;
        std::string Record;
    };
    // The record is four 10-character fields: the three distances left-justified and cut to 10,
    // then the type right-justified. In the third case "123456.78901" is cut to "123456.789", and
    // the "1" of the second field follows with no gap.
    const std::vector<Case> Cases = {
        {4, {"40", "35", "20"}, "40        35        20                 4"},
        {1, {"50", "60", ""}, "50        60                           1"},
        {2, {"123456.78901", "1", "2"}, "123456.7891         2                  2"},
        // Equilateral disables the lateral box; its text is recorded still.
        {3, {"30", "99", ""}, "30        99                           3"},
        {5, {"12", "48", "7"}, "12        48        7                  5"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Record);
        // The record is cleared so each case shows what the dialog built, not what the previous
        // case left.
        State.Grid.Audit_Record.clear();
        Scoped_Script Script;
        Script->On_Modal(Audit_Of(C.Type, C.Distances));
        // Run_Water_Audit returns true when the dialog is closed with OK, and the chosen type also
        // goes to Spc_Type.
        EXPECT_TRUE(Run_Water_Audit(State, nullptr));
        EXPECT_EQ(State.Grid.Audit_Record, C.Record);
        // Every record is 40 characters, even when boxes are empty; empty boxes are written as
        // blanks.
        EXPECT_EQ(State.Grid.Audit_Record.size(), 40u);
        EXPECT_EQ(State.Spacing.Spc_Type, C.Type);
    }
}

TEST_F(Grid_Save_Test, Audit_Layout_Enables_And_Names_The_Boxes) {
    // A new dialog opens on type 1 with the third box disabled.
    Water_Audit Dialog(State);
    EXPECT_TRUE(Dialog.Layout_Type[1]->isChecked());
    EXPECT_FALSE(Dialog.Txt_Layout[2]->isEnabled());
    struct Case {
        int Type;
        bool Lateral_On;
        bool Offset_On;
        QString Lateral_Caption;
    };
    // The clicks run in the listed order on one dialog, so each case also checks that the previous
    // type's enabling is undone. Type 4 enables both boxes, type 3 disables both, type 5 renames
    // the lateral caption and type 2 names it back.
    const std::vector<Case> Cases = {
        {4, true, true, "Distance Between &Laterals"},
        {3, false, false, "Distance Between &Laterals"},
        {5, true, false, "&Pattern Width"},
        {2, true, false, "Distance Between &Laterals"},
        {1, true, false, "Distance Between &Laterals"},
    };
    // The text is set once before the loop, so each case can check that disabling the box leaves
    // its text in place.
    Dialog.Txt_Layout[2]->setText("20");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Type);
        Dialog.Layout_Type[static_cast<std::size_t>(C.Type)]->click();
        EXPECT_EQ(Dialog.Txt_Layout[1]->isEnabled(), C.Lateral_On);
        EXPECT_EQ(Dialog.Lbl_Layout[1]->isEnabled(), C.Lateral_On);
        EXPECT_EQ(Dialog.Txt_Layout[2]->isEnabled(), C.Offset_On);
        // In Qt the '&' marks the label's keyboard mnemonic, so the caption text includes it.
        EXPECT_EQ(Dialog.Lbl_Layout[1]->text(), C.Lateral_Caption);
        EXPECT_EQ(Dialog.Txt_Layout[2]->text(), "20"); // a disabled box keeps its text
    }
}

TEST_F(Grid_Save_Test, Audit_Dialog_Opens_From_The_Record_And_Closing_Changes_Nothing) {
    // The record is read back into the dialog: the first three 10-character fields fill the boxes,
    // and the type at the end selects the radio.
    State.Grid.Audit_Record = "40        35        20                 4";
    State.Spacing.Spc_Type = Triangular;
    Scoped_Script Script;
    Script->On_Modal([](QDialog& Dialog) {
        auto& Audit = dynamic_cast<Water_Audit&>(Dialog);
        EXPECT_TRUE(Audit.Layout_Type[4]->isChecked());
        EXPECT_TRUE(Audit.Txt_Layout[2]->isEnabled());
        EXPECT_EQ(Audit.Txt_Layout[0]->text(), "40");
        EXPECT_EQ(Audit.Txt_Layout[1]->text(), "35");
        EXPECT_EQ(Audit.Txt_Layout[2]->text(), "20");
        Audit.Layout_Type[1]->click();
        Audit.Txt_Layout[0]->setText("99");
        // Changes made before a reject must be thrown away, so the record and spacing type below
        // still hold their earlier values.
        Audit.reject(); // the window frame's close
        return Dialog.result();
    });
    EXPECT_FALSE(Run_Water_Audit(State, nullptr));
    EXPECT_EQ(State.Grid.Audit_Record, "40        35        20                 4");
    EXPECT_EQ(State.Spacing.Spc_Type, Triangular);
}

TEST_F(Grid_Save_Test, Audit_Boxes_Take_Digits_And_Point_And_Enter_Moves_On) {
    Water_Audit Dialog(State);
    // The dialog is shown, activated and given an event pass so that focusWidget reports real
    // keyboard focus.
    Dialog.show();
    Dialog.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Dialog.Txt_Layout[0]);
    for (const QChar C : QString("4a0.5-")) {
        // Qt key codes for letters are the uppercase code points, hence toUpper; the event text
        // carries the character itself. Of "4a0.5-" the box keeps only the digits and the point,
        // giving "40.5".
        QKeyEvent Key(QEvent::KeyPress, C.toUpper().unicode(), Qt::NoModifier, QString(C));
        QCoreApplication::sendEvent(Dialog.Txt_Layout[0], &Key);
    }
    EXPECT_EQ(Dialog.Txt_Layout[0]->text(), "40.5");
    QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Enter in a box moves focus on to the next box.
    QCoreApplication::sendEvent(Dialog.Txt_Layout[0], &Enter);
    EXPECT_EQ(QApplication::focusWidget(), Dialog.Txt_Layout[1]);
    // Enter goes no further than an enabled box: Equilateral disables the
    // next one.
    Dialog.Layout_Type[3]->click();
    // Focus is put back in the first box so the Enter below starts from it.
    Dialog.Txt_Layout[0]->setFocus();
    QCoreApplication::sendEvent(Dialog.Txt_Layout[0], &Enter);
    EXPECT_EQ(QApplication::focusWidget(), Dialog.Txt_Layout[0]);
    // Pasted text keeps to what the keys could type.
    Dialog.Txt_Layout[1]->setFocus();
    // insert goes through the same filtering as typing, each character checked on its own, so "3
    // ft.5" keeps "3", "." and "5".
    Dialog.Txt_Layout[1]->insert("3 ft.5");
    EXPECT_EQ(Dialog.Txt_Layout[1]->text(), "3.5");
}

// ---- Head position ---------------------------------------------------------------

TEST_F(Grid_Save_Test, Head_Positions_Outside_The_Grid_Or_Empty_Are_Refused) {
    // With 5 rows and 6 columns, a head in a catchment takes row 1 to 5 and column 1 to 6. A head
    // between catchments takes row 1 to 4 and column 1 to 5, one fewer each way.
    State.Grid.Grid_Rows = 5;
    State.Grid.Grid_Cols = 6;
    struct Case {
        bool Between;
        std::string Row, Col;
        bool Taken;
    };
    const std::vector<Case> Cases = {
        {false, "1", "1", true},  {false, "5", "6", true},      {false, "", "3", false},
        {false, "3", "", false},  {false, "0", "3", false},     {false, "6", "3", false},
        {false, "5", "7", false}, {false, "99999", "1", false}, {true, "4", "5", true},
        {true, "1", "1", true},   {true, "5", "1", false},      {true, "1", "6", false},
        {true, "0", "0", false},  {true, "", "", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE((C.Between ? "between " : "in ") + C.Row + "," + C.Col);
        // An empty refusal text means the position is taken. Empty boxes, zero and values past the
        // grid all give a non-empty text.
        EXPECT_EQ(Head_Position_Refusal(State.Grid, C.Between, C.Row, C.Col).empty(), C.Taken);
    }
    // A one-row grid has no row between catchments, so any between position is refused, while the
    // cell (1, 1) is still taken.
    State.Grid.Grid_Rows = 1;
    EXPECT_FALSE(Head_Position_Refusal(State.Grid, true, "1", "1").empty());
    EXPECT_TRUE(Head_Position_Refusal(State.Grid, false, "1", "1").empty());
}

TEST_F(Grid_Save_Test, Refused_Head_Keeps_The_Dialog_Open_And_The_Grid_Unchanged) {
    Put_Values({{125, 250, 0}, {500, 9999, 60}});
    // A copy of the whole grid state is kept, so the checks below show that the refused position
    // changed neither the cells nor the head row.
    const Grid_State Before = State.Grid;
    Scoped_Script Script;
    Script->On_Modal([](QDialog& Dialog) {
        auto& Head = dynamic_cast<Head_Pos&>(Dialog);
        Head.Txt_In[0]->setText("3");
        Head.Txt_In[1]->setText("1");
        // Row 3 is past the 2-row grid, so OK shows the refusal and leaves the dialog open. The
        // script then has to reject the dialog itself to end the modal.
        Head.Cmd_Close->click();
        EXPECT_FALSE(Head.result() == QDialog::Accepted);
        Head.reject();
        return Dialog.result();
    });
    Head_Pos_Hooks Head_Hooks;
    EXPECT_FALSE(Run_Head_Pos(State, Head_Hooks));
    EXPECT_EQ(State.Grid.Cur_Grid, Before.Cur_Grid);
    EXPECT_EQ(State.Grid.Head_Row, Before.Head_Row);
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    // The ranges in the message come from the grid's own size, 2 rows and 3 columns here.
    EXPECT_EQ(Messages[0].Text, "The head's row must be 1 to 2 and its column 1 to 3");
    EXPECT_EQ(Messages[0].Title, "Grid");
    EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_EQ(Script->Beeps(), 1);
}

TEST_F(Grid_Save_Test, Head_Dialog_Opens_On_The_Kind_Of_Head_The_Grid_Has) {
    struct Case {
        std::string Code;
        int Row, Col;
        bool Between;
    };
    // Codes "9" and "0" open on the between kind; "2" or no code opens on the in-catchment kind. A
    // stored row or column of 0 shows as an empty box.
    const std::vector<Case> Cases = {
        {"9", 4, 7, true}, {"0", 2, 3, true}, {"2", 4, 7, false}, {"", 0, 0, false}};
    State.Grid.Grid_Rows = 10;
    State.Grid.Grid_Cols = 10;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Code);
        State.Grid.Grid_Type_Code = C.Code;
        State.Grid.Head_Row = static_cast<std::int16_t>(C.Row);
        State.Grid.Head_Col = static_cast<std::int16_t>(C.Col);
        Scoped_Script Script;
        Script->On_Modal([&C](QDialog& Dialog) {
            auto& Head = dynamic_cast<Head_Pos&>(Dialog);
            // Shown and activated so the focus check below sees which box the dialog focused on
            // opening.
            Head.show();
            Head.activateWindow();
            QApplication::processEvents();
            EXPECT_EQ(Head.Opt_Btwn_Pos->isChecked(), C.Between);
            EXPECT_EQ(Head.Opt_In_Pos->isChecked(), !C.Between);
            const auto& Boxes = C.Between ? Head.Txt_Btwn : Head.Txt_In;
            const QString Row = C.Row == 0 ? QString() : QString::number(C.Row);
            const QString Col = C.Col == 0 ? QString() : QString::number(C.Col);
            EXPECT_EQ(Boxes[0]->text(), Row);
            EXPECT_EQ(Boxes[1]->text(), Col);
            EXPECT_EQ(QApplication::focusWidget(), Boxes[0]);
            // Entering a box of the other kind selects that kind.
            const auto& Others = C.Between ? Head.Txt_In : Head.Txt_Btwn;
            // Tab focus is used because the kind is switched by focus entering the box, not by a
            // click on the radio.
            Others[1]->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(Head.Opt_Btwn_Pos->isChecked(), !C.Between);
            Head.reject();
            return Dialog.result();
        });
        // A rejected dialog makes Run_Head_Pos return false, and empty hooks are enough because
        // nothing is placed.
        EXPECT_FALSE(Run_Head_Pos(State, {}));
    }
}

TEST_F(Grid_Save_Test, Head_Placed_Leaves_One_Marker) {
    struct Case {
        bool Between;
        std::int16_t Value_Round;
        int Row, Col;
        std::string Code;
    };
    // The rounding field only picks the unit system set below: 1000 for English, 10 for metric. A
    // head between catchments gets code "0" in English units and "9" in metric units, while a head
    // in a catchment clears the code.
    const std::vector<Case> Cases = {
        {false, 1000, 1, 3, ""},
        {false, 10, 2, 2, ""}, // the marker already there stays
        {true, 1000, 1, 2, "0"},
        {true, 10, 1, 1, "9"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Row) + "," + std::to_string(C.Col) + " " + C.Code);
        if (C.Value_Round == 10) {
            Set_Metric_Units(State.Units);
        } else {
            Set_English_Units(State.Units);
        }
        // The grid is rebuilt on each pass so markers placed by one case do not carry into the
        // next.
        State.Grid.Cur_Grid.Redim(0, 60, 0, 60);
        Put_Values({{125, 250, 0}, {500, 9999, 60}});
        // A marker outside the 3 columns, at (1, 5), must be cleared as well. The count over the
        // whole 0 to 60 area below checks this.
        State.Grid.Cur_Grid(1, 5) = 9999; // pushed past the last column
        // Code "2" with the marker at (2, 2) is the state of a grid that already has a head in a
        // catchment.
        State.Grid.Grid_Type_Code = "2";
        std::vector<std::pair<int, int>> Marked;
        std::vector<int> Listed;
        int Drawn = 0;
        Head_Pos_Hooks Head_Hooks;
        // The shown row is fixed at 2, the row holding the old marker, so the test can check that
        // this row is listed again exactly once.
        Head_Hooks.Shown_Row = [] { return 2; };
        Head_Hooks.Show_Grid_Row = [&](int Row) { Listed.push_back(Row); };
        Head_Hooks.Mark_Head = [&](int Row, int Col) { Marked.emplace_back(Row, Col); };
        Head_Hooks.Draw_Grid_Map = [&] { ++Drawn; };
        Scoped_Script Script;
        Script->On_Modal(Head_At(C.Between, QString::number(C.Row), QString::number(C.Col)));
        EXPECT_TRUE(Run_Head_Pos(State, Head_Hooks));

        int Markers = 0;
        // Every slot is counted, not only the 2 by 3 grid, so a marker left outside it would be
        // seen.
        for (int R = 0; R <= 60; ++R) {
            for (int Col = 0; Col <= 60; ++Col) {
                Markers += State.Grid.Cur_Grid(R, Col) == 9999 ? 1 : 0;
            }
        }
        // A head between catchments leaves no cell marked. A head in a catchment leaves exactly
        // one marker, at its own cell, reported once to Mark_Head.
        EXPECT_EQ(Markers, C.Between ? 0 : 1);
        if (!C.Between) {
            EXPECT_EQ(State.Grid.Cur_Grid(C.Row, C.Col), 9999);
            EXPECT_EQ(Marked, (std::vector<std::pair<int, int>>{{C.Row, C.Col}}));
        } else {
            EXPECT_TRUE(Marked.empty());
        }
        // Ordinary values stay as typed while the markers are cleared.
        EXPECT_EQ(State.Grid.Cur_Grid(1, 1), 125);
        EXPECT_EQ(State.Grid.Grid_Type_Code, C.Code);
        EXPECT_EQ(State.Grid.Head_Row, C.Row);
        EXPECT_EQ(State.Grid.Head_Col, C.Col);
        // The listed row 2 held the old marker (or gets the new one) and is
        // listed again once; the cleared marks leave the map with a redraw.
        EXPECT_EQ(Listed, std::vector<int>{2});
        EXPECT_EQ(Drawn, 1);
        EXPECT_TRUE(Script->Messages().empty()); // a new grid: no message
    }
}

TEST_F(Grid_Save_Test, Head_Placed_In_An_Edited_Grid_Asks_To_Check_The_Old_One) {
    // Mode 1 is a grid being edited, whose old head position may still be among its cells.
    State.Grid.Grid_Entry_Mode = 1;
    Scoped_Script Script;
    Script->On_Modal(Head_At(false, "1", "2"));
    EXPECT_TRUE(Run_Head_Pos(State, {}));
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Check old head position");
    EXPECT_EQ(Messages[0].Title, "Grid");
    EXPECT_EQ(Messages[0].Icon, Msg_Icon::Exclamation);
    EXPECT_EQ(Script->Beeps(), 1);
}

// ---- Save ------------------------------------------------------------------------

TEST_F(Grid_Save_Test, Grid_Typed_And_Head_Placed_Is_Saved_As_Written_By_Hand) {
    // Cell (2, 2) holds 0 until the head dialog below writes the marker there.
    Put_Values({{125, 250, 0}, {500, 0, 60.5f}});
    {
        Scoped_Script Script;
        // An inner script answers the head dialog and is closed before the save gets its own
        // script.
        Script->On_Modal(Head_At(false, "2", "2"));
        ASSERT_TRUE(Run_Head_Pos(State, {}));
    }
    Scoped_Script Script;
    // The save dialog is answered with a path in the scratch folder that does not yet exist, so no
    // overwrite question comes.
    Script->Answer_File(QString::fromStdString(Path_Of("lawn.dta")));
    ASSERT_TRUE(Save_Grid(State, Texts, Hooks));

    // The lines are, in order: columns, rows and spacing; the type code; the typed texts padded to
    // fixed widths (10, the date as mm/dd/yy, 40, 20, 9, 7, 4, 4, 4, 20); the six cell values row
    // by row, with 9999 at the head and 60.5 keeping its fraction; four more texts padded to 4, 4,
    // 5 and 20; and the time. The é is one byte, so the name takes 10 bytes plus 10 spaces.
    const std::string Expected = Lines({
        "3,2,2.5",
        "2",
        "R-17      ",
        "07/04/98",
        "North lawn                              ",
        "Rotor caf\xE9          ",
        "45       ",
        "3.5    ",
        "30  ",
        "12  ",
        "2   ",
        "#8 blue             ",
        "125",
        "250",
        "0",
        "500",
        "9999",
        "60.5",
        "360 ",
        "1.5 ",
        "B2   ",
        "User data           ",
        Time_Form("07:45"),
    });
    EXPECT_EQ(Read_All(Path_Of("lawn.dta")), Expected);
    EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Grid_Saved);
    EXPECT_EQ(State.Shell.Cur_File_Name, "lawn.dta");
    EXPECT_EQ(State.Shell.Cur_Dir, Folder.Path().string() + "/");
    // Cur_Dir keeps its trailing slash, so the shown path equals the full path chosen.
    EXPECT_EQ(Shown_Files, std::vector<std::string>{Path_Of("lawn.dta")});
    EXPECT_EQ(Commits, 1);
    EXPECT_GE(Map_Draws, 1);
    // A grid with its head asks no audit question and nothing else.
    EXPECT_TRUE(Script->Messages().empty());
    const auto& Log = Script->Log();
    // The log is searched for the save dialog to check where it opened: on the current folder with
    // no name proposed, since this is a new grid.
    const auto Dialog = std::find_if(
        Log.begin(), Log.end(), [](const Shown& S) { return S.What == Shown::Kind::Save_File; });
    ASSERT_NE(Dialog, Log.end());
    EXPECT_EQ(Dialog->Text.toStdString(), State.Shell.Cur_Dir);
    EXPECT_TRUE(Dialog->File_Name.isEmpty());
}

TEST_F(Grid_Save_Test, Head_Between_Catchments_Is_Saved_With_Its_Head_Line) {
    // The marker typed at (1, 2) is the old head, and placing the head between catchments must
    // clear it.
    Put_Values({{125, 9999, 0}, {500, 0, 60}});
    Set_Metric_Units(State.Units);
    {
        Scoped_Script Script;
        Script->On_Modal(Head_At(true, "1", "2"));
        ASSERT_TRUE(Run_Head_Pos(State, {}));
    }
    // The date and time texts are emptied to see what the save writes for blanks: "12/30/99" and a
    // zero time.
    Texts.Txt_Test_Info[7].clear();
    Texts.Txt_Test_Info[12].clear();
    Scoped_Script Script;
    Script->Answer_File(QString::fromStdString(Path_Of("m.dta")));
    ASSERT_TRUE(Save_Grid(State, Texts, Hooks));
    const std::vector<std::string> Got = File_Lines(Path_Of("m.dta"));
    // Seventeen fixed lines, six cell values, and one line more for the head between catchments,
    // which carries its row and column after the time.
    ASSERT_EQ(Got.size(), 17u + 6u + 1u);
    // Code "9" marks a head between catchments in metric units.
    EXPECT_EQ(Got[1], "9");
    EXPECT_EQ(Got[3], "12/30/99");
    // Index 13 is cell (1, 2), the second of the values that start at index 12.
    EXPECT_EQ(Got[12 + 1], "0"); // the old marker is gone
    EXPECT_EQ(Got[22], Time_Form("00:00"));
    // The head line holds row 1 and column 2 in fixed-width fields.
    EXPECT_EQ(Got[23], " 1             2 ");
}

TEST_F(Grid_Save_Test, Type_Code_Follows_The_Markers) {
    struct Case {
        std::string Start_Code;
        std::int16_t Value_Round;
        std::vector<std::pair<int, int>> Markers;
        std::string Code;
        int Head_Row, Head_Col;
    };
    // In English units (1000) a marker gives "2" and none gives "3"; in metric units (10) these
    // are "5" and "6". Markers are scanned in row order and the last one becomes the head, so (2,
    // 1) wins over (1, 3). A start code of "0", "9" or "2" is kept while no cell in the grid holds
    // a marker.
    const std::vector<Case> Cases = {
        {"", 1000, {{1, 3}, {2, 1}}, "2", 2, 1}, // the later one in row order wins
        {"", 10, {{1, 2}}, "5", 1, 2},
        {"", 1000, {}, "3", 0, 0},
        {"", 10, {}, "6", 0, 0},
        {"0", 1000, {}, "0", 2, 2},       // the head between catchments stays
        {"0", 1000, {{1, 1}}, "2", 1, 1}, // until a cell holds the marker
        {"9", 10, {}, "9", 2, 2},
        {"2", 1000, {}, "2", 2, 2}, // a code read from an edited file stays
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Start_Code + " -> " + C.Code);
        Grid_State Grid;
        Grid.Cur_Grid.Redim(0, 61, 0, 61);
        Grid.Grid_Rows = 2;
        Grid.Grid_Cols = 3;
        Grid.Head_Row = 2;
        Grid.Head_Col = 2;
        // A grid with no start code has no head yet, so its head is zeroed to match.
        if (C.Start_Code.empty()) {
            Grid.Head_Row = 0;
            Grid.Head_Col = 0;
        }
        Grid.Grid_Type_Code = C.Start_Code;
        for (const auto& [R, Col] : C.Markers) {
            Grid.Cur_Grid(R, Col) = 9999;
        }
        // Column 4 is past the 3 columns. If it were scanned, the first case would end with the
        // head at (2, 4), and every case without markers would get a head.
        Grid.Cur_Grid(2, 4) = 9999; // a hidden slot is not part of the grid
        Decide_Grid_Type_Code(Grid, C.Value_Round);
        EXPECT_EQ(Grid.Grid_Type_Code, C.Code);
        EXPECT_EQ(Grid.Head_Row, C.Head_Row);
        EXPECT_EQ(Grid.Head_Col, C.Head_Col);
    }
}

TEST_F(Grid_Save_Test, Audit_Question_Yes_No_Cancel) {
    // No cell holds 9999, and the code is cleared on each pass, so the save finds no head and asks
    // whether the data is from an audit.
    Put_Values({{125, 250, 0}, {500, 10, 60}});
    // The old record is type 2 with distances 50, 60 and 0.
    const std::string Old_Record = "50        60        0                  2";
    struct Case {
        Msg_Result Answer;
        bool Written;
        std::string Record;
    };
    const std::vector<Case> Cases = {
        {Msg_Result::Yes, true, "40        35        20                 4"},
        {Msg_Result::No, true, Old_Record},
        {Msg_Result::Cancel, false, ""},
    };
    // N numbers the files so each case writes a fresh one, and no overwrite question comes
    // between.
    int N = 0;
    for (const Case& C : Cases) {
        SCOPED_TRACE(N);
        const std::string Name = "audit" + std::to_string(N++) + ".dta";
        State.Grid.Grid_Type_Code.clear();
        State.Grid.Audit_Record = Old_Record;
        State.Shell.Dialog_Return = 0;
        Scoped_Script Script;
        // The scripted answer goes to the audit question; after Yes, the audit dialog then opens
        // as a modal.
        Script->Answer(C.Answer);
        if (C.Answer == Msg_Result::Yes) {
            Script->On_Modal([](QDialog& Dialog) {
                auto& Audit = dynamic_cast<Water_Audit&>(Dialog);
                // It opens on the record the grid holds.
                EXPECT_TRUE(Audit.Layout_Type[2]->isChecked());
                EXPECT_EQ(Audit.Txt_Layout[0]->text(), "50");
                // After the checks, the dialog is answered as Audit_Of would: type 4 with 40, 35
                // and 20.
                return Audit_Of(4, {"40", "35", "20"})(Dialog);
            });
        }
        Script->Answer_File(QString::fromStdString(Path_Of(Name)));
        EXPECT_EQ(Save_Grid(State, Texts, Hooks), C.Written);
        const auto Messages = Script->Messages();
        ASSERT_FALSE(Messages.empty());
        EXPECT_EQ(Messages[0].Text,
                  "There is no head position in this grid; is this data from an audit?");
        EXPECT_EQ(Messages[0].Title, "Grid");
        EXPECT_EQ(Messages[0].Icon, Msg_Icon::Question);
        EXPECT_EQ(Messages[0].Buttons, Msg_Buttons::Yes_No_Cancel);
        EXPECT_EQ(Script->Beeps(), 1);
        // Cancel ends the save before the file dialog, so no file is made and no save-file dialog
        // is logged.
        EXPECT_EQ(std::filesystem::exists(Path_Of(Name)), C.Written);
        if (C.Written) {
            const auto Got = File_Lines(Path_Of(Name));
            ASSERT_EQ(Got.size(), 23u);
            // "3" is the English code for a grid with no marker.
            EXPECT_EQ(Got[1], "3");
            // The audit record follows the time on the same line with no separator: the new record
            // after Yes, the old one after No.
            EXPECT_EQ(Got[22], Time_Form("07:45") + C.Record);
            EXPECT_EQ(State.Shell.Dialog_Return, Dialog_Grid_Saved);
        } else {
            EXPECT_NE(State.Shell.Dialog_Return, Dialog_Grid_Saved);
            for (const Shown& S : Script->Log()) {
                EXPECT_NE(S.What, Shown::Kind::Save_File);
            }
        }
    }
}

TEST_F(Grid_Save_Test, Overwrite_No_Writes_Nothing_And_The_Next_Save_Asks_Again) {
    Put_Values({{125, 250, 0}, {500, 10, 60}});
    const std::filesystem::path Old = Folder.Write("old.dta", "old bytes\r\n");
    // No and Cancel to the overwrite question are each tried with a fresh script, and both leave
    // the old file's bytes as they were.
    for (const Msg_Result Answer : {Msg_Result::No, Msg_Result::Cancel}) {
        Scoped_Script Script;
        // Answers are used in the order the questions come: the audit question first, then the
        // save dialog's file, then the overwrite question.
        Script->Answer(Msg_Result::No); // not an audit
        Script->Answer_File(QString::fromStdString(Old.string()));
        Script->Answer(Answer);
        EXPECT_FALSE(Save_Grid(State, Texts, Hooks));
        EXPECT_EQ(Read_All(Old), "old bytes\r\n");
        // All_Used confirms the overwrite question was actually asked and answered.
        EXPECT_TRUE(Script->All_Used());
        const auto Messages = Script->Messages();
        ASSERT_EQ(Messages.size(), 2u);
        EXPECT_EQ(Messages[0].Text,
                  "There is no head position in this grid; is this data from an audit?");
        EXPECT_EQ(Messages[1].Text, "File exists, Overwrite?");
        EXPECT_EQ(Messages[1].Icon, Msg_Icon::Question);
        EXPECT_EQ(Messages[1].Buttons, Msg_Buttons::Yes_No_Cancel);
    }
    EXPECT_TRUE(Shown_Files.empty());
    // The value typed at (2, 3) stays in the grid after the refused saves, so the entry can still
    // be saved.
    EXPECT_EQ(State.Grid.Cur_Grid(2, 3), 60);

    Scoped_Script Script;
    Script->Answer(Msg_Result::No);
    Script->Answer_File(QString::fromStdString(Old.string()));
    Script->Answer(Msg_Result::Yes);
    EXPECT_TRUE(Save_Grid(State, Texts, Hooks));
    // 23 lines, because a grid with no head writes no head line.
    EXPECT_EQ(File_Lines(Old).size(), 23u);
}

TEST_F(Grid_Save_Test, Failed_Write_Leaves_The_Old_File_Whole_And_The_Entry_Open) {
    // The marker at (1, 2) gives the grid a head, so no audit question comes. The two messages are
    // the overwrite question and the error.
    Put_Values({{125, 9999, 0}, {500, 10, 60}});
    const std::filesystem::path Old = Folder.Write("old.dta", "old bytes\r\n");
    int Attempts = 0;
    // The replace hook stands for the write. It fails, sets the error text the user sees, and
    // returns false.
    Hooks.Replace = [&Attempts](const std::filesystem::path&, const std::string&,
                                std::string& Error) {
        ++Attempts;
        Error = "Input/output error";
        return false;
    };
    Scoped_Script Script;
    Script->Answer_File(QString::fromStdString(Old.string()));
    Script->Answer(Msg_Result::Yes);
    EXPECT_FALSE(Save_Grid(State, Texts, Hooks));
    // The failed write is not retried within the same save.
    EXPECT_EQ(Attempts, 1);
    EXPECT_EQ(Read_All(Old), "old bytes\r\n");
    EXPECT_NE(State.Shell.Dialog_Return, Dialog_Grid_Saved);
    EXPECT_TRUE(Shown_Files.empty());
    // The head marker is still in the grid after the failed write, so the same state can be saved
    // again.
    EXPECT_EQ(State.Grid.Cur_Grid(1, 2), 9999);
    const auto Messages = Script->Messages();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Text, "Input/output error");
    EXPECT_EQ(Messages[1].Title, "Grid");
    EXPECT_EQ(Messages[1].Icon, Msg_Icon::None);
    EXPECT_EQ(Messages[1].Buttons, Msg_Buttons::OK);
    EXPECT_EQ(Script->Beeps(), 1);

    // Written again with a working disk, the same state gives the file.
    Hooks.Replace = Replace_File_Content;
    Scoped_Script Again;
    Again->Answer_File(QString::fromStdString(Old.string()));
    Again->Answer(Msg_Result::Yes);
    EXPECT_TRUE(Save_Grid(State, Texts, Hooks));
    // Cell (1, 2) is written as 9999, the marker the failed save left in place.
    EXPECT_EQ(File_Lines(Old)[13], "9999");
}

TEST_F(Grid_Save_Test, Names_And_Places_That_Cannot_Be_Written_Bring_The_Dialog_Again) {
    Put_Values({{125, 9999, 0}, {500, 10, 60}});
    struct Case {
        std::string First_Choice;
        std::function<bool(const std::filesystem::path&, const std::string&, std::string&)> Replace;
        QString Message;
    };
    // Stands for a write that fails on the first try with the given text.
    const auto Full_Disk = [](const std::filesystem::path&, const std::string&,
                              std::string& Error) {
        Error = "Disk Full or Access Denied";
        return false;
    };
    // Three names are refused as bad file names, and one place fails on the write. Each case must
    // bring the save dialog again, where the second answer, good.dta, succeeds.
    const std::vector<Case> Cases = {
        {Path_Of("no such folder/a.dta"), nullptr, "Bad File Name!"},
        {Path_Of(".."), nullptr, "Bad File Name!"},
        {Path_Of(std::string(300, 'x')), nullptr, "Bad File Name!"},
        {Path_Of("full.dta"), Full_Disk, "Disk Full or Access Denied"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Message.toStdString());
        int Replaced = 0;
        // Only the first call may use the case's failing write; later calls write for real.
        Hooks.Replace = [&](const std::filesystem::path& Path, const std::string& Bytes,
                            std::string& Error) {
            ++Replaced;
            if (Replaced == 1 && C.Replace) {
                return C.Replace(Path, Bytes, Error);
            }
            return Replace_File_Content(Path, Bytes, Error);
        };
        // Reset so each case counts its own map draws.
        Map_Draws = 0;
        Scoped_Script Script;
        Script->Answer_File(QString::fromStdString(C.First_Choice));
        Script->Answer_File(QString::fromStdString(Path_Of("good.dta")));
        EXPECT_TRUE(Save_Grid(State, Texts, Hooks));
        EXPECT_TRUE(Script->All_Used());
        const auto Messages = Script->Messages();
        ASSERT_GE(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, C.Message);
        EXPECT_EQ(Messages[0].Title, "Grid");
        // Two dialogs mean two draws: one before the refused choice and one before good.dta.
        EXPECT_EQ(Map_Draws, 2); // the map is drawn before each Save-As
        EXPECT_EQ(State.Shell.Cur_File_Name, "good.dta");
        EXPECT_EQ(File_Lines(Path_Of("good.dta")).size(), 23u);
        // Removed so that good.dta is new in the next case, and no overwrite question comes.
        std::filesystem::remove(Path_Of("good.dta"));
    }
    // The failing write made no file, so full.dta must not exist after all cases.
    EXPECT_FALSE(std::filesystem::exists(Path_Of("full.dta")));
}

TEST_F(Grid_Save_Test, Edited_Grid_Proposes_Its_Name_And_Becomes_The_Users) {
    Put_Values({{125, 9999, 0}, {500, 10, 60}});
    // An edited grid with a current file name, so the save dialog should propose that name.
    State.Grid.Grid_Entry_Mode = 1;
    State.Shell.Cur_File_Name = "maker.dta";
    // A field of the current test is set, yet the file checked below still holds the user tag at
    // index 21.
    State.Cur_Test.Set(Test_Field::Testing_Facility, "Some lab");
    Scoped_Script Script;
    Script->Answer_File({}); // Cancel first: nothing written, quietly
    EXPECT_FALSE(Save_Grid(State, Texts, Hooks));
    EXPECT_TRUE(Script->Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(Path_Of("maker.dta")));

    // The same script answers the next save dialog. The name checked below is the one the dialog
    // proposes, not this answer.
    Script->Answer_File(QString::fromStdString(Path_Of("maker.dta")));
    EXPECT_TRUE(Save_Grid(State, Texts, Hooks));
    for (const Shown& S : Script->Log()) {
        if (S.What == Shown::Kind::Save_File) {
            EXPECT_EQ(S.File_Name, "maker.dta");
        }
    }
    // Index 21 holds the user's tag padded to 20.
    EXPECT_EQ(File_Lines(Path_Of("maker.dta"))[21], "User data           ");
}

TEST_F(Grid_Save_Test, Saved_File_Reads_Back_As_Entered) {
    Put_Values({{125, 250, 0}, {500, 9999, 60.5f}});
    // With the code cleared, the save decides it from the marker at (2, 2), which must read back
    // as code "2" with the head at (2, 2).
    State.Grid.Grid_Type_Code.clear();
    Scoped_Script Script;
    Script->Answer_File(QString::fromStdString(Path_Of("back.dta")));
    ASSERT_TRUE(Save_Grid(State, Texts, Hooks));

    Program_State Read;
    Set_English_Units(Read.Units);
    // The test requires a false return from the load before checking what was read.
    ASSERT_FALSE(Load_Grid_File(Path_Of("back.dta"), Read, false));
    EXPECT_EQ(Read.Grid.Grid_Type_Code, "2");
    EXPECT_EQ(Read.Grid.Head_Row, 2);
    EXPECT_EQ(Read.Grid.Head_Col, 2);
    EXPECT_EQ(Read.Profile.Catch_Spc, 2.5f);
    for (int R = 1; R <= 2; ++R) {
        for (int C = 1; C <= 3; ++C) {
            EXPECT_EQ(Read.Grid.Cur_Grid(R, C), State.Grid.Cur_Grid(R, C));
        }
    }
    // The name reads back as stored: é as a single Latin-1 byte, and the padding to 20 kept.
    EXPECT_EQ(Read.Cur_Test.Get(Test_Field::Sprinkler_Name), "Rotor caf\xE9          ");
}

} // namespace
} // namespace olpra

namespace olpra {
namespace {

// Dates are typed and stored month first, as the box's label shows, on a
// month-first and on a day-first machine alike; a text that is no date is
// refused with the box named before anything is asked or written.
TEST_F(Grid_Save_Test, Dates_Are_Stored_Month_First_Or_Refused_Under_Every_Locale) {
    struct Case {
        const char* Typed;
        const char* Stored; // nullptr: refused
    };
    // Month first: 02/29/00 is a leap day and kept, while February 29 in year 30 is no leap day in
    // either century. Month 13 and February 30 are refused, single digits are padded, and an empty
    // box writes 12/30/99.
    const Case Cases[] = {
        {"06/15/24", "06/15/24"}, {"05/13/97", "05/13/97"}, {"7/4/98", "07/04/98"},
        {"02/29/00", "02/29/00"}, {"", "12/30/99"},         {"02/29/30", nullptr},
        {"13/05/97", nullptr},    {"99/99/99", nullptr},    {"2/30/98", nullptr},
    };
    Put_Values({{125, 9999, 0}, {500, 0, 60}});
    const std::string Path = Path_Of("dated.dta");
    // A default-built QLocale holds the current default, which is restored after the loop.
    const QLocale Old_Default;
    // Each date is tried under a month-first and a day-first default locale.
    for (const char* Locale : {"en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(Locale)));
        for (const Case& C : Cases) {
            SCOPED_TRACE(std::string(Locale) + " " + C.Typed);
            // The file is rewritten for each case and closed at the end of the statement. An
            // accepted date then meets the overwrite question, and a refused one can be checked
            // against these bytes.
            std::ofstream(Path, std::ios::binary) << "old bytes";
            Texts.Txt_Test_Info[7] = C.Typed;
            Scoped_Script Script;
            Script->Answer_File(QString::fromStdString(Path));
            // Only accepted dates reach the overwrite question, because a refused date stops the
            // save before it.
            if (C.Stored != nullptr) {
                Script->Answer(Msg_Result::Yes); // replace the file
            }
            const bool Saved = Save_Grid(State, Texts, Hooks);
            if (C.Stored != nullptr) {
                EXPECT_TRUE(Saved);
                const std::vector<std::string> Got = File_Lines(Path);
                ASSERT_GT(Got.size(), 3u);
                EXPECT_EQ(Got[3], C.Stored);
            } else {
                EXPECT_FALSE(Saved);
                EXPECT_EQ(Read_All(Path), "old bytes");
                const auto Messages = Script->Messages();
                ASSERT_EQ(Messages.size(), 1u);
                // The message names the date box, so the user knows which text to change.
                EXPECT_TRUE(Messages[0].Text.contains("Test Date"));
                EXPECT_EQ(Messages[0].Title, "Grid");
            }
        }
    }
    QLocale::setDefault(Old_Default);
}

} // namespace
} // namespace olpra
