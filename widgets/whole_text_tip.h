#pragma once

class QLineEdit;

// Keeps the tooltip of a one-line field the whole of its text while the
// text is wider than the field, and empty while it fits: after every
// change of the text, the field's size or its font, and before the tip
// shows.
void Tip_Whole_Text(QLineEdit *box);

// Shows the start of the field's text, which names what it holds, rather
// than its end: the cursor goes to the start.
void Show_Text_Start(QLineEdit *box);
