// The layout window's print command: Clear in the densogram view opens the
// report dialog, whose run prints on the window's printer with the window's
// grid-size caption.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <vector>

#include "grid_frm_fixture.h"
#include "layout/layout_canvas.h"
#include "layout_eval/evaluated_layout.h"
#include "layout_eval/frm_print.h"
#include "platform/recording_canvas.h"
#include "support/kept_recorder.h"

namespace olpra {
namespace {

using test::Kept_Recorder;

using Kind = platform::Recorded_Op::Kind;

class GridFrmPrint : public test::Grid_Frm_Fixture {
protected:
    Grid_Frm& Open_Evaluated() {
        Grid_Frm_Services S = Make_Services();
        S.Make_Printer = [this]() -> std::unique_ptr<platform::Canvas> {
            ++Printers_Made;
            return std::make_unique<Kept_Recorder>(Printed);
        };
        Window = std::make_unique<Grid_Frm>(State, S);
        Window->resize(900, 700);
        Window->show();
        Window->Form_Load();
        Setup_Layout(20, 10);
        test::Set_Evaluated_Layout(State);
        return *Window;
    }

    bool Printed_Text(const QString& Text) const {
        for (const auto& Op : Printed) {
            if (Op.What == Kind::Text && Op.Text == Text) {
                return true;
            }
        }
        return false;
    }

    std::vector<platform::Recorded_Op> Printed;
    int Printers_Made = 0;
};

TEST_F(GridFrmPrint, ClearInTheDensogramViewShowsAFreshDialogThatPrintsWithTheWindowsCaption) {
    Grid_Frm& F = Open_Evaluated();
    F.Cmd_Clear->setProperty("Tag", QStringLiteral("1"));
    int Shown = 0;
    const auto Act = [&](QDialog& D) {
        ++Shown;
        auto* Dialog = dynamic_cast<Frm_Print*>(&D);
        EXPECT_TRUE(Dialog);
        if (!Dialog) {
            return 0;
        }
        EXPECT_EQ(Dialog->parentWidget(), &F);
        // Every showing starts clear: the dialog keeps nothing.
        for (QCheckBox* Box : Dialog->Chk_Prnt) {
            EXPECT_FALSE(Box->isChecked());
        }
        EXPECT_TRUE(Dialog->Txt_Heading->text().isEmpty());
        Dialog->Chk_Prnt[4]->setChecked(true);
        Dialog->Txt_Heading->setText(QStringLiteral("Back yard"));
        Dialog->Cmd_Print->click();
        return Dialog->result();
    };
    Script->On_Modal(Act).On_Modal(Act);
    F.Cmd_Clear_Click();
    F.Cmd_Clear_Click();
    EXPECT_EQ(Shown, 2);
    EXPECT_EQ(Printers_Made, 2);
    EXPECT_TRUE(Printed_Text(QStringLiteral("Back yard")));
    // The caption without its access key.
    const QString Caption = Grid_Label(State.Layout, State.Units.Cur_Units);
    ASSERT_TRUE(Caption.startsWith(QLatin1Char('&')));
    EXPECT_TRUE(Printed_Text(Caption.mid(1))) << Caption.toStdString();
    EXPECT_TRUE(F.Cmd_SC->isHidden());
}

} // namespace
} // namespace olpra
