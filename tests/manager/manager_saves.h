#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Manager_Window;
class Scripted_Prompter;

// What a user changes in the manager before the library is rewritten.
enum class User_Change { Retitle, Delete };

// The library a test starts from: two categories and enough poems that a
// copy of it takes several pages of a disk.
QByteArray Lib_Before();
// The library once the change is saved.
QByteArray Lib_After(User_Change change);

// Moves to poem 1 and makes the change: a new title saved with the save
// button, or the poem deleted with Yes in the prompt.
void Make_Change(Manager_Window &w, Scripted_Prompter &prompter, User_Change change);
// After a rewrite that failed: still on poem 1, with the change still in
// the fields.
void Check_Change_Kept(const Manager_Window &w, User_Change change);

// The texts of the error boxes shown, in order.
QStringList Error_Texts(const Scripted_Prompter &prompter);
// The files of dir, hidden ones too, by name.
QStringList Entries(const QString &dir);

// The manager started anew on dir, as after a crash or once a fault is
// gone: it loads, shows poem 0, and saves a new title for it with the real
// file operations, whatever an earlier rewrite left in the directory.
void Check_Next_Start(const QString &dir);
