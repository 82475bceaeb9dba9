// Boxes of the grid entry that take typed keys only: their key handlers sort
// what is typed, and nothing reaches them by pasting, dropping or composing.
#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace olpra {

inline void Refuse_Pasting(QLineEdit* Box) {
    Box->setAttribute(Qt::WA_InputMethodEnabled, false);
    Box->setContextMenuPolicy(Qt::NoContextMenu);
    Box->setAcceptDrops(false);
}

// The middle button pastes the selection on some systems.
inline bool Is_Paste_Click(const QEvent& Event) {
    return (Event.type() == QEvent::MouseButtonPress ||
            Event.type() == QEvent::MouseButtonRelease) &&
           static_cast<const QMouseEvent&>(Event).button() == Qt::MiddleButton;
}

} // namespace olpra
