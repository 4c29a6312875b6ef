/*
 * Builds the windows' controls in layers: a basic function makes, names and places a widget, and
 * others call it and add a font, a focus rule or a length limit. Functions that take a QLabel read
 * the field's accessible name from it and make the field its buddy, so the label has to exist
 * first and have its text. The parent passed in owns the control, and the caller gets a plain
 * pointer to set up further. The typed choice list also relies on its owner to store a fold in
 * each entry, which both its completion and its final lookup read.
 */
#include "control_factory.h"

#include "find_state.h"
#include "picture_icon.h"
#include "picture_label.h"
#include "script_fold.h"
#include "song_font.h"
#include "twips.h"
#include "whole_text_tip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QModelIndex>
#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>

void Set_Program_Icon(QWidget *window, Program_Icon program)
{
    const QString file = program == Program_Icon::Manager ? QStringLiteral(":/pictures/manager_icon%1.png")
                                                          : QStringLiteral(":/pictures/icon%1.png");
    QIcon icon;
    // For size 32 this adds :/pictures/icon32.png, or :/pictures/manager_icon32.png for the
    // manager. A size added to the array needs a file for both programs.
    for (int size : Program_Icon_Sizes)
        icon.addFile(file.arg(size));
    window->setWindowIcon(icon);
}

QLabel *Caption(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text);
    label->setGeometry(place);
    return label;
}

QPushButton *Text_Button(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setGeometry(place);
    return button;
}

QPushButton *Picture_Button(const QString &name, const QString &picture, const QString &tip, const QRect &place,
                            QWidget *parent)
{
    // Text_Button gets no text here, so the accessible name it sets is empty until the tip
    // replaces it below.
    auto *button = Text_Button(name, QString(), place, parent);
    button->setIcon(Picture_Icon(picture));
    // Without this the button would draw the icon at the style's own size. constFirst needs a list
    // that is not empty, so the picture has to offer at least one size.
    button->setIconSize(button->icon().availableSizes().constFirst());
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

Picture_Label *Picture_Area(const QString &name, const QString &picture, const QString &label, int left, int top,
                            QWidget *parent)
{
    auto *area = new Picture_Label(picture, parent);
    area->setObjectName(name);
    area->setAccessibleName(label);
    // The corner comes in twips and is converted here, while the functions that take a QRect use
    // it as pixels. No size is set at this point.
    area->move(Px(left), Px(top));
    return area;
}

QLabel *Field_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    QLabel *label = Caption(name, text, place, parent);
    // The Song faces have a taller line than the place allows; centred, the
    // characters themselves still fit and the control below cuts none.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPushButton *Plain_Button(const QString &name, const QString &caption, const QRect &place, QWidget *parent)
{
    QPushButton *button = Text_Button(name, caption, place, parent);
    // Qt makes a push button in a QDialog auto-default unless told otherwise, and Enter in a text
    // field could then press it.
    button->setAutoDefault(false);
    return button;
}

QComboBox *Choice_List(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setFont(Song_Font(10.5));
    combo->setEditable(false);
    // The name is read once, so a later change of the label's text does not reach the combo box.
    combo->setAccessibleName(label->text());
    combo->setGeometry(place);
    label->setBuddy(combo);
    return combo;
}

namespace {

// Completes on the entries' folds (their Fold_Role data, the list's
// owner sets it) with the typed text folded, so that 王维 offers 王維.
class Folding_Completer : public QCompleter
{
public:
    using QCompleter::QCompleter;

    // QCompleter matches the pieces returned here against the completion role. One piece keeps the
    // typed text whole, and folding it puts it in the same form as the Fold_Role data.
    QStringList splitPath(const QString &path) const override { return {Fold_Text(path)}; }
    // The default would give the completion role's data, so choosing an offer would put the fold
    // into the field instead of the entry's own text.
    QString pathFromIndex(const QModelIndex &index) const override { return index.data(Qt::DisplayRole).toString(); }
};

// The entry the typed text names: by its text, else by one of its forms
// folded alike; -1 for none.
int Named_Entry(const QComboBox *combo, const QString &typed)
{
    // The exact text is tried first, so that of two entries with a form in common the one typed as
    // it stands is chosen. An empty text never goes on to the folds.
    const int named = combo->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (named >= 0 || typed.isEmpty())
        return named;
    const QString folded = Fold_Text(typed);
    for (int i = 0; i < combo->count(); ++i) {
        // When several entries share the form, the first in list order is taken.
        if (Author_Forms(combo->itemData(i, Fold_Role).toString()).contains(folded))
            return i;
    }
    return -1;
}

} // namespace

QComboBox *Typed_Choice_List(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    QComboBox *combo = Choice_List(name, place, label, parent);
    // This has to come before the completer and lineEdit() below: a combo box has no line edit
    // until it is editable.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The completer works on the combo box's own model, so entries added to it later are offered
    // too.
    auto *completer = new Folding_Completer(combo->model(), combo);
    completer->setCompletionRole(Fold_Role);
    // The typed part may stand anywhere in the fold, not only at its start.
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setMaxVisibleItems(20);
    combo->setCompleter(completer);
    QLineEdit *line = combo->lineEdit();
    // editingFinished comes on Enter and when the field loses focus, so both settle the text. With
    // combo as the context object the connection ends with it.
    QObject::connect(line, &QLineEdit::editingFinished, combo, [combo, line] {
        const int named = Named_Entry(combo, line->text());
        if (named >= 0) {
            combo->setCurrentIndex(named);
            // The entry's own spelling replaces the typed one: 王维 typed for the entry 王維 leaves 王維
            // in the field.
            line->setText(combo->itemText(named));
        } else {
            // With no entry chosen currentIndex is -1 and itemText gives an empty text, so the
            // field is cleared.
            line->setText(combo->itemText(combo->currentIndex()));
        }
    });
    return combo;
}

QLineEdit *Line_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(label->text());
    box->setGeometry(place);
    label->setBuddy(box);
    Tip_Whole_Text(box);
    return box;
}

