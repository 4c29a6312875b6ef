#include "hit_titles_model.h"

#include "find_state.h"
#include "lib_reader.h"
#include "poem_name.h"
#include "search_criteria.h"

Hit_Titles_Model::Hit_Titles_Model(const Ly_Library &library, const Find_State &find, QObject *parent)
    : QAbstractListModel(parent), m_Library(library), m_Find(find)
{}

void Hit_Titles_Model::Refill()
{
    beginResetModel();
    m_Rows = m_Find.m_Hit_Count;
    endResetModel();
}

int Hit_Titles_Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Rows;
}

QVariant Hit_Titles_Model::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_Rows)
        return QVariant();
    const Lib_Index &lib = m_Library.m_Index;
    const int poem = m_Find.m_Hit_List[index.row()];
    const QString name = Poem_Name(Shown_Title(lib, poem), Shown_Author(lib, poem));
    return index.row() < m_Find.m_Exact_Count ? name : Near_Mark + name;
}
