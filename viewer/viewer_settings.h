#pragma once

#include "page_direction.h"
#include "poem_identity.h"
#include "script_converter.h"
#include "settings_store.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>

#include <optional>

// The poem a library showed last. It is found again by its identity; its
// place among the library's poems decides between poems that share it.
struct Remembered_Poem
{
    Poem_Identity m_Poem;
    int m_Place = 0;

    friend bool operator==(const Remembered_Poem &a, const Remembered_Poem &b)
    {
        return a.m_Poem == b.m_Poem && a.m_Place == b.m_Place;
    }
};

// What the viewer keeps between runs, in one settings file (Settings_Store:
// only a regular file of sane size is read or written, and a value that makes
// no sense gives its default). The values are read once, when the object is
// made, and each is written as soon as it changes.
class Viewer_Settings
{
public:
    // How many libraries the file remembers a last poem for: those shown
    // most recently; the group of the library shown longest ago goes first.
    static constexpr int Remembered_Libraries = 20;

    // The defaults, kept in memory only: a viewer that remembers nothing.
    Viewer_Settings();
    // The settings in file, which need not exist yet.
    explicit Viewer_Settings(const QString &file);
    ~Viewer_Settings();
    Viewer_Settings(const Viewer_Settings &) = delete;
    Viewer_Settings &operator=(const Viewer_Settings &) = delete;

    // $XDG_CONFIG_HOME/lyrevale/lyview.conf, with ~/.config when the variable
    // is not set.
    static QString Usual_File();
    // The file, empty for settings kept in memory only.
    QString File() const { return m_Store.File(); }

    // The page's zoom in percent, one of Page_Zoom's steps.
    int Zoom_Percent() const { return m_Zoom; }
    void Set_Zoom_Percent(int percent);
    Page_Script Script() const { return m_Shown_Script; }
    void Set_Script(Page_Script script);
    Page_Direction Direction() const { return m_Page_Layout; }
    void Set_Direction(Page_Direction direction);
    // Whether the page shows the tones and the rules of the form (格律).
    bool Meter_Shown() const { return m_Tones_Shown; }
    void Set_Meter_Shown(bool shown);
    // The window's place and size (QWidget::saveGeometry), and whether it
    // showed the page alone on the whole screen.
    std::optional<QByteArray> Window_Geometry() const;
    void Set_Window_Geometry(const QByteArray &geometry);
    bool Full_Screen() const { return m_Whole_Screen; }
    void Set_Full_Screen(bool full);
    // Whether the viewer opens the remembered poem at start instead of its cover.
    bool Start_At_Poem() const { return m_Poem_First; }
    void Set_Start_At_Poem(bool start);
    // The poem shown last from the library file lib_file (an absolute path),
    // kept in the file for the Remembered_Libraries shown last.
    std::optional<Remembered_Poem> Last_Poem(const QString &lib_file) const;
    void Set_Last_Poem(const QString &lib_file, const Remembered_Poem &poem);
    // The libraries (absolute paths) whose last poem stays however many
    // others are shown: the shelf's. Of the others the file then keeps as
    // many as Remembered_Libraries leaves room for.
    void Keep_Libraries(const QStringList &lib_files);

private:
    void Read_All();
    Settings_Store m_Store;

    int m_Zoom;
    // The poems remembered in this run, by library file.
    QHash<QString, Remembered_Poem> m_Last_Poems;
    // The turn each library's group in the file was last shown in, by the
    // group's name; the latest turn.
    QHash<QString, qint64> m_Turns;
    // The groups of the libraries Keep_Libraries named.
    QSet<QString> m_Kept_Groups;
    qint64 m_Latest_Turn = 0;
    Page_Script m_Shown_Script = Page_Script::Stored;
    Page_Direction m_Page_Layout = Page_Direction::Horizontal;
    bool m_Tones_Shown = false;
    QByteArray m_Geometry;
    bool m_Whole_Screen = false;
    bool m_Poem_First = false;
};
