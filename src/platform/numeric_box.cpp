/*
 * Keeps a line edit's text to allowed characters through a validator that strips the rest rather
 * than refusing, and turns a key event into the code the key handlers take. The validator is
 * parented to the box, so it goes with it.
 */
#include "platform/numeric_box.h"

#include <QChar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QString>

#include <utility>

namespace olpra::platform {

namespace {

// A validator that never refuses: it drops the characters that are not
// allowed and keeps the cursor after the same characters it followed.
class Character_Filter : public QValidator {
public:
    Character_Filter(std::function<bool(QChar)> Allowed, QObject* Parent)
        : QValidator(Parent), Allowed_(std::move(Allowed)) {}

    State validate(QString& Input, int& Pos) const override {
        QString Kept;
        Kept.reserve(Input.size());
        int New_Pos = 0;
        for (qsizetype I = 0; I < Input.size(); ++I) {
            if (Allowed_(Input.at(I))) {
                Kept.append(Input.at(I));
                // Only kept characters before the cursor count toward its new place: Input "1a2",
                // Pos 2, digits only, gives "12" with Pos 1.
                if (I < Pos) {
                    ++New_Pos;
                }
            }
        }
        // When nothing was dropped, Input and Pos are left as they were.
        if (Kept.size() != Input.size()) {
            Input = Kept;
            Pos = New_Pos;
        }
        return Acceptable;
    }

private:
    std::function<bool(QChar)> Allowed_;
};

} // namespace

void Filter_Box_Text(QLineEdit* Box, std::function<bool(QChar)> Allowed) {
    Box->setValidator(new Character_Filter(std::move(Allowed), Box));
}

int Key_Ascii_Of(const QKeyEvent& Key, bool Ascii_Only) {
    if (Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter) {
        return 13;
    }
    if (Key.key() == Qt::Key_Backspace) {
        return 8;
    }
    const QString Text = Key.text();
    // Empty or multi-character text and any Ctrl combination give 0.
    if (Text.size() != 1 || Key.modifiers().testFlag(Qt::ControlModifier)) {
        return 0;
    }
    const int C = Text.front().unicode();
    // Control characters below 32 give 0; with Ascii_Only, so do 127 and above (é, 233, passes
    // only without it).
    return C >= 32 && (!Ascii_Only || C < 127) ? C : 0;
}

} // namespace olpra::platform
