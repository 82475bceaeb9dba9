// The densogram window: one evaluated spacing shown as a densogram (a map of
// coloured cells with its legend, the keys of the driest and wettest SC
// windows and the statistics line), as a table of the cell values over it, or
// as a 3-D relief of that table.  On the result-window frame; it keeps its own copy of the pattern
// for the read-out under the mouse pointer, and every print re-establishes its evaluation.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "common/overlap_context.h"
#include "common/state.h"
#include "engine/overlap.h"
#include "overlap/evaluation.h"
#include "views/overlap_densogram.h"
#include "views/result_frm.h"
#include "views/three_d.h"

class QLabel;
class QMenu;
class QScrollBar;
class QTableWidget;

namespace olpra {

namespace platform {
class Picture_Box;
}

class Densogram_Frm : public Result_Frm {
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
    QLabel* Lbl_Stats;
    platform::Picture_Box* Pic_SCHigh;
    platform::Picture_Box* Pic_SC;
    platform::Picture_Box* Pic_Clrs;
    platform::Picture_Box* Pic_Densogram;
    QLabel* Lbl_Amt; // inside Pic_Densogram
    QTableWidget* Grid_APR;

    QMenu* Mnu_Dens; // the frame's first menu

    // ---- Own copies ------------------------------------------------------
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
    // The read-out, X and Y in the picture's user coordinates.
    void Pic_Densogram_MouseMove(double X, double Y);

protected:
    platform::Picture_Box* Copy_Source() override;
    void Print_Report(const Overlap_Inputs& Inputs) override;
    void Toolbar_Key(const QString& Key) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void Build_Controls();
    void Take_Own_Copies();
    void Grid_Button();
    void Show_SCHigh_Frame();
    // The 3-D view's controls, hidden until the view is entered.
    void Load_3D_View();
    void Three_D_Button();
    void Hide_3D_View();
    // What the relief marks on its base: the window's own evaluation.
    Relief_Marks Own_Relief_Marks() const;
    // The 3-D view's report, at the scroll bar's factor (which becomes the
    // factor of every later view), from the value table as shown.
    void Print_3D(platform::Canvas& Printer);
    // Sizes the window's inside; its child-window frame follows.
    void Resize_Window(int Width, int Height);
};

} // namespace olpra
