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

// The one rule of both sides: the mark stands only for a character that can
// be shown in its place, never for a surrogate, a control or format
// character (U+200B, U+FEFF, the bidi controls: nothing would show, and the
// marks after it would seem to move) or a code point beyond Unicode.
bool Can_Stand_In(char32_t original);

// The note line naming original, without a remark.
QString Stand_In_Note(char32_t original);

// True when the line has the form of a stand-in's note, whatever it names.
bool Is_Stand_In_Note(QStringView note_line);

// The original a note line names, or 0 when the line is not a stand-in's
// note or names a character the mark cannot stand for (Can_Stand_In).
char32_t Stand_In_Original(QStringView note_line);

// The originals of the stand-in notes among a note's lines, one for each
// such line in their order: 0 for a note naming a character the mark cannot
// stand for, whose mark then stays the mark.
QList<char32_t> Stand_In_Originals(const QStringList &note_lines);

// The marks in text.
qsizetype Count_Marks(QStringView text);

// The marks a record holds for its stand-in notes: those of its title, its
// author line, its poem lines and its note lines other than the stand-in
// notes themselves (a mark of the note has its note too).
qsizetype Count_Record_Marks(const QString &title, const QString &author, const QStringList &poem_lines,
                             const QStringList &note_lines);

// text with every character the library cannot hold and the mark may stand
// for (Can_Stand_In) replaced by the mark; the note line of each goes to
// the end of notes, in the text's order. Any other character stays, for the
// field checks to judge.
QString Put_Stand_Ins(const QString &text, QStringList &notes);

// text with its marks replaced, in order, by the originals from next on;
// next moves past the originals used. A mark paired with 0, or left
// without an original, stays the mark.
QString Show_Originals(const QString &text, const QList<char32_t> &originals, qsizetype &next);

// The record as the page shows it: the marks of its title, author line and
// poem lines replaced, in that order, by the originals its note names, the
// n-th mark by the n-th stand-in note. Where the pairing does not hold (the
// record holds more or fewer marks than stand-in notes: the marks and notes
// were edited apart), every mark stays the mark. The note stays as read,
// saying what stands for what.
Poem_Record With_Originals(Poem_Record poem);
