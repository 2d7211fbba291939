// The choose-list screen: every list of the list file with its word count.
#include "lists/ListStore.h"
#include "platform/AppContext.h"
#include "platform/Collation.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Style.h"
#include "wizard/PickerRules.h"
#include "wizard/screens/WizardWindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <map>

namespace lq {
namespace {

// The constructor clears the old choice and fills the list, and Begin puts the new name and count
// into the state. There is no layout object: resizeEvent places the panel and everything in it, so
// a new widget needs its place there too.
class ChooseList : public WizardWindow {
  public:
    ChooseList() : WizardWindow("ChooseList", QString(), kEscapeToTitle | kCloseToTitle) {
        // Maximised with a fixed border and only a close box.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);

        // One panel holds the heading, the lists and the buttons, so that on a
        // large screen they stay together in the middle.
        panel_ = new QFrame(this);
        panel_->setObjectName("Panel");
        panel_->setAutoFillBackground(true);
        QPalette plain = panel_->palette();
        // An alpha of 215 out of 255 lets a little of the window show through. The colour is
        // painted only because the panel fills its own background.
        plain.setColor(QPalette::Window, QColor(255, 255, 255, 215));
        plain.setColor(QPalette::WindowText, Qt::black);
        panel_->setPalette(plain);
        panel_->setFrameShape(QFrame::StyledPanel);

        label1_ = MakeLabel("Label1", wiztext::kChooseHeading, false);
        // The label, like the buttons below, moves into the panel because resizeEvent counts its
        // place from the panel's corner.
        label1_->setParent(panel_);
        label1_->setAlignment(Qt::AlignCenter);
        label1_->setFont(style::HeadingFont());

        rule_ = new QFrame(panel_);
        rule_->setObjectName("Line1");
        rule_->setStyleSheet("background-color: red;");

        lists_ = new QListWidget(panel_);
        lists_->setObjectName("TheLists");
        lists_->setSelectionMode(QAbstractItemView::SingleSelection);
        lists_->setAccessibleName("Word lists");
        QFont listFont = style::BodyFont();
        listFont.setPointSizeF(listFont.pointSizeF() * 1.2);
        lists_->setFont(listFont);
        label1_->setBuddy(lists_);

        begin_ = MakeButton("Command1", "Begin!");
        back_ = MakeButton("Command2", "Go Back");
        begin_->setParent(panel_);
        back_->setParent(panel_);
        SetPrimary(begin_);
        setTabOrder(lists_, back_);
        setTabOrder(back_, begin_);

        connect(begin_, &QPushButton::clicked, this, [this] { Begin(); });
        connect(lists_, &QListWidget::itemDoubleClicked, this, [this] { Begin(); });
        connect(back_, &QPushButton::clicked, this, [this] {
            OpenTitle();
            CloseScreen();
        });

        // Begin sets the name again, so leaving by another way leaves no list chosen.
        State().ListName.clear();
        FillListChoices();
        if (lists_->count() > 0)
            lists_->setCurrentRow(0);
        CloseWizBack(); // coming back from a later step
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        // The places are in twips of an 800x600 screen (or of a smaller
        // window), drawn larger by the screen's scale in a centred panel.
        const double scale = style::Scale();
        // The window's size in unscaled pixels, at most 800: at scale 2, a width of 2400 gives
        // 1200 and is cut to 800, while a width of 1000 gives 500.
        const int Wv = std::min(800, int(width() / scale));
        const int Hv = std::min(600, int(height() / scale));
        const double W = PixelsToTwips(Wv);
        const double H = PixelsToTwips(Hv);
        const auto px = [scale](double twips) { return style::Px(TwipsToPixels(twips), scale); };
        panel_->setGeometry((width() - style::Px(Wv, scale)) / 2,
                            (height() - style::Px(Hv, scale)) / 2, style::Px(Wv, scale),
                            style::Px(Hv, scale));
        // Both buttons share this width, which is at least what "Go Back" needs in the current
        // font.
        const int buttonWidth = std::max(style::Px(150, scale), back_->minimumSizeHint().width());
        const int buttonHeight = std::max(style::ButtonHeight(scale), px(540));
        label1_->setGeometry(px(200), px(150), px(W - 400), px(600));
        rule_->setGeometry(px(200), px(780), px(W - 400), std::max(2, style::Px(2, scale)));
        const int listTop = px(900);
        const int buttonTop = px(H - 2000);
        // The gap above the buttons is (H - 2000) - 900 - 100, again H - 3000 twips, so the two
        // heights differ only by rounding. The floor of 60 keeps some height in a low window.
        lists_->setGeometry(
            px(200), listTop, px(W - 400),
            std::max(style::Px(60, scale), std::min(px(H - 3000), buttonTop - listTop - px(100))));
        back_->setGeometry(px(2000), buttonTop, buttonWidth, buttonHeight);
        // The right edge stands 2000 twips from the panel's right side, as the left edge of "Go
        // Back" does from the left.
        begin_->setGeometry(px(W - 2000) - buttonWidth, buttonTop, buttonWidth, buttonHeight);
        WizardWindow::resizeEvent(event);
    }

