// The choose-list screen: every list of the list file with its word count.
#include "lists/ListStore.h"
#include "platform/Collation.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "shell/screens/AppContext.h"
#include "shell/screens/Screens.h"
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

class ChooseList : public WizardWindow {
  public:
    ChooseList() : WizardWindow("ChooseList", QString(), kEscapeToTitle | kCloseToTitle) {
        // Maximised with a fixed border and only a close box.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);

        label1_ = MakeLabel("Label1", wiztext::kChooseHeading, false);
        label1_->setAlignment(Qt::AlignCenter);
        QFont heading = label1_->font();
        heading.setPointSize(18);
        heading.setBold(true);
        label1_->setFont(heading);

        rule_ = new QFrame(this);
        rule_->setObjectName("Line1");
        rule_->setStyleSheet("background-color: red;");

        lists_ = new QListWidget(this);
        lists_->setObjectName("TheLists");
        lists_->setSelectionMode(QAbstractItemView::SingleSelection);
        QFont listFont = lists_->font();
        listFont.setPointSize(12);
        lists_->setFont(listFont);

        begin_ = MakeButton("Command1", "Begin!");
        back_ = MakeButton("Command2", "Go Back");

        connect(begin_, &QPushButton::clicked, this, [this] { Begin(); });
        connect(lists_, &QListWidget::itemDoubleClicked, this, [this] { Begin(); });
        connect(back_, &QPushButton::clicked, this, [this] {
            OpenTitle();
            CloseScreen();
        });

        State().ListName.clear();
        FillListChoices();
        if (lists_->count() > 0)
            lists_->setCurrentRow(0);
        CloseWizBack(); // coming back from a later step
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        // The places are in twips of the window's area.
        const double W = PixelsToTwips(width());
        const double H = PixelsToTwips(height());
        const int buttonWidth = 150, buttonHeight = 36;
        label1_->setGeometry(0, TwipsToPixels(150), width(), TwipsToPixels(600));
        rule_->setGeometry(TwipsToPixels(200), TwipsToPixels(780), TwipsToPixels(W - 400), 2);
        lists_->setGeometry(TwipsToPixels(200), TwipsToPixels(900), TwipsToPixels(W - 400),
                            std::max(60, TwipsToPixels(H - 3000)));
        const int top = TwipsToPixels(H - 2000);
        back_->setGeometry(TwipsToPixels(2000), top, buttonWidth, buttonHeight);
        begin_->setGeometry(TwipsToPixels(W - 2000) - buttonWidth, top, buttonWidth, buttonHeight);
        WizardWindow::resizeEvent(event);
    }

  private:
    void FillListChoices() {
        const auto summaries = ListStore(State().ListFilePath).Summaries();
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
        if (!item || !item->isSelected()) {
            Desktop().Beep();
            return;
        }
        const std::string name = ListNameFromItem(ToCp1252Lossy(item->text()));
        int count = 0;
        if (const auto known = counts_.find(name); known != counts_.end()) {
            count = known->second;
        } else {
            const auto counted = ListStore(State().ListFilePath).CountWords(name);
            if (!counted) {
                Desktop().Message(Text(counted.message()));
                return;
            }
            count = *counted;
        }
        State().ListName = name;
        State().WordCount = static_cast<std::int16_t>(std::min(count, 32767));
        OpenWizBack();
        CloseScreen();
    }

    std::map<std::string, int> counts_; // of the first list of each name
    QLabel* label1_;
    QFrame* rule_;
    QListWidget* lists_;
    QPushButton* begin_;
    QPushButton* back_;
};

} // namespace

void OpenChooseList() {
    auto* screen = new ChooseList;
    // Without a window manager "maximised" means nothing: cover the work area first.
    if (const QScreen* desk = QGuiApplication::primaryScreen())
        screen->setGeometry(desk->availableGeometry());
    screen->showMaximized();
}

} // namespace lq
