#pragma once

#include <QStringList>
#include <functional>

class QDialog;

// Shows a dialog modally and returns when it has closed or hidden itself.
// The dialog keeps living afterwards: the caller reads its results and then
// deletes it (the unload).
void showModal(QDialog *dialog);

// Tests script nested windows: each script is taken, in order, by the next
// modal showing and runs inside that dialog's loop once it is up. A script must
// close or hide the dialog, directly or through the dialog's own buttons; one
// that leaves it open is a test fault, reported, and the dialog is rejected.
using ModalScript = std::function<void(QDialog *)>;
void pushModalScript(ModalScript script);
void clearModalScripts();
int pendingModalScripts();
// While scripting is on, a modal showing without a script is a test fault:
// the dialog is rejected at once instead of waiting for a person.
void setModalScripting(bool on);
// While scripting is on, the object name of every dialog shown modally, in the
// order shown, scripted or not; cleared with the scripts.
QStringList shownModalDialogs();
