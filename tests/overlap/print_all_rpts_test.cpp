/*
 * Tests the Print dialog (Print_All_Rpts): control places measured in twips, captions, tab order,
 * the sub-heading box and its typing limit, what Print does with nothing ticked or with a failing
 * report, hiding without printing, a pixel check of the drawn dialog, and which input reaches the
 * program while reports print. The fixture loads a one-record profile into Program_State, builds
 * the dialog on it and replaces its services. Read_Overlap returns the fixture's Boxes,
 * Make_Printer hands out recording canvases, and each report is a spy that records its name before
 * ending the document or reporting a printer failure. Tests read beeps and messages back from
 * Script.
 */
#include "overlap/print_all_rpts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMetaObject>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/units.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "platform/screen.h"
#include "profiles/profile_loader.h"
#include "reports/report_frame.h"
#include "support/posted_input.h"
#include "support/profile_fixtures.h"

namespace olpra {
namespace {

// Members are destroyed in reverse order of declaration, so the dialog goes before Script, State,
// the temporary folder and the fixed screen.
class Print_Dialog : public testing::Test {
protected:
    Print_Dialog() {
        // Units are set first because Load_Profile is handed State.Units.
        Set_English_Units(State.Units);
        const std::string Path = (Dir.path() + "/test.prf").toStdString();
        test::Write_Profile_File(Path, {test::Profile_Record("360")});
        // A constructor cannot use ASSERT_*, so a failed load is only recorded and the test goes
        // on.
        EXPECT_EQ(Load_Profile(Path, 1, State.Cur_Test, State.Units, State.Profile),
                  Load_Status::Ok);
        // The spacing type and data source are set before the dialog is built on State.
        State.Spacing.Spc_Type = Rectangular;
        State.Spacing.Data_Source = Source_Profile;
        Dialog = std::make_unique<Print_All_Rpts>(State);
        // Boxes is copied each time the dialog reads its inputs, so a test may change Boxes any
        // time before pressing Print.
        Dialog->Services.Read_Overlap = [this] {
            Overlap_Command_Inputs Command;
            Command.Boxes = Boxes;
            return Command;
        };
        // Each run gets a fresh recording canvas, so no real printer is touched.
        Dialog->Services.Make_Printer = [] {
            return std::make_unique<platform::Recording_Canvas>();
        };
        Overlap_Reports& R = Dialog->Services.Reports;
        // Name is a string literal with static storage, so the captured pointer stays valid for
        // the fixture's life. The spy's extra press of Print would add a second name to Called if
        // it started a run, and the tests that compare Called would catch that.
        const auto Spy = [this](const char* Name) {
            return [this, Name](platform::Canvas& P, Program_State& S) {
                Called.push_back(Name);
                Print_Enabled_During_Run = Dialog->Cmd_Print->isEnabled();
                // A second press while the run lets events in starts nothing.
                Dialog->Cmd_Print_Click();
                // Only the report whose name equals Fail reports a printer failure; every other
                // report ends its document normally.
                if (Fail == Name) {
                    Report_Printer_Failure(P, S);
                } else {
                    P.End_Doc();
                }
            };
        };
        R.Profile = Spy("Profile");
        // The two extra arguments of the grid listing are ignored, so this report counts under its
        // name like the rest.
        R.Grid_Listing = [Spy](platform::Canvas& P, Program_State& S, std::int16_t, std::int16_t) {
            Spy("Grid Listing")(P, S);
        };
        // The overlap inputs and grid pointer are ignored, so the spy records only that the
        // densogram ran.
        R.Densogram = [Spy](platform::Canvas& P, Program_State& S, const Overlap_Inputs&,
                            const Measured_Grid*) { Spy("Densogram")(P, S); };
        R.Histogram = Spy("Histogram");
        R.Window_Summary = Spy("Sliding Window");
    }

