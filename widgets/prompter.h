#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// One message box as the programs ask for it.
struct Prompt
{
    QString m_Text;
    QString m_Title; // empty: the platform's default title
    QMessageBox::Icon m_Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons m_Buttons = QMessageBox::Ok;
    QMessageBox::StandardButton m_Default_Button = QMessageBox::NoButton;
};

// Every message box and every beep of the programs goes through this, so
// that tests can answer the prompts and count the beeps without a display.
class Prompter
{
public:
    virtual ~Prompter() = default;
    // Shows the box modally and returns the button pressed; a box closed
    // without a choice returns its escape button (Cancel, No or OK).
    virtual QMessageBox::StandardButton Ask(QWidget *parent, const Prompt &prompt) = 0;
    virtual void Beep() = 0;
};

// The real thing: QMessageBox, its buttons in Chinese, and the system beep.
class Box_Prompter : public Prompter
{
public:
    QMessageBox::StandardButton Ask(QWidget *parent, const Prompt &prompt) override;
    void Beep() override;
};

// The error box of the programs: the title "出错了！" and one OK button.
Prompt Error_Prompt(const QString &text, QMessageBox::Icon icon = QMessageBox::Warning);
