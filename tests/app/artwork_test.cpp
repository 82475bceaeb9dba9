#include "app/artwork.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace olpra {
namespace {

// An image made for a window's size holds what is drawn on it exactly as an
// ordinary image does, whether its pixels lie in large pages (sizes of 2 MB
// and more) or not, and it is shared and copied as images are.
TEST(Artwork, WindowSizeImageHoldsWhatIsDrawnAsAnOrdinaryImage) {
    for (const QSize Size :
         {QSize(100, 80), QSize(1280, 957), QSize(2060, 2060), QSize(723, 725)}) {
        QImage Large = Window_Size_Image(Size);
        QImage Plain(Size, QImage::Format_RGB32);
        ASSERT_EQ(Large.size(), Size);
        EXPECT_EQ(Large.format(), Plain.format());
        for (QImage* Image : {&Large, &Plain}) {
            Image->fill(QColor(180, 180, 180));
            QPainter P(Image);
            P.setRenderHint(QPainter::Antialiasing);
            P.setPen(QPen(QColor(40, 110, 200), 3));
            P.drawEllipse(QRectF(5.5, 7.25, Size.width() - 20, Size.height() - 13));
            P.fillRect(QRect(Size.width() - 9, Size.height() - 9, 9, 9), Qt::black);
        }
        EXPECT_EQ(Large, Plain) << Size.width() << " x " << Size.height();

        QImage Copy = Large;
        Copy.setPixel(Size.width() - 1, 0, qRgb(1, 2, 3));
        EXPECT_EQ(Large, Plain) << "a changed copy leaves the image as it was";
        EXPECT_EQ(Copy.pixel(Size.width() - 1, 0), qRgb(1, 2, 3));
    }
}

} // namespace
} // namespace olpra
