#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <memory>

struct Find_State;
class Ly_Library;

// The rows of a search dialog's results: the hits of the program's
// Find_State, each named as Poem_Name names it (stand-ins as their
// originals, a near hit after Near_Mark). A name is made only when a view
// asks for its row, so tens of thousands of hits cost nothing until shown.
class Hit_Titles_Model : public QAbstractListModel
{
public:
    // The hits of another library, after those of the one shown.
    struct Other_Hits
    {
        // Its file, as it is chosen by.
        QString m_Path;
        QString m_Name;
        // Held while its rows are: the shelf may read it anew meanwhile.
        std::shared_ptr<const Ly_Library> m_Library;
        QList<int> m_Hits;
        int m_Exact_Count = 0;
    };
    // A row's poem: in the library shown (m_Other -1) or in another.
    struct Hit_Place
    {
        int m_Other = -1;
        int m_Poem = -1;
        // Its place among that library's hits.
        int m_At = -1;
    };

    Hit_Titles_Model(const Ly_Library &library, const Find_State &find, QObject *parent);

    // The hits changed: every row is read anew.
    void Refill();
    // Names each row by its library as well, the shown one by shown_name
    // ("静夜思（李白）· 全唐诗"); an empty name names none.
    void Name_Libraries(const QString &shown_name);
    // Another library's hits join the rows, after those there.
    void Add_Other(const Other_Hits &hits);
    Hit_Place Place_Of(int row) const;
    QString Other_Path(int other) const { return m_Others.value(other).m_Path; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const Ly_Library &m_Library;
    const Find_State &m_Find;
    // The hits at the last refill.
    int m_Rows = 0;
    QString m_Shown_Name;
    QList<Other_Hits> m_Others;
    int m_Other_Rows = 0;
};
