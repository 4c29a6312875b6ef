#pragma once

#include "settings_store.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What the manager keeps between runs, in a settings file of its own, read
// and written as the viewer's is (Settings_Store): its window's frame.
class Manager_Settings
{
public:
    // Kept in memory only: a manager that remembers nothing.
    Manager_Settings();
    // The settings in file, which need not exist yet.
    explicit Manager_Settings(const QString &file);

    // $XDG_CONFIG_HOME/lyrevale/LyEdit.conf, with ~/.config when the
    // variable is not set.
    static QString Usual_File();
    QString File() const { return m_Store.File(); }

    // The window's place and size (QWidget::saveGeometry).
    std::optional<QByteArray> Window_Geometry() const;
    void Set_Window_Geometry(const QByteArray &geometry);

private:
    Settings_Store m_Store;
    QByteArray m_Geometry;
};
