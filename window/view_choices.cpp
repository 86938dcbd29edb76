#include "window/view_choices.h"

#include <QSettings>

#include <algorithm>

namespace zukei {

namespace {

const QString grid_key = QStringLiteral("view/grid");
const QString zoom_key = QStringLiteral("view/zoom_percent");
const QString full_screen_key = QStringLiteral("view/full_screen");
const QString picture_folder_key = QStringLiteral("pictures/folder");
const QString predict_key = QStringLiteral("lesson/predict");
const QString fit_figure_key = QStringLiteral("lesson/fit_figure");

/// `value` as a flag when it is plainly one ("true", "false", 1, 0); otherwise `fallback`.
bool flag(const QVariant& value, bool fallback)
{
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

} // namespace

QStringList view_choice_keys()
{
    return {grid_key, zoom_key, full_screen_key, picture_folder_key, predict_key, fit_figure_key};
}

ViewChoices read_view_choices(const QSettings& settings)
{
    const ViewChoices defaults;
    if (settings.status() != QSettings::NoError)
        return defaults;
    ViewChoices choices;
    choices.grid = flag(settings.value(grid_key), defaults.grid);
    choices.full_screen = flag(settings.value(full_screen_key), defaults.full_screen);
    choices.predict = flag(settings.value(predict_key), defaults.predict);
    choices.fit_figure = flag(settings.value(fit_figure_key), defaults.fit_figure);
    bool ok = false;
    const int zoom = settings.value(zoom_key).toString().trimmed().toInt(&ok);
    choices.zoom_percent =
        ok && std::find(zoom_steps.begin(), zoom_steps.end(), zoom) != zoom_steps.end()
            ? zoom
            : defaults.zoom_percent;
    choices.picture_folder = settings.value(picture_folder_key).toString();
    return choices;
}

void write_view_choices(QSettings& settings, const ViewChoices& choices)
{
    if (!settings.isWritable())
        return;
    settings.setValue(grid_key, choices.grid);
    settings.setValue(zoom_key, choices.zoom_percent);
    settings.setValue(full_screen_key, choices.full_screen);
    settings.setValue(picture_folder_key, choices.picture_folder);
    settings.setValue(predict_key, choices.predict);
    settings.setValue(fit_figure_key, choices.fit_figure);
    settings.sync();
}

SharedViewChoices::SharedViewChoices(QSettings* settings, QObject* parent)
    : QObject(parent), settings_(settings)
{
    if (settings_)
        choices_ = read_view_choices(*settings_);
}

void SharedViewChoices::set(const ViewChoices& choices)
{
    if (choices == choices_)
        return;
    choices_ = choices;
    if (settings_)
        write_view_choices(*settings_, choices_);
    emit changed(choices_);
}

} // namespace zukei
