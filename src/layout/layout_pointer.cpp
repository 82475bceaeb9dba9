#include "layout/layout_pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLatin1String>
#include <QString>
#include <QWidget>

namespace olpra {

void Screen_Pointer::Move_Cursor(QPoint Window_Pos) {
    // Some platforms (Wayland, offscreen) do not let a program move the
    // cursor; the recorded position is what the keys go by anyway.
    const QString Platform = QGuiApplication::platformName();
    if (Window_ == nullptr || Platform == QLatin1String("offscreen") ||
        Platform == QLatin1String("minimal") || Platform.startsWith(QLatin1String("wayland"))) {
        return;
    }
    QCursor::setPos(Window_->mapToGlobal(Window_Pos));
}

} // namespace olpra
