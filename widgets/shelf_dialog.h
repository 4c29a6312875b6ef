#pragma once

#include "lib_shelf.h"

#include <QDialog>

class QListWidget;

// How the shelf lists a library: "全唐诗 57,424首", or why it cannot be opened.
QString Shelf_Entry_Text(const Shelf_Library &library);

// The shelf's libraries in a list (the viewer's Ctrl+L, the manager's
// Ctrl+O): Enter, a double click or 打开 chooses one, 其他文件… any library
// by its path in a file dialog, Escape or 取消 none.
class Shelf_Dialog : public QDialog
{
    Q_OBJECT

public:
    // The list marks the library at shown_path, the one the window shows;
    // the file dialog starts in dir.
    Shelf_Dialog(const QList<Shelf_Library> &shelf, const QString &shown_path, const QString &dir, QWidget *parent);

    // The library chosen, once the dialog was accepted.
    QString Chosen_Path() const;

private:
    void Choose_Other();

    QList<Shelf_Library> m_Shelf;
    QString m_Dir;
    // The library chosen in the file dialog.
    QString m_Other;
    QListWidget *m_List;
};
