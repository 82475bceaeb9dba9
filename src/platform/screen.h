// Twips and the screen: the program keeps window positions and sizes in twips
// (1/1440 inch); one place turns them into pixels by the screen's logical
// resolution and reports the desktop work area.  Tests can fix both.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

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

} // namespace olpra::platform
