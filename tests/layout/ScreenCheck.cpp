/*
 * Examines live Qt widgets by their actual geometry and reports each problem as a sentence, so an
 * empty list means a pass. The layout check first picks the controls worth measuring, then tests
 * them singly, within their groups and in pairs, in window coordinates; the cover check compares a
 * window with controls of other windows in global coordinates. The remaining functions query
 * accessible names, press Tab and paint the open windows into one image. Nothing is stored between
 * calls, but they read the application's current windows and focus, so the screen has to be open
 * beforehand.
 */
#include "ScreenCheck.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <utility>

namespace lq::test {
namespace {

QString Name(const QWidget* w) {
    // An unnamed widget goes by its class name, so a message or a Tab step still points at
    // something.
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

// The program's own controls: named, shown, and not a picture or a bare container.
bool IsControl(const QWidget* w, const QWidget* window) {
    // Visibility is judged relative to the window, so a control on a hidden page is left out.
    if (w == window || !w->isVisibleTo(window))
        return false;
    const QString name = w->objectName();
    // The "qt_" prefix marks parts that Qt creates inside its own widgets, such as a scroll area's
    // viewport.
    if (name.isEmpty() || name.startsWith("qt_") || w->inherits("lq::StretchedPicture"))
        return false;
    // The match is exact: a plain QWidget is dropped, while a subclass with its own meta-object
    // passes.
    return w->metaObject() != &QWidget::staticMetaObject;
}

QRect InWindow(const QWidget* w, const QWidget* window) {
    // Controls may have different parents, and their own positions are relative to those, so they
    // are mapped to one origin before being compared.
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString Rect(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Text that does not fit its control, measured with the control's font.
QString Clipped(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        // The height of wrapped text depends on the width, so the label is asked about the width
        // it really has.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                return QString("wrapped text needs %1 px of height, has %2")
                    .arg(needed)
                    .arg(label->height());
            return {};
        }
        // The hint's width includes the label's margins. Its height is not used: one line of the
        // font has to fit, even if the label is lower than its hint.
        const QSize needed = label->sizeHint();
        if (needed.width() > label->width() || fm.height() > label->height())
            return QString("text needs %1x%2, has %3x%4")
                .arg(needed.width())
                .arg(fm.height())
                .arg(label->width())
                .arg(label->height());
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return {};
        // The '&' that marks a shortcut is not drawn, so "&Save" is measured as "Save". A push
        // button adds its margin on both sides: 40 px of text with a margin of 6 needs 52 and is
        // reported at a width of 50. Other buttons, such as tool buttons, count the text alone.
        int width = fm.horizontalAdvance(QString(button->text()).remove('&'));
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            width = button->sizeHint().width(); // the box and its gap, then the text
        else if (qobject_cast<const QPushButton*>(w))
            width += 2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        if (width > button->width() || fm.height() > button->height())
            return QString("text needs %1x%2, has %3x%4")
                .arg(width)
                .arg(fm.height())
                .arg(button->width())
                .arg(button->height());
        return {};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        const int width = fm.horizontalAdvance(group->title());
        if (width > group->width())
            return QString("title needs %1 px, has %2").arg(width).arg(group->width());
        return {};
    }
    // Only the height matters here, since a line edit scrolls text that is too long.
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (fm.height() > edit->contentsRect().height())
            return QString("a line of text needs %1 px, has %2")
                .arg(fm.height())
                .arg(edit->contentsRect().height());
    }
    return {};
}

} // namespace

QStringList LayoutProblems(QWidget* window) {
    QStringList problems;
    // Without a screen this is a null rectangle, which contains nothing, so the window is
    // reported.
    const QRect screen = window->screen() ? window->screen()->geometry() : QRect();
    if (!screen.contains(window->frameGeometry()))
        problems << QString("window %1 reaches out of the screen %2")
                        .arg(Rect(window->frameGeometry()), Rect(screen));

    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (IsControl(w, window))
            controls << w;
    for (QWidget* w : controls) {
        const QRect r = InWindow(w, window);
        if (!window->rect().contains(r))
            problems << QString("%1 at %2 reaches out of its window %3")
                            .arg(Name(w), Rect(r), Rect(window->rect()));
        if (const QString clipped = Clipped(w); !clipped.isEmpty())
            problems << QString("%1 is clipped: %2").arg(Name(w), clipped);
    }
    // A group's caption stays clear of the controls inside the group.
    for (QWidget* w : controls) {
        auto* group = qobject_cast<QGroupBox*>(w);
        if (!group || group->title().isEmpty())
            continue;
        // The strip spans the group's whole width, not just the title's. With a font 16 px high it
        // covers rows 0 to 15, so a control starting at y 10 is reported and one at y 16 is not.
        const QRect caption(0, 0, group->width(), QFontMetrics(group->font()).height());
        for (QWidget* inner : controls)
            if (inner != w && group->isAncestorOf(inner)) {
                const QRect r(inner->mapTo(group, QPoint(0, 0)), inner->size());
                if (caption.intersects(r))
                    problems << QString("%1 covers the caption of %2").arg(Name(inner), Name(w));
            }
    }
    // Starting at i + 1 visits each pair once. A container and a control inside it share their
    // area by nature, so such pairs are skipped.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // Controls that merely touch do not overlap: one 10 px wide at x 0 ends at column 9,
            // and its neighbour may start at 10.
            const QRect overlap = InWindow(a, window).intersected(InWindow(b, window));
            if (!overlap.isEmpty())
                problems << QString("%1 and %2 overlap at %3").arg(Name(a), Name(b), Rect(overlap));
        }
    return problems;
}

