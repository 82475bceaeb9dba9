// The fill, rotation and run-time dialogs, driven as a user would through
// scripted modal runs, and the run-time list built from the heads' data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChar>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/layout_state.h"
#include "common/numbers.h"
#include "common/test_info_rec.h"
#include "layout/fill_dialogs.h"
#include "layout/layout_run_times.h"
#include "layout/rot_frm.h"
#include "layout/station_frm.h"
#include "platform/dialogs.h"

namespace olpra {
namespace {

using platform::Scoped_Script;
using platform::Shown;

// Sends one key press straight to the widget with sendEvent, so it reaches the box whether or not
// the box has focus. No release follows, and Text is the character the box's key handling reads.
void Type_Key(QWidget* Box, int Key, const QString& Text = {}) {
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(Box, &Press);
}

// Sends one press per character. A period goes as Qt::Key_Period and any other character as
// Qt::Key_unknown with only its text set, so digits and letters differ by their text, not their
// key code.
void Type_Text(QWidget* Box, const QString& Text) {
    for (const QChar C : Text) {
        Type_Key(Box, C.unicode() == '.' ? Qt::Key_Period : Qt::Key_unknown, QString(C));
    }
}

// The caption picks the distance. "Fill Down" writes Fill_Dist_Down, and anything else, even "fill
// down" in lower case, writes Fill_Dist_Across. " 7 ft" is taken as 7, while 0, negatives, letters
// and 1e39, which a float cannot hold, are refused.
TEST(Layout_Dialogs_Test, Fill_Frm_Stores_A_Positive_Distance_By_Its_Caption) {
    struct Case {
        QString Caption;
        QString Typed;
        bool Taken;
        float Across, Down;
    };
    // Both distances start at 3.
    const std::vector<Case> Cases{
        {"Fill Across", "2.5", true, 2.5f, 3}, {"Fill Down", "2.5", true, 3, 2.5f},
        {"fill down", "4", true, 4, 3},        {"Fill Across", " 7 ft", true, 7, 3},
        {"Fill Across", "0", false, 3, 3},     {"Fill Across", "abc", false, 3, 3},
        {"Fill Down", "-1", false, 3, 3},      {"Fill Across", "1e39", false, 3, 3},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Caption.toStdString() + " " + C.Typed.toStdString());
        // Each case starts from fresh state, so the distance the caption did not pick must still
        // read 3 afterwards.
        Layout_State Lay;
        Lay.Fill_Dist_Across = 3;
        Lay.Fill_Dist_Down = 3;
        // Set beforehand so the test can see an accepted fill clear it; a refused one leaves it
        // true.
        Lay.Lay_Cancel = true;
        Scoped_Script Script;
        QString Shown_Text;
        // The script stands in for the user during the modal run: it gets the dialog, acts on it
        // and returns the result code that the run then reports.
        Script->On_Modal([&](QDialog& D) {
            auto& F = dynamic_cast<Fill_Frm&>(D);
            Shown_Text = F.Txt_Fill->text();
            F.Txt_Fill->setText(C.Typed);
            F.Cmd_OK->click();
            // Either sign of a refusal leads to a close, which yields the rejected result the run
            // reports.
            if (F.isVisible() || F.result() != QDialog::Accepted) {
                F.close(); // the refusal kept it open: the close box
            }
            return F.result();
        });
        const bool Filled = Run_Fill_Frm(Lay, C.Caption, nullptr);
        // The stored 3 is shown with one decimal.
        EXPECT_EQ(Shown_Text, "3.0");
        EXPECT_EQ(Filled, C.Taken);
        EXPECT_EQ(Lay.Lay_Cancel, !C.Taken);
        EXPECT_EQ(Lay.Fill_Dist_Across, C.Across);
        EXPECT_EQ(Lay.Fill_Dist_Down, C.Down);
        const auto Messages = Script->Messages();
        if (C.Taken) {
            EXPECT_TRUE(Messages.empty());
        } else {
            // Each refusal gives exactly one message, with this text, title and exclamation icon,
            // and exactly one beep.
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text, "Must enter a distance");
            EXPECT_EQ(Messages[0].Title, "OLPRA");
            EXPECT_EQ(Messages[0].Icon, platform::Msg_Icon::Exclamation);
            EXPECT_EQ(Script->Beeps(), 1);
        }
    }
}

