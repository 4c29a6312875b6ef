#pragma once

#include "lib_reader.h"
#include "poets_file.h"
#include "script_converter.h"

#include <QDialog>
#include <QList>
#include <QString>

// What the poet's page tells of one author of the library.
struct Poet_Facts
{
    // As the page shows the author, in the script shown.
    QString m_Name;
    // As the poets file gives it, in the script shown; empty when it gives none.
    QString m_Life;
    // The library's poems by this author, in library order.
    QList<int> m_Poems;
};

// The facts of author (as the library's author lines name them) from poets,
// in script. A poet is found by the name as written, else by the name in
// either script (Fold_Text), so a library in simplified
// characters finds the lives of a poets file in traditional ones.
Poet_Facts Facts_Of(const QString &author, const QList<Poet> &poets, const Lib_Index &index, Page_Script script,
                    const Script_Converter &converter);

// The poets of the poets file beside the library at lib_path: what it holds
// in sound lines, nothing when there is none.
QList<Poet> Poets_Beside(const QString &lib_path);

// The poet's page (Ctrl+I, or a click on the author's name): the name, the
// life, how many poems the library holds by the poet, and 诗作, which closes
// it asking for those poems as the browse list. Escape closes it.
class Poet_Page : public QDialog
{
    Q_OBJECT

public:
    Poet_Page(const Poet_Facts &facts, QWidget *parent);
    // Whether the reader chose 诗作.
    bool Poems_Asked() const { return m_Poems_Asked; }

private:
    bool m_Poems_Asked = false;
};
