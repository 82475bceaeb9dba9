/*
 * Shows the layout designer's warnings: the QString form beeps and shows an OK message box; the
 * code-page form converts its text to UTF-8 first.
 */
#include "layout/layout_messages.h"

#include "common/cp1252.h"
#include "platform/dialogs.h"

namespace olpra {

void Layout_Warning(const QString& Text) {
    platform::Ui().Beep();
    platform::Ui().Message(Text, QStringLiteral("OLPRA"), platform::Msg_Icon::Exclamation,
                           platform::Msg_Buttons::OK);
}

void Layout_Warning(const std::string& Cp1252_Text) {
    Layout_Warning(QString::fromStdString(Cp1252_To_Utf8(Cp1252_Text)));
}

} // namespace olpra
