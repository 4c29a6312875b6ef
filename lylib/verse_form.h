#pragma once

#include <QString>

// The forms --by-form sorts poems into, each a category of its own; each
// one's name and rule stand in one row of Form_Table (verse_form.cpp).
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

// The category name of a form, such as 五言绝句.
QString Form_Name(Verse_Form form);
// The rule that gives a poem the form, as "8 of 5" (verse lines of characters).
QString Form_Rule(Verse_Form form);
// Every form with its rule, one after the other: "五言绝句 (4 verse lines of
// 5 characters), 七言绝句 (4 of 7), ...".
QString Forms_Help();