// Across and down must both be positive numbers, or nothing is stored. The offset takes any value,
// negative ones too, and a non-number such as "abc" is stored as 0.
TEST(Layout_Dialogs_Test, ACDN_Frm_Stores_All_Three_Or_Nothing) {
    struct Case {
        QString Across, Down, Offset;
        bool Taken;
    };
    const std::vector<Case> Cases{
        {"10", "8", "0", true},   {"10", "8", "-5", true}, {"2.5", "3", "abc", true},
        {"10", "0", "5", false},  {"0", "8", "5", false},  {"x", "8", "5", false},
        {"10", "-2", "5", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE((C.Across + "/" + C.Down + "/" + C.Offset).toStdString());
        Layout_State Lay;
        Lay.Fill_Dist_Across = 1;
        Lay.Fill_Dist_Down = 2;
        Lay.Offset_Dist = 0.25f;
        Scoped_Script Script;
        QStringList Shown_Texts;
        Script->On_Modal([&](QDialog& D) {
            auto& F = dynamic_cast<ACDN_Frm&>(D);
            // Txt_Fill holds the across, down and offset boxes in that order.
            for (QLineEdit* Box : F.Txt_Fill) {
                Shown_Texts << Box->text();
            }
            F.Txt_Fill[0]->setText(C.Across);
            F.Txt_Fill[1]->setText(C.Down);
            F.Txt_Fill[2]->setText(C.Offset);
            F.Cmd_OK->click();
            if (F.result() != QDialog::Accepted) {
                F.close();
            }
            return F.result();
        });
        EXPECT_EQ(Run_ACDN_Frm(Lay, nullptr), C.Taken);
        // Each value shows with one decimal, so the offset 0.25 shows as "0.3".
        EXPECT_EQ(Shown_Texts, (QStringList{"1.0", "2.0", "0.3"}));
        if (C.Taken) {
            EXPECT_EQ(Lay.Fill_Dist_Across, C.Across.toFloat());
            EXPECT_EQ(Lay.Fill_Dist_Down, C.Down.toFloat());
            EXPECT_EQ(Lay.Offset_Dist, C.Offset == "abc" ? 0 : C.Offset.toFloat());
        } else {
            // A refusal leaves all three values as they were, even when only one box was wrong.
            EXPECT_EQ(Lay.Fill_Dist_Across, 1);
            EXPECT_EQ(Lay.Fill_Dist_Down, 2);
            EXPECT_EQ(Lay.Offset_Dist, 0.25f);
            EXPECT_TRUE(Lay.Lay_Cancel);
            ASSERT_EQ(Script->Messages().size(), 1u);
            EXPECT_EQ(Script->Messages()[0].Text, "Must enter a distance");
        }
    }
}

// Return in the first two boxes moves focus to the next box without accepting, and Return in the
// third runs OK. The texts shown are read back unchanged, so the offset stays 4.
TEST(Layout_Dialogs_Test, ACDN_Frm_Enter_Walks_The_Boxes_Then_Runs_OK) {
    Layout_State Lay;
    Lay.Fill_Dist_Across = 10;
    Lay.Fill_Dist_Down = 8;
    Lay.Offset_Dist = 4;
    Scoped_Script Script;
    Script->On_Modal([&](QDialog& D) {
        auto& F = dynamic_cast<ACDN_Frm&>(D);
        // The dialog is shown and activated so focus moves can be observed. Without a focused
        // window, focusWidget is null and the focus check below is skipped.
        F.show();
        F.activateWindow();
        for (int I = 0; I < 3; ++I) {
            // Before each Return the dialog must not be accepted yet, so an early Return that ran
            // OK would fail here.
            EXPECT_NE(F.result(), QDialog::Accepted) << I;
            Type_Key(F.Txt_Fill[static_cast<std::size_t>(I)], Qt::Key_Return, "\r");
            if (I < 2 && QApplication::focusWidget() != nullptr) {
                EXPECT_EQ(QApplication::focusWidget(), F.Txt_Fill[static_cast<std::size_t>(I) + 1]);
            }
        }
        return F.result();
    });
    EXPECT_TRUE(Run_ACDN_Frm(Lay, nullptr));
    EXPECT_EQ(Lay.Offset_Dist, 4);
}

TEST(Layout_Dialogs_Test, A_Closed_Fill_Dialog_Cancels_The_Fill) {
    // Three picks the three-box dialog; otherwise the one-box dialog runs with the "Fill Across"
    // caption.
    for (const bool Three : {false, true}) {
        Layout_State Lay;
        Lay.Fill_Dist_Across = 5;
        Scoped_Script Script;
        Script->On_Modal([](QDialog& D) {
            // A plain close with no OK, which is what the close box does.
            D.close();
            return D.result();
        });
        EXPECT_FALSE(Three ? Run_ACDN_Frm(Lay, nullptr)
                           : Run_Fill_Frm(Lay, "Fill Across", nullptr));
        EXPECT_TRUE(Lay.Lay_Cancel);
        EXPECT_EQ(Lay.Fill_Dist_Across, 5);
    }
}

TEST(Layout_Dialogs_Test, Rot_Frm_Takes_Steps_Above_0_Up_To_360) {
    struct Case {
        QString Typed;
        bool Taken;
        std::int16_t Step;
    };
    // The step starts at 30.
    const std::vector<Case> Cases{
        {"360", true, 360}, {"45.5", true, 46}, {"0.5", true, 0},    {"359.5", true, 360},
        {"90", true, 90},   {"0", false, 30},   {"361", false, 30},  {"-5", false, 30},
        {"abc", false, 30}, {"", false, 30},    {"1e40", false, 30},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed.toStdString());
        Layout_State Lay;
        Lay.Rot_Degree = 30;
        Scoped_Script Script;
        QString Loaded;
        QString After_Refusal;
        Script->On_Modal([&](QDialog& D) {
            auto& R = dynamic_cast<Rot_Frm&>(D);
            // The step is loaded as a whole number, "30" with no decimal.
            Loaded = R.Txt_Fill->text();
            R.Txt_Fill->setText(C.Typed);
            R.Cmd_OK->click();
            // Read right after OK, because a refusal puts the previous step back in the box.
            After_Refusal = R.Txt_Fill->text();
            if (R.result() != QDialog::Accepted) {
                R.close();
            }
            return R.result();
        });
        // The return value is ignored; whether a step was taken shows only in Rot_Degree.
        Run_Rot_Frm(Lay, nullptr);
        EXPECT_EQ(Loaded, "30");
        EXPECT_EQ(Lay.Rot_Degree, C.Step);
        if (!C.Taken) {
            EXPECT_EQ(After_Refusal, "30");
            ASSERT_EQ(Script->Messages().size(), 1u);
            EXPECT_EQ(Script->Messages()[0].Text, "Must enter a value between 0 - 360");
            EXPECT_EQ(Script->Beeps(), 1);
        } else {
            EXPECT_TRUE(Script->Messages().empty());
        }
    }
}

