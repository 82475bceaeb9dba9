/*
 * Converts twips (1/1440 inch) to pixels and back by the logical resolution of the primary screen,
 * and places dialogs over windows. Every conversion calls Metrics() anew, so a Fixed_Screen guard
 * alive at the time of the call decides the result. Guards save the metrics they replace and
 * restore them when they end, so nested guards must end in reverse order.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace olpra::platform {

namespace {

// A function-local static; while it is empty, Metrics() reads the live screen.
std::optional<Screen_Metrics>& Fixed() {
    static std::optional<Screen_Metrics> Value;
    return Value;
}

} // namespace

Screen_Metrics Metrics() {
    if (Fixed()) {
        return *Fixed();
    }
    Screen_Metrics M;
    if (const QScreen* S = QGuiApplication::primaryScreen()) {
        M.Dpi_X = S->logicalDotsPerInchX();
        M.Dpi_Y = S->logicalDotsPerInchY();
        M.Screen = S->geometry();
        M.Work_Area = S->availableGeometry();
    } else {
        // With no primary screen, the resolution stays at the default 96 dpi.
        M.Screen = QRect(0, 0, 1024, 768);
        M.Work_Area = M.Screen;
    }
    return M;
}

int Twips_To_Pixels_X(double Twips) {
    // At 96 dpi, 1440 twips give 96 pixels and 720 twips give 48.
    return static_cast<int>(std::lround(Twips * Metrics().Dpi_X / 1440.0));
}

int Twips_To_Pixels_Y(double Twips) {
    return static_cast<int>(std::lround(Twips * Metrics().Dpi_Y / 1440.0));
}

double Pixels_To_Twips_X(double Pixels) {
    return Pixels * 1440.0 / Metrics().Dpi_X;
}

double Pixels_To_Twips_Y(double Pixels) {
    return Pixels * 1440.0 / Metrics().Dpi_Y;
}

QPoint Twips_To_Pixels(QPoint Twips) {
    return {Twips_To_Pixels_X(Twips.x()), Twips_To_Pixels_Y(Twips.y())};
}

QRect Twips_To_Pixels(QRect Twips) {
    // The width and height are rounded on their own, not from the rounded corners.
    return {Twips_To_Pixels_X(Twips.x()), Twips_To_Pixels_Y(Twips.y()),
            Twips_To_Pixels_X(Twips.width()), Twips_To_Pixels_Y(Twips.height())};
}

QRect Pixels_To_Twips(QRect Pixels) {
    return {static_cast<int>(std::lround(Pixels_To_Twips_X(Pixels.x()))),
            static_cast<int>(std::lround(Pixels_To_Twips_Y(Pixels.y()))),
            static_cast<int>(std::lround(Pixels_To_Twips_X(Pixels.width()))),
            static_cast<int>(std::lround(Pixels_To_Twips_Y(Pixels.height())))};
}

Fixed_Screen::Fixed_Screen(const Screen_Metrics& Metrics) : Previous_(Fixed()) {
    Fixed() = Metrics;
}

Fixed_Screen::~Fixed_Screen() {
    Fixed() = Previous_;
}

QPoint Dialog_Corner(const QWidget* Window, double Width_Twips, double Top_Twips) {
    if (Window == nullptr) {
        return Metrics().Screen.topLeft() + QPoint(0, Twips_To_Pixels_Y(Top_Twips));
    }
    // An 800-pixel-wide frame at 96 dpi is 12000 twips; with Width_Twips 6000, the corner lies
    // 3000 twips (200 pixels) right of the window's edge.
    const double Window_Twips = Pixels_To_Twips_X(Window->frameGeometry().width());
    const QPoint Corner = Window->isWindow() ? Window->pos() : Window->mapToGlobal(QPoint(0, 0));
    return Corner + QPoint(Twips_To_Pixels_X((Window_Twips - Width_Twips) / 2),
                           Twips_To_Pixels_Y(Top_Twips));
}

} // namespace olpra::platform
