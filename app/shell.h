#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace zukei {

class Form1;
class Form2;
class Form3;
class Form4;
class MovementScreen;
class Pacer;

/// Application-wide settings the program starts with, before any window is made.
void prepare_application();

/// The program's four windows and the moves between them. At most one window is visible
/// at a time; windows are created once and then only shown and hidden until the end.
class Shell : public QObject {
    Q_OBJECT

public:
    explicit Shell(Pacer& pacer);
    ~Shell() override;

    /// Start-up: the opening screen and the hidden translation screen are created, then the
    /// opening screen is shown.
    void start();

    /// Closes the four windows in order, each at most once, and ends the program.
    void close_all();
    bool ended() const { return ended_; }

    Form1& form1() { return *form1_; }
    Form2& form2() { return *form2_; }
    /// The rotation and reflection screens, once they have been shown; null before.
    Form3* form3() { return form3_.get(); }
    Form4* form4() { return form4_.get(); }

signals:
    /// Every window is closed; the program ends.
    void program_ended();

private:
    void show_screen(int movement);
    MovementScreen& screen(int movement);
    void adopt(MovementScreen& screen);

    Pacer& pacer_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    bool ended_ = false;
};

} // namespace zukei
