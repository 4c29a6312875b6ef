/*
 * Lets the user pick a library from the shelf's list or through a file dialog. The constructor
 * adds one item for each library in the order of m_Shelf, so a row of the list is also an index
 * into it, and Chosen_Path relies on that. The list and the open button accept only when
 * Chosen_Path has something to give; Choose_Other stores its path first and then accepts.
 */
#include "shelf_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

QString Shelf_Entry_Text(const Shelf_Library &library)
{
    // Asks whether there is a count, not whether it is zero: a library with 0 poems is listed with
    // its count and can be chosen.
    if (!library.m_Poem_Count)
        return QStringLiteral("%1（打不开）").arg(library.m_Name);
    // Grouped by thousands as the reader counts: 57,424.
    return QStringLiteral("%1 %2首").arg(library.m_Name, QLocale(QLocale::English).toString(*library.m_Poem_Count));
}

Shelf_Dialog::Shelf_Dialog(const QList<Shelf_Library> &shelf, const QString &shown_path, const QString &dir,
                           QWidget *parent)
    : QDialog(parent), m_Shelf(shelf), m_Dir(dir), m_List(new QListWidget(this))
{
    setObjectName(QStringLiteral("Shelf_Dialog"));
    setWindowTitle(QStringLiteral("书架"));
    m_List->setObjectName(QStringLiteral("Shelf_List"));
    m_List->setAccessibleName(QStringLiteral("书架"));
    // Links and relative parts are resolved on both sides, so one file reached by two spellings
    // still matches.
    const QString shown = QFileInfo(shown_path).canonicalFilePath();
    for (const Shelf_Library &library : std::as_const(m_Shelf)) {
        auto *item = new QListWidgetItem(Shelf_Entry_Text(library), m_List);
        item->setToolTip(library.m_Path);
        // The user cannot select such an item, but the code below can still make it the current
        // one, so Chosen_Path tests the count again.
        if (!library.m_Poem_Count)
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        if (QFileInfo(library.m_Path).canonicalFilePath() == shown)
            m_List->setCurrentItem(item);
    }
    if (!m_List->currentItem() && m_List->count() > 0)
        m_List->setCurrentRow(0);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *open = buttons->addButton(QStringLiteral("打开"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("Open_Shelf_Lib"));
    // A button with ActionRole does not emit accepted or rejected, so it needs its own connection.
    QPushButton *other = buttons->addButton(QStringLiteral("其他文件…"), QDialogButtonBox::ActionRole);
    other->setObjectName(QStringLiteral("Open_Other_Lib"));
    connect(other, &QPushButton::clicked, this, &Shelf_Dialog::Choose_Other);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    open->setDefault(true);
    // With nothing to open, the dialog stays up instead of closing with an empty path.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!Chosen_Path().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_List, &QListWidget::itemActivated, this, [this] {
        if (!Chosen_Path().isEmpty())
            accept();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    layout->addWidget(buttons);
    m_List->setFocus();
}

void Shelf_Dialog::Choose_Other()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开库文件"), m_Dir,
                                                      QStringLiteral("库文件 (*.lib *.LIB);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    // Set before accept, so that Chosen_Path already gives this path, ahead of the list's row,
    // when the caller asks. A cancelled file dialog returns above and leaves the shelf open.
    m_Other = path;
    accept();
}

QString Shelf_Dialog::Chosen_Path() const
{
    if (!m_Other.isEmpty())
        return m_Other;
    // The row is -1 when the list is empty.
    const int row = m_List->currentRow();
    if (row < 0 || row >= m_Shelf.size() || !m_Shelf[row].m_Poem_Count)
        return QString();
    return m_Shelf[row].m_Path;
}
