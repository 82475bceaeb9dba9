// The pictures of the layout window: its tools, raised and pressed, the
// command strip's buttons and the toolbar buttons by key, drawn small and
// plain.
#pragma once

#include <QIcon>
#include <QString>

namespace olpra {

// Toolbar pictures and strip buttons, in pixels.
inline constexpr int Icon_Size = 20;
inline constexpr int Strip_Button = 24;

// Tool 0-10 (the Tool menu's order), raised or pressed.
QIcon Tool_Picture(int Tool, bool Pressed);
// The command strip's pictures: 0 anchor, 1 clear, 3 print, 4 place.
QIcon Button_Picture(int Index);
// The picture of a toolbar button, by its key.
QIcon Key_Picture(const QString& Key);

} // namespace olpra
