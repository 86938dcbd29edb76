/*
 * Opens a window's dialogs without waiting for them and ties each answer to its own question. A
 * command first tries raise(), then wraps its answer with once(), which marks the question open,
 * and passes the dialog to open(). The wrapped answer holds the shared State only weakly, so it
 * can outlive this object.
 */
#include "window/one_dialog.h"

#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace zukei {

OneDialog::~OneDialog()
{
    // Closed and renumbered before the delete, so that an answer set off by the dialog's going
    // finds its question over.
    state_->asking = false;
    ++state_->question;
    delete state_->dialog.data();
}

bool OneDialog::raise() const
{
    if (!state_->asking)
        return false;
    if (QDialog* dialog = state_->dialog; dialog && dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
    }
    // True even with no visible dialog: the answer is still awaited, and a second once() would
    // void it.
    return true;
}

void OneDialog::open(QDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    state_->dialog = dialog;
    dialog->open();
}

void OneDialog::confirm_replace(QWidget& window, const QString& title, const QString& path,
                                const std::function<void(bool)>& answer)
{
    auto* box = new QMessageBox(
        QMessageBox::Question, title,
        tr("「%1」はもうあります。置き換えますか？").arg(QFileInfo(path).fileName()),
        QMessageBox::NoButton, &window);
    QPushButton* replace = box->addButton(tr("置き換える"), QMessageBox::AcceptRole);
    QPushButton* keep = box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(keep);
    // Escape or the close button then counts as `keep`, so the answer is false.
    box->setEscapeButton(keep);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, replace, answer](int) { answer(box->clickedButton() == replace); });
    open(box);
}

void show_warning(QWidget& window, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, window.windowTitle(), message,
                                QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace zukei
