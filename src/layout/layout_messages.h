// How the layout designer warns: a beep, then a message box with the
// exclamation icon and the title "OLPRA".
#pragma once

#include <QString>

#include <string>

namespace olpra {

void Layout_Warning(const QString& Text);
// Text in the program's code page, as files and names hold it.
void Layout_Warning(const std::string& Cp1252_Text);
// A fixed text of the program.
inline void Layout_Warning(const char* Text) {
    Layout_Warning(QString::fromLatin1(Text));
}

} // namespace olpra
