/*
 * Lets the user check a word list file before it becomes a stored list. OpenImportList asks for a
 * file, decodes it and hands it to an ImportPreviewDialog. Each change of a parsing choice runs
 * Refresh, which reads the pairs anew into preview_, redraws the table and texts from it and ends
 * in CheckName, which decides whether Import can be pressed. The stored names and the size of the
 * list file are read once, in the constructor, and the checks work from that snapshot. Storing
 * happens in Import alone.
 */
#include "lists/screens/ListTransfer.h"

#include "base/TextFile.h"
#include "platform/AppContext.h"
#include "platform/Platform.h"
#include "platform/Style.h"
#include "platform/Windows.h"
#include "text/Cp1252Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lq {
namespace {

// The table shows this many pairs; the summary counts them all.
constexpr int kPairsShown = 2000;

// The values are row numbers of the separator box, so their order must match the items the
// constructor adds: kTab is 0 and kCustom is 3. Choices() and the enabling of the custom box
// compare currentIndex() with them.
enum SeparatorChoice { kTab, kComma, kSemicolon, kCustom };

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Names the separator for the summary. The three with a row of their own get a word, since a tab
// could not be seen; others are quoted so that their spaces show, as in " - ".
QString SeparatorShown(const std::string& separator) {
    if (separator == "\t")
        return QStringLiteral("tab");
    if (separator == ",")
        return QStringLiteral("comma");
    if (separator == ";")
        return QStringLiteral("semicolon");
    return Quoted(QString::fromStdString(separator));
}

QLabel* Buddy(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

} // namespace

// The order of the steps matters: snapshot of the list file, widgets, first reading of the file,
// suggested choices, signals, then one Refresh. The signals are connected after the suggested
// values are set, so filling the boxes does not set off a Refresh for each.
ImportPreviewDialog::ImportPreviewDialog(QWidget* owner, const QString& path, DecodedFile file)
    : QDialog(owner), path_(path), file_(std::move(file)) {
    setObjectName("ImportPreview");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Import List"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::ApplicationModal);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = style::Scale();
    setFont(style::BodyFont(scale)); // the one text size of every screen

    // The lists stored now: the name check and the room check use them.
    const ListStore store(State().ListFilePath);
    // A failure to read the names is kept, not shown at once: CheckName puts this text before its
    // own findings and so keeps Import disabled while the window is open.
    if (auto names = store.ListNames())
        names_ = *names;
    else
        listFileProblem_ = QString::fromStdString(names.message());
    if (auto bytes = ReadFileBytes(store.File()))
        listFile_ = MeasureListFile(*bytes);

    auto* fileLabel = new QLabel(this);
    fileLabel->setObjectName("FileLabel");
    fileLabel->setTextFormat(Qt::PlainText);
    fileLabel->setWordWrap(true);
    fileLabel->setText(
        QStringLiteral("File: %1 (%2)").arg(QDir::toNativeSeparators(path_), file_.encoding));
    fileLabel->setAccessibleName(fileLabel->text());

    separator_ = new QComboBox(this);
    separator_->setObjectName("Separator");
    separator_->addItems({QStringLiteral("Tab"), QStringLiteral("Comma"),
                          QStringLiteral("Semicolon"), QStringLiteral("Custom text")});
    separator_->setAccessibleName(QStringLiteral("Separator between word and meaning"));
    customSeparator_ = new QLineEdit(this);
    customSeparator_->setObjectName("CustomSeparator");
    customSeparator_->setAccessibleName(QStringLiteral("Custom separator"));
    customSeparator_->setPlaceholderText(QStringLiteral("for example \" - \""));
    auto* separatorRow = new QHBoxLayout;
    separatorRow->addWidget(separator_);
    separatorRow->addWidget(customSeparator_, 1);

    pairEnd_ = new QComboBox(this);
    pairEnd_->setObjectName("PairEnd");
    pairEnd_->addItems({QStringLiteral("Line breaks"), QStringLiteral("Custom text")});
    pairEnd_->setAccessibleName(QStringLiteral("What ends a pair"));
    customPairEnd_ = new QLineEdit(this);
    customPairEnd_->setObjectName("CustomPairEnd");
    customPairEnd_->setAccessibleName(QStringLiteral("Custom text between pairs"));
    customPairEnd_->setPlaceholderText(QStringLiteral("for example \";\""));
    auto* pairEndRow = new QHBoxLayout;
    pairEndRow->addWidget(pairEnd_);
    pairEndRow->addWidget(customPairEnd_, 1);

    swap_ = new QCheckBox(QStringLiteral("S&wap word and meaning"), this);
    swap_->setObjectName("Swap");
    swap_->setAccessibleName(QStringLiteral("Swap word and meaning"));
    header_ = new QCheckBox(QStringLiteral("The first line is a &header row: skip it"), this);
    header_->setObjectName("SkipHeader");
    header_->setAccessibleName(QStringLiteral("The first line is a header row"));

    name_ = new QLineEdit(this);
    name_->setObjectName("ListName");
    name_->setAccessibleName(QStringLiteral("Name of the new list"));
    nameNote_ = new QLabel(this);
    nameNote_->setObjectName("NameNote");
    nameNote_->setTextFormat(Qt::PlainText);
    nameNote_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(Buddy(QStringLiteral("&Separator:"), separator_, this), separatorRow);
    form->addRow(Buddy(QStringLiteral("&Pairs end at:"), pairEnd_, this), pairEndRow);
    form->addRow(QString(), swap_);
    form->addRow(QString(), header_);
    form->addRow(Buddy(QStringLiteral("&Name of the new list:"), name_, this), name_);
    form->addRow(QString(), nameNote_);

    pairs_ = new QTableWidget(0, 4, this);
    pairs_->setObjectName("Pairs");
    pairs_->setAccessibleName(QStringLiteral("Pairs as they will be stored"));
    pairs_->setHorizontalHeaderLabels({QStringLiteral("Line"), QStringLiteral("Word"),
                                       QStringLiteral("Meaning"), QStringLiteral("Note")});
    pairs_->verticalHeader()->hide();
    pairs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pairs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    pairs_->setTabKeyNavigation(false); // Tab moves on to the next control
    pairs_->setWordWrap(false);
    pairs_->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() + 6);
    pairs_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pairs_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    pairs_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    pairs_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    auto* pairsLabel = Buddy(QStringLiteral("P&airs as they will be stored:"), pairs_, this);

