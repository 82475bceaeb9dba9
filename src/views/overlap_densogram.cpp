#include "views/overlap_densogram.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QString>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/cp1252.h"
#include "common/numbers.h"
#include "common/pressure.h"
#include "engine/refine.h"
#include "platform/dialogs.h"
#include "platform/mdi_form.h"
#include "platform/picture_box.h"
#include "platform/screen.h"
#include "profiles/profile_loader.h"
#include "views/densogram_drawing.h"
#include "views/densogram_frm.h"

namespace olpra {

namespace {

const QString Title = QStringLiteral("Overlap");

void Refuse(std::optional<platform::Hourglass>& Wait, const std::string& Message, bool Beep) {
    Wait.reset();
    if (Beep) {
        platform::Ui().Beep();
    }
    platform::Ui().Message(QString::fromStdString(Message), Title, platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

} // namespace

Densogram_Frm* Show_Densogram(Program_State& State, const Overlap_Command_Inputs& Command,
                              const Result_Services& Services) {
    std::optional<platform::Hourglass> Wait;
    Wait.emplace();
    if (!Evaluate_Result_Command(State, Command, Wait)) {
        return nullptr;
    }
    return Open_Densogram(State, Command.Source, Command.Inputs, Command.Slider, Services, Wait);
}

Densogram_Frm* Open_Densogram(Program_State& State, const Overlap_Source& Source,
                              const Overlap_Inputs& Inputs, int Slider,
                              const Result_Services& Services,
                              std::optional<platform::Hourglass>& Wait, bool Smallest_Cell_2) {
    const platform::Screen_Metrics Screen = platform::Metrics();
    const double Rw = Screen.Screen.width() * 1440.0 / Screen.Dpi_X / 9600.0;
    const double Rh = Screen.Screen.height() * 1440.0 / Screen.Dpi_Y / 7200.0;
    Spacing_Inputs& Sp = State.Spacing;
    const std::int16_t Type = Sp.Spc_Type;

    // A part-circle pattern is refined like a profile's: its head stays in
    // the cell of the unrefined pattern.
    Grid_State& G = State.Grid;
    const std::int16_t Saved_Source = Sp.Data_Source;
    const float Arc =
        static_cast<float>(Leading_Number(State.Cur_Test.Get(Test_Field::Degree_Of_Arc)));
    if (Arc < 360) {
        Sp.Data_Source = Source_Profile;
    }

    // Cell size and refinement: the picture with its margins fits in about
    // 500 x 340 pixels of a 640 x 480 screen.
    int C = Rh > 1.0 ? 8 : 6;
    State.Reports.Data_Max = 0;
    G.Grid_Refine = 1;
    const auto Width = [&G](int Cell) {
        return static_cast<float>(G.Mirror_Cols * G.Grid_Cols * Cell);
    };
    const auto Height = [&G](int Cell) {
        return static_cast<float>(G.Mirror_Rows * G.Grid_Rows * Cell);
    };
    float W = Width(C);
    float H = Height(C);
    bool Refined_As_Profile = false;
    const bool Automatic_OVS = !Inputs.Opt_OVS_Manual;
    const auto Refine = [&] {
        Double_Grid(G, Sp);
        G.Grid_Refine = 2;
        Refined_As_Profile = Sp.Data_Source == Source_Profile;
    };
    if (Slider == 0) {
        if (static_cast<float>(500.0 * Rw) > 2.0f * (W + 4.0f * C) &&
            static_cast<float>(340.0 * Rh) > 2.0f * (H + 4.0f * C) && Automatic_OVS) {
            Refine();
        }
    } else {
        const int V = std::clamp(Slider, 1, 10);
        if (Automatic_OVS && V > 5) {
            Refine();
        }
        C = 2 * V;
        W = Width(C);
        H = Height(C);
    }
    if (static_cast<float>(500.0 * Rw) < W + 4.0f * C && G.Mirror_Cols * G.Grid_Cols > 0) {
        C = static_cast<int>(Fix((500.0 * Rw - 4.0 * C) / (G.Mirror_Cols * G.Grid_Cols)));
        H = Height(C);
    }
    if (static_cast<float>(340.0 * Rh) < H + 4.0f * C && G.Mirror_Rows * G.Grid_Rows > 0) {
        C = static_cast<int>(Fix((340.0 * Rh - 4.0 * C) / (G.Mirror_Rows * G.Grid_Rows)));
    }
    if (C % 2 != 0) {
        C -= 1;
    }
    Sp.Data_Source = Saved_Source;

    // What cannot be drawn is refused before a window opens, or drawn with
    // the smallest cells when the caller asks for that.
    if (C < 2 && Smallest_Cell_2) {
        C = 2;
    }
    if (C < 2) {
        Refuse(Wait, "The pattern has too many cells for a densogram on this screen.", true);
        return nullptr;
    }
    float Data_Max = 0;
    for (int I = 1; I <= G.Grid_Rows; ++I) {
        for (int J = 1; J <= G.Grid_Cols; ++J) {
            Data_Max = std::max(Data_Max, G.Cur_Grid(I, J));
        }
    }
    if (!(Data_Max > 0)) {
        Refuse(Wait, "The pattern receives no water: there is no densogram to draw.", true);
        return nullptr;
    }
    State.Reports.Dens_Cell_Size = static_cast<std::int16_t>(C);

    // The window; its load takes the snapshot of what was just evaluated.
    auto* Form = new Densogram_Frm(State, Services, Source, Inputs);
    Densogram_Drawing D;
    D.Grid = &G;
    D.Spacing = &Sp;
    D.Stats = &State.Stats;
    D.Cell = C;
    D.Draw_Source = Arc < 360 ? Source_Profile : Saved_Source;
    D.Saved_Source = Saved_Source;
    D.Chk_Offset = Inputs.Chk_Offset;
    D.Arc = Arc;
    D.Head_Row = G.Head_Row;
    D.Head_Col = G.Head_Col;
    if (Refined_As_Profile && Saved_Source == Source_Full_Grid) {
        // The refinement left the head where it stood in the unrefined
        // pattern; its cell there is this one in the refined pattern.
        D.Head_Row = static_cast<std::int16_t>(2 * G.Head_Row - 1);
        D.Head_Col = static_cast<std::int16_t>(2 * G.Head_Col - 1);
    }
    D.Multi = State.Settings.Dens_Multi;
    D.Palette = &State.Shell.Dens_Palette;
    D.Depth_Factor = State.Units.Cur_Units.Depth_Factor;
    D.Value_Round = State.Units.Value_Round;
    D.Depth_Format = State.Units.Cur_Units.Depth_Format;
    D.Data_Max = Data_Max;

    // Place and size: the window as wide as the main window's client area,
    // frame included, so that it fits there without a scroll bar; the
    // picture centred across the window's inside and the table over the
    // picture.
    int Area_Width = Screen.Screen.width();
    if (Services.Main != nullptr) {
        Area_Width = Services.Main->Mdi_Area()->viewport()->width();
    }
    const int Pic_W = Densogram_Picture_Width(D);
    const int Pic_H = Densogram_Picture_Height(D);
    int Form_Height = Pic_H + platform::Twips_To_Pixels_Y(1000);
    Form_Height = std::max(Form_Height, platform::Twips_To_Pixels_Y(3525.0 * Rh));
    Form_Height = std::max(Form_Height, platform::Twips_To_Pixels_Y(6900));
    Form->setWindowTitle(Result_Caption(State, "Dens. - ", Form->Snapshot, Sp.Pattern_Width));
    const int Pic_Top = Form->Pic_Densogram->y();
    const auto Lay_Out = [&](int Inner_Width) {
        Form->resize(Inner_Width, Form_Height);
        const int Pic_Left = static_cast<int>(Round_Half_Even((Inner_Width - Pic_W) / 2.0));
        Form->Pic_Densogram->move(Pic_Left, Pic_Top);
        Form->Grid_APR->setGeometry(Pic_Left, Pic_Top, std::max(Pic_W, 300), std::max(Pic_H, 300));
        Form->Lbl_Stats->resize(std::max(1, Inner_Width - Form->Toolbar1->width()),
                                Form->Lbl_Stats->height());
    };
    Lay_Out(Area_Width);
    Prepare_Densogram_Picture(*Form->Pic_Densogram, D);

    // The statistics line; Single Head shows none.
    Form->Lbl_Stats->setText(QString::fromStdString(Densogram_Stats_Line(State)));
    if (Type == Single_Head) {
        Form->Lbl_Stats->setText(QString());
    }

    // The value table: the rates of the whole pattern, numbered.
    Fill_Value_Table(*Form->Grid_APR, G, State.Units.Cur_Units.Depth_Format, Type, Arc);
    Form->Grid_APR->horizontalHeader()->setDefaultSectionSize(platform::Twips_To_Pixels_X(600));
    Form->Grid_APR->verticalHeader()->setMinimumWidth(platform::Twips_To_Pixels_X(600));
    State.Reports.Data_Max = Data_Max;

    State.Reports.Dens_Scale =
        Draw_Densogram(*Form->Pic_Densogram, *Form->Pic_SC, *Form->Pic_SCHigh, *Form->Pic_Clrs, D);
    Form->Grid_APR->hide();

    if (Services.Main != nullptr) {
        // The frame of a child window is known once it is one; the inside
        // is what the client area leaves of its width.
        QMdiSubWindow* Sub = Services.Main->Show_Child(Form);
        const QSize Frame = Sub->size() - Form->size();
        Sub->setGeometry(0, platform::Twips_To_Pixels_Y(300), Area_Width,
                         Form_Height + Frame.height());
        Lay_Out(std::max(1, Area_Width - Frame.width()));
    } else {
        Form->show();
    }
    return Form;
}

} // namespace olpra
