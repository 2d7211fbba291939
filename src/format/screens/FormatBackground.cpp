// The background dialog: no background (white), a colour or a picture.
#include "format/FormatTags.h"
#include "format/TempPictures.h"
#include "format/screens/FormatDialog.h"
#include "format/screens/FormatDialogs.h"
#include "platform/AppContext.h"
#include "platform/Platform.h"
#include "platform/Style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <set>

namespace lq {
namespace {

// These values are positions in options_, so the buttons must be created in this order.
enum { kNone = 0, kColor = 1, kPicture = 2 };

// Clicking an option updates the colour, colour flag and picture path in State() at once, while
// the finished body tag waits in pending_ until SaveChanges. CancelVisit is the base class's and
// only closes, so BodyTag then stays as it was.
class FormatBackground : public FormatDialog {
  public:
    explicit FormatBackground(QWidget* owner)
        : FormatDialog(owner, "FormatBackground", "Format Page Background", true) {
        auto* layout = new QVBoxLayout(this);
        LayOut(layout);
        auto* label = DialogLabel("Choose the background color or picture for your web page...",
                                  this, "Label1");
        label->setMinimumWidth(style::Px(460, Scale())); // the sentence on one line
        layout->addWidget(label);
        options_ = {
            Named(new QRadioButton("No Background (White)", this), "Option1",
                  "No Background (White)"),
            Named(new QRadioButton("Color...", this), "Option2", "Background color..."),
            Named(new QRadioButton("Picture...", this), "Option3", "Background picture..."),
        };
        for (QRadioButton* o : options_)
            layout->addWidget(o);
        layout->addStretch();

        auto* save = AddButton("Command2", "Save Changes", true);
        auto* cancel = AddButton("Command1", "Cancel");
        layout->addLayout(ButtonRow({save, cancel}));

        OnClick(options_[kNone], this, [this] { NoBackground(); });
        OnClick(options_[kColor], this, [this] { Color(); });
        OnClick(options_[kPicture], this, [this] { Picture(); });
        connect(save, &QPushButton::clicked, this, [this] { SaveChanges(); });
        connect(cancel, &QPushButton::clicked, this, [this] { CancelVisit(); });

        // Showing the current choice runs no action.
        const ActivityState& s = State();
        // Taken before any click, so SaveChanges still knows which picture the page named when the
        // window opened.
        openPicture_ = PageNameToFileName(BackgroundNamedIn(s.BodyTag));
        // The later test wins: with the colour flag at -1, Color is shown even if a path is set.
        // With neither, no option is checked.
        int shown = -1;
        if (!s.BackgroundPicturePath.empty())
            shown = kPicture;
        if (s.BackgroundIsColor == -1)
            shown = kColor;
        ShowChecked(options_, shown);
        shown_ = shown;
    }

  private:
    void NoBackground() {
        ActivityState& s = State();
        pending_ = kNoBackgroundTag;
        s.BackgroundIsColor = 0;
        s.BackgroundPicturePath.clear();
        shown_ = kNone;
    }

    void Color() {
        ActivityState& s = State();
        std::int32_t c = 0;
        // Leaving the colour picker without a colour counts as choosing no background. ShowChecked
        // runs no action, so NoBackground is called directly.
        if (!Desktop().PickColor(BasicPickerColors(), s.BackgroundColor, c)) {
            ShowChecked(options_, kNone);
            NoBackground();
            return;
        }
        s.BackgroundColor = c;
        pending_ = BackgroundColorTag(c);
        s.BackgroundIsColor = -1;
        s.BackgroundPicturePath.clear();
        shown_ = kColor;
    }

    void Picture() {
        ActivityState& s = State();
        const PictureChoice choice = ChoosePicture();
        // The click has already moved the mark to Picture, so it is put back on shown_, the last
        // choice that took effect.
        if (choice.outcome == PictureChoice::Refused) {
            ShowChecked(options_, shown_);
            return;
        }
        if (choice.outcome == PictureChoice::Cancelled) {
            // The mark follows what State() still holds: a flag of -1 gives Color, no flag and no
            // path gives No Background, and otherwise shown_ stands. pending_ is not touched.
            if (s.BackgroundIsColor == -1)
                shown_ = kColor;
            else if (s.BackgroundPicturePath.empty())
                shown_ = kNone;
            ShowChecked(options_, shown_);
            Desktop().Message(kNoPicturePicked);
            return;
        }
        copied_.insert(choice.fileName);
        // The path points at the copy in the temp folder, not at the file the user picked.
        s.BackgroundPicturePath = (TempFolder() / choice.fileName).string();
        pending_ = BackgroundPictureTag(choice.pageName);
        s.BackgroundIsColor = 0;
        shown_ = kPicture;
    }

    void SaveChanges() {
        // An empty pending_ means no choice was completed in this visit, and the stored tag is
        // kept.
        ActivityState& s = State();
        if (!pending_.empty())
            s.BodyTag = pending_;
        // Pictures the page no longer names leave the temp folder.
        const std::string used = PageNameToFileName(BackgroundNamedIn(s.BodyTag));
        const std::string inPath =
            s.BackgroundPicturePath.empty() ? "" : PictureFileName(s.BackgroundPicturePath);
        // Opened with a.jpg, then b.jpg and c.jpg picked: the set holds all three, c.jpg is still
        // in use, and a.jpg and b.jpg are offered for removal. RemoveTempPicture skips the
        // background's own entries for this owner, so the loop compares with used and inPath
        // itself.
        std::set<std::string> replaced = copied_;
        replaced.insert(openPicture_);
        for (const std::string& name : replaced)
            if (!name.empty() && name != used && name != inPath)
                RemoveTempPicture(s, TempFolder(), name, PictureOwner::Background);
        Finish();
    }

    QList<QRadioButton*> options_;
    // Index of the option in effect, or -1 for none; Picture falls back to it.
    int shown_ = -1;
    std::string pending_;
    std::string openPicture_;
    // File names of the copies picked during this visit.
    std::set<std::string> copied_;
};

} // namespace

FormatDialog* NewFormatBackground(QWidget* owner) {
    return new FormatBackground(owner);
}

} // namespace lq