  private:
    void FillListChoices() {
        const auto summaries = ListStore(State().ListFilePath).Summaries();
        // After a failed read the list stays empty, the title shows zeros, and Begin can only
        // beep.
        if (!summaries) {
            Desktop().Message(Text(summaries.message()));
            setWindowTitle(Text(ChooseListCaption(0, 0)));
            return;
        }
        // Begin takes the count from here: a large file is read once less.
        for (const auto& l : summaries->Lists)
            counts_.emplace(l.Name, static_cast<int>(std::ceil(l.Count)));
        std::vector<std::string> items = ListItems(*summaries);
        SortForDisplay(items); // "École" beside "Eagle", not after "Zoo"
        for (const auto& item : items)
            lists_->addItem(Text(item));
        setWindowTitle(Text(ChooseListCaption(summaries->Total, static_cast<int>(items.size()))));
    }

    void Begin() {
        QListWidgetItem* item = lists_->currentItem();
        // A Ctrl+click can unmark the current row, so a current item alone does not prove a
        // choice.
        if (!item || !item->isSelected()) {
            Desktop().Beep();
            return;
        }
        // The item's text is the only link back to the list: "Weather( 12 words)" gives "Weather",
        // the key of counts_.
        const std::string name = ListNameFromItem(ToCp1252Lossy(item->text()));
        int count = 0;
        if (const auto known = counts_.find(name); known != counts_.end()) {
            count = known->second;
        } else {
            // Only a name that is not among the summaries' names costs another read of the file.
            // If that fails, the state is unchanged and the screen stays open.
            const auto counted = ListStore(State().ListFilePath).CountWords(name);
            if (!counted) {
                Desktop().Message(Text(counted.message()));
                return;
            }
            count = *counted;
        }
        State().ListName = name;
        // WordCount has 16 bits: a count of 40000 is stored as 32767 instead of wrapping to a
        // negative number.
        State().WordCount = static_cast<std::int16_t>(std::min(count, 32767));
        OpenWizBack();
        CloseScreen();
    }

    // Counts are rounded up, so 12.5 is kept as 13. emplace leaves an existing entry alone when a
    // name comes twice.
    std::map<std::string, int> counts_; // of the first list of each name
    QFrame* panel_;
    QLabel* label1_;
    QFrame* rule_;
    QListWidget* lists_;
    QPushButton* begin_;
    QPushButton* back_;
};

} // namespace

// Each opening makes a new screen, so the file is read again and the first row is marked, whatever
// was chosen before.
void OpenChooseList() {
    auto* screen = new ChooseList;
    // Without a window manager "maximised" means nothing: cover the work area first.
    if (const QScreen* desk = QGuiApplication::primaryScreen())
        screen->setGeometry(desk->availableGeometry());
    screen->showMaximized();
}

} // namespace lq
