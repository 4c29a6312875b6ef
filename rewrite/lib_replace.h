#pragma once

#include <QByteArrayView>
#include <QString>

class File_Ops;
struct File_Owner;

// The temporary file of a rewrite of the usual library, written beside it.
extern const QString Temp_Name;

// Whether name is the usual library's, "Ly.lib" in any letter case, whose
// lock and temporary files keep their own names.
bool Is_Usual_Lib_Name(const QString &name);

// The file that a replacement of the library at lib_path writes: the
// library itself, or the file a symbolic link named lib_path points to, so
// that the link stays a link. A save resolves it once and hands it to every
// step below, none of which follows a link again: a link changed during
// the save cannot make it lock, check and rename in different places.
QString Lib_Target(const QString &lib_path);

// The temporary file beside the target: a rename within one directory is
// one step. Temp_Name for the usual library, the target's own name with
// ".$$$" for any other, so that saves of two libraries of one directory,
// each under its own lock, never share one.
QString Temp_Path(const QString &target);

// True when the file at path holds exactly these bytes. It is opened as
// the reader opens it: a FIFO or a device put in its place holds nothing.
bool Still_Indexed(const QString &path, QByteArrayView indexed);

// True when the target is a regular file itself (not a link put in its
// place), the only kind that a replacement may take the place of.
bool Lib_Regular(const QString &target);

// True when the library's permissions let no one write it, as the
// installed sample's: a mark that alone stops no one running as root.
bool Lib_Marked_Read_Only(const QString &lib_path);

// True when the library may be replaced: writable for us, and not marked
// read-only.
bool Lib_Writable(const QString &target);

// The step of a replacement that failed.
enum class Replace_Step { None, Create, Write, Flush, Close, Rename, Sync_Dir };

// Replaces target with bytes through the new file temp beside it: creates
// temp (which must not exist yet) with owner's permissions and owner,
// writes it completely, flushes it to disk and closes it, renames it over
// target and flushes the directory. Up to the rename target stays as it
// was, and a temporary file written in part is removed; a failure of the
// directory flush comes after target has been replaced. *error, when
// given, receives the system's error number of the step that failed.
Replace_Step Replace_File(File_Ops &ops, const QString &target, const QString &temp, const File_Owner &owner,
                          QByteArrayView bytes, int *error = nullptr);

// Replaces the library whose target (Lib_Target) is given with bytes:
// removes the temporary file Temp_Path(target) left from before, then
// Replace_File onto the target with its permissions and owner.
Replace_Step Replace_Lib(File_Ops &ops, const QString &target, QByteArrayView bytes, int *error = nullptr);
