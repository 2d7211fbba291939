/*
 * Picks quiz choices from an index built once, in which each non-empty candidate has a place and
 * equal readings share a number. A draw gathers the ruled-out places in ascending order, then
 * picks among the rest and rules out each pick's whole reading. That working list is a member, so
 * one pool cannot serve two draws at the same time.
 */
#include "pages/ChoicePool.h"

#include "pages/ReferenceText.h"

#include <algorithm>
#include <iterator>

namespace lq {

ChoicePool::ChoicePool(const std::vector<ChoiceCandidate>& candidates, ChoiceTexts kind)
    : kind_(kind) {
    for (const ChoiceCandidate& c : candidates) {
        std::string reading = Reading(*c.Text);
        if (reading.empty())
            continue;
        // Skipped candidates get no place, so places may differ from candidate indices. "Big",
        // "big" and "huge" get places 0, 1, 2 and numbers 0, 0, 1.
        const int place = static_cast<int>(texts_.size());
        const auto [it, added] = ids_.try_emplace(std::move(reading), static_cast<int>(places_.size()));
        if (added)
            places_.emplace_back();
        places_[static_cast<std::size_t>(it->second)].push_back(place);
        const auto [q, newQuestion] =
            questions_.try_emplace(Reading(*c.Question), static_cast<int>(asking_.size()));
        if (newQuestion)
            asking_.emplace_back();
        asking_[static_cast<std::size_t>(q->second)].push_back(place);
        idAt_.push_back(it->second);
        questionAt_.push_back(q->second);
        texts_.push_back(c.Text);
    }
}

std::string ChoicePool::Reading(const std::string& text) const {
    return ChoiceReading(kind_ == ChoiceTexts::Page ? DecodedUtf8(text) : text);
}

int ChoicePool::IdOf(const std::unordered_map<std::string, int>& ids,
                     const std::string& text) const {
    const auto it = ids.find(Reading(text));
    return it == ids.end() ? -1 : it->second;
}

// Both lists must be ascending. The union drops duplicates, so the size of excluded_ is exactly
// the number of places ruled out.
void ChoicePool::Exclude(const std::vector<int>& places) {
    merged_.clear();
    std::set_union(excluded_.begin(), excluded_.end(), places.begin(), places.end(),
                   std::back_inserter(merged_));
    excluded_.swap(merged_);
}

void ChoicePool::Draw(const std::string& right, const std::string& question, Random& random,
                      std::string (&slots)[4]) {
    excluded_.clear();
    if (const int id = IdOf(ids_, right); id >= 0)
        Exclude(places_[static_cast<std::size_t>(id)]);
    // What a pair asking this question answers is a right answer too, however
    // it is written elsewhere in the list.
    if (const int q = IdOf(questions_, question); q >= 0)
        for (const int p : asking_[static_cast<std::size_t>(q)])
            Exclude(places_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(p)])]);
    // Slots are not cleared here; the caller passes them empty.
    for (auto& slot : slots) {
        const int eligible = static_cast<int>(texts_.size() - excluded_.size());
        if (eligible <= 0)
            break;
        // The drawn eligible entry: step over the ruled-out places before it.
        int place = random.Draw(eligible) - 1;
        // With 6 places, 1 and 3 ruled out, a draw of 3 starts at place 2 and steps to 3, then 4:
        // the third of 0, 2, 4, 5.
        for (const int e : excluded_) {
            if (e > place)
                break;
            ++place;
        }
        const auto at = static_cast<std::size_t>(place);
        slot = *texts_[at];
        Exclude(places_[static_cast<std::size_t>(idAt_[at])]);
    }
}

bool ChoicePool::CanComplete(const std::string& right, const std::string& question) const {
    std::vector<int> ruledOut;
    if (const int id = IdOf(ids_, right); id >= 0)
        ruledOut.push_back(id);
    if (const int q = IdOf(questions_, question); q >= 0)
        for (const int p : asking_[static_cast<std::size_t>(q)])
            ruledOut.push_back(idAt_[static_cast<std::size_t>(p)]);
    std::sort(ruledOut.begin(), ruledOut.end());
    // The right answer usually also answers the question. Counted twice, it would turn 5 readings
    // into 3 instead of 4.
    ruledOut.erase(std::unique(ruledOut.begin(), ruledOut.end()), ruledOut.end());
    // Four are needed although one is overwritten, because Arrange() draws all four first.
    return places_.size() - ruledOut.size() >= 4;
}

int ChoicePool::Arrange(const std::string& right, const std::string& question, Random& random,
                        std::string (&slots)[4]) {
    Draw(right, question, random, slots);
    const int place = random.Draw(4);
    slots[place - 1] = right;
    return place;
}

} // namespace lq
