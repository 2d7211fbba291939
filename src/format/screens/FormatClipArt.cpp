// The clip-art dialog: a picture on both sides of the heading, or none.
#include "format/FormatTags.h"
#include "format/TempPictures.h"
#include "format/screens/FormatDialog.h"
#include "format/screens/FormatDialogs.h"
#include "platform/AppContext.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Style.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <set>

namespace lq {
namespace {

// Positions in options_, which must be filled in the same order.
enum { kNoClipArt = 0, kChoose = 1 };

class FormatClipArt : public FormatDialog {
  public:
    explicit FormatClipArt(QWidget* owner)
        : FormatDialog(owner, "FormatClipArt", "Add or Remove ClipArt", true) {
        auto* layout = new QVBoxLayout(this);
        LayOut(layout);
        auto* label = DialogLabel("Choose any clipart you would like added to this web page.", this,
                                  "Label1");
        label->setMinimumWidth(style::Px(460, Scale())); // the sentence on one line
        layout->addWidget(label);

        auto* middle = new QHBoxLayout;
        auto* choices = new QVBoxLayout;
        options_ = {
            Named(new QRadioButton("No ClipArt", this), "Option1", "No ClipArt"),
            Named(new QRadioButton("Choose ClipArt...", this), "Option2", "Choose ClipArt...")};
        for (QRadioButton* o : options_)
            choices->addWidget(o);
        choices->addStretch();
        middle->addLayout(choices, 1);
        // A small square that shows the picture stretched to fit.
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setObjectName("Image2Frame");
        const int side = style::Px(72, Scale());
        // The preview sits in the frame without a layout, so its place is worked out by hand: with
        // a side of 72 the frame is 76 wide and the picture leaves 2 pixels free all round.
        frame->setFixedSize(side + 4, side + 4);
        image2_ = Named(new StretchedPicture(frame), "Image2", "ClipArt preview");
        image2_->setGeometry(2, 2, side, side);
        middle->addWidget(frame, 0, Qt::AlignTop);
        layout->addLayout(middle);
        layout->addStretch();

        auto* save = AddButton("Command2", "Save Changes", true);
        auto* cancel = AddButton("Command1", "Cancel");
        layout->addLayout(ButtonRow({save, cancel}));

        OnClick(options_[kNoClipArt], this, [this] { NoClipArt(); });
        OnClick(options_[kChoose], this, [this] { Choose(); });
        connect(save, &QPushButton::clicked, this, [this] { SaveChanges(); });
        connect(cancel, &QPushButton::clicked, this, [this] { CancelVisit(); });

        const ActivityState& s = State();
        openPicture_ = PageNameToFileName(ClipArtNamedIn(s.ClipArtTag));
        // The remembered path decides which option is marked. pending_ starts as the stored tag,
        // because SaveChanges writes it back whatever happens; left empty, saving without a new
        // choice would drop the clip art.
        if (!s.ClipArtPath.empty()) {
            image2_->SetPicture(PathToQString(s.ClipArtPath));
            ShowChecked(options_, kChoose);
            pending_ = s.ClipArtTag;
        } else {
            ShowChecked(options_, kNoClipArt);
        }
    }

    // The picture the preview shows (tests).
    bool ShowsPicture() const { return image2_->HasPicture(); }

  private:
    // Also runs when the file dialog is cancelled. The stored tag and the copied files wait for
    // SaveChanges.
    void NoClipArt() {
        image2_->SetPicture(QString());
        pending_.clear();
        State().ClipArtPath.clear();
    }

    void Choose() {
        ActivityState& s = State();
        // Worked out from the data because the click has already moved the mark. A path or a
        // waiting tag is enough to count as having clip art.
        const int before = s.ClipArtPath.empty() && pending_.empty() ? kNoClipArt : kChoose;
        const PictureChoice choice = ChoosePicture();
        if (choice.outcome == PictureChoice::Refused) {
            ShowChecked(options_, before);
            return;
        }
        // Cancelling the file dialog removes the clip art, where the background dialog would keep
        // its earlier choice. ShowChecked runs no action, hence the direct call.
        if (choice.outcome == PictureChoice::Cancelled) {
            ShowChecked(options_, kNoClipArt);
            NoClipArt();
            Desktop().Message(kNoPicturePicked);
            return;
        }
        copied_.insert(choice.fileName);
        s.ClipArtPath = (TempFolder() / choice.fileName).string();
        // The preview is loaded from the copy in the temp folder, the same file the page will
        // name.
        image2_->SetPicture(PathToQString(s.ClipArtPath));
        pending_ = ClipArtTagFor(choice.pageName);
    }

    void SaveChanges() {
        ActivityState& s = State();
        // Stored before the clean-up, since the name still in use is read from this tag.
        s.ClipArtTag = pending_;
        const std::string used = PageNameToFileName(ClipArtNamedIn(s.ClipArtTag));
        const std::string inPath = s.ClipArtPath.empty() ? "" : PictureFileName(s.ClipArtPath);
        // If the window opened with a.gif and the user picked b.gif and then c.gif, a.gif and
        // b.gif are offered for removal and c.gif stays. RemoveTempPicture still keeps either one
        // if the background or the puzzle area names it.
        std::set<std::string> replaced = copied_;
        replaced.insert(openPicture_);
        for (const std::string& name : replaced)
            if (!name.empty() && name != used && name != inPath)
                RemoveTempPicture(s, TempFolder(), name, PictureOwner::ClipArt);
        Finish();
    }

    QList<QRadioButton*> options_;
    StretchedPicture* image2_ = nullptr;
    std::string pending_;
    // The file named by the tag when the window opened; it may be empty, and the loop in
    // SaveChanges skips it then.
    std::string openPicture_;
    std::set<std::string> copied_;
};

} // namespace

// The caller gets a window not yet shown, which deletes itself on closing.
FormatDialog* NewFormatClipArt(QWidget* owner) {
    return new FormatClipArt(owner);
}

} // namespace lq
