// The start-up window, which serves afterwards as the About box.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QWidget>

class QLabel;
class QPushButton;

namespace olpra {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* Parent = nullptr);

    QPushButton* Cmd_OK;
    QLabel* Pic_Icon;
    QLabel* Lbl_TEMBRIKA;
    QLabel* Lbl_version;

    // Centres the window on the screen, shows it without waiting and lets it
    // paint once.
    void Form_Load();
    void Cmd_OK_Click();

protected:
    void changeEvent(QEvent* Event) override;
};

} // namespace olpra