QLabel *Song_Label(const QString &name, const QString &text, const QRect &place, QWidget *parent)
{
    QLabel *label = Field_Label(name, text, place, parent);
    label->setFont(Song_Font(10.5));
    return label;
}

QListView *Results_List(const QString &name, const QRect &place, QAbstractItemView::SelectionMode selection,
                        QWidget *parent)
{
    // The list has no model yet and stays empty until the caller sets one.
    auto *list = new QListView(parent);
    list->setObjectName(name);
    list->setAccessibleName(QStringLiteral("查询结果"));
    list->setFont(Song_Font(10.5));
    list->setSelectionMode(selection);
    // One line height for all: tens of thousands of titles lay out at once,
    // and only the rows on view are asked for.
    list->setUniformItemSizes(true);
    list->setGeometry(place);
    return list;
}

QPushButton *Song_Button(const QString &name, const QString &caption, const QRect &place, QWidget *parent)
{
    QPushButton *button = Plain_Button(name, caption, place, parent);
    button->setFont(Song_Font(10.5));
    return button;
}

QCheckBox *Song_Check_Box(const QString &name, const QString &caption, const QRect &place, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setFont(Song_Font(10.5));
    box->setGeometry(place);
    return box;
}

QLineEdit *Song_Line_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    QLineEdit *box = Line_Box(name, place, label, parent);
    box->setFont(Song_Font(10.5));
    return box;
}

namespace {

void Take_Any_Length(QLineEdit *line)
{
    // maxLength is an int, so its largest value is the nearest a line edit comes to having no
    // limit. QPlainTextEdit has no such limit, which is why the poem text box does without this
    // call.
    line->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace

QPlainTextEdit *Poem_Text_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(label->text());
    box->setGeometry(place);
    label->setBuddy(box);
    box->setFont(Song_Font(12));
    // A bar that is always there keeps the width for the text constant, so lines do not wrap anew
    // when the text outgrows the box.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    return box;
}

namespace {

// A combo box whose list opens at the entry its text names, not at the entry
// chosen last: typed or filled in, the text is what the user sees.
class Field_Combo : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        // The base class opens the list at the current index, so it has to run first; a choice
        // made before it would be overridden.
        QComboBox::showPopup();
        // A text that matches no entry exactly leaves the list where the base class opened it.
        const int entry = findText(currentText());
        if (entry < 0)
            return;
        const QModelIndex at = model()->index(entry, modelColumn(), rootModelIndex());
        // This moves only the highlight in the open list; the combo box's current index and its
        // text stay as they are until the user picks an entry.
        view()->setCurrentIndex(at);
        view()->scrollTo(at, QAbstractItemView::PositionAtCenter);
    }
};

} // namespace

QComboBox *Poem_Combo(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    auto *combo = new Field_Combo(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(label->text());
    combo->setGeometry(place);
    label->setBuddy(combo);
    combo->setFont(Song_Font(12));
    combo->setEditable(true);
    // setEditable gives the combo box a completer of its own, so it can be removed only after that
    // call.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    Take_Any_Length(combo->lineEdit());
    Tip_Whole_Text(combo->lineEdit());
    return combo;
}

QLineEdit *Poem_Line_Box(const QString &name, const QRect &place, QLabel *label, QWidget *parent)
{
    QLineEdit *box = Line_Box(name, place, label, parent);
    box->setFont(Song_Font(12));
    Take_Any_Length(box);
    return box;
}
