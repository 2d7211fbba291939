// "Export List": pick a list and a format, then the file to write.
#include "lists/import/QuizExport.h"
#include "lists/screens/ListTransfer.h"
#include "platform/AppContext.h"
#include "platform/Collation.h"
#include "platform/Platform.h"
#include "platform/Style.h"
#include "platform/Windows.h"
#include "text/Cp1252Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace lq {
namespace {

// One row of the format chooser. When quiz is set, Export takes that branch and does not use
// format, so the value there is a mere filler.
struct FormatChoice {
    const char* caption;
    ExportFormat format;
    const char* extension;
    std::optional<QuizFormat> quiz = std::nullopt; // quiz questions instead of the list
};
// The combo box is filled in this order and its current index is used directly as an index into
// this array, so the two must stay in step.
constexpr FormatChoice kFormats[] = {
    {"Tab-separated text (UTF-8)", ExportFormat::Tsv, ".txt"},
    {"CSV for spreadsheets (UTF-8)", ExportFormat::Csv, ".csv"},
    {"KVTML 2 vocabulary file", ExportFormat::Kvtml, ".kvtml"},
    // The platform takes a GIFT file by the name of a text file.
    {"Quiz questions for Moodle: GIFT (UTF-8)", ExportFormat::Tsv, ".txt", QuizFormat::Gift},
    {"Quiz questions for Moodle: Moodle XML", ExportFormat::Tsv, ".xml", QuizFormat::MoodleXml},
};

// Builds the whole file in memory before asking where to put it, so a list that cannot be exported
// is reported first. Each failure returns with the dialog still open, and a successful write
// closes it.
class ExportListDialog : public QDialog {
  public:
    ExportListDialog(QWidget* owner, const std::vector<std::string>& names) : QDialog(owner) {
        setObjectName("ExportList");
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Export List"));
        setAccessibleName(windowTitle());
        setWindowModality(Qt::ApplicationModal);
        setFont(style::BodyFont()); // the one text size of every screen

        list_ = new QComboBox(this);
        list_->setObjectName("ListChoice");
        list_->setAccessibleName(QStringLiteral("List to export"));
        for (const std::string& name : names)
            list_->addItem(FromCp1252(name));
        format_ = new QComboBox(this);
        format_->setObjectName("Format");
        format_->setAccessibleName(QStringLiteral("File format"));
        for (const FormatChoice& f : kFormats)
            format_->addItem(QString::fromLatin1(f.caption));

        auto* listLabel = new QLabel(QStringLiteral("&List:"), this);
        listLabel->setBuddy(list_);
        auto* formatLabel = new QLabel(QStringLiteral("&Format:"), this);
        formatLabel->setBuddy(format_);
        reverse_ = new QCheckBox(QStringLiteral("&Reverse the questions: give the word, ask for "
                                                "its meaning"),
                                 this);
        reverse_->setObjectName("Reverse");
        reverse_->setAccessibleName(QStringLiteral("Reverse the quiz questions"));
        auto* form = new QFormLayout;
        form->addRow(listLabel, list_);
        form->addRow(formatLabel, format_);
        form->addRow(reverse_);
        // The change signal is not connected yet, so the starting state is set by hand. The first
        // format is not a quiz, which leaves the box disabled.
        ShowReverse();

        auto* save = new QPushButton(QStringLiteral("&Export..."), this);
        save->setObjectName("ExportButton");
        save->setAccessibleName(QStringLiteral("Export"));
        save->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName("CancelButton");
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        style::MakePrimary(save);
        for (QPushButton* b : {save, cancel})
            b->setMinimumSize(b->sizeHint().width() + 3 * style::Spacing(), style::ButtonHeight());
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(save);
        buttons->addWidget(cancel);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addStretch(1);
        layout->addLayout(buttons);

        connect(save, &QPushButton::clicked, this, [this] { Export(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(format_, &QComboBox::currentIndexChanged, this, [this] { ShowReverse(); });
    }

  private:
    // Only quiz questions have a direction.
    void ShowReverse() { reverse_->setEnabled(kFormats[format_->currentIndex()].quiz.has_value()); }

    void Export() {
        const FormatChoice& f = kFormats[format_->currentIndex()];
        // The chooser shows decoded text, so it is turned back into the store's encoding to look
        // the list up by name.
        const std::string name = ToCp1252Lossy(list_->currentText());
        // The list is read again at each export, so the file holds the pairs as they are stored at
        // that moment.
        const auto pairs = ListStore(State().ListFilePath).LoadList(name);
        if (!pairs) {
            Desktop().Message(QString::fromStdString(pairs.message()));
            return;
        }
        // Refused before the teacher picks a file.
        QByteArray bytes;
        QString notice;
        if (f.quiz) {
            // Rng() supplies the draws for the multiple-choice questions, so two exports of the
            // same list can differ. The notice is kept until the file is written and then shown
            // with the success message.
            auto file = QuizExportBytes(*f.quiz, name, *pairs, reverse_->isChecked(), Rng());
            if (!file) {
                Desktop().Message(QString::fromStdString(file.message()));
                return;
            }
            bytes = file->bytes;
            notice = file->notice;
        } else {
            auto list = ExportBytes(f.format, name, *pairs);
            if (!list) {
                Desktop().Message(QString::fromStdString(list.message()));
                return;
            }
            bytes = *list;
        }
        // The suggested path is the home folder with the list's name and the format's extension: a
        // list called "French" exported as CSV starts as French.csv.
        const QString target = Desktop().SaveFile(
            QStringLiteral("Export List"),
            f.quiz ? QuizFormatFilter(*f.quiz) : ExportFormatFilter(f.format),
            QDir::home().filePath(list_->currentText() + QString::fromLatin1(f.extension)));
        // An empty path means there is nowhere to write, so the export ends without a message and
        // the dialog stays open for another choice.
        if (target.isEmpty())
            return;
        // The program's own folders and the current list file go into the target check. It has to
        // come before WriteExportFile, since a refusal afterwards would be too late to protect
        // them.
        const auto own = {AppFolder(), ImagesFolder(), TempFolder()};
        if (const QString problem =
                ExportTargetProblem(QStringToPath(target), own, State().ListFilePath);
            !problem.isEmpty()) {
            Desktop().Message(problem);
            return;
        }
        if (Status written = WriteExportFile(target, bytes); !written) {
            Desktop().Message(QString::fromStdString(written.message()));
            return;
        }
        // Both values go into a single arg call, which replaces the markers in one pass. With
        // chained calls a list name containing "%2" would itself be filled in with the path.
        Desktop().Message(QStringLiteral("The list \"%1\" was saved to \"%2\".")
                              .arg(list_->currentText(), QDir::toNativeSeparators(target)) +
                          (notice.isEmpty() ? QString() : QStringLiteral("\n\n") + notice));
        accept();
    }

    QComboBox* list_ = nullptr;
    QComboBox* format_ = nullptr;
    QCheckBox* reverse_ = nullptr;
};

} // namespace

// Reads the names first and creates the dialog only when there is something to choose. The dialog
// is shown without blocking and deletes itself when closed, so nothing is kept here.
void OpenExportList(QWidget* owner) {
    const auto names = ListStore(State().ListFilePath).ListNames();
    if (!names) {
        Desktop().Message(QString::fromStdString(names.message()));
        return;
    }
    // A store without lists can yield either no names or the single entry kNoListsMarker, and
    // neither may be offered as a list.
    if (names->empty() || (names->size() == 1 && names->front() == kNoListsMarker)) {
        Desktop().Message(QStringLiteral("There are no lists to export."));
        return;
    }
    std::vector<std::string> sorted = *names;
    SortForDisplay(sorted); // in the order of every other list chooser
    auto* dialog = new ExportListDialog(owner, sorted);
    dialog->show();
    BringToFront(dialog);
}

} // namespace lq
