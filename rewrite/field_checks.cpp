#include "field_checks.h"

#include "gbk_text.h"
#include "line_cutter.h"
#include "open_problem.h"
#include "record_walk.h"

#include <QStringList>

#include <array>

namespace {

const QString Cat_Word = QStringLiteral("格律");
const QString Title_Word = QStringLiteral("标题");
const QString Author_Word = QStringLiteral("作者");
const QString Body_Word = QStringLiteral("诗词");
const QString Note_Word = QStringLiteral("注释");

QString Empty_Field(const Poem_Fields &r)
{
    QString word;
    if (r.m_Cat.isEmpty())
        word = Cat_Word;
    if (r.m_Title.isEmpty())
        word = Title_Word;
    if (r.m_Author.isEmpty())
        word = Author_Word;
    if (r.m_Body.isEmpty())
        word = Body_Word;
    return word.isEmpty() ? QString() : word + QStringLiteral("不能为空，请输入！");
}

bool Has_Line_Break(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            return true;
    }
    return false;
}

QString Line_Break(const Poem_Fields &r)
{
    const std::array<std::pair<const QString &, const QString &>, 3> one_line{
        {{Cat_Word, r.m_Cat}, {Title_Word, r.m_Title}, {Author_Word, r.m_Author}}};
    for (const auto &[word, text] : one_line) {
        if (Has_Line_Break(text))
            return word + QStringLiteral("只能有一行，请删去其中的换行！");
    }
    return QString();
}

QString Refused_Char(const QString &word, const QString &bad, const QString &why)
{
    // The code point too: the character may not show in the box.
    return word
        + QStringLiteral("中的字“%1”（%2）不能存入库文件（%3），请修改！")
              .arg(bad, Code_Point(bad.toUcs4().value(0)), why);
}

// Each field with its name, without a copy: the texts of many poems are
// checked side by side, and a copy would count references that they share.
std::array<std::pair<const QString &, const QString &>, 5> Named_Fields(const Poem_Fields &r)
{
    return {{{Cat_Word, r.m_Cat},
             {Title_Word, r.m_Title},
             {Author_Word, r.m_Author},
             {Body_Word, r.m_Body},
             {Note_Word, r.m_Note}}};
}

// A character GBK lacks, or U+FEFF, which the encoder drops without a word.
QString Unencodable(const Poem_Fields &r)
{
    for (const auto &[word, text] : Named_Fields(r)) {
        // Told as what it is, before the encoder is asked: it may drop the
        // character without a word.
        if (text.contains(QChar(0xFEFF)))
            return Refused_Char(word, QString(QChar(0xFEFF)), QStringLiteral("这个看不见的字存入时会被丢掉"));
        const QString bad = First_Unencodable(text);
        if (!bad.isEmpty())
            return Refused_Char(word, bad, QStringLiteral("GBK编码中没有这个字"));
    }
    return QString();
}

// A character whose GBK form strict GBK readers refuse, so that other
// programs could not read the saved library.
QString Strictly_Refused(const Poem_Fields &r)
{
    for (const auto &[word, text] : Named_Fields(r)) {
        const QString bad = First_Strictly_Rejected(text);
        if (!bad.isEmpty())
            return Refused_Char(word, bad, QStringLiteral("别的GBK程序读不了它的编码"));
    }
    return QString();
}

// A line of the poem text, or of the note after its first (which goes out
// behind the note's own "/"), that would be read back as a line of another
// kind.
QString Marker_Line(const Poem_Fields &r)
{
    const std::array<std::tuple<const QString &, const QString &, int>, 2> fields{
        {{Body_Word, r.m_Body, 0}, {Note_Word, r.m_Note, 1}}};
    for (const auto &[word, text, first_checked] : fields) {
        QChar marker;
        const int line = First_Marker_Line(text, first_checked, &marker);
        if (line >= 0)
            return word
                + QStringLiteral("的第%1行以“%2”开头，库文件会把这一行读成别的内容，请修改！")
                      .arg(QString::number(line + 1), QString(marker));
    }
    return QString();
}

QString Hidden_Entries(const Manager_State &state, const Lib_Index &index, QByteArrayView indexed)
{
    if (state.m_Cur_Index && Record_Hides_Entries(index, *state.m_Cur_Index, indexed))
        return QStringLiteral("库文件里这首诗的记录中夹着别的格律或诗的标题行，保存会把它们一起删掉，不能保存！");
    const QStringList hidden = state.m_Cur_Index ? Hidden_Lines(index, *state.m_Cur_Index, indexed) : QStringList();
    if (hidden.isEmpty())
        return QString();
    // The first few lines, each cut short, name what would be lost.
    constexpr int Named = 5;
    constexpr int Shown_Chars = 30;
    QStringList named;
    for (const QString &line : hidden.mid(0, Named))
        named.append(u'“' + (line.size() > Shown_Chars ? line.left(Shown_Chars) + u'…' : line) + u'”');
    const QString more
        = hidden.size() > Named ? QStringLiteral("等%1行").arg(QString::number(hidden.size())) : QString();
    return QStringLiteral("库文件里这首诗的记录中有窗口里没有显示的行：%1%2。保存会把它们删掉，不能保存！"
                          "请先用文本编辑器把它们移到诗句或注释里。")
        .arg(named.join(u'、'), more);
}

// A library the programs would refuse to open is never written.
QString Too_Large(QByteArrayView composed)
{
    if (composed.size() <= Max_Lib_Bytes)
        return QString();
    return QStringLiteral("保存以后库文件会有%1（%2字节），不能保存！")
        .arg(Beyond_Limit_Text(composed.size()), QString::number(Max_Lib_Bytes));
}

} // namespace

QStringList Hidden_Lines(const Lib_Index &index, int poem, QByteArrayView indexed)
{
    QStringList hidden;
    if (poem < 0 || poem >= index.Poem_Count())
        return hidden;
    const qsizetype start = qsizetype(index.m_Poem_Pos[poem]);
    Walk_Record(indexed, start, [&hidden](const Walked_Line &line) {
        if (!Shown_In_Fields(line.m_Part) && line.m_Part != Line_Part::End)
            hidden.append(Gbk_Decode(line.m_Bytes));
    });
    return hidden;
}

bool Record_Hides_Entries(const Lib_Index &index, int poem, QByteArrayView indexed)
{
    if (poem < 0 || poem >= index.Poem_Count())
        return false;
    const qsizetype start = qsizetype(index.m_Poem_Pos[poem]);
    Line_Cursor lines(indexed, start);
    Record_Walk<Line_Cursor> walk(lines);
    while (!walk.At_End()) {
        const Line_Kind kind = walk.Next().m_Kind;
        if (kind == Line_Kind::Cat_Header || kind == Line_Kind::Title)
            return true;
    }
    return false;
}

QString Text_Refusal(const Poem_Fields &r)
{
    for (const QString &refusal :
         {Empty_Field(r), Line_Break(r), Unencodable(r), Strictly_Refused(r), Marker_Line(r)}) {
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

QString Field_Refusal(const Manager_State &state, const Lib_Index &index, QByteArrayView indexed,
                      QByteArrayView composed)
{
    const QString refusal = Text_Refusal(state.m_Edit_Record);
    if (!refusal.isEmpty())
        return refusal;
    const QString hidden = Hidden_Entries(state, index, indexed);
    if (!hidden.isEmpty())
        return hidden;
    return Too_Large(composed);
}