QStringList CoverProblems(QWidget* window,
                          const std::vector<std::pair<const char*, const char*>>& keepClear) {
    QStringList problems;
    // A missing window or control is itself a problem; otherwise a renamed object would make the
    // check pass without comparing anything.
    for (const auto& [windowName, controlName] : keepClear) {
        QWidget* beneath = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String(windowName))
                beneath = w;
        if (!beneath) {
            problems << QString("window %1 is not open").arg(windowName);
            continue;
        }
        auto* control = beneath->findChild<QWidget*>(controlName);
        if (!control) {
            problems << QString("%1 has no %2").arg(windowName, controlName);
            continue;
        }
        const QRect kept(control->mapToGlobal(QPoint(0, 0)), control->size());
        // Both rectangles are in global coordinates, and the frame counts too, so a title bar can
        // cover a control.
        const QRect overlap = window->frameGeometry().intersected(kept);
        if (!overlap.isEmpty())
            problems << QString("%1 covers %2 of %3 at %4")
                            .arg(Name(window), controlName, windowName, Rect(overlap));
    }
    return problems;
}

QStringList AccessibilityProblems(QWidget* window) {
    QStringList problems;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren returns descendants only, and the window may take the focus itself.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Only widgets that Tab can reach count: Qt::StrongFocus includes the TabFocus bit,
        // Qt::ClickFocus does not.
        if (!w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face) {
            problems << QString("%1 has no accessible interface").arg(Name(w));
            continue;
        }
        if (face->text(QAccessible::Name).trimmed().isEmpty())
            problems << QString("%1 (%2) has no accessible name")
                            .arg(Name(w), w->metaObject()->className());
    }
    return problems;
}

QStringList TabWalk(QWidget* first, int presses) {
    QWidget* window = first->window();
    window->activateWindow();
    // setFocus takes effect at once only in the active window, so activation comes first.
    QApplication::setActiveWindow(window);
    first->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < presses; ++i) {
        // The focus is read again before each press because the last Tab moved it; with no focus
        // the key goes to the window. The result has one entry per press, and the starting widget
        // appears only if Tab comes back to it.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        visited << (focus ? Name(focus) : QString("(nothing)"));
    }
    return visited;
}

QString SaveScreenPicture(QWidget* top, const QString& name) {
    QScreen* screen = top->screen();
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    // The image is sized in device pixels: 1280x720 at a ratio of 1.5 gives 1920x1080. Setting the
    // ratio on it lets the painter keep using logical coordinates.
    QImage picture((QSizeF(area.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(40, 40, 40));
    QPainter painter(&picture);
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != top)
            windows << w;
    // Backdrops at the bottom, as the window system keeps them, and a window
    // above the window it belongs to (a dialog's own picker above the dialog).
    const auto layer = [](QWidget* w) {
        int owners = 0;
        for (QWidget* owner = w->parentWidget(); owner; owner = owner->parentWidget())
            owners += owner->isWindow() ? 1 : 0;
        // Pairs compare by their first number, then by the second. A dialog with one owner gets
        // (1, 1) and its picker (1, 2), so the picker is painted later; a window shown without
        // activating starts with 0 and goes beneath both. The stable sort keeps the given order
        // among equals.
        return std::pair(w->testAttribute(Qt::WA_ShowWithoutActivating) ? 0 : 1, owners);
    };
    std::stable_sort(windows.begin(), windows.end(),
                     [&](QWidget* a, QWidget* b) { return layer(a) < layer(b); });
    windows << top;
    // Subtracting the screen's corner puts a window at x 2000 on a screen starting at 1920 at x 80
    // of the picture.
    for (QWidget* w : windows)
        painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    painter.end();
    const QString folder = qEnvironmentVariableIsSet("LEXIQUILL_SHOTS")
                               ? qEnvironmentVariable("LEXIQUILL_SHOTS")
                               : QString("screenshots");
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(name + ".png");
    return picture.save(file) ? file : QString();
}

} // namespace lq::test