    // Activating the window and running the event loop lets show and focus events arrive before a
    // test checks focus or selection.
    void Show() {
        Dialog->show();
        QApplication::setActiveWindow(Dialog.get());
        QApplication::processEvents();
    }

    platform::Fixed_Screen Fixed{test::Screen_640()};
    QTemporaryDir Dir;
    Program_State State;
    platform::Scoped_Script Script;
    std::unique_ptr<Print_All_Rpts> Dialog;
    Spacing_Boxes Boxes{"", "40", "35", "0", ""};
    std::vector<std::string> Called;
    std::string Fail;
    // Left empty until a report runs, so a test can tell "never ran" from "ran with Print
    // disabled".
    std::optional<bool> Print_Enabled_During_Run;
};

TEST_F(Print_Dialog, ControlsCaptionsPlacesAndTabOrder) {
    Print_All_Rpts& D = *Dialog;
    EXPECT_EQ(D.windowTitle(), QStringLiteral("Print"));
    // The dialog's size is given in twips and converted with the same helper as each control.
    EXPECT_EQ(D.size(), platform::Twips_To_Pixels(QRect(0, 0, 4440, 4860)).size());
    struct Control {
        QWidget* Widget;
        QString Caption;
        QRect Twips;
    };
    const Control Controls[] = {
        {D.Lbl_Sub_Head, QStringLiteral("S&ub-Heading for Printouts"), {240, 3240, 3975, 255}},
        {D.Txt_Sub_Head, QString(), {240, 3480, 3975, 285}},
        {D.Frm_Prt_Option, QStringLiteral("Print Reports"), {120, 120, 2175, 2895}},
        {D.Chk_Profile, QStringLiteral("P&rofile"), {240, 360, 1095, 255}},
        {D.Chk_Grid_List, QStringLiteral("&Grid Listing"), {240, 720, 1455, 255}},
        {D.Chk_Grid_Part, QStringLiteral("&Grid Listing (Partial)"), {240, 1080, 1815, 255}},
        {D.Chk_Densogram, QStringLiteral("&Densogram"), {240, 1440, 1335, 255}},
        {D.Chk_Histogram, QStringLiteral("&Histogram"), {240, 1800, 1575, 255}},
        {D.Chk_Sld_Window, QStringLiteral("&Sliding Window"), {240, 2160, 1815, 375}},
        {D.Cmd_Print, QStringLiteral("&Print"), {3480, 4320, 735, 375}},
        {D.Lbl_Prt_Status, QString(), {360, 3840, 3735, 375}},
    };
    for (const Control& C : Controls) {
        // The frame and its boxes widen for a caption the font makes wider.
        const QRect Want = platform::Twips_To_Pixels(C.Twips);
        const QRect Got = C.Widget->geometry();
        EXPECT_EQ(Got.topLeft(), Want.topLeft()) << C.Widget;
        EXPECT_EQ(Got.height(), Want.height()) << C.Widget;
        // Check boxes and the frame may grow wider than their twips. A box's right edge, in its
        // parent's coordinates, must still fall short of the frame's width.
        const bool Widens =
            qobject_cast<QCheckBox*>(C.Widget) != nullptr || C.Widget == D.Frm_Prt_Option;
        if (Widens) {
            EXPECT_GE(Got.width(), Want.width()) << C.Widget;
            if (C.Widget != D.Frm_Prt_Option) {
                EXPECT_LT(Got.right(), D.Frm_Prt_Option->width()) << C.Widget;
            }
        } else {
            EXPECT_EQ(Got.width(), Want.width()) << C.Widget;
        }
        // QCheckBox and QPushButton both match the QAbstractButton case. The line edit's "caption"
        // is its text, which starts out empty.
        QString Caption;
        if (auto* L = qobject_cast<QLabel*>(C.Widget)) {
            Caption = L->text();
        } else if (auto* B = qobject_cast<QAbstractButton*>(C.Widget)) {
            Caption = B->text();
        } else if (auto* G = qobject_cast<QGroupBox*>(C.Widget)) {
            Caption = G->title();
        } else if (auto* T = qobject_cast<QLineEdit*>(C.Widget)) {
            Caption = T->text();
        }
        EXPECT_EQ(Caption, C.Caption);
        EXPECT_TRUE(C.Widget->isEnabled());
        // Every caption shows whole.
        if (qobject_cast<QCheckBox*>(C.Widget) != nullptr || C.Widget == D.Lbl_Sub_Head) {
            // A size hint no wider than the widget means its caption is not clipped.
            EXPECT_LE(C.Widget->sizeHint().width(), C.Widget->width()) << Caption.toStdString();
        }
    }
    // Being the default button is what lets Return in any control press Print.
    EXPECT_TRUE(D.Cmd_Print->isDefault());
    for (QCheckBox* B : {D.Chk_Profile, D.Chk_Grid_List, D.Chk_Grid_Part, D.Chk_Densogram,
                         D.Chk_Histogram, D.Chk_Sld_Window}) {
        EXPECT_FALSE(B->isChecked());
    }

    // The keyboard: sub-heading, the reports in the order they print, Print,
    // then the partial listing.
    const std::vector<QWidget*> Order{D.Txt_Sub_Head,  D.Chk_Profile,   D.Chk_Grid_List,
                                      D.Chk_Densogram, D.Chk_Histogram, D.Chk_Sld_Window,
                                      D.Cmd_Print,     D.Chk_Grid_Part, D.Txt_Sub_Head};
    // Starting from the sub-heading, the walk skips every widget whose focus policy lacks Tab. The
    // expected order ends on the sub-heading, so the chain must wrap back to where it began.
    std::vector<QWidget*> Chain{D.Txt_Sub_Head};
    QWidget* W = D.Txt_Sub_Head;
    for (std::size_t I = 1; I < Order.size(); ++I) {
        do {
            W = W->nextInFocusChain();
        } while (W->focusPolicy() == Qt::NoFocus || !(W->focusPolicy() & Qt::TabFocus));
        Chain.push_back(W);
    }
    EXPECT_EQ(Chain, Order);
}

TEST_F(Print_Dialog, TheSubHeadingIsKeptAcrossShowingsAndSelectedWholly) {
    Show();
    // Focus starts in the sub-heading box when the dialog shows.
    EXPECT_TRUE(Dialog->Txt_Sub_Head->hasFocus());
    QTest::keyClicks(Dialog->Txt_Sub_Head, QStringLiteral("North field"));
    Dialog->Lbl_Prt_Status->setText(QStringLiteral("Printing... Histogram"));
    // Hiding copies the box's text into State.Reports.Report_Sub_Head.
    Dialog->Hide_Print_Dialog();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(State.Reports.Report_Sub_Head, "North field");

    Show();
    QApplication::processEvents();
    // On the second showing the text is kept, all of it is selected so typing replaces it, and the
    // status line set before hiding is cleared.
    EXPECT_EQ(Dialog->Txt_Sub_Head->text(), QStringLiteral("North field"));
    EXPECT_EQ(Dialog->Txt_Sub_Head->selectedText(), QStringLiteral("North field"));
    EXPECT_TRUE(Dialog->Lbl_Prt_Status->text().isEmpty());
}

TEST_F(Print_Dialog, TypingStopsAtFortyCharactersButAPasteDoesNot) {
    Show();
    QLineEdit* Box = Dialog->Txt_Sub_Head;
    const QString Forty(40, QLatin1Char('x'));
    Box->setText(Forty);
    // Deselecting matters: with all 40 characters selected, "a" would replace them instead of
    // being refused.
    Box->deselect();
    QTest::keyClick(Box, Qt::Key_A);
    EXPECT_EQ(Box->text(), Forty);
    // The refused key beeps once.
    EXPECT_EQ(Script->Beeps(), 1);

    // The erase key erases.
    QTest::keyClick(Box, Qt::Key_Backspace);
    EXPECT_EQ(Box->text().size(), 39);
    QTest::keyClick(Box, Qt::Key_B);
    EXPECT_EQ(Box->text().size(), 40);
    // Going back to 40 by typing does not beep, so the count stays at 1.
    EXPECT_EQ(Script->Beeps(), 1);

    // A selection is replaced by what is typed.
    Box->setSelection(0, 3);
    QTest::keyClick(Box, Qt::Key_C);
    // The starting text is 39 x's then "b". Replacing the first three leaves 36 x's and "b", and
    // "c" goes in front, still 38 characters.
    EXPECT_EQ(Box->text(),
              QStringLiteral("c") + QString(36, QLatin1Char('x')) + QStringLiteral("b"));

    // A paste into fewer than 40 characters is taken whole; past 40 typing
    // goes on.
    Box->setText(QString(38, QLatin1Char('x')));
    Box->deselect();
    // end(false) moves the cursor to the end without selecting, so the paste appends instead of
    // replacing.
    Box->end(false);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(Box, Qt::Key_V, Qt::ControlModifier);
    // 38 + 5 = 43: the paste is not trimmed to 40.
    EXPECT_EQ(Box->text().size(), 43);
    QTest::keyClick(Box, Qt::Key_D);
    EXPECT_EQ(Box->text().size(), 44);
    // Neither the paste nor the key typed after it beeps.
    EXPECT_EQ(Script->Beeps(), 1);
}

TEST_F(Print_Dialog, NothingTickedBeepsAndStaysOpen) {
    Show();
    // With no report ticked, Print starts no run: the dialog stays, one beep sounds and no report
    // is called.
    Dialog->Cmd_Print_Click();
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_EQ(Script->Beeps(), 1);
    EXPECT_TRUE(Called.empty());

    // Ticked afterwards, it prints and hides.
    Dialog->Chk_Histogram->setChecked(true);
    QTest::keyClicks(Dialog->Txt_Sub_Head, QStringLiteral("South"));
    QTest::keyClick(Dialog->Chk_Histogram, Qt::Key_Return); // Enter presses Print
    EXPECT_EQ(Called, std::vector<std::string>{"Histogram"});
    EXPECT_FALSE(Dialog->isVisible());
    // The sub-heading typed before printing is stored, as it is on hiding.
    EXPECT_EQ(State.Reports.Report_Sub_Head, "South");
    // The status line still names the last report printed after the dialog hides.
    EXPECT_EQ(Dialog->Lbl_Prt_Status->text(), QStringLiteral("Printing... Histogram"));
    // Print waited while the run let events in; it is back for the next.
    EXPECT_EQ(Print_Enabled_During_Run, false);
    EXPECT_TRUE(Dialog->Cmd_Print->isEnabled());
}

TEST_F(Print_Dialog, AFailureInTheSecondReportShowsOneMessageAndHides) {
    Show();
    Fail = "Grid Listing";
    for (QCheckBox* B : {Dialog->Chk_Profile, Dialog->Chk_Grid_List, Dialog->Chk_Densogram,
                         Dialog->Chk_Histogram, Dialog->Chk_Sld_Window}) {
        B->setChecked(true);
    }
    Dialog->Cmd_Print_Click();
    // Reports run in order, and the run stops at the first failure: the densogram, histogram and
    // sliding window never print.
    EXPECT_EQ(Called, (std::vector<std::string>{"Profile", "Grid Listing"}));
    // The failure yields exactly one message, whatever reports remained ticked.
    ASSERT_EQ(Script->Messages().size(), 1u);
    EXPECT_EQ(Script->Messages()[0].Text, QStringLiteral("Printer Error"));
    EXPECT_FALSE(Dialog->isVisible());
}

TEST_F(Print_Dialog, TheCloseBoxAndEscapeHideWithoutPrinting) {
    Dialog->Chk_Histogram->setChecked(true);
    Show();
    QTest::keyClicks(Dialog->Txt_Sub_Head, QStringLiteral("East"));
    // close() here stands in for the close box: it hides, keeps the sub-heading and prints
    // nothing, though Histogram is ticked.
    Dialog->close();
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(State.Reports.Report_Sub_Head, "East");
    Show();
    // Escape is sent to the sub-heading box, and it still reaches the dialog and hides it.
    QTest::keyClick(Dialog->Txt_Sub_Head, Qt::Key_Escape);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_TRUE(Called.empty());
    EXPECT_TRUE(Script->Messages().empty());
}

// The dialog as it shows: every control in its place on a plain ground, the
// ticks of the ticked reports, the greyed caption of a report that cannot
// print, and the status and sub-heading whole.  Saved to look at only when
// asked, into the folder named.
TEST_F(Print_Dialog, Picture) {
    Print_All_Rpts& D = *Dialog;
    D.setWindowTitle(QStringLiteral("Profile"));
    D.Chk_Profile->setChecked(true);
    D.Chk_Densogram->setChecked(true);
    // A disabled report box gives the greyed caption compared below.
    D.Chk_Sld_Window->setEnabled(false);
    D.Txt_Sub_Head->setText(QStringLiteral("North field, May 2026"));
    Show();
    D.Lbl_Prt_Status->setText(QStringLiteral("Printing... Densogram"));
    // The cursor after the last character marks where the text ends.
    D.Txt_Sub_Head->setCursorPosition(static_cast<int>(D.Txt_Sub_Head->text().size()));
    // The centre of the cursor rectangle, in the box's own pixels, is where the text ends.
    const int Sub_Head_End =
        D.Txt_Sub_Head->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // RGB32 makes each pixel an exact value that can be compared with the ground colour and
    // between images.
    const QImage Picture = D.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal Ratio = Picture.devicePixelRatio();
    ASSERT_EQ(Picture.size(), D.size() * Ratio);

    // A widget's rectangle (or part of one) in the picture's pixels.
    const auto In_Picture = [&D, Ratio](const QWidget* W, const QRect& Part) {
        const QRect R(W->mapTo(&D, Part.topLeft()), Part.size());
        return QRect((R.topLeft().toPointF() * Ratio).toPoint(),
                     (QSizeF(R.size()) * Ratio).toSize());
    };
    const auto Pixels = [&Picture](const QRect& R) { return Picture.copy(R); };
    // The darkest grey level within R, and the rightmost column that holds
    // ink (a pixel clearly darker than the ground), or -1.
    const QColor Ground = D.palette().color(QPalette::Window);
    // Starts at 255, the lightest grey, and keeps the least qGray over the inclusive rectangle.
    const auto Darkest = [&Picture](const QRect& R) {
        int Least = 255;
        for (int Y = R.top(); Y <= R.bottom(); ++Y) {
            for (int X = R.left(); X <= R.right(); ++X) {
                Least = std::min(Least, qGray(Picture.pixel(X, Y)));
            }
        }
        return Least;
    };
    const auto Last_Ink = [&Picture, &Ground](const QRect& R) {
        int Last = -1;
        for (int Y = R.top(); Y <= R.bottom(); ++Y) {
            for (int X = R.left(); X <= R.right(); ++X) {
                // With a ground grey of 240, only pixels below 208 count as ink.
                if (qGray(Picture.pixel(X, Y)) < qGray(Ground.rgb()) - 32) {
                    Last = std::max(Last, X);
                }
            }
        }
        return Last;
    };

    // The ground: every pixel outside the five controls of the dialog.
    const std::vector<QWidget*> Controls{D.Frm_Prt_Option, D.Lbl_Sub_Head, D.Txt_Sub_Head,
                                         D.Cmd_Print, D.Lbl_Prt_Status};
    // Every visible direct child must be one of the five controls. Otherwise something would be
    // drawn on the ground without being excluded from the count below.
    for (QWidget* Child : D.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Child->isVisible()) {
            EXPECT_NE(std::find(Controls.begin(), Controls.end(), Child), Controls.end())
                << Child->metaObject()->className();
        }
    }
    int Off_Ground = 0;
    for (int Y = 0; Y < Picture.height(); ++Y) {
        for (int X = 0; X < Picture.width(); ++X) {
            const bool Covered = std::any_of(Controls.begin(), Controls.end(), [&](QWidget* W) {
                return In_Picture(W, W->rect()).contains(X, Y);
            });
            // Any pixel outside all five controls must match the window colour exactly.
            if (!Covered && Picture.pixel(X, Y) != Ground.rgb()) {
                ++Off_Ground;
            }
        }
    }
    EXPECT_EQ(Off_Ground, 0);

