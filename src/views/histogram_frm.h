// The two histogram windows on the result-window frame: Histogram_Frm shows
// the cells of a pattern around its mean, HistogramA_Frm over classes of
// absolute application rate.  Each keeps its own class counts for the
// read-out under the pointer; HistogramA_Frm also its class range and cell
// count, which it puts back into the shared histogram state whenever it is
// activated.  Each prints its own report: the frequency distribution, or the
// absolute classes with their table.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QWidget>

#include <string>

#include "views/histogram_drawing.h"
#include "views/result_frm.h"

class QLabel;
class QMenu;

namespace olpra {

namespace platform {
class Picture_Box;
}

// What both histogram windows have: the picture, the read-out label inside
// it and the statistics line.
class Histogram_Window : public Result_Frm {
    Q_OBJECT
public:
    ~Histogram_Window() override;

    // ---- Controls --------------------------------------------------------
    platform::Picture_Box* Pic_Histogram = nullptr;
    QLabel* Lbl_Amt = nullptr; // inside Pic_Histogram
    QLabel* Lbl_Stats = nullptr;
    QMenu* Mnu_Hist = nullptr; // the frame's first menu

    // ---- Own copies ------------------------------------------------------
    Histogram_Counts Own_Classes{};
    std::string Own_Depth_Format; // the rates of the absolute read-out

    // The read-out, X and Y in the picture's user coordinates.
    void Pic_Histogram_MouseMove(double X, double Y);

protected:
    Histogram_Window(Program_State& State, Result_Services Services, Overlap_Source Source,
                     Overlap_Inputs Inputs, Histogram_Kind Kind, QWidget* Parent);
    platform::Picture_Box* Copy_Source() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void Build_Controls();
    Histogram_Kind Kind_;
};

class Histogram_Frm : public Histogram_Window {
    Q_OBJECT
public:
    Histogram_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
                  Overlap_Inputs Inputs, QWidget* Parent = nullptr);

protected:
    void Recompute_Own() override;
    void Print_Report(const Overlap_Inputs& Inputs) override;
};

class HistogramA_Frm : public Histogram_Window {
    Q_OBJECT
public:
    HistogramA_Frm(Program_State& State, Result_Services Services, Overlap_Source Source,
                   Overlap_Inputs Inputs, QWidget* Parent = nullptr);

    // Puts the window's class range and cell count back into the shared
    // histogram state.
    void Form_Activate() override;

protected:
    void Recompute_Own() override;
    void Print_Report(const Overlap_Inputs& Inputs) override;
};

} // namespace olpra
