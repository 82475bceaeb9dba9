// The layout reports' print dialog: what a Print run prints, in which order,
// what it leaves in the shared state, and how a failing printer is met.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "evaluated_layout.h"
#include "layout_eval/frm_print.h"
#include "platform/dialogs.h"
#include "platform/recording_canvas.h"
#include "support/report_pages.h"

namespace olpra {
namespace {

using Kind = platform::Recorded_Op::Kind;

// A recorder whose operations outlive it (the run owns its printer), which
// notes what the dialog's status line said as each document began.
class Job_Recorder : public platform::Recording_Canvas {
public:
    Job_Recorder(std::vector<platform::Recorded_Op>& Out, std::map<int, QString>& Status_At_Job,
                 std::function<QString()> Status)
        : Out_(Out), Status_At_Job_(Status_At_Job), Status_(std::move(Status)) {}
    ~Job_Recorder() override { Out_ = Ops(); }

protected:
    void Note(const std::string& Line) override {
        if (!Document_Open() && Status_) {
            int Begun = 0;
            for (const auto& Op : Ops()) {
                Begun += Op.What == Kind::Begin_Doc ? 1 : 0;
            }
            Status_At_Job_[Begun] = Status_();
        }
        Recording_Canvas::Note(Line);
    }

private:
    std::vector<platform::Recorded_Op>& Out_;
    std::map<int, QString>& Status_At_Job_;
    std::function<QString()> Status_;
};

// One document of a recording: its operations from Begin_Doc to End_Doc.
struct Job {
    QString Name; // the name given to the document, where a printer writes files
    std::vector<platform::Recorded_Op> Ops;
    bool Ended = false;
    bool Has_Text(const QString& Text) const {
        for (const auto& Op : Ops) {
            if (Op.What == Kind::Text && Op.Text == Text) {
                return true;
            }
        }
        return false;
    }
    bool Has_Text_Starting(const QString& Text) const {
        for (const auto& Op : Ops) {
            if (Op.What == Kind::Text && Op.Text.startsWith(Text)) {
                return true;
            }
        }
        return false;
    }
};

std::vector<Job> Jobs_Of(const std::vector<platform::Recorded_Op>& Ops) {
    std::vector<Job> Jobs;
    for (const auto& Op : Ops) {
        if (Op.What == Kind::Begin_Doc) {
            Jobs.emplace_back();
            Jobs.back().Name = Op.Text;
        } else if (Op.What == Kind::End_Doc) {
            if (!Jobs.empty() && !Jobs.back().Ended) {
                Jobs.back().Ended = true;
            }
        } else if (!Jobs.empty()) {
            Jobs.back().Ops.push_back(Op);
        }
    }
    return Jobs;
}

const QString Sprinkler_Status = QStringLiteral("Printing Sprinkler List...");
const QString Layout_Status = QStringLiteral("Printing Layout...");
const QString Listing_Status = QStringLiteral("Printing Grid Listing...");
const QString Densogram_Status = QStringLiteral("Printing Densogram...");

class FrmPrint : public testing::Test {
protected:
    FrmPrint() {
        test::Set_Evaluated_Layout(State);
        State.Reports.Report_Sub_Head = "Old heading";
    }

    Layout_Print_Services Services(int Fail_At = 0) {
        Layout_Print_Services S;
        S.Make_Printer = [this, Fail_At]() -> std::unique_ptr<platform::Canvas> {
            ++Printers_Made;
            Printed.clear();
            Status_At_Job.clear();
            auto P = std::make_unique<Job_Recorder>(Printed, Status_At_Job, [this] {
                return Dialog ? Dialog->Lbl_Status->text() : QString();
            });
            if (Fail_At > 0) {
                P->Fail_At(Fail_At);
            }
            if (On_Printer) {
                On_Printer();
            }
            return P;
        };
        S.Grid_Caption = QStringLiteral("&Grid Size: 1'");
        S.Hide_SC = [this] { ++Hide_SC_Calls; };
        return S;
    }

    // Shows the dialog as the layout window does; Act ticks and types, then
    // presses Print.
    void Show(const Layout_Print_Services& S, const std::function<void(Frm_Print&)>& Act) {
        Script->On_Modal([&](QDialog& D) {
            auto& F = dynamic_cast<Frm_Print&>(D);
            Dialog = &F;
            Act(F);
            Dialog = nullptr;
            Closed = !F.isVisible() && F.result() == QDialog::Accepted;
            return F.result();
        });
        Show_Frm_Print(State, S, nullptr);
    }

