// The settings file as the program finds it: what is no regular file is never opened (a FIFO
// would hold the program up before its first window), and a file grown large or full of keys
// that are not the program's is read for its own keys and written back with those alone (each
// change would otherwise write it all again). Every run has a settings folder of its own
// (XDG_CONFIG_HOME), made afresh for each case.

#include "app/language.h"
#include "app/settings.h"
#include "window/view_choices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace zukei;

// The data tables below pass these two types through QMetaType in addColumn and QFETCH. The macro
// specialises a template of Qt's own, so it stands at global scope, outside zukei and the unnamed
// namespace.
Q_DECLARE_METATYPE(zukei::ViewChoices)
Q_DECLARE_METATYPE(std::optional<zukei::Language>)

namespace {

/// The keys the program writes, as the file spells them.
const QStringList own_keys{"language",
                           "pictures/folder",
                           "view/clockwise",
                           "view/frame_ms",
                           "view/full_screen",
                           "view/grid",
                           "view/manual_presses",
                           "view/measurements",
                           "view/turn_direction",
                           "view/zoom_percent"};

/// The small file the program leaves: only its own keys, a line each.
constexpr qint64 small_file = 256;

// Replaces the file at path with content. The bytes are on disk when this returns, because the
// QFile closes as it goes out of scope. A failed check here leaves this function only: the case is
// marked as failed, but the caller runs on.
void write_file(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray other_keys(int count, const char* section)
{
    QByteArray text = QByteArray("[") + section + "]\n";
    for (int i = 0; i < count; ++i)
        text += "key_" + QByteArray::number(i) + "=a value that the program never wrote\n";
    return text;
}

/// Opens the write end of the FIFOs it is given once a reader has waited on one for a while,
/// so that a reader that should never have opened it comes back, and says so.
class FifoWatch {
public:
    // The thread starts in the initialiser list and holds its own copy of the paths, so the
    // caller's list may change or go away. With an empty list it only sleeps, and stop() then
    // gives false.
    explicit FifoWatch(QStringList fifos)
        : thread_([this, fifos = std::move(fifos)] {
              const auto start = std::chrono::steady_clock::now();
              while (!done_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  // For the first two seconds the FIFOs are left alone, so a quick run ends
                  // without the watch touching them. After that they are tried again about every
                  // 20 ms until stop() is called.
                  if (std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
                      continue;
                  for (const QString& fifo : fifos) {
                      // Succeeds only while a reader is blocked in open().
                      const int fd =
                          ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) {
                          // The open has already let the reader's own open() return. Closing at
                          // once leaves the reader with end of file instead of a wait for data.
                          blocked_ = true;
                          ::close(fd);
                      }
                  }
              }
          })
    {
    }
    // A std::thread destroyed while still joinable ends the process, so a case that returns early
    // on a failed check still has to join here.
    ~FifoWatch() { stop(); }
    /// Whether a reader blocked on one of the FIFOs.
    bool stop()
    {
        // The flag is set before the join, or the loop would not end; the wait is then about one
        // sleep of 20 ms. blocked_ is read after the join, when the thread can no longer change
        // it. The joinable() test allows a second call, which the destructor makes after an
        // explicit stop().
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return blocked_;
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> blocked_{false};
    // Declared last because members are initialised in the order of declaration: the thread reads
    // both flags as soon as it starts, so they must exist before it.
    std::thread thread_;
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void what_is_no_regular_file_is_never_opened_data();
    void what_is_no_regular_file_is_never_opened();
    void a_link_to_a_file_is_read_and_written_through();
    void keeps_only_its_own_keys_data();
    void keeps_only_its_own_keys();
    void a_file_of_its_own_keys_is_left_as_it_is();
    void the_kept_keys_are_all_the_program_writes();
    void system_defaults_come_beneath_the_users_own();

private:
    // The folder is deleted with all it holds when the test object is destroyed. folder_ and path_
    // are fixed names inside it, set once in initTestCase().
    QTemporaryDir home_;
    QString folder_;
    QString path_;
};

// Runs once before the first case, so XDG_CONFIG_HOME already points into the temporary folder
// when new_settings() is first called. Otherwise the cases would work on the settings of whoever
// runs them.
void TestSettings::initTestCase()
{
    QVERIFY(home_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.path()));
    folder_ = home_.filePath(QStringLiteral("zukei"));
    path_ = folder_ + QStringLiteral("/zukei.conf");
}

// Qt Test calls this before each case and before each row of a data table, so no row sees the
// files of the one before. removeRecursively() deletes a link itself and does not follow it, so
// what the links point to outside is untouched. "elsewhere" holds the targets of links and lies
// beside the settings folder, not in it.
void TestSettings::init()
{
    QDir(folder_).removeRecursively();
    QDir(home_.filePath(QStringLiteral("elsewhere"))).removeRecursively();
    QVERIFY(QDir().mkpath(folder_));
    QVERIFY(QDir().mkpath(home_.filePath(QStringLiteral("elsewhere"))));
}

// A row carries just the name of a kind. The object cannot be made here, because this runs once,
// ahead of init(), which empties the folders for each row.
void TestSettings::what_is_no_regular_file_is_never_opened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a FIFO") << "link to fifo";
    QTest::newRow("FIFO as the lock file") << "fifo lock";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a folder") << "link to folder";
    QTest::newRow("device, through a link") << "link to device";
    QTest::newRow("socket") << "socket";
}

// Puts one object of the given kind in the way, makes the settings with the watch running, and
// then uses the choices without settings behind them. At the end the folder must hold what was put
// there and nothing more.
void TestSettings::what_is_no_regular_file_is_never_opened()
{
    QFETCH(QString, kind);
    const QString elsewhere = home_.filePath(QStringLiteral("elsewhere/thing"));
    QStringList fifos;
    // Each FIFO made is also noted for the watch, so that a wrong open of it ends as a failed
    // check and not as a hang. For a link it is the target that is noted, since both names lead to
    // the same FIFO.
    const auto make_fifo = [&fifos](const QString& path) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        fifos << path;
    };
    if (kind == QLatin1String("fifo")) {
        make_fifo(path_);
    } else if (kind == QLatin1String("link to fifo")) {
        make_fifo(elsewhere);
        QVERIFY(QFile::link(elsewhere, path_));
    } else if (kind == QLatin1String("fifo lock")) {
        // The settings file itself is regular and readable in this row. The FIFO beside it must be
        // enough to refuse the settings, since QSettings uses a lock file of this name when it
        // writes.
        write_file(path_, "[view]\ngrid=true\n");
        make_fifo(path_ + QStringLiteral(".lock"));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path_));
    } else if (kind == QLatin1String("link to folder")) {
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::link(elsewhere, path_));
    } else if (kind == QLatin1String("link to device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path_));
    } else if (kind == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path_);
        // The strict comparison leaves room for a closing zero byte, which is there already
        // because address was zeroed. A long temporary path fails here and does not run over the
        // array.
        QVERIFY(name.size() < qsizetype(sizeof address.sun_path));
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        // bind() is what creates the socket's entry at path_; the entry stays in the folder after
        // the descriptor is closed.
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    const QFileInfo before(path_);

    // The watch covers the making of the settings and nothing else: it starts just before
    // new_settings() and is stopped right after it. A FIFO wrongly opened holds the case up for
    // about two seconds, then the check on stop() fails.
    FifoWatch watch(fifos);
    const std::unique_ptr<QSettings> settings(new_settings());
    QVERIFY2(!watch.stop(), "making the settings opened the FIFO and waited for a writer");
    // No settings at all: nothing is read from there, nothing written.
    QVERIFY(!settings);
    // settings.get() is null here. The choices must then start at their defaults and still keep a
    // change in memory for the rest of the run.
    SharedViewChoices choices(settings.get());
    QCOMPARE(choices.choices(), ViewChoices{});
    choices.set({true, 150, true, {}});
    QCOMPARE(choices.choices(), (ViewChoices{true, 150, true, {}}));

    const QFileInfo after(path_);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.isDir(), before.isDir());
    if (after.isDir())
        QVERIFY(QDir(path_).isEmpty());
    // QDir::System is needed for FIFOs and sockets to be listed at all. Comparing the whole list
    // also shows that no lock file or temporary file was left behind.
    QCOMPARE(QDir(folder_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             kind == QLatin1String("fifo lock") ? QStringList({"zukei.conf", "zukei.conf.lock"})
                                                : QStringList{"zukei.conf"});
}

