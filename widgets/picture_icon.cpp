/*
 * Gives QIcon an engine that holds a small and a large drawing and fits one of them to the device
 * pixels asked for. The pixmap calls and paint() all go through Fitted(), which chooses the
 * drawing, scales it, applies the mode and remembers the result. It works with pixmaps and the
 * application's style, so a QApplication must exist first.
 */
#include "picture_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace {

QString Twin_Name(const QString &picture)
{
    const qsizetype dot = picture.lastIndexOf(u'.');
    return picture.left(dot) + QStringLiteral("@2x") + picture.mid(dot);
}

class Picture_Engine : public QIconEngine
{
public:
    explicit Picture_Engine(const QString &picture) : m_Small(picture), m_Large(Twin_Name(picture)) {}

    // The copied pixmaps share their data, so a clone reads no file again.
    QIconEngine *clone() const override { return new Picture_Engine(*this); }

    bool isNull() override { return m_Small.isNull(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_Small.size(), m_Large.size()}; }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = m_Small.size();
        // Only ever shrinks: a 16x16 picture stays 16x16 when 32x32 is asked for, and becomes 8x8
        // for 8x8.
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override { return Fitted(size, mode); }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal) override
    {
        return Fitted(size, mode);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // The rectangle is in logical units: 24x24 at a ratio of 1.5 asks for 36x36 pixels.
        // Setting the ratio on the result makes it cover 24x24 again, and changes only this copy,
        // not the remembered pixmap.
        QPixmap shown = Fitted((QSizeF(rect.size()) * ratio).toSize(), mode);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }

private:
    // The picture fitted into size device pixels, its shape kept to the
    // nearest pixel: the small drawing up to its own size, beyond it the
    // large one, scaled smoothly where it is not the size asked for.
    QPixmap Fitted(const QSize &size, QIcon::Mode mode)
    {
        if (m_Small.isNull() || size.isEmpty())
            return QPixmap();
        // The state is no part of the key because it does not affect the drawing.
        if (size == m_Last_Size && mode == m_Last_Mode && !m_Last.isNull())
            return m_Last;
        // The smaller ratio keeps the whole picture inside: 32x32 into 48x40 gives min(1.5, 1.25)
        // = 1.25, so a 40x40 target taken from the large drawing. At exactly 2 a twin of 64x64
        // fits without scaling.
        const qreal scale = qMin(qreal(size.width()) / m_Small.width(), qreal(size.height()) / m_Small.height());
        const QSize target = (QSizeF(m_Small.size()) * scale).toSize();
        const QPixmap &source = scale <= 1.0 ? m_Small : m_Large;
        QPixmap fitted
            = source.size() == target ? source : source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Qt marks an image read from an "@2x" file with a ratio of 2. Sizes here are plain device
        // pixels, so the mark is taken off the copy.
        fitted.setDevicePixelRatio(1.0);
        // The style derives the disabled, active and selected looks from the application's
        // palette.
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            fitted = QApplication::style()->generatedIconPixmap(mode, fitted, &option);
        }
        m_Last_Size = size;
        m_Last_Mode = mode;
        m_Last = fitted;
        return fitted;
    }

    QPixmap m_Small;
    QPixmap m_Large;
    // The last pixmap given, so that a repaint does not scale again.
    QSize m_Last_Size;
    QIcon::Mode m_Last_Mode = QIcon::Normal;
    QPixmap m_Last;
};

} // namespace

// The QIcon takes over the engine and deletes it.
QIcon Picture_Icon(const QString &picture)
{
    return QIcon(new Picture_Engine(picture));
}
