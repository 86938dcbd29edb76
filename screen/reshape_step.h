#pragma once

#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <utility>

namespace zukei {

/// One step of reshaping on a screen's undo stack: a value of the figure (its points, or the
/// rotation's angle) before and after the step, and what puts a value back on the screen.
///
/// The step is pushed once its change is made and shown, so its first redo does nothing.
/// Steps with the same `merge_key` (0 or more) that follow each other on the stack become one,
/// from the first one's value before to the last one's after: the keys typed into one edit of
/// a box. A merge that comes back to where it started leaves no step.
template <class Value> class ReshapeStep final : public QUndoCommand {
public:
    using Restore = std::function<void(const Value&)>;

    ReshapeStep(Value before, Value after, Restore restore, int merge_key = -1)
        : before_(std::move(before)), after_(std::move(after)), restore_(std::move(restore)),
          merge_key_(merge_key)
    {
    }

    int id() const override { return merge_key_ < 0 ? -1 : merge_id; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = dynamic_cast<const ReshapeStep*>(other);
        if (!next || next->merge_key_ != merge_key_)
            return false;
        after_ = next->after_;
        setObsolete(after_ == before_);
        return true;
    }
    void undo() override { restore_(before_); }
    void redo() override
    {
        if (done_)
            restore_(after_);
        done_ = true;
    }

    const Value& before() const { return before_; }
    const Value& after() const { return after_; }

private:
    /// QUndoStack merges only commands of one id; the key tells the edits apart.
    static constexpr int merge_id = 1;

    Value before_;
    Value after_;
    Restore restore_;
    int merge_key_;
    bool done_ = false;
};

/// The step a scene has under way: opened with the figure's value when a drag (or a start
/// figure put in its place) begins, closed with the value it ends with. A step that changed
/// nothing goes nowhere; one that did goes on `stack` (none: nowhere).
template <class Value> class OpenStep {
public:
    using Restore = typename ReshapeStep<Value>::Restore;

    explicit OpenStep(Restore restore) : restore_(std::move(restore)) {}

    bool is_open() const { return before_.has_value(); }
    void open(const Value& now) { before_ = now; }
    void close(QUndoStack* stack, const Value& now)
    {
        if (!before_)
            return;
        const Value before = *std::exchange(before_, std::nullopt);
        if (stack && !(before == now))
            stack->push(new ReshapeStep<Value>(before, now, restore_));
    }

private:
    Restore restore_;
    std::optional<Value> before_;
};

/// Runs `steps`, and whatever steps they push go on `stack` as one, undone and redone
/// together. When they push none, no step is left: an empty one would undo nothing.
inline void as_one_step(QUndoStack& stack, const QString& text, const std::function<void()>& steps)
{
    stack.beginMacro(text);
    steps();
    stack.endMacro();
    const QUndoCommand* gathered = stack.command(stack.index() - 1);
    if (gathered && gathered->childCount() == 0) {
        // The stack undoes a step marked obsolete by taking it off, and gives no other way.
        const_cast<QUndoCommand*>(gathered)->setObsolete(true);
        stack.undo();
    }
}

} // namespace zukei
