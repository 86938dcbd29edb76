#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace zukei {

/// The file the viewer's choices are kept in: zukei/zukei.conf in the desktop's folder for
/// settings (~/.config, or XDG_CONFIG_HOME where that is set).
QString settings_path();

/// Every key the program keeps there: the view's choices (grid, zoom, full screen) and the
/// language chosen in the menu. Nothing else survives a start.
QStringList kept_setting_keys();

/// The largest settings file read as it is, in bytes. The program's own keys take well under
/// a hundred; a larger file has been written by something else.
inline constexpr qint64 largest_settings_file = 64 * 1024;

/// The settings at `settings_path()`, over the system-wide defaults a school puts in
/// /etc/xdg/zukei/zukei.conf (the folders of XDG_CONFIG_DIRS); every QSettings of the program
/// is made here. On Windows they are the registry's HKEY_CURRENT_USER\Software\zukei\zukei,
/// over HKEY_LOCAL_MACHINE\Software\zukei\zukei and ...\zukei\OrganizationDefaults (Qt's
/// fallbacks), and none of the file's checks below applies.
///
/// A path that exists but is no regular file (a FIFO, a device, a folder, a socket, also
/// through a symbolic link), or whose lock file is no regular file, is ignored: nothing is
/// opened, so nothing can block; the result is null, which gives the defaults and writes
/// nothing. A symbolic link to a regular file is read and written through.
///
/// A file larger than `largest_settings_file`, or with keys the program does not know, is
/// read line by line for its kept keys (never parsed whole by QSettings) and written back
/// with those alone, so that each later change writes a few lines. When it cannot be written
/// back, a small one is read as it is (its changes cannot be stored either), and a large one
/// is ignored as above.
std::unique_ptr<QSettings> new_settings();

/// `new_settings()` for the file at `path`.
std::unique_ptr<QSettings> open_settings_file(const QString& path);

} // namespace zukei
