#pragma once

#include <QString>

#include <optional>

// The forms of a poem: the categories lylib's --by-form sorts poems into,
// and the four regulated ones among them whose rules the meter checks. Each
// one's name, shape and rule stand in one row of Form_Table (verse_form.cpp).
enum class Verse_Form { Wujue, Qijue, Wulv, Qilv, Wugu, Qigu, Siyan, Liuyan, Zayan, Canju };
constexpr int Verse_Form_Count = int(Verse_Form::Canju) + 1;

// The form of a poem text (its lines separated by CR LF or LF), decided by
// its verse lines, 句: the pieces between the pause marks ，。？！；：、
// (and their ASCII forms) and the line ends. A verse line's characters are
// its letters (Han characters of every plane), its private-use characters
// (rare ones some font draws) and the marks of a lost character (□ ● 〓); an editor's note in round or tortoise-shell
// brackets （…） (…) 〖…〗 is left out, within its line; square brackets around a restored character are dropped and
// the character counts; a character described by its parts, {…}, counts as one. A piece without a character is no verse
// line.
Verse_Form Form_Of(const QString &body);

// The regulated form of lines verse lines all of length characters: 绝句 of
// 4 and 律诗 of 8, of 5 or 7 characters; nothing for any other shape.
std::optional<Verse_Form> Regulated_Form(qsizetype lines, qsizetype length);

// Whether form is one of the regulated forms Regulated_Form gives.
bool Is_Regulated(Verse_Form form);

// The category name of a form, such as 五言绝句.
QString Form_Name(Verse_Form form);
// The rule that gives a poem the form, as "8 of 5" (verse lines of characters).
QString Form_Rule(Verse_Form form);
// Every form with its rule, one after the other: "五言绝句 (4 verse lines of
// 5 characters), 七言绝句 (4 of 7), ...".
QString Forms_Help();
