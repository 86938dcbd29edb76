#include "tests/exerciser/pixmap_names.h"

#include <QPixmapCache>
#include <QSet>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <utility>

namespace {

/// The names the cache holds pictures under, as far as they were given through `insert`.
QSet<QString>& given_names()
{
    static QSet<QString> names;
    return names;
}

} // namespace

// Qt's own QPixmapCache::insert (this definition in the executable stands in for the GUI
// library's for the calls of the other libraries, the widget styles'), noting the name.
bool QPixmapCache::insert(const QString& key, const QPixmap& pixmap)
{
    using Insert = bool (*)(const QString&, const QPixmap&);
    static const Insert qt_insert = [] {
        constexpr const char* name = "_ZN12QPixmapCache6insertERK7QStringRK7QPixmap";
        void* found = dlvsym(RTLD_NEXT, name, "Qt_6");
        if (!found)
            found = dlsym(RTLD_NEXT, name);
        if (!found) {
            std::fprintf(stderr, "exerciser: Qt's QPixmapCache::insert not found\n");
            std::abort();
        }
        return reinterpret_cast<Insert>(found);
    }();
    // A name is held only where the insertion took (never off the GUI thread, where the cache
    // refuses it).
    const bool inserted = qt_insert(key, pixmap);
    if (inserted)
        given_names().insert(key);
    return inserted;
}

namespace zukei::exerciser {

void empty_pixmap_cache()
{
    // Removed by its name, a picture takes its name with it.
    for (const QString& name : std::as_const(given_names()))
        QPixmapCache::remove(name);
    given_names().clear();
    QPixmapCache::clear();
}

} // namespace zukei::exerciser
