#pragma once
// Openers of the list screens inside the lists subsystem.
class QWidget;

namespace lq {

// The rename window of the list editor, over `editor`, not yet shown.
QWidget* NewChangeListName(QWidget* editor);

} // namespace lq
