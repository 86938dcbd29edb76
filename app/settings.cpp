#include "app/settings.h"

#include "app/language.h"
#include "window/view_choices.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace zukei {

namespace {

/// A line that gives one of the kept keys is far shorter; a longer one is read no further.
constexpr qint64 longest_kept_line = 1024;

/// What a settings file holds of the kept keys.
struct KeptLines {
    /// The sections that give a kept key, in the order the file first gives them ("" for
    /// General), and for each the "key=value" lines of its kept keys, values as written.
    QByteArrayList sections;
    QByteArrayList lines;
    /// Whether the file holds anything else but blank lines and comments.
    bool others = false;

    void add(const QByteArray& section, const QByteArray& line)
    {
        qsizetype at = sections.indexOf(section);
        if (at < 0) {
            sections << section;
            lines << QByteArray();
            at = sections.size() - 1;
        }
        lines[at] += line + '\n';
    }
    /// The kept lines as a file of QSettings's INI format.
    QByteArray text() const
    {
        QByteArray text;
        for (qsizetype i = 0; i < sections.size(); ++i) {
            // QSettings finds a key of a group only in its group's section.
            text += '[' + (sections[i].isEmpty() ? QByteArrayLiteral("General") : sections[i]) +
                    "]\n" + lines[i];
        }
        return text;
    }
};

/// Reads `file` as QSettings's INI format, line by line, keeping only the lines of `keys`
/// ("group/key" for a key in a group, given in the section [group]).
KeptLines kept_lines(QFile& file, const QStringList& keys)
{
    KeptLines kept;
    // The current section; empty in General. A section whose header is too long to read holds
    // no kept key: its name is no group's.
    QByteArray section;
    while (!file.atEnd()) {
        QByteArray line = file.readLine(longest_kept_line);
        if (line.isEmpty())
            break;
        if (!line.endsWith('\n') && !file.atEnd()) {
            if (line.trimmed().startsWith('['))
                section = QByteArrayLiteral("\n");
            kept.others = true;
            while (!file.atEnd()) {
                const QByteArray rest = file.readLine(longest_kept_line);
                if (rest.isEmpty() || rest.endsWith('\n'))
                    break;
            }
            continue;
        }
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            const QByteArray name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            section = name.compare("general", Qt::CaseInsensitive) == 0 ? QByteArray() : name;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray full_key = section.isEmpty() ? key : section + '/' + key;
        if (equals < 0 || !keys.contains(QString::fromUtf8(full_key))) {
            kept.others = true;
            continue;
        }
        kept.add(section, key + '=' + line.mid(equals + 1));
    }
    return kept;
}

/// Whether `path` exists and is something else than a regular file, its link's target if it
/// is a symbolic link (a dangling link gives a new file, as before).
bool no_regular_file(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

bool write_whole(const QString& path, const QByteArray& text)
{
    // Through a symbolic link into its target, the file's permissions kept, as QSettings
    // itself writes.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

} // namespace

QString settings_path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zukei/zukei.conf");
}

QStringList kept_setting_keys()
{
    return view_choice_keys() << language_setting_key();
}

std::unique_ptr<QSettings> open_settings_file(const QString& path)
{
    // QSettings takes this lock to write; it would block opening a FIFO there too.
    if (no_regular_file(path) || no_regular_file(path + QStringLiteral(".lock")))
        return nullptr;
    QFile file(path);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const qint64 size = file.size();
        const KeptLines kept = kept_lines(file, kept_setting_keys());
        file.close();
        if ((size > largest_settings_file || kept.others) && !write_whole(path, kept.text()) &&
            size > largest_settings_file)
            return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

std::unique_ptr<QSettings> new_settings()
{
    const auto native = [] {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("zukei"), QStringLiteral("zukei"));
    };
#if defined(Q_OS_WASM)
    // In the browser Qt keeps the choices in the page's local storage: there is no file to
    // check, and no school's defaults beneath it.
    return native();
#elif defined(Q_OS_WIN)
    // Windows keeps them in the registry (HKEY_CURRENT_USER\Software\zukei\zukei, over the
    // school's defaults in HKEY_LOCAL_MACHINE\Software\zukei), where no FIFO, device or other
    // program's file can stand in their place: nothing to check.
    return native();
#else
    std::unique_ptr<QSettings> checked = open_settings_file(settings_path());
    if (!checked)
        return nullptr;
    // The school's defaults for every account (/etc/xdg/zukei/zukei.conf, or the folders of
    // XDG_CONFIG_DIRS) come as Qt's fallbacks beneath the user's own file, which Qt reads
    // from the same place. A fallback that is no regular file is not read at all: the user's
    // file alone then.
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : folders.mid(1)) {
        for (const QString& name :
             {QStringLiteral("/zukei/zukei.conf"), QStringLiteral("/zukei.conf")}) {
            if (no_regular_file(folder + name))
                return checked;
        }
    }
    checked.reset();
    return native();
#endif
}

} // namespace zukei
