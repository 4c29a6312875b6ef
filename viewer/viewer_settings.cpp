/*
 * Holds the viewer's choices in memory and passes each change on to the settings store. Read_All
 * fills the members once, through a check for each value, and the getters answer from memory; a
 * setter returns early when nothing changes, and otherwise updates its member and then writes.
 * Last poems work differently: each library has a group of its own, read only when Last_Poem asks
 * for it, and numbered turns decide which groups are dropped. Keep_Libraries has to come before
 * the Set_Last_Poem whose clearing it should limit.
 */
#include "viewer_settings.h"

#include "page_zoom.h"
#include "script_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <array>

namespace {

// These strings are the file's format: under a renamed key, the value saved before is no longer
// found and the default returns.
const QString Zoom_Key = QStringLiteral("page/zoom");
const QString Script_Setting = QStringLiteral("page/script");
const QString Direction_Key = QStringLiteral("page/direction");
const QString Meter_Key = QStringLiteral("page/meter");
const QString Geometry_Key = QStringLiteral("window/geometry");
const QString Full_Screen_Key = QStringLiteral("window/full_screen");
const QString Start_At_Poem_Key = QStringLiteral("window/start_at_poem");

// A choice as the file writes it.
template <typename Choice>
struct Named
{
    Choice m_Value;
    const char *m_Name;
};

// Serves writing and reading alike. A direction without a row here would be written as empty text,
// which Is_Direction refuses at the next start.
constexpr std::array<Named<Page_Direction>, 2> Direction_Names{
    {{Page_Direction::Horizontal, "horizontal"}, {Page_Direction::Vertical, "vertical"}}};

template <typename Choice, size_t N>
QString Name_Of(const std::array<Named<Choice>, N> &names, Choice value)
{
    for (const Named<Choice> &n : names) {
        if (n.m_Value == value)
            return QLatin1String(n.m_Name);
    }
    return QString();
}

template <typename Choice, size_t N>
std::optional<Choice> Choice_Named(const std::array<Named<Choice>, N> &names, const QString &name)
{
    for (const Named<Choice> &n : names) {
        if (name == QLatin1String(n.m_Name))
            return n.m_Value;
    }
    return std::nullopt;
}

// Compares the text exactly, because QVariant::toBool would take nearly any non-empty string for
// true; here "1" or "True" is refused.
bool Is_Yes_Or_No(const QVariant &v)
{
    const QString text = v.toString();
    return text == u"true" || text == u"false";
}

// The number must parse whole and be a zoom step, so "100%" fails already at toInt.
bool Is_Zoom(const QVariant &v)
{
    bool ok = false;
    const int percent = v.toString().toInt(&ok);
    return ok && Page_Zoom::Is_Step(percent);
}

bool Is_Script(const QVariant &v)
{
    return Script_Of_Key(v.toString()).has_value();
}

bool Is_Direction(const QVariant &v)
{
    return Choice_Named(Direction_Names, v.toString()).has_value();
}

// Refuses a missing value or a list, but lets an empty string through, so a poem without an author
// can still be remembered.
bool Is_Text(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

bool Is_Place(const QVariant &v)
{
    bool ok = false;
    // toInt gives 0 for text that is no number, which would pass as a place; ok, read after the
    // call, tells the two apart.
    return v.toString().toInt(&ok) >= 0 && ok;
}

const QString Last_Poem_Groups = QStringLiteral("last_poem");

// A library's group: a slash would start a group of its own, so the file
// is named by a digest of its path, and the path is kept inside.
QString Group_Name(const QString &lib_file)
{
    const QByteArray digest = QCryptographicHash::hash(lib_file.toUtf8(), QCryptographicHash::Sha1).toHex();
    // 16 of the 40 hex digits keep the name short. Two paths could then share a group, which is
    // why Last_Poem compares the stored path.
    return QString::fromLatin1(digest.left(16));
}

// Ends in a slash, so that callers append the bare key, as in group + "title".
QString Poem_Group(const QString &lib_file)
{
    return Last_Poem_Groups + u'/' + Group_Name(lib_file) + u'/';
}

} // namespace

Viewer_Settings::Viewer_Settings() : m_Zoom(Page_Zoom().Percent())
{}

Viewer_Settings::Viewer_Settings(const QString &file)
    : m_Store(file, QStringLiteral("lyview"), QStringLiteral("the viewer")), m_Zoom(Page_Zoom().Percent())
{
    // When nothing was read, the defaults given to the members stand.
    if (m_Store.Was_Read())
        Read_All();
}

Viewer_Settings::~Viewer_Settings() = default;

QString Viewer_Settings::Usual_File()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("lyrevale/lyview.conf"));
}

