// The system clipboard: pictures and text.
#pragma once

#include <QString>

namespace olpra::platform {

class Picture_Box;

// Puts what the picture shows on the clipboard as an image, less its last two
// columns and rows of pixels.
void Copy_Picture_To_Clipboard(const Picture_Box& Picture);

void Set_Clipboard_Text(const QString& Text);
QString Clipboard_Text();

} // namespace olpra::platform
