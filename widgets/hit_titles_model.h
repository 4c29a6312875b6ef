#pragma once

#include <QAbstractListModel>

struct Find_State;
class Ly_Library;

// The rows of a search dialog's results: the hits of the program's
// Find_State, each named as Poem_Name names it (stand-ins as their
// originals, a near hit after Near_Mark). A name is made only when a view
// asks for its row, so tens of thousands of hits cost nothing until shown.
class Hit_Titles_Model : public QAbstractListModel
{
public:
    Hit_Titles_Model(const Ly_Library &library, const Find_State &find, QObject *parent);

    // The hits changed: every row is read anew.
    void Refill();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const Ly_Library &m_Library;
    const Find_State &m_Find;
    // The hits at the last refill.
    int m_Rows = 0;
};