// Three heads, the middle one at (12.5, 3).
Layout_State Three_Heads() {
    // The heads land at Lay_Heads[1] to [3], the indexes the tests use for them. Line K of the
    // run-time list stands for Lay_Heads[K + 1].
    Layout_State Lay;
    for (const auto& [X, Y, Pct] :
         std::vector<std::tuple<float, float, float>>{{1, 1, 100}, {12.5f, 3, 80}, {4, 4, 60}}) {
        Layout_Sprinkler Head;
        Head.X = X;
        Head.Y = Y;
        Head.Run_Time_Pct = Pct;
        Lay.Lay_Heads.push_back(Head);
    }
    return Lay;
}

// Any change to the run-time box is written at once, key by key, to the head of every selected
// line, and closing the dialog keeps what was written.
TEST(Layout_Dialogs_Test, Station_Frm_Writes_The_Typed_Run_Time_To_Every_Selected_Line) {
    Layout_State Lay = Three_Heads();
    Scoped_Script Script;
    std::vector<float> After_First_Key;
    QString Position;
    Script->On_Modal([&](QDialog& D) {
        auto& S = dynamic_cast<Station_Frm&>(D);
        EXPECT_EQ(S.Lst_Sprs->currentRow(), 0);
        EXPECT_EQ(S.Txt_Runtime->text(), "100.0");
        // A click on line 1 with line 0 still selected copies its 80 to both.
        S.Lst_Sprs->item(1)->setSelected(true);
        S.Lst_Sprs->setCurrentRow(1, QItemSelectionModel::Current);
        S.Lst_Sprs_Click();
        // The label gives the clicked head's coordinates, each with one decimal.
        Position = S.Lbl_Pos->text();
        EXPECT_EQ(Lay.Lay_Heads[1].Run_Time_Pct, 80);
        // All three, typed over: 5, then 50.
        S.Lst_Sprs->selectAll();
        S.Txt_Runtime->selectAll();
        Type_Text(S.Txt_Runtime, "5");
        // Read between the two keys, so this shows the value is written on each key and not only
        // when the dialog closes.
        for (int K = 1; K <= 3; ++K) {
            After_First_Key.push_back(Lay.Lay_Heads[static_cast<std::size_t>(K)].Run_Time_Pct);
        }
        Type_Text(S.Txt_Runtime, "0");
        S.close(); // acts as OK
        return S.result();
    });
    // The lines' text plays no part here; only their count and order matter.
    Run_Station_Frm(Lay, {"A\tn\t1.0\t90", "B\tn\t1.0\t90", "C\tn\t1.0\t90"}, nullptr);
    EXPECT_EQ(Position, "X = 12.5  Y = 3.0");
    EXPECT_EQ(After_First_Key, (std::vector<float>{5, 5, 5}));
    for (int K = 1; K <= 3; ++K) {
        EXPECT_EQ(Lay.Lay_Heads[static_cast<std::size_t>(K)].Run_Time_Pct, 50) << K;
    }
}

