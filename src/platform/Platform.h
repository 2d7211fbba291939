#pragma once
// The one door to the desktop: message boxes, input box, beep, common
// dialogs, the font list, opening a page in the browser and the screen's
// facts. Screens never call Qt's dialogs directly, so tests can script them.
#include "text/Cp1252Text.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace lq {

enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No, Named }; // Named: MessageOrNamed's own button

// Result of opening a document with the shell; 2 means "file not found".
constexpr int kShellFileNotFound = 2;
constexpr int kShellNoAssociation = 31; // no program could open an existing file
constexpr int kShellOk = 33;

// The caption of a message box given none.
inline constexpr const char* kProgramName = "Lexiquill";

// A colour the colour picker offers: #RRGGBB as a number, and the short name
// a screen reader says ("Light red").
struct PickerColor {
    std::uint32_t Rgb = 0;
    QString Name;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // caption "" shows the program's name, "Lexiquill". The default button
    // (what Enter answers) is the first one, Yes or Ok, unless `defaultAnswer`
    // names another: a question that deletes something passes Answer::No.
    // Escape or the close box answers No on a Yes/No box, else Cancel.
    virtual Answer Message(const QString& text, Buttons buttons = Buttons::Ok,
                           const QString& caption = QString(),
                           std::optional<Answer> defaultAnswer = std::nullopt) = 0;
    // An OK box with one more button captioned `named`. OK is the default;
    // Escape and the close box answer Ok; the named button answers Named.
    // `informative`, when given, stands in a field of its own under the text.
    // The box stands clear of any small window it would cover.
    virtual Answer MessageOrNamed(const QString& text, const QString& named,
                                  const QString& caption = QString(),
                                  const QString& informative = QString()) = 0;
    // Returns false when cancelled. `text` holds the initial text on entry
    // and the typed text on return.
    virtual bool InputBox(const QString& prompt, const QString& caption, QString& text) = 0;
    virtual void Beep() = 0;
    // Folder picker; returns "" when cancelled.
    virtual QString PickFolder(const QString& title, const QString& start) = 0;
    // Open-file dialog; `filter` in Qt's form ("Pictures (*.jpg *.gif)").
    // Returns "" when cancelled.
    virtual QString OpenFile(const QString& title, const QString& filter, const QString& start) = 0;
    // Save-file dialog, which asks before replacing a file; `start` is the
    // proposed path. Returns "" when cancelled.
    virtual QString SaveFile(const QString& title, const QString& filter, const QString& start) = 0;
    // The colour picker, titled "Select a color...", offering `colors` in rows
    // of 8. Colour numbers have red in the low byte (0x00BBGGRR). Returns
    // false, leaving `chosen` alone, when cancelled.
    virtual bool PickColor(const QList<PickerColor>& colors, std::int32_t initial,
                           std::int32_t& chosen) = 0;
    virtual QStringList ScreenFonts() = 0;
    // Opens a file path or a web address in its associated program (the web
    // browser). Returns kShellFileNotFound when the file does not exist or an
    // address could not be opened; kShellNoAssociation when no program opened
    // an existing file (the caller tells the teacher); else kShellOk. A
    // browser that fails only after it started is told to the teacher by the
    // platform itself, once it has ended.
    virtual int OpenDocument(const QString& target) = 0;
    // Screen facts.
    virtual double ScreenColorCount() = 0;
    virtual int ScreenWidthTwips() = 0;
};

// The platform in use: the Qt one unless a test installed another.
Platform& Desktop();
// Installs a platform for the rest of the run (tests); returns the old one.
std::unique_ptr<Platform> SetDesktop(std::unique_ptr<Platform> platform);

// Opens a page file in the web browser. When no browser could be started,
// tells the teacher so, naming the file, so that it can be opened by hand.
// Returns what OpenDocument returned.
int OpenPageInBrowser(const QString& file);
// What the teacher is told when no browser took the page `file`.
QString NoBrowserMessage(const QString& file);

// The message shown when a typed character cannot be stored.
QString UnstorableCharacterMessage(const QString& bad);
// For a text box: converts `text`, or tells the teacher which character
// cannot be stored (through Desktop().Message) and returns false.
bool AcceptCp1252(const QString& text, std::string& bytes);
// The input box for text that is stored as Windows-1252: asks again, with
// the typed text, until the text can be stored or the box is cancelled.
bool InputBoxCp1252(const QString& prompt, const QString& caption, std::string& bytes);

// Paths: core paths are std::filesystem::path.
QString PathToQString(const std::string& path);
QString PathToQString(const std::filesystem::path& path);
std::filesystem::path QStringToPath(const QString& path);

} // namespace lq
