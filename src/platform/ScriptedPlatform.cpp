/*
 * Stands in for the desktop, answering from queues filled beforehand and recording what was asked.
 * Each answer is taken from the front, so a queue must follow the order in which the program asks.
 * A dialog that finds its queue empty reports it through Unscripted and falls back to No, a cancel
 * or, in MessageOrNamed, OK.
 */
#include "platform/ScriptedPlatform.h"

#include <QFileInfo>

namespace lq {

QStringList ScriptedPlatform::MessageTexts() const {
    QStringList out;
    for (const auto& m : messages)
        out << m.text;
    return out;
}

// With no handler set, the gap passes silently and the caller gets the fallback answer.
void ScriptedPlatform::Unscripted(const QString& what) {
    if (onUnscripted)
        onUnscripted(what);
}

Answer ScriptedPlatform::Message(const QString& text, Buttons buttons, const QString& caption,
                                 std::optional<Answer> defaultAnswer) {
    const Answer first =
        buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    MessageRecord rec{text,
                      caption.isEmpty() ? QString(kProgramName) : caption,
                      buttons,
                      Answer::Ok,
                      defaultAnswer.value_or(first),
                      QString(),
                      QString()};
    // A plain OK box takes nothing from `answers`; an entry queued for it would go to the next
    // question instead.
    if (buttons != Buttons::Ok) {
        if (answers.empty()) {
            rec.answer = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
            Unscripted("unanswered question: " + text);
        } else {
            // Returned as queued, so the entry has to suit the buttons of the box.
            rec.answer = answers.front();
            answers.pop_front();
        }
    }
    // Recorded before the handler runs, so onMessage already finds this message in `messages`.
    messages.push_back(rec);
    if (onMessage)
        onMessage(rec);
    return rec.answer;
}

Answer ScriptedPlatform::MessageOrNamed(const QString& text, const QString& named,
                                        const QString& caption, const QString& informative) {
    MessageRecord rec{text,        caption.isEmpty() ? QString(kProgramName) : caption,
                      Buttons::Ok, Answer::Ok,
                      Answer::Ok,  named,
                      informative};
    // Unlike a plain OK box, this one uses up an entry.
    if (answers.empty()) {
        Unscripted("unanswered question: " + text);
    } else {
        rec.answer = answers.front() == Answer::Named ? Answer::Named : Answer::Ok;
        answers.pop_front();
    }
    messages.push_back(rec);
    if (onMessage)
        onMessage(rec);
    return rec.answer;
}

bool ScriptedPlatform::InputBox(const QString& prompt, const QString& caption, QString& text) {
    // Keeps the initial text, before a scripted answer replaces it.
    inputBoxes.push_back({prompt, caption.isEmpty() ? QString(kProgramName) : caption, text});
    if (inputs.empty()) {
        Unscripted("unanswered input box: " + prompt);
        return false;
    }
    std::optional<QString> typed = inputs.front();
    inputs.pop_front();
    // An empty optional scripts a cancel and leaves `text` alone; an empty string counts as typed
    // text.
    if (!typed)
        return false;
    text = *typed;
    return true;
}

QString ScriptedPlatform::PickFolder(const QString& title, const QString&) {
    dialogs << title;
    if (folders.empty()) {
        Unscripted("unanswered folder picker: " + title);
        return {};
    }
    // A queued empty string scripts a cancel without a report to Unscripted.
    QString f = folders.front();
    folders.pop_front();
    return f;
}

QString ScriptedPlatform::SaveFile(const QString& title, const QString& filter,
                                   const QString& start) {
    dialogs << title;
    filters << filter;
    saveStarts << start;
    if (saveFiles.empty()) {
        Unscripted("unanswered save-file dialog: " + title);
        return {};
    }
    QString f = saveFiles.front();
    saveFiles.pop_front();
    return f;
}

QString ScriptedPlatform::OpenFile(const QString& title, const QString& filter, const QString&) {
    dialogs << title;
    filters << filter;
    if (files.empty()) {
        Unscripted("unanswered open-file dialog: " + title);
        return {};
    }
    QString f = files.front();
    files.pop_front();
    return f;
}

bool ScriptedPlatform::PickColor(const QList<PickerColor>&, std::int32_t, std::int32_t& chosen) {
    dialogs << "Select a color...";
    if (colors.empty()) {
        Unscripted("unanswered colour dialog");
        return false;
    }
    std::optional<std::int32_t> c = colors.front();
    colors.pop_front();
    // A scripted cancel: the entry is used up and `chosen` keeps its value.
    if (!c)
        return false;
    chosen = *c;
    return true;
}

int ScriptedPlatform::OpenDocument(const QString& target) {
    opened << target;
    // Queued results win. kShellNoAssociation can come only from here, as the fallback below
    // answers just kShellOk or kShellFileNotFound.
    if (!openResults.empty()) {
        int r = openResults.front();
        openResults.pop_front();
        return r;
    }
    if (target.startsWith("http://", Qt::CaseInsensitive) ||
        target.startsWith("https://", Qt::CaseInsensitive))
        return kShellOk;
    return QFileInfo::exists(target) ? kShellOk : kShellFileNotFound;
}

} // namespace lq
