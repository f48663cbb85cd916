#pragma once

#include "controls/PlacedChild.h"

#include <QColor>

#include <optional>

// The caption label of the XP-style controls (their child "lbl"): a transparent
// label that sizes itself to its text in its font and draws the text centred
// in its own colour, whatever the enabled state (the controls choose the
// colour; a disabled caption is grey, see CaptionColours.h). Until a colour is
// set it draws in the system's window-text colour, its palette's WindowText,
// read each time it paints.
//
// Its position is kept in pixels of its container with a fractional part
// (PlacedChild): a control that centres the caption may place it half a pixel
// off, and reports that exact position (converted to its scale) when it
// forwards the label's MouseMove. The label is shown at the nearest whole pixel.
//
// changed() is the label's change notification: it is emitted after a text
// that differs from the old one is set and the label has sized itself to it.
// Controls connect it to their layout (lbl_Change).
class CaptionLabel : public PlacedChild
{
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QColor foreColor() const { return m_foreColor.value_or(palette().color(QPalette::WindowText)); }
    void setForeColor(const QColor &colour);

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void sizeToText();

    QString m_text;
    std::optional<QColor> m_foreColor;
};
