/*
 * Sends key, tooltip and context menu events straight to widgets, and deals with the dialogs and
 * menus they open. A dialog or menu may run its own event loop and hold up the caller until it
 * closes, so the code that looks at it is queued on a timer beforehand and runs inside that loop.
 */
#include "key_driving.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

void Press_Key_On(QWidget *control, Qt::Key key)
{
    control->setFocus();
    // A control with a focus proxy passes the focus on, so the key goes to whichever widget has
    // it; when no widget has it, control gets the key itself.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    QTest::keyClick(focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

void Press_Ctrl(QWidget *window, Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    // A focus in another window, or none, sends the key to window itself.
    QTest::keyClick(focus && focus->window() == window ? focus : window, key, Qt::ControlModifier);
}

void Hover(QWidget *control)
{
    const QPoint at = control->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &hover);
}

QString Modal_Opened_By(const std::function<void()> &act)
{
    QString title;
    // Gone on return, so it closes nothing later when act opened nothing.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&title] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    // Must start before act, which may not return until the dialog is closed.
    look.start(0);
    act();
    return title;
}

void Use_Context_Menu(QWidget *area, const std::function<void(QMenu &)> &visit)
{
    // Gone on return, so it visits nothing later when no menu opened.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&visit] {
        // The entry that visit chooses may delete the menu; the QPointer then turns null and the
        // check below skips the close.
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        visit(*menu);
        if (menu && menu->isVisible())
            menu->close();
    });
    look.start(0);
    const QPoint at = area->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &event);
}

QStringList Context_Menu_Texts(QWidget *area, const QString &choose)
{
    QStringList texts;
    Use_Context_Menu(area, [&texts, &choose](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            // choose must equal the whole text, including any "&" that marks a shortcut letter.
            // The loop goes on afterwards, so later entries are listed too.
            if (action->text() == choose && action->isEnabled())
                action->trigger();
        }
    });
    return texts;
}
