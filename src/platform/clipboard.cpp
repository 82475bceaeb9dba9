#include "platform/clipboard.h"

#include "platform/picture_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace olpra::platform {

void Copy_Picture_To_Clipboard(const Picture_Box& Picture) {
    const QImage Whole = Picture.Composed_Image();
    // The picture less 2 pixels each way: the edge the picture's frame would
    // take, so the copy holds only the drawing.
    const QImage Part =
        Whole.copy(0, 0, std::max(1, Whole.width() - 2), std::max(1, Whole.height() - 2));
    QGuiApplication::clipboard()->setImage(Part);
}

void Copy_Image_To_Clipboard(const QImage& Image) {
    QGuiApplication::clipboard()->setImage(Image);
}

void Set_Clipboard_Text(const QString& Text) {
    QGuiApplication::clipboard()->setText(Text);
}

QString Clipboard_Text() {
    return QGuiApplication::clipboard()->text();
}

} // namespace olpra::platform
