#include "platform/forms/Form.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextLimits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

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

QPoint Form::centredIn(const QRect &area, const QSize &frame)
{
    return area.center() - QPoint(frame.width() / 2, frame.height() / 2);
}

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

namespace {
// What placeLabel was given, kept on the label for the texts set later.
constexpr const char *kDesignBox = "designBox";
constexpr const char *kDesignWordWrap = "designWordWrap";
} // namespace

QLabel *Form::placeLabel(const char *name, const QRect &geometry, const QString &text, bool wordWrap)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty(kDesignBox, geometry);
    label->setProperty(kDesignWordWrap, wordWrap);
    setLabelText(label, text);
    return label;
}

void Form::setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    const bool designWrap = label->property(kDesignWordWrap).toBool();
    QRect box = label->property(kDesignBox).toRect();
    const int windowWidth = label->parentWidget() ? label->parentWidget()->width() : 0;
    label->setWordWrap(designWrap);
    // A text wider than its box runs on to the window's edge instead of being
    // cut off, since the faces here are not the design's own; a text set while
    // the program runs (a user's name in it) may need more than one line.
    const int needed = label->fontMetrics().horizontalAdvance(text) + 1;
    if (!designWrap && needed > box.width() && windowWidth > 0) {
        box.setWidth(qMin(needed, qMax(box.width(), windowWidth - box.x())));
        if (needed > box.width()) {
            label->setWordWrap(true);
            box.setHeight(qMax(box.height(), label->heightForWidth(box.width())));
        }
    }
    label->setGeometry(box);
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
        TextLimits::keepValidText(list);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(8);
    return list;
}

namespace {
// The last key the window system let go anywhere in the program, and when. A
// held key repeats its release and press, both with the time of the repeat.
// Qt marks them as repeats only when it has already read the press while it
// handles the release, which on a busy connection it often has not: so a
// press that comes with the key and time of the release just before it is a
// repeat as well. A key event the program makes itself (no scan code, no
// window-system time) is left to Qt's mark.
class KeyReleases : public QObject
{
public:
    static const KeyReleases &watch()
    {
        QCoreApplication *app = QCoreApplication::instance();
        constexpr auto name = "keyReleases";
        if (auto *known = app->findChild<KeyReleases *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            return *known;
        auto *releases = new KeyReleases(app);
        releases->setObjectName(QLatin1String(name));
        app->installEventFilter(releases);
        return *releases;
    }

    bool isRepeat(const QKeyEvent *press) const
    {
        return press->isAutoRepeat()
               || (press->nativeScanCode() != 0 && press->nativeScanCode() == m_scanCode && press->key() == m_key
                   && press->timestamp() == m_time);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            m_key = key->key();
            m_scanCode = key->nativeScanCode();
            m_time = key->timestamp();
        }
        return false;
    }

private:
    using QObject::QObject;
    int m_key = 0;
    quint32 m_scanCode = 0;
    quint64 m_time = 0;
};
} // namespace

void Form::connectKeyUp(QWidget *widget, std::function<void(int)> handler)
{
    KeyReleases::watch();
    m_keyUp.insert(widget, {std::move(handler), {}});
    widget->installEventFilter(this);
    // A list's open popup has the keyboard: Enter there picks an entry and
    // closes the popup, and its release then comes to the list.
    if (auto *list = qobject_cast<QComboBox *>(widget)) {
        m_popupOf.insert(list->view(), widget);
        list->view()->installEventFilter(this);
    }
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (QObject *list = m_popupOf.value(watched)) {
        if (event->type() == QEvent::KeyPress)
            keyPressedIn(m_keyUp[list], static_cast<QKeyEvent *>(event));
    } else if (const auto keyUp = m_keyUp.find(watched); keyUp != m_keyUp.end()) {
        keyUpEvent(*keyUp, event);
    }
    return QDialog::eventFilter(watched, event);
}

// A key goes down in a widget when its first press comes there. The presses a
// held key repeats come wherever the focus is by then: held down, the Enter
// that closed a message box repeats in the box the focus went back to, and
// the Enter that moved the focus on repeats in the next box; those presses
// are not that box's.
void Form::keyPressedIn(KeyUp &keyUp, const QKeyEvent *key)
{
    if (!KeyReleases::watch().isRepeat(key))
        keyUp.pressed.insert(key->key());
}

// Raises the widget's KeyUp for the release of a key that went down in it.
// A key comes up wherever the focus is by then: the Enter that closed a
// message box comes up in the box the focus went back to, a Tab in the box it
// moved the focus to. Such a release is no KeyUp of that box.
void Form::keyUpEvent(KeyUp &keyUp, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        keyPressedIn(keyUp, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusOut:
        keyUp.pressed.clear();
        break;
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key repeats its press and release; only the last release
        // counts, or, where the window system does not mark the repeats, the
        // first one (the repeated presses that follow are not counted).
        if (key->isAutoRepeat() || !keyUp.pressed.remove(key->key()))
            break;
        const std::function<void(int)> handler = keyUp.handler;
        runGuarded([&] { handler(key->key()); });
        break;
    }
    default:
        break;
    }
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
        if (const QRect area = Screen::workArea(); !area.isEmpty())
            move(centredIn(area, frameGeometry().size()));
    }
    QDialog::showEvent(event);
}