    summary_ = new QLabel(this);
    summary_->setObjectName("Summary");
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);

    skipped_ = new QPlainTextEdit(this);
    skipped_->setObjectName("Skipped");
    skipped_->setReadOnly(true);
    skipped_->setTabChangesFocus(true);
    skipped_->setAccessibleName(QStringLiteral("Lines skipped and why"));
    skipped_->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 12);
    auto* skippedLabel = Buddy(QStringLiteral("S&kipped, and why:"), skipped_, this);

    import_ = new QPushButton(QStringLiteral("&Import"), this);
    import_->setObjectName("ImportButton");
    import_->setAccessibleName(QStringLiteral("Import"));
    // Enter in one of the text boxes presses this button, and does nothing while CheckName has it
    // disabled.
    import_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("CancelButton");
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    style::MakePrimary(import_);
    for (QPushButton* b : {import_, cancel})
        b->setMinimumSize(b->sizeHint().width() + 3 * style::Spacing(scale),
                          style::ButtonHeight(scale));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(import_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(form);
    layout->addWidget(pairsLabel);
    layout->addWidget(pairs_, 1);
    layout->addWidget(summary_);
    layout->addWidget(skippedLabel);
    layout->addWidget(skipped_);
    layout->addLayout(buttons);

    // The choices the file suggests.
    preview_ = ReadPairs(file_, {});
    // A KVTML file has no separator; the box stays at its first choice.
    const std::string found = file_.kvtml ? "\t" : preview_.detectedSeparator;
    // A separator other than the three known ones selects Custom and is then written into its box.
    // A detected "|" gives row 3 and the text |, which Choices() reads back unchanged. An empty
    // one also lands on Custom, and Refresh then asks for the separator.
    separator_->setCurrentIndex(found == "\t"  ? kTab
                                : found == "," ? kComma
                                : found == ";" ? kSemicolon
                                               : kCustom);
    if (separator_->currentIndex() == kCustom)
        customSeparator_->setText(QString::fromStdString(found));
    // The loop switches the two custom boxes together with the others and the lines after it
    // narrow that, so this order must stay. For a text file the separator's box needs Custom
    // chosen, and the pair end's box starts disabled because its list starts at Line breaks.
    const bool kvtml = file_.kvtml;
    for (QWidget* w : {static_cast<QWidget*>(separator_), static_cast<QWidget*>(customSeparator_),
                       static_cast<QWidget*>(pairEnd_), static_cast<QWidget*>(customPairEnd_),
                       static_cast<QWidget*>(header_)})
        w->setEnabled(!kvtml);
    customSeparator_->setEnabled(!kvtml && separator_->currentIndex() == kCustom);
    customPairEnd_->setEnabled(false);

    // The file's name, or the first free "Name (2)" when it is taken.
    const QString fromFile = ListNameFromFile(path_);
    // names_ holds Windows-1252 bytes, so the file's name is converted before a free one is sought
    // among them. When the conversion yields no bytes, the name is offered as it is and CheckName
    // judges it.
    std::string bytes;
    ToCp1252(fromFile, bytes);
    name_->setText(bytes.empty() ? fromFile : FromCp1252(FreeListName(bytes, names_)));
    if (name_->text() != fromFile)
        nameNote_->setText(QStringLiteral("A list named %1 already exists; the new list will be "
                                          "named %2 unless you choose another name.")
                               .arg(Quoted(fromFile), Quoted(name_->text())));

    connect(separator_, &QComboBox::currentIndexChanged, this, [this](int index) {
        customSeparator_->setEnabled(index == kCustom);
        Refresh();
    });
    connect(customSeparator_, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(pairEnd_, &QComboBox::currentIndexChanged, this, [this](int index) {
        customPairEnd_->setEnabled(index == 1);
        Refresh();
    });
    connect(customPairEnd_, &QLineEdit::textChanged, this, [this] { Refresh(); });
    connect(swap_, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(header_, &QCheckBox::toggled, this, [this] { Refresh(); });
    // A new name does not alter the pairs, so CheckName is enough here and the file is not parsed
    // again.
    connect(name_, &QLineEdit::textEdited, this, [this] { CheckName(); });
    connect(import_, &QPushButton::clicked, this, [this] { Import(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    Refresh();
    QSize size = QSize(760, 560) * scale;
    // Keeps the window inside a small screen. At a scale of 1.5 the wanted size is 1140 by 840;
    // with 1000 by 700 available it becomes 950 by 665.
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);
}

// Turns the state of the boxes into the input of ReadPairs. With Line breaks chosen, pairSeparator
// is left at its default, even if the disabled custom box still holds text.
ImportChoices ImportPreviewDialog::Choices() const {
    ImportChoices choices;
    switch (separator_->currentIndex()) {
    case kTab:
        choices.separator = "\t";
        break;
    case kComma:
        choices.separator = ",";
        break;
    case kSemicolon:
        choices.separator = ";";
        break;
    default:
        choices.separator = customSeparator_->text().toStdString();
        break;
    }
    if (pairEnd_->currentIndex() == 1)
        choices.pairSeparator = customPairEnd_->text().toStdString();
    choices.swap = swap_->isChecked();
    choices.skipHeader = header_->isChecked();
    return choices;
}

// Starts from the decoded file each time, not from the last result, so choices can be changed back
// and forth without loss. CheckName comes last because it needs the new pairs.
void ImportPreviewDialog::Refresh() {
    const ImportChoices choices = Choices();
    // A KVTML file needs no separator, so an empty one holds back text files alone. The blank
    // preview then has no pairs, and CheckName disables Import.
    const bool noSeparator = !file_.kvtml && choices.separator.empty();
    if (noSeparator)
        preview_ = {};
    else
        preview_ = ReadPairs(file_, choices);
    ShowPairs();

    QString skipped;
    for (const ImportSkip& s : preview_.skipped)
        skipped += QStringLiteral("Line %1: %2%3\n")
                       .arg(s.line)
                       .arg(s.reason, s.text.isEmpty() ? QString() : QStringLiteral(": ") + s.text);
    if (preview_.moreSkipped > 0)
        skipped += QStringLiteral("... and %1 more lines.\n").arg(preview_.moreSkipped);
    skipped_->setPlainText(skipped.isEmpty() ? QStringLiteral("Nothing is skipped.") : skipped);

    QStringList summary;
    if (noSeparator)
        summary << QStringLiteral("Type the custom separator.");
    if (!preview_.error.isEmpty())
        summary << preview_.error;
    // preview_.pairs holds the unstorable pairs too, for display, so they are taken off here: 120
    // pairs with 3 unstorable ones give 117, the number Import would store.
    const std::size_t storable =
        preview_.pairs.size() - static_cast<std::size_t>(preview_.UnstorableCount());
    if (file_.kvtml)
        summary << QStringLiteral("KVTML file: %1 will be imported.").arg(PairCount(storable));
    else if (!noSeparator)
        summary << QStringLiteral("%1, separator %2: %3 will be imported.")
                       .arg(preview_.format == QLatin1String("text") ? QStringLiteral("Text")
                                                                     : preview_.format,
                            SeparatorShown(preview_.separator))
                       .arg(PairCount(storable));
    if (const int bad = preview_.UnstorableCount())
        summary << QStringLiteral("%1 with characters a list cannot store: marked below, they "
                                  "would be skipped.")
                       .arg(PairCount(static_cast<std::size_t>(bad)));
    if (storable > kActivityMaxWords)
        summary << QStringLiteral("The list will have %1 pairs; an activity uses only the "
                                  "first %2.")
                       .arg(storable)
                       .arg(kActivityMaxWords);
    summary_->setText(summary.join(QLatin1Char('\n')));
    summary_->setAccessibleName(summary_->text());
    CheckName();
}

// Shows storable and unstorable pairs alike, in the order of preview_.pairs. Past kPairsShown one
// extra row counts the rest: 2500 pairs give 2001 rows, the last reading "... and 500 more pairs".
void ImportPreviewDialog::ShowPairs() {
    const int shown = std::min<int>(kPairsShown, static_cast<int>(preview_.pairs.size()));
    const bool more = static_cast<int>(preview_.pairs.size()) > shown;
    pairs_->setUpdatesEnabled(false);
    pairs_->clearContents();
    pairs_->setRowCount(shown + (more ? 1 : 0));
    const QColor marked(255, 220, 220);
    for (int row = 0; row < shown; ++row) {
        const ImportedPair& p = preview_.pairs[static_cast<std::size_t>(row)];
        const QString cells[] = {QString::number(p.line), p.word, p.meaning,
                                 p.problem.isEmpty() ? QString()
                                                     : QStringLiteral("Skipped: ") + p.problem};
        // The table takes ownership of the items. A pair with a problem is tinted in all four
        // cells and has the reason as a tooltip, since the Note column may cut it short.
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (!p.problem.isEmpty()) {
                item->setBackground(marked);
                item->setToolTip(cells[3]);
            }
            pairs_->setItem(row, column, item);
        }
    }
    // The count goes in the Word column. The other cells of this row get no item, so code that
    // reads them must expect null.
    if (more)
        pairs_->setItem(
            shown, 1,
            new QTableWidgetItem(
                QStringLiteral("... and %1 more pairs").arg(preview_.pairs.size() - shown)));
    pairs_->setUpdatesEnabled(true);
}

// Looks for the first reason against importing: an unreadable list file, the name, no storable
// pairs, no room in the file. Each test runs only when those before it found nothing. The room
// test depends on that order, because it uses the bytes NewListNameProblem puts out for the name.
void ImportPreviewDialog::CheckName() {
    std::string bytes;
    QString problem = listFileProblem_;
    if (problem.isEmpty())
        problem = NewListNameProblem(name_->text(), names_, bytes);
    const std::vector<WordPair> pairs = preview_.StorablePairs();
    if (problem.isEmpty() && pairs.empty())
        problem = QStringLiteral("There are no pairs to import.");
    if (problem.isEmpty()) {
        std::vector<std::pair<std::string, std::string>> lines;
        lines.reserve(pairs.size());
        for (const WordPair& p : pairs)
            lines.emplace_back(p.Word, p.Meaning);
        if (Status room = CheckListFileRoom(listFile_, bytes, lines); !room)
            problem = QString::fromStdString(room.message());
    }
    // The constructor's note about a taken name is recognised by its opening words and left
    // standing while there is no problem. If that wording changes there, it must change here too.
    if (!problem.isEmpty())
        nameNote_->setText(problem);
    else if (!nameNote_->text().startsWith(QStringLiteral("A list named")))
        nameNote_->clear();
    nameNote_->setAccessibleName(nameNote_->text());
    import_->setEnabled(problem.isEmpty());
}

// Stores the pairs under the typed name and closes the window. Each early return leaves the window
// open with its choices, so the user can correct something and try again.
void ImportPreviewDialog::Import() {
    std::string name;
    // Asked again although CheckName has run, because this call also fills name with the bytes to
    // store.
    if (const QString problem = NewListNameProblem(name_->text(), names_, name);
        !problem.isEmpty()) {
        Desktop().Message(problem);
        return;
    }
    if (const int bad = preview_.UnstorableCount()) {
        // The result is used without a test for the end, so UnstorableCount must count pairs whose
        // problem is set.
        const auto first = std::find_if(preview_.pairs.begin(), preview_.pairs.end(),
                                        [](const ImportedPair& p) { return !p.problem.isEmpty(); });
        const QString text =
            QStringLiteral("%1 cannot be stored: on line %2, %3.\n\nPress OK to skip "
                           "these pairs and import the others, or Cancel to import nothing.")
                .arg(PairCount(static_cast<std::size_t>(bad)))
                .arg(first->line)
                .arg(first->problem);
        // Cancel is the default answer, so a hasty Enter does not drop pairs.
        if (Desktop().Message(text, Buttons::OkCancel, QString(), Answer::Cancel) != Answer::Ok)
            return;
    }
    const std::vector<WordPair> pairs = preview_.StorablePairs();
    if (Status stored = ImportIntoStore(ListStore(State().ListFilePath), name, pairs); !stored) {
        Desktop().Message(QString::fromStdString(stored.message()));
        return;
    }
    Desktop().Message(QStringLiteral("The list %1 was imported with %2.")
                          .arg(Quoted(FromCp1252(name)))
                          .arg(PairCount(pairs.size())));
    accept();
}

// Ends quietly when no file is chosen, and with a message when it cannot be read, before a window
// is made. The dialog is shown without waiting for it, so it lives on the heap and frees itself
// when closed.
void OpenImportList(QWidget* owner) {
    const QString path = Desktop().OpenFile(
        QStringLiteral("Import List"),
        QStringLiteral("Word lists (*.txt *.tsv *.csv *.kvtml *.xml);;All files (*)"),
        QDir::homePath());
    if (path.isEmpty())
        return;
    auto file = ReadImportFile(path, State().ListFilePath);
    if (!file) {
        Desktop().Message(QString::fromStdString(file.message()));
        return;
    }
    auto* dialog = new ImportPreviewDialog(owner, path, std::move(*file));
    dialog->show();
    BringToFront(dialog);
}

} // namespace lq
