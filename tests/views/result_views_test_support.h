// The program state that the overlap window's sliding-window and plot
// commands start from: a profile file written by the test, read as the
// profile window reads it.
#pragma once

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "views/densogram_test_support.h"

namespace olpra::test {

class Result_View_Fixture : public Densogram_Fixture {
protected:
    // Writes Records, reads record 1 and fills the command for the boxes.
    void Prepare(std::int16_t Type, const Spacing_Boxes& Boxes,
                 const std::vector<Test_Info_Rec>& Records = {Profile_Record()},
                 std::int16_t Chk_Offset = 0) {
        Profile_Path = Write_Profile(Records);
        Command = Overlap_Command_Inputs{};
        Command.Source.Kind = Source_Profile;
        Command.Source.Data_File = Profile_Path;
        Command.Source.Data_Folder = Folder.toStdString();
        Command.Source.Record_No = 1;
        ASSERT_FALSE(Reload_Source(State, Command.Source, {}).has_value());
        State.Spacing.Spc_Type = Type;
        State.Spacing.Data_Source = Source_Profile;
        Command.Boxes = Boxes;
        Command.Inputs.Chk_Offset = Chk_Offset;
        Offset_Text.reset();
        Command.Offset_Text_Out = &Offset_Text;
    }

    // The state an independent evaluation of the command's boxes gives.
    Program_State Fresh_Evaluation() const {
        Program_State S = State;
        S.Grid = Grid_State{};
        Read_Spacing_Boxes(S, Command.Boxes);
        EXPECT_EQ(Evaluate_Overlap(S, Command.Inputs, nullptr, true), Overlap_Status::Ok);
        return S;
    }
};

// The windows of type W that are open, handed to the caller to close.
template <typename W> std::vector<std::unique_ptr<W>> Take_Windows() {
    std::vector<std::unique_ptr<W>> Out;
    for (QWidget* Widget : QApplication::topLevelWidgets()) {
        if (auto* Form = qobject_cast<W*>(Widget)) {
            Out.emplace_back(Form);
        }
    }
    return Out;
}

} // namespace olpra::test
