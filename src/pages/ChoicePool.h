#pragma once
// The wrong choices of a multiple-choice quiz, drawn without scanning the
// whole list for every choice.
#include "base/Random.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace lq {

// How the pool's texts are written: Windows-1252 with the character
// references a list may hold (the pages), or UTF-8 already decoded.
enum class ChoiceTexts { Page, Decoded };

// A candidate text and the question its own pair asks, in list order. The
// texts must outlive the pool.
struct ChoiceCandidate {
    const std::string* Text;
    const std::string* Question;
};

// Two texts are one choice when they read the same to the student: decoded,
// without surrounding spaces, in any letter case. A choice is never offered
// twice, never beside the right answer read that way, and never when a pair
// asking the question at hand answers it (with "big" and "huge" both meaning
// "large", neither, nor "BIG", is a wrong choice for the other's question).
class ChoicePool {
  public:
    ChoicePool(const std::vector<ChoiceCandidate>& candidates, ChoiceTexts kind);

    // Fills the four slots with candidates that read differently from each
    // other, from `right` and from every answer of a pair asking `question`. Each draw
    // picks uniformly among the entries still eligible, in list order, with
    // the same draw as choosing from the filtered list would use; when no
    // entry is left the remaining slots stay empty.
    void Draw(const std::string& right, const std::string& question, Random& random,
              std::string (&slots)[4]);

    // Whether the question can be completed: the four slots need four
    // eligible candidates that read differently from each other and from it.
    bool CanComplete(const std::string& right, const std::string& question) const;

    // One question as the multiple-choice page arranges it: the slots drawn,
    // then `right` put in place of the drawn slot, whose number (1 to 4) is
    // returned. Three wrong choices remain.
    int Arrange(const std::string& right, const std::string& question, Random& random,
                std::string (&slots)[4]);

  private:
    std::string Reading(const std::string& text) const;
    int IdOf(const std::unordered_map<std::string, int>& ids, const std::string& text) const;
    void Exclude(const std::vector<int>& places); // these places become ineligible

    ChoiceTexts kind_;
    std::unordered_map<std::string, int> ids_;       // each distinct reading's number
    std::unordered_map<std::string, int> questions_; // each distinct question's number
    std::vector<const std::string*> texts_;          // per place (entry read as non-empty)
    std::vector<int> idAt_;                          // per place: its reading's number
    std::vector<int> questionAt_;                    // per place: its question's number
    std::vector<std::vector<int>> places_;           // per reading: its places, ascending
    std::vector<std::vector<int>> asking_;           // per question: its places, ascending
    std::vector<int> excluded_;                      // places ruled out, ascending
    std::vector<int> merged_;
};

} // namespace lq
