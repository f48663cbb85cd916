#include "controls/CaptionLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

CaptionLabel::CaptionLabel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lbl"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CaptionLabel::setText(const QString &text)
{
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

void CaptionLabel::setLeftPx(double left)
{
    m_left = left;
    place();
}

void CaptionLabel::setTopPx(double top)
{
    m_top = top;
    place();
}

void CaptionLabel::place()
{
    move(int(std::floor(m_left + 0.5)), int(std::floor(m_top + 0.5)));
}

void CaptionLabel::sizeToText()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(m_text), metrics.height());
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_foreColor);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

void CaptionLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        sizeToText();
    QWidget::changeEvent(event);
}
