// The title screen: the program's home, with the six activity buttons and
// the toolbar.
#include "base/Settings.h"
#include "base/WorkingFolder.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "platform/Windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <string_view>

namespace lq {

void OpenAboutForm(QWidget* owner); // AboutForm.cpp

namespace {

constexpr int kButtonWidthTwips = 4300;
constexpr int kButtonHeightTwips = 600;

struct ActivityButton {
    const char* caption;
    int column; // 0 left, 1 right
    int row;    // 1..3
};
// Index = the ActivityKind the button sets.
constexpr std::array<ActivityButton, 6> kActivityButtons = {{
    {"Create a Web Word Search", 0, 2},
    {"Create a Web Crossword", 0, 1},
    {"Create a Scramble Web Page", 0, 3},
    {"Create a Web Study Guide", 1, 3},
    {"Create Fill-In Quiz", 1, 1},
    {"Create Multiple Choice Quiz", 1, 2},
}};

struct ToolCommand {
    const char* caption;
    const char* tip; // nullptr: none
};
constexpr std::size_t kDeleteListCommand = 2;
constexpr std::array<ToolCommand, 6> kToolCommands = {{
    {"Create List", "Make a New Vocabulary List"},
    {"View/Edit List", "View or Edit a Vocabulary List"},
    {"Delete List", "Delete a Vocabulary List"},
    {"Options", "Change Program Options"},
    {"Info", nullptr},
    {"Quit", "Exit Lexiquill"},
}};

class Title;
QPointer<Title> g_title;

class Title : public QWidget {
  public:
    Title()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
        setObjectName("Title");
        setWindowTitle(kProgramName);
        setAttribute(Qt::WA_DeleteOnClose);

        // Load sequence: working folder, placement and layout, settings.
        PrepareWorkingFolder(AppFolder());
        BuildControls();
        QScreen* screen = QGuiApplication::primaryScreen();
        setGeometry(screen ? screen->geometry() : QRect(0, 0, 800, 600));
        Layout();
        ReadSettings(State(), AppFolder());
        SayWhatIsNoSettingsFile();
    }

    // Closed by the program (an activity or the options screen starts): the
    // program goes on.
    void CloseFromProgram() {
        fromProgram_ = true;
        close();
    }

  protected:
    void resizeEvent(QResizeEvent*) override { Layout(); }

    void closeEvent(QCloseEvent* event) override {
        event->accept();
        if (!fromProgram_)
            EndProgram(); // the close box ends the program
    }

  private:
    // Said once, not at every return to this screen.
    static void SayWhatIsNoSettingsFile() {
        static std::string said;
        const std::string refusal = SettingsFileRefusal(AppFolder());
        if (refusal.empty() || refusal == said)
            return;
        said = refusal;
        Desktop().Message(PathToQString(refusal));
    }

  private:
    void BuildControls() {
        toolbar_ = new QToolBar(this);
        toolbar_->setObjectName("Toolbar1");
        toolbar_->setMovable(false);
        toolbar_->setFloatable(false);
        toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolbar_->setAccessibleName("Toolbar");
        QFont toolFont = style::BodyFont();
        toolFont.setPointSizeF(toolFont.pointSizeF() * 1.1);
        toolbar_->setFont(toolFont);
        QWidget* previous = nullptr;
        for (std::size_t i = 0; i < kToolCommands.size(); ++i) {
            const ToolCommand& c = kToolCommands[i];
            QAction* action = toolbar_->addAction(c.caption);
            action->setToolTip(c.tip ? QString(c.tip) : QString());
            if (!c.tip) // a QAction shows its caption as tool tip when it has none
                toolbar_->widgetForAction(action)->setToolTip(QString());
            QWidget* tool = toolbar_->widgetForAction(action);
            tool->setObjectName(QString("Toolbar1_%1").arg(i + 1));
            tool->setAccessibleName(c.caption);
            // Reached by Tab and pressed by the space bar, as every other button.
            tool->setFocusPolicy(Qt::TabFocus);
            if (previous)
                setTabOrder(previous, tool);
            previous = tool;
            connect(action, &QAction::triggered, this, [this, i] { Command(i); });
            if (i + 1 < kToolCommands.size())
                toolbar_->addSeparator();
            if (i == kDeleteListCommand)
                AddTransferCommands();
        }

        // The picture is a calm ground kept in shape; the screen draws the
        // program's name on it, sharp at any size.
        picture_ = new StretchedPicture(this);
        picture_->setObjectName("Picture1");
        picture_->SetPicture(ImagesFolder() / "qlmtitle.jpg");
        picture_->SetCover(true);
        picture_->setAccessibleName("Title picture");

        name_ = new QLabel(kProgramName, this);
        name_->setObjectName("ProgramName");
        name_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        tagline_ = new QLabel("Vocabulary lists into web activities for your class", this);
        tagline_->setObjectName("Tagline");
        tagline_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        for (QLabel* l : {name_, tagline_}) {
            QPalette ink = l->palette();
            ink.setColor(QPalette::WindowText, QColor(0x1F, 0x3A, 0x5C));
            l->setPalette(ink);
        }

        const double scale = style::Scale();
        QFont buttonFont = style::BodyFont(scale);
        buttonFont.setBold(true);
        buttonFont.setPointSizeF(buttonFont.pointSizeF() * 1.2);
        for (std::size_t k = 0; k < kActivityButtons.size(); ++k) {
            auto* b = new QPushButton(kActivityButtons[k].caption, this);
            b->setObjectName(QString("Command1_%1").arg(k));
            b->setFont(buttonFont);
            b->setAutoDefault(true); // Enter presses the button that has the focus
            b->setAccessibleName(b->text());
            b->setFixedSize(TwipsToPixels(kButtonWidthTwips * scale),
                            TwipsToPixels(kButtonHeightTwips * scale));
            connect(b, &QPushButton::clicked, this, [this, k] { StartActivity(int(k)); });
            buttons_[k] = b;
        }
        // Reading order: row by row, left before right.
        for (int k : {1, 4, 0, 5, 2, 3}) {
            setTabOrder(previous, buttons_[k]);
            previous = buttons_[k];
        }
    }

