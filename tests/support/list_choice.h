#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QTest>

#include <optional>

// A choice of a search list (a category, an author) in a test table: its
// place, or none for any.
using Choice = std::optional<int>;
Q_DECLARE_METATYPE(Choice)

template <>
inline char *QTest::toString(const Choice &choice)
{
    return qstrdup(choice ? QByteArray::number(*choice).constData() : "any");
}
