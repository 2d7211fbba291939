#pragma once
// The wrong choices of a multiple-choice quiz, drawn without scanning the
// whole list for every choice.
#include "base/Random.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lq {

class ChoicePool {
  public:
    // The candidate texts in list order; empty ones are never chosen. The
    // texts must outlive the pool.
    explicit ChoicePool(const std::vector<const std::string*>& texts);

    // Fills the four slots with distinct texts, none equal to `right`. Each
    // draw picks uniformly among the entries still eligible, in list order,
    // with the same draw as choosing from the filtered list would use; when
    // no entry is left the remaining slots stay empty.
    void Draw(const std::string& right, Random& random, std::string (&slots)[4]);

    // Whether a question answered by `right` can be completed: the four
    // slots need four distinct texts besides it.
    bool CanComplete(const std::string& right) const;

    // One question as the multiple-choice page arranges it: the slots drawn,
    // then `right` put in place of the drawn slot, whose number (1 to 4) is
    // returned. Three wrong choices remain.
    int Arrange(const std::string& right, Random& random, std::string (&slots)[4]);

  private:
    void Exclude(int id); // the places holding text `id` become ineligible

    std::unordered_map<std::string_view, int> ids_; // each distinct text's number
    std::vector<const std::string*> texts_;         // per place (non-empty entry)
    std::vector<int> idAt_;                         // per place: its text's number
    std::vector<std::vector<int>> places_;          // per number: its places, ascending
    std::vector<int> excluded_;                     // places ruled out, ascending
    std::vector<int> merged_;
};

} // namespace lq
