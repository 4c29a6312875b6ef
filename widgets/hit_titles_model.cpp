/*
 * Presents two runs of hits as one flat list: the search state's own hits first, then those
 * appended for other libraries in the order they arrive. Refill starts the list over and drops the
 * appended hits, so additions must follow it. Place_Of turns a flat row back into a library and a
 * place in it, from which data makes the text on request.
 */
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
    // The count is a snapshot while the hits are read live, so a changed hit list needs a Refill
    // before its rows are asked for.
    m_Rows = int(m_Find.m_Hit_List.size());
    m_Others.clear();
    m_Other_Rows = 0;
    endResetModel();
}

void Hit_Titles_Model::Name_Libraries(const QString &shown_name)
{
    m_Shown_Name = shown_name;
    // Only the own rows bear this name. With none, the range would end at row -1.
    if (m_Rows > 0)
        emit dataChanged(index(0), index(m_Rows - 1));
}

void Hit_Titles_Model::Add_Other(const Other_Hits &hits)
{
    // An empty batch would announce a last row before the first.
    if (hits.m_Hits.isEmpty())
        return;
    // With 5 own rows and 3 appended, 2 new hits become rows 8 and 9.
    const int first = m_Rows + m_Other_Rows;
    beginInsertRows(QModelIndex(), first, first + int(hits.m_Hits.size()) - 1);
    m_Others.append(hits);
    m_Other_Rows += int(hits.m_Hits.size());
    endInsertRows();
}

Hit_Titles_Model::Hit_Place Hit_Titles_Model::Place_Of(int row) const
{
    if (row < 0)
        return Hit_Place();
    if (row < m_Rows)
        return Hit_Place{-1, m_Find.m_Hit_List[row], row};
    // With 5 own rows and batches of 3 and 4, row 9 becomes 4, passes the first batch and ends as
    // place 1 of the second.
    row -= m_Rows;
    for (int other = 0; other < m_Others.size(); ++other) {
        if (row < m_Others[other].m_Hits.size())
            return Hit_Place{other, m_Others[other].m_Hits[row], row};
        row -= int(m_Others[other].m_Hits.size());
    }
    return Hit_Place();
}

int Hit_Titles_Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Rows + m_Other_Rows;
}

QVariant Hit_Titles_Model::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Hit_Place place = Place_Of(index.row());
    const bool shown = place.m_Other < 0;
    const Lib_Index &lib = shown ? m_Library.Index() : m_Others[place.m_Other].m_Library->Index();
    const QString name = Poem_Name(Shown_Title(lib, place.m_Poem), Shown_Author(lib, place.m_Poem));
    const QString library = shown ? m_Shown_Name : m_Others[place.m_Other].m_Name;
    // Exact hits stand before near ones within each library, so the place there decides, not the
    // flat row.
    const bool exact = place.m_At < (shown ? m_Find.m_Exact_Count : m_Others[place.m_Other].m_Exact_Count);
    const QString named = library.isEmpty() ? name : name + QStringLiteral("· ") + library;
    return exact ? named : Near_Mark + named;
}
