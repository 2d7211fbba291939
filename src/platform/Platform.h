#pragma once
// The one door to the desktop: message boxes, input box, beep, common
// dialogs, the font list, opening a page in the browser and the screen's
// facts. Screens never call Qt's dialogs directly, so tests can script them.
#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QWidget;

namespace lq {

enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Result of opening a document with the shell; 2 means "file not found".
constexpr int kShellFileNotFound = 2;
constexpr int kShellOk = 33;

class Platform {
  public:
    virtual ~Platform() = default;

    // caption "" shows the program's name, "Lexiquill".
    virtual Answer Message(const QString& text, Buttons buttons = Buttons::Ok,
                           const QString& caption = QString()) = 0;
    // Returns false when cancelled.
    virtual bool InputBox(const QString& prompt, const QString& caption, QString& text) = 0;
    virtual void Beep() = 0;
    // Folder picker; returns "" when cancelled.
    virtual QString PickFolder(const QString& title, const QString& start) = 0;
    // Open-file dialog; returns "" when cancelled.
    virtual QString OpenFile(const QString& title, const QString& filter, const QString& start) = 0;
    // Colour dialog; returns false when cancelled.
    virtual bool PickColor(const QColor& initial, QColor& chosen) = 0;
    virtual QStringList ScreenFonts() = 0;
    // Opens a file or address in its associated program (the web browser).
    // Returns kShellFileNotFound when the target does not exist, else kShellOk.
    virtual int OpenDocument(const QString& target) = 0;
    // Screen facts.
    virtual double ScreenColorCount() = 0;
    virtual int ScreenWidthTwips() = 0;
};

// The platform in use: the Qt one unless a test installed another.
Platform& Desktop();
// Installs a platform for the rest of the run (tests); returns the old one.
std::unique_ptr<Platform> SetDesktop(std::unique_ptr<Platform> platform);

// Windows-1252 text of the list file and pages <-> QString.
QString FromCp1252(const std::string& bytes);
// Converts; returns false and names the first character Windows-1252 cannot
// hold in `bad` when there is one.
bool ToCp1252(const QString& text, std::string& bytes, QString* bad = nullptr);
// Converts, replacing what cannot be held by '?'. For texts the program made.
std::string ToCp1252Lossy(const QString& text);

// Paths: core paths are std::filesystem::path.
QString PathToQString(const std::string& path);

} // namespace lq
