// The link dialog: one link at the foot of the page, or none.
#include "format/LinkAddress.h"
#include "format/screens/FormatDialog.h"
#include "format/screens/FormatDialogs.h"
#include "platform/AppContext.h"
#include "platform/Platform.h"
#include "platform/Style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lq {
namespace {

// Edits the link text and address held in State(). The constructor fills the fields from there,
// NoLink and LetMeAdd only switch what is visible, and Ok is the one place that writes back. The
// base class is told there is no Cancel, so Escape does nothing and the window stays until Ok
// calls Finish.
class AddLink : public FormatDialog {
  public:
    explicit AddLink(QWidget* owner) : FormatDialog(owner, "AddLink", "Add a link", false) {
        auto* layout = new QVBoxLayout(this);
        LayOut(layout);

        auto* label1 = DialogLabel(
            "You can add a link to the bottom of your web page (to send users back to your "
            "home page, for example). If you want to add a link, type in the text and the link "
            "address below.",
            this, "Label1");
        label1->setMinimumWidth(style::Px(440, Scale()));
        layout->addWidget(label1);

        option2_ = Named(new QRadioButton("Let me add a link to my web page", this), "Option2",
                         "Let me add a link to my web page");
        option1_ = Named(new QRadioButton("I don't want to add a link to the web page", this),
                         "Option1", "I don't want to add a link to the web page");
        layout->addWidget(option2_);
        layout->addWidget(option1_);

        label2_ = DialogLabel("Text You Want to Appear on Screen:", this, "Label2");
        text1_ = Named(new QLineEdit(this), "Text1", "Text You Want to Appear on Screen:");
        label3_ = DialogLabel("Address of Web Page You Want to Go To When It Is Clicked:", this,
                              "Label3");
        // Only a starting value: a stored link replaces it at the end of the constructor.
        text2_ = Named(new QLineEdit("http://", this), "Text2",
                       "Address of Web Page You Want to Go To When It Is Clicked:");
        label2_->setBuddy(text1_);
        label3_->setBuddy(text2_);
        for (QWidget* w : {static_cast<QWidget*>(label2_), static_cast<QWidget*>(text1_),
                           static_cast<QWidget*>(label3_), static_cast<QWidget*>(text2_)})
            layout->addWidget(w);
        // The window keeps its size as the fields come and go.
        for (QWidget* w : {static_cast<QWidget*>(label2_), static_cast<QWidget*>(text1_),
                           static_cast<QWidget*>(label3_), static_cast<QWidget*>(text2_)}) {
            // The policy is read, changed in one flag and set again, so the rest of each control's
            // sizing behaviour stays as it was.
            QSizePolicy keep = w->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            w->setSizePolicy(keep);
        }
        layout->addStretch();

        auto* ok = AddButton("Command2", "OK", true);
        layout->addLayout(ButtonRow({ok}));

        OnClick(option1_, this, [this] { NoLink(); });
        OnClick(option2_, this, [this] { LetMeAdd(); });
        connect(ok, &QPushButton::clicked, this, [this] { Ok(); });

        const ActivityState& s = State();
        // Either value alone counts as a link: a stored text "Home" with no address still opens
        // the fields. OnClick does not react to setChecked, so NoLink or LetMeAdd has to be called
        // by hand here.
        if (s.LinkUrl.empty() && s.LinkText.empty()) {
            option1_->setChecked(true);
            NoLink();
        } else {
            option2_->setChecked(true);
            // State keeps both values as Windows-1252 text, so they are converted for the fields
            // here and back again in Ok.
            text1_->setText(FromCp1252(s.LinkText));
            text2_->setText(FromCp1252(s.LinkUrl));
            LetMeAdd();
        }
    }

  private:
    void ShowFields(bool show) {
        for (QWidget* w : {static_cast<QWidget*>(label2_), static_cast<QWidget*>(text1_),
                           static_cast<QWidget*>(label3_), static_cast<QWidget*>(text2_)})
            w->setVisible(show);
    }
    void NoLink() {
        ShowFields(false);
        // LetMeAdd hid this option; without showing it again there would be no way back to the
        // fields.
        option2_->setVisible(true);
    }
    // The entry fields take the option's place; the other option stays to
    // go back.
    void LetMeAdd() {
        ShowFields(true);
        option2_->setVisible(false);
        // Comes last because hiding the focused option makes Qt pass the focus to another control.
        text1_->setFocus();
    }
    void Ok() {
        ActivityState& s = State();
        // The option is hidden while its fields show but stays checked, so the checked state
        // decides here, not visibility. Clearing both values makes the dialog open on "no link"
        // next time.
        if (!option2_->isChecked()) {
            s.LinkUrl.clear();
            s.LinkText.clear();
            Finish();
            return;
        }
        // From here on, each failed check returns with the window open, the focus in the field
        // concerned and State() unchanged.
        if (text1_->text().isEmpty()) {
            Desktop().Message("You need to type in some text or check the box to indicate that "
                              "you do not want to add a link.");
            text1_->setFocus();
            return;
        }
        if (text2_->text().isEmpty()) {
            Desktop().Message("You need to type in a place for the link to go or check the box "
                              "to indicate that you do not want to add a link.");
            text2_->setFocus();
            return;
        }
        // Both conversions go into locals, so a text that converts followed by an address that
        // does not leaves the stored link whole.
        std::string text, url;
        if (!AcceptCp1252(text1_->text(), text)) {
            text1_->setFocus();
            return;
        }
        if (!AcceptCp1252(text2_->text(), url)) {
            text2_->setFocus();
            return;
        }
        // A page must not carry an address that runs a script when clicked.
        if (!IsSafeLinkAddress(url)) {
            // The check above runs on the converted address, the very string that is stored below,
            // while the message shows what was typed. A bare page name such as "page2.htm" has no
            // scheme and passes.
            Desktop().Message(QString("The link address \"%1\" cannot be used. Please type a web "
                                      "address (http://, https:// or ftp://), an e-mail address "
                                      "(mailto:), a phone number (tel: or sms:), a file address "
                                      "(file:) or the name of a page.")
                                  .arg(text2_->text()));
            text2_->setFocus();
            return;
        }
        // Text and address are stored together, after every check has passed.
        s.LinkText = text;
        s.LinkUrl = url;
        Finish();
    }

    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
};

} // namespace

// The window is returned unshown and deletes itself when it closes, so the caller must not delete
// it afterwards or keep using the pointer.
FormatDialog* NewAddLink(QWidget* owner) {
    return new AddLink(owner);
}

} // namespace lq
