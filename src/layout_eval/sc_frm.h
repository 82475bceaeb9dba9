// The scheduling-coefficient dialog: the size of the SC window as an area in
// square feet or square metres.
#pragma once

#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace olpra {

class SC_Frm : public QDialog {
    Q_OBJECT
public:
    SC_Frm(std::int16_t Unit_System, std::int32_t Lay_Width, std::int32_t Lay_Height,
           QWidget* Parent = nullptr);

    QLabel* Lbl_Window = nullptr;
    QLineEdit* Txt_Window = nullptr;
    QPushButton* Cmd_OK = nullptr;

    // False when the key is dropped.
    bool Txt_Window_KeyPress(int Key_Ascii);
    void Cmd_OK_Click();

    // The area OK accepted; none while the dialog was not closed by OK.
    std::optional<float> Accepted_Area;

private:
    std::int32_t Lay_Width_;
    std::int32_t Lay_Height_;
};

// Shows the dialog modally; the area accepted, or none when it was closed
// otherwise.
std::optional<float> Ask_SC_Window(std::int16_t Unit_System, std::int32_t Lay_Width,
                                   std::int32_t Lay_Height, QWidget* Parent);

} // namespace olpra
