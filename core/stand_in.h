#pragma once

#include "lib_reader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A character the library cannot hold (one GBK lacks, or one strict GBK
// readers refuse) is stored as the stand-in mark 〓, U+3013, the mark
// Chinese typesetting uses for a missing character. (□ is not used: the
// texts themselves use it for a character lost from the source.)
//
// The poem's note then names each original, one note line per stand-in,
// in the order the marks stand in the title, the author line and the poem's
// lines:
//
//     〓：原字 U+4759
//
// with the code point in upper-case hexadecimal, four to six digits, and
// optionally a remark in full-width brackets after it:
//
//     〓：原字 U+4759（“貙”的简化字）
//
// The sample library and lylib's import both write this form; the viewer
// shows each original in its mark's place, the bytes stay as stored.
constexpr char16_t Stand_In_Mark = u'\u3013';

// The note line naming original, without a remark.
QString Stand_In_Note(char32_t original);

// The original a note line names, or 0 when the line is not a stand-in's
// note or names no character that can be shown (a surrogate, a control or
// format character, a code point beyond Unicode).
char32_t Stand_In_Original(QStringView note_line);

// The originals a note's lines name, in their order.
QList<char32_t> Stand_In_Originals(const QStringList &note_lines);

// text with every character the library cannot hold replaced by the mark;
// the note line of each goes to the end of notes, in the text's order.
QString Put_Stand_Ins(const QString &text, QStringList &notes);

// text with its marks replaced, in order, by the originals from next on;
// next moves past the originals used. A mark left without an original
// stays the mark.
QString Show_Originals(const QString &text, const QList<char32_t> &originals, qsizetype &next);

// The record as the page shows it: the marks of its title, author line and
// poem lines replaced, in that order, by the originals its note names. The
// note stays as read, saying what stands for what.
Poem_Record With_Originals(Poem_Record poem);
