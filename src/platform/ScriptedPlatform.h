#pragma once
// A platform for tests: every dialog answers from a queue filled by the
// test, and every message, input box and opened document is logged with its
// exact words.
//
// Unanswered questions: an OK-only message box always answers Ok and never
// takes from the queue. A Yes/No or OK/Cancel box with an empty answer queue,
// an input box, folder, file or colour dialog with an empty queue answers
// "cancel" (No, Cancel, false, "") and reports through onUnscripted, which
// the screen tests' fixture turns into a test failure.
#include "platform/Platform.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace lq {

class ScriptedPlatform final : public Platform {
  public:
    struct MessageRecord {
        QString text;
        QString caption; // as shown: "Lexiquill" when none was given
        Buttons buttons = Buttons::Ok;
        Answer answer = Answer::Ok;
        Answer defaultAnswer = Answer::Ok; // the button Enter would press
        QString named;                     // MessageOrNamed's own button, else ""
        QString informative;               // MessageOrNamed's text under the text, else ""
    };
    struct InputRecord {
        QString prompt;
        QString caption;
        QString initial;
    };

    // Queues (first in, first out).
    std::deque<Answer> answers;                     // Yes/No, OK/Cancel and named-button boxes
    std::deque<std::optional<QString>> inputs;      // nullopt = Cancel
    std::deque<QString> folders;                    // "" = Cancel
    std::deque<QString> files;                      // "" = Cancel
    std::deque<QString> saveFiles;                  // "" = Cancel
    std::deque<std::optional<std::int32_t>> colors; // colour numbers; nullopt = Cancel
    std::deque<int> openResults;                    // forced OpenDocument results

    // Logs.
    std::vector<MessageRecord> messages;
    std::vector<InputRecord> inputBoxes;
    QStringList opened;  // targets of OpenDocument, in order
    QStringList dialogs; // titles of folder, file and colour dialogs, in order
    QStringList filters; // filters of the open-file and save-file dialogs, in order
    // Proposed paths of the save-file dialogs, in order.
    QStringList saveStarts;
    int beeps = 0;

    // Screen facts and fonts.
    double colorCount = 16777216.0;
    int widthTwips = 12000;
    QStringList fonts = {"Arial", "Courier New", "Times New Roman", "Verdana"};

    // Called when a dialog finds its queue empty (see above).
    std::function<void(const QString& what)> onUnscripted;
    // Called after each message is logged, before it returns (a test may look
    // at the screens while the box would be up).
    std::function<void(const MessageRecord&)> onMessage;

    // Texts of all messages, in order.
    QStringList MessageTexts() const;

    Answer Message(const QString& text, Buttons buttons, const QString& caption,
                   std::optional<Answer> defaultAnswer = std::nullopt) override;
    // Answers from the queue; with it empty, Ok (as Escape would) and onUnscripted.
    Answer MessageOrNamed(const QString& text, const QString& named, const QString& caption,
                          const QString& informative = QString()) override;
    bool InputBox(const QString& prompt, const QString& caption, QString& text) override;
    void Beep() override { ++beeps; }
    QString PickFolder(const QString& title, const QString& start) override;
    QString OpenFile(const QString& title, const QString& filter, const QString& start) override;
    QString SaveFile(const QString& title, const QString& filter, const QString& start) override;
    bool PickColor(const QList<PickerColor>& offered, std::int32_t initial,
                   std::int32_t& chosen) override;
    QStringList ScreenFonts() override { return fonts; }
    // Without a forced result: a web address opens; a file opens when it
    // exists, else kShellFileNotFound.
    int OpenDocument(const QString& target) override;
    double ScreenColorCount() override { return colorCount; }
    int ScreenWidthTwips() override { return widthTwips; }

  private:
    void Unscripted(const QString& what);
};

} // namespace lq
