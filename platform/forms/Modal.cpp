#include "platform/forms/Modal.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace {
struct ModalState {
    std::deque<ModalScript> scripts;
    QStringList shown;
    bool scripting = false;
};

ModalState &state()
{
    static ModalState s;
    return s;
}
} // namespace

void pushModalScript(ModalScript script) { state().scripts.push_back(std::move(script)); }
void clearModalScripts()
{
    state().scripts.clear();
    state().shown.clear();
}
int pendingModalScripts() { return int(state().scripts.size()); }
void setModalScripting(bool on) { state().scripting = on; }
QStringList shownModalDialogs() { return state().shown; }

void showModal(QDialog *dialog)
{
    if (state().scripting) {
        state().shown << dialog->objectName();
        ModalScript script;
        if (!state().scripts.empty()) {
            script = std::move(state().scripts.front());
            state().scripts.pop_front();
        } else {
            qWarning("showModal: no script for dialog %s", qPrintable(dialog->objectName()));
            script = [](QDialog *d) { d->reject(); };
        }
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [guard, script] {
            if (guard)
                script(guard);
            // A script that stopped half-way (a failed check) would leave the
            // dialog waiting for a person: report it and close the dialog.
            if (guard && guard->isVisible()) {
                qWarning("showModal: the script left dialog %s open", qPrintable(guard->objectName()));
                guard->reject();
            }
        });
    }
    dialog->exec();
}
