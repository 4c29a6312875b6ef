#pragma once

#include <QStringList>

class Ly_Library;

// What lylib check warns about, without calling it a problem: a poem that
// repeats another when both are folded (Fold_Text: the same title, author
// and text in the other script, or with variant characters; two versions
// of one poem may be wanted), and a poet whose name the library writes in
// two scripts. One line each, in library order.
QStringList Script_Doubles(const Ly_Library &lib);
