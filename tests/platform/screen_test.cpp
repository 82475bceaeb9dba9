/*
 * Checks that twip and pixel conversions follow the logical resolution set in the screen metrics,
 * and that a Fixed_Screen imposes given metrics only while it lives. Each case builds its own
 * Fixed_Screen, so one resolution never leaks into the next, and the metrics from before come back
 * once the scope closes.
 */
#include <QRect>

#include "platform/screen.h"

#include <gtest/gtest.h>

namespace olpra::platform {
namespace {

TEST(Screen, TwipsFollowTheLogicalResolution) {
    struct Case {
        double Dpi;
        int Twips;
        int Pixels;
    };
    const Case Cases[] = {
        {96, 1440, 96}, {96, 15, 1}, {96, 3000, 200}, {120, 1440, 120}, {144, 4560, 456}};
    for (const Case& C : Cases) {
        Screen_Metrics M;
        M.Dpi_X = M.Dpi_Y = C.Dpi;
        Fixed_Screen Fixed(M);
        // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 3000 twips give 200 pixels; at 144 dpi,
        // 4560 * 144 / 1440 = 456.
        EXPECT_EQ(Twips_To_Pixels_X(C.Twips), C.Pixels) << C.Dpi << " dpi";
        EXPECT_EQ(Twips_To_Pixels_Y(C.Twips), C.Pixels);
        EXPECT_DOUBLE_EQ(Pixels_To_Twips_X(C.Pixels), C.Pixels * 1440.0 / C.Dpi);
    }
}

TEST(Screen, FixedMetricsAreRestored) {
    const Screen_Metrics Before = Metrics();
    {
        Screen_Metrics M;
        M.Screen = QRect(0, 0, 1600, 1200);
        M.Work_Area = QRect(0, 30, 1600, 1140);
        Fixed_Screen Fixed(M);
        EXPECT_EQ(Metrics().Work_Area, QRect(0, 30, 1600, 1140));
        // The metrics' default resolution gives 15 twips a pixel here: 30 becomes 450, 1600
        // becomes 24000 and 1140 becomes 17100.
        EXPECT_EQ(Pixels_To_Twips(QRect(0, 30, 1600, 1140)), QRect(0, 450, 24000, 17100));
    }
    EXPECT_EQ(Metrics().Screen, Before.Screen);
}

} // namespace
} // namespace olpra::platform