    // The boxes: the ticked two show the same tick, the unticked three the
    // same empty box, and the two differ.
    const auto Indicator = [&](QCheckBox* B) {
        QStyleOptionButton Option;
        Option.initFrom(B);
        Option.rect = B->rect();
        Option.text = B->text();
        return In_Picture(B, B->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &Option, B));
    };
    const QImage Ticked = Pixels(Indicator(D.Chk_Profile));
    const QImage Empty = Pixels(Indicator(D.Chk_Grid_List));
    EXPECT_FALSE(Ticked.isNull());
    // A null image or matching images would mean the tick is not drawn.
    EXPECT_NE(Ticked, Empty);
    EXPECT_EQ(Pixels(Indicator(D.Chk_Densogram)), Ticked);
    EXPECT_EQ(Pixels(Indicator(D.Chk_Grid_Part)), Empty);
    EXPECT_EQ(Pixels(Indicator(D.Chk_Histogram)), Empty);

    // Every caption shows in its box; the one that cannot print is greyed.
    const auto Caption = [&](QCheckBox* B) {
        const QRect Box = In_Picture(B, B->rect());
        const QRect Tick = Indicator(B);
        // The caption area runs from just right of the indicator to the box's right edge.
        return QRect(QPoint(Tick.right() + 1, Box.top()), Box.bottomRight());
    };
    for (QCheckBox* B : {D.Chk_Profile, D.Chk_Grid_List, D.Chk_Grid_Part, D.Chk_Densogram,
                         D.Chk_Histogram, D.Chk_Sld_Window}) {
        EXPECT_GT(Last_Ink(Caption(B)), Caption(B).left()) << B->text().toStdString();
    }
    // The greyed caption's darkest pixel must be at least 49 grey levels lighter than a normal
    // caption's.
    EXPECT_LT(Darkest(Caption(D.Chk_Histogram)) + 48, Darkest(Caption(D.Chk_Sld_Window)));

