#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class QSettings;

// One program's settings file, read and written as safely as every file the
// programs touch. A file that cannot be read, a file that cannot be written,
// and a value that makes no sense each give the defaults for what they hold
// and one line on standard error; the program goes on. Only a regular file of
// at most Max_Settings_Bytes is read (Check_Settings_File): a damaged one is
// kept aside whole as FILE.damaged, anything else (a FIFO, a device) is never
// written over, so nothing kept in it is lost. Only a regular file, or a link
// to one, is written (Unwritable_Because): whatever else the path leads to
// later in the run is left untouched, and the changes stay in memory.
class Settings_Store
{
public:
    // Nothing to read or write: settings kept in memory only.
    Settings_Store();
    // The settings in file, which need not exist yet, of program (its
    // command, "lyview"), which the lines on standard error name as who
    // ("the viewer").
    Settings_Store(const QString &file, const QString &program, const QString &who);
    ~Settings_Store();
    Settings_Store(const Settings_Store &) = delete;
    Settings_Store &operator=(const Settings_Store &) = delete;

    // The file, empty for settings kept in memory only.
    QString File() const { return m_Path; }
    // True when the file was read: there are values to look at.
    bool Was_Read() const { return m_Store != nullptr; }

    // The value at key, or nothing with a line on standard error when the
    // file holds something there that valid() refuses.
    std::optional<QVariant> Read(const QString &key, bool (*valid)(const QVariant &)) const;
    // The value at key as the file holds it, unchecked; invalid without one.
    QVariant Value(const QString &key) const;
    // The groups inside group.
    QStringList Groups_In(const QString &group) const;
    // Writes the values at once, and removes the groups gone, so the file
    // never holds half of them.
    void Write(std::initializer_list<std::pair<QString, QVariant>> values, const QStringList &gone = {});
    // One line on standard error about the file.
    void Warn(const QString &what) const;

private:
    void Keep_Aside(const QString &why);

    QString m_Path;
    QString m_Program;
    QString m_Who;
    std::unique_ptr<QSettings> m_Store;
    // Each kind of trouble is told once.
    bool m_Told_Unwritable = false;
    // The path no longer leads to a regular file: nothing is written.
    bool m_Writing_Refused = false;
};

// True when a value may be a window's frame as QWidget::saveGeometry wrote it.
bool Is_Window_Geometry(const QVariant &v);
