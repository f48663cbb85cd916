#include "platform/forms/PictureClip.h"

#include "platform/forms/RuntimeError.h"

PictureClip::PictureClip(const QPixmap &picture, int rows, int cols)
    : m_picture(picture), m_rows(rows), m_cols(cols)
{
}

int PictureClip::cellWidth() const { return m_cols > 0 ? m_picture.width() / m_cols : 0; }
int PictureClip::cellHeight() const { return m_rows > 0 ? m_picture.height() / m_rows : 0; }

QPixmap PictureClip::GraphicCell(int n) const
{
    if (m_picture.isNull() || m_rows <= 0 || m_cols <= 0 || n < 0 || n >= m_rows * m_cols)
        throw RuntimeError(RuntimeError::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    const int w = cellWidth();
    const int h = cellHeight();
    return m_picture.copy((n % m_cols) * w, (n / m_cols) * h, w, h);
}
