/*
 * Compares where each control stands with the place its table row gives in twips, and words each
 * difference as a line that a failed test can print.
 */
#include "seed_places.h"

#include "controls.h"
#include "picture_label.h"

#include <QImage>

namespace {

QString Rect_Text(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QStringList Misplaced_Controls(const QWidget &window, const QList<Control_Row> &rows)
{
    QStringList misplaced;
    for (const Control_Row &row : rows) {
        const QWidget *control = Control<QWidget>(window, qPrintable(row.m_Name.toString()));
        QRect place = Twips_Rect(row.m_Place);
        // The image gives the size here and the row only the corner; an image that cannot be
        // loaded counts as 0×0.
        if (qobject_cast<const Picture_Label *>(control))
            place.setSize(QImage(row.m_Picture.toString()).size());
        if (control->geometry() != place)
            misplaced << QStringLiteral("%1 at %2, placed at %3")
                             .arg(row.m_Name, Rect_Text(control->geometry()), Rect_Text(place));
    }
    return misplaced;
}
