#pragma once
// The font list the teacher chooses from: family names as a web page names
// them.
#include <QStringList>

namespace lq {

// Each family once, by its family name alone, in display order. The font
// database names a family "C059 [urw]" when several foundries make one of
// that name; no browser knows a font by that name, so the foundry goes.
QStringList FontFamilyChoices(const QStringList& families);

} // namespace lq
