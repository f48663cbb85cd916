/*
 * Implements the caption label: setText resizes the label to its text's advance and line height,
 * then notifies through changed(); a font change resizes it again; painting draws the text centred
 * in foreColor().
 */
#include "controls/CaptionLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

CaptionLabel::CaptionLabel(QWidget *parent)
    : PlacedChild(parent)
{
    setObjectName(QStringLiteral("lbl"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CaptionLabel::setText(const QString &text)
{
    // Returning early on an unchanged text means changed() fires only for a real change.
    if (text == m_text)
        return;
    m_text = text;
    sizeToText();
    update();
    emit changed();
}

void CaptionLabel::setForeColor(const QColor &colour)
{
    m_foreColor = colour;
    update();
}

void CaptionLabel::sizeToText()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(m_text), metrics.height());
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(foreColor());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

void CaptionLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        sizeToText();
    PlacedChild::changeEvent(event);
}
