// Text boxes whose key filter decides what they hold.  A box that sorts the
// typed keys would still take any text pasted from the clipboard, dropped on
// it or composed by an input method; this keeps such text to the characters
// the keys could have typed.
#pragma once

#include <QChar>
#include <QValidator>

class QKeyEvent;

#include <functional>

class QLineEdit;

namespace olpra::platform {

// Every character that reaches Box other than by a typed key (pasted,
// dropped, composed, or set by the program) passes Allowed or is left out;
// what is left stands as the box's text.
void Filter_Box_Text(QLineEdit* Box, std::function<bool(QChar)> Allowed);

// The character a key event types, as the key handlers take it: 13 for
// Enter, 8 for the erase key, the typed character (only 32 to 126 when
// Ascii_Only), 0 for keys that type nothing and for Ctrl combinations.
int Key_Ascii_Of(const QKeyEvent& Key, bool Ascii_Only = true);

} // namespace olpra::platform
