#pragma once

#include "tone_readings.h"
#include "verse_form.h"

#include <QList>
#include <QString>
#include <QStringList>

class Script_Converter;

// One character of a verse line and what its Middle Chinese readings say.
struct Meter_Char
{
    QString m_Text; // as the poem has it
    QList<Mc_Reading> m_Readings; // its own, or its traditional form's
    Tone_Mark m_Mark = Tone_Mark::None;
    // The tone the line's pattern fixes at the character's place, for a
    // character of both tones there (which of them fits); None elsewhere.
    Tone_Mark m_Fits = Tone_Mark::None;
};

using Verse_Line = QList<Meter_Char>;

// The verse lines of a poem's text, each as its characters: the pieces
// between the pause marks ，。？！；：、 (and their ASCII forms) and the
// line ends, without an editor's note in round or tortoise-shell brackets;
// a character described by its parts, {…}, is one character. With places,
// also where each character starts in body.
QList<QStringList> Verse_Line_Characters(const QString &body, QList<QList<qsizetype>> *places = nullptr);
// The number of characters of each of those verse lines, without making them.
QList<int> Verse_Line_Lengths(QStringView body);

// The readings of each character: its own, or for a character the
// dictionary lacks (a simplified one) those of the traditional form OpenCC
// gives it within the whole line, so that a simplified text reads as its
// traditional one. converter may be null: then only the characters' own.
Verse_Line Read_Tones(const QStringList &characters, const Tone_Readings &readings, const Script_Converter *converter);

// What breaks a regulated line, or the rules between lines.
enum class Meter_Rule {
    Off_Pattern, // 拗: a place the pattern fixes holds the other tone
    Gu_Ping, // 孤平: a rhyming line of the 平平仄仄平 kind with one level tone besides the rhyme
    San_Ping_Wei, // 三平尾: the last three characters level
    San_Ze_Wei, // 三仄尾: the last three oblique
    Shi_Nian, // 失粘: the second character of a couplet's first line unlike the line before
    Shi_Dui, // 失对: the second character of a couplet's second line like the first
    Ze_Yun // 押仄韵: a rhyming line ends on an oblique tone
};
QString Rule_Name(Meter_Rule rule);

struct Meter_Break
{
    int m_Line = 0; // from 0
    int m_Place = -1; // the character, from 0; -1 for the whole line
    Meter_Rule m_Rule = Meter_Rule::Off_Pattern;
    Tone_Mark m_Wanted = Tone_Mark::None; // for Off_Pattern: the tone the place wants
};

// A poem's tones and how it keeps the rules of its regulated form.
struct Meter_Reading
{
    QList<Verse_Line> m_Lines;
    // The regulated form whose rules it keeps or breaks; nothing for any other.
    std::optional<Verse_Form> m_Form;
    // For a poem that is no regulated form, what it is instead, as
    // "五言古诗" or "六句，五言".
    QString m_Other_Form;
    bool m_Level_Start = false; // 平起: the first line's second character level
    bool m_First_Rhymes = false; // 首句入韵
    QList<int> m_Rhyme_Lines; // the rhyming lines, from 0
    QList<Meter_Break> m_Breaks; // in line order
    // The final each rhyme character's readings give (the spelling without
    // its initial, medial glide and tone letter), in the order of the lines;
    // "" for a character without a reading or with a tone only kTang gives.
    QStringList m_Rhyme_Finals;
    int m_Unread = 0; // characters without a reading
};

// The form comes from category when it names one (五言绝句, 七律, 五言古诗,
// 乐府 and so on), otherwise from the shape: 4 or 8 verse lines of 5 or 7
// characters. The rules: each line's pattern with the first and third
// characters free (in seven-character lines the first, third and fifth),
// 平平仄平仄 taken for 平平平仄仄, then 孤平, 三平尾, 三仄尾, 粘 and 对
// by the second characters, and level rhymes. A character of both tones
// or of none fits any place.
Meter_Reading Read_Meter(const QString &category, const QString &body, const Tone_Readings &readings,
                         const Script_Converter *converter);

// One line's marks, as ●●○○●, a character without a reading as a
// full-width space.
QString Line_Marks(const Verse_Line &line);
// The break said as 第三句三仄尾 or 第一句第六字应平（拗）.
QString Break_Text(const Meter_Break &b);
// What the poem does: 五言绝句 · 仄起 · 首句不入韵 · 合律, or the breaks after
// 不合律, or 五言古诗 · 不是格律诗.
QString Meter_Name(const Meter_Reading &reading);
// The rhyme characters and their finals: 韵脚 流 樓 · 同韵母 -u, or each
// final when they differ.
QString Rhyme_Text(const Meter_Reading &reading);
