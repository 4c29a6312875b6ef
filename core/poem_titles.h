#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Where a line lies in the library's bytes.
struct Line_Place
{
    qsizetype m_At = 0;
    qsizetype m_Size = 0;
};

// The poems' titles as the scan found them: the places of their title lines
// in the library's bytes, decoded all at once when a title is first asked
// for, so that a scan spends no time on titles no one reads. One title is
// also decoded alone, for a record read before any list of titles is made.
// Safe to read from several threads at once.
class Poem_Titles
{
public:
    Poem_Titles();

    // The titles of the lines at places in bytes.
    void Reset(const QByteArray &bytes, std::vector<Line_Place> places);
    // The same titles in the bytes a rewrite made of theirs: title removed
    // (-1 for none) left out, each kept one moved to moved(its place), then
    // the one at place put in as title inserted (-1 for none). What was
    // decoded already stays decoded.
    void Move_To(const QByteArray &bytes, const std::function<qsizetype(qsizetype)> &moved, qsizetype removed,
                 qsizetype inserted, Line_Place place);
    // Entries up to n, the new ones empty: a poem being entered.
    void resize(qsizetype n);
    // Every title decoded, then the bytes let go: the titles outlive the
    // file, which is then held nowhere.
    void Let_Go_Of_Bytes();

    qsizetype size() const { return qsizetype(m_Places.size()); }
    const QString &operator[](qsizetype i) const { return All()[i]; }
    // Title i, decoded now when the titles are not decoded yet.
    QString One(qsizetype i) const;
    const QList<QString> &All() const;
    QList<QString> first(qsizetype n) const { return All().first(n); }
    qsizetype indexOf(const QString &title) const { return All().indexOf(title); }
    QList<QString>::const_iterator begin() const { return All().begin(); }
    QList<QString>::const_iterator end() const { return All().end(); }

private:
    struct Decoded;
    QString Decode_One(qsizetype i) const;

    QByteArray m_Bytes;
    std::vector<Line_Place> m_Places;
    std::shared_ptr<Decoded> m_Decoded;
};
