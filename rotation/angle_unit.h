#pragma once

#include <QObject>

class QLabel;
class QLineEdit;

namespace zukei {

/// The unit "°" at the right end of the angle box, in the box's font, so that it grows with
/// the box at every scale. While it shows, the box's text keeps clear of it; hidden, the box is
/// exactly as it was.
class AngleUnit : public QObject {
    Q_OBJECT

public:
    explicit AngleUnit(QLineEdit& box);

    bool shown() const { return shown_; }
    void set_shown(bool shown);
    const QLabel& label() const { return *label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QLineEdit& box_;
    QLabel* label_;
    bool shown_ = false;
};

} // namespace zukei
