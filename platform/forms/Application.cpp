/*
 * Sets up what every window shares and guards the program against stray exceptions.
 * installFormsStyle swaps in a proxy style that changes password characters, combo box layout and
 * group box drawing, then adds font substitutes and Qt's Chinese texts. Application::notify and
 * runGuarded both turn a RuntimeError or any std::exception into a call to reportUnhandledError
 * instead of letting it unwind further. A process-wide flag and an optional replaceable handler
 * decide how endProgram ends the program and what programEnding reports afterwards.
 */
#include "platform/forms/Application.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/RuntimeError.h"

#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComplex>
#include <QTranslator>

namespace {
// Password boxes show "*" for every character.
class FormsStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // The style hint is an int, so the character's code is returned.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Drop-down lists of the design are narrow (49 pixels for a year): a slim
    // arrow and small margins leave their text its room.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        // The arrow takes the rightmost 15 pixels, inset one pixel top and bottom, and the edit
        // field fills the rest with 2-pixel margins: a 49-pixel list keeps 49 - 15 - 4 = 30 pixels
        // for its text.
        if (control == CC_ComboBox) {
            const QRect r = option->rect;
            constexpr int arrow = 15;
            if (sub == SC_ComboBoxArrow)
                return QRect(r.right() - arrow, r.top() + 1, arrow, r.height() - 2);
            if (sub == SC_ComboBoxEditField)
                return QRect(r.left() + 2, r.top() + 2, r.width() - arrow - 4, r.height() - 4);
        }
        if (control == CC_GroupBox) {
            // A frame's line runs through the middle of its caption, which
            // stands on it from x 8, as the design's frames look.
            const QRect r = option->rect;
            const QFontMetrics metrics = option->fontMetrics;
            const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
            const int textWidth = box ? metrics.horizontalAdvance(box->text) : 0;
            // Starting the frame half a line of text below the top puts its upper edge through the
            // caption's middle: with a font 12 pixels high the frame begins 6 pixels down.
            const int lineY = metrics.height() / 2;
            switch (sub) {
            case SC_GroupBoxLabel:
                // Four pixels wider than the text, since the caption is drawn 2 pixels in from the
                // label's left edge.
                return QRect(r.left() + 8, r.top(), textWidth + 4, metrics.height());
            case SC_GroupBoxFrame:
                return QRect(r.left(), r.top() + lineY, r.width(), r.height() - lineY);
            case SC_GroupBoxContents:
                return QRect(r.left() + 2, r.top() + metrics.height(), r.width() - 4, r.height() - metrics.height() - 2);
            default:
                break;
            }
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        // Only group boxes that come with a group box option are drawn here; every other control,
        // and a group box without such an option, goes to the base style.
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QColor(208, 208, 191));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        if (!box->text.isEmpty()) {
            const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
            // Painting the window colour under the caption hides the part of the frame's line that
            // runs behind the text.
            painter->fillRect(label, option->palette.color(QPalette::Window));
            painter->setPen(option->palette.color(option->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                                                  QPalette::WindowText));
            painter->drawText(label.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, box->text);
        }
        painter->restore();
    }
};
} // namespace

void installQtChineseTexts()
{
    // Once per application object, whoever calls it.
    constexpr auto name = "qtChineseTexts";
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object nothing is installed; a direct child with this name means an
    // earlier call already did it.
    if (!app || app->findChild<QTranslator *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        return;
    auto *texts = new QTranslator(app);
    texts->setObjectName(QLatin1String(name));
    // A translator that fails to load is deleted, so no child with the name remains and a later
    // call tries again.
    if (texts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
    else
        delete texts;
}

void installFormsStyle()
{
    QApplication::setStyle(new FormsStyle);
    installFontSubstitutes();
    installQtChineseTexts();
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installFormsStyle();
}

namespace {
// An exception of another kind is shown with its own words.
RuntimeError asRuntimeError(const std::exception &error)
{
    return RuntimeError(RuntimeError::ProviderError, QString::fromUtf8(error.what()));
}
} // namespace

// The exception is reported here and the event counts as not handled.
bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const RuntimeError &error) {
        reportUnhandledError(error);
    } catch (const std::exception &error) {
        reportUnhandledError(asRuntimeError(error));
    }
    return false;
}

void runGuarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        reportUnhandledError(error);
    } catch (const std::exception &error) {
        reportUnhandledError(asRuntimeError(error));
    }
}

namespace {
bool &endingFlag()
{
    static bool ending = false;
    return ending;
}

std::function<void()> &endHandler()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

// The flag is set before the handler runs, so the handler and anything it calls already see
// programEnding() as true.
void endProgram()
{
    endingFlag() = true;
    if (endHandler()) {
        endHandler()();
        return;
    }
    // Without a handler, every top-level window is asked to close, then the event loop is left
    // with code 0.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

bool programEnding() { return endingFlag(); }
void setEndProgramHandler(std::function<void()> handler) { endHandler() = std::move(handler); }
// Only the flag is cleared; a handler set earlier stays in place.
void resetProgramEnding() { endingFlag() = false; }
