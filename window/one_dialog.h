#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace zukei {

/// One question at a time for a window's commands: the dialog open for it, brought to the
/// front when a command is given again, and its answer taken once, and only while it is the
/// question open.
class OneDialog {
    Q_DECLARE_TR_FUNCTIONS(zukei::OneDialog)

public:
    OneDialog() = default;
    OneDialog(const OneDialog&) = delete;
    OneDialog& operator=(const OneDialog&) = delete;
    /// No answer comes from here on, also from the dialog that goes with it.
    ~OneDialog();

    /// A question is open: its answer has not come.
    bool asking() const { return state_->asking; }

    /// Opens a question and returns `answer` wrapped to run once, while that question is the
    /// open one: a second call, a late one or one after this object is gone does nothing.
    template <typename... Args>
    std::function<void(Args...)> once(std::function<void(Args...)> answer)
    {
        state_->asking = true;
        const int question = ++state_->question;
        return [state = std::weak_ptr<State>(state_), question,
                answer = std::move(answer)](Args... args) {
            const std::shared_ptr<State> now = state.lock();
            if (!now || !now->asking || now->question != question)
                return;
            now->asking = false;
            answer(args...);
        };
    }

    /// While a question is open: brings its dialog to the front and returns true.
    bool raise() const;
    /// Makes `dialog` the open one, to be deleted when closed, and opens it.
    void open(QDialog* dialog);

    /// Asks over `window`, under `title`, whether to replace the file at `path`: 置き換える, or
    /// cancel, the default. `answer` is true to replace.
    void confirm_replace(QWidget& window, const QString& title, const QString& path,
                         const std::function<void(bool)>& answer);

private:
    struct State {
        bool asking = false;
        /// Counts the questions, so that an answer knows whether it is still awaited.
        int question = 0;
        /// The dialog open, if any; it is the window's child.
        QPointer<QDialog> dialog;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Shows `message` over `window`, under its title, and goes on without waiting.
void show_warning(QWidget& window, const QString& message);

} // namespace zukei
