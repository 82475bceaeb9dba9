// A profile file written by the tests, the program state a densogram command
// starts from, and the densogram window opened from them on a 640 x 480
// screen.
#pragma once

#include <QColor>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/tembrika.h"
#include "engine/units.h"
#include "overlap/evaluation.h"
#include "platform/dialogs.h"
#include "platform/picture_box.h"
#include "platform/recording_canvas.h"
#include "platform/screen.h"
#include "platform/settings_store.h"
#include "profiles/profile_record.h"
#include "support/profile_fixtures.h"
#include "support/switched_windows.h"
#include "views/densogram_frm.h"
#include "views/overlap_densogram.h"

namespace olpra::test {

// A printer canvas that hands what it recorded to the test when the print
// lets it go.
class Kept_Canvas : public platform::Recording_Canvas {
public:
    explicit Kept_Canvas(std::vector<platform::Recorded_Op>* Out) : Out_(Out) {}
    ~Kept_Canvas() override { *Out_ = Ops(); }

private:
    std::vector<platform::Recorded_Op>* Out_;
};

// The program's main window with its settings in memory, for a result
// window shown inside it.
struct Real_Main_Window {
    Real_Main_Window(Program_State& State, const QString& Program_Folder) {
        Program.Program_Folder = Program_Folder.toStdString();
        Program.Program_Drive = "/";
        Read_Settings(State.Settings, Store, Program);
        State.Settings.SC_Window_Pct = 5;
        Main = std::make_unique<TEMBRIKA>(State, Store, Program,
                                          QStringLiteral(OLPRA_HELP_SOURCE_DIR));
        Main->MDIForm_Load({"olpra"}, &About);
    }
    Program_Folder_Info Program;
    platform::Memory_Settings_Store Store;
    AboutBox About;
    std::unique_ptr<TEMBRIKA> Main;
};

class Densogram_Fixture : public testing::Test {
protected:
    Densogram_Fixture() : Fixed_(Screen_640()) {
        Set_English_Units(State.Units);
        State.Units.Unit_System = English_System;
        State.Shell.Dens_Palette = Densogram_Palette();
        State.Settings.SC_Window_Pct = 5;
        State.Settings.Dens_Multi = false;
        // A folder path longer than forty characters.
        Folder = Dir.path() + "/a data folder whose name runs past forty characters";
        QDir().mkpath(Folder);
        Services.Make_Printer = [this] {
            ++Printers_Made;
            return std::make_unique<Kept_Canvas>(&Printed);
        };
    }

    std::string Write_Profile(const std::vector<Test_Info_Rec>& Records,
                              const std::string& Name = "tests.prf") {
        const std::string Path = (Folder + "/" + QString::fromStdString(Name)).toStdString();
        Write_Profile_File(Path, Records);
        return Path;
    }

    // Reads the record as the profile window would, then runs the overlap
    // window's densogram command for the boxes.
    Densogram_Frm* Run(std::int16_t Type, const Spacing_Boxes& Boxes, std::int16_t Record = 1,
                       int Slider = 0, std::int16_t Chk_Offset = 0) {
        Command = Overlap_Command_Inputs{};
        Command.Source.Kind = Source_Profile;
        Command.Source.Data_File = Profile_Path;
        Command.Source.Data_Folder = Folder.toStdString();
        Command.Source.Record_No = Record;
        EXPECT_FALSE(Reload_Source(State, Command.Source, {}).has_value());
        State.Spacing.Spc_Type = Type;
        State.Spacing.Data_Source = Source_Profile;
        Command.Boxes = Boxes;
        Command.Slider = Slider;
        Command.Inputs.Chk_Offset = Chk_Offset;
        Command.Offset_Text_Out = &Offset_Text;
        return Show_Densogram(State, Command, Services);
    }

    Densogram_Frm& Open(std::int16_t Type, const Spacing_Boxes& Boxes, std::int16_t Record = 1,
                        int Slider = 0) {
        Window.reset(Run(Type, Boxes, Record, Slider));
        if (!Window) {
            ADD_FAILURE() << "no densogram window";
            std::abort();
        }
        return *Window;
    }

    int Cell() const { return Window->Own_Cell_Size; }

    // The colour in the middle of cell (I, J) of the whole pattern.
    QColor Cell_Colour(int I, int J) const {
        return Window->Pic_Densogram->Point((J - 0.5) * Cell(), (I - 0.5) * Cell()).value();
    }

    QTemporaryDir Dir;
    platform::Fixed_Screen Fixed_;
    platform::Scoped_Script Script;
    QString Folder;
    std::string Profile_Path;
    Program_State State;
    Result_Services Services;
    Overlap_Command_Inputs Command;
    std::optional<std::string> Offset_Text;
    std::vector<platform::Recorded_Op> Printed;
    int Printers_Made = 0;
    std::unique_ptr<Densogram_Frm> Window;
};

} // namespace olpra::test