// The target holds two of the program's keys and some 0.9 million bytes of others. It must be read
// through the link and made small in its own place, with the link still a link; replacing path_ by
// a new file would leave the target as large as before.
void TestSettings::a_link_to_a_file_is_read_and_written_through()
{
    const QString target = home_.filePath(QStringLiteral("elsewhere/zukei.conf"));
    write_file(target, "[General]\nlanguage=en\n[view]\nzoom_percent=125\n" +
                           other_keys(20'000, "someone else's"));
    QVERIFY(QFile::link(target, path_));
    {
        // The block ends the life of the settings before the files are looked at, because
        // QSettings writes its pending changes at the latest when it is destroyed.
        const std::unique_ptr<QSettings> settings(new_settings());
        QVERIFY(settings);
        QCOMPARE(saved_language(*settings), std::optional(Language::English));
        SharedViewChoices choices(settings.get());
        QCOMPARE(choices.choices().zoom_percent, 125);
        choices.set({true, 200, false, {}});
    }
    QVERIFY(QFileInfo(path_).isSymLink());
    QCOMPARE(QFileInfo(path_).symLinkTarget(), target);
    QVERIFY(QFileInfo(target).size() <= small_file);
    QSettings written(target, QSettings::IniFormat);
    QCOMPARE(written.value("view/zoom_percent").toInt(), 200);
    QCOMPARE(written.value("language").toString(), QStringLiteral("en"));
    // set() changed a few choices, yet the full list is expected: all choices are written
    // together, and language is kept from the old file. allKeys() gives sorted names, so own_keys
    // has to stay in alphabetical order.
    QCOMPARE(written.allKeys(), own_keys);
}

void TestSettings::keeps_only_its_own_keys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ViewChoices>("choices");
    QTest::addColumn<std::optional<Language>>("language");
    // The three view values differ from the defaults, so a key that was lost shows up as a wrong
    // choice.
    const QByteArray own = "[General]\nlanguage=en\n\n[view]\nfull_screen=true\ngrid=true\n"
                           "zoom_percent=150\n";
    const ViewChoices kept{true, 150, true, {}};
    const std::optional<Language> english(Language::English);

    QTest::newRow("a few megabytes of other keys after its own")
        << own + other_keys(60'000, "other") << kept << english;
    // With its own keys at the far end, a reader that gave up after a fixed amount would miss
    // them.
    QTest::newRow("its own keys after a few megabytes of others")
        << other_keys(60'000, "other") + own << kept << english;
    // One line of 1,048,581 bytes before its line end, ahead of any section. It must be passed
    // over as a whole, with the [General] header after it still recognised.
    QTest::newRow("its own keys after a line of a megabyte")
        << QByteArray("junk=") + QByteArray(1 << 20, 'x') + "\n" + own << kept << english;
    // The [view] section comes a second time here. Its unknown key has to go, while the values
    // from the first [view] stay.
    QTest::newRow("a few other keys in a small file")
        << own + other_keys(3, "other") + "[view]\nunknown_choice=1\n"
        << kept << english;
    QTest::newRow("a line that is no key") << own + "this line has no equals sign\n"
                                           << kept << english;
    // QSettings looks for a key of a group in the group's section only.
    QTest::newRow("a key of a group spelled in the General section is not its key")
        << QByteArray("[General]\nview\\grid=true\nlanguage=en\n[view]\nzoom_percent=200\n")
        << ViewChoices{false, 200, false, {}} << english;
    QTest::newRow("quoted values, blanks and carriage returns, with others")
        << QByteArray("[General]\r\nlanguage = \"en\"\r\n[view]\r\n zoom_percent = 250\r\n"
                      "other=1\r\n")
        << ViewChoices{false, 250, false, {}} << english;
    QTest::newRow("a grid key in another section is not the grid")
        << QByteArray("[other]\ngrid=true\n[view]\nzoom_percent=125\n")
        << ViewChoices{false, 125, false, {}} << std::optional<Language>();
    // The long header still ends the section before it and begins one of its own, so grid=true
    // below it counts for nothing. The next header is read as usual and gives 300.
    QTest::newRow("a section header too long to read holds none of its keys")
        << QByteArray("[") + QByteArray(4000, 'v') + "]\ngrid=true\n[view]\nzoom_percent=300\n"
        << ViewChoices{false, 300, false, {}} << std::optional<Language>();
    QTest::newRow("a large file of other keys only")
        << other_keys(60'000, "other") << ViewChoices{} << std::optional<Language>();
}

// Starts the program's settings twice on the same file: first only reading, then with one change.
// Both times the file is read back by a plain QSettings on its path.
void TestSettings::keeps_only_its_own_keys()
{
    QFETCH(QByteArray, content);
    QFETCH(ViewChoices, choices);
    QFETCH(std::optional<Language>, language);
    write_file(path_, content);
    {
        const std::unique_ptr<QSettings> settings(new_settings());
        QVERIFY(settings);
        QCOMPARE(read_view_choices(*settings), choices);
        QCOMPARE(saved_language(*settings), language);
    }
    // Nothing was set in the block above, so the file must have shrunk merely by making and
    // closing the settings.
    QVERIFY2(QFileInfo(path_).size() <= small_file,
             qPrintable(QString::number(QFileInfo(path_).size())));
    for (const QString& key : QSettings(path_, QSettings::IniFormat).allKeys())
        QVERIFY2(own_keys.contains(key), qPrintable(key));

    // A change writes the small file again, the other choices kept.
    {
        const std::unique_ptr<QSettings> settings(new_settings());
        QVERIFY(settings);
        SharedViewChoices shared(settings.get());
        ViewChoices changed = choices;
        // Only the grid is turned over, for example from false to true in the row with 250
        // percent. The 250 and the language must then come back unchanged.
        changed.grid = !changed.grid;
        shared.set(changed);
    }
    QVERIFY(QFileInfo(path_).size() <= small_file);
    QSettings written(path_, QSettings::IniFormat);
    for (const QString& key : written.allKeys())
        QVERIFY2(own_keys.contains(key), qPrintable(key));
    ViewChoices changed = choices;
    changed.grid = !changed.grid;
    QCOMPARE(read_view_choices(written), changed);
    QCOMPARE(saved_language(written), language);
}

void TestSettings::a_file_of_its_own_keys_is_left_as_it_is()
{
    // QSettings drops comment lines when it writes a file, so the bytes would differ after a
    // rewrite. The time of change is compared too, for a rewrite that gave the same bytes.
    const QByteArray content = "[General]\nlanguage=ja\n\n; a comment\n[view]\ngrid=true\n";
    write_file(path_, content);
    const QDateTime written = QFileInfo(path_).lastModified();
    {
        const std::unique_ptr<QSettings> settings(new_settings());
        QVERIFY(settings);
        QCOMPARE(read_view_choices(*settings).grid, true);
    }
    QFile file(path_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QCOMPARE(QFileInfo(path_).lastModified(), written);
}

// Ties three lists together: what is written, what kept_setting_keys() names and what own_keys
// spells out. A new setting has to be added to all of them; one missing from the kept keys would
// be dropped as foreign.
void TestSettings::the_kept_keys_are_all_the_program_writes()
{
    {
        const std::unique_ptr<QSettings> settings(new_settings());
        QVERIFY(settings);
        write_view_choices(*settings, {true, 125, true, QStringLiteral("/tmp")});
        save_language(*settings, Language::English);
    }
    QStringList kept = kept_setting_keys();
    kept.sort();
    QCOMPARE(QSettings(path_, QSettings::IniFormat).allKeys(), kept);
    QCOMPARE(kept, own_keys);
}

// A school's technician sets the grid for every account; a pupil's own choice wins over it, and
// what the pupil changes goes to the pupil's file alone.
void TestSettings::system_defaults_come_beneath_the_users_own()
{
    const QString system = home_.filePath(QStringLiteral("elsewhere/xdg"));
    QVERIFY(QDir().mkpath(system + QStringLiteral("/zukei")));
    write_file(system + QStringLiteral("/zukei/zukei.conf"),
               "[view]\ngrid=true\nzoom_percent=150\n");
    const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));
    write_file(path_, "[view]\nzoom_percent=200\n");
    {
        const std::unique_ptr<QSettings> settings = new_settings();
        QVERIFY(settings);
        const ViewChoices choices = read_view_choices(*settings);
        // The user's file has no grid, so the system file's true shows through. Zoom stands in
        // both, and the user's 200 wins over 150.
        QVERIFY(choices.grid);
        QCOMPARE(choices.zoom_percent, 200);
        write_view_choices(*settings, {false, 125, false, {}});
    }
    QFile system_file(system + QStringLiteral("/zukei/zukei.conf"));
    QVERIFY(system_file.open(QIODevice::ReadOnly));
    QCOMPARE(system_file.readAll(), QByteArray("[view]\ngrid=true\nzoom_percent=150\n"));
    // The grid reads false only because that false was written out to the user's file. If a
    // default value were left out there, the system file's true would come back.
    QCOMPARE(read_view_choices(*new_settings()), (ViewChoices{false, 125, false, {}}));
    // If the variable was unset before, it is now set but empty, which the XDG rules treat as the
    // same.
    qputenv("XDG_CONFIG_DIRS", before);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
