// The densogram window: one evaluated spacing shown as a densogram (a map of
// coloured cells with its legend, the keys of the driest and wettest SC
// windows and the statistics line) or as a table of the cell values over it.
// The window keeps a snapshot of the evaluation it shows, so that it can
// print it again at any later time, and its own copy of the pattern for the
// read-out under the mouse pointer.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "common/overlap_context.h"
#include "common/state.h"
#include "engine/overlap.h"
#include "overlap/evaluation.h"
#include "platform/mdi_form.h"
#include "views/overlap_densogram.h"
#include "views/three_d.h"

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QTableWidget;
class QToolBar;

namespace olpra {

namespace platform {
class Picture_Box;
}

class Densogram_Frm : public platform::Mdi_Form {
    Q_OBJECT
public:
    // The load: builds the controls and takes the snapshot of the evaluation
    // that the shared state holds now (Source and Inputs are what it
    // evaluated; for Single Row the shared distances are as the pattern uses
    // them, exchanged).
    Densogram_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
                  Overlap_Inputs Inputs, QWidget* Parent = nullptr);
    ~Densogram_Frm() override;

    // ---- Controls --------------------------------------------------------
    QToolBar* Toolbar1;
    std::map<QString, QAction*> Buttons; // by key
    QLabel* Lbl_Stats;
    platform::Picture_Box* Pic_SCHigh;
    platform::Picture_Box* Pic_SC;
    platform::Picture_Box* Pic_Clrs;
    platform::Picture_Box* Pic_Densogram;
    QLabel* Lbl_Amt; // inside Pic_Densogram
    QTableWidget* Grid_APR;

    QMenu* Mnu_Dens;
    QAction* Mnu_Copy;
    QAction* Mnu_Print;
    QAction* Mnu_Close;
    QMenu* Mnu_Window;
    std::array<QAction*, 4> Mnu_Icon{};

    // ---- Snapshot and own copies -----------------------------------------
    Overlap_Context Snapshot;
    bool Need_Restore = false;
    std::int16_t Saved_Units = English_System;
    std::int16_t Saved_SC_Pct = 5;

    Float_Grid Own_Grid; // rows 0 to Own_Rows, columns 0 to Own_Cols
    std::int16_t Own_Rows = 0;
    std::int16_t Own_Cols = 0;
    std::int16_t Own_Mirror_Rows = 1;
    std::int16_t Own_Mirror_Cols = 1;
    std::int16_t Own_Cell_Size = 0;
    // Driest and wettest SC windows in cells of the pattern as drawn: dry
    // column, dry row, wet column, wet row, then their right and bottom
    // edges in the same order.
    std::array<std::int16_t, 8> SC_Bounds{};
    // The depth format and factor the read-out shows values with.
    std::string Own_Depth_Format;
    float Own_Depth_Factor = 1;
    // The evaluation's inputs that the snapshot record does not hold: the
    // Double Row pattern width and the overlap catchment spacing.
    float Own_Pattern_Width = 0;
    Overlap_Inputs Own_Inputs;
    // The kept measured grid of a grid source.
    std::shared_ptr<const Measured_Grid> Own_Measured;

    // The window's size when the 3-D view was entered (0 until then), and
    // whether the legend was shown then.
    int Saved_Width = 0;
    int Saved_Height = 0;
    bool Legend_Was_Visible = false;

    // ---- 3-D view --------------------------------------------------------
    platform::Picture_Box* Pic_3d = nullptr;
    platform::Picture_Box* Pic_Horz = nullptr; // the two cross-sections
    QScrollBar* HS_3D = nullptr;               // the distortion factor
    QLabel* Lbl_3D = nullptr;
    QLabel* Lbl_Amt3d = nullptr; // inside Pic_3d
    // The value table as the 3-D view read it back; drawing, read-out and
    // traces use this copy.
    Relief_Table Table_3D;
    float Height_Scale = 0;
    // The distance mark of the units the window's values are shown in.
    std::string Own_Dist_Mark;

    // Draws the 3-D view from the value table, laid out for it.
    void Draw_3D();
    void HS_3D_Change(int Value);
    // The 3-D read-out, X and Y in Pic_3d's user coordinates.
    void Pic_3d_MouseMove(double X, double Y);

    // ---- Operations ------------------------------------------------------
    void Copy_Picture();
    void Print_Result();
    void Toolbar1_ButtonClick(const QString& Key);
    void Mnu_Icon_Click(int Index);
    // The read-out, X and Y in the picture's user coordinates.
    void Pic_Densogram_MouseMove(double X, double Y);

    void Form_Deactivate() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void Build_Menus();
    void Build_Toolbar();
    void Build_Controls();
    void Take_Snapshot(const Overlap_Source& Source, const Overlap_Inputs& Inputs);
    void Grid_Button();
    void Show_SCHigh_Frame();
    // The 3-D view's controls, hidden until the view is entered.
    void Load_3D_View();
    void Three_D_Button();
    void Hide_3D_View();
    // Sizes the window's inside; its child-window frame follows.
    void Resize_Window(int Width, int Height);

    Program_State& State_;
    Result_Services Services_;
};

} // namespace olpra
