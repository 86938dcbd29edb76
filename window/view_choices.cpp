/*
 * Keeps the view choices in the settings and shares one current set within the program. Reading
 * checks flags and numbers one by one, so a damaged value costs only its own default.
 * SharedViewChoices reads once when made; after that, set() is the way in, and it stores a changed
 * set, writes it and then emits changed(). A new choice needs a key, a place in view_choice_keys()
 * and a line in both the read and the write function.
 */
#include "window/view_choices.h"

#include <QSettings>

#include <algorithm>
#include <cstddef>

namespace zukei {

namespace {

// These names are what the stored values are found by: under a changed name, a choice saved
// earlier is no longer read.
const QString grid_key = QStringLiteral("view/grid");
const QString zoom_key = QStringLiteral("view/zoom_percent");
const QString full_screen_key = QStringLiteral("view/full_screen");
const QString measurements_key = QStringLiteral("view/measurements");
const QString picture_folder_key = QStringLiteral("pictures/folder");
const QString frame_ms_key = QStringLiteral("view/frame_ms");
const QString manual_presses_key = QStringLiteral("view/manual_presses");
const QString turn_direction_key = QStringLiteral("view/turn_direction");
const QString clockwise_key = QStringLiteral("view/clockwise");

/// `value` as a flag when it is plainly one ("true", "false", 1, 0); otherwise `fallback`.
bool flag(const QVariant& value, bool fallback)
{
    // Compared as text, because a settings file may give back a flag as a string, a bool or a
    // number. " TRUE " is true, while "2", "yes" and a missing key, which reads as empty text,
    // give the fallback.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

/// `value` as a whole number when it is one of `allowed`; otherwise `fallback`.
template <std::size_t n>
int one_of(const QVariant& value, const std::array<int, n>& allowed, int fallback)
{
    // toInt() returns 0 for text that is no number, and `ok` tells that from a real 0. So "abc"
    // and "12.5" give the fallback even where 0 is allowed.
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok && std::find(allowed.begin(), allowed.end(), number) != allowed.end() ? number
                                                                                    : fallback;
}

} // namespace

QStringList view_choice_keys()
{
    return {grid_key,           zoom_key,      full_screen_key,
            picture_folder_key, frame_ms_key,  manual_presses_key,
            turn_direction_key, clockwise_key, measurements_key};
}

ViewChoices read_view_choices(const QSettings& settings)
{
    const ViewChoices defaults;
    // A store with an access or format error is not read at all, so the choices are then the
    // defaults throughout.
    if (settings.status() != QSettings::NoError)
        return defaults;
    ViewChoices choices;
    choices.grid = flag(settings.value(grid_key), defaults.grid);
    choices.full_screen = flag(settings.value(full_screen_key), defaults.full_screen);
    choices.measurements = flag(settings.value(measurements_key), defaults.measurements);
    choices.zoom_percent = one_of(settings.value(zoom_key), zoom_steps, defaults.zoom_percent);
    // Taken as it stands, with no test that the folder exists; a missing key gives an empty
    // string.
    choices.picture_folder = settings.value(picture_folder_key).toString();
    choices.frame_ms = one_of(settings.value(frame_ms_key), frame_pauses, defaults.frame_ms);
    choices.manual_presses =
        one_of(settings.value(manual_presses_key), manual_press_counts, defaults.manual_presses);
    choices.turn_direction = flag(settings.value(turn_direction_key), defaults.turn_direction);
    choices.clockwise = flag(settings.value(clockwise_key), defaults.clockwise);
    return choices;
}

void write_view_choices(QSettings& settings, const ViewChoices& choices)
{
    // With a read-only store the choices last only as long as the program runs.
    if (!settings.isWritable())
        return;
    settings.setValue(grid_key, choices.grid);
    settings.setValue(zoom_key, choices.zoom_percent);
    settings.setValue(full_screen_key, choices.full_screen);
    settings.setValue(measurements_key, choices.measurements);
    settings.setValue(picture_folder_key, choices.picture_folder);
    settings.setValue(frame_ms_key, choices.frame_ms);
    settings.setValue(manual_presses_key, choices.manual_presses);
    settings.setValue(turn_direction_key, choices.turn_direction);
    settings.setValue(clockwise_key, choices.clockwise);
    // Written out now, not at some later turn of the event loop, so that the choices outlast a
    // sudden end.
    settings.sync();
}

SharedViewChoices::SharedViewChoices(QSettings* settings, QObject* parent)
    : QObject(parent), settings_(settings)
{
    // Null settings are allowed: the choices start as constructed and set() still shares them, but
    // nothing is stored.
    if (settings_)
        choices_ = read_view_choices(*settings_);
}

void SharedViewChoices::set(const ViewChoices& choices)
{
    // An equal set causes no write and no signal, so a receiver of changed() that passes the same
    // choices back does not start a loop.
    if (choices == choices_)
        return;
    choices_ = choices;
    if (settings_)
        write_view_choices(*settings_, choices_);
    // Emitted last, when the member and the store already hold the new choices.
    emit changed(choices_);
}

} // namespace zukei
