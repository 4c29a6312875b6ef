/*
 * An event filter on the application object sees a key press before the widget does and turns a
 * plain Enter on a push button into a click.
 */
#include "enter_presses_buttons.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

class Enter_Presses_Buttons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter keeps
        // its own bit and passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Windows and other widgets come through here too; the cast yields null for them.
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || button->isDefault() || button->autoDefault() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void Press_Buttons_On_Enter(QApplication &app)
{
    app.installEventFilter(new Enter_Presses_Buttons(&app));
}
