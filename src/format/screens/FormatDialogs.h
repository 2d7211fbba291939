#pragma once
// The five formatting dialogs of the results screen. Each is created
// (not yet shown) as a window of `owner`; show it with ShowCentred(). Each
// reads its choices from State() and writes them back when confirmed.
class QWidget;

namespace lq {

class FormatDialog;

FormatDialog* NewFormatHeading(QWidget* owner);
FormatDialog* NewFormatBackground(QWidget* owner);
FormatDialog* NewFormatClipArt(QWidget* owner);
FormatDialog* NewFormatPuzzColor(QWidget* owner);
FormatDialog* NewAddLink(QWidget* owner);

} // namespace lq
