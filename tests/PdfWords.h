#pragma once
// Reads a PDF back as a reader sees it: each page's size and its words with
// their boxes, through poppler's pdftotext.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace lq::test {

// A tool's standard output; a tool that does not finish fails the test.
inline QString Tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString text;
    QRectF box; // points
};

struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
    // The words of a single letter: a grid's squares.
    std::vector<const Word*> letters() const {
        std::vector<const Word*> out;
        for (const Word& w : words)
            if (w.text.size() == 1 && w.text[0].isLetter())
                out.push_back(&w);
        return out;
    }
    const Word* find(const QString& text) const {
        for (const Word& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }
};

inline std::vector<Page> ReadPages(const QString& pdf) {
    static const QRegularExpression kPage(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression kWord(
        QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" "
                       "yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    std::vector<Page> pages;
    for (const QString& line : Tool(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"}).split('\n')) {
        if (const auto m = kPage.match(line); m.hasMatch())
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        else if (const auto w = kWord.match(line); w.hasMatch() && !pages.empty())
            pages.back().words.push_back(
                {w.captured(5),
                 QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                        QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
    return pages;
}

} // namespace lq::test
