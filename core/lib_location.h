#pragma once

#include <QString>
#include <QStringList>

// The places a program may take its library from.
struct Lib_Places
{
    QString m_Program_Dir; // the directory that holds the running program
    QString m_Install_Bin_Dir; // where the build installs its programs
    QString m_Sample; // the installed read-only sample library
    QString m_User_Dir; // the user's own library directory
    QString m_Argument; // a library named on the command line; empty when none
};

// The library a program opens, and every path it looked at on the way.
struct Lib_Choice
{
    QString m_Path;
    QStringList m_Tried;
    QString m_Problem; // why the user's copy could not be made; empty when nothing failed
};

// The places of this build: the installed directories it was configured
// with and the user's data directory ($XDG_DATA_HOME/lyrevale).
Lib_Places Installed_Places(const QString &program_dir, const QString &argument);

// True when program_dir is the directory the build installs its programs to.
bool Is_Installed(const Lib_Places &places);

// The library named on the command line wins. Otherwise the library in the
// program's directory, when there is one or when the program is not
// installed (a portable copy). An installed program without one uses the
// user's library, made from the sample on its first start; when that copy
// cannot be made it reads the sample itself.
Lib_Choice Choose_Lib(const Lib_Places &places);

// The library Choose_Lib takes without an argument, as a help names it:
// the one beside the program, or an installed program's user library,
// which is not made here.
QString Usual_Lib_Path(const Lib_Places &places);

// The shelf's directory (书架), where the libraries of the collections lie
// beside the usual library: lylib shelf writes them there, the programs list them.
QString Shelf_Dir(const Lib_Places &places);

// Copies the sample to target through a temporary file beside target and a
// rename that never replaces a library already there. False, with the
// reason in *problem, when target is still missing afterwards.
bool Copy_Sample(const QString &sample, const QString &target, QString *problem);

// What standard error is told when the library could not be opened: the paths tried.
QString Tried_Message(const Lib_Choice &choice);
