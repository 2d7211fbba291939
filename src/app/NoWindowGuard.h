#pragma once
// The program ends by "Quit" or the close box, never merely because the
// screens hand over to each other. Should a fault ever leave no window that
// takes input (none at all, or only a full-screen backdrop), the program ends
// instead of running on unseen or stuck behind the backdrop.
#include <QObject>
#include <QTimer>

namespace lq {

// Installed as an event filter on the application: it looks `delayMs` after
// a window hides, so that a hand-over from one screen to the next has ended.
class NoWindowGuard : public QObject {
  public:
    explicit NoWindowGuard(int delayMs = 1500);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTimer check_;
};

} // namespace lq