// Each value is judged alone: one that is refused leaves its member at the default and does not
// disturb the rest. The unchecked dereferences of Script_Of_Key and Choice_Named rely on the check
// before them having accepted the same text.
void Viewer_Settings::Read_All()
{
    if (const auto v = m_Store.Read(Zoom_Key, Is_Zoom))
        m_Zoom = v->toInt();
    if (const auto v = m_Store.Read(Script_Setting, Is_Script))
        m_Shown_Script = *Script_Of_Key(v->toString());
    if (const auto v = m_Store.Read(Direction_Key, Is_Direction))
        m_Page_Layout = *Choice_Named(Direction_Names, v->toString());
    if (const auto v = m_Store.Read(Meter_Key, Is_Yes_Or_No))
        m_Tones_Shown = v->toString() == u"true";
    if (const auto v = m_Store.Read(Geometry_Key, Is_Window_Geometry))
        m_Geometry = v->toByteArray();
    if (const auto v = m_Store.Read(Full_Screen_Key, Is_Yes_Or_No))
        m_Whole_Screen = v->toString() == u"true";
    if (const auto v = m_Store.Read(Start_At_Poem_Key, Is_Yes_Or_No))
        m_Poem_First = v->toString() == u"true";
    // A group without its turn (from before turns were kept), or with one
    // no run could have reached, is the oldest.
    constexpr qint64 Most_Turns = qint64(1) << 48;
    for (const QString &group : m_Store.Groups_In(Last_Poem_Groups)) {
        // A missing or unreadable turn becomes 0 through toLongLong, the same as no turn.
        qint64 turn = m_Store.Value(Last_Poem_Groups + u'/' + group + QStringLiteral("/turn")).toLongLong();
        if (turn < 0 || turn > Most_Turns)
            turn = 0;
        m_Turns.insert(group, turn);
        // New turns count on from the highest one found: groups with 3, 9 and 0 make the next turn
        // 10. A huge number let in here would bring that count near overflow.
        m_Latest_Turn = qMax(m_Latest_Turn, turn);
    }
}

// Empty bytes stand for no geometry, whether none was stored or the stored one was refused.
std::optional<QByteArray> Viewer_Settings::Window_Geometry() const
{
    if (m_Geometry.isEmpty())
        return std::nullopt;
    return m_Geometry;
}

void Viewer_Settings::Set_Window_Geometry(const QByteArray &geometry)
{
    if (geometry == m_Geometry)
        return;
    m_Geometry = geometry;
    m_Store.Write({{Geometry_Key, geometry}});
}

void Viewer_Settings::Set_Full_Screen(bool full)
{
    if (full == m_Whole_Screen)
        return;
    m_Whole_Screen = full;
    m_Store.Write({{Full_Screen_Key, full ? QStringLiteral("true") : QStringLiteral("false")}});
}

void Viewer_Settings::Set_Start_At_Poem(bool start)
{
    if (start == m_Poem_First)
        return;
    m_Poem_First = start;
    m_Store.Write({{Start_At_Poem_Key, start ? QStringLiteral("true") : QStringLiteral("false")}});
}

// A percentage that is no step is dropped silently, so m_Zoom stays a value that Is_Zoom accepts
// when it is read back.
void Viewer_Settings::Set_Zoom_Percent(int percent)
{
    if (percent == m_Zoom || !Page_Zoom::Is_Step(percent))
        return;
    m_Zoom = percent;
    m_Store.Write({{Zoom_Key, percent}});
}

void Viewer_Settings::Set_Script(Page_Script script)
{
    if (script == m_Shown_Script)
        return;
    m_Shown_Script = script;
    m_Store.Write({{Script_Setting, Script_Key(script)}});
}

