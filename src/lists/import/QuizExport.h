#pragma once
// A list as quiz questions for a learning platform's question bank: GIFT
// (UTF-8 text) and Moodle XML. Every pair gives a multiple-choice question
// when every question of the list can get three wrong choices, drawn as the
// multiple-choice page draws them, and a short-answer question unless it
// would ask for a long meaning to the letter.
#include "base/Random.h"
#include "base/Result.h"
#include "lists/ListStore.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace lq {

enum class QuizFormat { Gift, MoodleXml };

// The format of a name ("gift", "moodle"); false when unknown.
bool QuizFormatFromName(const QString& name, QuizFormat& format);
QString QuizFormatFilter(QuizFormat format); // for the save dialog

struct QuizQuestion {
    std::string name;   // UTF-8, as every text here
    std::string prompt; // the meaning, or the word when reversed
    std::string answer;
    // Multiple choice only: the four choices in the order drawn, the answer
    // among them at `place` (0 to 3). Empty for a short-answer question.
    std::vector<std::string> choices;
    int place = 0;
};

struct QuizQuestions {
    std::string category; // the list's name
    std::vector<QuizQuestion> questions;
    QString notice; // what the teacher should know: questions left out, and why
};

// The questions of a list, pairs decoded and trimmed first: a short-answer
// question per pair (the meaning asks for the word, or the other way round
// when `reverse`, then only for a meaning of at most three words), then the
// multiple-choice questions. A pair without a word or a meaning is left out.
// Fails when a text holds a line break or a control character, or no pair is
// left.
Result<QuizQuestions> MakeQuizQuestions(const std::string& name, const std::vector<WordPair>& pairs,
                                        bool reverse, Random& random);

struct QuizFile {
    QByteArray bytes;
    std::size_t questions = 0;
    QString notice; // "" or sentences ending in "."
};

// The file of MakeQuizQuestions' questions in `format`.
Result<QuizFile> QuizExportBytes(QuizFormat format, const std::string& name,
                                 const std::vector<WordPair>& pairs, bool reverse, Random& random);

} // namespace lq
