// The system clipboard: pictures and text.
#pragma once

#include <QImage>
#include <QString>

namespace olpra::platform {

class Picture_Box;

// Puts what the picture shows on the clipboard as an image, less its last two
// columns and rows of pixels.
void Copy_Picture_To_Clipboard(const Picture_Box& Picture);
// Puts Image on the clipboard as it is.
void Copy_Image_To_Clipboard(const QImage& Image);

void Set_Clipboard_Text(const QString& Text);
QString Clipboard_Text();

} // namespace olpra::platform
