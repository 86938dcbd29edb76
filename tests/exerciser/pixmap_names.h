#pragma once

namespace zukei::exerciser {

/// Empties Qt's pixmap cache, the names of its pictures included, as a new process has it.
///
/// The widget styles keep each picture of a control under a name made of the control's state,
/// size and palette (`QPalette::cacheKey`, new for every widget made). Qt 6.4 keeps a name
/// after its picture has left the cache, evicted or cleared, until the same name is asked for
/// again. The program makes its windows once: its controls, painted again in the same state at
/// the same scale, ask for the same names, so the names stay as many as those. Each program
/// run here makes new windows, whose names nothing asks for again: some 26 names a run, 5 kB
/// of heap kept for the rest of the process and scattered through it, so that the 620 runs of
/// 160 000 events held 11 MB more resident pages (+26 %).
///
/// Only the names given from outside Qt's GUI library are seen: the widget styles', all that a
/// run leaves; the GUI library binds its own calls to the cache directly.
void empty_pixmap_cache();

} // namespace zukei::exerciser