    static void Tick(Frm_Print& F, std::initializer_list<int> Boxes) {
        for (int I : Boxes) {
            F.Chk_Prnt[static_cast<std::size_t>(I)]->setChecked(true);
        }
    }

    std::vector<QString> Message_Texts() {
        std::vector<QString> Out;
        for (const auto& M : Script->Messages()) {
            Out.push_back(M.Text);
        }
        return Out;
    }

    std::vector<QString> Job_Statuses() const {
        std::vector<QString> Out;
        for (const auto& [Index, Text] : Status_At_Job) {
            Out.push_back(Text);
        }
        return Out;
    }

    Program_State State;
    platform::Scoped_Script Script;
    Frm_Print* Dialog = nullptr;
    bool Closed = false;
    std::vector<platform::Recorded_Op> Printed;
    std::map<int, QString> Status_At_Job;
    int Printers_Made = 0;
    int Hide_SC_Calls = 0;
    std::function<void()> On_Printer;
};

TEST_F(FrmPrint, ControlsStartClearWithTheirCaptionsAndPrintIsTheDefault) {
    Frm_Print F(State, Services());
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Print"));
    const std::vector<QString> Captions{"&Identify Sprinkler Heads", "&Sprinkler List",
                                        "&Densogram", "&Grid Listing", "&Layout"};
    for (std::size_t I = 0; I < Captions.size(); ++I) {
        EXPECT_EQ(F.Chk_Prnt[I]->text(), Captions[I]) << I;
        EXPECT_FALSE(F.Chk_Prnt[I]->isChecked()) << I;
    }
    // The boxes stand in their order on screen: list, layout, listing,
    // densogram, then the option below the line.
    const std::vector<int> Order{1, 4, 3, 2};
    for (std::size_t I = 1; I < Order.size(); ++I) {
        EXPECT_LT(F.Chk_Prnt[static_cast<std::size_t>(Order[I - 1])]->y(),
                  F.Chk_Prnt[static_cast<std::size_t>(Order[I])]->y());
    }
    EXPECT_LT(F.Chk_Prnt[2]->y(), F.Line1->y());
    EXPECT_LT(F.Line1->y(), F.Chk_Prnt[0]->y());
    EXPECT_EQ(F.Lbl_Sub->text(), QStringLiteral("Sub-&Heading"));
    EXPECT_EQ(F.Lbl_Sub->buddy(), F.Txt_Heading);
    EXPECT_TRUE(F.Txt_Heading->text().isEmpty());
    EXPECT_EQ(F.Cmd_Print->text(), QStringLiteral("&Print"));
    EXPECT_TRUE(F.Cmd_Print->isDefault());
    EXPECT_TRUE(F.Lbl_Status->text().isEmpty());
}

TEST_F(FrmPrint, WithoutAReportTickedPrintOnlySetsTheSharedValuesAndCloses) {
    struct Case {
        bool Identify;
        QString Typed;
        std::string Stored;
    };
    for (const Case& C :
         {Case{false, QString(), ""}, Case{true, QStringLiteral("Café lawn"), "Caf\xE9 lawn"}}) {
        SCOPED_TRACE(C.Stored);
        State.Layout.Identify_Heads = !C.Identify;
        State.Reports.Report_Sub_Head = "Old heading";
        Show(Services(), [&](Frm_Print& F) {
            F.Chk_Prnt[0]->setChecked(C.Identify);
            F.Txt_Heading->setText(C.Typed);
            F.Cmd_Print->click();
        });
        EXPECT_TRUE(Closed);
        EXPECT_EQ(Printers_Made, 0);
        EXPECT_EQ(State.Layout.Identify_Heads, C.Identify);
        // Typed text is kept in the files' code page, not as UTF-8.
        EXPECT_EQ(State.Reports.Report_Sub_Head, C.Stored);
    }
}

TEST_F(FrmPrint, AllFourReportsPrintAsJobsOfTheirOwnInTheFixedOrder) {
    Show(Services(), [&](Frm_Print& F) {
        // Ticked in another order than they print in.
        Tick(F, {2, 3, 4, 1});
        F.Txt_Heading->setText(QStringLiteral("South lawn"));
        F.Cmd_Print->click();
    });
    EXPECT_TRUE(Closed);
    EXPECT_EQ(Printers_Made, 1);
    EXPECT_FALSE(State.Layout.Identify_Heads);
    EXPECT_TRUE(Message_Texts().empty());
    const std::vector<Job> Jobs = Jobs_Of(Printed);
    ASSERT_EQ(Jobs.size(), 4u);
    EXPECT_EQ(Job_Statuses(), (std::vector<QString>{Sprinkler_Status, Layout_Status, Listing_Status,
                                                    Densogram_Status}));
    // Each document named after its report, for the file it is printed to.
    EXPECT_EQ(Jobs[0].Name, QStringLiteral("layout-sprinkler-list"));
    EXPECT_EQ(Jobs[1].Name, QStringLiteral("layout-drawing"));
    EXPECT_EQ(Jobs[2].Name, QStringLiteral("layout-grid-listing"));
    EXPECT_EQ(Jobs[3].Name, QStringLiteral("layout-densogram"));
    for (const Job& J : Jobs) {
        EXPECT_TRUE(J.Ended);
        EXPECT_TRUE(J.Has_Text(QStringLiteral("Irrigation Lab")));
        EXPECT_TRUE(J.Has_Text(QStringLiteral("South lawn")));
    }
    // The sprinkler list is the table alone, one row per profile.
    EXPECT_TRUE(Jobs[0].Has_Text(QStringLiteral("Sprinkler Name")));
    EXPECT_TRUE(Jobs[0].Has_Text_Starting(QStringLiteral("Rotor R5")));
    EXPECT_TRUE(Jobs[0].Has_Text_Starting(QStringLiteral("Spray S2")));
    EXPECT_FALSE(Jobs[0].Has_Text(QStringLiteral("Distr. Uniformity")));
    // The listing and the densogram carry the statistics block.
    EXPECT_TRUE(Jobs[2].Has_Text(QStringLiteral("Distr. Uniformity")));
    EXPECT_TRUE(Jobs[3].Has_Text(QStringLiteral("Distr. Uniformity")));
}

// Every report of a run starts from a clean printer: each prints after the
// others as it does alone.
TEST_F(FrmPrint, EveryReportInTheRunIsThePageItIsAlone) {
    const auto Print = [&](std::initializer_list<int> Boxes, const QString& Document) {
        Show(Services(), [&](Frm_Print& F) {
            Tick(F, Boxes);
            F.Cmd_Print->click();
        });
        EXPECT_TRUE(Message_Texts().empty());
        return test::Document_Page(Printed, Document);
    };
    const std::pair<int, QString> Reports[] = {
        {1, QStringLiteral("layout-sprinkler-list")},
        {4, QStringLiteral("layout-drawing")},
        {3, QStringLiteral("layout-grid-listing")},
        {2, QStringLiteral("layout-densogram")},
    };
    for (const auto& [Box, Document] : Reports) {
        SCOPED_TRACE(Document.toStdString());
        const std::vector<std::string> Alone = Print({Box}, Document);
        ASSERT_GT(Alone.size(), 10u);
        test::Expect_Same_Page(Alone, Print({1, 2, 3, 4}, Document));
    }
}

TEST_F(FrmPrint, TheSprinklerListIsItsTableInTheReportScaleUnderTheHeader) {
    platform::Recording_Canvas P;
    Print_Sprinkler_List(P, State);
    EXPECT_FALSE(P.Document_Open());
    EXPECT_TRUE(P.Find_Text(QStringLiteral("Old heading")));
    EXPECT_TRUE(P.Find_Text(QStringLiteral("Sprinkler Name")));
    // x from -5 at the left edge to 90 at the right, y from 0 to 75.
    EXPECT_DOUBLE_EQ(P.Scale_Left(), -5);
    EXPECT_DOUBLE_EQ(P.Scale_Width(), 95);
    EXPECT_DOUBLE_EQ(P.Scale_Top(), 0);
    EXPECT_DOUBLE_EQ(P.Scale_Height(), 75);
    EXPECT_EQ(P.Pages(), 1);
}

// A printer failing in a report's header or in the middle of a report: one
// "Printer Error", that report's job ended, and every later report prints
// as it does on a sound printer.
TEST_F(FrmPrint, AFailingReportIsReportedOnceAndTheNextReportsPrint) {
    // A clean run gives each report's operation count.
    Show(Services(), [&](Frm_Print& F) {
        Tick(F, {1, 4, 3, 2});
        F.Cmd_Print->click();
    });
    const std::vector<Job> Clean = Jobs_Of(Printed);
    ASSERT_EQ(Clean.size(), 4u);
    // Device operations before report K: its Begin_Doc and End_Doc aside.
    const auto Ops_Before = [&](std::size_t K) {
        int N = 0;
        for (std::size_t I = 0; I < K; ++I) {
            N += static_cast<int>(Clean[I].Ops.size());
        }
        return N;
    };
    struct Case {
        const char* Name;
        std::size_t Failing;
        bool In_Header;
    };
    for (const Case& C : {Case{"list header", 0, true}, Case{"list table", 0, false},
                          Case{"layout header", 1, true}, Case{"layout drawing", 1, false},
                          Case{"listing header", 2, true}, Case{"listing body", 2, false},
                          Case{"densogram header", 3, true}, Case{"densogram body", 3, false}}) {
        SCOPED_TRACE(C.Name);
        Script->Clear_Log();
        const int Within =
            C.In_Header ? 1 : std::max(3, static_cast<int>(Clean[C.Failing].Ops.size()) / 2);
        Show(Services(Ops_Before(C.Failing) + Within), [&](Frm_Print& F) {
            Tick(F, {1, 4, 3, 2});
            F.Cmd_Print->click();
        });
        EXPECT_TRUE(Closed);
        EXPECT_EQ(Message_Texts(), std::vector<QString>{QStringLiteral("Printer Error")});
        const std::vector<Job> Jobs = Jobs_Of(Printed);
        for (const Job& J : Jobs) {
            EXPECT_TRUE(J.Ended);
        }
        // A header that fails before it printed anything leaves no job.
        const std::size_t Failed_Jobs = C.In_Header ? 0 : 1;
        ASSERT_EQ(Jobs.size(), C.Failing + Failed_Jobs + (3 - C.Failing));
        for (std::size_t K = C.Failing + 1; K < 4; ++K) {
            const Job& Later = Jobs[K - (1 - Failed_Jobs)];
            EXPECT_EQ(Later.Ops.size(), Clean[K].Ops.size()) << K;
        }
        // Set by the failure, cleared again by a later report's header.
        EXPECT_EQ(State.Reports.Print_Err, C.Failing == 3);
    }
}

TEST_F(FrmPrint, PrintIsDisabledWhileTheRunLastsAndASecondClickStartsNothing) {
    bool Enabled_During = true;
    bool Running_During = false;
    Show(Services(), [&](Frm_Print& F) {
        On_Printer = [&] {
            Enabled_During = F.Cmd_Print->isEnabled();
            Running_During = F.Running();
            // Clicks reaching the dialog while it prints.
            F.Cmd_Print->click();
            F.Cmd_Print_Click();
            F.close();
            F.reject();
        };
        Tick(F, {1, 3});
        F.Cmd_Print->click();
    });
    EXPECT_FALSE(Enabled_During);
    EXPECT_TRUE(Running_During);
    EXPECT_TRUE(Closed);
    EXPECT_EQ(Printers_Made, 1);
    const std::vector<Job> Jobs = Jobs_Of(Printed);
    ASSERT_EQ(Jobs.size(), 2u);
    EXPECT_EQ(Job_Statuses(), (std::vector<QString>{Sprinkler_Status, Listing_Status}));
}

TEST_F(FrmPrint, TheDensogramNumbersTheHeadsOnlyWhenIdentifyIsTicked) {
    for (const bool Identify : {false, true}) {
        SCOPED_TRACE(Identify);
        Show(Services(), [&](Frm_Print& F) {
            Tick(F, {2});
            F.Chk_Prnt[0]->setChecked(Identify);
            F.Cmd_Print->click();
        });
        EXPECT_EQ(State.Layout.Identify_Heads, Identify);
        const std::vector<Job> Jobs = Jobs_Of(Printed);
        ASSERT_EQ(Jobs.size(), 1u);
        // A white circle for each of the three heads.
        int Circles = 0;
        for (const auto& Op : Jobs[0].Ops) {
            Circles += Op.What == Kind::Ellipse && Op.Fill == QColor(Qt::white) ? 1 : 0;
        }
        EXPECT_EQ(Circles, Identify ? 3 : 0);
    }
}

} // namespace
} // namespace olpra
