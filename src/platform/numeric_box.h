// Text boxes whose key filter decides what they hold.  A box that sorts the
// typed keys would still take any text pasted from the clipboard, dropped on
// it or composed by an input method; this keeps such text to the characters
// the keys could have typed.
#pragma once

#include <QValidator>

#include <functional>

class QLineEdit;

namespace olpra::platform {

// Every character that reaches Box other than by a typed key (pasted,
// dropped, composed, or set by the program) passes Allowed or is left out;
// what is left stands as the box's text.
void Filter_Box_Text(QLineEdit* Box, std::function<bool(QChar)> Allowed);

} // namespace olpra::platform
