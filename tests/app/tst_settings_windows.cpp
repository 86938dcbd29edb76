// On Windows the viewer's choices and the language chosen go to the registry, under
// HKEY_CURRENT_USER\Software\zukei, and are read from there at the next start; no settings file
// is written. The suite runs in a wine prefix of the test tree's own, whose key it empties
// before and after each case.

#include "app/language.h"
#include "app/settings.h"
#include "window/view_choices.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace zukei;

namespace {

/// The program's key, read without the program's own code.
const QString registry_key = QStringLiteral("HKEY_CURRENT_USER\\Software\\zukei\\zukei");

// clear() takes away the values and the groups below the key. sync() carries this out now, so that
// the program's settings, opened later in the case, find the key empty.
void clear_registry()
{
    QSettings key(registry_key, QSettings::NativeFormat);
    key.clear();
    key.sync();
}

} // namespace

// Each direction is tested against a plain QSettings on registry_key: the program writes and the
// plain one reads, or the other way round. A key misspelt in the same way in the program's reading
// and writing would otherwise go unnoticed.
class TestSettingsWindows : public QObject {
    Q_OBJECT

private slots:
    // Clearing beforehand removes what a run broken off midway left behind. cleanup() also runs
    // after a failed case.
    void init() { clear_registry(); }
    void cleanup() { clear_registry(); }
    void the_settings_are_the_registrys();
    void the_choices_are_written_to_the_registry();
    void the_registry_gives_the_choices_back();
    void a_value_out_of_range_gives_the_default();
    void no_settings_file_is_written();
};

void TestSettingsWindows::the_settings_are_the_registrys()
{
    const std::unique_ptr<QSettings> settings = new_settings();
    QVERIFY(settings);
    QCOMPARE(settings->format(), QSettings::NativeFormat);
    QCOMPARE(settings->status(), QSettings::NoError);
    // For a registry key fileName() puts a backslash before the root's name, so one is added to
    // registry_key. Case is ignored because the registry does not tell key names apart by it.
    QVERIFY2(
        settings->fileName().compare(QStringLiteral("\\") + registry_key, Qt::CaseInsensitive) == 0,
        qPrintable(settings->fileName()));
}

void TestSettingsWindows::the_choices_are_written_to_the_registry()
{
    {
        // The settings are destroyed at the end of the block, so their changes are in the registry
        // before the key is read below.
        const std::unique_ptr<QSettings> settings = new_settings();
        QVERIFY(settings);
        ViewChoices choices;
        choices.grid = true;
        choices.zoom_percent = 150;
        choices.full_screen = true;
        choices.picture_folder = QStringLiteral("C:/Users/pupil/Pictures/zukei");
        write_view_choices(*settings, choices);
        save_language(*settings, Language::English);
    }
    QSettings key(registry_key, QSettings::NativeFormat);
    QCOMPARE(key.value(QStringLiteral("view/grid")).toBool(), true);
    QCOMPARE(key.value(QStringLiteral("view/zoom_percent")).toInt(), 150);
    QCOMPARE(key.value(QStringLiteral("view/full_screen")).toBool(), true);
    QCOMPARE(key.value(QStringLiteral("pictures/folder")).toString(),
             QStringLiteral("C:/Users/pupil/Pictures/zukei"));
    QCOMPARE(key.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    // The program's keys, and no others.
    QStringList keys = key.allKeys();
    // Both lists are sorted because only their content matters here, not the order in which the
    // registry gives its keys. Four choices were changed from their defaults, yet all the kept
    // keys must be there, so the defaults are written as well.
    keys.sort();
    QStringList kept = kept_setting_keys();
    kept.sort();
    QCOMPARE(keys, kept);
}

void TestSettingsWindows::the_registry_gives_the_choices_back()
{
    {
        // The plain key is closed before new_settings() runs, so that the values are already
        // stored when the program reads them.
        QSettings key(registry_key, QSettings::NativeFormat);
        key.setValue(QStringLiteral("view/grid"), true);
        key.setValue(QStringLiteral("view/zoom_percent"), 250);
        key.setValue(QStringLiteral("language"), QStringLiteral("ja"));
    }
    const std::unique_ptr<QSettings> settings = new_settings();
    QVERIFY(settings);
    const ViewChoices choices = read_view_choices(*settings);
    QCOMPARE(choices.grid, true);
    QCOMPARE(choices.zoom_percent, 250);
    // This value and the picture folder were not stored, so they must come back as the defaults.
    QCOMPARE(choices.full_screen, false);
    QCOMPARE(choices.picture_folder, QString());
    QCOMPARE(saved_language(*settings), std::optional(Language::Japanese));
}

void TestSettingsWindows::a_value_out_of_range_gives_the_default()
{
    {
        QSettings key(registry_key, QSettings::NativeFormat);
        // 170 lies between 150 and 200, which other cases use, but it is not moved to either of
        // them: the zoom falls back to 100. An unknown language code counts as no language chosen,
        // not as one of the known ones.
        key.setValue(QStringLiteral("view/zoom_percent"), 170);
        key.setValue(QStringLiteral("language"), QStringLiteral("fr"));
    }
    const std::unique_ptr<QSettings> settings = new_settings();
    QVERIFY(settings);
    QCOMPARE(read_view_choices(*settings).zoom_percent, 100);
    QCOMPARE(saved_language(*settings), std::nullopt);
}

void TestSettingsWindows::no_settings_file_is_written()
{
    {
        const std::unique_ptr<QSettings> settings = new_settings();
        QVERIFY(settings);
        ViewChoices choices;
        choices.grid = true;
        write_view_choices(*settings, choices);
        // Forces the write now and lets its status be checked; without it the search for files
        // could come before anything was written.
        settings->sync();
        QCOMPARE(settings->status(), QSettings::NoError);
    }
    // Two places are searched: the path the program itself names, and the one Qt would pick for an
    // INI file of this user. The QSettings made below only works out that name; making it creates
    // no file.
    QVERIFY2(!QFileInfo::exists(settings_path()), qPrintable(settings_path()));
    const QString ini = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                  QStringLiteral("zukei"), QStringLiteral("zukei"))
                            .fileName();
    QVERIFY2(!QFileInfo::exists(ini), qPrintable(ini));
}

// No case makes a window, so the suite runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestSettingsWindows)
#include "tst_settings_windows.moc"
