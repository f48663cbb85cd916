#include "platform/forms/Form.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/TextLimits.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

Form::Form(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, designBackground());
    setPalette(pal);
    setFont(songTi9());
}

QColor Form::designBackground() { return QColor(236, 233, 216); }

void Form::setClientSize(int width, int height) { setFixedSize(width, height); }

void Form::setSizable(int width, int height)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
}

void Form::Unload() { reject(); }

QLabel *Form::placeLabel(const char *name, const QRect &geometry, const QString &text, bool wordWrap)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    // A text wider than its box runs on to the window's edge instead of being
    // cut off, since the faces here are not the design's own.
    QRect box = geometry;
    const int needed = label->fontMetrics().horizontalAdvance(text) + 1;
    if (!wordWrap && needed > box.width() && width() > 0)
        box.setWidth(qMin(needed, qMax(box.width(), width() - box.x())));
    label->setGeometry(box);
    return label;
}

QLineEdit *Form::placeTextBox(const char *name, const QRect &geometry, int maxLength)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    if (maxLength > 0)
        TextLimits::limitLength(box, maxLength);
    else
        TextLimits::keepValidText(box);
    return box;
}

QLineEdit *Form::placePasswordBox(const char *name, const QRect &geometry)
{
    QLineEdit *box = placeTextBox(name, geometry, 8);
    box->setEchoMode(QLineEdit::Password);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

QComboBox *Form::placeList(const char *name, const QRect &geometry, bool editable)
{
    auto *list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setEditable(editable);
    if (editable)
        TextLimits::keepValidText(list->lineEdit());
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(8);
    return list;
}

void Form::connectKeyUp(QWidget *widget, std::function<void(int)> handler)
{
    m_keyUp.insert(widget, std::move(handler));
    widget->installEventFilter(this);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto handler = m_keyUp.constFind(watched);
        if (handler != m_keyUp.cend())
            runGuarded([&] { (*handler)(static_cast<QKeyEvent *>(event)->key()); });
    }
    return QDialog::eventFilter(watched, event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QRect frame = frameGeometry();
            move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
        }
    }
    QDialog::showEvent(event);
}
