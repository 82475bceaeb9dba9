// Twips and the screen: the program keeps window positions and sizes in twips
// (1/1440 inch); one place turns them into pixels by the screen's logical
// resolution and reports the desktop work area.  Tests can fix both.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace olpra::platform {

struct Screen_Metrics {
    double Dpi_X = 96;
    double Dpi_Y = 96;
    QRect Screen;    // the whole primary screen, pixels
    QRect Work_Area; // the screen without panels and task bars, pixels
};

// The metrics in force: the primary screen's, or those a test fixed.
Screen_Metrics Metrics();

int Twips_To_Pixels_X(double Twips);
int Twips_To_Pixels_Y(double Twips);
double Pixels_To_Twips_X(double Pixels);
double Pixels_To_Twips_Y(double Pixels);
QPoint Twips_To_Pixels(QPoint Twips);
QRect Twips_To_Pixels(QRect Twips);
QRect Pixels_To_Twips(QRect Pixels);

// Fixes the metrics for the life of the guard.
class Fixed_Screen {
public:
    explicit Fixed_Screen(const Screen_Metrics& Metrics);
    ~Fixed_Screen();
    Fixed_Screen(const Fixed_Screen&) = delete;
    Fixed_Screen& operator=(const Fixed_Screen&) = delete;

private:
    std::optional<Screen_Metrics> Previous_;
};

// The top-left corner, in screen pixels, of a dialog placed over Window:
// from the window's left edge to the middle of its width less Width_Twips,
// Top_Twips below its top.  Without a window, Top_Twips below the top of the
// screen at its left edge.
QPoint Dialog_Corner(const QWidget* Window, double Width_Twips, double Top_Twips);

} // namespace olpra::platform
