/*
 * Keeps one program's settings in a QSettings that exists only while the file may be used. The
 * constructor checks the file first and leaves m_Store null when it is unreadable or cannot be
 * moved aside; Read and Value then give nothing and Write returns at once. Write looks at the path
 * again on each call until it is refused, since the path can change during the run.
 */
#include "settings_store.h"

#include "settings_file.h"

#include <QFile>
#include <QSettings>

#include <cstdio>

Settings_Store::Settings_Store() = default;

Settings_Store::Settings_Store(const QString &file, const QString &program, const QString &who)
    : m_Path(file), m_Program(program), m_Who(who)
{
    // QSettings would wait for a FIFO's writer, read a huge file whole, and
    // take any bytes for settings: it reads only what was found sound here.
    const Settings_File_Check check = Check_Settings_File(file);
    switch (check.m_Kind) {
    case Settings_File_Kind::Missing:
    case Settings_File_Kind::Sound:
        m_Store = std::make_unique<QSettings>(file, QSettings::IniFormat);
        if (m_Store->status() == QSettings::FormatError) {
            // Text that passed Reads_As_Settings can still fail QSettings' own parser. The store
            // is dropped first, so that it stays null if Keep_Aside cannot rename the file.
            m_Store.reset();
            Keep_Aside(QStringLiteral("Qt cannot read it as settings"));
        } else if (m_Store->status() == QSettings::AccessError) {
            m_Store.reset();
            Warn(QStringLiteral("cannot be read; the defaults are used and nothing is written to it"));
        }
        break;
    case Settings_File_Kind::Damaged: Keep_Aside(check.m_Why); break;
    case Settings_File_Kind::Unreadable:
        // Written over, the file would lose what it holds.
        Warn(
            QStringLiteral("cannot be read (%1); the defaults are used and nothing is written to it").arg(check.m_Why));
        break;
    }
}

Settings_Store::~Settings_Store() = default;

// Kept aside, the damaged file makes room for a sound one.
void Settings_Store::Keep_Aside(const QString &why)
{
    const QString aside = m_Path + QStringLiteral(".damaged");
    // QFile::rename does not replace an existing file, so an older copy has to go first; only the
    // latest damaged file is kept.
    QFile::remove(aside);
    if (QFile::rename(m_Path, aside)) {
        Warn(QStringLiteral("is damaged (%1); the defaults are used, and the file is kept as %2").arg(why, aside));
        // The path is free now, so this store starts empty and a later Write makes a new file.
        m_Store = std::make_unique<QSettings>(m_Path, QSettings::IniFormat);
    } else {
        Warn(QStringLiteral("is damaged (%1) and cannot be kept aside; the defaults are used and nothing is written "
                            "to it")
                 .arg(why));
    }
}

std::optional<QVariant> Settings_Store::Read(const QString &key, bool (*valid)(const QVariant &)) const
{
    // A key that is absent is no trouble and gives no line; only a value that valid refuses is
    // told.
    if (!m_Store || !m_Store->contains(key))
        return std::nullopt;
    const QVariant v = m_Store->value(key);
    if (!valid(v)) {
        Warn(QStringLiteral("holds no valid %1; its default is used").arg(key));
        return std::nullopt;
    }
    return v;
}

QVariant Settings_Store::Value(const QString &key) const
{
    return m_Store ? m_Store->value(key) : QVariant();
}

QStringList Settings_Store::Groups_In(const QString &group) const
{
    if (!m_Store)
        return QStringList();
    // beginGroup puts its prefix before the keys of all later calls on the store, so endGroup must
    // come before anything else uses it.
    m_Store->beginGroup(group);
    const QStringList groups = m_Store->childGroups();
    m_Store->endGroup();
    return groups;
}

void Settings_Store::Write(std::initializer_list<std::pair<QString, QVariant>> values, const QStringList &gone)
{
    if (!m_Store || m_Writing_Refused)
        return;
    // What else stands at the path now is left untouched, for the rest of the run.
    if (const QString why = Unwritable_Because(m_Path); !why.isEmpty()) {
        // Never cleared, so the line is told once and nothing is written even if a regular file
        // comes back. The return comes before setValue because QSettings writes pending values out
        // by itself later.
        m_Writing_Refused = true;
        Warn(QStringLiteral("is not written (%1); what changes is kept until %2 ends").arg(why, m_Who));
        return;
    }
    for (const auto &[key, value] : values)
        m_Store->setValue(key, value);
    // Removed after the values are set, so a value just written inside one of these groups goes as
    // well.
    for (const QString &group : gone)
        m_Store->remove(group);
    // Forces the write now, so that the status below tells how it went.
    m_Store->sync();
    if (m_Store->status() != QSettings::NoError && !m_Told_Unwritable) {
        m_Told_Unwritable = true;
        Warn(QStringLiteral("cannot be written; what changes is kept until %1 ends").arg(m_Who));
    }
}

void Settings_Store::Warn(const QString &what) const
{
    // The three-argument arg fills all places in one pass, so a "%3" within the path is not taken
    // for a place.
    const QString line = QStringLiteral("%1: the settings file %2 %3.\n").arg(m_Program, m_Path, what);
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

bool Is_Window_Geometry(const QVariant &v)
{
    // A non-empty string passes too; whether the bytes restore to a frame is found out in
    // Saved_Frame_Fits.
    return v.canConvert<QByteArray>() && !v.toByteArray().isEmpty();
}