// The run-time list's columns stand at stops taken from the average
// character width, in every font, and no column's text runs into the next.
TEST(Layout_Dialogs_Test, Run_Time_List_Columns_Stand_At_Their_Stops_Without_Overlap) {
    struct Line_Case {
        QString Text;
        bool Fits; // every field fits its column
    };
    // Tabs split each line into four fields: name and model, nozzle, pressure and arc.
    const std::vector<Line_Case> Lines{
        {QStringLiteral("ROTOR B2   \t#2                  \t50.0\t360"), true},
        {QStringLiteral("SPRAY 12H  \t12-15 Q              \t30.0\t90"), true},
        {QStringLiteral("IMPACT SPRINKLER 35 A1234\tNOZZLE 3/32 X 1/8 IN\t100.0\t180"), true},
        // Wider than the columns: each field after the one before.
        {QStringLiteral("WWWWWWWWWWWWWWWWWWWW MMMMM\tWWWWWWWWWWWWWWWWWWWW\t100.0\t360"), false},
    };
    const QFont Before = QApplication::font();
    struct Font_Case {
        const char* Name;
        double Point_Size;
        // A width of 6 fixes the stops independently of the fonts, so "large" and "measured 6"
        // check the same given width at two point sizes.
        float Avg_Char_Width; // 0: measured by the dialog
    } Fonts[] = {{"small", 8, 0}, {"large", 14, 6}, {"measured 6", 9, 6}};
    for (const Font_Case& F : Fonts) {
        SCOPED_TRACE(F.Name);
        QFont Font = Before;
        Font.setPointSizeF(F.Point_Size);
        // Set before the dialog is built, so the dialog is made under this size.
        QApplication::setFont(Font);
        Layout_State Lay;
        Station_Frm S(Lay, nullptr, F.Avg_Char_Width);
        for (const Line_Case& Line : Lines) {
            S.Add_Lines({Line.Text});
        }
        S.show();
        // Lets the shown dialog lay itself out, so the list's viewport has its real width before
        // it is measured.
        QApplication::processEvents();
        const double List_Char = QFontMetrics(S.Lst_Sprs->font()).averageCharWidth();
        double Avg = F.Avg_Char_Width;
        // The reference measure is the advance of the 52 letters in 8.25-point Arial, divided by
        // 52 and rounded down.
        if (Avg == 0) {
            QFont Logo(QStringLiteral("Arial"));
            Logo.setPointSizeF(8.25);
            Avg = std::floor(QFontMetrics(Logo).horizontalAdvance(QStringLiteral(
                                 "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
                             52.0);
        }
        const std::array<double, 3> Stops = S.Tab_Stops();
        // Each stop is Twips[K] / Avg, rounded with halves to the even number, times a quarter of
        // the list font's average character width. With Avg 6: 852 / 6 = 142, 1708 / 6 ≈ 284.67
        // gives 285, and 1920 / 6 = 320.
        const int Twips[] = {852, 1708, 1920};
        for (std::size_t K = 0; K < 3; ++K) {
            EXPECT_DOUBLE_EQ(Stops[K], Round_Half_Even(Twips[K] / Avg) * List_Char / 4) << K;
        }
        const QFontMetricsF Metrics(S.Lst_Sprs->font());
        for (const Line_Case& Line : Lines) {
            SCOPED_TRACE(Line.Text.toStdString());
            const QStringList Fields = Line.Text.split('\t');
            // One left edge per field. Each field's trimmed text must end before the next field
            // starts, the overlong line included.
            const std::vector<double> Lefts = Run_Time_Field_Lefts(Line.Text, Stops, Metrics);
            ASSERT_EQ(Lefts.size(), 4U);
            for (std::size_t K = 0; K + 1 < Lefts.size(); ++K) {
                const double Right =
                    Lefts[K] + Metrics.horizontalAdvance(Fields[static_cast<int>(K)].trimmed());
                EXPECT_LT(Right, Lefts[K + 1]) << K;
            }
            if (!Line.Fits) {
                continue;
            }
            // The nozzle starts at its stop, pressure and arc end at theirs.
            EXPECT_EQ(Lefts[1], Stops[0]);
            EXPECT_NEAR(Lefts[2] + Metrics.horizontalAdvance(Fields[2]), Stops[1], 1e-9);
            EXPECT_NEAR(Lefts[3] + Metrics.horizontalAdvance(Fields[3]), Stops[2], 1e-9);
            // The whole line shows in the list.
            EXPECT_LE(Lefts[3] + Metrics.horizontalAdvance(Fields[3]),
                      S.Lst_Sprs->viewport()->width());
        }
        // The box shows a run time of five characters whole.
        EXPECT_GE(S.Txt_Runtime->contentsRect().width(),
                  S.Txt_Runtime->fontMetrics().horizontalAdvance(QStringLiteral("100.0")));
        if (const char* Dir = std::getenv("OLPRA_SHOT_DIR")) {
            S.Lst_Sprs->setCurrentRow(0);
            QApplication::processEvents();
            S.grab().save(QString::fromLocal8Bit(Dir) + "/run_times_" + F.Name + ".png");
        }
    }
    // Restores the font so later tests do not run at the last case's size.
    QApplication::setFont(Before);
}

// A character key is refused with a beep when the box holds four characters with the cursor at the
// end and nothing selected. Each change that goes through stores the value read from the box in
// the current line's head.
TEST(Layout_Dialogs_Test, Station_Frm_Box_Keys_Follow_The_Four_Character_Rule) {
    Layout_State Lay = Three_Heads();
    Scoped_Script Script;
    Script->On_Modal([&](QDialog& D) {
        auto& S = dynamic_cast<Station_Frm&>(D);
        // Line 0 reads "100.0": five characters, a sixth can be typed.
        S.Txt_Runtime->deselect();
        S.Txt_Runtime->end(false);
        Type_Text(S.Txt_Runtime, "5");
        EXPECT_EQ(S.Txt_Runtime->text(), "100.05");
        EXPECT_EQ(Script->Beeps(), 0);
        // Line 2 reads "60.0": four characters, a key is refused with a
        // beep, the erase key is not, and a selected text is typed over.
        S.Lst_Sprs->setCurrentRow(2);
        S.Txt_Runtime->deselect();
        S.Txt_Runtime->end(false);
        EXPECT_EQ(S.Txt_Runtime->text(), "60.0");
        Type_Text(S.Txt_Runtime, "1");
        EXPECT_EQ(S.Txt_Runtime->text(), "60.0");
        EXPECT_EQ(Script->Beeps(), 1);
        // Erasing stores the value read from what is left, and "60." still reads as 60.
        Type_Key(S.Txt_Runtime, Qt::Key_Backspace, "\b");
        EXPECT_EQ(S.Txt_Runtime->text(), "60.");
        EXPECT_EQ(Lay.Lay_Heads[3].Run_Time_Pct, 60);
        // A letter is refused even with three characters.
        Type_Text(S.Txt_Runtime, "x");
        EXPECT_EQ(S.Txt_Runtime->text(), "60.");
        S.Txt_Runtime->selectAll();
        Type_Text(S.Txt_Runtime, "7");
        EXPECT_EQ(S.Txt_Runtime->text(), "7");
        // Cleared: 0.
        S.Txt_Runtime->selectAll();
        Type_Key(S.Txt_Runtime, Qt::Key_Backspace, "\b");
        EXPECT_EQ(Lay.Lay_Heads[3].Run_Time_Pct, 0);
        // Returns without closing; the values written while typing still stand.
        return 0;
    });
    Run_Station_Frm(Lay, {"A", "B", "C"}, nullptr);
    EXPECT_EQ(Lay.Lay_Heads[1].Run_Time_Pct, static_cast<float>(100.05));
    EXPECT_EQ(Lay.Lay_Heads[2].Run_Time_Pct, 80);
}

// With no heads the list is empty and has no current line, and a key in the box has no head to
// write to.
TEST(Layout_Dialogs_Test, Station_Frm_Without_Heads_Changes_Nothing) {
    Layout_State Lay;
    Scoped_Script Script;
    Script->On_Modal([&](QDialog& D) {
        auto& S = dynamic_cast<Station_Frm&>(D);
        EXPECT_EQ(S.Lst_Sprs->count(), 0);
        EXPECT_EQ(S.Lst_Sprs->currentRow(), -1);
        Type_Text(S.Txt_Runtime, "5");
        return 0;
    });
    Run_Station_Frm(Lay, {}, nullptr);
    EXPECT_EQ(Lay.Lay_Head_Count(), 0);
}

// A profile record with the fields the run-time list shows.
std::string Record(const std::string& Name, const std::string& Model, const std::string& Nozzle,
                   const std::string& Pressure, const std::string& Arc) {
    // Starts from a record of Test_Rec_Len spaces, then sets the five fields the list shows.
    Test_Info_Rec Rec;
    Rec.Set_Raw(std::string(Test_Rec_Len, ' '));
    Rec.Set(Test_Field::Sprinkler_Name, Name);
    Rec.Set(Test_Field::Sprinkler_Model, Model);
    Rec.Set(Test_Field::Nozzle_Size, Nozzle);
    Rec.Set(Test_Field::Base_Pressure, Pressure);
    Rec.Set(Test_Field::Degree_Of_Arc, Arc);
    return std::string(Rec.Raw());
}

TEST(Layout_Dialogs_Test, Run_Time_Lines_Come_From_Each_Heads_Data) {
    QTemporaryDir Dir;
    const std::string Folder = Dir.path().toStdString();
    {
        // Opened in binary mode; the two records follow each other with nothing between them,
        // Rotor as record 1 and Spray as record 2.
        std::ofstream Out(Folder + "/Rotors.prf", std::ios::binary);
        Out << Record("Rotor", "R1", "No. 8", "45", "360")
            << Record("Spray", "S2", "10'", "30.25", "180");
    }
    Layout_State Lay;
    struct Placed {
        std::string File;
        std::int16_t Record;
        std::int16_t Type;
        float Shape1, Shape2;
    };
    // A head whose record cannot be read gets an empty line and its file is reported. Here that
    // means a missing file, "../Rotors.prf", and record 3 of a file that holds two. "ROTORS.PRF"
    // still reads Rotors.prf.
    for (const Placed& P : std::vector<Placed>{
             {"ROTORS.PRF", 1, Quarter_Circle, -4.712389f, -6.283186f},
             {"Missing.prf", 1, Full_Circle, 0, 6.283186f},
             {"Rotors.prf", 2, Half_Strip, -5, -5},
             {"../Rotors.prf", 1, Full_Circle, 0, 6.283186f},
             {"Missing.prf", 2, Full_Circle, 0, 6.283186f},
             {"Rotors.prf", 3, Full_Circle, 0, 6.283186f},
         }) {
        Layout_Sprinkler Head;
        Head.Profile_File = P.File;
        Head.Record_No = P.Record;
        Head.Type_Index = P.Type;
        Head.Shape1 = P.Shape1;
        Head.Shape2 = P.Shape2;
        Lay.Lay_Heads.push_back(Head);
    }
    std::vector<std::string> Unreadable;
    const std::vector<std::string> Lines = Build_Run_Time_List(Lay, Folder, Unreadable);
    // The nozzle is padded with spaces to 20 characters, and name and model, joined by a space, to
    // 11.
    const std::string Nozzle_8 = "No. 8" + std::string(15, ' ');
    const std::string Nozzle_10 = "10'" + std::string(17, ' ');
    // The quarter-circle head shows an arc of 90 where its record holds 360, so the arc follows
    // the placed head. Pressures show with one decimal, 30.25 becoming "30.3".
    EXPECT_EQ(Lines,
              (std::vector<std::string>{"Rotor R1   \t" + Nozzle_8 + "\t45.0\t90", "",
                                        "Spray S2   \t" + Nozzle_10 + "\t30.3\t180", "", "", ""}));
    // Each unreadable file is listed once, in the order first met, so the second Missing.prf head
    // adds nothing.
    EXPECT_EQ(Unreadable, (std::vector<std::string>{"Missing.prf", "../Rotors.prf", "Rotors.prf"}));
    // There is one entry more than the six heads: Head_Info[K] goes with head K, and heads whose
    // record was not read keep a default entry.
    ASSERT_EQ(Lay.Head_Info.size(), 7u);
    EXPECT_EQ(Lay.Head_Info[1].Arc, 90);
    EXPECT_EQ(Lay.Head_Info[1].Pressure, 45);
    EXPECT_EQ(Lay.Head_Info[3].Arc, 180);
    EXPECT_EQ(Lay.Head_Info[2], Spr_Report_Rec{});
}

} // namespace
} // namespace olpra
