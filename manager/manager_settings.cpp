/*
 * Holds the window's frame in memory, backed by a settings file that is read once, on
 * construction.
 */
#include "manager_settings.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString Geometry_Key = QStringLiteral("window/geometry");

} // namespace

Manager_Settings::Manager_Settings() = default;

Manager_Settings::Manager_Settings(const QString &file)
    : m_Store(file, QStringLiteral("LyEdit"), QStringLiteral("the manager"))
{
    // When Read gives nothing, m_Geometry stays empty, which Window_Geometry reports as no saved
    // frame.
    if (const auto v = m_Store.Read(Geometry_Key, Is_Window_Geometry))
        m_Geometry = v->toByteArray();
}

QString Manager_Settings::Usual_File()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("lyrevale/LyEdit.conf"));
}

std::optional<QByteArray> Manager_Settings::Window_Geometry() const
{
    if (m_Geometry.isEmpty())
        return std::nullopt;
    return m_Geometry;
}

void Manager_Settings::Set_Window_Geometry(const QByteArray &geometry)
{
    // Compared with the last frame set or loaded, so setting the same one again writes nothing.
    if (geometry == m_Geometry)
        return;
    m_Geometry = geometry;
    m_Store.Write({{Geometry_Key, geometry}});
}