void Viewer_Settings::Set_Direction(Page_Direction direction)
{
    if (direction == m_Page_Layout)
        return;
    m_Page_Layout = direction;
    m_Store.Write({{Direction_Key, Name_Of(Direction_Names, direction)}});
}

void Viewer_Settings::Set_Meter_Shown(bool shown)
{
    if (shown == m_Tones_Shown)
        return;
    m_Tones_Shown = shown;
    m_Store.Write({{Meter_Key, shown ? QStringLiteral("true") : QStringLiteral("false")}});
}

std::optional<Remembered_Poem> Viewer_Settings::Last_Poem(const QString &lib_file) const
{
    // This run's memory comes first: it still answers for a library whose group has since been
    // dropped from the file.
    const auto memory = m_Last_Poems.constFind(lib_file);
    if (memory != m_Last_Poems.constEnd())
        return *memory;
    const QString group = Poem_Group(lib_file);
    // Another file of the same digest is no memory of this one.
    if (m_Store.Value(group + QStringLiteral("library")).toString() != lib_file)
        return std::nullopt;
    const auto title = m_Store.Read(group + QStringLiteral("title"), Is_Text);
    const auto author = m_Store.Read(group + QStringLiteral("author"), Is_Text);
    const auto place = m_Store.Read(group + QStringLiteral("place"), Is_Place);
    // All three or nothing: a half-written group would point to the wrong poem.
    if (!title || !author || !place)
        return std::nullopt;
    return Remembered_Poem{Poem_Identity{title->toString(), author->toString()}, place->toInt()};
}

// Replaces the earlier set and drops nothing itself; the set is used at the next Set_Last_Poem.
// Digests are stored because m_Turns is keyed by them.
void Viewer_Settings::Keep_Libraries(const QStringList &lib_files)
{
    m_Kept_Groups.clear();
    for (const QString &lib_file : lib_files)
        m_Kept_Groups.insert(Group_Name(lib_file));
}

void Viewer_Settings::Set_Last_Poem(const QString &lib_file, const Remembered_Poem &poem)
{
    const auto memory = m_Last_Poems.constFind(lib_file);
    if (memory != m_Last_Poems.constEnd() && *memory == poem)
        return;
    m_Last_Poems.insert(lib_file, poem);
    // Paging on within the latest library keeps its turn. With m_Latest_Turn at 9, a library
    // holding 9 stays there, while one holding 4, or none, gets 10.
    const QString name = Group_Name(lib_file);
    // Turns given in the file's past are each another; 0 is no turn yet.
    if (const qint64 turn = m_Turns.value(name); turn == 0 || turn != m_Latest_Turn)
        m_Turns.insert(name, ++m_Latest_Turn);
    QStringList gone;
    // One group too many, 21 against 20, costs one round; a file that held more is cut down in
    // several.
    while (m_Turns.size() > Remembered_Libraries) {
        // The shelf's libraries stay; the others go, the oldest first.
        auto oldest = m_Turns.end();
        // Finds the lowest turn among the groups not kept, with end() meaning none found yet. The
        // library just shown holds the latest turn, so those with older turns go before it.
        for (auto it = m_Turns.begin(); it != m_Turns.end(); ++it) {
            if (!m_Kept_Groups.contains(it.key()) && (oldest == m_Turns.end() || it.value() < oldest.value()))
                oldest = it;
        }
        // Only kept groups are left: the count may stay above the limit, and erase needs a real
        // entry.
        if (oldest == m_Turns.end())
            break;
        gone.append(Last_Poem_Groups + u'/' + oldest.key());
        m_Turns.erase(oldest);
    }
    // The path goes in with the poem, since Last_Poem ignores a group whose library differs, and
    // the dropped groups go in the same Write.
    const QString group = Poem_Group(lib_file);
    m_Store.Write({{group + QStringLiteral("library"), lib_file},
                   {group + QStringLiteral("title"), poem.m_Poem.m_Title},
                   {group + QStringLiteral("author"), poem.m_Poem.m_Author},
                   {group + QStringLiteral("place"), poem.m_Place},
                   {group + QStringLiteral("turn"), m_Turns.value(name)}},
                  gone);
}
