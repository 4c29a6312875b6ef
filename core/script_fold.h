#pragma once

#include <QString>
#include <QStringView>

// The fold a search compares: each character in its simplified form (the
// script step, OpenCC's conversion of the character alone) and a variant
// character as its standard one (the variant step: 鴈 as 雁, 牀 as 床).
// Character by character and not by words, so that a piece typed in either
// script folds to what it folds to inside any text: Fold_Text(a + b) is
// always Fold_Text(a) + Fold_Text(b). The table is made at build time, so
// folding needs no OpenCC at run time.
QString Fold_Text(QStringView text);

// One character through both steps.
char16_t Folded_Form(char16_t c);

// One character through the script step alone, as OpenCC converts it.
char16_t Simplified_Form(char16_t c);
