#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QSettings;

namespace zukei {

/// The zoom steps, in per cent of the designed size.
inline constexpr std::array<int, 6> zoom_steps{100, 125, 150, 200, 250, 300};

/// The pauses between the frames of an animation, in milliseconds: ゆっくり, ふつう, はやい.
inline constexpr std::array<int, 3> frame_pauses{140, 70, 35};

/// How many presses of a manual button take a movement through: as designed, or fewer.
inline constexpr std::array<int, 3> manual_press_counts{30, 10, 5};

/// The viewer's choices: the same on every window, and remembered between runs. The figure
/// itself is never among them.
struct ViewChoices {
    bool grid = false;
    /// One of `zoom_steps`.
    int zoom_percent = 100;
    bool full_screen = false;
    /// The folder the last picture was saved in; empty for the desktop's Pictures folder.
    QString picture_folder;
    /// One of `frame_pauses`.
    int frame_ms = 70;
    /// One of `manual_press_counts`.
    int manual_presses = 30;
    /// The rotation shows which way it turns: arrowheads on its traces, the unit in the angle
    /// box and the angle reached so far.
    bool turn_direction = false;
    /// The rotation turns clockwise.
    bool clockwise = false;
    /// The measurements and marks on the movement screens (計測).
    bool measurements = false;

    friend bool operator==(const ViewChoices&, const ViewChoices&) = default;
};

/// The keys the choices are stored under.
QStringList view_choice_keys();

/// The choices stored in `settings`; the default for each one missing, unreadable or out of
/// range, and all defaults when the file cannot be read at all.
ViewChoices read_view_choices(const QSettings& settings);

/// Stores `choices`; a store that cannot be written is left as it is, silently.
void write_view_choices(QSettings& settings, const ViewChoices& choices);

/// The choices the windows share. A window that changes one writes it here; the others take
/// them when they are next shown. With settings, every change is stored there too.
class SharedViewChoices : public QObject {
    Q_OBJECT

public:
    /// `settings`, when given, must outlive this object; the choices start from it.
    explicit SharedViewChoices(QSettings* settings = nullptr, QObject* parent = nullptr);

    const ViewChoices& choices() const { return choices_; }
    void set(const ViewChoices& choices);

signals:
    void changed(const ViewChoices& choices);

private:
    QSettings* settings_;
    ViewChoices choices_;
};

} // namespace zukei