    // The status and the sub-heading show whole: their ink ends where the
    // text does (End, in the control's pixels), inside the control and its
    // frame (Frame pixels wide).
    const auto Ends_Whole = [&](QWidget* W, int End, int Frame) {
        // The rectangle is inset by Frame on each side, so ink touching the right edge means the
        // text runs into the frame or is cut off.
        const QRect R = In_Picture(W, W->rect().adjusted(Frame, Frame, -Frame, -Frame));
        const int Ink = Last_Ink(R);
        EXPECT_LT(Ink, R.right()) << W->metaObject()->className();
        const int Left = In_Picture(W, W->rect()).left();
        // The last ink column must lie within 3 device pixels of where the text should end.
        EXPECT_NEAR(Ink, Left + End * Ratio, 3 * Ratio) << W->metaObject()->className();
    };
    // For the label, the text ends at its contents' left edge plus the width of its text. It has
    // no frame to inset.
    Ends_Whole(D.Lbl_Prt_Status,
               D.Lbl_Prt_Status->contentsRect().left() +
                   D.Lbl_Prt_Status->fontMetrics().horizontalAdvance(D.Lbl_Prt_Status->text()),
               0);
    Ends_Whole(D.Txt_Sub_Head, Sub_Head_End, 3);

    // The picture is written only when the environment variable names a folder.
    const QByteArray Folder = qgetenv("OLPRA_SCREENSHOT_DIR");
    if (!Folder.isEmpty()) {
        EXPECT_TRUE(
            Picture.save(QString::fromLocal8Bit(Folder) + QStringLiteral("/print_dialog.png")));
    }
}