    // After "Delete List": bringing a list in from a file and taking one out.
    void AddTransferCommands() {
        const struct {
            const char* caption;
            const char* tip;
            const char* name;
            void (*open)(QWidget*);
        } commands[] = {
            {"Import List", "Bring in a list from a file", "ImportList", OpenImportList},
            {"Export List", "Save a list to a file", "ExportList", OpenExportList},
        };
        for (const auto& c : commands) {
            QAction* action = toolbar_->addAction(c.caption);
            action->setToolTip(c.tip);
            toolbar_->widgetForAction(action)->setObjectName(c.name);
            toolbar_->widgetForAction(action)->setAccessibleName(c.caption);
            connect(action, &QAction::triggered, this, [this, open = c.open] { open(this); });
            toolbar_->addSeparator();
        }
    }

    void Layout() {
        const int W = width();
        const int H = height();
        const int barHeight = toolbar_->sizeHint().height();
        toolbar_->setGeometry(0, 0, W, barHeight);
        picture_->setGeometry(0, barHeight, W, H - barHeight);

        // The positions are worked in twips, as the button size is given.
        const double Wt = PixelsToTwips(W);
        const double Ht = PixelsToTwips(H);
        const double scale = style::Scale();
        const double w = kButtonWidthTwips * scale;
        const double h = kButtonHeightTwips * scale;
        const double left = (Wt - 2.05 * w) / 2;
        const double columns[2] = {left, left + 1.05 * w};
        const double row1 = 0.55 * Ht;
        for (std::size_t k = 0; k < kActivityButtons.size(); ++k) {
            double top = row1 + (kActivityButtons[k].row - 1) * 1.2 * h;
            buttons_[k]->move(TwipsToPixels(columns[kActivityButtons[k].column]),
                              TwipsToPixels(top));
            buttons_[k]->raise();
        }

        // The name and the line under it fill the band between the toolbar
        // and the first row of buttons.
        const int firstRow = TwipsToPixels(row1);
        const int band = std::max(0, firstRow - barHeight);
        QFont nameFont = style::HeadingFont();
        nameFont.setPixelSize(std::max(12, band * 30 / 100));
        name_->setFont(nameFont);
        QFont lineFont = style::BodyFont();
        lineFont.setPixelSize(std::max(QFontInfo(style::BodyFont()).pixelSize(), band * 8 / 100));
        tagline_->setFont(lineFont);
        const int nameHeight = QFontMetrics(nameFont).height();
        const int lineHeight = QFontMetrics(lineFont).height();
        const int top = barHeight + std::max(0, (band - nameHeight - lineHeight) * 45 / 100);
        name_->setGeometry(0, top, W, nameHeight);
        tagline_->setGeometry(0, top + nameHeight, W, lineHeight);
        // A screen too low for the band leaves the name out rather than cover a button.
        const bool room = top + nameHeight + lineHeight <= firstRow;
        name_->setVisible(room);
        tagline_->setVisible(room);
    }

    void StartActivity(int kind) {
        State().ActivityKind = static_cast<std::int16_t>(kind);
        OpenChooseList();
        CloseFromProgram();
    }

    // By caption, so a command added to the table does not move the others.
    void Command(std::size_t index) {
        const std::string_view caption = kToolCommands[index].caption;
        if (caption == "Create List") {
            OpenCreateList();
        } else if (caption == "View/Edit List") {
            OpenEditChooseList();
        } else if (caption == "Delete List") {
            OpenDeleteList();
        } else if (caption == "Options") {
            OpenProgramOptions();
            CloseFromProgram();
        } else if (caption == "Info") {
            OpenAboutForm(this);
        } else if (caption == "Quit") {
            EndProgram();
        }
    }

    QToolBar* toolbar_ = nullptr;
    StretchedPicture* picture_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* tagline_ = nullptr;
    std::array<QPushButton*, 6> buttons_{};
    bool fromProgram_ = false;
};

} // namespace

void OpenTitle() {
    if (g_title && g_title->isVisible()) {
        // Still open (a list screen over it): bring it to the front.
        BringToFront(g_title);
        return;
    }
    g_title = new Title;
    g_title->showMaximized();
    BringToFront(g_title);
}

void CloseTitle() {
    if (g_title)
        g_title->CloseFromProgram();
}

} // namespace lq