// ---- What reaches the program while the reports print --------------------------

class Print_Dialog_Running : public Print_Dialog, public testing::WithParamInterface<test::During> {
protected:
    // A main window is shown and made active, with another window placed inside it, before any
    // test runs.
    Print_Dialog_Running() {
        Main.resize(800, 600);
        Main.show();
        Main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
        Main.Show_Child(Other)->setGeometry(0, 0, 250, 150);
        QApplication::processEvents();
    }

    test::Closing_Main Main;
    // QPointer turns null if the other window is deleted, so the test can tell whether it survived
    // the run.
    QPointer<test::Other_Window> Other = new test::Other_Window;
};

// Print shown over the main window: whatever comes while the reports print,
// each ticked report prints once and the dialog hides at the end; a close
// of the main window or of the dialog is refused, a click on another
// window or on a report box is lost.
TEST_P(Print_Dialog_Running, EachReportPrintsOnceAndNothingCloses) {
    const test::During When = GetParam();
    SCOPED_TRACE(test::During_Name(When));
    Print_All_Rpts& D = *Dialog;
    D.Chk_Profile->setChecked(true);
    D.Chk_Histogram->setChecked(true);
    // Only Profile is replaced, so Histogram keeps the fixture's spy. That spy also presses Print
    // while it runs.
    D.Services.Reports.Profile = [&](platform::Canvas& P, Program_State&) {
        Called.push_back("Profile");
        // Each case posts one event while the first report runs. The remaining run decides what
        // becomes of it.
        switch (When) {
        case test::During::Close_Box:
            test::Post_Close(&D);
            break;
        case test::During::Main_Close:
            test::Post_Close(&Main);
            break;
        case test::During::Same_Again:
            test::Post_Click(D.Cmd_Print);
            break;
        case test::During::Other_Command:
            test::Post_Click(D.Chk_Densogram);
            break;
        case test::During::Other_Window:
            test::Post_Click(Other->Button);
            break;
        }
        P.End_Doc();
    };
    // The queued call presses Print once exec's event loop is running, so the run happens inside
    // the modal loop.
    QMetaObject::invokeMethod(
        &D, [&D] { test::Post_Click(D.Cmd_Print); }, Qt::QueuedConnection);
    // A run that never ends fails the test, not hangs it.
    QTimer::singleShot(20000, &D, [&D] { D.hide(); });
    // exec returns once the dialog hides, whether at the end of the run or by the timer.
    D.exec();
    // A short wait lets any event still queued from the run be handled before the checks.
    QTest::qWait(20);

    // Exactly these two calls show that no posted Print press started a second run.
    EXPECT_EQ(Called, (std::vector<std::string>{"Profile", "Histogram"}));
    EXPECT_FALSE(D.isVisible());
    // The posted click on the Densogram box was lost, so the box stays unticked.
    EXPECT_FALSE(D.Chk_Densogram->isChecked());
    EXPECT_TRUE(Script->Messages().empty());
    // The main window's posted close was refused.
    EXPECT_TRUE(Main.isVisible());
    ASSERT_FALSE(Other.isNull());
    EXPECT_EQ(Other->Clicks, 0);
}

// Each value runs as a separate test, posting one kind of event during the run.
INSTANTIATE_TEST_SUITE_P(Print, Print_Dialog_Running,
                         testing::Values(test::During::Close_Box, test::During::Main_Close,
                                         test::During::Same_Again, test::During::Other_Command,
                                         test::During::Other_Window));

} // namespace
} // namespace olpra
